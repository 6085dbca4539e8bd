// A password reset travels through the outbox to "/resetpwd" and its outcome comes back on the
// bus; the new password is sent but never lands in a row.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/ResetPwdHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "tests/Core/OutboxTestSupport.h"

namespace password_reset_test {
namespace {

using base::Value;

constexpr const char* kSecret = "reset-secret-91";

class PasswordResetTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    routeReply("POST", "/resetpwd");
    startApp(/*startOutbox=*/false);
  }

  void sendReset() {
    const std::size_t before = rows("SELECT * FROM _job").count();
    Global::sendMessage(kTaskMsgResetPassword,
                        base::Json::parse(std::string(R"({"code":"4321","mobile":"13800001111","password":")") +
                                          kSecret + "\"}"));
    ASSERT_TRUE(waitUntil([&] { return rows("SELECT * FROM _job").count() == before + 1; }));
  }
  std::string rowsText() {
    return base::Json::write(rows("SELECT * FROM _job")) + base::Json::write(rows("SELECT * FROM _task"));
  }
};

TEST_F(PasswordResetTest, OneTaskAndOneJobToTheUnscopedPathWithoutThePassword) {
  const MessageRoutes::Row* row = MessageRoutes::find(kTaskMsgResetPassword);
  ASSERT_NE(nullptr, row);
  ASSERT_NE(nullptr, row->handlerClass);
  EXPECT_EQ("ResetPwdHandler", row->handlerClass()->name());

  sendReset();
  EXPECT_EQ(1u, rows("SELECT * FROM _task").count());
  const Value job = rows("SELECT * FROM _job")[0];
  EXPECT_EQ("POST", job["_job_command"].stringValue());
  // No user id in the path although a user is logged in.
  EXPECT_EQ(ApiURL::base() + "/resetpwd", job["_job_url"].stringValue());
  EXPECT_EQ("application/json", job["_job_header"].stringValue());
  EXPECT_EQ(1500, job["_job_status"].intValue());
  EXPECT_TRUE(job["_job_isMainJob"].boolValue());
  EXPECT_EQ(std::string::npos, rowsText().find(kSecret)) << "never in a row";
  EXPECT_NE(std::string::npos, job["_job_json"].stringValue().find("4321"));
}

// The server's answer, whatever it is, reaches the screens as the reset's result, and the job's
// body is cleared afterwards.
TEST_F(PasswordResetTest, TheOutcomeIsBroadcastAndTheBodyCleared) {
  struct Case {
    const char* reply;
    int result;
  };
  for (const Case& c : {Case{R"({"status":"0"})", 0}, Case{R"({"status":"12"})", 12}}) {
    SCOPED_TRACE(c.reply);
    reply_ = c.reply;
    const int seen = watch_->count(kTaskMsgResetPassword);
    const std::size_t sent = posted_.size();
    sendReset();
    startOutboxNow();
    ASSERT_TRUE(waitFor(kTaskMsgResetPassword, seen + 1));
    EXPECT_EQ(c.result, watch_->of(kTaskMsgResetPassword).back().result);
    ASSERT_EQ(sent + 1, posted_.size());
    EXPECT_NE(std::string::npos, posted_.back().body.find(kSecret)) << "the server gets the password";
    ASSERT_TRUE(waitUntil([&] {
      const Value jobs = rows("SELECT * FROM _job WHERE _job_json != ''");
      return jobs.count() == 0;
    }));
    EXPECT_EQ(std::string::npos, rowsText().find(kSecret));
  }
}

}  // namespace
}  // namespace password_reset_test
