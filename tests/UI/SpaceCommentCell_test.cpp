#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/SpaceCommentCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace space_comment_cell_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;
using Comment = std::shared_ptr<DMSpaceComments>;

constexpr const char* kMe = "20001";
constexpr const char* kOther = "30002";
constexpr const char* kThird = "40003";
constexpr double kWidth = 320;
// Thirty wide characters: two lines in the 265-point text column.
constexpr const char* kTwoLines = "今天的讲座很精彩老师讲得清楚明白我们都学到了很多东西谢谢大家";

// Every line 20 high, so a two-line text measures exactly 40.
class TwentyPointLines : public gfx::FakeTextMeasurer {
 public:
  double lineHeight(const gfx::Font& /*font*/) override { return 20; }
};

std::shared_ptr<ContentInfo> voice() {
  auto item = base::make<ContentInfo>();
  item->contentType = "7";
  item->itemType = std::to_string(ContentInfo::kVoice);
  item->itemURL = "/voices/c.amr";
  item->setDuration("4");
  return item;
}

std::shared_ptr<ContentInfo> picture() {
  auto item = base::make<ContentInfo>();
  item->contentType = "7";
  item->itemType = std::to_string(ContentInfo::kPicture);
  item->itemURL = "/pics/c";
  item->itemSubURL = "/pics/c";
  return item;
}

Comment makeComment(const std::string& by, const std::string& text,
                    std::vector<std::shared_ptr<ContentInfo>> items = {},
                    const std::string& floor = "") {
  auto comment = base::make<DMSpaceComments>();
  comment->publisher = by;
  comment->name = by == kMe ? "小周" : "小林";
  comment->messageId = "post-77";
  comment->commentId = "c-" + by;
  comment->floor = floor;
  comment->setContent(text);
  comment->setTime(std::to_string(static_cast<long long>(base::Clock::now() * 1000)));
  base::Value list = base::Value::array();
  for (const auto& item : items) list.append(item);
  comment->contentArray = list;
  return comment;
}

class RecordingHandle : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return base::Value();
  }
  std::vector<std::pair<int, base::Value>> sent;
};

class SpaceCommentCellTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kMe}}));
    CampusSingleton::sharedInstance()->setStudent(
        base::Value::dictionary({{"user_id", kMe}, {"name", "小周"}}));
  }
  void TearDown() override {
    env_.runUntilIdle();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }

  // A row as the comment table builds it: owner fields first, then the fill, sized by the
  // class height at the table's width.
  std::shared_ptr<SpaceCommentCell> row(const Comment& comment, const std::string& publishId = "",
                                        const std::string& spaceOwner = "",
                                        std::shared_ptr<SpaceCommentCell> reuse = nullptr) {
    auto cell = reuse ? reuse : base::make<SpaceCommentCell>();
    cell->setFrame(gfx::Rect(0, 0, kWidth, SpaceCommentCell::cellHeightForData(comment, kWidth)));
    cell->setPublishId(publishId);
    cell->setSpaceOwner(spaceOwner);
    cell->updateWithData(comment);
    cell->layoutIfNeeded();
    return cell;
  }
};

// The class height against the built row: the separator ends 2 points above the bottom the
// rule gives (or the row is the 50-point floor), for every kind of comment.
TEST_F(SpaceCommentCellTest, HeightRuleMatchesTheLaidOutRow) {
  gfx::ScopedTextMeasurer measurer(std::make_shared<TwentyPointLines>());
  ASSERT_EQ(TTTabrinStyledTextLabel::getContentViewHeightWithContent(kTwoLines, 265, 13.5, 0), 40);
  ASSERT_EQ(TTTabrinStyledTextLabel::getContentViewHeightWithContent("好", 265, 13.5, 0), 20);
  const double voiceBlock = AttachmentView::viewHeightForAttachments(
      base::Value::array({base::Value(voice())}));
  const double pictureBlock = AttachmentView::viewHeightForAttachments(
      base::Value::array({base::Value(picture())}));
  struct Case {
    const char* name;
    Comment comment;
    double height;
  };
  const std::vector<Case> cases = {
      {"other, empty", makeComment(kOther, ""), 50},
      {"mine, empty", makeComment(kMe, ""), 50},
      {"other, 40 of text", makeComment(kOther, kTwoLines), 94},
      {"mine, 40 of text", makeComment(kMe, kTwoLines), 80},
      {"other, a line and a voice clip", makeComment(kOther, "好", {voice()}),
       35 + 20 + voiceBlock + 5 + 14 + 5},
      {"mine, a picture only", makeComment(kMe, "", {picture()}), 30 + pictureBlock + 5 + 5},
  };
  for (const Case& c : cases) {
    const double h = SpaceCommentCell::cellHeightForData(c.comment, kWidth);
    EXPECT_DOUBLE_EQ(h, c.height) << c.name;
    auto cell = row(c.comment);
    EXPECT_DOUBLE_EQ(std::max(cell->lineLabel()->frame().maxY() + 2, 50.0), h) << c.name;
    if (!cell->replyView()->isHidden()) {
      EXPECT_DOUBLE_EQ(cell->replyView()->frame().maxY() + 2, cell->lineLabel()->frame().minY())
          << c.name;
    }
  }
}

// What a row shows and allows per kind of comment: the reply hint on other users' comments,
// the delete right of commenter, publisher and space owner, the floor after the time.
TEST_F(SpaceCommentCellTest, FillShowsHintRightsAndFloorByComment) {
  struct Case {
    const char* name;
    const char* by;
    std::string publishId;
    std::string spaceOwner;
    std::string floor;
    bool hint;
    bool deletable;
  };
  const std::vector<Case> cases = {
      {"my own", kMe, kOther, kOther, "", false, true},
      {"on my post", kOther, kMe, kThird, "0", true, true},
      {"in my space", kOther, kThird, kMe, "12", true, true},
      {"elsewhere", kOther, kThird, kThird, "3", true, false},
      {"owner sets nothing", kOther, "", "", "", true, false},
  };
  for (const Case& c : cases) {
    auto comment = makeComment(c.by, "说得好");
    comment->floor = c.floor;
    auto cell = row(comment, c.publishId, c.spaceOwner);
    EXPECT_EQ(cell->replyView()->isHidden(), !c.hint) << c.name;
    EXPECT_EQ(cell->canNotBeDeleted(), !c.deletable) << c.name;
    EXPECT_EQ(cell->spaceId(), "post-77");
    EXPECT_EQ(cell->contentId(), "c-" + std::string(c.by));
    EXPECT_EQ(cell->floorLB()->text(), "");
    const std::string date = cell->dateLabel()->text();
    ASSERT_FALSE(date.empty()) << c.name;
    const bool floorShown = !c.floor.empty() && c.floor != "0";
    EXPECT_EQ(SpaceCommentCell::isShowFloor(*comment), floorShown) << c.name;
    if (floorShown) {
      const std::string tail = "  " + c.floor + "楼";
      ASSERT_GT(date.size(), tail.size());
      EXPECT_EQ(date.substr(date.size() - tail.size()), tail) << c.name;
    } else {
      EXPECT_EQ(date.find("楼"), std::string::npos) << c.name;
    }
    EXPECT_EQ(cell->avatarBtn()->frame(), gfx::Rect(5, 10, 35, 35));
    EXPECT_EQ(cell->nameLabel()->frame(), gfx::Rect(50, 10, 130, 15));
    EXPECT_EQ(cell->dateLabel()->frame(), gfx::Rect(190, 8, 125, 15));
    ASSERT_TRUE(cell->avatarBtn()->user());
    EXPECT_EQ(cell->avatarBtn()->user()->user_id, c.by);
    EXPECT_EQ(cell->nameLabel()->user(), cell->avatarBtn()->user());
  }
}

// Text, voice, answers and gifts: what the text column holds, and the answer to the current
// user's warm background, which a reused row loses at its next fill.
TEST_F(SpaceCommentCellTest, ContentByKindAndReuseClearsTheAnswerBackground) {
  auto text = row(makeComment(kOther, "周末一起去图书馆"));
  EXPECT_FALSE(text->contentMsgView()->isHidden());
  EXPECT_EQ(text->contentMsgView()->frame().origin, gfx::Point(50, 30));
  EXPECT_EQ(text->contentMsgView()->frame().size.width, 265);
  EXPECT_TRUE(text->attachmentView()->isHidden());

  auto clip = row(makeComment(kMe, "", {voice()}));
  EXPECT_TRUE(clip->contentMsgView()->isHidden());
  EXPECT_FALSE(clip->attachmentView()->isHidden());
  EXPECT_EQ(clip->attachmentView()->frame().origin, gfx::Point(50, 30));

  auto gifted = makeComment(kOther, "送你一朵花");
  gifted->emoArray = base::Value::array({base::Value(DMEmo::initwithName("flower", "/emo/f"))});
  auto giftRow = row(gifted);
  ASSERT_EQ(giftRow->emojArr().size(), 1u);
  EXPECT_EQ(giftRow->emojArr()[0]->name, "flower");

  auto answer = makeComment(kOther, "回复小周：好的");
  answer->reply_userid = kMe;
  answer->reply_username = "小周";
  auto cell = row(answer);
  EXPECT_EQ(cell->contentView().backgroundColor(), gfx::Color::fromRGB255(248, 240, 229));
  const std::string shown = cell->contentMsgView()->contentStr();
  EXPECT_EQ(shown, "回复小周：好的");

  row(makeComment(kThird, "我也去"), "", "", cell);
  EXPECT_EQ(cell->contentView().backgroundColor(), gfx::Color::clear());
  EXPECT_EQ(cell->contentMsgView()->contentStr(), "我也去");
}

// Deleting runs the base's delete and asks the plug-in to delete (post id, comment id).
TEST_F(SpaceCommentCellTest, DeleteSendsPostAndCommentIds) {
  auto handle = std::make_shared<RecordingHandle>();
  Global::registerMessageHandle(handle);
  auto cell = row(makeComment(kMe, "删掉这条"));
  cell->deleteCell();
  ASSERT_EQ(handle->sent.size(), 1u);
  EXPECT_EQ(handle->sent[0].first, 200019);
  const base::Value& arg = handle->sent[0].second;
  ASSERT_TRUE(arg.isArray());
  ASSERT_EQ(arg.count(), 2u);
  EXPECT_EQ(arg[0].string(), "post-77");
  EXPECT_EQ(arg[1].string(), "c-20001");
}

// Three rows as a list shows them: another user's comment with its floor and reply mark, an
// answer to the current user on its warm ground, and the user's own voice clip.
TEST_F(SpaceCommentCellTest, RendersCommentRows) {
  auto list = ui::View::create(gfx::Rect(0, 0, kWidth, 0));
  list->setBackgroundColor(gfx::Color::white());
  auto first = makeComment(kOther, "周末一起去图书馆自习吧，三楼靠窗的位置很安静", {}, "12");
  auto answer = makeComment(kThird, "回复小周：好的，八点见");
  answer->reply_userid = kMe;
  answer->reply_username = "小周";
  auto clip = makeComment(kMe, "", {voice()});
  std::vector<std::shared_ptr<SpaceCommentCell>> cells;
  double y = 0;
  for (const auto& comment : {first, answer, clip}) {
    auto cell = row(comment);
    cell->setFrame(gfx::Rect(0, y, kWidth, cell->frame().size.height));
    cell->layoutIfNeeded();
    y += cell->frame().size.height;
    list->addSubview(cell);
    cells.push_back(cell);
  }
  list->setFrame(gfx::Rect(0, 0, kWidth, y));
  window_->addSubview(list);
  list->layoutIfNeeded();
  auto image = render(*list, "space-comment-rows");
  ASSERT_TRUE(image);

  const gfx::Rect r0 = cells[0]->frame();
  const gfx::Rect r1 = cells[1]->frame();
  const gfx::Rect r2 = cells[2]->frame();
  // The plain row stays white beside its text; the answer is warm; its separator is grey.
  EXPECT_TRUE(probe(*image, 250, r0.minY() + 3).near(255, 255, 255, 4)) << probe(*image, 250, r0.minY() + 3);
  EXPECT_TRUE(probe(*image, 300, r1.minY() + 28).near(248, 240, 229, 4)) << probe(*image, 300, r1.minY() + 28);
  const gfx::Rect line = cells[0]->lineLabel()->frame();
  EXPECT_TRUE(probe(*image, 160, r0.minY() + line.midY()).near(240, 240, 240, 8))
      << probe(*image, 160, r0.minY() + line.midY());
  // Ink: the name, the comment text, the floor after the time, the reply mark and hint.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(50, r0.minY() + 10, 60, 15), 0x7a, 0x7a, 0x7a, 40));
  EXPECT_TRUE(hasInk(*image, gfx::Rect(50, r0.minY() + 30, 200, 18), 0x8e, 0x8e, 0x8e, 40));
  EXPECT_TRUE(hasInk(*image, gfx::Rect(270, r0.minY() + 8, 45, 15), 192, 192, 192, 50));
  const gfx::Rect hint = cells[0]->replyView()->frame();
  EXPECT_TRUE(hasInk(*image, gfx::Rect(hint.minX() + 4, r0.minY() + hint.minY(), 10, 14), 0xb0, 0xb0,
                     0xb0, 30));
  EXPECT_TRUE(hasInk(*image, gfx::Rect(hint.minX() + 16, r0.minY() + hint.minY(), 24, 14), 0xb0,
                     0xb0, 0xb0, 40));
  // The own voice clip: its strip in the text column, and no reply hint.
  EXPECT_TRUE(cells[2]->replyView()->isHidden());
  EXPECT_TRUE(probe(*image, 50 + 60, r2.minY() + 30 + 15).near(255, 251, 255, 6))
      << probe(*image, 110, r2.minY() + 45);
  // The avatars sit at the left of every row.
  for (const gfx::Rect& r : {r0, r1, r2})
    EXPECT_FALSE(probe(*image, 22, r.minY() + 27).near(255, 255, 255, 4)) << probe(*image, 22, r.minY() + 27);
}

}  // namespace
}  // namespace space_comment_cell_test
