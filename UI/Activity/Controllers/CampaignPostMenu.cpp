/*
 * Shows a four-entry menu and turns the chosen entry into a preset composer pushed from the screen
 * that opened it. open builds the entries from one table, and each entry carries just its choice
 * number, which handleShowMainPageWithIndex looks up in the same table. Photo, video and music
 * push at once; text parks its composer in willShowCtr_ and sends a request, so the receiver of
 * that answer has to pass it to handleWordAnswer. The opening screen is held weakly, and once it
 * is gone a choice does nothing.
 */
#include "UI/Activity/Controllers/CampaignPostMenu.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Models/CampaignTopic.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItem.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Controller/ShowMainPageController.h"

namespace {

// One row ties a menu entry to two separate numberings: choice is this menu's number and
// composerType the composer's. Rows are shown in array order, which the choice numbers 5, 0, 4, 2
// do not follow, so look a row up by choice and not by position.
struct CampaignChoice {
  const char* title;
  const char* picture;
  int choice;
  int composerType;
  const char* category;
};

// In menu order.
constexpr CampaignChoice kCampaignChoices[] = {
    {"分享文字", "menu_item_text", CampaignPostMenu::kText, ShowMainPageController::kText, "home_show_text"},
    {"分享图片", "menu_item_photo", CampaignPostMenu::kPhoto, ShowMainPageController::kPicture, "home_show_photo"},
    {"分享视频", "menu_item_video", CampaignPostMenu::kVideo, ShowMainPageController::kVideo, "home_show_video"},
    {"分享音乐", "menu_item_music", CampaignPostMenu::kMusic, ShowMainPageController::kMusic, "home_show_music"},
};
constexpr int kCampaignTagKind = 1;
constexpr long long kCampaignEventValue = 50;

// The pointer refers to the static table and needs no release. A number without a row, such as 1,
// gives null, and the caller then drops the choice.
const CampaignChoice* campaignChoiceOf(int choice) {
  for (const auto& c : kCampaignChoices)
    if (c.choice == choice) return &c;
  return nullptr;
}

}  // namespace

CampaignPostMenu::CampaignPostMenu(std::weak_ptr<BaseViewController> screen, Options options)
    : screen_(std::move(screen)), options_(options) {}

CampaignPostMenu::~CampaignPostMenu() = default;

bool CampaignPostMenu::open() {
  auto screen = screen_.lock();
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    // If the screen has already gone, the message still goes out with an empty value.
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0,
                                     screen ? base::Value(std::static_pointer_cast<base::Object>(screen)) : base::Value());
    return false;
  }
  auto root = base::make<PanMenuItemContainer>();
  root->title = kMenuTitle;
  // panMenu_ keeps the menu and its entries, so a strong pointer in their actions would keep this
  // object alive through itself.
  std::weak_ptr<CampaignPostMenu> weakSelf = weak_from_this();
  for (const auto& c : kCampaignChoices) {
    auto item = base::make<PanMenuItem>();
    item->title = c.title;
    item->image = gfx::Image::named(c.picture);
    const int choice = c.choice;
    item->setAction([weakSelf, choice](PanMenuItem&) {
      if (auto self = weakSelf.lock()) self->handleShowMainPageWithIndex(choice);
    });
    root->subItems.push_back(item);
  }
  panMenu_ = PanMenu::create(gfx::Rect());
  panMenu_->setRootMenuItemContainer(root);
  auto account = DMAccount::currentAccount();
  if (account && account->flag == 1) {
    // The tip spans the opening screen, or the whole device screen when that view is not
    // available.
    const double width = screen && screen->view() ? screen->view()->bounds().width() : gfx::Screen::bounds().width();
    auto tip = ui::ImageView::create(gfx::Rect(0, 0, width, 40));
    tip->setImage(gfx::Image::named(kTipPicture));
    tip->setBackgroundColor(gfx::Color::clear());
    panMenu_->showWithTipView(tip);
  } else {
    panMenu_->show();
  }
  return true;
}

void CampaignPostMenu::handleShowMainPageWithIndex(int choice) {
  const CampaignChoice* c = campaignChoiceOf(choice);
  auto screen = screen_.lock();
  if (!c || !screen) return;
  const CampaignTopic* topic = CampaignTopic::at(options_.topic);
  auto composer = base::make<ShowMainPageController>();
  composer->showMainPageType = c->composerType;
  composer->isOlympicActivity = true;
  composer->uploadPlace = ShowMainPageController::kHomePage;
  composer->tagType = kCampaignTagKind;
  // The composer titles its tag button from the tag id when its view is built.
  composer->tagId = topic ? topic->tagId : "";
  // The option is inverted here: fixedTag true gives a disabled button.
  composer->labelBtnEnable = !options_.fixedTag;
  // Recorded when the choice is made, so a text post counts even if the server then refuses it.
  if (options_.tracksEvents) AnalyticsTracker::trackEvent(c->category, "button_press", "show_button", kCampaignEventValue);

  if (choice == kText) {
    // Stored before the request goes out, so the composer is in place however soon the answer
    // comes. Choosing text again before the answer replaces it with a new one.
    willShowCtr_ = composer;
    screen->sendMessage(kTaskMsgMySpaceWord, base::Value(ApiURL::user("/myspace/word")));
    return;
  }
  if (auto nav = screen->navigationController()) nav->pushViewController(composer, true);
  if (choice == kMusic) ShowMainPageController::presentMusicPickerFromOpener(*screen, composer);
}

// Success with a composer waiting pushes it, and kQuotaUsed shows a fixed text. Everything else,
// including a success with no composer waiting, falls through to the message in the reply.
void CampaignPostMenu::handleWordAnswer(int result, const base::Value& reply) {
  if (result == 0 && willShowCtr_) {
    // Pushed once: a second answer must not push the same composer again.
    auto composer = std::move(willShowCtr_);
    willShowCtr_.reset();
    auto screen = screen_.lock();
    if (auto nav = screen ? screen->navigationController() : nullptr) nav->pushViewController(composer, true);
    return;
  }
  if (result == kQuotaUsed) {
    TabrinToast::show(kQuotaUsedText);
    return;
  }
  // A reply whose message is absent, empty or not a string shows nothing.
  const base::Value text = reply.valueForKeyPath("wordMessage.message");
  if (text.isString() && !text.stringValue().empty()) TabrinToast::show(text.stringValue());
}
