#include "TabrinFoundation/TabrinAppDelegate.h"

#include <string>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/ImageDownloader.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "TabrinFoundation/TabrinExtension.h"

namespace {

std::vector<std::shared_ptr<TabrinExtension>>& extensions() {
  static auto* list = new std::vector<std::shared_ptr<TabrinExtension>>();
  return *list;
}

std::weak_ptr<TabrinAppDelegate>& currentDelegate() {
  static auto* delegate = new std::weak_ptr<TabrinAppDelegate>();
  return *delegate;
}

}  // namespace

TabrinAppDelegate::TabrinAppDelegate() = default;
TabrinAppDelegate::~TabrinAppDelegate() = default;

std::shared_ptr<TabrinAppDelegate> TabrinAppDelegate::tabrinAppDelegate() {
  return currentDelegate().lock();
}

bool TabrinAppDelegate::addExtension(std::string_view className) {
  auto extension = TabrinExtension::named(className);
  if (!extension) {
    TLOG_ERROR("Loading extension error : %@", std::string(className));
    return false;
  }
  extensions().push_back(std::move(extension));
  return true;
}

bool TabrinAppDelegate::addExtension(const base::Class* cls) {
  if (!cls) {
    TLOG_ERROR("Loading extension error : %@", base::Value());
    return false;
  }
  return addExtension(std::string_view(cls->name()));
}

bool TabrinAppDelegate::addExtension(const std::shared_ptr<TabrinExtension>& extension) {
  if (!extension) {
    TLOG_ERROR("Loading extension error : %@", base::Value());
    return false;
  }
  TabrinExtension::registerExtension(extension);
  extensions().push_back(extension);
  return true;
}

const std::vector<std::shared_ptr<TabrinExtension>>& TabrinAppDelegate::extensionArray() {
  return extensions();
}

void TabrinAppDelegate::removeAllExtensionsForTesting() { extensions().clear(); }

const base::Class* TabrinAppDelegate::rootControllerClass() const {
  return TabrinRootController::staticClass();
}

bool TabrinAppDelegate::didFinishLaunchingWithOptions(ui::Application& application,
                                                      const base::Value&) {
  base::Logger::installCrashHandler();
  configLogger();
  currentDelegate() = weak_from_this();
  application_ = &application;
  // Downloaded pictures are kept only when they decode: an error page or a cut-off file in the
  // cache would otherwise be shown as a broken picture for as long as it stays there.
  // The check decodes for a small box: every row is read, few pixels are kept.
  net::ImageDownloader::setDefaultValidator([](const std::string& bytes) {
    return gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 1.0,
                                gfx::Size(64, 64)) != nullptr;
  });
  countLaunch();
  loadExtensionsOnce();
  loadUIComponents();
  didFinishLoading();
  return true;
}

void TabrinAppDelegate::loadExtensionsOnce() {
  if (extensionsLoaded_) return;
  extensionsLoaded_ = true;
  loadExtensions();
  DataBaseManager::startCreatingTables();
}

void TabrinAppDelegate::countLaunch() {
  auto& defaults = base::UserDefaults::standard();
  appSessionId_ = defaults.integerForKey(kAppSessionIdKey) + 1;
  defaults.setInteger(kAppSessionIdKey, appSessionId_);
  const base::Value previous = defaults.dateForKey(kThisLaunchDateKey);
  const double now = base::Clock::now();
  defaults.setObject(kThisLaunchDateKey, base::Value::date(now));
  if (previous.isDate()) {
    // A launch date not earlier than now (the clock was set back) tells nothing.
    if (previous.dateValue() < now) {
      defaults.setObject(kLastLaunchDateKey, previous);
    } else {
      defaults.removeObjectForKey(kLastLaunchDateKey);
    }
  }
  defaults.synchronize();
}

void TabrinAppDelegate::loadUIComponents() {
  window_ = ui::Window::create(ui::Screen::mainScreen().bounds());
  window_->setBackgroundColor(gfx::Color::white());
  window_->makeKeyAndVisible();
  const base::Class* cls = rootControllerClass();
  if (!cls || !cls->isSubclassOfClass(TabrinRootController::staticClass())) {
    TLOG_FATAL("root view controller class is not subclass of TabrinRootController");
    return;
  }
  auto root = std::dynamic_pointer_cast<TabrinRootController>(cls->createInstance());
  if (!root) {
    TLOG_FATAL("root view controller class is not subclass of TabrinRootController");
    return;
  }
  // The app's navigation controller lives in the screen framework above this layer: it is
  // found by its class name, and the platform's plain one stands in where it is not built.
  const base::Class* navigationClass = base::Class::named(kNavigationControllerClassName);
  navigationController_ =
      navigationClass ? base::cast<ui::NavigationController>(navigationClass->createInstance()) : nullptr;
  if (navigationController_) {
    navigationController_->setViewControllers({root}, false);
  } else {
    navigationController_ = base::make<ui::NavigationController>(root);
  }
  navigationController_->setNavigationBarHidden(true, false);
  navigationController_->setDelegate(root);
  window_->setRootViewController(navigationController_);
}

void TabrinAppDelegate::didFinishLoading() {
  if (!application_) return;
  // The token, when a push service answers, goes to the delegate (kept under "token").
  application_->registerForRemoteNotifications();
  application_->setApplicationIconBadgeNumber(0);
}

std::shared_ptr<TabrinRootController> TabrinAppDelegate::rootController() const {
  if (!navigationController_) return nullptr;
  auto controllers = navigationController_->viewControllers();
  return controllers.empty() ? nullptr
                             : std::dynamic_pointer_cast<TabrinRootController>(controllers.front());
}
