// The extra-actions list of a group page: the rows each page type shows, what a tap on each row
// tells the page, the new-message switch's mark and its shield messages, and a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/MyGroup/Views/GroupAddtionalView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace group_addtional_view_test {
namespace {

using base::Value;
using controls_test::probe;

// Logs each delegate callback as one word, so a test can compare both which callbacks came and in
// what order.
class Recorder : public GroupAddtionalViewDelegate {
 public:
  void handleGrouMessageTip() override { calls.push_back("tip"); }
  void handleInvteFriends() override { calls.push_back("invite"); }
  void handleKick() override { calls.push_back("kick"); }
  void handleDisband() override { calls.push_back("disband"); }
  std::vector<std::string> calls;
};

// Records what the view sends on the bus.
class SentMessages : public MessageHandle {
 public:
  // Keeps the message type and the argument's string form, which is all the shield checks compare.
  // The task hook is ignored and the reply is an empty Value.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.emplace_back(type, arg.stringValue());
    return {};
  }
  std::vector<std::pair<int, std::string>> sent;
};

class GroupAddtionalViewTest : public controls_test::ControlsTest {
 protected:
  // Global is reset before the session is made, because making the session registers a handler
  // that a later reset would throw away.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    // The session installs its own handler when it is made; the recorder goes in after it.
    CampusSingleton::sharedInstance();
    bus_ = base::make<SentMessages>();
    Global::registerMessageHandle(bus_);
  }
  // The view goes first, while the bus and the session it may use still exist; the base class is
  // torn down last, mirroring SetUp.
  void TearDown() override {
    view_.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // Delegate and group id are set before configViewWithType, so the rows and the switch's first
  // mark are built with them. An empty groupId skips setGroupId and gives a view without a group.
  // A view shown earlier stays in the window unless the caller removes it first.
  void show(int type, const std::string& groupId = "") {
    view_ = GroupAddtionalView::create(gfx::Rect(10, 20, 300, 200));
    view_->setDelegate(delegate_);
    if (!groupId.empty()) view_->setGroupId(groupId);
    window_->addSubview(view_);
    view_->configViewWithType(type);
    window_->layoutIfNeeded();
  }
  // The list has one row per section, so the position of an action is its section and the row is
  // 0.
  std::shared_ptr<ui::TableViewCell> row(std::size_t section) {
    return view_->tbView()->cellForRowAtIndexPath(ui::IndexPath(section, 0));
  }
  // Looks only at direct subviews of the content view and returns the first label, or nullptr if
  // there is none. The pointer is borrowed from the cell, so the cell must outlive its use.
  ui::Label* labelOf(ui::TableViewCell& cell) {
    for (const auto& v : cell.contentView().subviews())
      if (auto* label = dynamic_cast<ui::Label*>(v.get())) return label;
    return nullptr;
  }
  // Relies on the image view being the first subview; a row without an icon still has one, with no
  // image in it.
  ui::ImageView* iconOf(ui::TableViewCell& cell) {
    return dynamic_cast<ui::ImageView*>(cell.contentView().subviews().front().get());
  }
  // Compares image objects, not pixels, so it depends on a name looked up twice giving an equal
  // image.
  bool switchShows(const char* image) { return view_->selectOrNotView()->image() == gfx::Image::named(image); }

  std::shared_ptr<SentMessages> bus_;
  std::shared_ptr<Recorder> delegate_ = std::make_shared<Recorder>();
  std::shared_ptr<GroupAddtionalView> view_;
};

// Type 7 stands for a type that is neither 100 nor 101: it still gets the message row, and nothing
// else.
TEST_F(GroupAddtionalViewTest, ThePageTypeDecidesTheRowsAndEachTapReachesThePage) {
  struct Case {
    int type;
    std::vector<std::string> titles;
    std::vector<std::string> calls;
  } cases[] = {
      {100, {"小组新消息提示", "邀请朋友加入", "踢出小组成员", "解散小组"}, {"tip", "invite", "kick", "disband"}},
      {101, {"小组新消息提示", "邀请朋友加入"}, {"tip", "invite"}},
      {7, {"小组新消息提示"}, {"tip"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    delegate_->calls.clear();
    show(c.type);
    // Fatal on purpose, since the loop below asks for a cell in each expected section.
    ASSERT_EQ(c.titles.size(), view_->tbView()->numberOfSections());
    for (std::size_t s = 0; s < c.titles.size(); ++s) {
      auto cell = row(s);
      ASSERT_TRUE(cell) << s;
      EXPECT_EQ(c.titles[s], labelOf(*cell)->text());
      EXPECT_DOUBLE_EQ(70, labelOf(*cell)->frame().minX()) << "text lines up with or without an icon";
      EXPECT_DOUBLE_EQ(GroupAddtionalView::kRowHeight, cell->frame().height());
      // Taps the label through the driver instead of calling the delegate, so the touch has to
      // find its way to the row.
      EXPECT_TRUE(driver_->tap(*labelOf(*cell)));
    }
    EXPECT_EQ(c.calls, delegate_->calls);
    EXPECT_FALSE(view_->tbView()->isScrollEnabled());
    // Takes the finished view out of the window, so the next one is not stacked over it at the
    // same frame.
    view_->removeFromSuperview();
  }
  show(100);
  EXPECT_FALSE(iconOf(*row(3))->image()) << "disbanding has no icon";
  EXPECT_TRUE(iconOf(*row(1))->image());
}

TEST_F(GroupAddtionalViewTest, TheSwitchFlipsItsMarkAndShieldsOnlyANamedGroup) {
  show(101);
  EXPECT_TRUE(switchShows(GroupAddtionalView::kSwitchOffImage)) << "a view without a group starts off";
  // The view starts off, so the first tap must give on and the second off again.
  const bool expected[] = {true, false};
  for (bool on : expected) {
    EXPECT_TRUE(driver_->tap(*labelOf(*row(0))));
    EXPECT_EQ(on, view_->isAlert());
    EXPECT_TRUE(switchShows(on ? GroupAddtionalView::kSwitchOnImage : GroupAddtionalView::kSwitchOffImage));
  }
  EXPECT_EQ((std::vector<std::string>{"tip", "tip"}), delegate_->calls);
  EXPECT_TRUE(bus_->sent.empty()) << "no group, nothing to shield";

  // Without a stored row the group is announced; turning the switch off shields it.
  delegate_->calls.clear();
  view_->removeFromSuperview();
  show(100, "G7");
  EXPECT_TRUE(switchShows(GroupAddtionalView::kSwitchOnImage));
  // The group starts on, so the first tap turns it off and sends the shield message, and the
  // second turns it on and sends the unshield message. The comparison below holds them to that
  // order.
  EXPECT_TRUE(driver_->tap(*labelOf(*row(0))));
  EXPECT_TRUE(driver_->tap(*labelOf(*row(0))));
  env_.runUntilIdle();
  const std::vector<std::pair<int, std::string>> sent{{kTaskMsgShieldGroup, "G7"}, {kTaskMsgUnshieldGroup, "G7"}};
  EXPECT_EQ(sent, bus_->sent);
}

TEST_F(GroupAddtionalViewTest, RendersTheManagerRows) {
  show(100, "G7");
  auto image = controls_test::render(*view_, "group-extra-actions");
  ASSERT_TRUE(image);
  struct Icon {
    std::size_t section;
    int r, g, b;
  } icons[] = {{0, 0x3a, 0x9a, 0xd9}, {1, 0x5c, 0xb8, 0x5c}, {2, 0xd9, 0x53, 0x4f}};
  // Row positions come from the table, so the sampled areas follow the layout instead of fixed
  // heights.
  auto rowTop = [&](std::size_t s) { return view_->tbView()->rectForRowAtIndexPath(ui::IndexPath(s, 0)).minY(); };
  // The table sits 8 points left of the view, so the icons begin near x 17.
  for (const auto& i : icons) {
    SCOPED_TRACE(i.section);
    // The icon area spans x 10 to 55 and the title area x 60 to 120, so neither can pass on the
    // other's ink.
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(10, rowTop(i.section) + 5, 45, 26), i.r, i.g, i.b));
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(60, rowTop(i.section) + 5, 60, 26), 0, 0, 0, 60))
        << "black title";
  }
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(10, rowTop(3) + 5, 45, 26), 0xd9, 0x53, 0x4f))
      << "the disband row has no icon";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(60, rowTop(3) + 5, 60, 26), 0, 0, 0, 60));
  EXPECT_GT(rowTop(1) - rowTop(0), GroupAddtionalView::kRowHeight) << "one row per section, apart";
  EXPECT_FALSE(probe(*image, 232 + 11, rowTop(0) + 7 + 11).clear()) << "the switch mark";
}

}  // namespace
}  // namespace group_addtional_view_test
