// Notices: the record's three forms, and the notice handler over loopback against the demo
// server: a page of notices is saved and counted, marked read and deleted through the outbox,
// the local rows changing only once the server has accepted.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinData/MessageHandle/ResourceHandle/NoticeHandler.h"
#include "TabrinFoundation/Database/RowList.h"
#include "tests/Core/OutboxTestSupport.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace notice_test {
namespace {

using base::Value;
using outboxtest::DemoReply;
using outboxtest::DemoServer;
using outboxtest::RecordedRequest;

Value json(const std::string& text) { return base::Json::parse(text); }

// A server notice of class `type` about object `object` (JSON text).
Value notice(const std::string& id, int type, const std::string& object, int read = 0) {
  return Value::dictionary({{"id", id},
                            {"type", type},
                            {"read", read},
                            {"time", "14000000000" + id},
                            {"user_id", "u9"},
                            {"user_name", "Wang"},
                            {"avatar", "http://a/9.jpg"},
                            {"enterprise_id", "1"},
                            {"object_data", object}});
}

Value page(std::vector<Value> notices) {
  return Value::dictionary(
      {{"notices", Value::dictionary({{"notices", Value::array(std::move(notices))}})}});
}

// ---- the record ----

class NoticeRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", "u1"}}));
  }
  void TearDown() override {
    coretest::releaseCore();
  }
  base::test::TaskEnvironment env_;
};

TEST_F(NoticeRecord, ListRepliesDropClassSixAndPushesNeedAnObject) {
  Value rows = DMNotice::parseData(page({notice("1", 6, "{}"), notice("2", 111, "{}"), notice("3", 2, "{}")}));
  ASSERT_EQ(rows.count(), 2u);
  EXPECT_EQ(rows[0]["_notice_notice_id"].stringValue(), "2");
  EXPECT_EQ(rows[1]["_notice_notice_id"].stringValue(), "3");

  EXPECT_EQ(DMNotice::parseData(notice("4", 111, R"({"message":"m"})")).count(), 1u);
  Value bare = notice("5", 111, "{}");
  bare.removeKey("object_data");
  EXPECT_EQ(DMNotice::parseData(bare).count(), 0u);
  EXPECT_EQ(DMNotice::parseData(Value()).count(), 0u);
}

TEST_F(NoticeRecord, FieldsComeFromTheNoticeAndItsObject) {
  struct Case {
    const char* object;
    const char* messageid;
    int counts[3];
  } cases[] = {
      {R"({"message_id":"m1","id":"x","realtimeInfo":{"commendation_count":3,"comment_count":"4","share_count":5}})",
       "m1", {3, 4, 5}},
      {R"({"id":"x"})", "x", {0, 0, 0}},
      {R"({})", "", {0, 0, 0}},
      {"not json", "", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    auto n = base::make<DMNotice>();
    n->convertFromServerDictionary(notice("7", 111, c.object, 1));
    EXPECT_EQ(n->messageid, c.messageid);
    EXPECT_EQ(n->commendation_count, c.counts[0]);
    EXPECT_EQ(n->comment_count, c.counts[1]);
    EXPECT_EQ(n->share_count, c.counts[2]);
    EXPECT_EQ(n->object_json, c.object) << "kept whole";
    EXPECT_EQ(n->current_user_id, "u1");
    EXPECT_EQ(n->read, 1);
  }

  auto n = base::make<DMNotice>();
  n->convertFromServerDictionary(notice("7", 111, R"({"message":"赞了你","objType":"12"})"));
  EXPECT_EQ(n->notice_id, "7");
  EXPECT_EQ(n->user_id, "u9");
  EXPECT_EQ(n->name, "Wang");
  EXPECT_EQ(n->avatar, "http://a/9.jpg");
  EXPECT_EQ(n->message, "赞了你");
  EXPECT_EQ(n->message_obj_type, 12);
  EXPECT_EQ(n->type, 111);
}

TEST_F(NoticeRecord, RowRoundTripKeepsEveryField) {
  auto n = base::make<DMNotice>();
  n->convertFromServerDictionary(notice(
      "8", 111, R"({"message":"hi","objType":3,"id":"p1","realtimeInfo":{"comment_count":2}})", 1));
  Value row = n->convertToDBDictionary();
  EXPECT_EQ(row.count(), 16u);
  EXPECT_TRUE(row["_notice_read"].isInteger());
  EXPECT_EQ(row["_notice_current_user_id"].stringValue(), "u1");

  auto back = base::make<DMNotice>();
  back->convertFromDBDictionary(row);
  EXPECT_EQ(back->convertToDBDictionary(), row);
  EXPECT_EQ(back->read, 1);
  EXPECT_EQ(back->type, 111);
  EXPECT_EQ(back->comment_count, 2);

  // Text fields without a value stay out of the row; integers are always there.
  Value sparse = base::make<DMNotice>()->convertToDBDictionary();
  EXPECT_EQ(sparse.count(), 6u);
  EXPECT_EQ(sparse["_notice_type"].intValue(), 0);
  EXPECT_FALSE(sparse["_notice_extend1"].isPresent());
}

// The compact rows a save binds are the rows parseData gives, with NULL where a row dictionary
// leaves a field out.
TEST_F(NoticeRecord, CompactRowsAreTheRowsOfParseData) {
  Value sparse = Value::dictionary({{"id", "9"}, {"type", 111}, {"object_data", Value::dictionary({{"id", "p"}})}});
  Value pushed = notice("4", 111, R"({"message":"m","objType":2,"realtimeInfo":{"share_count":"7"}})");
  Value bare = notice("5", 111, "{}");
  bare.removeKey("object_data");
  const Value replies[] = {
      page({notice("1", 6, "{}"), notice("2", 111, R"({"message_id":"m2","message":"赞"})"), sparse,
            notice("3", 2, "not json")}),
      json(R"({"notices":{"notices":[]}})"),
      json(R"({"notices":{"notices":[{"id":"j1","type":"111","read":"1","object_data":"{\"id\":\"x\"}"}]}})"),
      pushed, bare, Value()};
  for (const Value& reply : replies) {
    SCOPED_TRACE(base::Json::write(reply));
    const Value expected = DMNotice::parseData(reply);
    const RowList rows = DMNotice::parseRows(reply);
    ASSERT_EQ(rows.count(), expected.count());
    for (std::size_t i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.dictionary(i), expected[i]) << i;
  }
}

// A long page as the server sends it: JSON text, every 7th notice of the unlisted class 6,
// every 5th without an object.
std::string longPageText(int count) {
  std::vector<Value> notices;
  for (int i = 0; i < count; ++i) {
    Value one = notice(std::to_string(1000 + i), i % 7 == 0 ? 6 : 111,
                       R"({"id":"m)" + std::to_string(i) + R"(","message":"第)" + std::to_string(i) +
                           R"(条","realtimeInfo":{"comment_count":)" + std::to_string(i % 9) + "}}");
    if (i % 5 == 0) one.removeKey("object_data");
    notices.push_back(one);
  }
  return base::Json::write(page(std::move(notices)));
}

// All the rows a stream makes, a part at a time as a save asks for them.
Value streamed(const RowStream& stream, std::size_t part) {
  Value rows = Value::array();
  RowList list(stream.columns);
  for (std::size_t at = 0; at < stream.items; at += part) {
    list.clear();
    stream.fill(list, at, std::min(stream.items, at + part));
    for (std::size_t i = 0; i < list.count(); ++i) rows.append(list.dictionary(i));
  }
  return rows;
}

// A long page still as parsed is written as its rows are made: the same rows, in the same
// order, whatever is done to the reply after it was handed over. A page that was changed, or
// is short, is made into rows at once.
TEST_F(NoticeRecord, ALongParsedPageStreamsTheRowsOfParseData) {
  const std::string text = longPageText(700);
  Value reply = json(text);
  const Value expected = DMNotice::parseData(json(text));
  ASSERT_EQ(expected.count(), 600u);
  const RowStream stream = DMNotice::streamRows(reply);
  ASSERT_TRUE(stream.fill);
  EXPECT_EQ(stream.items, 700u);
  // Changed after it was handed over: the stream still reads the page as it was.
  reply["notices"]["notices"][1].set("user_name", "someone else");
  reply["notices"]["notices"].arrayRef()->removeAt(0);
  for (std::size_t part : {1u, 256u, 1000u}) {
    SCOPED_TRACE(part);
    EXPECT_EQ(streamed(stream, part), expected);
    EXPECT_EQ(streamed(stream, part), expected) << "a save done again makes the same rows";
  }
  EXPECT_EQ(expected[0]["_notice_current_user_id"].stringValue(), "u1");

  EXPECT_FALSE(DMNotice::streamRows(reply).fill) << "a changed page";
  EXPECT_FALSE(DMNotice::streamRows(json(longPageText(200))).fill) << "a short page";
  EXPECT_FALSE(DMNotice::streamRows(page({notice("1", 111, "{}")})).fill) << "a built page";
  std::string allUnlisted = longPageText(400);
  for (std::size_t at = 0; (at = allUnlisted.find("\"type\":111", at)) != std::string::npos;)
    allUnlisted.replace(at, 10, "\"type\":6");
  EXPECT_FALSE(DMNotice::streamRows(json(allUnlisted)).fill) << "a page without a listed notice";
}

// ---- the handler over loopback ----

constexpr int kMarkRead = NoticeHandler::kMarkRead;
constexpr int kDelete = NoticeHandler::kDelete;
constexpr int kSaved = NoticeHandler::kSaved;

class NoticeHandlerTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    route("PUT", "/{uid}/notice", [this](const RecordedRequest&, const DemoServer::Params&) {
      return DemoReply::json(accept_ ? R"({"status":"0"})" : R"({"status":"1","msg":"no"})");
    });
    startApp();
  }

  // Saves a reply as the dispatcher does for 700116 and waits for its broadcast.
  void savePage(const Value& reply) {
    const int before = watch_->count(kSaved, 0);
    base::make<NoticeHandler>()->saveResultFromDic(reply, kSaved, true);
    ASSERT_TRUE(waitUntil([&] { return watch_->count(kSaved, 0) > before; }));
  }

  // Sends a write as the dispatcher does for 700114 / 700115 and waits for its outcome and,
  // on success, for the broadcast of the local change.
  void write(const Value& ids, int type) {
    const std::size_t sent = puts().size();
    const int outcomes = watch_->count(type);
    const int saved = watch_->count(kSaved, 0);
    base::make<NoticeHandler>()->handleCommonResource(ids, type);
    ASSERT_TRUE(waitUntil([&] { return watch_->count(type) > outcomes; }));
    EXPECT_EQ(puts().size(), sent + 1);
    if (accept_) {
      ASSERT_TRUE(waitUntil([&] { return watch_->count(kSaved, 0) > saved; }));
    }
    env_.runUntilIdle();
  }

  std::vector<RecordedRequest> puts() {
    return requestsWhere([&](const RecordedRequest& r) { return r.method == "PUT" && r.path == userPath("/notice"); });
  }

  // read flag by notice id ("gone" when there is no row).
  std::string readOf(const std::string& id) {
    Value rows = DataBaseManager::sharedInstance()->query(
        "SELECT _notice_read FROM _notice WHERE _notice_notice_id = :id",
        Value::dictionary({{"id", id}}), 0, true);
    return rows.count() == 0 ? "gone" : rows[0]["_notice_read"].stringValue();
  }
  int unread() { return base::make<NoticeHandler>()->getNoticeCount().intValue(); }

  bool accept_ = true;
};

TEST_F(NoticeHandlerTest, APageIsSavedCountedMarkedReadAndDeleted) {
  savePage(page({notice("5", 111, R"({"message":"a"})"), notice("6", 6, "{}"),
                 notice("7", 111, R"({"message":"b"})"), notice("8", 2, "{}")}));
  EXPECT_EQ(readOf("5"), "0");
  EXPECT_EQ(readOf("6"), "gone");
  EXPECT_EQ(unread(), 3);
  Value listed = std::make_shared<NoticeDAO>()->searchNoticeList();
  ASSERT_EQ(listed.count(), 2u) << "class 111 only";
  EXPECT_EQ(listed[0]["_notice_notice_id"].stringValue(), "7") << "newest first";

  // Another user's unread notice is not counted.
  std::make_shared<NoticeDAO>()->save(
      json(R"([{"_notice_notice_id":"99","_notice_read":0,"_notice_current_user_id":"someone"}])"), 0, false);
  env_.runUntilIdle();
  EXPECT_EQ(unread(), 3);

  write(Value::array({5, 7}), kMarkRead);
  auto sent = puts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(json(sent[0].body), json(R"({"notices":[{"id":5},{"id":7}]})"));
  EXPECT_EQ(readOf("5"), "1");
  EXPECT_EQ(readOf("7"), "1");
  EXPECT_EQ(readOf("8"), "0");
  EXPECT_EQ(unread(), 1);

  write(Value::array({5, "8"}), kDelete);
  EXPECT_EQ(json(puts().back().body), json(R"({"notices":[{"id":5},{"id":"8"}]})"));
  EXPECT_EQ(readOf("5"), "gone");
  EXPECT_EQ(readOf("8"), "gone");
  EXPECT_EQ(readOf("7"), "1");
  EXPECT_EQ(unread(), 0);
}

TEST_F(NoticeHandlerTest, ALongPageIsSavedWholeAsItsRowsAreMade) {
  savePage(json(longPageText(700)));
  Value rows = DataBaseManager::sharedInstance()->query(
      "SELECT count(*) AS n, min(_notice_notice_id) AS first, max(_notice_notice_id) AS last FROM _notice",
      Value(), 0, true);
  ASSERT_EQ(rows.count(), 1u);
  EXPECT_EQ(rows[0]["n"].intValue(), 600);
  EXPECT_EQ(rows[0]["first"].stringValue(), "1001") << "1000 is of class 6";
  EXPECT_EQ(rows[0]["last"].stringValue(), "1699");
  EXPECT_EQ(readOf("1007"), "gone");
  Value one = DataBaseManager::sharedInstance()->query(
      "SELECT * FROM _notice WHERE _notice_notice_id = '1698'", Value(), 0, true);
  ASSERT_EQ(one.count(), 1u);
  EXPECT_EQ(one[0]["_notice_message"].stringValue(), "第698条");
  EXPECT_EQ(one[0]["_notice_comment_count"].intValue(), 698 % 9);
  EXPECT_EQ(one[0]["_notice_name"].stringValue(), "Wang");
}

TEST_F(NoticeHandlerTest, ARefusedWriteLeavesTheRowsAndAResaveTakesTheServersReadFlag) {
  savePage(page({notice("5", 111, "{}"), notice("7", 111, "{}")}));
  accept_ = false;
  write(Value::array({5}), kMarkRead);
  EXPECT_EQ(watch_->count(kMarkRead, 0), 0);
  EXPECT_EQ(readOf("5"), "0");
  write(Value::array({7}), kDelete);
  EXPECT_EQ(readOf("7"), "0");

  // A later page that holds a stored notice replaces its row, read flag included.
  savePage(page({notice("5", 111, R"({"message":"again"})", 1)}));
  EXPECT_EQ(readOf("5"), "1");
  EXPECT_EQ(unread(), 1);
  // An empty reply writes nothing and still reports.
  savePage(Value::dictionary());
  EXPECT_EQ(unread(), 1);
}

TEST_F(NoticeHandlerTest, WriteBodyListsTheIds) {
  auto handler = base::make<NoticeHandler>();
  EXPECT_EQ(json(handler->generateJson(Value::array({5, 7})).stringValue()),
            json(R"({"notices":[{"id":5},{"id":7}]})"));
  EXPECT_TRUE(handler->generateJson(Value("5")).isNil());
  EXPECT_EQ(handler->command(), "PUT");
}

}  // namespace
}  // namespace notice_test
