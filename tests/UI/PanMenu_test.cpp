/*
 * Drives a PanMenu inside a test window with synthetic taps and a clock moved by hand, then checks
 * frames, titles, superviews and pixels. The fixture builds a two-level tree, a grid whose fifth
 * entry is itself a list, and hands it to the menu before a test shows it. Showing, opening a
 * level, going back and closing each start a transition during which input is ignored, so tests
 * settle before the next tap. Entry actions write what they see into one shared list, which tells
 * when they ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "tests/UI/ControlsTestSupport.h"

namespace pan_menu_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::render;
using controls_test::swatch;

// When an action ran: whether the menu was still in the window and still animating.
struct ActionRun {
  std::string title;
  bool menuShown;
  // Taken from the application's ignoring-input flag, which the menu holds up while it animates.
  bool transitionRunning;
};

class PanMenuTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    root_ = base::make<PanMenuItemContainer>();
    root_->title = "发布";
    // The order fixes the indexes used by the tests: 1 is 音乐, 3 is 文字, and the list added last is
    // 4, alone in the grid's third row.
    for (const char* title : {"照片", "音乐", "视频", "文字"}) root_->subItems.push_back(action(title));
    duel_ = base::make<PanMenuItemContainer>();
    duel_->title = "玩家擂台";
    duel_->subItemsStyle = PanMenuItemContainer::kStyleList;
    duel_->image = swatch(85, 85, gfx::Color::fromRGB255(120, 60, 200));
    for (const char* title : {"单挑", "群战", "擂主", "更多"}) duel_->subItems.push_back(action(title));
    root_->subItems.push_back(duel_);
    // An empty frame is enough here, because showing the menu gives it the screen's bounds.
    menu_ = PanMenu::create(gfx::Rect());
    menu_->setRootMenuItemContainer(root_);
  }
  std::shared_ptr<PanMenuItem> action(const std::string& title) {
    auto item = base::make<PanMenuItem>();
    item->title = title;
    item->image = swatch(85, 85, gfx::Color::fromRGB255(40, 140, 220));
    // The lambda reads menu_ when it runs, not when the entry is built, so a test that swaps in
    // another menu must assign it to menu_ first.
    item->setAction([this, title](PanMenuItem&) {
      runs_.push_back({title, menu_->superview() != nullptr,
                       ui::Application::sharedApplication().isIgnoringInteractionEvents()});
    });
    return item;
  }
  // Goes just past the end of a transition, so that its completion has run and taps are accepted
  // again.
  void settle() { env_.fastForwardBy(PanMenu::kTransitionDuration + 0.01); }
  // A button's frame is in its superview's coordinates, so the superview converts the centre to
  // the window's. Ask again after a level change, since the button may then sit in another content
  // view.
  gfx::Point onScreen(const ui::Button& button) const {
    return button.superview()->convertPointToView(button.frame().center(), nullptr);
  }
  std::shared_ptr<PanMenuItemContainer> root_;
  std::shared_ptr<PanMenuItemContainer> duel_;
  std::shared_ptr<PanMenu> menu_;
  std::vector<ActionRun> runs_;
};

TEST_F(PanMenuTest, GridLevelIsCentredBelowTheTitleBar) {
  menu_->show();
  EXPECT_EQ(window_.get(), menu_->superview());
  EXPECT_EQ(gfx::Screen::bounds(), menu_->frame());
  EXPECT_EQ(64, menu_->topViewsHeight());
  settle();
  ui::View* content = menu_->currentContentView();
  ASSERT_NE(nullptr, content);
  EXPECT_EQ(gfx::Size(220, 365), content->frame().size);  // 2 x 85 + 50; 115 + 2 x 125
  // Centred in what the title bar leaves: on a screen 568 high that is 64 + (568 - 64 - 365) / 2 =
  // 133.5.
  EXPECT_DOUBLE_EQ(64 + (gfx::Screen::height() - 64 - 365) / 2, content->frame().minY());
  EXPECT_EQ(50, content->frame().minX());
  // Index 3 is second column, second row: x = 85 + 50, y = 115 + 10.
  EXPECT_EQ(gfx::Rect(135, 125, 85, 115), root_->subItems[3]->menuBtn->frame());
  EXPECT_EQ("发布", menu_->titleLabel()->text());
  auto image = render(*window_, "pan-menu-grid");
  ASSERT_TRUE(image);
  // Dimmed so far that the screen's own words do not read through the entries' labels.
  EXPECT_TRUE(probe(*image, 20, 300).near(15, 15, 15, 6)) << probe(*image, 20, 300);
  EXPECT_TRUE(probe(*image, 92, content->frame().minY() + 30).near(40, 140, 220));    // an entry
}

TEST_F(PanMenuTest, AListOpenedFromTheGridKeepsItsPictureButton) {
  menu_->show();
  settle();
  // Held in a local so that the very same button can be followed into the list and back to the
  // grid.
  auto pictureButton = duel_->menuBtn;
  driver_->tap(onScreen(*pictureButton));
  settle();
  ASSERT_EQ(duel_, menu_->currentMenuItemContainer());
  EXPECT_EQ("玩家擂台", menu_->titleLabel()->text());
  ui::View* list = menu_->currentContentView();
  EXPECT_EQ(list, pictureButton->superview());
  EXPECT_EQ(gfx::Rect((270 - 85) / 2.0, 0, 85, 115), pictureButton->frame());
  // Rows start 25 below the picture button (115 + 25 = 140), and four rows of 50 end at 340, the
  // content's height.
  EXPECT_EQ(gfx::Rect(0, 140, 270, 50), duel_->subItems[0]->menuBtn->frame());
  EXPECT_EQ(gfx::Size(270, 340), list->frame().size);
  EXPECT_EQ(gfx::Image::named("main_page_show_pk_three"),
            duel_->subItems[2]->menuBtn->backgroundImageForState(ui::kControlStateNormal));
  EXPECT_EQ(nullptr, duel_->subItems[3]->menuBtn->backgroundImageForState(ui::kControlStateNormal));
  auto image = render(*window_, "pan-menu-list");
  ASSERT_TRUE(image);
  const gfx::Point first = onScreen(*duel_->subItems[0]->menuBtn);
  // The row is 50 high, so 20 above its centre is still 5 inside its top edge, clear of the title
  // in the middle.
  EXPECT_TRUE(probe(*image, first.x, first.y - 20).near(42, 120, 202)) << probe(*image, first.x, first.y - 20);

  // The picture button goes back to the grid and flies back to its slot.
  driver_->tap(onScreen(*pictureButton));
  settle();
  EXPECT_EQ(root_, menu_->currentMenuItemContainer());
  EXPECT_EQ(menu_->currentContentView(), pictureButton->superview());
  // The list is entry 4 of the grid: first column, third row, y = 2 x 125.
  EXPECT_EQ(gfx::Rect(0, 250, 85, 115), pictureButton->frame());
  // Leaving a level drops its entries' buttons, so menuBtn can be null for a level that is not on
  // show.
  EXPECT_EQ(nullptr, duel_->subItems[0]->menuBtn);
}

TEST_F(PanMenuTest, AListAtTheTopStartsAtZero) {
  menu_->setRootMenuItemContainer(duel_);
  menu_->show();
  settle();
  // As the root, the list was not opened from a picture button, so no room is kept above its rows.
  EXPECT_EQ(gfx::Rect(0, 0, 270, 50), duel_->subItems[0]->menuBtn->frame());
}

TEST_F(PanMenuTest, BackgroundTapsGoBackAndCloseButTitleAndButtonsDoNot) {
  menu_->show();
  settle();
  driver_->tap(onScreen(*duel_->menuBtn));
  settle();
  driver_->tap({160, 40});  // the title bar
  settle();
  EXPECT_EQ(duel_, menu_->currentMenuItemContainer());
  driver_->tap({10, 540});  // the dim background: one level back
  settle();
  EXPECT_EQ(root_, menu_->currentMenuItemContainer());
  driver_->tap({10, 540});  // from the top level: closes
  // Checked before settling: the closing menu stays in the window until its fade ends.
  EXPECT_EQ(window_.get(), menu_->superview());
  settle();
  EXPECT_EQ(nullptr, menu_->superview());
}

TEST_F(PanMenuTest, TouchesAreIgnoredWhileATransitionRuns) {
  menu_->show();
  env_.fastForwardBy(0.1);
  ASSERT_TRUE(ui::Application::sharedApplication().isIgnoringInteractionEvents());
  // On the top level this tap would close the menu if it were let through.
  driver_->tap({10, 540});
  settle();
  EXPECT_EQ(root_, menu_->currentMenuItemContainer());
  EXPECT_EQ(window_.get(), menu_->superview());
  EXPECT_FALSE(ui::Application::sharedApplication().isIgnoringInteractionEvents());
}

TEST_F(PanMenuTest, ActionsRunAfterTheMenuStartedClosing) {
  menu_->show();
  settle();
  driver_->tap(onScreen(*root_->subItems[1]->menuBtn));
  // No settling before this check: the action runs within the tap, while the menu is still fading.
  ASSERT_EQ(1u, runs_.size());
  EXPECT_EQ("音乐", runs_[0].title);
  EXPECT_TRUE(runs_[0].menuShown);  // top level: fading out
  EXPECT_TRUE(runs_[0].transitionRunning);
  settle();
  EXPECT_EQ(nullptr, menu_->superview());

  auto deeper = PanMenu::create(gfx::Rect());
  // The actions look at menu_, so it must point to the menu being tapped.
  menu_ = deeper;
  deeper->setRootMenuItemContainer(root_);
  deeper->show();
  settle();
  driver_->tap(onScreen(*duel_->menuBtn));
  settle();
  driver_->tap(onScreen(*duel_->subItems[1]->menuBtn));
  ASSERT_EQ(2u, runs_.size());
  EXPECT_EQ("群战", runs_[1].title);
  EXPECT_FALSE(runs_[1].menuShown);  // deeper level: gone at once
}

TEST_F(PanMenuTest, ATipViewLowersTheCentredArea) {
  auto tip = ui::View::create(gfx::Rect(0, 0, 10, 30));
  menu_->showWithTipView(tip);
  settle();
  // The bar's 64 plus the tip's 30. The tip keeps its height but is stretched from 10 to the full
  // width.
  EXPECT_EQ(94, menu_->topViewsHeight());
  EXPECT_EQ(gfx::Rect(0, 64, 320, 30), tip->frame());
  EXPECT_DOUBLE_EQ(94 + (gfx::Screen::height() - 94 - 365) / 2, menu_->currentContentView()->frame().minY());
}

}  // namespace
}  // namespace pan_menu_test
