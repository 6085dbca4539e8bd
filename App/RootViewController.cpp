/*
 * Runs the app's root screen: it starts the launch services, drives the login chain, empties the
 * session at log-out and answers task results. A result goes through customHandleMessage, which
 * notes the server's state, tries the 401, 403 and speech-ban cases, then the type's row in
 * RootRules, and last the common tail. The login chain is a series of such rows, each sending the
 * next message: stored account, stored student, login, saved login, guidance page or profile,
 * saved profile, main page. Session data lives in CampusSingleton and the request credentials in
 * UpLoadResource, so the steps that set or clear a login write both. Delayed and observed work
 * holds the root weakly and does nothing once it is gone.
 */
#include "App/RootViewController.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "UI/Home/Components/HomePublishMenu.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/RevealController.h"
#include "UI/Login/NewLoginController.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/WpeWebEngine.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/View.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/Url.h"
#include "TabrinCampusDatabase/DAO/AccountDAO.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskOutcomeHandler.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Controllers/ALertViewController.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Main/SchoolConfirmViewController.h"

BASE_REGISTER_CLASS(RootViewController, TabrinRootController)

namespace {

// Three separate number spaces: the kHttp codes come from the argument's HTTP entry and count only
// with result -1, the kResult values are compared with the result itself, and the kNetworkError
// values with the code inside the argument's network error. A result of 1 or 2 therefore has
// nothing to do with the two network codes.
constexpr int kHttpUnauthorized = 401;
constexpr int kHttpBindPhoneRequired = 403;
constexpr int kResultServerUpdating = 997;
constexpr int kResultSpeechBanned = 23;
constexpr int kResultBuildTooOld = 273;
constexpr int kNetworkErrorUnreachable = 1;
constexpr int kNetworkErrorTimedOut = 2;
// The student profile request: the outside service must first give the user's profile.
constexpr int kResultOutsideProfileMissing = 4;

// The login screens' build tag in the login URL.
constexpr const char* kLoginClientTag = "yardpack";

std::string studentURL() { return ApiURL::user("/campus/student"); }

// An argument that is no dictionary gives 0, which matches neither 401 nor 403, so the two HTTP
// handlers let such a result pass.
int httpCodeOf(const base::Value& arg) {
  return arg.isDictionary() ? arg[UpLoadResource::kKeyHttpCode].intValue() : 0;
}

// Empty stands for "no URL", whether the argument is no dictionary or its entry is no string. An
// empty text also fails the prefix tests, so callers need no check of their own.
std::string requestURLOf(const base::Value& arg) {
  if (!arg.isDictionary()) return {};
  base::Value url = arg[UpLoadResource::kKeyURL];
  return url.isString() ? url.stringValue() : std::string();
}

// Whether a result is a request's answer, which names its URL: the same numbers also travel
// as other things (an upload's progress goes out as its percentage), and 23 per cent of a
// photo is no ban.
bool isServerAnswer(const base::Value& arg) { return !requestURLOf(arg).empty(); }

// An empty prefix matches nothing here, while a bare compare would accept every text. A text
// shorter than the prefix is simply unequal, because compare clips the count to the text's length.
bool startsWith(const std::string& text, const std::string& prefix) {
  return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// The screen whose class is registered under the name, or none (logged) when none is.
std::shared_ptr<ui::ViewController> screenOfClassNamed(const char* name) {
  const base::Class* cls = base::Class::named(name);
  auto screen = cls ? base::cast<ui::ViewController>(cls->createInstance()) : nullptr;
  if (!screen) TLOG_ERROR("no screen class %s", name);
  return screen;
}

}  // namespace

RootViewController::RootViewController() = default;

std::string RootViewController::loginURL() {
  return ApiURL::make("/login?version=Iphone_%@_%@", {kLoginClientTag, base::Bundle::version()});
}

RootViewController::~RootViewController() {
  // The session was handed the same monitor in didInit, so letting go of the member need not end
  // the probing; it is stopped explicitly.
  if (reachability_) reachability_->stopNotifier();
}

// Uses shared_from_this(), so the root must already be owned by a shared_ptr when this runs;
// called from the constructor, the same lines would throw std::bad_weak_ptr.
void RootViewController::didInit() {
  TabrinRootController::didInit();  // the first screen on the bus: the root from now on
  firstLoading_ = true;
  auto session = CampusSingleton::sharedInstance();
  // The database opens (and the plug-ins create their tables) on its own queue while the
  // launch goes on; the first use of the manager waits for it.
  DataBaseManager::openInBackground();
  // Players get voice and video through the local proxy from the first screen on.
  TabrinProxyServer::sharedInstance()->startServer();
  // Aliasing constructor: the pointer addresses the delegate base of this object but shares the
  // root's own reference count. A shared_ptr made from the bare pointer would own the root a
  // second time and delete it twice.
  std::shared_ptr<XMPPConnetHandleDelegate> asDelegate(
      std::static_pointer_cast<RootViewController>(shared_from_this()),
      static_cast<XMPPConnetHandleDelegate*>(this));
  XMPPConnetHandle::sharedInstance()->setDelegate(asDelegate);
  installReceivedGiftPresenter();

  // The school list is kept in step with the server's changes since its stored mark.
  auto engine = UpLoadResource::sharedInstance();
  engine->removeSyncURL();
  // The friends' list joins the synced URLs in the same way in loginReply, once the user's id is
  // known.
  engine->addSyncURL(ApiURL::make("/0/campus/school/time?after=%@"), "SELECT * FROM _school");
  sendMessage(kTaskMsgLoadSchoolList, base::Value());
  loadLetterPaper();
  requestServerSetting();

  // The automatic login waits for the launch to finish its current pass (or, with the launch
  // overlay, for the overlay's end).
  std::weak_ptr<RootViewController> weakSelf =
      std::static_pointer_cast<RootViewController>(shared_from_this());
  // Even with a delay of 0 the login starts from the loop, after this method has gone on to add
  // its observers and give the session its root controller, which both happen further down.
  if (!shouldShowDescriptionView()) {
    base::MainLoop::current().performAfterDelay(weakSelf, 0, [weakSelf] {
      if (auto self = weakSelf.lock()) self->autoLogin();
    });
  }

  // Without a usable host there is no monitor and reachability_ stays null, so each later use
  // tests it. The root then writes no online status and does nothing on the return to the
  // foreground.
  if (auto api = net::Url::parse(ApiURL::base()); api && !api->host().empty()) {
    reachability_ = net::Reachability::create(api->host(), api->effectivePort());
    CampusSingleton::sharedInstance()->setReachablility(reachability_);
  }

  auto& center = base::NotificationCenter::defaultCenter();
  // The helper captures by reference and must not be kept beyond this method. The handler it
  // registers runs much later, so that one takes weakSelf and the step by value.
  auto on = [&](const std::string& name, const std::shared_ptr<const base::Object>& sender,
                std::function<void(RootViewController&)> step) {
    observers_.push_back(center.addObserver(
        weakSelf, name, sender, [weakSelf, step = std::move(step)](const base::Notification&) {
          if (auto self = weakSelf.lock()) step(*self);
        }));
  };
  // User-defaults changes and profile updates are observed and ignored, as the root always did.
  on(base::UserDefaults::kDidChangeNotification, nullptr, [](RootViewController&) {});
  if (reachability_) {
    // The monitor reports from its own thread; the root answers on the main loop.
    observers_.push_back(center.addObserver(
        weakSelf, net::kReachabilityChangedNotification, reachability_,
        [weakSelf](const base::Notification&) {
          base::MainLoop::current().post(weakSelf, [weakSelf] {
            if (auto self = weakSelf.lock()) self->reachabilityChanged();
          });
        }));
  }
  // Both clean-up notifications end in cleanUpGlobalResource. The first goes there directly, the
  // second by way of signout, which goes on only when the session's log-out flag is set; the
  // delayed part tests that flag once more for both.
  on(kCleanupNotification, nullptr, [](RootViewController& self) { self.cleanUpGlobalResource(); });
  on(kShouldCleanUpNotification, nullptr, [](RootViewController& self) { self.signout(); });
  on(kUpdateLocationNotification, nullptr, [](RootViewController& self) { self.updateLocation(); });
  on(kProfileUpdatedNotification, nullptr, [](RootViewController&) {});
  on(ui::kApplicationWillEnterForegroundNotification, nullptr,
     [](RootViewController& self) { self.applicationWillEnterForeground(); });
  // The first probe is reported too: "onlineStatus" is written from the start.
  if (reachability_) reachability_->startNotifier(10.0, true);

  // Pushed messages become status-bar notices for as long as the app runs.
  addChildViewController(base::make<ALertViewController>());
  checkVersion();
  deleteCache();
  session->setRootViewController(std::static_pointer_cast<TabrinRootController>(shared_from_this()));
}

// ---- view life cycle ------------------------------------------------------------------------

void RootViewController::viewDidLoad() {
  TabrinRootController::viewDidLoad();
  gfx::Rect frame = ui::Screen::mainScreen().bounds();
  frame.origin = gfx::Point(0, 0);
  frame.size.height -= kStatusBarHeight;
  view()->setFrame(frame);
  // Created without a picture: loadBackgroundImage fills it in viewWillAppear and empties it in
  // viewDidDisappear, so the large launch picture is held by the view only while the root shows.
  backgroundView_ = ui::ImageView::create();
  view()->addSubview(backgroundView_);
}

void RootViewController::viewWillAppear(bool animated) {
  TabrinRootController::viewWillAppear(animated);
  loadBackgroundImage(true);
}

void RootViewController::viewDidAppear(bool animated) {
  TabrinRootController::viewDidAppear(animated);
  // The root appears again whenever the stack goes back to its bottom; the flag, raised in
  // didInit, limits onFirstLoading to the first time.
  if (!firstLoading_) return;
  onFirstLoading();
  firstLoading_ = false;
}

void RootViewController::viewDidDisappear(bool animated) {
  TabrinRootController::viewDidDisappear(animated);
  removeDescriptionView();
  loadBackgroundImage(false);
}

void RootViewController::didReceiveMemoryWarning() {
  TabrinRootController::didReceiveMemoryWarning();
  net::ImageCache::shared()->clearMemory();
}

void RootViewController::loadBackgroundImage(bool show) {
  // The image view exists only from viewDidLoad on; before that there is nothing to fill or empty.
  if (!backgroundView_) return;
  if (!show) {
    backgroundView_->setImage(nullptr);
    return;
  }
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  // A height of exactly 568 already takes the taller picture, while 480 takes the default one. The
  // frame follows the picture's own size, not the screen's, and stays as it was when no picture is
  // found.
  auto picture = gfx::Image::named(screen.size.height >= 568 ? "Default-568h" : "Default");
  backgroundView_->setImage(picture);
  if (picture) backgroundView_->setFrame(gfx::Rect(gfx::Point(0, 0), picture->size()));
  // The launch picture is the first thing a frame draws and the largest: decoded on a worker
  // while the launch goes on. It is on the view from the start, so no frame of the root is
  // ever drawn without it: the window holds a frame back while the worker decodes it, and a
  // first screen ready by then covers it before it is drawn.
  if (picture) picture->decodeSoon();
}

// ---- creation-time duties ---------------------------------------------------------------------

void RootViewController::requestServerSetting() {
  // The path is filled with "0" instead of a user's id, so the request can go out from didInit,
  // before any account has been read.
  sendMessage(kTaskMsgServerSetting, base::Value(ApiURL::make("/%@/campus/bind/text", {"0"})));
}

// Starts a check made of two requests: the version file, answered in versionFile, and then the
// store lookup, answered in parseVersionDictionary. All slashes at the end of the host are
// stripped, so that "h//" and "h" both give "h/ios/" and the name, with a single slash.
void RootViewController::checkVersion() {
  // The version file of the download host, named after the app.
  std::string host = base::Settings::getString("download_host");
  while (!host.empty() && host.back() == '/') host.pop_back();
  sendMessage(kTaskMsgVersionFile,
              base::Value(base::format("%@/ios/%@", host, net::Url::encodePath(base::Bundle::name()))));
}

// Removes cache entries last written more than kCacheMaxAgeSeconds ago, at most kMaxCacheRemovals
// a call, and does so on the calling thread. The file-system calls take an error_code and so
// report a failure instead of throwing: a missing folder or a locked entry does not stop the
// launch.
void RootViewController::deleteCache() {
  namespace fs = std::filesystem;
  const std::string folder = net::ImageCache::shared()->folder();
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return;
  const auto limit = fs::file_time_type::clock::now() -
                     std::chrono::seconds(static_cast<long long>(kCacheMaxAgeSeconds));
  // Listed first, removed afterwards: a removal never disturbs the walk.
  std::vector<fs::path> old;
  // One error_code serves the start of the walk and each step. An error ends the walk early, and
  // whatever was listed up to then is still removed.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code timeError;
    auto written = it->last_write_time(timeError);
    // An entry whose time cannot be read is kept, since its age is unknown.
    if (!timeError && written < limit) old.push_back(it->path());
  }
  int removed = 0;
  for (const auto& path : old) {
    // The limit counts successful calls, not files. The walk lists a folder before its contents,
    // so an old folder with three old files gives four paths: the first call removes all of them
    // and counts once, and the other three find nothing, answer 0 and do not count.
    if (removed >= kMaxCacheRemovals) break;
    std::error_code removeError;
    if (fs::remove_all(path, removeError) > 0 && !removeError) ++removed;
  }
}

void RootViewController::updateLocation() { sendMessage(kTaskMsgUploadLocation, base::Value()); }

void RootViewController::xmppConnetFailed() { TLOG_TRACE("xmpp faild"); }

void RootViewController::reachabilityChanged() {
  if (!reachability_) return;
  auto& defaults = base::UserDefaults::standard();
  if (reachability_->isReachable()) {
    relogin();
    defaults.setObject(kOnlineStatusKey, base::Value("chat"));
    // Asked again at each return of the connection until serverSetting has had a good answer and
    // raised the flag, so a launch without a network still gets its settings later.
    if (!serverSettingRequested_) requestServerSetting();
  } else {
    defaults.setObject(kOnlineStatusKey, base::Value("away"));
  }
}

void RootViewController::applicationWillEnterForeground() {
  // Offline, neither request is sent. The relogin is made up for by reachabilityChanged when the
  // connection returns; the version check waits for the next return to the foreground or a request
  // of its own.
  if (!reachability_ || !reachability_->isReachable()) return;
  checkVersion();
  relogin();
}

// ---- login, log-out and the login overlay -----------------------------------------------------

void RootViewController::autoLogin() { autoCampusLogin(); }

// First link of the login chain; the answer arrives in storedAccounts.
void RootViewController::autoCampusLogin() { sendMessage(kTaskMsgReadLastAccount, base::Value()); }

void RootViewController::relogin() {
  auto session = CampusSingleton::sharedInstance();
  // A guest has no login to renew, so neither the flag nor the request is touched.
  if (session->isGuestUser()) return;
  // Raised with the request, not with its answer: from here on a clean-up notification finds the
  // flag that signout and cleanUpGlobalResourceSEL require before they act.
  session->setLogoutFlag(true);
  sendMessage(kTaskMsgRelogin, base::Value(loginURL()));
}

void RootViewController::signout() {
  auto session = CampusSingleton::sharedInstance();
  // Set before the flag is tested, so it holds even when no clean-up follows.
  session->setFinishLoad(true);
  if (!session->logoutFlag()) return;
  TLOG_TRACE("clean global resource");
  cleanUpGlobalResource();
}

// Only schedules the work. When two notifications come within the delay, the first run lowers the
// log-out flag and a second one returns at its test, so the session is not emptied twice.
void RootViewController::cleanUpGlobalResource() {
  std::weak_ptr<RootViewController> weakSelf =
      std::static_pointer_cast<RootViewController>(shared_from_this());
  base::MainLoop::current().performAfterDelay(weakSelf, kCleanUpDelaySeconds, [weakSelf] {
    if (auto self = weakSelf.lock()) self->cleanUpGlobalResourceSEL();
  });
}

void RootViewController::cleanUpGlobalResourceSEL() {
  auto session = CampusSingleton::sharedInstance();
  // Tested again because the delay leaves time for another run to have done the work, or for the
  // flag to be lowered.
  if (!session->logoutFlag()) return;
  base::NotificationCenter::defaultCenter().post("CleanBlackboardTimer");
  session->setLogoutFlag(false);
  session->reset();
  // The refresh of the home page belongs to the user who left.
  session->stopRefreshTimer();
  auto engine = UpLoadResource::sharedInstance();
  engine->cancelAllJob();

  auto account = DMAccount::currentAccount();
  // Taken from the old account before a fresh one replaces it, and put into the fresh one as the
  // last step. Only an account of type 0 hands its number on; the other types are the outside
  // services' accounts, and for them the login page starts empty.
  std::string keptMobile;
  if (account && account->accountType == 0) keptMobile = account->userMobile;
  // The next start does not log this account in by itself.
  sendMessage(kTaskMsgAutoLoginOff, account ? base::Value(account) : base::Value());

  auto channel = XMPPConnetHandle::sharedInstance();
  // The delegate is taken away before the disconnect, so the root is not called back about a
  // connection it closes itself.
  channel->setDelegate({});
  channel->disconnect();
  channel->removeAllFriends();

  // Credentials, cookies, the outbox: nothing of the user who left is sent any more.
  engine->logOut();
  // Nor do the next user's pages find the cookies or storage the pages left.
  ui::WpeWebEngine::forgetWebsiteData();

  TLOG_TRACE("reset account");
  auto fresh = base::make<DMAccount>();
  // The new account goes into the session still empty, so that the main page entered below is
  // built without a user. The kept number is added afterwards and the account stored once more.
  session->setAccount(DMAccount::sessionValue(fresh));
  session->setStudent(base::Value::dictionary());
  session->setCreditInfo(base::make<DMCreditsInfo>());
  session->setBasicInfoDic(base::Value::dictionary());
  // The notices of the user who left go with them.
  StatusBarHandle::sharedInstance()->cleanup();
  enterMainPage();
  // The login page offers the number of the account that left.
  fresh->userMobile = keptMobile;
  session->setAccount(DMAccount::sessionValue(fresh));
}

void RootViewController::enterHomePageFromViewController(
    const std::shared_ptr<ui::ViewController>& screen, bool animated) {
  if (!screen) return;
  // When a home page already exists, the screen's own stack is only taken back to its bottom. A
  // main page is built just for the case that none is found, which keeps a second home from being
  // stacked on the first.
  if (Global::findController(homePageClass())) {
    if (auto nav = screen->navigationController()) nav->popToRootViewControllerAnimated(animated);
  } else {
    enterMainPage(screen, animated);
  }
}

void RootViewController::setLoginNaviController(std::shared_ptr<ui::NavigationController> controller) {
  loginNaviController_ = std::move(controller);
}

void RootViewController::showRegisterNavi(const std::shared_ptr<ui::ViewController>& screen,
                                          int displayType) {
  // The overlay needs a navigation stack to lie on. Without one nothing changes, and an overlay
  // already open stays.
  auto host = screen ? screen->navigationController() : nullptr;
  if (!host) return;
  auto login = base::make<NewLoginController>(displayType);
  // The old overlay's view has to leave its stack now: layOverStack overwrites the member, after
  // which this class could no longer reach that view to remove it.
  if (loginNaviController_) loginNaviController_->view()->removeFromSuperview();
  layOverStack(host, login);
}

void RootViewController::layOverStack(const std::shared_ptr<ui::NavigationController>& host,
                                      const std::shared_ptr<ui::ViewController>& screen) {
  auto overlay = base::make<ui::NavigationController>(screen);
  overlay->setNavigationBarHidden(true, false);
  overlay->view()->setBackgroundColor(gfx::Color::clear());
  // The overlay is in no navigation stack, so this member is what keeps its controller alive. It
  // is also the mark by which guestMustLogIn and confirmSchool refuse a second overlay, until
  // closeLoginFlow resets it.
  loginNaviController_ = overlay;
  // Over the whole stack: neither pushed nor presented.
  overlay->view()->setFrame(host->view()->bounds());
  host->view()->addSubview(overlay->view());
}

// ---- the routing ------------------------------------------------------------------------------

bool RootViewController::customHandleMessage(int type, int result, base::Value arg) {
  // Noted before anything can return, so that an answer swallowed as a 401 or ended early by its
  // rule still updates the server's state.
  noteServerState(result, arg);
  if (handleAuthenticationFailure(type, result, arg)) return true;
  // Unlike a 401 that was dealt with, which ends the handling above, a 403 that led to the binding
  // screen skips only the type's rule: the result still reaches the common tail.
  const bool bindAsked = handlePhoneBindingRequired(result, arg);
  if (!bindAsked && result == kResultSpeechBanned && isServerAnswer(arg)) {
    toast("啊哦~您的发言不符合四方校园的相关规定，现在不能发言了哦~稍后才可以发言哒");
  } else {
    Ending ending = Ending::Tail;
    // A type without a row goes straight to the tail. The action is called untested, whatever the
    // row's kind, so every row must carry one: calling an empty std::function throws
    // std::bad_function_call.
    if (const RootRules::Row* row = RootRules::find(type)) ending = row->action(*this, type, result, arg);
    // Both early endings skip commonTail, so the outcome is not dispatched and no network toast
    // appears. A rule may choose them only when it wants neither.
    if (ending == Ending::True) return true;
    if (ending == Ending::False) return false;
  }
  commonTail(type, result, arg);
  return false;
}

void RootViewController::noteServerState(int result, const base::Value& arg) {
  // A negative result is a request that failed, which says nothing about the server's state, so
  // the last known state stays.
  if (result < 0) return;
  const std::string url = requestURLOf(arg);
  if (!startsWith(url, ApiURL::base())) return;
  // The flag follows the latest answer from the API server: 997 raises it, and the next 0 or 23
  // lowers it again. Answers from other hosts, such as the store's, have been turned away above.
  CampusSingleton::sharedInstance()->setServerUpdating(result == kResultServerUpdating);
}

// True means the 401 is settled, and the type's rule and the tail are skipped. False lets the
// result go on as usual: when no screen is visible, or when a login screen is visible or exists
// anywhere. In that last case a refused login reaches loginReply, which clears the credentials.
bool RootViewController::handleAuthenticationFailure(int type, int result, const base::Value& arg) {
  if (result != -1 || httpCodeOf(arg) != kHttpUnauthorized) return false;
  auto nav = navigationController();
  auto visible = nav ? nav->visibleViewController() : nullptr;
  const base::Class* loginClass = NewLoginController::staticClass();
  if (!visible) return false;
  if (loginClass && (base::cast<base::Object>(visible)->isKindOfClass(loginClass) ||
                     Global::findController(loginClass))) {
    return false;
  }
  auto session = CampusSingleton::sharedInstance();
  if (type == kTaskMsgLogin || type == kTaskMsgLoginStep6) {
    toast("认证失败~~", true);
    // The flag must be up before the notification goes out: the notification leads through the
    // observer in didInit to the delayed clean-up, which returns at once without the flag.
    session->setLogoutFlag(true);
    TLOG_TRACE("认证失败 clean global resource");
    base::NotificationCenter::defaultCenter().post(kCleanupNotification);
    return true;
  }
  const std::string ownRoot = ApiURL::base() + "/" + session->currentUserID();
  const std::string url = requestURLOf(arg);
  // Only a request under the user's own path calls for a new login. The character after the id
  // must be the end, a slash or a question mark: for user 12, "/12/friend" and "/12?a=1" count,
  // but "/123/friend" does not, although it begins with the same text. The prefix test comes first
  // and so keeps the index within the text.
  if (!session->isGuestUser() && startsWith(url, ownRoot) &&
      (url.size() == ownRoot.size() || url[ownRoot.size()] == '/' || url[ownRoot.size()] == '?')) {
    TLOG_TRACE("认证失败 relogin");
    toast("认证失败，请重新登录~~", true);
    // The id "0" stands for no usable account, as studentProfile stores it, and gets the toast
    // alone. For a real id the message comes back to this class in guestMustLogIn, with the root
    // itself as the screen to lay the login over.
    if (session->currentUserID() != "0") {
      Global::sendMessageToRootController(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    }
  }
  // A 401 from any other address, or for a guest, is swallowed here as well, without a toast.
  return true;
}

bool RootViewController::handlePhoneBindingRequired(int result, const base::Value& arg) {
  if (result != -1 || httpCodeOf(arg) != kHttpBindPhoneRequired) return false;
  auto nav = navigationController();
  auto visible = nav ? nav->visibleViewController() : nullptr;
  if (!visible) return false;
  const base::Class* bindClass = base::Class::named("AccountBindController");
  // With the binding screen already in front, the answer goes on to its own rule instead of
  // pushing the same screen again.
  if (bindClass && base::cast<base::Object>(visible)->isKindOfClass(bindClass)) return false;
  TLOG_TRACE("arg : %@", arg);
  toast("该操作需要绑定手机号码才能进行哦", true);
  // When no binding screen is registered the user still gets the toast, and the result still
  // counts as handled, so the type's rule is skipped either way.
  if (bindClass) {
    if (auto bind = base::cast<ui::ViewController>(bindClass->createInstance())) {
      nav->pushViewController(bind, true);
    }
  }
  return true;
}

void RootViewController::commonTail(int type, int result, const base::Value& arg) {
  // Dispatched first and for successes too; the messages below concern only failures that bring a
  // dictionary.
  TaskOutcomeHandler::dispatchTaskOutcome(type, result, arg);
  if (result == 0 || !arg.isDictionary()) return;
  base::Value error = arg[UpLoadResource::kKeyNetworkError];
  // A network error takes precedence over the result number, so the alert for an old build needs
  // an answer without one. Network codes other than the two named here stay silent.
  if (error.isPresent()) {
    const int code = error["code"].intValue();
    if (code == kNetworkErrorTimedOut) toast("网络请求超时，请稍后重试~", true);
    if (code == kNetworkErrorUnreachable) toast("无法连接到网络，请检查网络设置后重试~", true);
  } else if (result == kResultBuildTooOld) {
    std::shared_ptr<ui::AlertViewDelegate> asDelegate(
        std::static_pointer_cast<RootViewController>(shared_from_this()),
        static_cast<ui::AlertViewDelegate*>(this));
    auto alert = ui::AlertView::create("检查更新", "应用程序版本偏低，是否检查新版本？", asDelegate,
                                       "检查更新", {"忽略"});
    // clickedButtonAtIndex tells the alerts apart by this tag alone; without it, the button that
    // looks for a new version would do nothing.
    alert->setTag(kLowVersionAlertTag);
    alert->show();
  }
}

// ---- the rules of the login chain, the profile and the session ------------------------------

const std::map<int, RootViewController::Rule>& RootViewController::rules() {
  using R = RootViewController;
  // Built once, at the first call, which comes from the registration below and so before main. The
  // builder may therefore use only what is ready that early: constants and function objects, no
  // session and no screen.
  static const std::map<int, Rule> table = [] {
    // Each type can stand here once: a second assignment to the same type would silently replace
    // the first, because RootRules only sees the finished table and so has no duplicate to refuse.
    std::map<int, Rule> t;
    t[kTaskMsgReadLastAccount] = [](R& r, int, int result, const base::Value& arg) {
      return r.storedAccounts(result, arg);
    };
    t[kTaskMsgReadStudentAsync] = [](R& r, int, int, const base::Value& arg) {
      return r.storedStudent(arg);
    };
    // The type is passed on because the two differ when they fail: only a plain login then enters
    // the main page, while a failed relogin leaves the user on the present screen.
    for (int loginType : {kTaskMsgLogin, kTaskMsgRelogin}) {
      t[loginType] = [](R& r, int type, int result, const base::Value& arg) {
        return r.loginReply(type, result, arg);
      };
    }
    for (int saveType : {kTaskMsgSaveLogin, kTaskMsgSaveOutsideLogin}) {
      t[saveType] = [](R& r, int type, int, const base::Value&) { return r.loginSaved(type); };
    }
    t[kTaskMsgLoginStep6] = [](R& r, int, int result, const base::Value& arg) {
      return r.outsideLogin(result, arg);
    };
    t[kTaskMsgCampusNavigation] = [](R& r, int, int result, const base::Value& arg) {
      return r.campusNavigation(result, arg);
    };
    t[kTaskMsgGuidanceResource] = [](R& r, int, int result, const base::Value&) {
      if (result != 0) r.enterMainPage();
      return Ending::Tail;
    };
    t[kTaskMsgOwnStudentProfile] = [](R& r, int, int result, const base::Value& arg) {
      return r.studentProfile(result, arg);
    };
    t[kTaskMsgSaveOwnStudentProfile] = [](R& r, int, int result, const base::Value&) {
      return r.studentProfileSaved(result);
    };
    for (int type : {kTaskMsgCreateStudent, kTaskMsgUpdateStudent}) {
      // The ending that studentSaved answers is dropped: these two types end with True whatever
      // the result, so the tail never sees them. The last argument asks for the save to be made
      // synchronously, before this rule returns.
      t[type] = [](R& r, int, int result, const base::Value& arg) {
        r.studentSaved(result, arg, true);
        return Ending::True;
      };
    }
    for (int type : {kTaskMsgUserStudentProfile, kTaskMsgRealnameVerify}) {
      t[type] = [](R& r, int, int result, const base::Value& arg) {
        return r.studentSaved(result, arg, false);
      };
    }
    for (int type : {kTaskMsgUploadWallPage, kTaskMsgUploadStudentAudio}) {
      t[type] = [](R& r, int, int result, const base::Value& arg) {
        if (result == 0) {
          toast("上传成功");
          // The reply is stored as the user's own profile, and the save's answer then runs
          // studentProfileSaved, like the profile step of the login chain.
          r.sendMessage(kTaskMsgSaveOwnStudentProfile, arg);
        } else {
          toast("上传失败");
        }
        return Ending::Tail;
      };
    }
    t[kTaskMsgGuestRefused] = [](R& r, int, int, const base::Value& arg) {
      return r.guestMustLogIn(arg);
    };
    t[kTaskMsgRealnameLocked] = [](R&, int, int, const base::Value&) {
      toast("亲,你已经通过实名认证，无法修改此信息!");
      return Ending::Tail;
    };
    t[kTaskMsgShowRegistration] = [](R& r, int, int, const base::Value& arg) {
      r.showRegisterNavi(arg.objectAs<ui::ViewController>(), 6);
      return Ending::Tail;
    };
    t[kTaskMsgConfirmSchool] = [](R& r, int, int, const base::Value& arg) {
      return r.confirmSchool(arg);
    };
    t[kTaskMsgCloseLoginFlow] = [](R& r, int, int, const base::Value& arg) {
      return r.closeLoginFlow(arg);
    };
    t[kTaskMsgStartUpTrace] = [](R&, int, int, const base::Value&) {
      TLOG_TRACE("");
      return Ending::Tail;
    };
    t[kTaskMsgGetValidCodeReBind] = [](R&, int, int result, const base::Value&) {
      // Numbers not listed fall to the general text, and so does a request that failed outright;
      // for that one the common tail may add its network toast.
      switch (result) {
        case 0: TLOG_TRACE("kTaskMsgGetValidCodeReBind, return: %d", result); break;
        case 6: toast("用户手机号码不符合格式!"); break;
        case 470: toast("该用户已经绑定了手机号码!"); break;
        case 469: toast("该号码已经被注册了!"); break;
        default: toast("获取验证码错误!"); break;
      }
      return Ending::Tail;
    };
    t[kTaskMsgReBindMobile] = [](R&, int, int result, const base::Value&) {
      switch (result) {
        case 0:
          toast("成功绑定手机号！");
          TLOG_TRACE("kTaskMsgReBindMobile, return: %d", result);
          break;
        case 2005: toast("密码小于6位!"); break;
        case 2003: toast("验证随机码失败!"); break;
        case 2004: toast("随机码失效!"); break;
        case 6: toast("用户手机号码不符合格式!"); break;
        case 470: toast("该用户已经绑定了手机号码!"); break;
        case 469: toast("该号码已经被注册了!"); break;
        default: toast("绑定手机错误!"); break;
      }
      return Ending::Tail;
    };
    t[kTaskMsgRegisterPushToken] = [](R&, int, int result, const base::Value&) {
      TLOG_TRACE("kTaskMsgSendToken reuslt:%d", result);
      // Written on failure too, so a failed registration replaces an earlier true.
      base::UserDefaults::standard().setBool("DeviceTokenisSend", result == 0);
      return Ending::Tail;
    };
    t[kTaskMsgBindDeviceId] = [](R&, int, int result, const base::Value&) {
      if (result == 0) TLOG_TRACE("绑定设备成功");
      return Ending::Tail;
    };
    t[kTaskMsgServerSetting] = [](R& r, int, int result, const base::Value& arg) {
      return r.serverSetting(result, arg);
    };
    t[kTaskMsgComponentLayout] = [](R&, int, int result, const base::Value& arg) {
      TLOG_TRACE("ComponentUsage download from server, return : %d", result);
      if (result == 0) {
        AppComponentManager::startStatisticsWithMenuItems(arg.valueForKeyPath("menuItems.items"));
      }
      return Ending::Tail;
    };
    t[kTaskMsgUploadComponentUsage] = [](R&, int, int result, const base::Value&) {
      TLOG_TRACE("ComponentUsage upload to server, return: %d", result);
      return Ending::Tail;
    };
    t[kTaskMsgCreditsInformation] = [](R&, int, int result, const base::Value& arg) {
      if (result == 0) {
        auto session = CampusSingleton::sharedInstance();
        // The raw reply is kept besides the parsed object because loginReply reads it back under
        // the same key when a login fails, and fills the credits from it.
        session->saveCurrentUserData(arg, "creditsInfo");
        if (auto credits = base::cast<DMCreditsInfo>(session->creditInfo())) {
          credits->convertFromDic(arg);
        }
      }
      return Ending::Tail;
    };
    t[kTaskMsgLevelTitle] = [](R&, int, int result, const base::Value& arg) {
      if (result == 0) {
        auto credits = base::cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
        if (credits) credits->levelTitle = arg["response"].stringValue();
      }
      return Ending::Tail;
    };
    t[kTaskMsgOutsideAccountLogin] = [](R&, int, int result, const base::Value&) {
      toast(result == 0 ? "第三方账号授权成功~~" : "第三方账号授权失败~~");
      return Ending::Tail;
    };
    // The result is not passed on: versionFile tests the strings themselves, so a download that
    // failed changes nothing and the store is still asked.
    t[kTaskMsgVersionFile] = [](R& r, int, int, const base::Value& arg) {
      return r.versionFile(arg);
    };
    t[kTaskMsgAppStoreLookup] = [](R& r, int, int result, const base::Value& arg) {
      r.parseVersionDictionary(result, arg);
      return Ending::Tail;
    };
    t[kTaskMsgCheckVersion] = [](R& r, int, int, const base::Value&) {
      r.checkVersion();
      return Ending::Tail;
    };
    return t;
  }();
  return table;
}

// Static, because it runs before any root exists; each rule gets the root as an argument when a
// result arrives.
std::vector<RootRules::Row> RootViewController::loginRules() {
  std::vector<RootRules::Row> rows;
  for (const auto& [type, rule] : rules()) rows.push_back(RootRules::rule(type, rule));
  return rows;
}

namespace {

// The constant is there for its initialiser, which registers the rows before main. The order of
// such initialisers across source files is not defined, so for a type that another domain
// registers as well, either row could come first and stay.
const bool kLoginRulesRegistered = RootRules::add(RootViewController::loginRules());

}  // namespace

RootViewController::Ending RootViewController::storedAccounts(int result, const base::Value& arg) {
  base::Value first = arg.isArray() ? arg[std::size_t{0}] : base::Value();
  base::Value autoLogin = first["_account_isAutoLogin"];
  std::shared_ptr<DMAccount> account;
  // Only the text "yes" in the first row logs in by itself. A row that says anything else leaves
  // the account null, even if the secure store keeps one, because the second branch is reserved
  // for a read that brought no row at all.
  if (result == 0 && arg.count() > 0 && autoLogin.isString() && autoLogin.stringValue() == "yes") {
    account = base::make<DMAccount>();
    account->convertFromDBDictionary(first);
    // The row never holds the password: the secure store does.
    account->restorePasswordFromKeyChain();
  } else if (arg.count() == 0) {
    // No row (a store made anew after damage, say): the account the secure store keeps for
    // the automatic login; its profile and the rest come with its login.
    account = DMAccount::keptForAutomaticLogin();
  }
  if (account) {
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    auto engine = UpLoadResource::sharedInstance();
    // The engine needs the credentials before the chain goes on, since storedStudent answers the
    // read below by sending the login request. A missing password is passed as an empty text.
    engine->setLogin(account->userMobile);
    engine->setPassword(account->password().value_or(""));
    sendMessage(kTaskMsgReadStudentAsync, base::Value(session->currentUserID()));
    return Ending::False;
  }
  // Without an account the start goes on to the main page, unless another screen already lies on
  // the root.
  if (rootIsOnTop()) enterMainPage();
  return Ending::Tail;
}

RootViewController::Ending RootViewController::storedStudent(const base::Value& arg) {
  auto session = CampusSingleton::sharedInstance();
  if (arg.isArray() && arg.count() > 0) {
    // When several rows come back, the last one counts.
    base::Value row = arg[arg.count() - 1];
    auto record = base::make<DMStudent>();
    record->convertFromDBDic(row);
    base::Value student = studentSessionValue(record);
    // The read is answered by a later message, and the session's user may have changed in between;
    // another user's row must not become this session's student.
    if (record->user_id == session->currentUserID()) {
      session->setBasicInfoDic(CampusSingleton::parseStudentDataToDic(student));
      // Compared before setStudent overwrites the old value. At launch the session has no student,
      // so the login goes out. When studentProfileSaved reads the same user again, nothing has
      // changed and no login is sent; otherwise login, save, profile, save and read would follow
      // each other without end.
      const bool changed =
          session->student()["user_id"].stringValue() != student["user_id"].stringValue();
      session->setStudent(student);
      base::NotificationCenter::defaultCenter().post(kProfileUpdatedNotification);
      if (changed) sendMessage(kTaskMsgLogin, base::Value(loginURL()));
    }
    return Ending::False;
  }
  // With no stored row, the login is sent only while the session has no student either, so a user
  // who is already loaded is not logged in again by an empty read.
  base::Value present = session->student()["user_id"];
  if (!present.isPresent() || present.stringValue().empty()) {
    sendMessage(kTaskMsgLogin, base::Value(loginURL()));
  }
  return Ending::Tail;
}

RootViewController::Ending RootViewController::loginReply(int type, int result,
                                                          const base::Value& arg) {
  auto session = CampusSingleton::sharedInstance();
  if (result == 0) {
    session->setLastUploadDidForCurrentUser(arg.valueForKeyPath("user.did").stringValue());
    // The id comes from the reply and is used as a number: for 42 the URL asks for "/42/friend"
    // and the query ends in "_friends_user = 42". As a number it can stand in the SQL text without
    // quoting.
    const long long userId = arg.valueForKeyPath("user.id").longLongValue();
    UpLoadResource::sharedInstance()->addSyncURL(
        ApiURL::make("/%@/friend?after=0&limit=500&version=1", {base::format("%lld", userId)}),
        base::format("SELECT * FROM _friends WHERE _friends_user = %lld", userId));
    sendMessage(kTaskMsgSaveLogin, arg);
    session->setAdminFlag(arg.valueForKeyPath("user.admin_flag").intValue());
    auto account = DMAccount::currentAccount();
    if (!account || !account->isZaZaStuent) {
      sendMessage(kTaskMsgCampusCardRole, base::Value(ApiURL::user("/role")));
    }
    return Ending::Tail;
  }
  TLOG_TRACE("relogin failed, %@", arg);
  // Two kinds of failure. At launch or on a relogin the stored account stays: the credits come
  // from the last saved reply, and a launch goes on to the main page with what is stored. A login
  // tried from elsewhere was made with credentials just entered, and those are cleared.
  if (rootIsOnTop() || type == kTaskMsgRelogin) {
    base::Value cached = session->currentUserDataForKey("creditsInfo");
    auto credits = base::cast<DMCreditsInfo>(session->creditInfo());
    if (cached.isPresent() && credits) credits->convertFromDic(cached);
    Global::sendMessageToControllers(kTaskMsgLoginFollowUpDone, 0, base::Value());
    if (type == kTaskMsgLogin) enterMainPage();
  } else {
    clearCredentials();
  }
  return Ending::Tail;
}

RootViewController::Ending RootViewController::loginSaved(int type) {
  auto session = CampusSingleton::sharedInstance();
  // The chat connection and the outbox start only here, after the login has been saved, because
  // both work for the session's current user.
  XMPPConnetHandle::sharedInstance()->createConnet();
  // The outbox sends the writes of the user who is now logged in.
  OutboxRunner::sharedInstance()->startForUser(session->currentUserID());
  // Only a plain login with the root still on top, as at launch, asks for a guidance page first.
  // An outside login, or one made over a running home, goes straight to the profile;
  // campusNavigation joins the same path when it has no page to load.
  if (type == kTaskMsgSaveLogin && rootIsOnTop()) {
    sendMessage(kTaskMsgCampusNavigation,
                base::Value(ApiURL::make("/%@/campus/navigation", {session->currentUserID()})));
  } else {
    sendMessage(kTaskMsgOwnStudentProfile, base::Value(studentURL()));
  }
  return Ending::Tail;
}

RootViewController::Ending RootViewController::outsideLogin(int result, const base::Value& arg) {
  if (result == 0) {
    sendMessage(kTaskMsgSaveOutsideLogin, arg);
    return Ending::Tail;
  }
  TLOG_TRACE("login failed");
  // An outside login has no fallback to stored data as loginReply has: the credentials go wherever
  // the failure happens.
  clearCredentials();
  // The guidance download (400001) is the guidance plug-in's; no send is needed for it.
  return Ending::Tail;
}

RootViewController::Ending RootViewController::campusNavigation(int result, const base::Value& arg) {
  base::Value page = arg["response"];
  // The guidance page comes from the app's own hosts: any other address the reply names loads
  // nothing (the engine would hand it to the desktop's browser at a start nobody touched).
  const bool named = result == 0 && page.isString() && !page.stringValue().empty();
  // A failed answer, an empty page and a refused address all go on with the profile request, so
  // the login chain does not stop here. The separate flag lets only the refused address be logged.
  if (named && WebBridge::isAppHostPage(page.stringValue())) {
    loadGuidancePage(page.stringValue());
  } else {
    if (named) TLOG_WARN("guidance page outside the app's hosts refused: %@", page.stringValue());
    sendMessage(kTaskMsgOwnStudentProfile, base::Value(studentURL()));
  }
  return Ending::Tail;
}

RootViewController::Ending RootViewController::studentProfile(int result, const base::Value& arg) {
  auto session = CampusSingleton::sharedInstance();
  auto account = DMAccount::currentAccount();
  // Without an account the type counts as 0, the app's own login, and no message for the outside
  // services goes out.
  const int accountType = account ? account->accountType : 0;
  if (result == 0) {
    if (accountType != 0) {
      Global::sendMessageToControllers(kTaskMsgOutsideLoginDone, accountType, base::Value());
    }
    sendMessage(kTaskMsgSaveOwnStudentProfile, arg);
  } else if (result == kResultOutsideProfileMissing) {
    if (accountType != 0) {
      Global::sendMessageToControllers(kTaskMsgOutsideProfileWanted, accountType, base::Value());
    }
  } else if (result > 0) {
    // The server says the account is not usable: it leaves the account history. A failed
    // request (-1, -2) says nothing about the account; the tail shows the network toast.
    if (account) {
      // The history entry is removed by the account's id, so this must come before the id is
      // overwritten with "0".
      AccountDAO().removeAccountWithId(account->userID);
      account->userID = "0";
      session->setAccount(DMAccount::sessionValue(account));
    }
    toast("您的账号出现了异常！");
  }
  return Ending::Tail;
}

RootViewController::Ending RootViewController::studentProfileSaved(int result) {
  if (result != 0) return Ending::Tail;
  // The id is filled in by studentSaved, when a student was created, changed or verified. After a
  // plain login it can be empty, and then nothing is read back.
  if (!studentIdForSave_.empty()) sendMessage(kTaskMsgReadStudentAsync, base::Value(studentIdForSave_));
  // A home that exists means the login took place over the running app, and its data is merely
  // requested anew. Without one this is the end of the launch chain, and the main page opens.
  if (Global::findController(homePageClass())) {
    CampusSingleton::sharedInstance()->loginSuccessRequestData();
  } else {
    enterMainPage();
  }
  return Ending::Tail;
}

RootViewController::Ending RootViewController::studentSaved(int result, const base::Value& arg,
                                                           bool readAtOnce) {
  if (result != 0) return Ending::Tail;
  // A success may come without a reply; there is then nothing to store.
  if (readAtOnce && arg.isNil()) return Ending::Tail;
  // Set before the save is sent, because studentProfileSaved reads it when that save is answered,
  // and the synchronous form may bring the answer before the call returns.
  studentIdForSave_ = arg.valueForKeyPath("student.user_id").stringValue();
  if (readAtOnce) {
    (void)sendMessageSync(kTaskMsgSaveOwnStudentProfile, arg);
  } else {
    sendMessage(kTaskMsgSaveOwnStudentProfile, arg);
  }
  return Ending::Tail;
}

RootViewController::Ending RootViewController::guestMustLogIn(const base::Value& arg) {
  // Several refused requests can arrive close together; while a login overlay is open, the later
  // ones end here instead of laying another over it.
  if (loginNaviController_) return Ending::True;
  auto screen = arg.objectAs<ui::ViewController>();
  // A message that names no screen is shown over the top of the root's own stack.
  if (!screen) {
    auto nav = navigationController();
    screen = nav ? nav->topViewController() : nullptr;
  }
  showRegisterNavi(screen, 0);
  return Ending::Tail;
}

RootViewController::Ending RootViewController::confirmSchool(const base::Value& arg) {
  // Shares the one overlay slot with the login: while either is open, the other is not shown.
  if (loginNaviController_) return Ending::True;
  auto screen = arg.objectAs<ui::ViewController>();
  if (!screen) return Ending::Tail;
  auto host = screen->navigationController();
  if (!host) return Ending::Tail;
  auto confirm = base::make<SchoolConfirmViewController>();
  // A screen that does not implement the delegate gives a null pointer here, and the confirmation
  // is shown without one.
  confirm->setDelegate(std::dynamic_pointer_cast<SchoolConfirmDelegate>(screen));
  layOverStack(host, confirm);
  return Ending::Tail;
}

RootViewController::Ending RootViewController::closeLoginFlow(const base::Value& arg) {
  auto screen = arg.objectAs<ui::ViewController>();
  TLOG_TRACE("controller.navigationController=%@",
             screen && screen->navigationController()
                 ? base::Value(std::static_pointer_cast<base::Object>(screen->navigationController()))
                 : base::Value());
  if (screen) {
    if (screen->isViewLoaded()) screen->view()->removeFromSuperview();
    screen->removeFromParentViewController();
  }
  // The host's view holds the overlay's view as a subview, so releasing the controller alone would
  // leave it on the screen. After the reset, guestMustLogIn and confirmSchool can open a new
  // overlay.
  if (loginNaviController_) loginNaviController_->view()->removeFromSuperview();
  loginNaviController_.reset();
  // The home's first-entry tip waited for the flow's last card (the registration's success).
  if (auto home = std::dynamic_pointer_cast<HomePageViewController>(
          Global::getController(HomePageViewController::staticClass()))) {
    home->publishMenu()->addNavigationTipViewIfNeeded();
  }
  return Ending::Tail;
}

RootViewController::Ending RootViewController::serverSetting(int result, const base::Value& arg) {
  if (result != 0) return Ending::Tail;
  auto session = CampusSingleton::sharedInstance();
  session->updateServerSetting(arg.valueForKeyPath("sysSettingInfo.setting"));
  session->updateServerDid(arg.valueForKeyPath("sysSettingInfo.uuid"));
  serverSettingRequested_ = true;
  return Ending::Tail;
}

RootViewController::Ending RootViewController::versionFile(const base::Value& arg) {
  base::Value newest = arg["newversion"];
  // Each version is announced once: after "3.2" has been stored, the next check that brings "3.2"
  // stays silent. The test is for a different text, not for a higher number.
  if (newest.isString() && !newest.stringValue().empty() &&
      newest.stringValue() != CampusSingleton::versionControl()) {
    CampusSingleton::setVersionControl(newest.stringValue());
    Global::sendMessageToControllers(kTaskMsgNewVersionAnnounced, 0, base::Value());
  }
  base::Value lowest = arg["lowversion"];
  if (lowest.isString() && !lowest.stringValue().empty() &&
      CampusSingleton::VersionCompare(lowest.stringValue())) {
    // Must be set before the store lookup is sent: versionHandler reads it when that answer comes,
    // and then shows the alert without its button for ignoring the update.
    forceUpdate_ = true;
  }
  // The store's entry of the app tells whether a newer build is published.
  sendMessage(kTaskMsgAppStoreLookup, base::Value(base::Settings::getString("store_lookup_url")));
  return Ending::Tail;
}

// ---- helpers ----------------------------------------------------------------------------------

bool RootViewController::rootIsOnTop() const {
  auto nav = navigationController();
  // Looks at the navigation stack only. An overlay from layOverStack is not part of the stack, so
  // the root still counts as on top beneath it.
  return nav && nav->topViewController().get() == this;
}

const base::Class* RootViewController::homePageClass() {
  return HomePageViewController::staticClass();
}

void RootViewController::enterMainPage() {
  enterMainPage(std::static_pointer_cast<ui::ViewController>(shared_from_this()), true);
}

void RootViewController::enterMainPage(const std::shared_ptr<ui::ViewController>& screen,
                                       bool animated) {
  // A screen outside any navigation stack changes nothing, not even the session's guidance flag.
  auto nav = screen ? screen->navigationController() : nullptr;
  if (!nav) return;
  CampusSingleton::sharedInstance()->setIsGudenceShowed(true);
  // The main page: the home in its own navigation at the front, the side menu behind it.
  auto home = std::dynamic_pointer_cast<HomePageViewController>(
      screenOfClassNamed(HomePageViewController::kClassName));
  auto rear = screenOfClassNamed("RearViewController");
  auto mainPage = RevealController::makeMainPage(home, rear);
  // Tested before the stack is touched, so a main page that could not be built leaves the present
  // screens in place.
  if (!mainPage) return;
  // The stack goes back to its bottom at once; the main page arrives with the animation.
  nav->popToRootViewControllerAnimated(false);
  nav->pushViewController(mainPage, animated);
}

// The student must not be null. The plain entries serve readers that look a field up by key, as
// storedStudent does with "user_id"; "record" carries the object itself for those that need more.
base::Value RootViewController::studentSessionValue(const std::shared_ptr<DMStudent>& student) {
  return base::Value::dictionary({{"user_id", base::Value(student->user_id)},
                                  {"name", base::Value(student->name)},
                                  {"avatar", base::Value(student->avatar)},
                                  {"school_group_id", base::Value(student->school_group_id)},
                                  {"school_short_name", base::Value(student->school_short_name)},
                                  {"data", base::Value(student->data)},
                                  {"fdata", base::Value(student->fdata)},
                                  {"pdata", base::Value(student->pdata)},
                                  {"record", base::Value(student)}});
}

void RootViewController::clearCredentials() {
  auto session = CampusSingleton::sharedInstance();
  if (auto account = DMAccount::currentAccount()) {
    account->userID.clear();
    account->userMobile.clear();
    account->setPassword(std::nullopt);
    session->setAccount(DMAccount::sessionValue(account));
  }
  // With the student gone, the next storedStudent finds no user to compare with and sends a login.
  session->setStudent(base::Value());
  auto engine = UpLoadResource::sharedInstance();
  // The engine was given its own login and password in storedAccounts, so clearing the session
  // alone would leave the old ones in use for requests.
  engine->setLogin("");
  engine->setPassword("");
}

void RootViewController::toast(const std::string& text, bool immediately) {
  // Through the handlers' presenter: the app's toast, or a test's recorder.
  ResourceHandler::showToast(text, immediately);
}
