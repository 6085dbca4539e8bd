// The demo server on a state file keeps every write it accepted, of every service: a title
// bought and worn, a duel bet, a contest vote, a photo shared to an activity's wall, a notice
// deleted, ... each read back the same after the server is started again on the file (the
// services that keep no state of their own are played again from the file's journal; the
// credits they spent are not spent twice).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "tests/support/DemoServiceTest.h"

namespace demo_writes_restart_test {
namespace {

using base::Value;

struct Write {
  const char* what;
  const char* method;
  std::string path;
  std::string body;
  std::string readPath;
  // The read's reply shows the write.
  std::function<bool(const Value& read)> shows;
};

bool listsId(const Value& list, const char* key, const std::string& id) {
  bool found = false;
  list.forEachItem([&](const Value& item) { found = found || item[key].stringValue() == id; });
  return found;
}

class DemoWritesRestartTest : public testsupport::DemoServiceTest {
 protected:
  std::string stateFile() const { return dir_ + "/state/demo-server.db"; }
};

TEST_F(DemoWritesRestartTest, EveryAcceptedWriteReadsTheSameAfterARestart) {
  startServer(stateFile());
  const long long balanceBefore = get("/20001/credit/enter")["creditManage"]["all_credit"].longLongValue();
  const std::vector<Write> writes{
      {"a title bought", "POST", "/20001/commodity/7002/buy?credit=300", "", "/20001/commodity/honorary?after=1&limit=50",
       [](const Value& v) { return listsId(v["goodsList"]["list"], "id", "7002"); }},
      {"and worn", "PUT", "/20001/commodity/7002/put", "", "/20001/credit/enter",
       [](const Value& v) { return v["creditManage"]["honorary_title"].stringValue() == "学霸"; }},
      {"a duel bet", "POST", "/20001/pk/74022/20012/bet?bet_score=100", "", "/20001/pk/74022",
       [](const Value& v) {
         return v["competeInfo"]["messageInfo"]["4"].stringValue() == "20012" &&
                v["competeInfo"]["messageInfo"]["2"].stringValue() == "1000";
       }},
      {"a contest vote", "POST", "/20001/campus/activity/0/72073/vote/72073114?type=1", "",
       "/20001/telecom/activity/data?type=207&index=0&limit=1",
       [](const Value& v) { return v["telecomUsers"]["users"][0]["vote_count"].intValue() == 388; }},
      {"an activity created", "POST", "/20001/campus/activity?credit=0",
       R"({"json":{"name":"期末复习互助会","description":"一起复习","school_group_id":"1001","type":"0",)"
       R"("start_time":"4102444800000","end_time":"4102531200000","address":"图书馆"}})",
       "/20001/campus/activity/1001/0?after=1&limit=50",
       [](const Value& v) { return listsId(v["infoes"]["infoes"], "name", "期末复习互助会"); }},
      {"a notice deleted", "PUT", "/20001/notice", R"({"notices":[{"id":"1"}]})", "/20001/notice?type=1",
       [](const Value& v) { return !listsId(v["notices"]["notices"], "id", "1"); }},
      {"a photo shared to an activity's post wall", "POST", "/20001/campus/myspace/91004",
       R"({"message_type":1707,"space_type":4,"content":{"content":[{"type":0,"message":"图书馆前的晚霞"}]}})",
       "/20001/campus/myspace/91004/1707?after=1&limit=30",
       [](const Value& v) {
         const Value first = v["myspace"]["messages"][0];
         return first["content"]["publisher"].stringValue() == "20001" &&
                first["content"]["content"][0]["message"].stringValue() == "图书馆前的晚霞";
       }},
      {"a news item shared to an outside service", "POST", "/20001/campus/myspace/newshare/n2?type=2&share_value=2", "",
       "/20001/information/n2?version=1",
       [](const Value& v) { return v["newsContent"]["realtimeInfo"]["share_count"].intValue() == 4; }},
  };
  for (const Write& w : writes) {
    EXPECT_FALSE(w.shows(get(w.readPath))) << w.what << ": not so before the write";
    EXPECT_EQ(call(w.method, "20001", w.path, w.body)["status"].stringValue(), "0") << w.what;
    EXPECT_TRUE(w.shows(get(w.readPath))) << w.what << ": at once";
  }
  const long long balanceAfter = get("/20001/credit/enter")["creditManage"]["all_credit"].longLongValue();
  EXPECT_EQ(balanceAfter, balanceBefore - 300 - 100);

  // Twice: a start that played the journal again keeps it for the next.
  for (int start = 1; start <= 2; ++start) {
    startServer(stateFile());
    for (const Write& w : writes) EXPECT_TRUE(w.shows(get(w.readPath))) << w.what << ", start " << start;
    EXPECT_EQ(get("/20001/credit/enter")["creditManage"]["all_credit"].longLongValue(), balanceAfter)
        << "nothing spent twice, start " << start;
  }
  // A title owned is not for sale again, and a second purchase is refused as before.
  EXPECT_EQ(call("POST", "20001", "/20001/commodity/7002/buy?credit=300")["status"].stringValue(), "255");
}

TEST_F(DemoWritesRestartTest, ARefusedWriteIsNotPlayedAgain) {
  startServer(stateFile());
  // More than the balance: refused, and a start later the bet is still open to make.
  EXPECT_EQ(call("POST", "20001", "/20001/pk/74022/20012/bet?bet_score=999999")["status"].stringValue(), "96");
  startServer(stateFile());
  EXPECT_NE(get("/20001/pk/74022")["competeInfo"]["messageInfo"]["4"].stringValue(), "20012");
  EXPECT_EQ(call("POST", "20001", "/20001/pk/74022/20012/bet?bet_score=100")["status"].stringValue(), "0");
}

// A ball toss's writes change the space (the ball, its comments), the credits and the ball toss
// itself (who caught which ball) at once: every part of it is there after a restart.
TEST_F(DemoWritesRestartTest, ABallThrownCaughtAndAnsweredIsAllThereAfterARestart) {
  startServer(stateFile());
  const std::string ball = base::Json::write(Value::dictionary(
      {{"message_type", 14},
       {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", 40}, {"item", Value("27")}}),
                                                                Value::dictionary({{"type", 0}, {"message", Value("一起去操场")}})})}})}}));
  const std::string id = call("POST", "20002", "/20002/myspace/page", ball)["spacemessage"]["message"].stringValue();
  ASSERT_FALSE(id.empty());
  const std::string catchPath = "/20001/myspace/20002/" + id + "/comment";
  const std::string catchBody = R"({"comments":[{"comment":[{"type":0,"message":"接住啦"}]}]})";
  ASSERT_EQ(call("POST", "20001", catchPath, catchBody)["status"].stringValue(), "0");
  const std::string couple =
      call("POST", "20001", "/20001/myspace/" + id + "/break",
           R"({"message_type":13,"content":{"content":[{"type":0,"message":"一起去吧"}]}})")["spacemessage"]["message"]
          .stringValue();
  ASSERT_FALSE(couple.empty());
  const long long balance = get("/20001/credit/enter")["creditManage"]["all_credit"].longLongValue();

  const struct {
    const char* what;
    std::function<bool()> holds;
  } parts[] = {
      {"the ball heads the area",
       [&] { return get("/20001/myspace/14/area?after=1&limit=10")["area"]["infos"][0]["message"].stringValue() == id; }},
      {"its catch is in its thread",
       [&] {
         return listsId(get("/20001/myspace/20002/myspace/" + id + "/comment?limit=20&after=1")["spacemessage"]["comments"],
                        "publisher", "20001");
       }},
      {"the hand-holding post heads its area",
       [&] { return get("/20001/myspace/13/area?after=1&limit=10")["area"]["infos"][0]["message"].stringValue() == couple; }},
      {"the credits won, once",
       [&] { return get("/20001/credit/enter")["creditManage"]["all_credit"].longLongValue() == balance; }},
  };
  for (int start = 0; start <= 2; ++start) {
    SCOPED_TRACE(start);
    if (start > 0) startServer(stateFile());
    for (const auto& part : parts) EXPECT_TRUE(part.holds()) << part.what;
  }
  EXPECT_EQ(call("POST", "20001", catchPath, catchBody)["status"].stringValue(), "472") << "caught already";
  EXPECT_EQ(get("/20001/credit/enter")["creditManage"]["all_credit"].longLongValue(), balance);
}

}  // namespace
}  // namespace demo_writes_restart_test
