/*
 * Runs the shared application object: its state, its windows, interaction blocking and URL
 * handling. A state change first checks the current state, then stores the new one, calls the
 * delegate and posts the notification, so delegate and listeners already read the new state.
 * Windows are held weakly, and windows() builds a sorted list of the living ones that the lookups
 * walk from the back, topmost first. Methods that call the delegate need the object to be owned by
 * a shared_ptr, because they take shared_from_this().
 */
#include "Platform/Kit/Application.h"

#include <algorithm>
#include <cctype>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ViewController.h"
#include "Platform/Kit/Window.h"

namespace ui {

BASE_REGISTER_CLASS(Application, base::Object)

namespace {
std::shared_ptr<Application>& sharedSlot() {
  // A function-local static is built on first use, so the slot does not depend on the order in
  // which other files' statics are set up.
  static std::shared_ptr<Application> app;
  return app;
}
}  // namespace

Application::Application() = default;
Application::~Application() = default;

Application& Application::sharedApplication() {
  auto& slot = sharedSlot();
  if (!slot) slot = base::make<Application>();
  return *slot;
}

// Replaces the object in the slot. The old one dies unless something else holds it, so a reference
// taken earlier from sharedApplication() must not be kept across this call.
void Application::resetForTesting() { sharedSlot() = base::make<Application>(); }

void Application::post(const char* name) {
  base::NotificationCenter::defaultCenter().post(name, shared_from_this());
}

// ---- Life cycle ------------------------------------------------------------------------------

bool Application::launch(const base::Value& options) {
  if (launched_) {
    TLOG_WARN("launch: the application was already launched");
    return false;
  }
  // Set before the delegate runs, so a launch() made from inside the delegate is refused.
  launched_ = true;
  // Holds the application through the callbacks: a delegate that replaces the shared object would
  // otherwise destroy this one in mid-call. The other delegate calls below do the same.
  auto keep = shared_from_this();
  // A false answer is only passed back to the caller; the application still counts as launched and
  // the notification still goes out.
  bool ok = delegate_ ? delegate_->didFinishLaunchingWithOptions(*this, options) : true;
  post(kApplicationDidFinishLaunchingNotification);
  return ok;
}

void Application::becomeActive() {
  if (state_ == ApplicationState::Active) return;
  state_ = ApplicationState::Active;
  auto keep = shared_from_this();
  if (delegate_) delegate_->applicationDidBecomeActive(*this);
  post(kApplicationDidBecomeActiveNotification);
}

void Application::resignActive() {
  if (state_ != ApplicationState::Active) return;
  // Although the callback is named "will", applicationState() already answers Inactive inside it.
  state_ = ApplicationState::Inactive;
  auto keep = shared_from_this();
  if (delegate_) delegate_->applicationWillResignActive(*this);
  post(kApplicationWillResignActiveNotification);
}

void Application::enterBackground() {
  if (state_ == ApplicationState::Background) return;
  // An active application passes through Inactive first, so listeners hear the resign notification
  // before the background one.
  if (state_ == ApplicationState::Active) resignActive();
  state_ = ApplicationState::Background;
  auto keep = shared_from_this();
  if (delegate_) delegate_->applicationDidEnterBackground(*this);
  post(kApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
  if (state_ != ApplicationState::Background) return;
  // Coming forward ends in Inactive; becoming active takes a separate becomeActive() call.
  state_ = ApplicationState::Inactive;
  auto keep = shared_from_this();
  if (delegate_) delegate_->applicationWillEnterForeground(*this);
  post(kApplicationWillEnterForegroundNotification);
}

void Application::terminate() {
  auto keep = shared_from_this();
  if (delegate_) delegate_->applicationWillTerminate(*this);
  post(kApplicationWillTerminateNotification);
}

void Application::receiveMemoryWarning() {
  auto keep = shared_from_this();
  if (delegate_) delegate_->applicationDidReceiveMemoryWarning(*this);
  // The loop runs over a separate list of strong pointers, so a screen that hides or releases
  // windows in its handler does not disturb it.
  for (auto& window : windows()) {
    if (auto root = window->rootViewController()) root->didReceiveMemoryWarning();
  }
  post(kApplicationDidReceiveMemoryWarningNotification);
}

// ---- Windows ---------------------------------------------------------------------------------

void Application::forgetDeadWindows() {
  windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                [](const std::weak_ptr<Window>& w) { return w.expired(); }),
                 windows_.end());
}

// Sorted afresh on each call, so a changed window level counts without any update to windows_.
std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> list;
  for (auto& w : windows_) {
    if (auto window = w.lock()) list.push_back(window);
  }
  // Stable: equal levels keep the order they came in.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a->windowLevel() < b->windowLevel();
  });
  return list;
}

void Application::setWindowVisible(const std::shared_ptr<Window>& window, bool visible) {
  if (!window) return;
  // Done before the search, because erasing entries would invalidate the iterator found below.
  forgetDeadWindows();
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const std::weak_ptr<Window>& w) { return w.lock() == window; });
  if (visible) {
    window->setHidden(false);
    // A window already listed keeps its place among equals; showing it again does not bring it
    // forward.
    if (it == windows_.end()) windows_.push_back(window);
    return;
  }
  window->setHidden(true);
  // Must come before the search for a new key window, so that the hidden window is not in the list
  // it walks.
  if (it != windows_.end()) windows_.erase(it);
  if (keyWindow_.lock() == window) {
    window->setKeyWindow(false);
    keyWindow_.reset();
    auto list = windows();
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
      // Windows above the normal level, such as status bar strips (1000) and alerts (2000), do not
      // inherit the key. If no other window is left, there is no key window.
      if ((*r)->windowLevel() <= kWindowLevelNormal) {
        makeKeyWindow(*r);
        break;
      }
    }
  }
}

void Application::makeKeyWindow(const std::shared_ptr<Window>& window) {
  if (!window) return;
  auto old = keyWindow_.lock();
  if (old == window) return;
  // The old window gives up the key before the new one gets it, so the two never both hold it.
  // This method neither shows the window nor adds it to the list.
  if (old) old->setKeyWindow(false);
  keyWindow_ = window;
  window->setKeyWindow(true);
}

std::shared_ptr<Window> Application::topmostShownWindow(const std::function<bool(const Window&)>& where) const {
  auto list = windows();
  for (auto r = list.rbegin(); r != list.rend(); ++r) {
    const auto& w = *r;
    // A listed window can still be hidden or nearly transparent through its own properties, so
    // being in the list is not enough.
    if (w->isHidden() || w->alpha() < 0.01) continue;
    if (where(*w)) return w;
  }
  return nullptr;
}

std::shared_ptr<Window> Application::windowAtScreenPoint(const gfx::Point& point) const {
  return topmostShownWindow([&](const Window& w) { return w.frame().contains(point); });
}

std::shared_ptr<Window> Application::topmostScreenWindow() const {
  const gfx::Rect screen = gfx::Screen::bounds();
  return topmostShownWindow([&](const Window& w) { return w.frame().contains(screen); });
}

// ---- Status bar --------------------------------------------------------------------------------

void Application::setStatusBarHidden(bool hidden, bool animated) {
  (void)animated;  // the strip has no animation of its own; its model changes at once
  statusBarHidden_ = hidden;
}

void Application::setStatusBarStyle(StatusBarStyle style, bool animated) {
  (void)animated;
  statusBarStyle_ = style;
}

void Application::setStatusBarOrientation(int orientation, bool animated) {
  (void)animated;
  // Portrait, upside down, landscape right and left; anything else is not an orientation.
  if (orientation >= 1 && orientation <= 4) statusBarOrientation_ = orientation;
}

gfx::Rect Application::statusBarFrame() const {
  if (statusBarHidden_) return gfx::Rect();
  return gfx::Rect(0, 0, gfx::Screen::width(), gfx::Screen::statusBarHeight());
}

// ---- Interaction -------------------------------------------------------------------------------

void Application::beginIgnoringInteractionEvents() {
  // Only the outermost begin arms the watchdog; nested ones just raise the count.
  if (ignoreCount_++ > 0) return;
  // The number ties the delayed call to this block. After begin, end and begin again, a call
  // carrying 1 finds 2 here and does nothing.
  unsigned generation = ++ignoreGeneration_;
  watchdogOwner_ = std::make_shared<int>(0);
  // A weak pointer keeps the pending call from holding a replaced application alive until the
  // delay runs out.
  std::weak_ptr<Application> weakSelf = std::static_pointer_cast<Application>(shared_from_this());
  base::MainLoop::current().performAfterDelay(
      watchdogOwner_, kIgnoreWatchdogSeconds, [weakSelf, generation] {
        auto self = weakSelf.lock();
        if (!self || self->ignoreGeneration_ != generation || self->ignoreCount_ == 0) return;
        TLOG_WARN("interaction was blocked for %g s (%d begin calls unmatched); unblocking",
                  kIgnoreWatchdogSeconds, self->ignoreCount_);
        // Clears all nested begins at once. Their late end calls then find zero and are only
        // logged.
        self->ignoreCount_ = 0;
        self->watchdogOwner_.reset();
      });
}

void Application::endIgnoringInteractionEvents() {
  // Keeps the count from going negative, which would leave a later begin without effect.
  if (ignoreCount_ == 0) {
    TLOG_DEBUG("endIgnoringInteractionEvents without a begin");
    return;
  }
  if (--ignoreCount_ == 0) watchdogOwner_.reset();  // drops the watchdog call
}

// ---- URLs ----------------------------------------------------------------------------------------

std::string Application::schemeOf(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) {
    // The cast matters because isalnum() and tolower() are undefined for negative char values,
    // which non-ASCII bytes can be.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

void Application::registerURLHandler(const std::string& scheme, URLHandler handler) {
  // The added colon lets the bare name pass through the same check and lowering as a full URL, so
  // "HTTP" and "http" share one key.
  std::string key = schemeOf(scheme + ":");
  if (key.empty()) {
    TLOG_ERROR("registerURLHandler: bad scheme");
    return;
  }
  if (handler) {
    handlers_[key] = std::move(handler);
  } else {
    handlers_.erase(key);
  }
}

bool Application::canOpenURL(const std::string& url) const {
  std::string scheme = schemeOf(url);
  return !scheme.empty() && handlers_.count(scheme) > 0;
}

// Incoming URLs go straight to the delegate; the handlers map and the openedURLs() record are not
// involved.
bool Application::handOffURL(const std::string& url, const std::string& sourceApplication) {
  auto keep = shared_from_this();
  return delegate_ ? delegate_->openURL(*this, url, sourceApplication) : false;
}

void Application::didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken) {
  auto keep = shared_from_this();
  if (delegate_) delegate_->didRegisterForRemoteNotificationsWithDeviceToken(*this, deviceToken);
}

void Application::didFailToRegisterForRemoteNotifications(const std::string& error) {
  auto keep = shared_from_this();
  if (delegate_) delegate_->didFailToRegisterForRemoteNotificationsWithError(*this, error);
}

bool Application::openURL(const std::string& url) {
  std::string scheme = schemeOf(url);
  bool ok = false;
  auto it = handlers_.find(scheme);
  if (!scheme.empty() && it != handlers_.end()) {
    auto handler = it->second;  // a handler may re-register
    ok = handler(url);
  } else {
    TLOG_INFO("openURL: no handler for scheme \"%s\"", scheme.c_str());
  }
  // Recorded after the handler returns, so a URL opened from inside a handler appears before the
  // outer one. URLs without a handler are listed too, with false.
  opened_.push_back({url, ok});
  return ok;
}

}  // namespace ui
