// The home's side of the quick-launch grid, the component launcher, the publish menu and the
// server's switches: what the home wires together when its view loads, and the bus messages
// that concern them.
#include "Platform/Base/Logging.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMTelecomInfo.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Session/ServerSetting.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/CampusSpace/Models/SchoolInfo.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/Components/HomePublishMenu.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Home/FrontViewControllerDelegate.h"
#include "UI/Home/HomePageCoverView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/Model/HomePage.h"
#include "UI/Main/Controller/ShowMainPageController.h"

namespace {

// Stored with "Y" for the current user in handleQuickLaunchResult, from two places: a carrier
// record refused with result 6, 90 or 92, and a credits action 581 that succeeded. Both must write
// the same key.
constexpr const char* kFlowKey = "hasGetFlowKey";
// The composer of show posts (it comes with the post composer's screens).
constexpr const char* kShowComposerClass = "ShowMainPageController";

}  // namespace

// Built on first use and kept, so later calls return the same launcher with its callbacks in
// place. The home owns the launcher, so the callbacks hold the home weakly; a strong capture would
// make a cycle and neither would be freed. self() needs a living shared owner, which rules out a
// first call from the constructor or destructor.
const std::shared_ptr<AppComponentLauncher>& HomePageViewController::launcher() {
  if (launcher_) return launcher_;
  launcher_ = base::make<AppComponentLauncher>();
  std::weak_ptr<HomePageViewController> weakSelf = self();
  launcher_->setHomeScreen(weakSelf);
  launcher_->setRevealMainPage([weakSelf] {
    auto home = weakSelf.lock();
    // Either the home or its container may be gone by the time the launcher calls back; in both
    // cases the request is dropped.
    if (auto container = home ? home->mDelegate_.lock() : nullptr) container->revealMainPage();
  });
  launcher_->setProgress([weakSelf](bool on) {
    auto home = weakSelf.lock();
    if (!home) return;
    if (on) {
      home->progressHUB()->show(true);
    } else {
      home->hideProgressAnimated(true);
    }
  });
  return launcher_;
}

// Built on first use like the launcher, with hooks that reach the home weakly. The screen and
// navigation are filled in on that first call only: later calls return the menu without looking at
// navigationController() again.
const std::shared_ptr<HomePublishMenu>& HomePageViewController::publishMenu() {
  if (publishMenu_) return publishMenu_;
  publishMenu_ = base::make<HomePublishMenu>();
  std::weak_ptr<HomePageViewController> weakSelf = self();
  HomePublishMenu::Home hooks;
  hooks.screen = weakSelf;
  hooks.navigation = navigationController();
  hooks.handleShowMainPageWithIndex = [weakSelf](int kind, bool uploadPlace) {
    if (auto home = weakSelf.lock()) home->handleShowMainPageWithIndex(kind, uploadPlace);
  };
  hooks.showTitle = [weakSelf](bool show) {
    if (auto home = weakSelf.lock()) home->showTitle(show);
  };
  hooks.hideTitleAfterDelay = [weakSelf] {
    if (auto home = weakSelf.lock()) home->hideTitleAfterDelay();
  };
  hooks.isAppearing = [weakSelf] {
    auto home = weakSelf.lock();
    return home && home->isAppearing();
  };
  hooks.titleFrame = [weakSelf] {
    auto home = weakSelf.lock();
    // An empty rectangle stands for "no title to point at", the same answer titleFrameInWindow()
    // gives before the title bar exists.
    return home ? home->titleFrameInWindow() : gfx::Rect();
  };
  publishMenu_->setHome(std::move(hooks));
  return publishMenu_;
}

// Asks the menu only if one was already built. A query should not create the menu, and as a const
// method it cannot call publishMenu().
bool HomePageViewController::shouldShowCoverTip() const {
  return publishMenu_ && publishMenu_->shouldShowCoverTip();
}

// Needs coverView_, so viewDidLoad calls it after the cover is made. The frame of the cover's
// present grid view is read before setQuickLaunchView replaces that view.
void HomePageViewController::loadQuickLaunch() {
  auto launcher = this->launcher();
  auto nav = navigationController();
  launcher->setNavigationController(nav);
  // The cover places the grid in its slot.
  quickLaunchView_ = QuickLaunchView::create(coverView_->quickLaunchView()->frame());
  quickLaunchView_->setNavController(nav);
  coverView_->setQuickLaunchView(quickLaunchView_);
  launcher->loadQuickLaunch(quickLaunchView_);
  // A home record may have arrived before the grid existed; handleRealTimeData then only kept it
  // in homePage_, and it is handed over here.
  if (homePage_) quickLaunchView_->setRealTimeData(homePage_);
}

void HomePageViewController::updateComponentOrder() {
  if (quickLaunchView_) quickLaunchView_->updateWithComponentOrder(AppComponentManager::sharedManager()->currentOrder());
}

// The flag keeps a second call from registering a second observer. It is set only once a device
// record exists, so a call that finds none leaves the way open for a later one.
void HomePageViewController::installServerSettingObserver() {
  auto info = CampusSingleton::sharedInstance()->appSenseInfo();
  if (!info || observingServerSetting_) return;
  observingServerSetting_ = true;
  std::weak_ptr<HomePageViewController> weakSelf = self();
  info->observeServer_setting(weakSelf, [weakSelf](const std::shared_ptr<ServerSetting>&) {
    if (auto home = weakSelf.lock()) home->didServerSettingChange();
  });
}

void HomePageViewController::handleShowMainPageWithIndex(int kind, bool uploadPlace) {
  // A true answer ends the call here, before a composer is made or the server is asked.
  if (CampusSingleton::bindMobileIfNeeded()) return;
  // kind -> the composer's type; 1 (the gallery) opens nothing.
  int composerType = -1;
  switch (kind) {
    case 0: composerType = 0; break;
    case 2: composerType = 1; break;
    case 3: composerType = 2; break;
    case 4: composerType = 3; break;
    case 5: composerType = 4; break;
    default: break;
  }
  if (composerType < 0) return;
  const base::Value argument = base::Value::dictionary({{"showMainPageType", base::Value(composerType)},
                                                        {"uploadPlace", base::Value(uploadPlace)},
                                                        {"tagType", base::Value(0)}});
  // Kind 5, composer type 4, is the text post and takes the delayed path below; the other accepted
  // kinds are pushed at once. Kind 3, for example, gives showMainPageType 2.
  if (kind != 5) {
    auto composer = pushScreenNamed(kShowComposerClass, argument);
    // A music post starts under the music picker; cancelling it closes the composer again.
    if (composerType == ShowMainPageController::kMusic) {
      if (auto show = std::dynamic_pointer_cast<ShowMainPageController>(composer)) {
        ShowMainPageController::presentMusicPickerFromOpener(*this, show);
      }
    }
    return;
  }
  // A text post waits for the server's quota answer (700393), which pushes it.
  const base::Class* cls = base::Class::named(kShowComposerClass);
  // The same class check as in pushScreenNamed, which cannot be used here because it pushes the
  // screen as soon as it is made.
  auto composer = cls && cls->isSubclassOfClass(BaseViewController::staticClass())
                      ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance())
                      : nullptr;
  if (!composer) return;
  composer->initWithJS(argument);
  // Held until handleActivityLaunch gets the kTaskMsgMySpaceWord answer and pushes it on result 0.
  // Asking for another text post before that replaces the held composer. It is stored before the
  // request goes out, so an answer finds it in place.
  willShowCtr_ = composer;
  sendMessage(kTaskMsgMySpaceWord, base::Value(ApiURL::user("/myspace/word")));
}

// The return value says whether the type belongs here; claimed is what handleMessage gives back to
// its caller. Most cases return true and leave claimed false.
bool HomePageViewController::handleQuickLaunchResult(int type, int result, const base::Value& arg, bool* claimed) {
  auto session = CampusSingleton::sharedInstance();
  switch (type) {
    case kTaskMsgQuickLaunchSchoolInfo:
      hideProgressAnimated(true);
      if (result != 0) {
        ResourceHandler::showToast("获取学校信息失败~~", false);
      } else {
        // The reply names the school by "id"; the session keeps the record's own form.
        if (auto info = SchoolInfo::infoWithDictionary(arg["schoolInfo"])) session->addSchoolInfo(info->encodeObject());
      }
      // The launcher is told after a failure too, once the toast is shown, so whatever waits for
      // the school's record is not left waiting. On success the record is already in the session
      // by then.
      launcher()->schoolInfoArrived();
      return true;
    case kTaskMsgShowMyCampusMenu:
      launcher()->handleShowMyCampusMenu();
      return true;
    case kTaskMsgOpenCampusNewsList:
      launcher()->showMyCampusNews();
      return true;
    case kTaskMsgComponentOrderChanged:
      updateComponentOrder();
      return true;
    // The review state may have changed with the server's published version: the grid's
    // review-dependent tile (新人宝典 or 玩家擂台) follows it, whenever the version check answers.
    case kTaskMsgNewVersionAnnounced:
      updateComponentOrder();
      return true;
    case kTaskMsgCarrierRecord:
      *claimed = true;
      if (result == 0) {
        // A successful answer without carrier data ends here, already claimed, and keeps the
        // previous dmtele_ and shows no tip.
        if (!arg["telecomInfo"].isPresent()) return true;
        dmtele_ = base::make<DMTelecomInfo>();
        dmtele_->parseTelecomFromServerDic(arg);
        publishMenu()->showTelecomFlowTip(dmtele_);
      } else if (result == 6 || result == 90 || result == 92) {
        session->saveCurrentUserData(base::Value("Y"), kFlowKey);
      }
      return true;
    case kTaskMsgCreditsAction581:
      if (result == 0) session->saveCurrentUserData(base::Value("Y"), kFlowKey);
      return true;
    default:
      return false;
  }
}
