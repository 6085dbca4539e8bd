// The drop-down menu: panel size by item count, the separators, a touch outside the items
// closing it silently, and an item telling its delegate before the menu fades out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "UI/ClassList/Views/DropDownMenu.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "tests/UI/ControlsTestSupport.h"

namespace drop_down_menu_test {
namespace {

// Shows a drop-down menu on a test window under a fake clock, and checks its layout, closing and
// reporting. Owner plays the delegate: it supplies the item count and titles and records each
// choice with the menu's state at that moment. The fixture's open() hands it the count and the
// menu, shows the menu and lets the fade-in finish, so tests begin with a fully visible panel.
// After a tap or hide(), settle() must run before the menu has left the window.
struct Owner : DropDownMenuDelegate {
  int count = 3;
  std::vector<int> chosen;
  // Whether the menu was still on the window, fully shown, when the choice arrived.
  std::vector<bool> shownWhenChosen;
  std::weak_ptr<DropDownMenu> menu;
  int numberOfMenuItems() override { return count; }
  void configureMenuButton(TabrinHorizontalButton& button, int index) override {
    static const char* const titles[] = {"查找", "好友", "第5周"};
    button.setTitle(titles[index % 3], ui::kControlStateNormal);
    button.setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    button.titleLabel()->setFont(gfx::Font::systemFont(14));
    button.setTextAreaWidth(60);
    button.setImage(gfx::Image::named("tabrin_system_notice_has_read_icon_image"), ui::kControlStateNormal);
  }
  void didSelectMenuItemAtIndex(int index) override {
    chosen.push_back(index);
    auto m = menu.lock();
    shownWhenChosen.push_back(m && m->superview() && m->panel()->alpha() == 1);
  }
};

class DropDownMenuTest : public controls_test::ControlsTest {
 protected:
  std::shared_ptr<DropDownMenu> open(int count) {
    owner_->count = count;
    auto menu = DropDownMenu::create(window_->bounds());
    // The position moves the panel only. The menu itself keeps the window's whole bounds, which is
    // how it can catch touches beside the panel.
    menu->setPosition(gfx::Point(210, 60));
    menu->setDelegate(owner_);
    owner_->menu = menu;
    menu->show();
    env_.fastForwardUntilNoTasksRemain(5);
    return menu;
  }
  void settle() { env_.fastForwardUntilNoTasksRemain(5); }

  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
};

TEST_F(DropDownMenuTest, ThePanelGrowsWithItsItems) {
  struct Case {
    int items;
    double height;
    std::size_t separators;
  };
  for (const Case& c : {Case{0, 29, 0}, Case{1, 59, 0}, Case{3, 131, 2}}) {
    auto menu = open(c.items);
    // Items are 30 high and 36 apart, and one item needs 59. Three items need 59 + 2 * 36 = 131.
    EXPECT_EQ(menu->panel()->frame(), gfx::Rect(210, 60, 100, c.height)) << c.items;
    EXPECT_EQ(menu->frame(), window_->bounds());
    EXPECT_EQ(menu->superview(), window_.get());
    EXPECT_EQ(menu->panel()->alpha(), 1) << "faded in";
    ASSERT_EQ(menu->items().size(), static_cast<std::size_t>(c.items));
    ASSERT_EQ(menu->separators().size(), c.separators);
    for (int i = 0; i < c.items; ++i) {
      EXPECT_EQ(menu->items()[i]->frame(), gfx::Rect(10, 17 + 36 * i, 80, 30)) << i;
      EXPECT_EQ(menu->items()[i]->tag(), i);
    }
    for (std::size_t i = 0; i < c.separators; ++i) {
      // Each separator lies in the 6-point gap between two items: item 0 ends at 47, item 1 starts
      // at 53, and the line sits at 50.
      EXPECT_EQ(menu->separators()[i]->frame(), gfx::Rect(10, 50 + 36 * i, 80, 1)) << i;
      EXPECT_EQ(menu->separators()[i]->backgroundColor(), gfx::Color::white());
    }
    menu->hide();
    settle();
    EXPECT_FALSE(menu->superview());
  }
}

TEST_F(DropDownMenuTest, ATouchOutsideTheItemsClosesItSilently) {
  for (const gfx::Point& outside : {gfx::Point(40, 400), gfx::Point(260, 60 + 49)}) {  // below; between items 0 and 1
    auto menu = open(3);
    driver_->tap(outside);
    // The tap only starts the fade, so the menu is still attached here and gone only after
    // settle().
    EXPECT_EQ(menu->superview(), window_.get()) << "fading out";
    settle();
    EXPECT_FALSE(menu->superview()) << outside.x << "," << outside.y;
  }
  EXPECT_TRUE(owner_->chosen.empty());
}

TEST_F(DropDownMenuTest, AnItemTellsTheDelegateBeforeTheFade) {
  auto menu = open(3);
  auto image = controls_test::renderScreen("drop-down-menu");
  ASSERT_TRUE(image);
  EXPECT_FALSE(controls_test::probe(*image, 215, 65).near(255, 255, 255, 10)) << "the panel picture shows";
  // The item's centre in window coordinates: 210 + 10 + 40 = 260 across and 60 + 89 + 15 = 164
  // down.
  driver_->tap(menu->items()[2]->convertPointToView(gfx::Point(40, 15), nullptr));
  EXPECT_EQ(owner_->chosen, std::vector<int>{2});
  EXPECT_EQ(owner_->shownWhenChosen, std::vector<bool>{true});
  settle();
  EXPECT_FALSE(menu->superview());
  EXPECT_EQ(owner_->chosen, std::vector<int>{2}) << "once";
}

}  // namespace
}  // namespace drop_down_menu_test
