/*
 * Fills duel comment rows as a comment table would and checks their heights, frames, delete
 * message and drawn pixels. duelComment builds a comment from its author, text and the user it
 * answers, and fill sizes the row with the class height before updating it and laying it out, so
 * the height and the layout have to agree. What a row shows depends on the signed-in user, which
 * the fixture sets before a test and releases after it. The height test fixes the line height to
 * get exact numbers, while the rendering test stacks three rows and probes the picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/PK/Views/PKCommentCell.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace pk_comment_cell_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;
using Comment = std::shared_ptr<DMSpaceComments>;

// The signed-in user. A comment published by this id counts as the user's own, and one answering
// it gets the warm ground.
constexpr const char* kMe = "20001";
constexpr const char* kOther = "30002";
constexpr double kWidth = 320;

// Every line 20 high, so a text measures 20 per line.
class PKTwentyPointLines : public gfx::FakeTextMeasurer {
 public:
  // Ignores the font, so the heights expected below do not depend on the text size the row
  // chooses.
  double lineHeight(const gfx::Font& /*font*/) override { return 20; }
};

// An empty `answers` makes a plain comment; otherwise it is the id of the user being answered.
Comment duelComment(const std::string& by, const std::string& text, const std::string& answers = "") {
  auto comment = base::make<DMSpaceComments>();
  comment->publisher = by;
  comment->name = by == kMe ? "小周" : "小林";
  comment->messageId = "pk-501";
  // The size is in bytes: "加油" by 20001 gives c-20001-6. Two comments of one author with texts of
  // equal byte length would share an id, so rows that must differ need different lengths.
  comment->commentId = "c-" + by + "-" + std::to_string(text.size());
  comment->reply_userid = answers;
  comment->setContent(text);
  // The time is a string of whole milliseconds. Without the cast, to_string on a double would add
  // decimals.
  comment->setTime(std::to_string(static_cast<long long>(base::Clock::now() * 1000)));
  return comment;
}

// Takes the place of the outbox: it records the message type and argument, sends nothing on and
// answers with an empty value.
class PKRecordingHandle : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return base::Value();
  }
  std::vector<std::pair<int, base::Value>> sent;
};

class PKCommentCellTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Starts from empty global state and then signs the user in. The account names the id userID
    // and the student record names it user_id, and both must hold the same user.
    Global::resetForTesting();
    CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kMe}}));
    CampusSingleton::sharedInstance()->setStudent(
        base::Value::dictionary({{"user_id", kMe}, {"name", "小周"}}));
  }
  void TearDown() override {
    // Queued work is finished while the session still exists; the singleton it may ask for is
    // released two steps later.
    env_.runUntilIdle();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }

  // A row as a comment table builds it: sized by the class height at the table's width.
  static void fill(PKCommentCell& cell, const Comment& comment, double y = 0) {
    // The height comes from the class method and not from the row, as a table asks for it before
    // it has a row. The layout pass at the end makes the frames readable.
    cell.setFrame(gfx::Rect(0, y, kWidth, PKCommentCell::cellHeightWithComment(comment, kWidth)));
    cell.updateWithComment(comment);
    cell.layoutIfNeeded();
  }
};

// Height, marker, delete right and ground per kind of comment, in one reused row: nothing of a
// comment survives the next fill, and the marker ends where the class height's bottom inset
// begins.
TEST_F(PKCommentCellTest, FillAndHeightByKindOfComment) {
  gfx::ScopedTextMeasurer measurer(std::make_shared<PKTwentyPointLines>());
  struct Case {
    const char* name;
    Comment comment;
    double height;
    bool marker;
    bool deletable;
    bool warm;
  };
  // The heights add up from the frames checked below. The avatar alone gives 10 + 27 + 10 = 47.
  // Content starts at 30, so a marker without text gives 30 + 14 + 10 = 54, one line of text gives
  // 30 + 20 + 5 + 10 = 65, and a line with the marker under it gives 30 + 20 + 5 + 14 + 10 = 79.
  const std::vector<Case> cases = {
      {"another's, no text", duelComment(kOther, ""), 54, true, false, false},
      {"mine, no text", duelComment(kMe, ""), 47, false, true, false},
      {"another's answer to me", duelComment(kOther, "回复小周：支持擂主", kMe), 79, true, false, true},
      {"mine, a line", duelComment(kMe, "加油"), 65, false, true, false},
      {"another's answer to someone else", duelComment(kOther, "同意", kOther), 79, true, false, false},
  };
  // One row takes all five comments in turn, so a marker, text or warm ground left over from the
  // previous fill would show up in the next case.
  auto cell = base::make<PKCommentCell>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(PKCommentCell::cellHeightWithComment(c.comment, kWidth), c.height);
    fill(*cell, c.comment);
    EXPECT_EQ(cell->replyView()->isHidden(), !c.marker);
    EXPECT_EQ(cell->canNotBeDeleted(), !c.deletable);
    // The warm ground needs an answer to the signed-in user; an answer to someone else keeps the
    // clear one.
    EXPECT_EQ(cell->contentView().backgroundColor(),
              c.warm ? gfx::Color::fromRGB255(248, 240, 229) : gfx::Color::clear());
    EXPECT_EQ(cell->spaceId(), "pk-501");
    EXPECT_EQ(cell->contentId(), c.comment->commentId);
    EXPECT_TRUE(cell->attachmentView()->isHidden());
    EXPECT_EQ(cell->contentMsgView()->isHidden(), c.comment->content().empty());
    if (!c.comment->content().empty()) {
      // The text begins 10 after the avatar, which ends at 37, and stops 10 before the row's right
      // edge: 320 - 47 - 10 = 263.
      EXPECT_EQ(cell->contentMsgView()->frame(), gfx::Rect(47, 30, 263, 20));
    }
    if (c.marker) {
      EXPECT_EQ(cell->replyView()->frame().size, gfx::Size(40, 14));
      EXPECT_DOUBLE_EQ(cell->replyView()->frame().maxX(), kWidth - 10);
      EXPECT_DOUBLE_EQ(cell->replyView()->frame().maxY() + 10, c.height);
    }
    EXPECT_EQ(cell->avatarBtn()->frame(), gfx::Rect(10, 10, 27, 27));
    // The date ends at 310, the same right margin as the text, and the name ends at 175, which
    // leaves 10 between the two.
    EXPECT_EQ(cell->dateLabel()->frame(), gfx::Rect(185, 8, 125, 15));
    EXPECT_EQ(cell->nameLabel()->frame(), gfx::Rect(47, 10, 128, 15));
    ASSERT_TRUE(cell->avatarBtn()->user());
    EXPECT_EQ(cell->avatarBtn()->user()->user_id, c.comment->publisher);
    // Avatar and name must hold the same user object, not two equal ones.
    EXPECT_EQ(cell->nameLabel()->user(), cell->avatarBtn()->user());
  }
}

// The own comment's delete asks the outbox to delete (duel id, comment id).
TEST_F(PKCommentCellTest, DeleteSendsDuelAndCommentIds) {
  // Registered before the delete, so the message arrives here.
  auto handle = std::make_shared<PKRecordingHandle>();
  Global::registerMessageHandle(handle);
  auto cell = base::make<PKCommentCell>();
  auto mine = duelComment(kMe, "删掉这条");
  fill(*cell, mine);
  cell->deleteCell();
  // Ends the test when nothing was sent; the lines below read the first entry.
  ASSERT_EQ(handle->sent.size(), 1u);
  EXPECT_EQ(handle->sent[0].first, 200019);
  const base::Value& arg = handle->sent[0].second;
  ASSERT_TRUE(arg.isArray());
  ASSERT_EQ(arg.count(), 2u);
  // The receiver gets a plain array, so the order carries the meaning: the duel's id first, the
  // comment's second.
  EXPECT_EQ(arg[0].string(), "pk-501");
  EXPECT_EQ(arg[1].string(), mine->commentId);
}

// Three rows as a duel's comment list shows them: the user's own, another user's with the
// marker, and an answer to the user on its warm ground.
TEST_F(PKCommentCellTest, RendersDuelComments) {
  // Starts with no height, because the rows' heights are known only once they are filled; it gets
  // the sum of them after the loop.
  auto list = ui::View::create(gfx::Rect(0, 0, kWidth, 0));
  list->setBackgroundColor(gfx::Color::white());
  std::vector<std::shared_ptr<PKCommentCell>> cells;
  double y = 0;
  for (const auto& comment : {duelComment(kMe, "我押擂主，等着看结果"),
                              duelComment(kOther, "挑战者的照片更好看，投了一票"),
                              duelComment(kOther, "回复小周：擂主这次稳了", kMe)}) {
    auto cell = base::make<PKCommentCell>();
    fill(*cell, comment, y);
    // Each row starts where the previous one ended, so a wrong class height would shift the rows
    // after it.
    y += cell->frame().size.height;
    list->addSubview(cell);
    cells.push_back(cell);
  }
  list->setFrame(gfx::Rect(0, 0, kWidth, y));
  window_->addSubview(list);
  list->layoutIfNeeded();
  auto image = render(*list, "duel-comments");
  ASSERT_TRUE(image);

  const gfx::Rect mine = cells[0]->frame();
  const gfx::Rect other = cells[1]->frame();
  const gfx::Rect answer = cells[2]->frame();
  // White rows beside their text; the answer to the user is beige.
  EXPECT_TRUE(probe(*image, 300, mine.minY() + 3).near(255, 255, 255, 4)) << probe(*image, 300, mine.minY() + 3);
  EXPECT_TRUE(probe(*image, 300, other.minY() + 3).near(255, 255, 255, 4)) << probe(*image, 300, other.minY() + 3);
  EXPECT_TRUE(probe(*image, 300, answer.minY() + 3).near(248, 240, 229, 4)) << probe(*image, 300, answer.minY() + 3);
  // The names and the texts in their greys.
  for (const gfx::Rect& r : {mine, other, answer}) {
    EXPECT_TRUE(hasInk(*image, gfx::Rect(47, r.minY() + 10, 40, 15), 122, 122, 122, 40));
    EXPECT_TRUE(hasInk(*image, gfx::Rect(47, r.minY() + 30, 200, 18), 142, 142, 142, 40));
    // The point (23, 23) lies in the middle of the avatar, which covers 10 to 37 both ways. White
    // there would mean that no picture was drawn.
    EXPECT_FALSE(probe(*image, 23, r.minY() + 23).near(255, 255, 255, 4)) << probe(*image, 23, r.minY() + 23);
  }
  // The "回复" marker on others' rows only.
  EXPECT_TRUE(cells[0]->replyView()->isHidden());
  for (const auto& cell : {cells[1], cells[2]}) {
    // The marker's frame is relative to its row, so the row's top is added to find it in the
    // picture. The rows start at x 0 and need no such shift sideways.
    const gfx::Rect marker = cell->replyView()->frame();
    EXPECT_TRUE(hasInk(*image, gfx::Rect(marker.minX(), cell->frame().minY() + marker.minY(), 40, 14), 176,
                       176, 176, 40));
  }
  // The place where a marker would stand under a single line of text in the user's own row: 30 for
  // the top, 20 for the line and 5 for the gap.
  EXPECT_FALSE(hasInk(*image, gfx::Rect(270, mine.minY() + 30 + 20 + 5, 40, 14), 176, 176, 176, 40));
}

}  // namespace
}  // namespace pk_comment_cell_test
