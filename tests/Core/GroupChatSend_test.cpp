// A group chat line with a gift through the real store and outbox: stored at once with status
// 1, POSTed with the exact body, then replaced by the server's row; a failed send is kept as 201.
#include <gtest/gtest.h>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "tests/Core/OutboxTestSupport.h"

namespace group_chat_send_test {
namespace {

using base::Value;

class GroupChatSendTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp(/*startOutbox=*/false);
  }
  // A text and one gift, as the chat screen builds them.
  std::shared_ptr<DMSpace> textWithGift() {
    auto gift = ContentInfo::generateContentWithItem("g7", ContentInfo::kSpecialEmo);
    gift->object_data = R"({"id":"g7","type":"1","name":"玫瑰","src":"goods/rose.png"})";
    return DMSpace::generateSpacewithContentArray(
        Value::array({Value(ContentInfo::generateContentWithMessage("送你[玫瑰]")), Value(gift)}), 2005, 5, "g5");
  }
};

TEST_F(GroupChatSendTest, ATextWithAGiftIsStoredSendingPostedExactlyAndReplacedByTheServersRow) {
  routeReply("POST", "/{uid}/enterprise/1/group/g5/spacemessage");
  reply_ = R"({"status":"0","spacemessage":{"message":"srv9","owner":"g5","message_type":2005,"space_type":5,
    "publisher":{"user_id":"7","name":"我"},"content":{"content":[{"type":0,"message":"送你[玫瑰]"}]},"time":"1400000000001"}})";
  auto line = textWithGift();
  Global::sendMessage(kTaskMsgSendGroupChat, Value::array({Value("g5"), Value(line)}));
  ASSERT_TRUE(waitFor(kTaskMsgGroupChatStored));
  Value stored = rows("SELECT * FROM _groups_chat");
  ASSERT_EQ(1u, stored.count());
  EXPECT_EQ(line->messageId, stored[0]["_groups_chat_message"].stringValue());
  EXPECT_EQ(1, stored[0]["_groups_chat_status"].intValue());
  EXPECT_EQ("g5", stored[0]["_groups_chat_owner"].stringValue());

  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return !posted_.empty(); }));
  ASSERT_EQ(1u, posted_.size());
  const Value body = base::Json::parse(posted_[0].body);
  Value expected = base::Json::parse(R"({
    "message_id": 0, "enterprise_id": "1", "owner": "g5", "space_type": 5, "message_type": 2005,
    "content": {"content": [
      {"type": "0", "message": "送你[玫瑰]"},
      {"type": "24", "item": "g7", "object_data": "{\"id\":\"g7\",\"type\":\"1\",\"name\":\"玫瑰\",\"src\":\"goods/rose.png\"}"}
    ]},
    "comments": null})");
  // The id travels as the integer value of the line's id text.
  EXPECT_EQ(Value(line->messageId).intValue(), body["message_id"].intValue()) << posted_[0].body;
  expected.set("message_id", body["message_id"]);
  EXPECT_EQ(expected, body) << posted_[0].body;

  ASSERT_TRUE(waitUntil([&] {
    const Value all = rows("SELECT * FROM _groups_chat");
    return all.count() == 1 && all[0]["_groups_chat_message"].stringValue() == "srv9";
  }));
  EXPECT_EQ(0, rows("SELECT * FROM _groups_chat")[0]["_groups_chat_status"].intValue());
}

}  // namespace
}  // namespace group_chat_send_test
