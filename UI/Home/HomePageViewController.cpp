/*
 * Builds the home screen and keeps its pages, title bar and activity board in step with the
 * session. didInit registers the observers; viewDidLoad then picks a table of front types and
 * creates the pages, cover, title bar and tabs from the back to the front. The table turns a page
 * index into a front type, from which the tab titles and page classes follow, so a changed server
 * setting has to swap the table, the current index and the pages together. Screens of other
 * features are created by class name through pushScreenNamed.
 */
#include "Toolkit/ViewAdditions.h"
#include "UI/Home/HomePageViewController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PanGestureRecognizer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Session/ServerSetting.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Home/Components/HomePublishMenu.h"
#include "UI/Home/FrontTypeView.h"
#include "UI/Home/FrontViewControllerDelegate.h"
#include "UI/Home/HomeDashView.h"
#include "UI/Home/HomePageCoverView.h"
#include "UI/Home/MainBlackBoardView.h"
#include "UI/Home/SubPageChildController.h"
#include "UI/Home/ZUUIRevealController.h"
#include "UI/Main/Controller/HomeMsgPageController.h"
#include "UI/Push2Talk/Controllers/Push2TalkManager.h"
#include "UI/Common/Views/RefreshSpin.h"

BASE_REGISTER_CLASS(HomePageViewController, BaseViewController)

namespace {

// Notifications are matched by these strings, so the spelling has to stay exactly as the senders
// use it.
constexpr const char* kMentionNotification = "ATTTNodeNotification";
constexpr const char* kPreviewBarNotification = "BrowerResourceFromPreViewBar";

}  // namespace

HomePageViewController::HomePageViewController() = default;

// The audio manager is given the plain this pointer because self() cannot be used any more: the
// last shared owner is gone when a destructor runs. coverView_ is null if the view was never
// loaded, so the board's timer is stopped only when there is a board.
HomePageViewController::~HomePageViewController() {
  AudioPlayerManager::defaultVoicePlayerManager()->unregisterObserverWithAudioDataSource(this);
  unloadQuickLaunch();
  unloadPageControl();
  if (coverView_) coverView_->blackBoardView()->cleanTimer();
}

std::string HomePageViewController::identifier() const { return description(); }

// Passes the stop mark to the screen that is on top when the player's state changes. A top screen
// that is not a BaseTabrinController gets none.
void HomePageViewController::playStateChanged(AudioPlayerManager& player) {
  if (!player.shouldStopWhenLeavingScope()) return;
  auto navigation = navigationController();
  if (!navigation) return;
  auto top = std::dynamic_pointer_cast<BaseTabrinController>(navigation->topViewController());
  if (top) top->setControlCurrentAudioStopping(true);
}

// Usable only while a shared pointer owns the home, so not from the constructor or the destructor.
std::shared_ptr<HomePageViewController> HomePageViewController::self() {
  return std::static_pointer_cast<HomePageViewController>(shared_from_this());
}

// These registrations need self() and therefore cannot be made in the constructor. The
// notification callbacks hold the home weakly, so the centre does not keep it alive.
void HomePageViewController::didInit() {
  BaseViewController::didInit();
  push2TalkManager_ = Push2TalkManager::create();
  push2TalkManager_->setRootViewController(std::static_pointer_cast<BaseViewController>(self()));
  AudioPlayerManager::defaultVoicePlayerManager()->registerObserverWithAudioDataSource(self());
  std::weak_ptr<HomePageViewController> weakSelf = self();
  auto& center = base::NotificationCenter::defaultCenter();
  mentionObserver_ = center.addObserver(weakSelf, kMentionNotification, nullptr,
                                        [weakSelf](const base::Notification& n) {
                                          if (auto home = weakSelf.lock()) home->pusphToUserInfo(n);
                                        });
  previewObserver_ = center.addObserver(weakSelf, kPreviewBarNotification, nullptr,
                                        [weakSelf](const base::Notification& n) {
                                          if (auto home = weakSelf.lock()) home->browserResourceFromPreviewBar(n);
                                        });
}

// Returns a table together with its length; the two must be stored together, since
// frontTypeAtIndex uses the length as its bound. Without a device record or setting, the four-type
// table is used.
std::pair<const int*, int> HomePageViewController::pickFrontTypes() {
  // The device record's setting, not the server's raw dictionary: the server sends the switch
  // inverted under "2", and only the record knows what a missing key means.
  const auto& info = CampusSingleton::sharedInstance()->appSenseInfo();
  const auto setting = info ? info->server_setting() : nullptr;
  if (setting && setting->combineMainPage) return {combinedFrontTypes, 3};
  return {originFrontTypes, 4};
}

// An index past the end gives -1, which matches no front type: with three types, index 3 gives -1,
// no page is created and no title is returned.
int HomePageViewController::frontTypeAtIndex(unsigned index) const {
  if (static_cast<int>(index) >= frontTypeCount_) return -1;
  return frontTypeGroup_[index];
}

// The order matters here. The front types are chosen before anything asks for pages or tabs, the
// cover exists before the grid is put in it, and each addSubview lies above the one before it.
void HomePageViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto root = view();
  const double width = root->bounds().size.width;
  const double height = root->bounds().size.height;
  const bool modern = CampusSingleton::sharedInstance()->isGreaterThanIOS6();
  // On the newer systems the content runs under the status bar, so the 44-point bar grows by 20 to
  // 64 and its contents start 20 points lower.
  const double top = modern ? 64 : 44;
  const double statusHeight = modern ? 20 : 0;

  // Chosen before loadPageControl and the tab bar's reloadData, both of which depend on the table.
  // The observer is installed afterwards, so a change is compared with a table that is already
  // set.
  auto [group, count] = pickFrontTypes();
  frontTypeGroup_ = group;
  frontTypeCount_ = count;
  installServerSettingObserver();

  root->setExclusiveTouch(true);
  root->setBackgroundColor(gfx::Color::clear());

  frameView_ = ui::View::create(gfx::Rect(0, top, width, height - top + kTypeBarHeight));
  frameView_->setBackgroundColor(gfx::Color::clear());
  root->addSubview(frameView_);

  std::weak_ptr<HomePageViewController> weakSelf = self();
  // Only built here and not added to the root. While it is in place, a tap on it brings the main
  // page back.
  clearView_ = ui::View::create(root->bounds());
  clearView_->setBackgroundColor(gfx::Color::clear());
  prePointY_ = 0;
  clearTap_ = base::make<ui::TapGestureRecognizer>();
  clearTap_->addTarget(weakSelf, [weakSelf](ui::GestureRecognizer&) {
    if (auto home = weakSelf.lock()) home->revealMainPage();
  });
  clearTap_->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(self()));
  clearView_->addGestureRecognizer(clearTap_);

  // The side-menu pan, on the front navigation controller's view, when the container takes it.
  auto nav = navigationController();
  auto reveal = nav ? std::dynamic_pointer_cast<ZUUIRevealController>(nav->parentViewController()) : nullptr;
  // Only when the container around the navigation is a ZUUIRevealController. The test for an
  // existing recognizer keeps a second load of the view from adding another pan to the
  // navigation's view, which outlives this one.
  if (reveal && !navigationBarPanGestureRecognizer_) {
    std::weak_ptr<ZUUIRevealController> weakReveal = reveal;
    navigationBarPanGestureRecognizer_ = base::make<ui::PanGestureRecognizer>();
    navigationBarPanGestureRecognizer_->addTarget(weakReveal, [weakReveal](ui::GestureRecognizer& pan) {
      if (auto container = weakReveal.lock()) container->revealGesture(pan);
    });
    // The container moves the menu, but the home is the delegate, so shouldReceiveTouch and the
    // rule for simultaneous gestures below decide when the pan may act.
    navigationBarPanGestureRecognizer_->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(self()));
    nav->view()->addGestureRecognizer(navigationBarPanGestureRecognizer_);
  }

  const gfx::Rect frameBounds = frameView_->bounds();
  // frameView_ is taller by the type bar, and the pages start below that bar. With a root 568 high
  // and top 64, the frame is 504 plus kTypeBarHeight and this view comes out at 504.
  mainPageView_ = ui::View::create(gfx::Rect(0, kTypeBarHeight, frameBounds.size.width,
                                             frameBounds.size.height - kTypeBarHeight));
  mainPageView_->setBackgroundColor(gfx::Color::clear());
  mainPageView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  frameView_->addSubview(mainPageView_);

  const gfx::Rect pageBounds = mainPageView_->bounds();
  // Inset by 8 points on each side, so a page 320 wide gives a dash view 304 wide. It is added
  // before the scroll view and so lies behind it.
  homeDashView_ = HomeDashView::create(gfx::Rect(8, 0, pageBounds.size.width - 16, pageBounds.size.height));
  homeDashView_->setMarginX(5);
  homeDashView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  mainPageView_->addSubview(homeDashView_);

  pageScrollView_ = ui::ScrollView::create(pageBounds);
  pageScrollView_->setBackgroundColor(gfx::Color::clear());
  pageScrollView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  mainPageView_->addSubview(pageScrollView_);

  coverView_ = HomePageCoverView::create(
      gfx::Rect(0, statusHeight, width, HomePageCoverView::viewNormalHeight()));
  coverView_->blackBoardView()->setM_delegate(std::static_pointer_cast<MainBlackBoardViewDelegate>(self()));
  mainPageView_->addSubview(coverView_);

  // Both come after the cover: loadQuickLaunch reads the grid's slot from it and would have
  // nothing to read earlier.
  loadPageControl();
  loadQuickLaunch();

  buildTitleBar(statusHeight, top);

  tabTypeView_ = FrontTypeView::create(gfx::Rect(0, 0, width, kTypeBarHeight));
  // Set before reloadData, so the tab bar can already ask the home for its titles when it fills
  // itself.
  tabTypeView_->setM_delegate(std::static_pointer_cast<FrontTypeViewDelegate>(self()));
  frameView_->addSubview(tabTypeView_);
  tabTypeView_->reloadData();

  // Its right edge lies at 313 and its lower edge 5 points above the bottom of the root. It stays
  // hidden until showScrollToTopButton(true).
  scrollToTopBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(283, height - 35, 30, 30));
  scrollToTopBtn_->setBackgroundImage(gfx::Image::named("main_page_scroll_to_top"), ui::kControlStateNormal);
  scrollToTopBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto home = weakSelf.lock()) home->clickScrollToTop();
  }, ui::kControlEventTouchUpInside);
  scrollToTopBtn_->setExclusiveTouch(true);
  scrollToTopBtn_->setHidden(true);
  root->addSubview(scrollToTopBtn_);

  // Runs last because the board belongs to the cover; without a cover the activities would be read
  // but not displayed.
  updateMajorActivityData();
}

// Covers the camera picture and the words beside it, in window coordinates (the null view means
// the window). It is empty before the title bar is built.
gfx::Rect HomePageViewController::titleFrameInWindow() const {
  if (!detailBg_ || !titleLabel_) return gfx::Rect();
  gfx::Rect words = titleLabel_->bounds();
  // The label is 160 wide but its text is usually shorter. Words 60 wide count as 60, so in the
  // bar the area runs from 58, where the picture starts, to 148; longer text is cut at the label's
  // own width.
  words.size.width = std::min(words.width(), titleLabel_->sizeThatFits(words.size).width);
  return detailBg_->convertRectToView(detailBg_->bounds(), nullptr)
      .unionWith(titleLabel_->convertRectToView(words, nullptr));
}

// s is the height of the status bar and top the full height of the title bar. Pictures and labels
// only show something; clear buttons added above them take the touches. The buttons lie side by
// side without overlapping: 0 to 50, 58 to 198, 200 to 260 and 260 to 320.
void HomePageViewController::buildTitleBar(double s, double top) {
  std::weak_ptr<HomePageViewController> weakSelf = self();
  auto button = [&](const gfx::Rect& frame, std::function<void(HomePageViewController&)> action) {
    auto b = ui::Button::create(ui::ButtonType::Custom, frame);
    b->setBackgroundColor(gfx::Color::clear());
    b->setExclusiveTouch(true);
    // The action is copied into the callback, because it has to live as long as the button and not
    // just as long as this method.
    b->addTarget(weakSelf, [weakSelf, action](ui::Control&) {
      if (auto home = weakSelf.lock()) action(*home);
    }, ui::kControlEventTouchUpInside);
    return b;
  };
  titleView_ = ViewAdditions::pictureView(gfx::Rect(0, 0, ui::Screen::mainScreen().bounds().size.width, top),
                         "home_page_navigation_bg_image");
  titleView_->addSubview(ViewAdditions::pictureView(gfx::Rect(12, s + 11, 22, 20), "home_page_rear_view_btn"));
  rearButton_ = button(gfx::Rect(0, s, 50, 42), [](HomePageViewController& h) { h.rearViewAction(); });
  titleView_->addSubview(rearButton_);
  titleView_->addSubview(ViewAdditions::pictureView(gfx::Rect(46, s + 8, 2, 26), "home_page_navi_separate_line"));
  detailBg_ = ViewAdditions::pictureView(gfx::Rect(58, s + 10, 26, 26), "mainViewCamera");
  titleView_->addSubview(detailBg_);
  titleLabel_ = ui::Label::create(gfx::Rect(88, s + 9, 160, 28));
  titleLabel_->setText("Show帖");
  titleLabel_->setTextColor(gfx::Color::white());
  titleLabel_->setFont(gfx::Font::boldSystemFont(14));
  titleLabel_->setTextAlignment(gfx::TextAlignment::Left);
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleView_->addSubview(titleLabel_);
  titleButton_ = button(gfx::Rect(58, s, 140, 44), [](HomePageViewController& h) { h.clickCameraPicBtn(); });
  titleView_->addSubview(titleButton_);
  wifiBtn_ = button(gfx::Rect(200, s, 60, 44), [](HomePageViewController& h) { h.actionToGetFreeWifi(); });
  wifiBtn_->setTitle("免费WiFi", ui::kControlStateNormal);
  wifiBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  wifiBtn_->titleLabel()->setFont(gfx::Font::systemFont(12));
  wifiBtn_->setHidden(true);
  titleView_->addSubview(wifiBtn_);
  // Called once the picture and the label exist, since it changes both; it replaces the default
  // text set above according to guest state and account flag.
  refreshTitleUI();
  if (!updateImage_) updateImage_ = ViewAdditions::pictureView(gfx::Rect(275, s + 9, 26, 26), "mainViewUpdate");
  titleView_->addSubview(updateImage_);
  updateBtn_ = button(gfx::Rect(260, s, 60, 44), [](HomePageViewController& h) { h.clickRefreshBtn(); });
  titleView_->addSubview(updateBtn_);
  updateTipsImage_ = ViewAdditions::pictureView(gfx::Rect(302, s + 6, 15, 15), "main_page_need_to_update");
  updateTipsImage_->setHidden(true);
  titleView_->addSubview(updateTipsImage_);
  view()->addSubview(titleView_);
}

void HomePageViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  showTitle(true);
  // Asked at each appearance, because viewDidDisappear takes the tip away whenever the home is
  // left.
  publishMenu()->addNavigationTipViewIfNeeded();
}

void HomePageViewController::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  // Reads the member instead of calling publishMenu(), so leaving the home does not build a menu
  // just to find that it has no tip.
  if (publishMenu_ && publishMenu_->coverTipView()) publishMenu_->removeTipView();
}

void HomePageViewController::didServerSettingChange() {
  auto [group, count] = pickFrontTypes();
  // Comparing the pointers is enough: pickFrontTypes returns one of two fixed tables. Setting
  // changes that do not touch the choice of table end here, and the pages are not rebuilt.
  if (group == frontTypeGroup_) return;
  // The page shown keeps its front type when the new table has it; otherwise the first page.
  const int shownType = frontTypeAtIndex(currentSubPageIndex_);
  frontTypeGroup_ = group;
  frontTypeCount_ = count;
  unsigned keep = 0;
  for (int i = 0; i < count; ++i) {
    // If type 3 was shown and stands at index 2 of the new table, keep becomes 2. If the new table
    // lacks the type, keep stays 0.
    if (group[i] == shownType) keep = static_cast<unsigned>(i);
  }
  currentSubPageIndex_ = keep;
  // The table and index are already updated for a home whose view is not loaded; there are no tabs
  // or pages to rebuild yet.
  if (!isViewLoaded()) return;
  tabTypeView_->reloadData();
  // The active tab is set after reloadData, so it applies to the rebuilt buttons and their new
  // order.
  tabTypeView_->activeButtonAtIndex(keep);
  reloadPages();
}

// ---- title bar ---------------------------------------------------------------------------

void HomePageViewController::rearViewAction() {
  if (auto container = mDelegate_.lock()) container->revealMainPage();
  // Sent even when no container is there to take the call above.
  Global::sendMessageToControllers(kTaskMsgRevealSettledAway, 0, base::Value());
}

void HomePageViewController::clickCameraPicBtn() {
  // For a guest the same area is the login button ("点击登录" in refreshTitleUI), so the tap sends the
  // refusal message and opens no menu.
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  auto account = DMAccount::currentAccount();
  // The flag is the one refreshTitleUI reads, so the menu and the title agree about the first
  // post; a missing account counts as flag 0.
  publishMenu()->showPanMenu(account ? account->flag : 0);
}

void HomePageViewController::clickRefreshBtn() {
  auto session = CampusSingleton::sharedInstance();
  session->requestImportantActivity(session->currentUserID());
  refreshCurrentPageData();
}

void HomePageViewController::clickScrollToTop() { scrollPageToTop(); }

void HomePageViewController::actionToGetFreeWifi() {
  sendMessage(kTaskMsgTelecomWifi, base::Value(ApiURL::user("/telecom/wifi")));
}

void HomePageViewController::refreshTitleUI() {
  // Login and profile messages can arrive before the title bar is built; buildTitleBar calls this
  // method itself once the label exists.
  if (!titleLabel_) return;
  const bool guest = CampusSingleton::sharedInstance()->isGuestUser();
  detailBg_->setImage(gfx::Image::named(guest ? "main_login" : "mainViewCamera"));
  if (guest) {
    titleLabel_->setText("点击登录");
    return;
  }
  auto account = DMAccount::currentAccount();
  const int flag = account ? account->flag : 0;
  // The label is reused, so both branches set text, colour and font together: flag 0 has to undo
  // the gold colour and larger font of flag 1. A flag with another value leaves the label as it
  // is.
  if (flag == 1) {
    titleLabel_->setText("你的首帖哦");
    titleLabel_->setTextColor(gfx::Color::fromRGB255(234, 202, 90));
    titleLabel_->setFont(gfx::Font::boldSystemFont(16));
  } else if (flag == 0) {
    titleLabel_->setText("Show帖");
    titleLabel_->setTextColor(gfx::Color::white());
    titleLabel_->setFont(gfx::Font::fontWithName("ArialMT", 14));
  }
}

void HomePageViewController::startReloadingAnimation() {
  if (!updateImage_) return;
  updateImage_->layer().addAnimation(refresh_spin::group(0), kReloadAnimationKey);
}

void HomePageViewController::stopReloadingAnimation() {
  // Removed by the key it was added under in startReloadingAnimation; both must use the same one.
  if (updateImage_) updateImage_->layer().removeAnimationForKey(kReloadAnimationKey);
}

void HomePageViewController::showScrollToTopButton(bool show) {
  if (scrollToTopBtn_) scrollToTopBtn_->setHidden(!show);
}

// ---- pages -------------------------------------------------------------------------------

std::shared_ptr<SubPageChildController> HomePageViewController::subPageControllerAtIndex(unsigned index) {
  const char* className = nullptr;
  // The class follows from the front type, not from the index, so the same index may create
  // different pages under the two tables. An unknown type or an index past the end gives no page.
  switch (frontTypeAtIndex(index)) {
    case 0: className = kHotPageClass; break;
    case 1: className = kLatestPageClass; break;
    case 2: className = kTopicPageClass; break;
    case 3: className = kFriendNewsPageClass; break;
    default: return nullptr;
  }
  const base::Class* cls = base::Class::named(className);
  // A page class that is not registered, or is not a SubPageChildController, is treated as having
  // no page.
  if (!cls || !cls->isSubclassOfClass(SubPageChildController::staticClass())) return nullptr;
  auto page = std::dynamic_pointer_cast<SubPageChildController>(cls->createInstance());
  // The featured page is the feed page of page type 1.
  if (auto feed = std::dynamic_pointer_cast<HomeMsgPageController>(page); feed && frontTypeAtIndex(index) == 0) {
    feed->initWithTypeForHot(1);
  }
  return page;
}

void HomePageViewController::willScrollToSubPageAtIndex(unsigned index) {
  if (tabTypeView_) tabTypeView_->activeButtonAtIndex(index);
}

void HomePageViewController::hasNewInfo(bool hasNew, unsigned index) {
  if (tabTypeView_) tabTypeView_->hasNewInfo(hasNew, index);
}

bool HomePageViewController::hasNewTopic() const {
  auto page = subPageControllerInSlot(1);
  return page && page->hasUpdateCount();
}

std::optional<std::string> HomePageViewController::frontTypeTitleAtIndex(int index) {
  // Negative values are refused before the conversion to unsigned, which would turn -1 into a huge
  // index. The numbers below must stay in step with the page classes in subPageControllerAtIndex.
  if (index < 0) return std::nullopt;
  switch (frontTypeAtIndex(static_cast<unsigned>(index))) {
    case 0: return "精选";
    case 1: return "最新";
    case 2: return "话题";
    case 3: return "圈子";
    default: return std::nullopt;
  }
}

void HomePageViewController::didSelectFrontTypeAtIndex(int index) {
  if (index >= 0) scrollToPageAtIndex(static_cast<unsigned>(index));
}

// ---- small requests ------------------------------------------------------------------------

void HomePageViewController::updateMajorActivityData() {
  const base::Value rows = sendMessageSync(kTaskMsgReadMajorActivities, base::Value());
  // Emptied before the reply is looked at, so a reply that is not an array leaves an empty list
  // and the board is updated with nothing.
  majorActivity_.clear();
  const double now = TabrinNetClock::networkTime();
  if (rows.isArray()) {
    for (std::size_t i = 0; i < rows.count(); ++i) {
      auto activity = base::make<DMActivity>();
      activity->convertFromDBDic(rows[i]);
      // The end time is stored in milliseconds and the clock counts seconds: 1700000000000 becomes
      // 1700000000. Network time is used, so a wrong device clock does not hide or keep
      // activities.
      if (now < activity->endTime.doubleValue() / 1000.0) majorActivity_.push_back(activity);
      // Done for ended activities as well. They are left off the board, but a request for one of
      // their users still needs the template.
      CampusSingleton::updateActivityTemplate(activity->template_.description(),
                                              activity->activityId.description());
    }
  }
  if (coverView_) coverView_->blackBoardView()->displayBoard(majorActivity_);
}

void HomePageViewController::requestLatestFriendNews() {
  const base::Value newest = sendMessageSync(kTaskMsgLatestFriendNewsTime, base::Value());
  // One more than the newest stored time, so the item already known is not asked for again: 1000
  // is sent as after=1001. The limit of 1 keeps the answer small.
  const long long after = newest.longLongValue() + 1;
  sendMessage(kTaskMsgFriendFresh,
              base::Value(ApiURL::user("/myspace/friendfresh?after=%@&limit=1", {std::to_string(after)})));
}

// ---- gestures ------------------------------------------------------------------------------

bool HomePageViewController::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  // Walks from the touched view up to the recognizer's own view. The ignore test comes before the
  // stop test, so that last view can refuse the touch too. This rule serves both recognizers that
  // have the home as delegate, the clear view's tap and the side-menu pan.
  const ui::View* stop = recognizer.view();
  for (const ui::View* v = touch.view(); v; v = v->superview()) {
    if (v->ignoreGlobalPanGesture()) return false;
    if (v == stop) break;
  }
  return true;
}

bool HomePageViewController::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    ui::GestureRecognizer& recognizer, ui::GestureRecognizer& other) {
  // Only the side-menu pan together with the pager, and only on the first page, gets past these
  // three tests. Everywhere else the answer is false and the pager's scrolling is left as it was.
  if (!pageScrollView_ || other.view() != pageScrollView_.get()) return false;
  if (&recognizer != navigationBarPanGestureRecognizer_.get()) return false;
  if (currentSubPageIndex_ != 0) return false;
  auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&recognizer);
  if (!pan) return false;
  // Rightward: by the velocity, or by the movement so far when no time has passed to measure
  // a velocity (the pan decided on its first move).
  const double velocity = pan->velocityInView(pan->view()).x;
  // A velocity of -200 decides for leftward even if the finger has moved 10 points to the right.
  // With velocity 0 and a movement of 6, the 6 decides and the pan counts as rightward.
  const double direction = velocity != 0 ? velocity : pan->translationInView(pan->view()).x;
  if (direction <= 0) return false;
  // A rightward swipe on the first page drags the side menu; the pager waits until it closes.
  enablePageScroll(false);
  return true;
}

// ---- notifications -------------------------------------------------------------------------

void HomePageViewController::pusphToUserInfo(const base::Notification& notification) {
  TLOG_TRACE("<TRACE>(%d): %@", __LINE__, notification.userInfo);
  // The notification names the id "userId", while the student record expects "user_id", so the two
  // fields are copied under the record's names.
  const base::Value student = base::Value::dictionary(
      {{"user_id", notification.userInfo["userId"]}, {"name", notification.userInfo["name"]}});
  pushScreenNamed("SpaceContainerController", student);
}

void HomePageViewController::browserResourceFromPreviewBar(const base::Notification& notification) {
  // Sent through the bus instead of opening the browser here, so previews and other requests share
  // the handling in handleNavigationRequest.
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, notification.userInfo);
}

std::shared_ptr<BaseViewController> HomePageViewController::pushScreenNamed(const char* className,
                                                                           const base::Value& argument,
                                                                           bool animated) {
  const base::Class* cls = base::Class::named(className);
  // Tested before an object is created, because the name may come from the server (an activity's
  // "16"). Only a registered class derived from BaseViewController is opened; any other name is
  // logged and returns null.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return nullptr;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  auto nav = navigationController();
  // Callers that use the returned screen must expect null. Without a navigation controller the new
  // screen is dropped here, before it gets its arguments.
  if (!screen || !nav) return nullptr;
  // The arguments are given before the push, so the screen already has them when it is shown.
  screen->initWithJS(argument);
  nav->pushViewController(screen, animated);
  return screen;
}
