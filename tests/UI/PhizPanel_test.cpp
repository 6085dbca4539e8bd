// The emoji and gift panel with 0, 5 and 23 owned gifts: pages, cells, send slots, the codes a
// tap inserts (a gift also goes into the session's chosen gifts), the page that follows the
// offset, and a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/PageControl.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/Phiz/Phiz.h"
#include "UI/Common/Views/Phiz/PhizView.h"
#include "UI/Common/Views/Phiz/PhizsViews.h"
#include "UI/Common/Views/Phiz/PhizsViewsDelegate.h"
#include "tests/UI/ControlsTestSupport.h"

namespace phiz_panel_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using Strings = std::vector<std::string>;

// Answers the owned-gifts question with `gifts` rows.
class GiftsHandle : public MessageHandle {
 public:
  // Each type is noted before the filter, so asked holds whatever the panel sends and the
  // gift-count test can demand exactly one gift request per panel and nothing else. Other types
  // get an empty value. Rows count from 1 to gifts, so with gifts at 0 the answer is an empty
  // array.
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    (void)arg;
    asked.push_back(type);
    if (type != kTaskMsgAllEmoticons) return {};
    base::Value rows = base::Value::array();
    for (int i = 1; i <= gifts; ++i) {
      rows.append(base::Value::dictionary({{"_goods_id", base::format("g%d", i)},
                                           {"_goods_name", base::format("礼物%d", i)},
                                           {"_goods_src", base::format("gift/%d.png", i)}}));
    }
    return rows;
  }
  // Read when the question arrives, so it has to be set before the panel is created; build does
  // that.
  int gifts = 0;
  std::vector<int> asked;
};

class Composer : public PhizsViewsDelegate {
 public:
  // Inserted codes and sends go into one list, which lets a test check their order among each
  // other as well as their text.
  void aPhizMeaning(PhizsViews&, const std::string& meaning) override { calls.push_back(meaning); }
  void sendMessage() override { calls.push_back("send"); }
  Strings calls;
};

class PhizPanelTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The session first: making it registers the app's own handler.
    CampusSingleton::sharedInstance()->specialEmo().dictionaryRef()->removeAll();
    Global::registerMessageHandle(handle_);
  }
  void TearDown() override {
    // The chosen gifts belong to the shared session, so a gift tapped in one test would still be
    // counted in the next if it stayed here.
    CampusSingleton::sharedInstance()->specialEmo().dictionaryRef()->removeAll();
    Global::registerMessageHandle(nullptr);
    ControlsTest::TearDown();
  }
  // The frame starts at 568 - 216 = 352, so the panel's lower edge lies at 568. Each call creates
  // a new panel and adds it to the same window; a caller that builds several takes the earlier one
  // out first.
  std::shared_ptr<PhizsViews> build(int gifts) {
    handle_->gifts = gifts;
    auto panel = PhizsViews::create(gfx::Rect(0, 568 - 216, 320, 216));
    panel->setDelegate(composer_);
    window_->addSubview(panel);
    return panel;
  }

  std::shared_ptr<GiftsHandle> handle_ = std::make_shared<GiftsHandle>();
  std::shared_ptr<Composer> composer_ = std::make_shared<Composer>();
};

TEST_F(PhizPanelTest, PagesCellsAndSendSlotsByGiftCount) {
  struct Case {
    int gifts;
    int pages;
    int firstEmojiPage;
    int firstEmojiSlot;
  };
  // A page holds 23 cells, because its 24th slot is the send button. The 58 emoji plus the gifts,
  // divided by 23 and rounded up, give the pages: 58 makes 3, 63 makes 3 and 81 makes 4. The first
  // emoji has the index c.gifts, so 23 gifts fill page 0 and push it to slot 0 of page 1.
  for (const Case c : {Case{0, 3, 0, 0}, Case{5, 3, 0, 5}, Case{23, 4, 1, 0}}) {
    SCOPED_TRACE(c.gifts);
    auto panel = build(c.gifts);
    // The number of emoji must not change with the gifts, which count among the cells but not
    // here.
    EXPECT_EQ(58u, panel->phizDic().count() / 2);
    EXPECT_EQ(c.pages, panel->numberOfPages());
    EXPECT_EQ(c.pages, panel->pageControl()->numberOfPages());
    EXPECT_EQ(PhizsViews::kPageControlTag, panel->pageControl()->tag());
    EXPECT_EQ(gfx::Rect(0, 196, 320, 10), panel->pageControl()->frame());
    EXPECT_EQ(gfx::Size(c.pages * 320.0, 216), panel->scrollView()->contentSize());
    const auto& cells = panel->cells();
    ASSERT_EQ(static_cast<std::size_t>(c.gifts + 58), cells.size());

    // A send button in the 24th slot of every page.
    ASSERT_EQ(static_cast<std::size_t>(c.pages), panel->sendButtons().size());
    for (int page = 0; page < c.pages; ++page) {
      // Slot 23 is column 5 of row 3: 5 * 50 + 10 = 260 across and 3 * 48 = 144 down, moved right
      // by 320 for each page.
      EXPECT_EQ(gfx::Rect(page * 320.0 + 260, 144, 50, 48), panel->sendButtons()[page]->frame());
    }

    // Gifts first, in the order given; emoji 001 follows.
    for (int i = 0; i < c.gifts; ++i) {
      const auto& phiz = *cells[i]->phiz();
      EXPECT_EQ(Phiz::kGift, phiz.type);
      EXPECT_EQ(base::format("[:礼物%d]", i + 1), phiz.phizMeaning);
      EXPECT_EQ(base::format("gift/%d.png", i + 1), phiz.phizImageName);
    }
    const auto& firstEmoji = *cells[c.gifts];
    EXPECT_EQ("emo001", firstEmoji.phiz()->phizImageName);
    EXPECT_EQ("[微笑]", firstEmoji.phiz()->phizMeaning);
    const int slot = c.firstEmojiSlot;
    // Six columns of 50 by 48 start 10 in from the page's left edge. With 5 gifts the first emoji
    // is in slot 5, so x is 5 * 50 + 10 = 260 and y is 0; with 23 gifts it is at x = 320 + 10 =
    // 330.
    EXPECT_EQ(gfx::Rect((slot % 6) * 50.0 + c.firstEmojiPage * 320 + 10, (slot / 6) * 48.0, 50, 48),
              firstEmoji.frame());
    EXPECT_EQ(gfx::Rect(5, 5, 40, 38), firstEmoji.button()->frame());
    // The last emoji: its page's slot after the others.
    const int last = c.gifts + 57;
    // The index splits into page (last / 23) and slot (last % 23). With 5 gifts last is 62: page
    // 2, slot 16, which is column 4 of row 2, so the frame starts at x = 200 + 640 + 10 = 850 and
    // y = 96.
    EXPECT_EQ(gfx::Rect(((last % 23) % 6) * 50.0 + (last / 23) * 320 + 10, ((last % 23) / 6) * 48.0, 50, 48),
              cells.back()->frame());
    EXPECT_EQ("emo058", cells.back()->phiz()->phizImageName);
    EXPECT_EQ("Phiz:<phizImageName:emo058, phizMeaning:[月亮]>", cells.back()->phiz()->description());
    panel->removeFromSuperview();
  }
  EXPECT_EQ((std::vector<int>{kTaskMsgAllEmoticons, kTaskMsgAllEmoticons, kTaskMsgAllEmoticons}),
            handle_->asked);
}

TEST_F(PhizPanelTest, TapsInsertCodesAndRecordTheChosenGift) {
  auto panel = build(5);
  ASSERT_TRUE(driver_->tap(*panel->cells()[1]->button()));
  // With 5 gifts the cells 0 to 4 are gifts, so cell 1 is the second gift and cell 5 is emoji 001.
  ASSERT_TRUE(driver_->tap(*panel->cells()[5]->button()));
  ASSERT_TRUE(driver_->tap(*panel->sendButtons()[0]));
  EXPECT_EQ((Strings{"[:礼物2]", "[微笑]", "send"}), composer_->calls);
  const base::Value chosen = CampusSingleton::sharedInstance()->specialEmo();
  // The emoji tap leaves no record here. The gift is stored under its _goods_id, with the row the
  // handler gave as the value.
  ASSERT_EQ(1u, chosen.count());
  EXPECT_EQ("礼物2", chosen["g2"]["_goods_name"].stringValue());

  // A long press only logs.
  driver_->longPress(panel->cells()[6]->button()->convertPointToView(gfx::Point(20, 20), window_.get()), 1.2);
  EXPECT_EQ(3u, composer_->calls.size());
}

TEST_F(PhizPanelTest, ThePageFollowsTheNearestOffset) {
  auto panel = build(0);
  struct Case {
    double x;
    int page;
  };
  // The offset is rounded to the nearest page and a half goes up: 159 is just under half a page
  // and stays on 0, 160 moves to 1, and 480, one and a half pages, gives 2.
  for (const Case c : {Case{0, 0}, Case{159, 0}, Case{160, 1}, Case{480, 2}, Case{640, 2}}) {
    SCOPED_TRACE(c.x);
    panel->scrollView()->setContentOffset(gfx::Point(c.x, 0));
    EXPECT_EQ(c.page, panel->currentPageIndex());
    EXPECT_EQ(c.page, panel->pageControl()->currentPage());
  }
  // The page control's own action goes back to the page shown.
  panel->scrollView()->setContentOffset(gfx::Point(320, 0));
  // This moves the control's dot but not the scroll view. pageAction then takes the page from the
  // offset, 320 / 320 = 1, and overwrites the 2.
  panel->pageControl()->setCurrentPage(2);
  panel->pageAction(*panel->pageControl());
  EXPECT_EQ(1, panel->pageControl()->currentPage());
}

TEST_F(PhizPanelTest, Renders) {
  auto panel = build(5);
  env_.runUntilIdle();
  auto image = controls_test::render(*panel, "phiz-panel");
  ASSERT_TRUE(image);
  // The point x = 2 lies in the 10-wide margin left of the first column, so no cell covers it and
  // the panel's background shows.
  EXPECT_TRUE(probe(*image, 2, 100).near(244, 246, 245)) << probe(*image, 2, 100);
  // Emoji 001 (a yellow face) in slot 6 of the first page, emoji 002 (a face) first in the
  // second row and emoji 007 (a red heart) last in it.
  EXPECT_TRUE(probe(*image, 285, 12).near(0xf7, 0xc0, 0x2b)) << probe(*image, 285, 12);
  EXPECT_TRUE(probe(*image, 35, 60).near(0xf7, 0xc0, 0x2b)) << probe(*image, 35, 60);
  // After 5 gifts emoji 007 has index 11, which is column 5 of row 1 and centred on x = 285; emoji
  // 002 has index 6, column 0 of the same row, centred on x = 35. Looking for the same red in both
  // places shows that each cell draws its own picture.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(275, 56, 20, 20), 0xf4, 0x43, 0x36, 24)) << probe(*image, 285, 60);
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(25, 56, 20, 20), 0xf4, 0x43, 0x36, 24)) << "a face, not a heart";
  // The send button in the 24th slot.
  EXPECT_TRUE(probe(*image, 285, 150).near(0x29, 0x72, 0xe0)) << probe(*image, 285, 150);
}

}  // namespace
}  // namespace phiz_panel_test
