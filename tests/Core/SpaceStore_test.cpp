// The space store: comment pages become "_space_comments" rows and the post's live counters a
// "_space_real" row; stored rows come back as records whose display text re-renders an answer
// under the answered user's current name; a refreshing guest-book page replaces only its
// owner's guest-book messages; the summary and the plug-in's local reads answer from the
// tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinCampusDatabase/DAO/SpaceCommentDAO.h"
#include "TabrinCampusDatabase/DAO/SpaceInfoDao.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Space/Handlers/PersonalSpaceHandler.h"
#include "UI/Space/Handlers/SpaceCommentHandle.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/DMSpaceInfo.h"
#include "StoreTestSupport.h"

namespace space_store_test {
namespace {

using base::Value;

Value json(const std::string& text) { return base::Json::parse(text); }

// The session belongs to user 20001, currently named 演示同学甲. The reply-prefix case and the
// pending-row test both depend on that pair, so changing it here means changing their expected
// texts.
class SpaceStoreTest : public store_test::StoreTest {
 protected:
  // The base set-up runs first and the store is opened last, when the session already names its
  // user and student.
  void SetUp() override {
    StoreTest::SetUp();
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(Value::dictionary({{"userID", "20001"}}));
    session->setStudent(Value::dictionary({{"name", "演示同学甲"}, {"avatar", "/files/avatar_20001.jpg"}}));
    openStore();
  }
  // Saves a comment page through the comment handler and waits for its report.
  void saveComments(const Value& reply, bool refresh) {
    // The count is taken before the save because reports add up within a test. In the loop below
    // the second call starts from 1 and waits for 2, so an earlier case's report cannot satisfy
    // it.
    const std::size_t before = reportsOf(kSpaceMsgSaveCommentsFirst).size();
    base::make<SpaceCommentHandle>()->saveResultFromDic(reply, kSpaceMsgSaveCommentsFirst, refresh);
    ASSERT_TRUE(waitForReports(kSpaceMsgSaveCommentsFirst, before + 1));
    // Runs whatever is still queued after the report, so that the caller's reads see a settled
    // store.
    env_.runUntilIdle();
  }
};

// One reply per case: what the page stores and what each stored comment shows.
TEST_F(SpaceStoreTest, CommentRepliesGiveTheirRowsAndDisplayTexts) {
  // object_data is JSON text inside JSON. The raw literal keeps the backslashes, parsing the reply
  // removes them, and what remains is the file's own JSON, to be parsed a second time.
  const char* kFile = R"({\"file_id\":\"f1\",\"uri\":\"/files/f1.jpg\",\"sub_uri\":\"/files/f1_s.jpg\",\"type\":3})";
  // stored and ids are separate expectations: P2 has an empty comment list, so its page still
  // parses to a present value while no comment comes back.
  struct Case {
    const char* name;
    std::string reply;
    bool stored;                       // the page gives rows
    bool realRow;                      // "_space_real" written
    std::vector<std::string> ids;      // stored comment ids, latest first
    std::vector<std::string> texts;    // their display texts, same order
  } cases[] = {
      {"no spacemessage", R"({"status":"0"})", false, false, {}, {}},
      {"deleted post", R"({"spacemessage":{"message":"P1","delete":true,"realtimeInfo":{"comment_count":1},
        "comments":[{"id":"c1","time":"1","comment":[{"type":0,"message":"x"}]}]}})", false, false, {}, {}},
      {"info without live counters", R"({"spacemessage":{"message":"P2","messageInfo":{"3":"1"},"comments":[]}})",
       true, false, {}, {}},
      {"deleted comments left out, two texts keep the last",
       R"({"spacemessage":{"message":"P3","realtimeInfo":{"comment_count":2},"comments":[
         {"id":"c1","time":"100","comment":[{"type":0,"message":"first"},{"type":0,"message":"second"}]},
         {"id":"c2","time":"200","delete":true,"comment":[{"type":0,"message":"gone"}]},
         {"id":"c3","time":"300","comment":[{"type":7,"object_data":")" + std::string(kFile) + R"("}]}]}})",
       true, true, {"c3", "c1"}, {"", "second"}},
      {"reply prefixes by name and by floor",
       R"({"spacemessage":{"message":"P4","realtimeInfo":{"comment_count":4},"comments":[
         {"id":"r1","time":"100","comment":[{"type":0,"message":"回复旧名字：好的"},
           {"type":20,"object_data":"{\"id\":\"20001\",\"name\":\"旧名字\"}"}]},
         {"id":"r2","time":"200","comment":[{"type":0,"message":"回复3楼：收到"},
           {"type":20,"object_data":"{\"id\":\"20002\",\"name\":\"乙\"}"}]},
         {"id":"r3","time":"300","comment":[{"type":0,"message":"回复没有冒号"},
           {"type":20,"object_data":"{\"id\":\"20002\",\"name\":\"乙\"}"}]},
         {"id":"r4","time":"400","comment":[{"type":0,"message":"你好：回复"},
           {"type":20,"object_data":"{\"id\":\"20002\",\"name\":\"乙\"}"}]}]}})",
       true, true, {"r4", "r3", "r2", "r1"}, {"你好：回复", "回复没有冒号", "回复3楼：收到", "回复演示同学甲：好的"}},
  };
  // Each reply with a post has its own post id, and the cases share one store. The checks after
  // the loop read rows of P3 after P4 was saved with refresh set, so a refresh must leave the
  // comments of other posts alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value reply = json(c.reply);
    // The first reply has no spacemessage, so this id is read through a missing key and the reads
    // below must find nothing for it.
    const std::string postId = reply["spacemessage"]["message"].stringValue();
    // The parser is checked directly on the same reply that the handler then saves, which tells a
    // parsing failure from a storing one.
    EXPECT_EQ(DMSpaceComments::parseComment(reply).isPresent(), c.stored);
    saveComments(reply, true);
    // P1 has live counters but is deleted, and P2 has messageInfo but no counters. Neither may
    // leave a row here.
    EXPECT_EQ(rows("SELECT * FROM _space_real WHERE _space_real_id = '" + postId + "'").count(), c.realRow ? 1u : 0u);
    // The read goes through the message that screens would send, not through SQL, so it covers the
    // order too: P3's comments of times 100 and 300 come back as c3, c1.
    const Value records = Global::sendMessageSync(kSpaceMsgReadComments, Value(postId));
    // Must stop the test on a mismatch, since the loop below indexes records by the expected ids.
    ASSERT_EQ(records.count(), c.ids.size());
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
      auto record = records[i].objectAs<DMSpaceComments>();
      ASSERT_TRUE(record);
      EXPECT_EQ(record->commentId, c.ids[i]);
      // Comments from the server read back with status "0", unlike the 1 given to a comment still
      // pending.
      EXPECT_EQ(record->status, "0");
      EXPECT_EQ(record->messageId, postId);
      // r1 answers 20001 under an old name, so 回复旧名字：好的 becomes 回复演示同学甲：好的. r2 names a floor, r3
      // has no colon and r4 does not start with 回复, so these three stay as stored. c3 holds just a
      // file and shows an empty text.
      EXPECT_EQ(record->convertToMContent()->content, c.texts[i]);
    }
  }
  // What the columns hold: "[]" lists without files or emoji (read back as no attachments), a
  // missing text as NULL, the file list as stored file dictionaries.
  const Value c1 = rows("SELECT * FROM _space_comments WHERE _space_comments_id = 'c1'")[0];
  EXPECT_EQ(c1["_space_comments_attachment"].stringValue(), "[]");
  EXPECT_EQ(c1["_space_comments_special_emo"].stringValue(), "[]");
  const Value c3 = rows("SELECT * FROM _space_comments WHERE _space_comments_id = 'c3'")[0];
  EXPECT_FALSE(c3["_space_comments_content_message"].isPresent());
  // The server's file_id is stored under the key contentItem.
  EXPECT_EQ(json(c3["_space_comments_attachment"].stringValue())[0]["contentItem"].stringValue(), "f1");
  auto r1 = DMSpaceComments::convertFromDBDicArr(rows("SELECT * FROM _space_comments WHERE _space_comments_id = 'r1'"));
  ASSERT_EQ(r1.size(), 1u);
  // The stored "[]" comes back as nil, not as an empty array, so callers must test for nil.
  EXPECT_TRUE(r1[0]->contentArray.isNil());
  // The answered user's id comes from the type 20 item of the comment.
  EXPECT_EQ(r1[0]->reply_userid, "20001");
  const Value real = rows("SELECT * FROM _space_real WHERE _space_real_id = 'P3'")[0];
  EXPECT_EQ(json(real["_space_real_realtime"].stringValue())["comment_count"].intValue(), 2);
  // P3's reply has no messageInfo, so the column is NULL.
  EXPECT_FALSE(real["_space_real_messageinfo"].isPresent());
}

// Follows a comment composed on the device: a text item is wrapped in a comment, the comment in a
// post, and the post is turned into rows. Nothing is saved; the rows are checked directly.
TEST_F(SpaceStoreTest, ACommentWrittenHereIsAPendingRowWithoutFloor) {
  auto comment = DMSpaceComments::generateSpaceCommentWithAttachment(
      Value::array({Value(ContentInfo::generateContentWithMessage("一起去！"))}), "50001");
  // The row generator takes a post, so the comment needs this carrier. Here 20001 is the owner and
  // 50001 the message id.
  auto post = DMSpace::generateSpacewithCommentArray(Value::array({Value(comment)}), "20001", "50001", 0, 0);
  const Value rowsMade = DMSpaceComments::generateSpaceCommentDictionary(post, 1);
  ASSERT_EQ(rowsMade.count(), 1u);
  const Value row = rowsMade[0];
  EXPECT_EQ(row["_space_comments_id"].stringValue(), comment->commentId);
  EXPECT_EQ(row["_space_comments_publisher"].stringValue(), "20001");
  // The name comes from the session's student, as no call above passes one.
  EXPECT_EQ(row["_space_comments_name"].stringValue(), "演示同学甲");
  EXPECT_EQ(row["_space_comments_content_message"].stringValue(), "一起去！");
  // Checks the ending alone, because the time is in milliseconds made from whole seconds.
  EXPECT_TRUE(row["_space_comments_time"].stringValue().ends_with("000"));
  EXPECT_FALSE(row["_space_comments_floor"].isPresent());
  EXPECT_EQ(row["_space_comments_status"].intValue(), 1);
  // A null post gives nil, not an empty list of rows.
  EXPECT_TRUE(DMSpaceComments::generateSpaceCommentDictionary(nullptr, 1).isNil());
}

// A refreshing guest-book page takes only its owner's guest-book messages with it.
TEST_F(SpaceStoreTest, GuestBookRefreshReplacesOnlyThatOwnersMessages) {
  // The seed rows each differ from "old" in one respect: "post" has another message type and
  // "other" another owner. Had the refresh ignored either column, one of them would disappear with
  // "old".
  auto dao = std::make_shared<PersonalSpaceDAO>();
  auto stored = [](const char* id, const char* owner, const char* type) {
    return Value::dictionary({{"_space_personal_message", id}, {"_space_personal_owner", owner},
                              {"_space_personal_publisher", "20002"}, {"_space_personal_message_type", type},
                              {"_space_personal_space_type", "0"}});
  };
  dao->save(Value::array({Value(stored("old", "20001", "12")), Value(stored("post", "20001", "0")),
                          Value(stored("other", "20003", "12"))}),
            0, false);
  // The seed rows must be in place before the page arrives, or the refresh would have nothing to
  // replace.
  env_.runUntilIdle();
  const Value page = json(R"({"myspace":{"messages":[{"message":"new","owner":"20001","message_type":12,
    "space_type":0,"content":{"publisher":"20002","time":"1400000200000","content":[{"type":0,"message":"学长好"}]}}]}})");
  base::make<PersonalSpaceHandler>()->saveResultFromDic(page, kSpaceMsgGuestBookStored, true);
  ASSERT_TRUE(waitForReports(kSpaceMsgGuestBookStored));
  std::vector<std::string> left;
  // Sorting by id makes the comparison with new, other, post independent of the insertion order.
  const Value all = rows("SELECT _space_personal_message FROM _space_personal ORDER BY _space_personal_message");
  for (std::size_t i = 0; i < all.count(); ++i) left.push_back(all[i]["_space_personal_message"].stringValue());
  EXPECT_EQ(left, (std::vector<std::string>{"new", "other", "post"}));
  const Value guestBook = Global::sendMessageSync(kSpaceMsgReadGuestBook, Value("20001"));
  // "post" belongs to 20001 as well, but its type is 0, so the guest book holds one message.
  ASSERT_EQ(guestBook.count(), 1u);
  EXPECT_EQ(guestBook[0].objectAs<DMSpace>()->messageId, "new");
}

// The summary: saved from a reply, read back, dropped for a user named by a result-61 URL.
TEST_F(SpaceStoreTest, SummaryIsSavedReadAndDropped) {
  // With no row stored the read gives nil, not a record full of zeros.
  EXPECT_TRUE(Global::sendMessageSync(kSpaceMsgReadSummary, Value("20001")).isNil());
  // The counts arrive both as numbers and as text ("3"), and gift_count is left out, to cover each
  // form when read back.
  Global::sendMessage(kSpaceMsgSaveSummary, json(R"({"spaceInfo":{"user_id":"20001","last_praise_name":"演示同学乙",
    "praise_count":12,"self_message_count":"3","leave_message_count":2}})"));
  ASSERT_TRUE(waitForReports(kSpaceMsgSaveSummary));
  // The report carries the id of the user whose summary was saved.
  EXPECT_EQ(reportsOf(kSpaceMsgSaveSummary)[0].arg.stringValue(), "20001");
  auto info = Global::sendMessageSync(kSpaceMsgReadSummary, Value("20001")).objectAs<DMSpaceInfo>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->last_praise_name, "演示同学乙");
  EXPECT_EQ(info->praise_count, 12);
  EXPECT_EQ(info->self_message_count, 3);
  EXPECT_EQ(info->leave_message_count, 2);
  EXPECT_EQ(info->gift_count, 0) << "a NULL count reads as 0";
  // The message has no user id of its own; 20001 has to be found in the URL path.
  Global::sendMessage(kSpaceMsgDropSummary,
                      Value::dictionary({{"VxUploadModule_url", "https://h/20001/myspace/20001/spaceinfo"}}));
  ASSERT_TRUE(waitForReports(kSpaceMsgSummaryDropped));
  EXPECT_TRUE(Global::sendMessageSync(kSpaceMsgReadSummary, Value("20001")).isNil());
}

}  // namespace
}  // namespace space_store_test
