// The demo server's duels over HTTPS: the area and its pages, the refusals of votes, bets and
// answers, a vote and a bet seen by the next detail with the balance charged, an answer and a
// new duel joining the area, the duels' comments and report; and, on a clock of the test's own,
// countdowns that end, the samples' counted from the start they are dated from.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DuelService.h"

namespace duel_service_test {
namespace {

using base::Value;
using demo::DuelService;

// The accounts these tests sign in with. `call` looks the user up with `at`, which throws
// std::out_of_range for an id missing here, so a test that speaks as a third user needs an entry
// first.
const std::map<std::string, std::string>& duelPasswords() {
  static const std::map<std::string, std::string> p{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}};
  return p;
}

// Talks to the demo server as a signed-in user and hands back parsed JSON. The tests count on
// starting from the same balance: 20001 has 1200, which gives 1200 - 1000 = 200 after the bet and
// 1200 - 300 - 100 = 800 after the answer and the new duel.
class DuelServiceTest : public testsupport::DemoServiceTest {
 protected:
  // Blocks until the reply is in, so the requests of a test take effect in the order they are
  // written. Refusals are expected to arrive with HTTP 200 as well; their code stands in the
  // body's "status", which the caller has to check. Another HTTP status is recorded as a failure
  // with the path, and the body is still parsed and returned.
  Value call(const std::string& method, const std::string& user, const std::string& path, const std::string& body = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, duelPasswords().at(user));
    if (!body.empty()) r->setBody(body);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }
  Value get(const std::string& path, const std::string& user = "20001") { return call("GET", user, path); }
  // The user stands before the body, so a request with a body has to name its user too.
  Value post(const std::string& path, const std::string& user = "20001", const std::string& body = "") {
    return call("POST", user, path, body);
  }
  // The id goes into both the path and the credentials, since a path of another user is answered
  // with 403. Which user asks matters: the detail carries that caller's own vote and bet.
  Value duel(const std::string& id, const std::string& user = "20001") {
    return get("/" + user + "/pk/" + id, user)["competeInfo"];
  }
  // Asks the server each time instead of keeping a figure, so a reading after a request shows what
  // it charged.
  long long credits(const std::string& user) {
    return get("/" + user + "/credit/enter", user)["creditManage"]["all_credit"].longLongValue();
  }
  // The page size is fixed at 20, and the paging test's counts depend on it: 26 duels make one
  // page of 20 and one of 6.
  Value area(const std::string& query) { return get("/20001/pk/0/area?" + query + "&limit=20")["area"]["infos"]; }
};

TEST_F(DuelServiceTest, TheAreaPagesNewestFirst) {
  const Value first = area("after=1");
  ASSERT_EQ(first.count(), 20u);
  // Times are decimal strings, so they are converted before comparing. The order has to be strict:
  // the next page is asked for by the last entry's time alone, and two duels sharing that time
  // could be split by the page border.
  for (std::size_t i = 1; i < first.count(); ++i)
    EXPECT_GT(std::stoll(first[i - 1]["content"]["time"].stringValue()), std::stoll(first[i]["content"]["time"].stringValue()));
  // The cursor is the time of the first page's last entry. The bound is exclusive: asking before
  // the time of the very last duel gives 0 entries, where an inclusive bound would return that
  // duel again.
  const Value second = area("before=" + first[19]["content"]["time"].stringValue());
  ASSERT_EQ(second.count(), 6u);
  EXPECT_EQ(area("before=" + second[5]["content"]["time"].stringValue()).count(), 0u) << "the last page";
  // Every state shows, each duel with its owner among its users and the users' votes.
  std::map<std::string, int> states;
  // A state that no entry has reads as 0 from the map's operator[], so the checks after the loop
  // fail cleanly for it.
  for (std::size_t i = 0; i < first.count(); ++i) {
    ++states[first[i]["messageInfo"]["1"].stringValue()];
    EXPECT_EQ(first[i]["message_type"].intValue(), 4000);
    EXPECT_EQ(first[i]["otherUsers"][0]["id"].stringValue(), first[i]["owner"].stringValue());
  }
  EXPECT_GT(states["1"], 0);
  EXPECT_GT(states["2"], 0);
  EXPECT_GT(states["3"], 0);
}

// The app's duel record reads both sides apart from the server's post: each side's text, files
// and votes, and the other user.
TEST_F(DuelServiceTest, TheAppReadsBothSidesOfADetailAndOfAnAnswer) {
  // The initializers run from top to bottom and send their requests while the table is built, so
  // every reply is in before the loop starts. The last two rows change the server: one answers
  // 74025, the other publishes a duel and then fetches its detail by the id in the reply.
  const struct {
    const char* name;
    Value post;
    std::string owner, challenger, ownerText, challengerText;
    std::size_t ownerFiles, challengerFiles;
    int ownerVotes, challengerVotes;
  } cases[] = {
      {"a running sample", duel("74023"), "20013", "20014", "雨后的草地：叶子上的露珠，还有一片刚冒出来的新草",
       "花丛里的七星瓢虫，旁边还开着一朵橙色的花", 2, 2, 6, 3},
      {"a waiting sample", duel("74026"), "20001", "", "傍晚去湖边：粉色晚霞落在湖面上，岸边还停着一排小船", "", 2, 0, 0, 0},
      {"an answer", post("/20001/pk/74025/enter?bet_score=100", "20001",
                         R"({"content": {"content": [{"type": 0, "message": "应战"},
                            {"type": 7, "item": "1", "object_data": "{\"file_id\": \"1\", \"type\": 3, \"uri\": \"/u\"}"}]}})")["competeInfo"],
       "20002", "20001", "宽屏拍的湖边木栈桥，谁能拍得比我好？", "应战", 1, 1, 0, 0},
      {"a new duel", duel(post("/20001/myspace/page?bet_score=100", "20001",
                               R"({"message_type": 4000, "content": {"content": [{"type": 0, "message": "来比"}]}})")
                              ["spacemessage"]["message"].stringValue()),
       "20001", "", "来比", "", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pk = base::make<DMPKSpace>();
    // The same conversion the app applies to a detail. It has to accept the reply to an answer as
    // well, whose "competeInfo" holds the post in the same form.
    pk->convertFromServerDictionary(c.post);
    EXPECT_EQ(pk->pk_owner, c.owner);
    // A duel nobody has answered has no other user; the null pointer is compared as an empty id.
    EXPECT_EQ(pk->otherUser ? pk->otherUser->user_id : "", c.challenger);
    EXPECT_EQ(pk->content(), c.ownerText);
    EXPECT_EQ(pk->challenger_message, c.challengerText);
    EXPECT_EQ(pk->contentArray.count(), c.ownerFiles);
    EXPECT_EQ(pk->challenger_contentArray.count(), c.challengerFiles);
    EXPECT_EQ(pk->owner_votes, c.ownerVotes);
    EXPECT_EQ(pk->challenger_votes, c.challengerVotes);
  }
}

// Each row breaks one rule and names the status expected for it. The duel ids pick the state
// needed: 74022 and 74023 run, 74025 and 74026 wait, 74015 has ended. Amounts matter too: 5000
// exceeds the balance of 1200, while the bets of 1000 on waiting or own duels could be paid, so
// their refusal can't come from the balance.
TEST_F(DuelServiceTest, RefusalsOfVotesBetsAndAnswers) {
  const struct {
    const char* name;
    const char* method;
    const char* user;
    std::string path;
    const char* status;
  } cases[] = {
      {"a detail of an unknown duel", "GET", "20001", "/20001/pk/1", "19"},
      {"another user's path", "POST", "20001", "/20002/pk/74022/20012/vote", "403"},
      {"a vote for nobody of the duel", "POST", "20001", "/20001/pk/74022/20011/vote", "6"},
      {"a vote on a waiting duel", "POST", "20001", "/20001/pk/74025/20002/vote", DuelService::kNotRunning},
      {"a vote on an ended duel", "POST", "20001", "/20001/pk/74015/20011/vote", DuelService::kNotRunning},
      {"a vote on one's own duel", "POST", "20002", "/20002/pk/74019/20014/vote", DuelService::kInDuel},
      {"a second vote (an earlier visit's)", "POST", "20001", "/20001/pk/74023/20014/vote", DuelService::kDoneAlready},
      {"a bet of nothing", "POST", "20001", "/20001/pk/74022/20012/bet?bet_score=0", "6"},
      {"a bet on a waiting duel", "POST", "20001", "/20001/pk/74025/20002/bet?bet_score=1000", DuelService::kNotRunning},
      {"a bet on one's own duel", "POST", "20002", "/20002/pk/74019/20002/bet?bet_score=1000", DuelService::kInDuel},
      {"a second bet", "POST", "20001", "/20001/pk/74023/20013/bet?bet_score=1000", DuelService::kDoneAlready},
      {"a bet over the balance", "POST", "20001", "/20001/pk/74022/20012/bet?bet_score=5000", "96"},
      {"an answer over the balance", "POST", "20001", "/20001/pk/74025/enter?bet_score=5000", "96"},
      {"an answer to an unknown duel", "POST", "20001", "/20001/pk/1/enter?bet_score=100", "19"},
      {"an answer to one's own duel", "POST", "20001", "/20001/pk/74026/enter?bet_score=100", DuelService::kOwnDuel},
      {"an answer to a running duel", "POST", "20001", "/20001/pk/74022/enter?bet_score=100", DuelService::kNotOpen},
  };
  // Sent with every POST, votes and bets included, so that no answer in the table is turned down
  // for lacking a text.
  const std::string entry = R"({"message_type": 4000, "content": {"content": [{"type": 0, "message": "来了"}]}})";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(call(c.method, c.user, c.path, std::string(c.method) == "POST" ? entry : "")["status"].stringValue(), c.status);
  }
  // Read once after the whole table, so a charge by any of the rows would show here.
  EXPECT_EQ(credits("20001"), 1200) << "no refusal charges";
}

TEST_F(DuelServiceTest, AVoteAndABetShowInTheCallersDetail) {
  const Value before = duel("74022");
  EXPECT_EQ(before["messageInfo"]["1"].stringValue(), "2");
  EXPECT_FALSE(before["messageInfo"]["3"].isPresent());
  // Milliseconds left. The duel's end lies up to 3 h 20 min away, 12,000,000 ms, and the server's
  // clock runs on during the test, so a range is checked and not one figure.
  const long long left = std::stoll(before["messageInfo"]["8"].stringValue());
  EXPECT_GT(left, 3 * 3600 * 1000LL);
  EXPECT_LE(left, (3 * 3600 + 1200) * 1000LL);
  // Pot and votes are noted before the requests, so the later checks test the change and not the
  // sample's figures.
  const long long pot = std::stoll(before["messageInfo"]["2"].stringValue());
  const int votes = before["userVoteInfo"]["20012"].intValue();

  EXPECT_EQ(post("/20001/pk/74022/20012/vote")["status"].stringValue(), "0");
  Value after = duel("74022");
  EXPECT_EQ(after["messageInfo"]["3"].stringValue(), "20012");
  EXPECT_EQ(after["userVoteInfo"]["20012"].intValue(), votes + 1);
  EXPECT_FALSE(duel("74022", "20002")["messageInfo"]["3"].isPresent()) << "the vote is the caller's own";

  // The bet goes to 20014 although the vote went to 20012: the two choices are independent, and
  // the detail keeps them under separate keys, "3" for the vote and "4" for the bet. The reply's
  // "response" is the new pot, not the amount bet.
  const Value bet = post("/20001/pk/74022/20014/bet?bet_score=1000");
  EXPECT_EQ(bet["status"].stringValue(), "0");
  EXPECT_EQ(bet["response"].longLongValue(), pot + 1000);
  EXPECT_EQ(credits("20001"), 200);
  after = duel("74022");
  EXPECT_EQ(after["messageInfo"]["2"].stringValue(), std::to_string(pot + 1000));
  EXPECT_EQ(after["messageInfo"]["4"].stringValue(), "20014");
  EXPECT_EQ(after["messageInfo"]["5"].stringValue(), "1000");
  // 100 is within the 200 left, so the refusal comes from the earlier bet and not from the
  // balance. Naming the other side does not help either: one bet per user and duel.
  EXPECT_EQ(post("/20001/pk/74022/20012/bet?bet_score=100")["status"].stringValue(), DuelService::kDoneAlready);
  EXPECT_EQ(credits("20001"), 200);
}

TEST_F(DuelServiceTest, AnAnswerAndANewDuelJoinTheArea) {
  const long long pot = std::stoll(duel("74025")["messageInfo"]["2"].stringValue());
  // Answering turns the waiting duel into a running one: the state goes from "1" to "2", the stake
  // is added to the pot, and the countdown has more than 23 hours left.
  const Value answered = post("/20001/pk/74025/enter?bet_score=300", "20001",
                              R"({"message_type": 4000, "content": {"content": [{"type": 0, "message": "我来应战"}]}})");
  ASSERT_EQ(answered["status"].stringValue(), "0");
  const Value post74025 = answered["competeInfo"];
  EXPECT_EQ(post74025["messageInfo"]["1"].stringValue(), "2");
  EXPECT_EQ(post74025["messageInfo"]["2"].stringValue(), std::to_string(pot + 300));
  EXPECT_GT(std::stoll(post74025["messageInfo"]["8"].stringValue()), 23 * 3600 * 1000LL);
  // The owner stays first among the users and the one who answered follows.
  EXPECT_EQ(post74025["otherUsers"][1]["id"].stringValue(), "20001");
  // The answer's items come after the owner's, so the last one is the text just sent. The request
  // gave it no "item"; the server fills in the author, by which the app tells the two sides apart.
  const Value items = post74025["content"]["content"];
  EXPECT_EQ(items[items.count() - 1]["item"].stringValue(), "20001") << "the answer's text is signed by its author";
  EXPECT_EQ(credits("20001"), 900);
  EXPECT_EQ(duel("74025", "20002")["messageInfo"]["1"].stringValue(), "2") << "its owner sees it running";

  // A duel published through the space service waits at the top of the area.
  const Value published = post("/20001/myspace/page?bet_score=100", "20001",
                               R"({"message_type": 4000, "content": {"content": [{"type": 0, "message": "新擂台"}]}})");
  ASSERT_EQ(published["status"].stringValue(), "0");
  // The area lists newest first, so a duel just published has to be entry 0. Its pot is the
  // publisher's own stake of 100, charged to the balance: 900 - 100 = 800.
  const Value top = area("after=1")[0];
  EXPECT_EQ(top["message"].stringValue(), published["spacemessage"]["message"].stringValue());
  EXPECT_EQ(top["messageInfo"]["1"].stringValue(), "1");
  EXPECT_EQ(top["messageInfo"]["2"].stringValue(), "100");
  EXPECT_EQ(credits("20001"), 800);
}

TEST_F(DuelServiceTest, CommentsAndTheReportOfADuel) {
  const Value page = get("/20001/myspace/20012/myspace/74022/comment?limit=20&after=1")["spacemessage"];
  ASSERT_GE(page["comments"].count(), 2u);
  EXPECT_FALSE(page["comments"][0]["name"].stringValue().empty()) << "sample comments name their students";
  // The count is taken from the duel's detail while the comments go through the space service's
  // paths, so this also checks that both show the same number.
  const int count = duel("74022")["realtimeInfo"]["comment_count"].intValue();
  const Value written = post("/20001/myspace/20012/74022/comment", "20001",
                             R"({"comments": [{"comment": [{"type": 0, "message": "支持"}]}]})");
  ASSERT_EQ(written["status"].stringValue(), "0");
  EXPECT_EQ(duel("74022")["realtimeInfo"]["comment_count"].intValue(), count + 1);
  // The server assigns the comment's id, and the deletion needs it. Afterwards the count has to be
  // back at its first value.
  const std::string id = written["spacemessage"]["comments"][0]["id"].stringValue();
  EXPECT_EQ(call("DELETE", "20001", "/20001/myspace/74022/" + id)["status"].stringValue(), "0");
  EXPECT_EQ(duel("74022")["realtimeInfo"]["comment_count"].intValue(), count);
  EXPECT_EQ(post("/20001/support/4000/74022")["status"].stringValue(), "0");
}

// The service alone, on a clock the test moves.
class DuelClockTest : public testsupport::TemporaryFolderTest {
 protected:
  // The base class runs first, as the duels are written into its folder. The stream is a
  // temporary: it closes at the end of its statement, so the file is complete before the service
  // reads it.
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    std::ofstream(dir_ + "/duels.json") << R"({"duels": [
      {"id": "1", "owner": "20011", "challenger": "20012", "state": 2, "pot": 100, "time": "1000",
       "ends_in_seconds": 190, "votes": {"20011": 3, "20012": 3}},
      {"id": "2", "owner": "20013", "state": 1, "pot": 50, "time": "900", "ends_in_seconds": 60}]})";
    DuelService::Hooks hooks;
    // Captures the fixture and reads now_ at each call, so adding to now_ moves the clock of a
    // service already running.
    hooks.now = [this] { return now_; };
    hooks.addCredits = [](const std::string&, long long) { return 100000LL; };
    service_ = std::make_unique<DuelService>(dir_ + "/duels.json", std::move(hooks));
    // Takes the server's place: handlers are kept under method and pattern, such as "GET
    // /{uid}/pk/{duel}", and called directly without a network.
    service_->install([this](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
      routes_[method + " " + pattern] = std::move(handler);
    });
  }
  // Builds by hand what the server would pass to a handler: the user, the body and the path
  // parameters. An unregistered route makes `at` throw.
  Value answer(const std::string& route, demo::DemoServer::Params params, const std::string& target = "") {
    demo::RecordedRequest r;
    r.user = "20001";
    r.target = target;
    r.body = "{}";
    // "bet_score=" has 10 characters, so "?bet_score=10" gives "10". The rest of the target is
    // taken whole, so this parameter has to stand last.
    if (auto q = target.find("bet_score="); q != std::string::npos) r.query.emplace("bet_score", target.substr(q + 10));
    params["uid"] = "20001";
    return base::Json::parse(routes_.at(route)(r, params).body);
  }
  Value info(const std::string& id) { return answer("GET /{uid}/pk/{duel}", {{"duel", id}})["competeInfo"]["messageInfo"]; }

  // Milliseconds. Members are destroyed in reverse order: the handlers go first, then the service,
  // and last the clock it reads.
  long long now_ = 1700000000000;
  std::unique_ptr<DuelService> service_;
  std::map<std::string, demo::DemoServer::Handler> routes_;
};

TEST_F(DuelClockTest, CountdownsEndOnTheServersClock) {
  EXPECT_EQ(info("1")["8"].stringValue(), "190000");
  EXPECT_EQ(info("2")["8"].stringValue(), "60000");
  // Duel 1 has 190 - 60 = 130 seconds left. Duel 2 had exactly 60, so it is at zero now, and zero
  // already counts as ended.
  now_ += 60 * 1000;
  EXPECT_EQ(info("1")["8"].stringValue(), "130000");
  EXPECT_EQ(info("2")["1"].stringValue(), "3") << "nobody answered in time";
  EXPECT_EQ(answer("POST /{uid}/pk/{duel}/enter", {{"duel", "2"}}, "?bet_score=10")["status"].stringValue(),
            DuelService::kNotOpen);
  // 60 + 130 = 190 seconds in all, the exact end of duel 1. Its votes stay readable, but a new one
  // is refused.
  now_ += 130 * 1000;
  const Value ended = answer("GET /{uid}/pk/{duel}", {{"duel", "1"}})["competeInfo"];
  EXPECT_EQ(ended["messageInfo"]["1"].stringValue(), "3");
  EXPECT_EQ(ended["messageInfo"]["8"].stringValue(), "0");
  EXPECT_EQ(ended["userVoteInfo"]["20011"].stringValue(), "3");
  EXPECT_EQ(answer("POST /{uid}/pk/{duel}/{side}/vote", {{"duel", "1"}, {"side", "20011"}})["status"].stringValue(),
            DuelService::kNotRunning);
}

// The sample duels count down from the start the samples are dated from, not from each start
// of the server: a restart a minute later shows them a minute nearer their end, and one after
// the end shows them ended.
TEST_F(DuelClockTest, SampleCountdownsRunFromTheSamplesStart) {
  // The ends follow from the file's 190 and 60 seconds: after one minute 130 are left and duel 2
  // is just over; after 200 seconds duel 1 is 10 past its end, and the time left shows 0, not a
  // negative number.
  const struct {
    const char* name;
    long long startedAgo;
    const char* left;   // duel 1's time left, ms
    const char* state;  // duel 2's state
  } restarts[] = {
      {"at the first start", 0, "190000", "1"},
      {"a minute later", 60 * 1000, "130000", "3"},
      {"after the end", 200 * 1000, "0", "3"},
  };
  for (const auto& r : restarts) {
    SCOPED_TRACE(r.name);
    DuelService::Hooks hooks;
    hooks.now = [this] { return now_; };
    // The clock stands still here; the start moves back instead, as it would for a later restart.
    // No addCredits hook is set, so these services are only asked for details.
    hooks.samplesStart = now_ - r.startedAgo;
    service_ = std::make_unique<DuelService>(dir_ + "/duels.json", std::move(hooks));
    // The old handlers came from the service just replaced, so they are dropped before any route
    // is called again.
    routes_.clear();
    service_->install([this](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
      routes_[method + " " + pattern] = std::move(handler);
    });
    EXPECT_EQ(info("1")["8"].stringValue(), r.left);
    EXPECT_EQ(info("2")["1"].stringValue(), r.state);
  }
}

}  // namespace
}  // namespace duel_service_test
