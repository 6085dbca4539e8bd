// A key window whose root is a navigation stack (bar hidden) on a plain first screen, with a
// finger on it: what screen tests push their screen onto. Include from test files only.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"

namespace navtest {

inline void openNavigationWindow(std::shared_ptr<ui::Window>& window, std::unique_ptr<ui::TouchDriver>& driver,
                                 std::shared_ptr<TabrinNavigationController>& nav) {
  ui::Application::resetForTesting();
  window = ui::Window::create();
  window->makeKeyAndVisible();
  driver = std::make_unique<ui::TouchDriver>(window);
  nav = TabrinNavigationController::create(base::make<BaseTabrinController>());
  nav->setNavigationBarHidden(true);
  window->setRootViewController(nav);
}

inline void closeNavigationWindow(std::shared_ptr<ui::Window>& window, std::unique_ptr<ui::TouchDriver>& driver,
                                  std::shared_ptr<TabrinNavigationController>& nav) {
  window->setRootViewController(nullptr);
  nav.reset();
  driver.reset();
  window.reset();
  ui::Application::resetForTesting();
}

}  // namespace navtest
