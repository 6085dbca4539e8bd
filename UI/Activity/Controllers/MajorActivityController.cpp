/*
 * Drives the screen of one event station: it loads the station, builds the scrolling view with its
 * menu, and turns taps into requests, pushed screens or the post composer. A station enters
 * through initWithActivityData or refreshMajorActivityViewWithData, and both point the wall at the
 * station's group before any request leaves. Replies come back through handleMessage, which sorts
 * them by type and tests live-value, support and sign-up replies against the current station. The
 * menu is drawn from the station's attribute bits and hasSupport_, so a change is stored first and
 * refreshMajorActivityMenuView called after it. Replies can arrive before the view is built.
 */
#include "UI/Activity/Controllers/MajorActivityController.h"

#include <cmath>
#include <string>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Activity/Controllers/ActivityHubActions.h"
#include "UI/Activity/Controllers/ActivityWallFeed.h"
#include "UI/Activity/Controllers/ActivityWallPost.h"
#include "UI/Activity/Models/ActivityResultURL.h"
#include "UI/Activity/Views/MajorActivityQuiltView.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItem.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Controller/ShowMainPageController.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/DigPost/Models/DetailResultMatch.h"

BASE_REGISTER_CLASS(MajorActivityController, BaseViewController)

namespace {

// Fixed look of a menu entry: its caption, its icon name and the one attribute bit that enables
// it. The position in kMajorSlots is the slot number, which clickToActionMenu switches on, so
// reordering the table means reordering that switch too.
struct MajorSlot {
  const char* text;
  const char* icon;
  std::int32_t bit;
};

// Slots 0, 1 and 3 to 5; slot 2 (support or lottery) follows its own rules.
constexpr MajorSlot kMajorSlots[MajorActivityController::kSlotCount] = {
    {"活动详情", "major_activity_menu_detail", MajorActivityController::kAttrDetail},
    {"评论活动", "major_activity_menu_comments", MajorActivityController::kAttrComments},
    {"", "", 0},
    {"我要报名", "major_activity_menu_sign_up", MajorActivityController::kAttrSignUp},
    {"去看选手", "major_activity_menu_look_player", MajorActivityController::kAttrPlayers},
    {"查询结果", "major_activity_menu_find_result", MajorActivityController::kAttrResult},
};

// The donation is sent with this number and its reply is picked out by the same number in
// handleMessage.
constexpr int kMajorDonationMessage = 700252;
constexpr int kMajorPostMessageType = 1707;
constexpr int kMajorSpaceType = 4;
// Item types as passSyncFile receives them. They are not the composer's kinds, though the numbers
// overlap: item type 3 is a picture and opens kind 0, while kind 3 is the video composer, opened
// for item type 5.
constexpr int kMajorPictureItem = 3;
constexpr int kMajorVideoItem = 5;

// The background is cleared so that the picture under a label shows through; the caller sets text
// and alignment.
std::shared_ptr<ui::Label> majorLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& ink) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(font);
  label->setTextColor(ink);
  return label;
}

}  // namespace

MajorActivityController::MajorActivityController() = default;
MajorActivityController::~MajorActivityController() = default;

// shared_from_this needs an owning shared_ptr, which does not exist yet while the constructor
// runs, so the wall is made here. A wall is therefore present before a station is set.
void MajorActivityController::didInit() {
  BaseViewController::didInit();
  StandInScreen::registerStandIns();
  wall_ = base::make<ActivityWallFeed>(std::static_pointer_cast<BaseViewController>(shared_from_this()));
}

std::shared_ptr<MajorActivityController> MajorActivityController::self() {
  return std::static_pointer_cast<MajorActivityController>(shared_from_this());
}

// Depends on its arguments alone, so a slot's look can be worked out without a view or a station.
// With attribute 0x5, slots 0 (0x1) and 1 (0x4) are enabled at full alpha, and slots 3, 4 and 5
// are disabled at 0.3.
MajorActivityController::SlotLook MajorActivityController::slotLook(int slot, std::int32_t attribute,
                                                                    bool hasSupport) {
  SlotLook look;
  // A slot outside 0 to 5 gets the default look: no text, no icon, disabled and dimmed.
  if (slot < 0 || slot >= kSlotCount) return look;
  if (slot == 2) {
    const bool lottery = (attribute & kAttrLottery) != 0;
    const bool support = (attribute & kAttrSupport) != 0;
    // The lottery bit wins over the support bit. With 0x90 (0x80 and 0x10) the entry shows the
    // lottery wording and icon; hasSupport only picks between the "do it" and "done" wording.
    look.text = lottery ? (hasSupport ? "已参与抽奖" : "参与抽奖") : (hasSupport ? "已支持活动" : "支持活动");
    look.icon = lottery ? "major_activity_menu_lottery" : "major_activity_menu_support";
    // Once supported, the entry opens the supporters list whatever the bits say.
    look.enabled = lottery || support || hasSupport;
    // Brightness follows the bits alone. A user who has given support at a station with neither
    // bit gets an entry that can be tapped but is drawn at 0.3.
    look.iconAlpha = lottery || support ? 1.0 : kDimmed;
    return look;
  }
  const MajorSlot& s = kMajorSlots[slot];
  look.text = s.text;
  look.icon = s.icon;
  look.enabled = (attribute & s.bit) != 0;
  look.iconAlpha = look.enabled ? 1.0 : kDimmed;
  return look;
}

// ---- the station ---------------------------------------------------------------------------------

void MajorActivityController::initWithActivityData(std::shared_ptr<DMActivity> station) {
  // A null station becomes an empty DMActivity, so dmActivity_ can be dereferenced without a test
  // once this has run. A new wall is made as well, and viewDidLoad ties the wall it finds to the
  // quilt view, so call this before the view loads.
  dmActivity_ = station ? std::move(station) : base::make<DMActivity>();
  hasSupport_ = false;
  signUpPending_ = false;
  wall_ = base::make<ActivityWallFeed>(std::static_pointer_cast<BaseViewController>(shared_from_this()));
  wall_->setGroupId(stationText(dmActivity_->groupId));
  // Both leave before the view exists; a screen opened without a station asks for nothing.
  if (stationText(dmActivity_->activityId).empty()) return;
  wall_->requestMajorActivityData();
  requestMajorActivityRealTimeInfo();
}

void MajorActivityController::initWithJS(const base::Value& argument) {
  initWithActivityData(argument["activity"].objectAs<DMActivity>());
}

// An absent field reads as empty text, which lets callers compare and build addresses without
// testing presence first.
std::string MajorActivityController::stationText(const base::Value& field) const {
  return field.isPresent() ? field.stringValue() : std::string();
}

// Without a station the mask is 0, which leaves every bit-driven entry off.
std::int32_t MajorActivityController::attributeMask() const {
  return dmActivity_ ? static_cast<std::int32_t>(dmActivity_->attribute.intValue()) : 0;
}

std::string MajorActivityController::schoolGroupId() const {
  const base::Value id = CampusSingleton::sharedInstance()->student()["school_group_id"];
  return id.isPresent() ? id.stringValue() : std::string();
}

// Needs dmActivity_ to be set. The address carries the school group first and the activity id
// second, and the reply comes to handleMessage under the same message type.
void MajorActivityController::requestMajorActivityRealTimeInfo() {
  sendMessage(kTaskMsgActivityRealtimeState,
              base::Value(ApiURL::user("/campus/activity/%@/%@/realtime_info",
                                       {schoolGroupId(), stationText(dmActivity_->activityId)})));
}

// Switches station on a live screen. Unlike initWithActivityData it keeps the wall_ object,
// because the quilt view already uses it as data source and delegate. A null station leaves the
// current one in place.
void MajorActivityController::refreshMajorActivityViewWithData(std::shared_ptr<DMActivity> station) {
  if (!station) return;
  // The old station's list requests stop here, so none of its pages is answered into the new
  // station's wall; the records shown stay until the new first page arrives.
  wall_->cancelPendingPages();
  dmActivity_ = std::move(station);
  // A sign-up sent for the old station must not be reported as one for the new station.
  signUpPending_ = false;
  // Sent after dmActivity_ is replaced, so a controller that asks this screen for its station on
  // hearing it gets the new one.
  Global::sendMessageToControllers(kTaskMsgMajorActivityStationChanged, 0, base::Value());
  refreshMajorActivityMenuView();
  wall_->setGroupId(stationText(dmActivity_->groupId));
  wall_->requestMajorActivityData();
  requestMajorActivityRealTimeInfo();
}

// ---- views ---------------------------------------------------------------------------------------

std::shared_ptr<ui::Button> MajorActivityController::transparentSpot(const gfx::Rect& frame,
                                                                     void (MajorActivityController::*action)()) {
  // The button holds the controller only weakly. The controller owns its views, so a strong
  // capture would form a cycle and neither would be freed; a tap that comes after the controller
  // is gone does nothing.
  auto spot = ui::Button::create(ui::ButtonType::Custom, frame);
  spot->setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  spot->addTarget(
      weakSelf,
      [weakSelf, action](ui::Control&) {
        if (auto me = std::static_pointer_cast<MajorActivityController>(weakSelf.lock())) ((*me).*action)();
      },
      ui::kControlEventTouchUpInside);
  return spot;
}

void MajorActivityController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // Opened without a station, the screen still needs a non-null dmActivity_ for the reads below.
  if (!dmActivity_) initWithActivityData(nullptr);
  view()->setBackgroundColor(gfx::Color::patternImage(gfx::Image::named("main_page_bg_view")));
  const gfx::Rect bounds = view()->bounds();
  const double w = bounds.width();

  quiltView_ = MajorActivityQuiltView::create(bounds);
  // These heights go with the menu panel, which createMajorMenuView places in the same view from
  // 171 to 439 (171 + 268). Move the panel and these need to move with it.
  quiltView_->setTopMargin(200);
  quiltView_->setContentHeaderHeight(443);
  quiltView_->setContentBgViewStartY(438);
  quiltView_->setDataSource(std::weak_ptr<TMQuiltViewDataSource>(wall_));
  quiltView_->setDelegate(std::weak_ptr<TMQuiltViewDelegate>(wall_));
  quiltView_->setM_delegate(std::weak_ptr<TMQuiltViewDelegate>(wall_));
  ActivityWallFeed::dressQuiltView(*quiltView_);
  view()->addSubview(quiltView_);
  wall_->setQuiltView(quiltView_);

  // The header picture: a short path names no picture of the download host.
  headMainImage_ = ui::ImageView::create(gfx::Image::named(kHeaderPlaceholder));
  headMainImage_->setFrame(gfx::Rect(0, 0, w, kHeaderHeight));
  headMainImage_->setBackgroundColor(gfx::Color::white());
  // The donation button is a subview of this picture, so the picture has to accept touches for
  // taps to reach the button.
  headMainImage_->setUserInteractionEnabled(true);
  headMainImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  headMainImage_->setClipsToBounds(true);
  const std::string logo = stationText(dmActivity_->logo);
  // Counted in UTF-16 units: a logo path of 6 units keeps the placeholder, one of 7 is fetched
  // from the download host.
  if (base::utf16Length(logo) > 6) {
    ButtonImageLoader::setImageWithURL(*headMainImage_, base::format("%@%@", base::Settings::getString("download_host"), logo),
                                       gfx::Image::named(kHeaderPlaceholder));
  }
  quiltView_->addSubview(headMainImage_);
  // The way back stays where the finger looks for it: over the wall, not in it (the header
  // scrolls away with the wall), below the status bar, on a dark round ground so its white
  // arrow shows over any header picture.
  auto back = transparentSpot(gfx::Rect(kBackLeft, kStatusBarHeight + kBackGap, kBackSide, kBackSide),
                              &MajorActivityController::backToMainPage);
  back->setImage(gfx::Image::named("find_friend_backToMain"), ui::kControlStateNormal);
  back->setImage(gfx::Image::named("find_friend_backToMain_focus"), ui::kControlStateHighlighted);
  back->setBackgroundColor(gfx::Color(0, 0, 0, 0.45));
  back->layer().setCornerRadius(kBackSide / 2);
  back->setClipsToBounds(true);
  view()->addSubview(back);
  backButton_ = back;

  // Decided once, from the station present when the view loads. Without the bit donationBtn_ and
  // donationTitle_ stay null, which is why handleDonation tests them.
  if ((attributeMask() & kAttrDonation) != 0 && !donationBtn_) {
    donationBtn_ = transparentSpot(gfx::Rect(w - 50, 10, 40, 40), &MajorActivityController::clickDonationAction);
    donationBtn_->setBackgroundImage(gfx::Image::named("major_activity_donation"), ui::kControlStateNormal);
    donationBtn_->setBackgroundImage(gfx::Image::named("major_activity_donation_focus"),
                                     ui::kControlStateHighlighted);
    headMainImage_->addSubview(donationBtn_);
    auto captionBg = ui::ImageView::create(gfx::Image::named("major_activity_donation_title_bg"));
    // The button ends at 10 + 40 = 50, so the caption starts at 52.
    captionBg->setFrame(gfx::Rect(w - 50, donationBtn_->frame().maxY() + 2, 40, 20));
    donationTitle_ = majorLabel(gfx::Rect(0, 0, 40, 20), gfx::Font::systemFont(12), gfx::Color::white());
    donationTitle_->setTextAlignment(gfx::TextAlignment::Center);
    donationTitle_->setText("捐赠");
    captionBg->addSubview(donationTitle_);
    headMainImage_->addSubview(captionBg);
  }

  createMajorMenuView();
  wall_->showCachedFirstPage();
}

// Builds the parts that last as long as the panel: station label, switch button, share and refresh
// spots. The six entries are left to refreshMajorActivityMenuView, which needs both menuPanel_ and
// activityStation_ to exist, so its call comes after them.
void MajorActivityController::createMajorMenuView() {
  menuPanel_ = ui::ImageView::create(gfx::Image::named("major_activity_menu_bg_view"));
  menuPanel_->setFrame(gfx::Rect(0, 171, quiltView_->frame().width(), 268));
  menuPanel_->setTag(kPanelTag);
  menuPanel_->setUserInteractionEnabled(true);
  quiltView_->addSubview(menuPanel_);

  activityStation_ = majorLabel(gfx::Rect(25, 21, 220, 30), gfx::Font::systemFont(16), gfx::Color::white());
  activityStation_->setTextAlignment(gfx::TextAlignment::Left);
  menuPanel_->addSubview(activityStation_);

  auto other = transparentSpot(gfx::Rect(activityStation_->frame().maxX() + 4, 27, 50, 20),
                               &MajorActivityController::changeActivityStation);
  other->setTitle(kOtherStations, ui::kControlStateNormal);
  other->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  other->titleLabel()->setFont(gfx::Font::systemFont(12));
  other->setBackgroundImage(gfx::Image::named("major_activity_menu_other_station"), ui::kControlStateNormal);
  other->setBackgroundImage(gfx::Image::named("major_activity_menu_other_station_focus"),
                            ui::kControlStateHighlighted);
  menuPanel_->addSubview(other);

  refreshMajorActivityMenuView();

  menuPanel_->addSubview(transparentSpot(gfx::Rect(activityStation_->frame().minX(), 222, 100, 35),
                                         &MajorActivityController::clickSharePic));
  if (!updateImage_) {
    updateImage_ = ui::ImageView::create(gfx::Image::named("mainViewUpdate"));
    updateImage_->setFrame(gfx::Rect(260, 225, 27, 27));
    wall_->setUpdateImage(updateImage_);
  }
  if (!updateImage_->superview()) menuPanel_->addSubview(updateImage_);
  // The spot covers 240 to 300 by 222 to 257, wider than the 27-point icon inside it, so a tap
  // beside the icon counts too.
  auto refresh = transparentSpot(gfx::Rect(240, 222, 60, 35), &MajorActivityController::clickRefreshSpot);
  refresh->setExclusiveTouch(true);
  menuPanel_->addSubview(refresh);
}

// transparentSpot accepts only a method of this class, so the tap is passed on to the wall from
// here.
void MajorActivityController::clickRefreshSpot() { wall_->clickRefreshBtn(); }

// Throws the entries away and builds them again, so the same code serves the first drawing, a
// station switch and a changed support state.
void MajorActivityController::refreshMajorActivityMenuView() {
  // The live-values request leaves before the view exists, so its reply may come first. The
  // support state is then already stored, and createMajorMenuView draws it when the panel is
  // built.
  if (!menuPanel_) return;
  activityStation_->setText(stationText(dmActivity_->name));
  // The entries and their texts go, the station label stays; the refresh icon goes too and is
  // put back below.
  for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(menuPanel_->subviews())) {
    const int tag = sub->tag();
    const bool entry = tag >= kMenuTagBase && tag < kMenuTagBase + kSlotCount;
    const bool picture = std::dynamic_pointer_cast<ui::ImageView>(sub) != nullptr;
    const bool label = std::dynamic_pointer_cast<ui::Label>(sub) != nullptr && sub != activityStation_;
    if (entry || picture || label) sub->removeFromSuperview();
  }
  const std::int32_t bits = attributeMask();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  for (int s = 0; s < kSlotCount; ++s) {
    // Three entries to a row, 97 apart across and 76 down. Slot 4 gives x = 1 * 97 + 20 = 117 and
    // y = 1 * 76 + 66 = 142. The lower captions end at 215, clear of the spots that begin at 222.
    const double x = (s % 3) * 97 + 20;
    const double y = (s / 3) * 76 + 66;
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x + 20, y, 48, 50));
    button->setBackgroundImage(gfx::Image::named("major_activity_menu_btn"), ui::kControlStateNormal);
    button->setBackgroundImage(gfx::Image::named("major_activity_menu_btn_focus"), ui::kControlStateHighlighted);
    button->setBackgroundColor(gfx::Color::clear());
    button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(13));
    button->setTitleEdgeInsets(gfx::EdgeInsets(24, 0, 0, 0));
    button->setTag(kMenuTagBase + s);
    button->setEnabled(false);
    button->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          auto me = std::static_pointer_cast<MajorActivityController>(weakSelf.lock());
          if (auto* pressed = dynamic_cast<ui::Button*>(&control); me && pressed) me->clickToActionMenu(*pressed);
        },
        ui::kControlEventTouchUpInside);
    auto icon = ui::ImageView::create(gfx::Rect());
    icon->setFrame(gfx::Rect(13, 14, 24, 22));
    icon->setBackgroundColor(gfx::Color::clear());
    icon->setUserInteractionEnabled(false);
    icon->setAlpha(kDimmed);
    button->addSubview(icon);
    menuPanel_->addSubview(button);

    // menuLabel finds this caption by its offset from the button (10 to the left, 2 above its
    // lower edge), so change both places together.
    auto text = majorLabel(gfx::Rect(x + 10, button->frame().maxY() - 2, button->frame().width() + 20, 25),
                           gfx::Font::boldSystemFont(12), gfx::Color::white());
    text->setTextAlignment(gfx::TextAlignment::Center);
    // The caption is the entry's too: a finger on the words under the icon takes the entry.
    text->setUserInteractionEnabled(true);
    // The recognizer keeps only a weak hold on the button. It fires the button's event by hand, so
    // the enabled state is tested here to keep the caption of a disabled entry dead.
    std::weak_ptr<ui::Button> entry = button;
    text->addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
        [entry](ui::GestureRecognizer&) {
          auto pressed = entry.lock();
          if (pressed && pressed->isEnabled()) pressed->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
        },
        weakSelf));
    menuPanel_->addSubview(text);

    const SlotLook look = slotLook(s, bits, hasSupport_);
    text->setText(look.text);
    icon->setImage(gfx::Image::named(look.icon));
    icon->setAlpha(look.iconAlpha);
    button->setEnabled(look.enabled);
  }
  if (updateImage_ && !updateImage_->superview()) menuPanel_->addSubview(updateImage_);
}

// The pointer is good only until the next refreshMajorActivityMenuView, which replaces the
// buttons. Null is returned before the panel is built.
ui::Button* MajorActivityController::menuButton(int slot) const {
  if (!menuPanel_) return nullptr;
  return dynamic_cast<ui::Button*>(menuPanel_->viewWithTag(kMenuTagBase + slot));
}

// Matches by place, as captions have no tag. For slot 4 the button is at x 137 and ends at y 192,
// so the caption sought is at 127, 190. Comparing doubles exactly works because both frames come
// from the same whole numbers.
ui::Label* MajorActivityController::menuLabel(int slot) const {
  // The texts follow their buttons in the panel, one each.
  auto* button = menuButton(slot);
  if (!button) return nullptr;
  for (const auto& sub : menuPanel_->subviews()) {
    auto* label = dynamic_cast<ui::Label*>(sub.get());
    if (label && label != activityStation_.get() && label->frame().minX() == button->frame().minX() - 10 &&
        label->frame().minY() == button->frame().maxY() - 2) {
      return label;
    }
  }
  return nullptr;
}

void MajorActivityController::viewWillAppear(bool animated) {
  // The view may come back from a pushed screen, so the wall is drawn again from its current
  // records.
  if (quiltView_) quiltView_->reloadData();
  BaseViewController::viewWillAppear(animated);
}

// ---- actions -------------------------------------------------------------------------------------

bool MajorActivityController::refuseGuest() { return ActivityHubActions::refuseGuest(*this); }

void MajorActivityController::pushNamed(const char* className, const base::Value& argument) {
  ActivityHubActions::pushNamed(*this, className, argument);
}

// The "activity" key is the one initWithJS reads here; titled adds the station's name for screens
// that are to show it as their title.
base::Value MajorActivityController::stationArgument(bool titled) const {
  base::Value argument = base::Value::dictionary({{"activity", base::Value(dmActivity_)}});
  if (titled) argument.set("title", base::Value(stationText(dmActivity_->name)));
  return argument;
}

// The type is also what the reply carries, so a new type needs its own case in handleMessage.
void MajorActivityController::sendCreditsAction(int type, const std::string& url) {
  ActivityHubActions::sendCreditsAction(*this, type, url, "POST");
}

// Does not test the attribute bits again: a disabled button sends no tap. Detail, players and
// result are open to guests, while comments, support and sign-up stop when refuseGuest returns
// true.
void MajorActivityController::clickToActionMenu(const ui::Button& button) {
  const std::string id = stationText(dmActivity_->activityId);
  switch (button.tag() - kMenuTagBase) {
    case 0:
      pushNamed("MajorActivityDetailController", stationArgument(true));
      break;
    case 1:
      if (refuseGuest()) return;
      pushNamed("MajorActivityCommentController", stationArgument(true));
      break;
    case 2:
      if (refuseGuest()) return;
      // The same entry has two uses: the first tap sends the support, and once handleSupport or
      // handleRealtime has set the flag it opens the list of supporters.
      if (hasSupport_) {
        pushNamed("SupportUsersController", stationArgument(false));
      } else {
        sendCreditsAction(kTaskMsgCreditsAction255, ApiURL::user("/campus/activity/praise/%@", {id}));
      }
      break;
    case 3:
      if (refuseGuest()) return;
      // Set before the request goes out, because handleMessage drops a sign-up reply that finds
      // the flag off.
      signUpPending_ = true;
      sendCreditsAction(kTaskMsgCreditsAction257, ApiURL::user("/campus/activity/%@/%@", {schoolGroupId(), id}));
      break;
    case 4:
      pushNamed("MajorActivityUserController", stationArgument(false));
      break;
    case 5:
      pushNamed("MajorActivityResultController", stationArgument(true));
      break;
    default:
      break;
  }
}

void MajorActivityController::clickDonationAction() {
  if (refuseGuest()) return;
  // Kept so that the reply can be matched by its full address in handleMessage.
  donationURL_ = ApiURL::user("/campus/activity/%@/donation", {stationText(dmActivity_->activityId)});
  RequestEngineCalls::postRequest(base::Value(donationURL_), kMajorDonationMessage);
}

void MajorActivityController::clickSharePic() {
  if (refuseGuest()) return;
  // No post is started while the wall is refreshing or loading more.
  if (wall_->isRefreshing() || wall_->isLoadingMore()) return;
  showPanMenu();
}

void MajorActivityController::showPanMenu() {
  // The clock is turned from seconds into whole milliseconds to compare with interacting_end. An
  // absent or zero end means no limit, and the end itself is already closed: with end 5000,
  // posting is open at 4999 and refused at 5000.
  const double now = std::trunc(base::Clock::now() * 1000.0);
  const double end = dmActivity_->interacting_end.isPresent() ? dmActivity_->interacting_end.doubleValue() : 0;
  if (end != 0 && !(now < end)) {
    TabrinToast::show(kPostingClosed);
    return;
  }
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  panMenu_ = ActivityHubActions::showPostingMenu(
      {{"分享图片", "menu_item_photo", 0}, {"分享视频", "menu_item_video", 3}},
      [weakSelf](int kind, const std::string& title) {
        if (auto me = std::static_pointer_cast<MajorActivityController>(weakSelf.lock())) me->showMainWithType(kind, title);
      });
}

void MajorActivityController::showMainWithType(int kind, const std::string& title) {
  openComposer(nullptr, kind, title, true);
}

// An item type other than picture or video still opens the composer with the file, but leaves the
// composer's own page type and title untouched.
void MajorActivityController::passSyncFile(const std::string& path, int itemType, double duration) {
  auto file = FileData::create(itemType, path, static_cast<float>(duration));
  if (itemType == kMajorPictureItem) {
    openComposer(file, 0, "分享照片", true);
  } else if (itemType == kMajorVideoItem) {
    openComposer(file, 3, "分享视频", true);
  } else {
    openComposer(file, 0, "", false);
  }
}

// A null file opens the composer empty, as the posting menu does. The group id is read at this
// moment, so the post goes to the station shown when the composer opens.
void MajorActivityController::openComposer(std::shared_ptr<FileData> file, int kind, const std::string& title,
                                           bool titled) {
  auto composer = base::make<ShowMainPageController>();
  composer->initWithFile(std::move(file), kMajorPostMessageType, kMajorSpaceType, true);
  composer->activity_groupId = stationText(dmActivity_->groupId);
  composer->tagType = 0;
  if (titled) {
    composer->showMainPageType = kind;
    composer->screenTitle = title;
  }
  // The app's own navigation controller has a separate push call and is tried first; a plain one
  // uses the normal push. With no navigation controller nothing is shown.
  auto nav = std::dynamic_pointer_cast<TabrinNavigationController>(navigationController());
  if (nav) {
    nav->systemPushViewController(composer, true);
  } else if (auto plain = navigationController()) {
    plain->pushViewController(composer, true);
  }
}

void MajorActivityController::changeActivityStation() {
  auto list = base::make<MajorActivityStationController>();
  list->initWithMajorActivityInfo(dmActivity_);
  list->setTitle(kOtherStations);
  // Held weakly, so the station list does not keep this screen alive.
  list->setDelegate(std::weak_ptr<MajorActivityStationDelegate>(self()));
  if (auto nav = navigationController()) nav->pushViewController(list, true);
}

void MajorActivityController::backToMainPage() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- results -------------------------------------------------------------------------------------

bool MajorActivityController::isOwnStationReply(const base::Value& arg) const {
  return ActivityResultURL::isFor(arg, stationText(dmActivity_->activityId));
}

// Live-value, support and sign-up replies end here even when they concern another station, and
// give false unless a sign-up was taken. Only a case that breaks out of the switch reaches the
// base class at the bottom, apart from handlePublished, which calls it itself.
bool MajorActivityController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgPostWallPage:
      if (wall_->handleWallPage(result, arg)) return true;
      break;
    case kTaskMsgActivityRealtimeState:
      if (result == 0 && isOwnStationReply(arg)) handleRealtime(arg);
      return false;
    case kTaskMsgCreditsAction255:
      if (isOwnStationReply(arg)) handleSupport(result, arg);
      return false;
    case kTaskMsgCreditsAction257:
      // Only the screen that sent the sign-up answers it, and only once.
      if (!signUpPending_ || !isOwnStationReply(arg)) return false;
      // Cleared before the toast, so a repeated reply is dropped by the test above.
      signUpPending_ = false;
      handleSignUp(result);
      return true;
    case kMajorDonationMessage:
      // An empty donationURL_ means no donation is waiting; such a reply, or one for another
      // address, goes on to the base class.
      if (donationURL_.empty() || arg[UpLoadResource::kKeyURL].stringValue() != donationURL_) break;
      donationURL_.clear();
      handleDonation(result);
      return false;
    case kTaskMsgPersonalPostAtURL266:
      return handlePublished(type, result, arg);
    default:
      break;
  }
  return BaseViewController::handleMessage(type, result, std::move(arg));
}

void MajorActivityController::handleRealtime(const base::Value& arg) {
  // Comes before the test for realtimeInfo, so a reply without that part still counts the visit.
  ActivityHubActions::countVisit(*dmActivity_, CampusSingleton::sharedInstance()->currentUserID());
  const base::Value info = arg["realtimeInfo"];
  if (!info.isPresent()) return;
  // Any text except "false" counts as supported. A reply without the flag keeps the state already
  // known.
  if (info["praise_flag"].isPresent()) hasSupport_ = info["praise_flag"].stringValue() != "false";
  refreshMajorActivityMenuView();
}

// A failure leaves hasSupport_ as it was, so the entry can be tapped again. The toast is chosen
// from the result and the station's bits, and empty text means no toast.
void MajorActivityController::handleSupport(int result, const base::Value& arg) {
  if (result == 0) {
    hasSupport_ = true;
    refreshMajorActivityMenuView();
  }
  const std::string text = ActivityHubActions::supportToast(result, (attributeMask() & kAttrLottery) != 0,
                                                            (attributeMask() & kAttrSupport) != 0, arg["response"]);
  if (!text.empty()) TabrinToast::show(text, true);
}

// Result 3 is the reply for a user who had signed up before. Other results show nothing.
void MajorActivityController::handleSignUp(int result) {
  if (result == 0) {
    TabrinToast::show("亲,你已成功报名,赶紧参与到活动中去吧!", true);
  } else if (result == 3) {
    TabrinToast::show("亲,你已经报过名,赶紧参与到活动中去吧!", true);
  }
}

void MajorActivityController::handleDonation(int result) {
  if (result == 0) {
    if (donationBtn_) {
      // The pressed picture becomes the normal one and touches are turned off, so the button looks
      // used and cannot send a second donation. After -1 it stays active for another try.
      donationBtn_->setBackgroundImage(gfx::Image::named("major_activity_donation_focus"), ui::kControlStateNormal);
      donationBtn_->setUserInteractionEnabled(false);
    }
    if (donationTitle_) donationTitle_->setText("已捐赠");
    TabrinToast::show("亲,捐赠成功,感谢你的支持!");
  } else if (result == -1) {
    TabrinToast::show("亲,捐赠失败,请稍后再试!");
  }
}

// A failure is placed by the address of the request, a success by the owner inside the returned
// post. What does not belong to this group goes to the base class.
bool MajorActivityController::handlePublished(int type, int result, const base::Value& arg) {
  if (result != 0) {
    // Only a post into this hub's group ("…/campus/myspace/<group>") failed here; another
    // screen's failed post is told by that screen.
    if (!requestIsInSpace(arg, stationText(dmActivity_->groupId))) {
      return BaseViewController::handleMessage(type, result, arg);
    }
    TabrinToast::show("上传失败");
    return true;
  }
  // A post into another group (a personal post, another activity's) is its screen's.
  const base::Value post = arg["spacemessage"];
  if (!post.isDictionary() || post["owner"].stringValue() != stationText(dmActivity_->groupId)) {
    return BaseViewController::handleMessage(type, result, arg);
  }
  // The new post is built from the reply and handed straight to the wall, so no page has to be
  // requested for it to appear.
  wall_->insertFirst(ActivityWallPost::parsePersonSpaceData(post));
  TabrinToast::show("发帖成功");
  return true;
}
