// The post-kind menu: its grid, what a choice reports, the duel box kept per user only when a
// kind is chosen, the pressed look of an entry, and its render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/PK/Views/PKKindMenu.h"
#include "UI/PK/Views/PKMenuItem.h"
#include "tests/UI/ControlsTestSupport.h"

namespace duel_kind_menu_test {
namespace {

using controls_test::probe;

// Opens the post-kind menu on a test window, taps its entries and duel box, and checks what is
// reported, stored and drawn. Choices is the delegate and turns each report into text such as "2
// pk" or "0 plain", so a whole sequence can be compared at once. The fixture signs users in on one
// shared session, where the box's last state is kept per user. open() replaces the menu, while the
// session and the recorded calls last for the whole test, so steps within a test build on each
// other.
class Choices : public PKKindMenuDelegate {
 public:
  void didSelectPKKindMenu(PKKindMenu& menu, bool pkChecked, int index) override {
    (void)menu;
    calls.push_back(std::to_string(index) + (pkChecked ? " pk" : " plain"));
  }
  std::vector<std::string> calls;
};

class DuelKindMenuTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    CampusSingleton::releaseInstance();
    signIn("20001");
    choices_ = std::make_shared<Choices>();
  }
  void TearDown() override {
    // Whether an alert is showing is state shared between menus, so one left open by a test is
    // dismissed here. The clock then runs on for the closing to finish before the menu is
    // released.
    if (BaseAlertView::isShow() && menu_) menu_->dismissView();
    env_.fastForwardBy(1);
    menu_.reset();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  static void signIn(const std::string& id) {
    auto account = base::make<DMAccount>();
    account->userID = id;
    // Only the account changes and the session stays, so values stored for one user are still
    // there when that user signs in again.
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  }
  static base::Value stored() {
    return CampusSingleton::sharedInstance()->currentUserDataForKey(PKKindMenu::kLastShowMainPKKey);
  }
  // The reference lasts until the next open(). The clock and layout calls let the menu finish
  // appearing and take its final frames before a test taps or measures it.
  PKKindMenu& open() {
    menu_ = PKKindMenu::create(window_->bounds());
    menu_->setPkKindMenuDelegate(choices_);
    menu_->show();
    env_.fastForwardBy(0.3);
    menu_->layoutIfNeeded();
    return *menu_;
  }
  void choose(int tag) {
    ASSERT_TRUE(driver_->tap(*menu_->item(tag)));
    env_.fastForwardBy(0.31);
  }

  // Text is measured by a fake, so sizes do not depend on the fonts installed.
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Choices> choices_;
  std::shared_ptr<PKKindMenu> menu_;
};

TEST_F(DuelKindMenuTest, GridHasSixEntriesInThreeRowsWithTheirTitles) {
  PKKindMenu& menu = open();
  EXPECT_EQ(PKKindMenu::kContentHeight, menu.contentView().frame().height());
  const double width = menu.contentView().bounds().width();
  const double entry = (width - 2) / 2;
  const char* titles[] = {"拍摄美景", "分享图片", "分享音乐", "语言说图", "分享视频", "取 消"};
  for (int tag = 0; tag < 6; ++tag) {
    SCOPED_TRACE(tag);
    PKMenuItem* item = menu.item(tag);
    ASSERT_TRUE(item);
    EXPECT_EQ(tag, item->tag());
    // Two columns and three rows with 2-point lines between them. Tag 3 is column 1, row 1, so it
    // starts at entry + 2 across and 92 down, which is a 90-point row plus its line.
    EXPECT_EQ(gfx::Rect((tag % 2) * (entry + 2), (tag / 2) * 92, entry, 90), item->frame());
    EXPECT_EQ(titles[tag], item->titleLabel().text());
    EXPECT_EQ(gfx::Image::named("pk_menu_item_image_" + std::to_string(tag)), item->imageView().image());
  }
  // A second layout pass has to move the existing entries, not add new ones.
  menu.setNeedsLayout();
  menu.layoutIfNeeded();
  int entries = 0;
  for (const auto& sub : menu.contentView().subviews()) entries += dynamic_cast<PKMenuItem*>(sub.get()) != nullptr;
  EXPECT_EQ(6, entries) << "laid out again, still six";
  ui::Button* box = menu.pkCheckBtn();
  ASSERT_TRUE(box);
  const gfx::Rect head = menu.headBackGround().bounds();
  // The box is 90 by 30, centred in the head's height and ending 6 points before its right edge.
  EXPECT_EQ(gfx::Rect(head.maxX() - 96, (head.height() - 30) / 2, 90, 30), box->frame());
}

TEST_F(DuelKindMenuTest, DuelBoxIsKeptPerUserOnlyWhenAKindIsChosen) {
  struct Step {
    const char* user;
    bool startsTicked;
    int toggles;  // taps on the box before the choice
    int choice;
    const char* reported;  // nullptr: nothing reported
    bool storedAfter;      // the user's value after the choice
    // Tells a stored false from no value at all, as both read as false through boolValue().
    bool storedPresent;
  };
  // The order matters, since each row starts from what the earlier ones stored. User 20001 still
  // opens ticked in the fifth row although 20002 has just stored an empty box.
  const Step steps[] = {
      {"20001", false, 1, PKKindMenu::kCancelTag, nullptr, false, false},  // cancel keeps nothing
      {"20001", false, 1, 2, "2 pk", true, true},                          // a kind stores the tick
      {"20001", true, 0, PKKindMenu::kCancelTag, nullptr, true, true},     // the next menu opens ticked
      {"20002", false, 0, 0, "0 plain", false, true},                      // another user starts empty
      {"20001", true, 2, 4, "4 pk", true, true},                           // two toggles change nothing
      {"20001", true, 1, 1, "1 plain", false, true},
  };
  std::vector<std::string> expected;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.user << " choice " << s.choice);
    signIn(s.user);
    PKKindMenu& menu = open();
    ASSERT_TRUE(menu.pkCheckBtn());
    EXPECT_EQ(s.startsTicked, menu.pkCheckBtn()->isSelected());
    const base::Value before = stored();
    for (int i = 0; i < s.toggles; ++i) ASSERT_TRUE(driver_->tap(*menu.pkCheckBtn()));
    EXPECT_EQ(before.isPresent(), stored().isPresent()) << "a toggle alone stores nothing";
    choose(s.choice);
    EXPECT_FALSE(BaseAlertView::isShow()) << "any entry closes the menu";
    // The list grows over all steps, so a cancel that reported anything would show up as an extra
    // call.
    if (s.reported) expected.push_back(s.reported);
    EXPECT_EQ(expected, choices_->calls);
    EXPECT_EQ(s.storedPresent, stored().isPresent());
    EXPECT_EQ(s.storedAfter, stored().boolValue());
  }
}

TEST_F(DuelKindMenuTest, PressedBoxShowsTheStateItWouldChangeTo) {
  PKKindMenu& menu = open();
  ui::Button& box = *menu.pkCheckBtn();
  // The pressed picture is the opposite of the current state, so it has to be swapped on each
  // toggle.
  EXPECT_EQ(gfx::Image::named("show_main_pk_checked"), box.backgroundImageForState(ui::kControlStateHighlighted));
  ASSERT_TRUE(driver_->tap(box));
  EXPECT_TRUE(box.isSelected());
  EXPECT_EQ(gfx::Image::named("show_main_pk_unchecked"), box.backgroundImageForState(ui::kControlStateHighlighted));
  EXPECT_EQ(gfx::Image::named("show_main_pk_checked"), box.currentBackgroundImage());
}

TEST_F(DuelKindMenuTest, RendersTheMenuWithAPressedEntry) {
  signIn("20003");
  // The value is stored under the signed-in user and read when the menu opens, so it must follow
  // signIn() and come before open().
  CampusSingleton::sharedInstance()->saveCurrentUserData(base::Value(true), PKKindMenu::kLastShowMainPKKey);
  PKKindMenu& menu = open();
  auto onScreen = [&](const ui::View& view) { return view.convertRectToView(view.bounds(), window_.get()); };
  PKMenuItem& pressed = *menu.item(2);
  const gfx::Rect entry = onScreen(pressed);
  // The finger stays down, so the entry is still pressed while the screen is rendered.
  driver_->touchDown({gfx::Point(entry.midX(), entry.midY())});
  EXPECT_TRUE(pressed.drawsPressed());
  auto image = controls_test::renderScreen("duel-kind-menu");
  ASSERT_TRUE(image);
  auto at = [&](int tag, double x, double y) {
    const gfx::Rect r = onScreen(*menu.item(tag));
    return probe(*image, r.minX() + x, r.minY() + y);
  };
  EXPECT_TRUE(at(0, 5, 5).near(243, 243, 243, 4)) << at(0, 5, 5);
  EXPECT_TRUE(at(0, 29, 40).near(0x5c, 0xb8, 0x5c, 20)) << "the picture" << at(0, 29, 40);
  EXPECT_TRUE(at(2, 2, 45).near(105, 136, 0, 6)) << "the pressed entry's strip" << at(2, 2, 45);
  EXPECT_TRUE(at(2, 15, 5).near(235, 235, 235, 4)) << at(2, 15, 5);
  const gfx::Rect first = onScreen(*menu.item(0));
  // One point past the entry's edge is the middle of the 2-point line.
  EXPECT_TRUE(probe(*image, first.maxX() + 1, first.midY()).near(173, 173, 173, 4)) << "the column line";
  EXPECT_TRUE(probe(*image, first.midX(), first.maxY() + 1).near(173, 173, 173, 4)) << "the row line";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(first.minX(), first.minY() + 70, first.width(), 20), 153, 153, 153, 30))
      << "the grey title";
  // The box in the head, ticked from the stored value: the green picture.
  const gfx::Rect box = onScreen(*menu.pkCheckBtn());
  EXPECT_TRUE(probe(*image, box.minX() + 6, box.midY()).near(105, 136, 0, 12)) << probe(*image, box.minX() + 6, box.midY());

  // A touch the system takes away counts as the choice.
  driver_->touchCancel();
  // The call says "pk" because the box was ticked from the stored value, without a tap on it.
  EXPECT_EQ(std::vector<std::string>{"2 pk"}, choices_->calls);
}

}  // namespace
}  // namespace duel_kind_menu_test
