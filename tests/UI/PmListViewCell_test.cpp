// The conversation row: descriptors of message rows and group chat records, the badge table,
// the preview texts, the deletion state and the delete button's message, the layout against
// the row height, and renders with pixel probes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/PersonalMessage/Models/RecordDescriptor.h"
#include "UI/PersonalMessage/Views/PmListViewCell.h"
#include "UI/Space/Models/UserInfo.h"

namespace pm_list_view_cell_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;

// Keeps each message as a type and argument pair in arrival order and answers with an empty value,
// so a test can check what the cell sent as well as how often.
class Bus : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, base::Value>> sent;
};

// Friend and other party are both "2002", so the name, the alias and the deletion mark used below
// all concern one ID. Content type and time are stored as strings, and attachment and extra take
// JSON as raw text. With the defaults this is a plain text message.
base::Value row(const std::string& text, int contentType = 0, const std::string& attachment = "",
                const std::string& extra = "") {
  return base::Value::dictionary({{"_friends_friend", base::Value("2002")},
                                  {"_friends_name", base::Value("林晓")},
                                  {"_friends_avatar", base::Value("files/avatars/2002.jpg")},
                                  {"_personal_messages_other", base::Value("2002")},
                                  {"_personal_messages_text", base::Value(text)},
                                  {"_personal_messages_content_type", base::Value(std::to_string(contentType))},
                                  {"_personal_messages_attachment", base::Value(attachment)},
                                  {"_personal_messages_extra_contents", base::Value(extra)},
                                  {"_personal_messages_time", base::Value("1400000000000")}});
}

// The keys differ from those of a message row and there is no content type, so the preview can
// only come from the chat text. The logo is empty unless a test passes one.
base::Value groupRecord(const std::string& text, const std::string& logo = "") {
  return base::Value::dictionary({{"_groups_id", base::Value("g77")},
                                  {"_groups_name", base::Value("摄影社")},
                                  {"_groups_logo", base::Value(logo)},
                                  {"_groups_chat_text", base::Value(text)},
                                  {"_groups_chat_time", base::Value("1400000000000")}});
}

// Two items, of which the first is fixed at kind 3, a picture, and only the last carries the
// wanted kind. Reading the first item by mistake would turn voiceItem(6) into a picture preview.
// With voiceItem(3) both items agree, so that case cannot tell them apart.
std::string voiceItem(int kind) {
  return "[{\"contentType\":\"7\",\"item_fileType\":\"3\",\"item_url\":\"files/a.jpg\"},"
         "{\"contentType\":\"7\",\"item_fileType\":\"" + std::to_string(kind) +
         "\",\"item_url\":\"files/b\"}]";
}

class PmListViewCellTest : public controls_test::ControlsTest {
 protected:
  // The signed-in user is 1001, so the rows from 2002 belong to someone else. The base set-up runs
  // first.
  void SetUp() override {
    ControlsTest::SetUp();
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(base::Value::dictionary({{"userID", base::Value("1001")}, {"name", base::Value("我自己")}}));
  }
  // The session and the message handle are shared by the whole process, so the deletion mark, the
  // aliases and the account set by a test are taken back here. Otherwise an alias left for 2002
  // would change the name the next test reads. The base fixture is torn down last.
  void TearDown() override {
    Global::resetForTesting();
    auto session = CampusSingleton::sharedInstance();
    session->deletingPmConversation().removeKey("2002");
    session->setAliasDictionary(base::Value());
    session->setAccount(base::Value::dictionary());
    ControlsTest::TearDown();
  }
  std::shared_ptr<PmListViewCell> cell() {
    auto c = PmListViewCell::loadFromNib();
    EXPECT_TRUE(c);
    c->setFrame(gfx::Rect(0, 0, 320, PmListViewCell::kRowHeight));
    return c;
  }
};

TEST_F(PmListViewCellTest, TheLayoutHoldsItsOutletsInsideTheRow) {
  // Loaded through the registry instead of loadFromNib, because only the loaded result gives
  // outlets by name. Each is compared by pointer with the cell's accessor, which shows that both
  // reach the same view.
  auto loaded = ui::InterfaceRegistry::load(PmListViewCell::kNibName);
  auto c = std::dynamic_pointer_cast<PmListViewCell>(loaded.root());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->reuseIdentifier(), "pmListCell");
  EXPECT_EQ(loaded.outlet<TabrinNameLabel>("nameLabel").get(), c->nameLabel());
  EXPECT_EQ(loaded.outlet<TTTabrinStyledTextLabel>("pmContent").get(), c->pmContent());
  EXPECT_EQ(loaded.outlet<TabrinAvatarButton>("avatarButton").get(), c->avatarButton());
  EXPECT_EQ(loaded.outlet<ui::Label>("time").get(), c->time());
  EXPECT_EQ(loaded.outlet<ui::Label>("count").get(), c->count());
  EXPECT_EQ(loaded.outlet<ui::ImageView>("countImage").get(), c->countImage());
  // An unread count of 3 makes the badge visible, and the layout pass must run before any frame is
  // read.
  c->setData(row("你好"), 3);
  c->layoutIfNeeded();
  const gfx::Rect rowRect(0, 0, 320, PmListViewCell::kRowHeight);
  for (ui::View* part : std::vector<ui::View*>{c->nameLabel(), c->pmContent(), c->avatarButton(), c->time(),
                                               c->count(), c->countImage()}) {
    ASSERT_TRUE(part);
    EXPECT_TRUE(rowRect.contains(part->frame()));
  }
  // Name, preview and badge do not overlap.
  EXPECT_LE(c->nameLabel()->frame().maxY(), c->pmContent()->frame().minY());
  EXPECT_LE(c->pmContent()->frame().maxX(), c->countImage()->frame().minX());
  EXPECT_LE(c->avatarButton()->frame().maxX(), c->nameLabel()->frame().minX());
}

TEST_F(PmListViewCellTest, BadgesByUnreadCount) {
  struct Case {
    int count;
    // The edges matter here: 99 is the last count written out and 100 the first one capped, while
    // zero and negative counts give no text and so no badge.
    const char* text;
  } cases[] = {{-1, ""}, {0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {12345, "99+"}};
  auto c = cell();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.count);
    EXPECT_EQ(PmListViewCell::badgeText(k.count), k.text);
    // One cell serves all cases, so the step from 0 to 1 also shows that a badge hidden by an
    // earlier fill comes back.
    c->setData(row("你好"), k.count);
    const bool shown = std::string(k.text).size() > 0;
    EXPECT_EQ(c->count()->isHidden(), !shown);
    EXPECT_EQ(c->countImage()->isHidden(), !shown);
    // The label's text is compared only while it is visible; what a hidden label holds is left
    // open.
    if (shown) {
      EXPECT_EQ(c->count()->text(), k.text);
    }
  }
  // A group chat row takes the same table.
  c->setWithGroupChatRecord(groupRecord("大家好"), 100);
  EXPECT_EQ(c->count()->text(), "99+");
}

TEST_F(PmListViewCellTest, PreviewTextsAndNames) {
  struct Case {
    const char* name;
    base::Value row;
    const char* preview;
  };
  // Content type 7 makes the preview depend on the last item's kind: 6 voice, 3 picture, 5 video,
  // 4 music, 2 plain file, and nothing for 9. The voice row also has a text, which must not show.
  // Of the extra contents only type 54 replaces the text; type 3 and JSON that breaks off leave it
  // alone.
  const Case cases[] = {
      {"plain text", row("明天见"), "明天见"},
      {"shared link wins over text", row("看看", 0, "", "[{\"type\":54,\"url\":\"x\"}]"), "[分享了一个链接]"},
      {"other extra contents keep the text", row("看看", 0, "", "[{\"type\":3}]"), "看看"},
      {"broken extra contents keep the text", row("看看", 0, "", "[{"), "看看"},
      {"voice file: the last item", row("忽略", 7, voiceItem(6)), "[发送了一个语音]"},
      {"picture file", row("", 7, voiceItem(3)), "[发送了一个图片]"},
      {"video file", row("", 7, voiceItem(5)), "[发送了一个视频]"},
      {"music file", row("", 7, voiceItem(4)), "[发送了一个音乐]"},
      {"plain file", row("", 7, voiceItem(2)), "[发送了一个文件]"},
      {"unknown file kind", row("", 7, voiceItem(9)), ""},
      {"file without items", row("", 7, ""), ""},
      {"nothing at all", row(""), ""},
  };
  auto c = cell();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case is checked twice, first through the descriptor and the static preview function,
    // then through a filled cell, so a difference between the two paths shows up.
    auto d = PmListViewCell::descriptorFromPM(k.row, 0);
    EXPECT_EQ(PmListViewCell::previewText(*d), k.preview);
    c->setData(k.row, 0);
    EXPECT_EQ(c->pmContent()->contentStr(), k.preview);
    // An empty preview must leave the label with no styled text at all. As the cell is reused, the
    // empty cases after the file previews also show that the old text is cleared.
    EXPECT_EQ(c->pmContent()->text() != nullptr, std::string(k.preview).size() > 0);
  }

  // A personal row is drawn as a user; an alias wins over the friend's own name.
  auto d = PmListViewCell::descriptorFromPM(row("你好"), 4);
  EXPECT_EQ(d->recordID, "2002");
  EXPECT_TRUE(d->isUser);
  EXPECT_EQ(d->count, 4);
  EXPECT_EQ(d->time, "1400000000000");
  ASSERT_TRUE(d->user);
  EXPECT_EQ(d->user->user_id, "2002");
  EXPECT_EQ(d->user->name, "林晓");
  EXPECT_EQ(d->user->avatar, "files/avatars/2002.jpg");
  // Aliases are keyed by user ID. This one stays in the session until TearDown, so the cell filled
  // below shows it too.
  CampusSingleton::sharedInstance()->setAliasDictionary(base::Value::dictionary({{"2002", base::Value("小林")}}));
  EXPECT_EQ(PmListViewCell::descriptorFromPM(row("你好"), 0)->user->name, "小林");
  c->setData(row("你好"), 0);
  ASSERT_TRUE(c->nameLabel()->user());
  EXPECT_EQ(c->nameLabel()->user()->name, "小林");
  EXPECT_EQ(c->avatarButton()->user()->user_id, "2002");

  // A group chat row: the group's name as plain text, its logo with the group placeholder.
  auto g = PmListViewCell::descriptorFromGroupChatRecord(groupRecord("大家好"), 2);
  EXPECT_EQ(g->recordID, "g77");
  EXPECT_FALSE(g->isUser);
  EXPECT_EQ(g->defaultAvatar, "tabrin_group_default_logo_image");
  EXPECT_EQ(g->user->name, "摄影社");
  // The group's ID is found only in recordID; the user object made for drawing has an empty ID.
  EXPECT_TRUE(g->user->user_id.empty());
  c->setWithGroupChatRecord(groupRecord("大家好"), 2);
  EXPECT_EQ(c->nameLabel()->title(), "摄影社");
  EXPECT_EQ(c->pmContent()->contentStr(), "大家好");
  // The same cell has just shown a text, so this checks that an empty one replaces it.
  c->setWithGroupChatRecord(groupRecord(""), 2);
  EXPECT_EQ(c->pmContent()->contentStr(), "");

  // No time leaves the time line empty.
  base::Value noTime = row("你好");
  noTime.set("_personal_messages_time", base::Value(""));
  c->setData(noTime, 0);
  EXPECT_EQ(c->time()->text(), "");
  c->setData(row("你好"), 0);
  EXPECT_FALSE(c->time()->text().empty());
}

TEST_F(PmListViewCellTest, DeletionStateAndTheDeleteButton) {
  auto bus = std::make_shared<Bus>();
  Global::registerMessageHandle(bus);
  auto c = cell();
  window_->addSubview(c);
  c->setData(row("你好"), 1);
  EXPECT_TRUE(c->gestureFlag()) << "a normal row may enter delete mode";
  // The message is looked for only after the loop has run idle, so the test does not depend on
  // whether it is sent at once or from a queued task.
  c->deleteCell();
  env_.runUntilIdle();
  ASSERT_EQ(bus->sent.size(), 1u);
  EXPECT_EQ(bus->sent[0].first, 100036);
  // The argument is the bare conversation ID as a string, not the row.
  EXPECT_EQ(bus->sent[0].second.stringValue(), "2002");

  // The plug-in marks the conversation 2 while the delete is under way.
  CampusSingleton::sharedInstance()->deletingPmConversation().set("2002", base::Value(2));
  // The row is filled again because the mark was set after the last fill, and these checks read
  // what setData makes of it.
  c->setData(row("你好"), 1);
  EXPECT_EQ(c->time()->text(), "删除中...");
  EXPECT_FALSE(c->gestureFlag()) << "a row being deleted cannot enter delete mode again";
  // Any other mark shows the normal row.
  CampusSingleton::sharedInstance()->deletingPmConversation().set("2002", base::Value(202));
  // Only the value 2 counts as being deleted: with 202 in the same place the row shows its time
  // again.
  c->setData(row("你好"), 1);
  EXPECT_NE(c->time()->text(), "删除中...");
  EXPECT_FALSE(c->time()->text().empty());
  c->removeFromSuperview();
}

TEST_F(PmListViewCellTest, RendersEachRowKind) {
  struct Case {
    const char* name;
    bool group;
    base::Value row;
    int count;
  };
  // The counts cover one digit, two digits, the capped "99+" and no badge. The voice row has no
  // text of its own, so any preview ink must come from the replacement text.
  const Case cases[] = {
      {"pmlist-text", false, row("今天下午去图书馆吗？"), 3},
      {"pmlist-voice", false, row("", 7, voiceItem(6)), 100},
      {"pmlist-no-badge", false, row("好的"), 0},
      {"pmlist-group", true, groupRecord("周末一起去拍照"), 12},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh cell for each picture keeps the state of one case out of the next.
    auto c = cell();
    window_->addSubview(c);
    if (k.group) {
      c->setWithGroupChatRecord(k.row, k.count);
    } else {
      c->setData(k.row, k.count);
    }
    env_.runUntilIdle();
    auto image = render(*c, k.name);
    ASSERT_TRUE(image);
    // The name's grey ink, the preview's light-grey ink.
    EXPECT_TRUE(hasInk(*image, c->nameLabel()->frame(), 141, 141, 141, 40));
    EXPECT_TRUE(hasInk(*image, c->pmContent()->frame(), 170, 170, 170, 50));
    // The red badge only with unread messages.
    const gfx::Rect badge = c->countImage()->frame();
    const auto centreLeft = probe(*image, badge.minX() + 5, badge.midY());
    // The comparison works both ways: with unread messages the pixel near the badge's left edge
    // must be red, and with a count of 0 it must not be.
    EXPECT_EQ(centreLeft.near(0xe8, 0x50, 0x3a, 30), k.count > 0) << centreLeft;
    c->removeFromSuperview();
  }
}

}  // namespace
}  // namespace pm_list_view_cell_test
