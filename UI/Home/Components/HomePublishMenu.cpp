#include "UI/Home/Components/HomePublishMenu.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMTelecomInfo.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItem.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "UI/Common/Views/PointerView.h"

BASE_REGISTER_CLASS(HomePublishMenu, base::Object)

HomePublishMenu::HomePublishMenu() = default;
HomePublishMenu::~HomePublishMenu() = default;

bool HomePublishMenu::refuseGuest() {
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return false;
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(home_.screen.lock()));
  return true;
}

// ---- the publish menu ----

void HomePublishMenu::showPanMenu(int accountFlag) {
  std::weak_ptr<HomePublishMenu> weak = std::static_pointer_cast<HomePublishMenu>(shared_from_this());
  auto entry = [weak](const char* title, const char* image, int kind, bool duel) {
    auto item = base::make<PanMenuItem>();
    item->title = title;
    if (image) item->image = gfx::Image::named(image);
    item->setAction([weak, kind, duel](PanMenuItem&) {
      auto self = weak.lock();
      if (self && self->home_.handleShowMainPageWithIndex) self->home_.handleShowMainPageWithIndex(kind, duel);
    });
    return item;
  };
  auto duel = base::make<PanMenuItemContainer>();
  duel->title = "玩家擂台";
  duel->image = gfx::Image::named("menu_item_pk");
  duel->subItemsStyle = PanMenuItemContainer::kStyleList;
  duel->subItems = {entry("分享图片", nullptr, 0, true), entry("分享音乐", nullptr, 2, true),
                    entry("分享视频", nullptr, 4, true)};
  auto topic = base::make<PanMenuItem>();
  topic->title = "话题投稿";
  topic->image = gfx::Image::named("menu_item_topicpost");
  topic->setAction([weak](PanMenuItem&) {
    if (auto self = weak.lock()) self->publishTopic();
  });
  auto root = base::make<PanMenuItemContainer>();
  root->title = "Show帖";
  root->subItems = {entry("分享图片", "menu_item_photo", 0, false), entry("分享视频", "menu_item_video", 4, false),
                    entry("分享音乐", "menu_item_music", 2, false), duel,
                    entry("分享文字", "menu_item_text", 5, false), topic};
  panMenu_ = PanMenu::create(gfx::Rect());
  panMenu_->setRootMenuItemContainer(root);
  if (accountFlag == 1) {
    auto screen = home_.screen.lock();
    const double width = screen ? screen->view()->bounds().size.width : gfx::Screen::bounds().size.width;
    auto tip = ui::ImageView::create(gfx::Rect(0, 0, width, 40));
    tip->setImage(gfx::Image::named("home_page_show_first_tips"));
    tip->setBackgroundColor(gfx::Color::clear());
    panMenu_->showWithTipView(tip);
  } else {
    panMenu_->show();
  }
}

void HomePublishMenu::publishTopic() {
  if (refuseGuest()) return;
  if (CampusSingleton::bindMobileIfNeeded()) return;
  const base::Class* cls = base::Class::named("WriteTopicController");
  auto composer = cls ? base::cast<ui::ViewController>(cls->createInstance()) : nullptr;
  auto nav = home_.navigation.lock();
  if (!composer || !nav) return;
  composer->setTitle("话题投稿");
  nav->pushViewController(composer, true);
}

// ---- the cover tip ----

namespace {

// The login flow lays its screens over the home without covering it as a screen does (the
// registration's success card stays up after the login has finished); the tip waits until the
// user has closed them, when the root asks for the tip again.
bool loginFlowOnScreen() {
  const base::Class* login = base::Class::named("NewLoginController");
  // Without one the registry answers with the root.
  auto screen = login ? Global::getController(login) : nullptr;
  return screen && screen->isKindOfClass(login) && screen->isViewLoaded() && screen->view()->window();
}

}  // namespace

void HomePublishMenu::addNavigationTipViewIfNeeded() {
  if (!shouldShowCoverTip_ || hadShownCoverTip_) return;
  if (!home_.isAppearing || !home_.isAppearing()) return;
  if (loginFlowOnScreen()) return;
  addNavigationTipView();
  hadShownCoverTip_ = true;
}

void HomePublishMenu::addNavigationTipView() {
  if (refuseGuest()) return;
  if (CampusSingleton::sharedInstance()->currentUserDataForKey(kFirstEnterKey).isPresent()) return;
  if (home_.showTitle) home_.showTitle(true);
  const double w = gfx::Screen::bounds().size.width;
  coverTipView_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, w, w * 1136 / 640));
  // The dim of the tip's picture, without the picture: its words lay at a fixed place in it,
  // under the home's tab strip and far from the title they name. The words are a callout of
  // their own instead, its pointer rising to wherever the title is.
  coverTipView_->setBackgroundColor(gfx::Color::black().withAlpha(0.6));
  coverTipCallout_ = makeCoverTipCallout(w);
  coverTipView_->addSubview(coverTipCallout_);
  std::weak_ptr<HomePublishMenu> weak = std::static_pointer_cast<HomePublishMenu>(shared_from_this());
  coverTipView_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->removeTipView();
  }, ui::kControlEventTouchUpInside);
  auto box = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(80, 430, 80, 30));
  box->setBackgroundColor(gfx::Color::clear());
  box->setImage(gfx::Image::named("homepage_cover_tip_unchecked"), ui::kControlStateNormal);
  box->addTarget(weak, [weak](ui::Control& control) {
    auto self = weak.lock();
    if (auto* b = dynamic_cast<ui::Button*>(&control); self && b) self->checkFirstEnterHome(*b);
  }, ui::kControlEventTouchUpInside);
  coverTipView_->addSubview(box);
  auto label = ui::Label::create(gfx::Rect(140, 430, 190, 30));
  label->setText("下次不再显示");
  label->setTextColor(gfx::Color::white());
  label->setBackgroundColor(gfx::Color::clear());
  // The words name the box: a user who taps them means "do not show this again". The tap
  // ticks the box (never unticks it) and, being a tap on the tip, closes it as before; without
  // this the tip came back at every start however often its words were tapped.
  label->setUserInteractionEnabled(true);
  auto tickAndClose = base::make<ui::TapGestureRecognizer>();
  std::weak_ptr<ui::Button> weakBox = box;
  tickAndClose->addTarget(weak, [weak, weakBox](ui::GestureRecognizer&) {
    auto self = weak.lock();
    if (!self) return;
    auto session = CampusSingleton::sharedInstance();
    auto ticked = weakBox.lock();
    if (ticked && !session->currentUserDataForKey(kFirstEnterKey).isPresent()) self->checkFirstEnterHome(*ticked);
    self->removeTipView();
  });
  label->addGestureRecognizer(tickAndClose);
  coverTipView_->addSubview(label);
  auto window = ui::Application::sharedApplication().keyWindow();
  if (!window) return;
  // A pop-up already up (the day's sign-in chest) stays on top: the tip waits beneath it.
  auto backdrop = BaseAlertView::shownBackdrop();
  if (backdrop && backdrop->superview() == window.get()) {
    window->insertSubviewBelow(coverTipView_, backdrop.get());
  } else {
    window->addSubview(coverTipView_);
  }
}

std::shared_ptr<PointerView> HomePublishMenu::makeCoverTipCallout(double screenWidth) const {
  constexpr double kPointer = 8;  // the pointer's height over the band
  constexpr double kBand = 32;
  constexpr double kPadding = 12;
  constexpr double kMargin = 8;  // from the screen's edges
  // The title bar's own place when the home does not say where its title is.
  gfx::Rect title = home_.titleFrame ? home_.titleFrame() : gfx::Rect();
  if (title.isEmpty()) title = gfx::Rect(58, BaseViewController::kStatusBarHeight + 8, 140, 28);
  auto words = ui::Label::create(gfx::Rect());
  words->setText(kCoverTipWords);
  words->setFont(gfx::Font::boldSystemFont(15));
  words->setTextColor(gfx::Color::fromRGB255(51, 51, 51));
  words->setBackgroundColor(gfx::Color::clear());
  words->setTextAlignment(gfx::TextAlignment::Center);
  const gfx::Size text = words->sizeThatFits(gfx::Size(screenWidth, kBand));
  const double width = std::ceil(text.width) + 2 * kPadding;
  // Under the title, starting where it starts, kept whole on the screen.
  const double x = std::clamp(title.minX() - kPadding, kMargin, std::max(kMargin, screenWidth - kMargin - width));
  auto callout = PointerView::create(gfx::Rect(x, title.maxY() + 2, width, kPointer + kBand));
  callout->setBottomHeight(kBand);
  callout->setClipColor(gfx::Color::white());
  callout->setUserInteractionEnabled(false);
  words->setFrame(gfx::Rect(0, kPointer, width, kBand));
  callout->addSubview(words);
  // The pointer keeps clear of the band's ends.
  callout->pointToPositionX(std::clamp(title.midX() - x, 2 * kPointer, width - 2 * kPointer));
  return callout;
}

void HomePublishMenu::checkFirstEnterHome(ui::Button& box) {
  auto session = CampusSingleton::sharedInstance();
  if (session->currentUserDataForKey(kFirstEnterKey).isPresent()) {
    session->saveCurrentUserData(base::Value(), kFirstEnterKey);
    box.setImage(gfx::Image::named("homepage_cover_tip_unchecked"), ui::kControlStateNormal);
  } else {
    session->saveCurrentUserData(base::Value("1"), kFirstEnterKey);
    box.setImage(gfx::Image::named("homepage_cover_tip_checked"), ui::kControlStateNormal);
  }
}

void HomePublishMenu::removeTipView() {
  if (coverTipView_) coverTipView_->removeFromSuperview();
  coverTipView_.reset();
  coverTipCallout_.reset();
  if (home_.hideTitleAfterDelay) home_.hideTitleAfterDelay();
}

// ---- the carrier's offer ----

std::string HomePublishMenu::offerDateText(const DMTelecomInfo* dmtele) {
  double date = TabrinNetClock::networkTime();
  if (dmtele && !dmtele->time.empty()) date = base::Value(dmtele->time).doubleValue() / 1000;
  return DateExtends::parseDateWithFormat(date, "yyyy年M月dd日。");
}

void HomePublishMenu::showTelecomFlowTip(std::shared_ptr<DMTelecomInfo> dmtele) {
  dmtele_ = std::move(dmtele);
  auto picture = ui::ImageView::create(gfx::Rect(7, 5, 282, 310));
  picture->setImage(gfx::Image::named("tele_flow_tip.jpg"));
  auto date = ui::Label::create(gfx::Rect(130, 260, 100, 14));
  date->setText(offerDateText(dmtele_.get()));
  date->setBackgroundColor(gfx::Color::fromWhite(246.0 / 255));
  date->setOpaque(true);
  // Secondary text's grey: a paler one would not read on the card's light ground.
  date->setTextColor(gfx::Color::gray());
  date->setFont(gfx::Font::boldSystemFont(11));
  picture->addSubview(date);
  // As wide as the card at its inset and the same again on its right, so that the card lies
  // inside the view that holds it.
  auto content = ui::View::create(gfx::Rect(0, 0, 296, 360));
  content->addSubview(picture);
  auto claim = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(60, 315, 190, 34));
  claim->setTitle("免费领取", ui::kControlStateNormal);
  if (auto background = gfx::Image::named("setting_likeOrUnlike")) {
    const gfx::Size s = background->size();
    TLOG_TRACE("setting_likeOrUnlike: %g x %g", s.width, s.height);
    claim->setBackgroundImage(background->stretchable(s.width / 2, s.height / 2), ui::kControlStateNormal);
  }
  std::weak_ptr<HomePublishMenu> weak = std::static_pointer_cast<HomePublishMenu>(shared_from_this());
  claim->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->showMessageComposeViewController();
  }, ui::kControlEventTouchUpInside);
  content->addSubview(claim);
  const gfx::Size screen = gfx::Screen::bounds().size;
  tipView_ = NaviBarAlertView::create(gfx::Rect(0, 0, screen.width, screen.height - 20), content);
  tipView_->setNaviBarTitle("500M流量免费领取");
  tipView_->show();
}

void HomePublishMenu::showMessageComposeViewController() {
  if (tipView_) tipView_->dismissView();
  tipView_.reset();
  if (!dmtele_ || dmtele_->mobile.empty()) return;
  RequestEngineCalls::postRequest(base::Value(ApiURL::user("/telecom")), kTaskMsgCreditsAction581);
}
