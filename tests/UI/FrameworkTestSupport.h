// What the screen-framework tests share: a 320 x 480 screen, a root screen on the bus that
// records what reaches it, a window whose root is the app's navigation controller, and the
// deterministic text measurer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Keyboard.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace framework_test {

// Gives a list screen its paged table as list screens build it: the screen feeds the table,
// gets its scroll events, answers its footer, and holds it as its load-more table.
template <class Screen>
void installLoadMoreTable(Screen& screen, const gfx::Rect& frame, double rowHeight) {
  auto table = LoadMoreFooteredView::create(frame);
  table->setRowHeight(rowHeight);
  auto self = std::static_pointer_cast<Screen>(screen.shared_from_this());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  screen.view()->addSubview(table);
  screen.setLoadMoreTableView(table);
}

class FrameworkTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ui::Keyboard::shared().resetForTesting();
    ControlsTest::SetUp();
    Global::resetForTesting();
    root_ = base::make<controls_test::RecordingScreen>();
  }
  void TearDown() override {
    if (nav_) window_->setRootViewController(nullptr);
    nav_.reset();
    env_.runUntilIdle();
    // A broadcast naming the home as its argument (a guest refused, say) reaches the root, which
    // is that home: its record would hold the root and keep it alive past the test.
    if (root_) root_->results.clear();
    root_.reset();
    Global::resetForTesting();
    ui::Keyboard::shared().resetForTesting();
    ControlsTest::TearDown();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }

  // Shows `screen` as the bottom of the app's navigation stack in the window.
  std::shared_ptr<TabrinNavigationController> show(std::shared_ptr<ui::ViewController> screen) {
    nav_ = TabrinNavigationController::create(std::move(screen));
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
    settle();
    return nav_;
  }

  // Lets every animation, transition and delayed call run to its end.
  void settle() { env_.fastForwardUntilNoTasksRemain(60); }

  // The results of a type that reached the root, in order.
  std::vector<int> rootResults(int type) const {
    std::vector<int> out;
    for (const auto& r : root_->results)
      if (r.type == type) out.push_back(r.result);
    return out;
  }

  gfx::ScopedTextMeasurer fake_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<controls_test::RecordingScreen> root_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

}  // namespace framework_test
