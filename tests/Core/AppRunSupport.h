// The app launched in a test as the program launches it (the app's delegate, the window, the
// root screen in its navigation) and ended as the process ends, keeping the app's folders, so
// a test can start the app again; and the toasts it shows. Include from test files only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/RootViewController.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/MessageHandle/ResourceHandle/CredtisActionHandler.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace apptest {

class AppRun {
 public:
  AppRun() {
    savedPresenter_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts.push_back(text); });
  }
  ~AppRun() {
    stop();
    ResourceHandler::setToastPresenter(std::move(savedPresenter_));
  }
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  // Launches; the root screen's first pass (the automatic login) has not run yet.
  void launch() {
    delegate = std::make_shared<AppDelegate>();
    ui::Application::sharedApplication().setDelegate(delegate);
    ui::Application::sharedApplication().launch();
    root = std::dynamic_pointer_cast<RootViewController>(delegate->rootController());
    // The app's delegate installs the chest's presenter; a test that does not look at the
    // chest takes it away again.
    if (!signInChests) CredtisActionHandler::setSignInChestPresenter({});
  }
  // Everything of the running app but its folders, in the core's release order.
  void stop() {
    CredtisActionHandler::setSignInChestPresenter({});
    root.reset();
    delegate.reset();
    ui::AlertPresenter::resetForTesting();
    ui::Application::resetForTesting();
    TabrinNetClock::releaseInstance();
    XMPPConnetHandle::releaseInstance();
    coretest::releaseCore();
  }

  std::shared_ptr<ui::NavigationController> navigation() const {
    return delegate->navigationController();
  }
  std::string topClass() const {
    auto top = navigation()->topViewController();
    return top ? top->className() : std::string();
  }

  std::shared_ptr<AppDelegate> delegate;
  std::shared_ptr<RootViewController> root;
  std::vector<std::string> toasts;
  // The sign-in chest's pop-up, which covers the screen after a login (the demo grants every
  // account a chest): only for a test that looks at it, so other roads' taps reach their own
  // screens.
  bool signInChests = false;

 private:
  ResourceHandler::ToastPresenter savedPresenter_;
};

}  // namespace apptest
