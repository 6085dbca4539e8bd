// The application delegate of the framework: runs the launch sequence, keeps the registry of
// feature plug-ins and builds the window around the root screen in its navigation controller.
// The app's own delegate derives from it and supplies the plug-in list and the root class.
//
// The plug-in list is process-wide (the bus, the database manager and the root screen walk it
// without a delegate in hand): filled on the main thread before any screen exists, only read
// afterwards, so the bus walks it without a lock.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Application.h"

class TabrinExtension;
class TabrinRootController;
namespace base {
class Class;
}
namespace ui {
class NavigationController;
class Window;
}  // namespace ui

class TabrinAppDelegate : public ui::ApplicationDelegate,
                          public std::enable_shared_from_this<TabrinAppDelegate> {
 public:
  TabrinAppDelegate();
  ~TabrinAppDelegate() override;

  // The delegate of the running launch (set at its start), else null.
  static std::shared_ptr<TabrinAppDelegate> tabrinAppDelegate();

  // ---- Plug-in registry ----------------------------------------------------------------------
  // Appends the plug-in registered under that class name. A class that is no plug-in is
  // refused with "Loading extension error : %@" (ERROR) and skipped. A plug-in added twice is
  // asked twice. Returns whether it was added.
  static bool addExtension(std::string_view className);
  static bool addExtension(const base::Class* cls);
  // Appends a class-side object directly (registering it by name as well).
  static bool addExtension(const std::shared_ptr<TabrinExtension>& extension);

  static const std::vector<std::shared_ptr<TabrinExtension>>& extensionArray();
  static void removeAllExtensionsForTesting();

  // ---- Launch --------------------------------------------------------------------------------
  // The launch sequence: the uncaught-exception log, configLogger, the launch counter and
  // dates in the user defaults, loadExtensionsOnce, loadUIComponents, didFinishLoading. True.
  bool didFinishLaunchingWithOptions(ui::Application& application,
                                     const base::Value& options) override;

  // The root screen's class; it must derive from TabrinRootController.
  virtual const base::Class* rootControllerClass() const;
  // Adds the plug-ins (nothing here).
  virtual void loadExtensions() {}
  // loadExtensions, unless this delegate did it before; then a database file whose opening
  // started early creates the plug-ins' tables (DataBaseManager::startCreatingTables). A
  // program may call it ahead of the launch, so that the tables are made while the window
  // opens.
  void loadExtensionsOnce();
  // A hook for the logger's set-up (nothing here).
  virtual void configLogger() {}
  // The window, white, over the main screen, key and visible; the root screen (plain creation)
  // as the root of a navigation controller without a bar, whose delegate it is. A root class
  // of the wrong kind is logged (FATAL) and the window stays empty.
  virtual void loadUIComponents();
  // The badge back to 0.
  virtual void didFinishLoading();

  // ---- State ---------------------------------------------------------------------------------
  // The number of this launch (the launches so far, this one included).
  std::int64_t app_session_id() const { return appSessionId_; }
  ui::Application* application() const { return application_; }
  const std::shared_ptr<ui::Window>& window() const { return window_; }
  void setWindow(std::shared_ptr<ui::Window> window) { window_ = std::move(window); }
  const std::shared_ptr<ui::NavigationController>& navigationController() const {
    return navigationController_;
  }
  void setNavigationController(std::shared_ptr<ui::NavigationController> controller) {
    navigationController_ = std::move(controller);
  }
  // The root screen inside the navigation controller, or null.
  std::shared_ptr<TabrinRootController> rootController() const;

  // The user-defaults keys of the launch.
  static constexpr const char* kAppSessionIdKey = "app_session_id";
  static constexpr const char* kThisLaunchDateKey = "ThisLaunchDate";
  static constexpr const char* kLastLaunchDateKey = "LastLaunchDate";
  // The class of the navigation controller around the root screen.
  static constexpr const char* kNavigationControllerClassName = "TabrinNavigationController";

 private:
  void countLaunch();

  std::int64_t appSessionId_ = 0;
  bool extensionsLoaded_ = false;
  ui::Application* application_ = nullptr;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<ui::NavigationController> navigationController_;
};
