// The group chat line: the personal-message bubble read from a "_groups_chat" row, the sender's
// name under other members' avatars, the user's own lines (from any device) on the right, the
// row height rule, and a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/MyGroup/Views/GroupChatCell.h"
#include "UI/PersonalMessage/Views/PMAttachmentView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace group_chat_cell_test {
namespace {

using base::Value;

// A row whose publisher equals this ID counts as the user's own line.
constexpr const char* kMe = "1001";

// Values are passed as strings, the time and status included. The message ID is made from the
// text, so rows with different texts get different IDs. Status "0" is the default; "1" makes an
// own line show as being sent.
Value row(const std::string& text, const std::string& publisher, const std::string& name,
          const std::string& attachment = "", const std::string& status = "0") {
  return Value::dictionary({{"_groups_chat_message", Value("m-" + text)},
                            {"_groups_chat_text", Value(text)},
                            {"_groups_chat_attachment", Value(attachment)},
                            {"_groups_chat_time", Value("1400000000000")},
                            {"_groups_chat_status", Value(status)},
                            {"_groups_chat_publisher", Value(publisher)},
                            {"_groups_chat_name", Value(name)},
                            {"_groups_chat_avatar", Value("")},
                            {"_groups_chat_special_emo", Value("")},
                            {"_groups_chat_owner", Value("g1")}});
}

class GroupChatCellTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The cell decides whose line it is from the session's account, so this must be set before a
    // cell gets its row.
    CampusSingleton::sharedInstance()->setAccount(
        Value::dictionary({{"userID", Value(kMe)}, {"name", Value("我自己")}}));
  }
  void TearDown() override {
    Global::resetForTesting();
    // The session outlives the test, so the account is emptied to keep later tests from running as
    // this user.
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary());
    ControlsTest::TearDown();
  }
  // The frame gets the height computed for this very row before setData, so the cell lays itself
  // out in its final size.
  std::shared_ptr<GroupChatCell> cellFor(const Value& r) {
    auto cell = base::make<GroupChatCell>(ui::TableViewCellStyle::Default, GroupChatCell::kReuseIdentifier, 320.0);
    cell->setFrame(gfx::Rect(0, 0, 320, GroupChatCell::getCellHeight(r, 320)));
    cell->setData(r);
    return cell;
  }
};

TEST_F(GroupChatCellTest, NameUnderOtherMembersAvatarsAndTheRowHeightRule) {
  // meta_data is JSON inside a JSON string, hence the escaped quotes; the picture's size has to be
  // parsed out of that inner text.
  const std::string picture =
      R"([{"contentType":"7","item_fileType":"3","meta_data":"{\"thumbnailWidth\":400,\"thumbnailHeight\":300}"}])";
  struct Case {
    const char* name;
    Value row;
    bool mine;
  };
  // Ownership follows the publisher alone. A line from another device is the user's own although
  // this device did not send it, and an empty publisher counts as someone else.
  const Case cases[] = {
      {"other member, one line", row("好", "2002", "王同学"), false},
      {"other member, long name", row("好", "2002", "一个特别特别长的名字的同学"), false},
      {"other member, picture", row("", "2002", "王同学", picture), false},
      {"own line", row("嗯", kMe, "我自己"), true},
      {"own line sent from another device", row("电脑上发的", kMe, "我自己", "", "0"), true},
      {"line without a publisher", row("谁发的", "", ""), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = cellFor(c.row);
    EXPECT_EQ(c.mine, cell->isMySelf());
    EXPECT_FALSE(cell->currentPM());
    // No request buttons, tip or shared-link panel for a group line.
    EXPECT_TRUE(cell->acceptBtn().isHidden());
    EXPECT_TRUE(cell->rejectBtn().isHidden());
    EXPECT_TRUE(cell->tipLB().frame().isEmpty());
    EXPECT_TRUE(cell->contentBgView().isHidden());

    const gfx::Rect avatar = cell->avatarButton().frame();
    // Own lines put the avatar at 320 - 46.5 = 273.5, the others at 10.
    EXPECT_DOUBLE_EQ(c.mine ? 320 - 46.5 : 10, avatar.minX());
    const gfx::Rect name = cell->userName()->frame();
    EXPECT_EQ(c.mine, cell->userName()->isHidden());
    if (c.mine) {
      // The label is emptied as well as hidden, so a reused cell keeps no frame from another
      // member's line.
      EXPECT_TRUE(name.isEmpty());
    } else {
      EXPECT_NEAR(5.62, name.minX(), 0.01);
      EXPECT_DOUBLE_EQ(46.5, name.minY());
      // The width is the same for the short and the long name; a long one shrinks its font, down
      // to 10, instead of widening the label.
      EXPECT_NEAR(43.8, name.width(), 0.01);
      EXPECT_DOUBLE_EQ(20, name.height());
      EXPECT_EQ(gfx::TextAlignment::Center, cell->userName()->textAlignment());
      EXPECT_TRUE(cell->userName()->adjustsFontSizeToFitWidth());
      EXPECT_DOUBLE_EQ(10, cell->userName()->minimumFontSize());
    }
    // The expected height is built from the same parser and measuring functions the views use, so
    // the test pins how the parts add up and not the fonts' own sizes.
    Value items = Value::array();
    for (const auto& info : ContentInfo::parseAttachment(c.row["_groups_chat_attachment"].stringValue()))
      items.append(Value(info));
    const double A = PMAttachmentView::viewHeightForAttachments(items);
    const double H = TTTabrinStyledTextLabel::getContentViewHeightWithContent(
        c.row["_groups_chat_text"].stringValue(), 200, 16, 0);
    // The second argument is 0 here and 320 in cellFor; the rule must hold without a real width,
    // as the text is measured at 200. If A were 0 and H 20, the row would be 80 high and the name,
    // ending at 46.5 + 20 = 66.5, would fit.
    const double height = GroupChatCell::getCellHeight(c.row, 0);
    EXPECT_DOUBLE_EQ(A + H + 60, height);
    // The name label fits inside the row.
    EXPECT_LE(46.5 + 20, height);
  }
}

// One cell goes from another member's line to an own line and back, so the name's frame has to
// vanish and then return, with nothing left over from the row before.
TEST_F(GroupChatCellTest, AReusedCellFollowsEachRow) {
  auto cell = cellFor(row("第一句", "2002", "王同学"));
  EXPECT_FALSE(cell->userName()->frame().isEmpty());
  cell->setData(row("第二句", kMe, "我自己", "", "1"));
  EXPECT_TRUE(cell->userName()->frame().isEmpty());
  EXPECT_EQ("发送中...", cell->dateLabel()->text());
  cell->setData(row("@小李(3003) 看这里", "2002", "王同学"));
  EXPECT_FALSE(cell->userName()->frame().isEmpty());
  EXPECT_EQ("王同学", cell->userName()->text());
  // A mention stays in the text of a group line.
  EXPECT_NE(std::string::npos, cell->contentMsgView()->contentStr().find("@小李(3003)"));
}

TEST_F(GroupChatCellTest, RendersOtherMembersLineWithTheirName) {
  const Value r = row("周末一起去拍照吗？", "2002", "王同学");
  auto cell = cellFor(r);
  // With a white background, a pixel inside the bubble that is not white can be taken as the
  // bubble's own drawing.
  cell->setBackgroundColor(gfx::Color::white());
  // Layout is forced now, because the frames read below must match the picture.
  cell->layoutIfNeeded();
  auto image = controls_test::render(*cell, "group_chat_cell");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::hasInk(*image, cell->userName()->frame(), 170, 170, 170, 60));
  const gfx::Rect bubble = cell->bubbleView().frame();
  EXPECT_FALSE(controls_test::probe(*image, bubble.minX() + 12, bubble.minY() + 12).near(255, 255, 255, 3));
}

}  // namespace
}  // namespace group_chat_cell_test
