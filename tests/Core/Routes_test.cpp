// The core dispatcher's resource routes: each type reaches a fresh handler of the right class,
// writes go through the outbox under that class, reads answer at once, and malformed
// arguments are refused without a row or a request.
#include "tests/Core/OutboxTestSupport.h"

#include "Platform/Base/Json.h"
#include "TabrinFoundation/Global/Global.h"

namespace routes_test {
namespace {

using base::Value;

class RoutesTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp(/*startOutbox=*/false);
  }

  Value tasks() { return rows("SELECT * FROM _task ORDER BY _task_type"); }
};

TEST_F(RoutesTest, WritesAreQueuedUnderTheirHandlerClass) {
  struct Case {
    int type;
    Value arg;
    const char* handler;
  };
  // In type order, as the rows are read back.
  const Case cases[] = {
      {700114, Value::array({Value("5"), Value("6")}), "NoticeHandler"},
      {700307, Value::array({Value("e1"), Value("f1")}), "UpdateSMSStatusHandler"},
      {700474,
       Value::dictionary({{"persons", Value::array({Value::dictionary({{"name", "A"}, {"mobile", "1"}})})},
                          {"change", true}}),
       "UploadAddressbookHandler"},
      {700535, Value::dictionary({{"content", "feedback"}}), "SupportHandler"},
  };
  for (const auto& c : cases) Global::sendMessage(c.type, c.arg);
  ASSERT_TRUE(waitUntil([&] { return tasks().count() >= std::size(cases); }));

  const Value stored = tasks();
  ASSERT_EQ(stored.count(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].type);
    EXPECT_EQ(stored[i]["_task_type"].intValue(), cases[i].type);
    EXPECT_EQ(stored[i]["_task_handler"].stringValue(), cases[i].handler);
  }
  // The SMS removal goes to its own path, with the slash after the API base.
  const Value jobs = rows("SELECT * FROM _job");
  bool sawRemoval = false;
  for (std::size_t i = 0; i < jobs.count(); ++i) {
    if (jobs[i]["_job_command"].stringValue() != "DELETE") continue;
    sawRemoval = true;
    EXPECT_NE(jobs[i]["_job_url"].stringValue().find(userPath("/sms/e1/f1")), std::string::npos);
  }
  EXPECT_TRUE(sawRemoval);

  // The notice change carries the ids it was given.
  routeReply("PUT", "/{uid}/notice");
  reply_ = R"({"status":"0"})";
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return !posted_.empty(); }));
  EXPECT_EQ(base::Json::parse(posted_[0].body),
            Value::dictionary({{"notices", Value::array({Value::dictionary({{"id", "5"}}),
                                                         Value::dictionary({{"id", "6"}})})}}));
}

TEST_F(RoutesTest, MalformedArgumentsQueueNothing) {
  // Array routes need their elements; a channel edit needs a channel record.
  for (int type : {700010, 700029, 700307, 700426, 700344}) Global::sendMessage(type, Value("x"));
  Global::sendMessage(700606, Value::array({Value("only one")}));
  env_.runUntilIdle();
  EXPECT_EQ(tasks().count(), 0u);
  EXPECT_EQ(rows("SELECT * FROM _job").count(), 0u);
}

TEST_F(RoutesTest, ReadsAnswerAtOnce) {
  store("_notice", Value::dictionary({{"_notice_notice_id", "n1"},
                                      {"_notice_type", "111"},
                                      {"_notice_read", 0},
                                      {"_notice_current_user_id", account_.userId}}));
  EXPECT_EQ(Global::sendMessageSync(700377, Value()).intValue(), 1);

  const Value notices = Global::sendMessageSync(700120, Value());
  ASSERT_EQ(notices.count(), 1u);
  EXPECT_EQ(notices[0]["_notice_notice_id"].stringValue(), "n1");

  // Reads of empty tables answer with empty lists, not nil.
  EXPECT_TRUE(Global::sendMessageSync(700176, Value(account_.userId)).isArray());
  EXPECT_TRUE(Global::sendMessageSync(700298, Value(account_.userId)).isArray());
  // A type without an action answers nil.
  EXPECT_TRUE(Global::sendMessageSync(709999, Value()).isNil());
}

}  // namespace
}  // namespace routes_test
