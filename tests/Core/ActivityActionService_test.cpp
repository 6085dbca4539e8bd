// The demo server's support, lottery and tickets over HTTPS: each account supports (or joins a
// lottery) once, grabs at most one ticket while the window is open and tickets are left, and
// another account's path is refused; a lottery (every activity showing the lottery entry) draws
// at once, and the joining, the draw's notice and the realtime state outlive a restart.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace activity_action_service_test {
namespace {

using base::Value;

// Drives a demo server through its HTTP API and checks the JSON replies for supporting, joining a
// lottery and grabbing tickets. A test posts as one account, then compares the reply's status and
// text, which are fields of the body and not the HTTP status. State builds up on the running
// server, so the order of posts within a test matters. The last test also starts the server again
// on one state file and reads the notices and realtime state back.
class ActivityActionServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value post(const std::string& user, const std::string& password, const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod("POST");
    r->setCredentials(user, password);
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
};

// The rows share one server and run in order, so later rows rely on earlier ones: 20001 takes the
// last ticket of 81002 (0), asks again (446), then 20002 finds none (4). The 446 shows that
// holding a ticket is reported ahead of the tickets having run out.
TEST_F(ActivityActionServiceTest, SupportLotteryAndTicketsKeepTheirStatePerAccount) {
  struct Case {
    const char* name;
    const char* user;
    std::string path;
    const char* status;
    const char* response;  // a part of it; "" for none at all
  } cases[] = {
      {"a lottery joined", "20001", "/20001/campus/activity/praise/81001", "0", "抽奖"},
      {"the lottery again", "20001", "/20001/campus/activity/praise/81001", "59", "抽奖"},
      {"a support", "20001", "/20001/campus/activity/praise/81002", "0", "支持"},
      {"a supporter from the start", "20002", "/20002/campus/activity/praise/81002", "59", "支持"},
      {"an unknown activity's support", "20001", "/20001/campus/activity/praise/89999", "59", "不存在"},
      {"the last ticket", "20001", "/20001/campus/activity/grab/81002", "0", "81002-1"},
      {"a second ticket", "20001", "/20001/campus/activity/grab/81002", "446", ""},
      {"none left", "20002", "/20002/campus/activity/grab/81002", "4", ""},
      {"a ticket of another activity", "20002", "/20002/campus/activity/grab/81001", "0", "81001-1"},
      {"before the window", "20001", "/20001/campus/activity/grab/81003", "72", ""},
      {"after the window", "20001", "/20001/campus/activity/grab/81004", "73", ""},
      {"an activity without tickets", "20001", "/20001/campus/activity/grab/81005", "4", ""},
      {"an unknown activity's ticket", "20001", "/20001/campus/activity/grab/89999", "59", ""},
      {"another account's path", "20001", "/20002/campus/activity/grab/81006", "403", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The user is wrapped in std::string because comparing two const char* would compare
    // addresses, not text.
    const Value reply = post(c.user, std::string(c.user) == "20001" ? "demo-apple-11" : "demo-pear-22", c.path);
    EXPECT_EQ(c.status, reply["status"].stringValue());
    // An empty expectation is strict: the reply must lack the response field altogether, not just
    // hold an empty text.
    if (*c.response) {
      EXPECT_NE(std::string::npos, reply["response"].stringValue().find(c.response)) << reply["response"].stringValue();
    } else {
      EXPECT_FALSE(reply["response"].isPresent());
    }
  }
}

// The realtime state of 81007 (新生足球友谊赛, a lottery) for 20001.
constexpr const char* kBasketballLive = "/20001/campus/activity/91007/81007/realtime_info";
constexpr const char* kBasketballLottery = "/20001/campus/activity/praise/81007";

// Returns the notice with this id, or a Value that is not present when none matches. With
// duplicates the last one wins, so a caller that cares about repeats must count them itself.
Value noticeOf(const Value& list, const std::string& id) {
  Value found;
  list["notices"]["notices"].forEachItem([&](const Value& n) {
    if (n["id"].stringValue() == id) found = n;
  });
  return found;
}

TEST_F(ActivityActionServiceTest, EveryActivityShowingTheLotteryEntryAnswersWithTheLotterysWords) {
  const Value all = get("/20001/campus/activity/time?type=3&id=0&limit=100&after=1")["infoes"]["infoes"];
  int lotteries = 0;
  all.forEachItem([&](const Value& activity) {
    // The 0x80 bit of attribute marks the lottery entry: 0x81 & 0x80 gives 0x80 and is tested,
    // 0x41 & 0x80 gives 0 and is skipped. The return leaves the lambda for this one activity, not
    // the test.
    if ((activity["attribute"].intValue() & 0x80) == 0) return;
    ++lotteries;
    const std::string id = activity["id"].stringValue();
    SCOPED_TRACE(id);
    const Value reply = call("POST", "20002", "/20002/campus/activity/praise/" + id);
    EXPECT_EQ(reply["status"].stringValue(), "0");
    EXPECT_NE(reply["response"].stringValue().find("抽奖"), std::string::npos) << reply["response"].stringValue();
    EXPECT_EQ(reply["response"].stringValue().find("支持"), std::string::npos) << reply["response"].stringValue();
  });
  // Without this count an empty list, or one with no lottery in it, would pass with nothing
  // checked.
  EXPECT_GE(lotteries, 2) << "81001 and 81007 show the lottery entry";
}

TEST_F(ActivityActionServiceTest, ALotteryDrawsAtOnceAndTheEntryAndItsResultOutliveARestart) {
  const std::string state = dir_ + "/state/demo-server.db";
  startServer(state);
  // The flag must start as false, or the "true" read after joining would prove nothing.
  EXPECT_EQ(get(kBasketballLive)["realtimeInfo"]["praise_flag"].stringValue(), "false");
  const Value joined = call("POST", "20001", kBasketballLottery);
  ASSERT_EQ(joined["status"].stringValue(), "0");
  EXPECT_NE(joined["response"].stringValue().find("抽奖"), std::string::npos) << joined["response"].stringValue();

  // The notice id is made of the activity and the account, so 81007 joined by 20001 gives
  // "lottery-81007-20001".
  const Value notice = noticeOf(get("/20001/notice?type=1&limit=100"), "lottery-81007-20001");
  // object_data is a string that itself holds JSON, so it needs a second parse before its message
  // can be read.
  const std::string prize = base::Json::parse(notice["object_data"].stringValue())["message"].stringValue();
  ASSERT_FALSE(prize.empty()) << "the draw's result is a system notice of the account's";
  EXPECT_NE(prize.find("新生足球友谊赛"), std::string::npos) << prize;
  EXPECT_NE(prize.find("恭喜你抽中"), std::string::npos) << prize;
  EXPECT_EQ(notice["user_id"].stringValue(), "20002") << "from the organiser";
  EXPECT_EQ(notice["type"].intValue(), 0);
  EXPECT_EQ(get(kBasketballLive)["realtimeInfo"]["praise_flag"].stringValue(), "true") << "the page shows the entry";
  // Another account draws for itself: nothing of 20001's.
  EXPECT_FALSE(noticeOf(call("GET", "20002", "/20002/notice?type=1&limit=100"), "lottery-81007-20001").isPresent());

  // The second round starts from what the first left behind, including its refused joining, so it
  // also shows that a repeated post changes neither the prize nor the number of notices.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    startServer(state);
    EXPECT_EQ(get(kBasketballLive)["realtimeInfo"]["praise_flag"].stringValue(), "true") << "the entry is kept";
    const Value list = get("/20001/notice?type=1&limit=100");
    const Value kept = noticeOf(list, "lottery-81007-20001");
    ASSERT_TRUE(kept.isPresent());
    // A fresh draw at start-up could give another prize or time, so both are compared with the
    // values read before the restart.
    EXPECT_EQ(base::Json::parse(kept["object_data"].stringValue())["message"].stringValue(), prize) << "the same prize";
    EXPECT_EQ(kept["time"].stringValue(), notice["time"].stringValue()) << "drawn when the account joined";
    int times = 0;
    // Each match adds 1, which reveals a duplicate that noticeOf would hide.
    list["notices"]["notices"].forEachItem([&](const Value& n) { times += n["id"].stringValue() == "lottery-81007-20001"; });
    EXPECT_EQ(times, 1);
    const Value again = call("POST", "20001", kBasketballLottery);
    EXPECT_EQ(again["status"].stringValue(), "59");
    EXPECT_NE(again["response"].stringValue().find("抽奖"), std::string::npos) << again["response"].stringValue();
  }
}

}  // namespace
}  // namespace activity_action_service_test
