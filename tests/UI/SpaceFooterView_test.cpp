// The personal space footer built from its two layouts (tags, presses, the counts, crush,
// friend and praise states, updates for components a layout lacks) and the timeline section
// head; renders of both footers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Space/Models/DMSpaceInfo.h"
#include "UI/Space/Views/SpaceFooterView.h"
#include "UI/Space/Views/SpaceFooterViewDelegate.h"
#include "UI/Space/Views/SpaceInfoSectionHeader.h"
#include "tests/UI/ControlsTestSupport.h"

namespace space_footer_view_test {
namespace {

using controls_test::probe;

// Keeps the type of each reported press in arrival order, so a test can compare the whole
// sequence, including order and repeats.
class RecordingPage : public SpaceFooterViewDelegate {
 public:
  void handlePressWithComponentType(int type) override { presses.push_back(type); }
  std::vector<int> presses;
};

// Holds one footer at a time in the test window and collects the Debug log lines, which is how the
// tests see lookups that find no component.
class SpaceFooterViewTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    page = std::make_shared<RecordingPage>();
    base::Logger::setMinimumLevel(base::LogLevel::Debug);
    // The sink captures this fixture, so TearDown has to clear it before debugLines is destroyed.
    // Lines of other levels are dropped and do not affect the counts.
    base::Logger::setSink([this](base::LogLevel level, const std::string& line) {
      if (level == base::LogLevel::Debug) debugLines.push_back(line);
    });
  }
  void TearDown() override {
    base::Logger::setSink({});
    base::Logger::setMinimumLevel(previousLevel);
    // A test may never call load(), as the section header test does, so the footer can still be
    // null here.
    if (footer) footer->removeFromSuperview();
    footer.reset();
    ControlsTest::TearDown();
  }
  // Replaces the footer of an earlier call, so a reference from that call must not be used
  // afterwards. The page stays the same, and its recorded presses carry over.
  SpaceFooterView& load(const std::string& layout) {
    if (footer) footer->removeFromSuperview();
    footer = SpaceFooterView::loadFromLayout(layout);
    EXPECT_TRUE(footer) << layout;
    footer->setDelegate(page);
    window_->addSubview(footer);
    env_.runUntilIdle();
    return *footer;
  }
  std::string title(int type) const {
    auto* label = dynamic_cast<ui::Label*>(footer->viewWithTag(type + 1000));
    return label ? label->text() : "<none>";
  }
  // Same lookup with an offset of 2000, so the count of type 2 has tag 2002.
  std::string field(int type) const {
    auto* label = dynamic_cast<ui::Label*>(footer->viewWithTag(type + 2000));
    return label ? label->text() : "<none>";
  }
  // A missing image view also gives false, so false alone does not prove that the image exists.
  bool imageHighlighted(int type) const {
    auto* image = dynamic_cast<ui::ImageView*>(footer->viewWithTag(type + 3000));
    return image && image->isHighlighted();
  }

  // Read while the fixture is constructed, before SetUp lowers the level, so TearDown can put the
  // earlier level back.
  base::LogLevel previousLevel = base::Logger::minimumLevel();
  std::vector<std::string> debugLines;
  std::shared_ptr<RecordingPage> page;
  std::shared_ptr<SpaceFooterView> footer;
};

TEST_F(SpaceFooterViewTest, LayoutsHoldTaggedComponentsThatReportTheirType) {
  struct Case {
    const char* layout;
    double height;
    std::vector<int> types;
  };
  // The types are listed in the order they are tapped, so the same list is also the expected
  // sequence of presses. Only the own layout has type 10; only the other has 2, 7, 8 and 9.
  for (const Case& c : {Case{"MySpaceFooterView", 64, {3, 4, 5, 6, 10}},
                        Case{"OtherSpaceFooterView", 136, {2, 3, 4, 5, 6, 7, 8, 9}}}) {
    SCOPED_TRACE(c.layout);
    // Both cases share one page, so the presses of the first layout would otherwise count in the
    // second.
    page->presses.clear();
    SpaceFooterView& f = load(c.layout);
    EXPECT_EQ(f.bounds().size.height, c.height);
    for (int type : c.types) {
      ui::View* component = f.componentViewForType(type);
      ASSERT_TRUE(component) << type;
      EXPECT_TRUE(dynamic_cast<ui::Label*>(f.viewWithTag(type + 1000))) << type;
      EXPECT_TRUE(dynamic_cast<ui::ImageView*>(f.viewWithTag(type + 3000))) << type;
      EXPECT_LE(component->frame().maxY(), c.height) << type;
      driver_->tap(*component);
    }
    env_.runUntilIdle();
    EXPECT_EQ(page->presses, c.types);
  }
  // An unknown layout name gives null, not an empty footer.
  EXPECT_FALSE(SpaceFooterView::loadFromLayout("NoSuchFooter"));
}

TEST_F(SpaceFooterViewTest, SpaceInfoFillsTheCountsTheLayoutHas) {
  // The five counts all differ, so a count written to the wrong component shows up as a wrong
  // number.
  DMSpaceInfo info;
  info.praise_count = 11;
  info.group_count = 3;
  info.self_message_count = 42;
  info.gift_count = 7;
  info.leave_message_count = 19;
  struct Case {
    const char* layout;
    std::string praise;
  };
  for (const Case& c : {Case{"MySpaceFooterView", "<none>"}, Case{"OtherSpaceFooterView", "11"}}) {
    SCOPED_TRACE(c.layout);
    load(c.layout).updateWithSpaceInfo(info);
    // Drops what loading and the first update logged, so the check covers exactly one update. The
    // own layout has no type 2 and must still stay silent.
    debugLines.clear();
    footer->updateWithSpaceInfo(info);
    EXPECT_TRUE(debugLines.empty()) << "nothing logged for a missing praise component";
    EXPECT_EQ(field(2), c.praise);
    EXPECT_EQ(field(3), "3");
    EXPECT_EQ(field(4), "42");
    EXPECT_EQ(field(5), "7");
    EXPECT_EQ(field(6), "19");
  }
}

TEST_F(SpaceFooterViewTest, CrushFriendAndPraiseStates) {
  struct Case {
    bool related, isFriend;
    std::string crushTitle, friendTitle;
  };
  SpaceFooterView& f = load("OtherSpaceFooterView");
  // The cases run on one footer. Crush goes off, on, on, off and friend goes off, on, off, on, so
  // both titles must also change back.
  for (const Case& c : {Case{false, false, "暗恋Ta", "加好友"}, Case{true, true, "解暗恋", "发消息"},
                        Case{true, false, "解暗恋", "加好友"}, Case{false, true, "暗恋Ta", "发消息"}}) {
    SCOPED_TRACE(c.crushTitle + c.friendTitle);
    f.updateWithRelated(c.related, c.isFriend);
    EXPECT_EQ(title(7), c.crushTitle);
    EXPECT_EQ(title(8), c.friendTitle);
    EXPECT_EQ(imageHighlighted(7), c.related);
    EXPECT_EQ(imageHighlighted(8), c.isFriend);
    // With a number as second argument the call sets the field of type 7, here to "5", and must
    // leave the crush title as the flag demands.
    f.updateWithRelated(c.related, 5);
    EXPECT_EQ(title(7), c.crushTitle);
    EXPECT_EQ(field(7), "5");
  }
  f.updateWithPraiseFlag(false, 8);
  EXPECT_EQ(title(2), "赞");
  EXPECT_EQ(field(2), "8");
  // The count follows the latest call, 8 and later 10, while the title stays at its praised text
  // once a true flag has come in.
  f.updateWithPraiseFlag(true, 9);
  f.updateWithPraiseFlag(false, 10);
  EXPECT_EQ(title(2), "已赞") << "a later NO never resets the praise title";
  EXPECT_EQ(field(2), "10");
}

TEST_F(SpaceFooterViewTest, UpdatesForMissingComponentsOnlyLog) {
  SpaceFooterView& f = load("MySpaceFooterView");
  debugLines.clear();
  f.updateWithRelated(true, true);
  f.updateWithPraiseFlag(true, 4);
  // The value comes first and the type second: this asks for the value 3 on type 12, which the
  // layout lacks, so the log line names 12.
  f.setComponentFieldValue(3, 12);
  // Stops the test on a wrong size, because the checks below index into the lines.
  ASSERT_EQ(debugLines.size(), 6u);
  EXPECT_NE(debugLines[0].find("无法找到类型为7的image view"), std::string::npos) << debugLines[0];
  EXPECT_NE(debugLines[2].find("无法找到类型为7的title label"), std::string::npos) << debugLines[2];
  EXPECT_NE(debugLines[4].find("无法找到类型为2的title label"), std::string::npos) << debugLines[4];
  EXPECT_NE(debugLines[5].find("无法找到类型为12的field label"), std::string::npos) << debugLines[5];
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(debugLines[5].rfind("<DEBUG>(", 0), 0u);
}

TEST_F(SpaceFooterViewTest, SectionHeaderShowsYearAndMonth) {
  auto head = base::make<SpaceInfoSectionHeader>(gfx::Rect(0, 0, 320, 90));
  head->updateWithYear(2013, 9);
  EXPECT_EQ(head->yearLabel()->text(), "2013");
  EXPECT_EQ(head->monthLabel()->text(), "9月");
  EXPECT_EQ(head->titleLabel()->text(), "心历");
  EXPECT_EQ(head->monthLabel()->frame(), gfx::Rect(200, 30, 100, 60));
  // A grouped format would give a text such as "12,345".
  head->updateWithYear(12345, 12);
  EXPECT_EQ(head->yearLabel()->text(), "12345") << "no grouping";
}

TEST_F(SpaceFooterViewTest, RendersBothFooters) {
  DMSpaceInfo info;
  info.group_count = 2;
  info.self_message_count = 30;
  // The own footer has to be rendered before the second load() replaces it.
  SpaceFooterView& mine = load("MySpaceFooterView");
  mine.updateWithSpaceInfo(info);
  auto own = controls_test::render(mine, "space_footer_own");
  ASSERT_TRUE(own);
  EXPECT_TRUE(probe(*own, 2, 2).near(255, 255, 255, 4)) << "component background";
  // Text is searched for over a rectangle, since the exact pixels of a glyph cannot be pinned to
  // one point.
  EXPECT_TRUE(controls_test::hasInk(*own, gfx::Rect(0, 20, 63, 30), 59, 159, 196, 40)) << "group count";
  SpaceFooterView& other = load("OtherSpaceFooterView");
  other.updateWithSpaceInfo(info);
  other.updateWithRelated(true, false);
  other.updateWithPraiseFlag(true, 3);
  auto theirs = controls_test::render(other, "space_footer_other");
  ASSERT_TRUE(theirs);
  // Half a point above y 64, where the rectangle searched for the second row begins.
  EXPECT_TRUE(probe(*theirs, 160, 63.5).near(225, 225, 225, 6)) << "gap between the rows";
  EXPECT_TRUE(controls_test::hasInk(*theirs, gfx::Rect(0, 64, 106, 71), 224, 122, 151, 40)) << "crush on";
}

}  // namespace
}  // namespace space_footer_view_test
