// The home screen: the first screen after login and the root of the main page's front side.
//
// Under a custom title bar (side-menu button, a title that opens the publish menu, a refresh
// button) lies a bar of front types over a horizontal pager of feed pages, one per front type
// in force (0 "精选", 1 "最新", 2 "话题", 3 "圈子"; {1, 2, 3} when the server's
// combineMainPage switch is on). Over the top of the current page lies the cover (campus
// blackboard and quick-launch grid); it scrolls with the page and is lifted out while the
// pager moves sideways. The home installs the side-menu pan on its navigation controller's
// view (the reveal container's revealGesture) and relays the container's callbacks on the bus.
//
// It is the oldest screen after the root, so a bus message that no newer screen claims reaches
// it: the answers to its own requests, the broadcasts that change what it shows, and requests
// of other parts of the app to open a screen on the main page (see handleMessage).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Home/FrontTypeViewDelegate.h"
#include "UI/Home/HomePageCoverViewDelegate.h"
#include "UI/Home/MainBlackBoardViewDelegate.h"
#include "UI/Home/SubPageChildDelegate.h"
#include "UI/Home/ZUUIRevealControllerDelegate.h"

class AppComponentLauncher;
class DMActivity;
class DMTelecomInfo;
class FrontTypeView;
class FrontViewControllerDelegate;
class HomeDashView;
class HomePage;
class HomePageCoverView;
class HomePublishMenu;
class Push2TalkManager;
class QuickLaunchView;
class SubPageChildController;
namespace ui {
class Button;
class ImageView;
class Label;
class NavigationController;
class PanGestureRecognizer;
class ProgressHUD;
class TapGestureRecognizer;
}

class HomePageViewController : public BaseViewController,
                               public ZUUIRevealControllerDelegate,
                               public SubPageChildDelegate,
                               public ui::ScrollViewDelegate,
                               public HomePageCoverViewDelegate,
                               public ui::GestureRecognizerDelegate,
                               public FrontTypeViewDelegate,
                               public MainBlackBoardViewDelegate,
                               public AudioDataSource {
  BASE_DECLARE_CLASS(HomePageViewController)

 public:
  static constexpr const char* kClassName = "HomePageViewController";
  // The front-type tables.
  static constexpr int originFrontTypes[] = {0, 1, 2, 3};
  static constexpr int combinedFrontTypes[] = {1, 2, 3};
  // The classes of the pages, by front type (a page is made by class name).
  static constexpr const char* kHotPageClass = "HomeMsgPageController";
  static constexpr const char* kLatestPageClass = "HomeMsgPageController";
  static constexpr const char* kTopicPageClass = "HomeTopicController";
  static constexpr const char* kFriendNewsPageClass = "HomeFriendNewsController";
  static constexpr double kTypeBarHeight = 36;
  static constexpr double kHideTitleDelay = 3.0;
  static constexpr double kShowTitleDuration = 0.2;
  static constexpr double kTitleToggleDistance = 10;
  static constexpr const char* kReloadAnimationKey = "animationGroup";
  static constexpr const char* kHomePageInfoKey = "homepageinfo";
  // What a refused text post says when the server's answer gives no words of its own.
  static constexpr int kTextQuotaUsed = 443;
  static constexpr const char* kTextQuotaUsedText = "亲,文字帖发布数已达上限";
  static constexpr const char* kTextPostNetworkFailure = "亲,网络异常,请稍后再试!";
  static constexpr const char* kTextPostRefused = "亲,暂时不能发文字帖,请稍后再试!";

  HomePageViewController();
  ~HomePageViewController() override;

  void didInit() override;
  // The app's one push-to-talk call manager, made with the home and kept for its life.
  const std::shared_ptr<Push2TalkManager>& push2TalkManager() const { return push2TalkManager_; }

  // The shared voice player's observer: every state change; a clip loading or loaded marks the
  // screen on top, so that leaving it stops the clip.
  std::string identifier() const override;
  bool shouldPlayStateAllwaysBeNotified() const override { return true; }
  void playStateChanged(AudioPlayerManager& player) override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // ---- the reveal container ----
  FrontViewControllerDelegate* m_delegate() const { return mDelegate_.lock().get(); }
  void setM_delegate(std::weak_ptr<FrontViewControllerDelegate> container) { mDelegate_ = std::move(container); }
  const std::shared_ptr<ui::PanGestureRecognizer>& navigationBarPanGestureRecognizer() const {
    return navigationBarPanGestureRecognizer_;
  }

  // ---- server setting ----
  // Picks the front-type table again; a changed table rebuilds the bar and the pages.
  void didServerSettingChange();

  // ---- title bar ----
  void rearViewAction();
  void clickCameraPicBtn();
  void clickRefreshBtn();
  void clickScrollToTop();
  void actionToGetFreeWifi();
  void refreshTitleUI();
  void startReloadingAnimation();
  void stopReloadingAnimation();
  void showScrollToTopButton(bool show);

  // ---- pages (data source of the pager) ----
  int numberOfSubPageControllers() const { return frontTypeCount_; }
  std::shared_ptr<SubPageChildController> subPageControllerAtIndex(unsigned index);
  void willScrollToSubPageAtIndex(unsigned index);
  void didScrollToSubPageAtIndex(unsigned index) { (void)index; }
  void hasNewInfo(bool hasNew, unsigned index);
  bool hasNewTopic() const;

  // FrontTypeViewDelegate
  int numberOfFrontTypes() override { return frontTypeCount_; }
  std::optional<std::string> frontTypeTitleAtIndex(int index) override;
  void didSelectFrontTypeAtIndex(int index) override;

  // ---- small requests ----
  void updateMajorActivityData();
  void requestLeftRightData() { refreshAllPageData(); }
  void requestUpdateData() {}
  void requestLatestFriendNews();

  // ---- gestures (the overlay tap and the side-menu pan) ----
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
  bool shouldRecognizeSimultaneouslyWithGestureRecognizer(ui::GestureRecognizer& recognizer,
                                                          ui::GestureRecognizer& other) override;

  // ---- the pager ----
  void loadPageControl();
  void reloadPages();
  void unloadPageControl() { uninstallObservers(); }
  void prepareSubPage();
  void preloadAllSubPageControllers();
  std::shared_ptr<SubPageChildController> controllerAtIndex(unsigned index);
  void loadSubPageViewAtIndex(unsigned index);
  void prepareControllerAtIndex(unsigned index);
  void installObserverToController(const std::shared_ptr<SubPageChildController>& page);
  void uninstallObservers();
  void scrollToPageAtIndex(unsigned index);
  void refreshAllPageData();
  void refreshCurrentPageData();
  void scrollPageToTop();
  double topMargin() const;
  bool isCoverViewOutside() const;
  void putCoverViewOutside();
  void putCoverViewInside();
  void updateScrollToTopStateWithOffset(double offset);
  void updateScrollToTopState();
  void showTitle(bool show);
  void hideTitleAfterDelay();
  // Slides the type bar away, unless the current page is at its top: with nothing scrolled
  // there is nothing the bar hides, and the four pages stay one tap away.
  void doHideTitleAfterDelay();
  // The current page shows its top (within the toggle distance, or pulled past it).
  bool currentPageAtTop() const;
  void tilePage();
  void willScrollToIndex(unsigned index) { willScrollToSubPageAtIndex(index); }
  void didScrollFinish();
  void hideCoverViewIfNeccarry();
  // Closes the side menu and broadcasts 700408.
  void revealMainPage();
  void enablePageScroll(bool enable);

  // SubPageChildDelegate
  void verticallyScrollOffset(SubPageChildController& page, double offset) override;
  void verticallyScroll(SubPageChildController& page, ui::ScrollView& scrollView) override;
  double currentHeaderHeight() override { return topMargin(); }
  void showProgress(const std::string& text, bool animated) override;
  void hideProgressAnimated(bool animated) override;
  void refresh() override { clickRefreshBtn(); }

  // ui::ScrollViewDelegate (the pager)
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // HomePageCoverViewDelegate
  void homePageCoverViewWillUpdateWithHeight(HomePageCoverView& cover, double height) override;
  void homePageCoverViewDidUpdateWithHeight(HomePageCoverView& cover, double height) override;

  // ---- the reveal container's callbacks, relayed on the bus ----
  void revealingViewAlphaController(ZUUIRevealController& reveal, const base::Value& progress) override;
  void concealingViewAlphaController(ZUUIRevealController& reveal, const base::Value& progress) override;
  void willRevealRearViewController(ZUUIRevealController& reveal,
                                    const std::shared_ptr<ui::ViewController>& rear) override;
  void willHideRearViewController(ZUUIRevealController& reveal,
                                  const std::shared_ptr<ui::ViewController>& rear) override;
  void didRevealRearViewController(ZUUIRevealController& reveal,
                                   const std::shared_ptr<ui::ViewController>& rear) override;
  void didHideRearViewController(ZUUIRevealController& reveal,
                                 const std::shared_ptr<ui::ViewController>& rear) override;

  // ---- results (the bus) ----
  bool handleMessage(int type, int result, base::Value arg) override;
  // MainBlackBoardViewDelegate: an activity on the blackboard was tapped.
  void blackBoardToController(int index) override;
  // The stored home-information reply as a record; null without "homePage".
  static std::shared_ptr<HomePage> parseData(const base::Value& reply);
  // Hands the home information to the quick-launch grid (kept here until the grid takes it).
  void handleRealTimeData(const std::shared_ptr<HomePage>& homePage);
  const std::shared_ptr<HomePage>& realTimeData() const { return homePage_; }
  void launchActivityDetail(const std::shared_ptr<DMActivity>& activity);
  void showNormalActivity(const std::shared_ptr<DMActivity>& activity);
  // The unread personal and group-chat messages, stored as the data of component 2.
  void recountUnreadMessages();

  // ---- quick launch, launcher, publish menu (the grid's side) ----
  // The one launcher of components on the home's navigation controller; also the side menu's
  // delegate (made on first use, so the side menu can be attached before the view loads).
  const std::shared_ptr<AppComponentLauncher>& launcher();
  // Puts the quick-launch grid into the cover and hands it to the launcher.
  void loadQuickLaunch();
  void unloadQuickLaunch() {}
  // The grid takes the component manager's current order.
  void updateComponentOrder();
  // Opens the show-post composer for a kind (0 photo, 2 music, 3 voice, 4 video, 5 text after
  // the quota check); uploadPlace: a challenge in the players' arena.
  void handleShowMainPageWithIndex(int kind, bool uploadPlace);
  const std::shared_ptr<QuickLaunchView>& quickLaunchView() const { return quickLaunchView_; }
  const std::shared_ptr<HomePublishMenu>& publishMenu();
  const std::shared_ptr<DMTelecomInfo>& dmtele() const { return dmtele_; }
  // Follows the server's switches (the page set follows combineMainPage); the observation ends
  // with the home (the record drops observers whose owner is gone).
  void installServerSettingObserver();

  // ---- what other parts of the home use ----
  const std::shared_ptr<HomePageCoverView>& coverView() const { return coverView_; }
  const std::shared_ptr<ui::View>& clearView() const { return clearView_; }
  const std::shared_ptr<ui::ScrollView>& pageScrollView() const { return pageScrollView_; }
  const std::shared_ptr<FrontTypeView>& tabTypeView() const { return tabTypeView_; }
  const std::shared_ptr<HomeDashView>& homeDashView() const { return homeDashView_; }
  const std::shared_ptr<ui::View>& frameView() const { return frameView_; }
  const std::shared_ptr<ui::View>& mainPageView() const { return mainPageView_; }
  const std::shared_ptr<ui::ImageView>& titleView() const { return titleView_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::ImageView>& detailBg() const { return detailBg_; }
  // The camera and the words of the title, in the window: what a tap posts from.
  gfx::Rect titleFrameInWindow() const;
  const std::shared_ptr<ui::ImageView>& updateImage() const { return updateImage_; }
  const std::shared_ptr<ui::Button>& updateBtn() const { return updateBtn_; }
  const std::shared_ptr<ui::Button>& scrollToTopBtn() const { return scrollToTopBtn_; }
  const std::shared_ptr<ui::Button>& rearButton() const { return rearButton_; }
  const std::shared_ptr<ui::Button>& titleButton() const { return titleButton_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB();
  std::shared_ptr<SubPageChildController> subPageControllerInSlot(unsigned index) const;
  unsigned currentSubPageIndex() const { return currentSubPageIndex_; }
  unsigned subPageCount() const { return subPageCount_; }
  int frontTypeAtIndex(unsigned index) const;
  bool titleHidden() const { return titleHidden_; }
  double prePointY() const { return prePointY_; }
  const std::vector<std::shared_ptr<DMActivity>>& majorActivity() const { return majorActivity_; }
  const std::shared_ptr<ui::ViewController>& willShowCtr() const { return willShowCtr_; }
  void setWillShowCtr(std::shared_ptr<ui::ViewController> controller) { willShowCtr_ = std::move(controller); }
  bool shouldShowCoverTip() const;

 private:
  // The table in force for the session's server setting.
  static std::pair<const int*, int> pickFrontTypes();
  void buildTitleBar(double statusHeight, double top);
  std::shared_ptr<HomePageViewController> self();
  // Pushes a screen made by class name on the home's navigation controller; nothing when the
  // class is not registered or is no screen.
  std::shared_ptr<BaseViewController> pushScreenNamed(const char* className, const base::Value& argument,
                                                      bool animated = true);
  // Table rows: true when the type is one of theirs; *claimed says whether it is claimed.
  bool handleHomeUpdate(int type, int result, const base::Value& arg, bool* claimed);
  bool handleNavigationRequest(int type, int result, const base::Value& arg, bool* claimed);
  bool handleActivityLaunch(int type, int result, const base::Value& arg, bool* claimed);
  bool handleQuickLaunchResult(int type, int result, const base::Value& arg, bool* claimed);
  void launchActivityUserDetail(const std::string& userID, const std::string& activityID,
                                const base::Value& templateValue, int listType);
  void reportVersionLowForActivity();
  void pusphToUserInfo(const base::Notification& notification);
  void browserResourceFromPreviewBar(const base::Notification& notification);

  std::weak_ptr<FrontViewControllerDelegate> mDelegate_;
  std::shared_ptr<ui::View> mainPageView_;
  std::shared_ptr<HomeDashView> homeDashView_;
  std::shared_ptr<ui::ScrollView> pageScrollView_;
  std::vector<std::shared_ptr<SubPageChildController>> subPageControllers_;  // null: not made
  std::vector<std::shared_ptr<ui::View>> subPageViews_;                     // null: not placed
  unsigned currentSubPageIndex_ = 0;
  unsigned subPageCount_ = 0;
  std::shared_ptr<HomePageCoverView> coverView_;
  std::shared_ptr<ui::View> clearView_;
  std::shared_ptr<ui::TapGestureRecognizer> clearTap_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<ui::ImageView> titleView_;
  double prePointY_ = 0;
  bool trackCurrentPageScroll_ = false;
  bool titleHidden_ = false;
  std::shared_ptr<FrontTypeView> tabTypeView_;
  std::shared_ptr<ui::View> frameView_;
  std::shared_ptr<ui::Button> wifiBtn_;
  const int* frontTypeGroup_ = originFrontTypes;
  int frontTypeCount_ = 4;
  std::shared_ptr<ui::ImageView> detailBg_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::ImageView> updateImage_;
  std::shared_ptr<ui::Button> updateBtn_;
  std::shared_ptr<ui::Button> rearButton_;
  std::shared_ptr<ui::Button> titleButton_;
  std::shared_ptr<ui::Button> scrollToTopBtn_;
  std::shared_ptr<ui::ImageView> updateTipsImage_;
  std::vector<std::shared_ptr<DMActivity>> majorActivity_;
  std::shared_ptr<ui::PanGestureRecognizer> navigationBarPanGestureRecognizer_;
  std::shared_ptr<ui::ViewController> willShowCtr_;
  std::shared_ptr<HomePage> homePage_;
  base::NotificationCenter::ObserverToken mentionObserver_;
  std::shared_ptr<Push2TalkManager> push2TalkManager_;
  base::NotificationCenter::ObserverToken previewObserver_;
  std::shared_ptr<AppComponentLauncher> launcher_;
  std::shared_ptr<QuickLaunchView> quickLaunchView_;
  std::shared_ptr<HomePublishMenu> publishMenu_;
  std::shared_ptr<DMTelecomInfo> dmtele_;
  bool observingServerSetting_ = false;
};
