// The demo server's master-and-disciple game over HTTPS: the juniors offered with their renewal
// countdown and the paid renewal that charges the credits, the grab and its refusals, the task
// lists of the three statuses with their counts and cursors, and the delete of a task.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace master_disciple_service_test {
namespace {

using base::Value;

class MasterDiscipleServiceTest : public testsupport::DemoServiceTest {
 protected:
  // Every request here goes out as user 20001, in the path and in the credentials alike, and
  // blocks until it is answered. Refusals also come with HTTP 200; the reason is the "status" in
  // the body, which is why statusOf reads that.
  Value send(const std::string& method, const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + "/20001" + path);
    r->setCredentials("20001", "demo-apple-11");
    r->setMethod(method);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }
  std::string statusOf(const std::string& method, const std::string& path) {
    return send(method, path)["status"].stringValue();
  }
  long long balance() { return send("GET", "/credit/enter")["creditManage"]["all_credit"].longLongValue(); }
  // Asks without the flag and credit parameters that make up a paid renewal, and returns the ids
  // in the order of the list.
  std::vector<std::string> offered() {
    std::vector<std::string> ids;
    send("GET", "/campus/recommand?limit=20")["maRecommendUsers"]["list"].forEachItem(
        [&](const Value& j) { ids.push_back(j["id"].stringValue()); });
    return ids;
  }
  // The cursor is a whole query parameter: "after=1" for the first page, or "before=" with the
  // value the previous page gave. A page holds at most 20 tasks.
  Value page(int status, const std::string& cursor) {
    return send("GET", "/task/1/personalmsg?status=" + std::to_string(status) + "&" + cursor + "&limit=20")["taskUserInfos"];
  }
  // A dictionary from status to the number of tasks, both as texts, such as "1" to "27".
  Value counts() { return send("GET", "/task/1/count")["taskUserInfos"]["statusCount"]; }
};

TEST_F(MasterDiscipleServiceTest, JuniorsComeWithTheCountdownAndAPaidRenewalChargesTheCredits) {
  const Value first = send("GET", "/campus/recommand?limit=20")["maRecommendUsers"];
  // total_count is not the length of the list: it is 3 while 7 juniors are offered.
  EXPECT_EQ(first["total_count"].intValue(), 3);
  EXPECT_EQ(first["list"].count(), 7u);
  // A range and not one value, because the countdown runs on between the request and the check.
  EXPECT_GT(first["remain_time"].longLongValue(), 120000);
  EXPECT_LE(first["remain_time"].longLongValue(), 125000);
  const Value junior = first["list"][0];
  for (const char* key : {"id", "name", "avatar", "sex", "school_name", "task_count"}) EXPECT_TRUE(junior[key].isPresent()) << key;

  const long long before = balance();
  // Makes sure that the 30 credits spent below are there, so the paid renewal cannot fail for lack
  // of balance.
  ASSERT_GT(before, 100);
  // One credit more than the balance, the smallest amount that must be refused.
  EXPECT_EQ(statusOf("GET", "/campus/recommand?limit=20&flag=1&credit=" + std::to_string(before + 1)), "96");
  EXPECT_EQ(balance(), before) << "a refused renewal charges nothing";
  const Value paid = send("GET", "/campus/recommand?limit=20&flag=1&credit=30");
  EXPECT_EQ(paid["status"].stringValue(), "0");
  EXPECT_EQ(balance(), before - 30);
  EXPECT_GT(paid["maRecommendUsers"]["remain_time"].longLongValue(), 124000) << "the countdown starts again";
}

TEST_F(MasterDiscipleServiceTest, AGrabStartsAWorkingTaskOrIsRefusedForTheRightReason) {
  const Value countsBefore = counts();
  // The order counts: 20011 is grabbed first with "0", and the same request again then gets "436"
  // because of the task the first one made.
  const struct {
    const char* junior;
    const char* status;
  } cases[] = {
      {"20009", "435"},  // blocks 20001
      {"20012", "434"},  // has its three masters
      {"20011", "0"},
      {"20011", "436"},  // the task exists now
      {"29999", "404"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.junior);
    EXPECT_EQ(statusOf("POST", std::string("/task/0/grab/") + c.junior), c.status);
  }
  // Five requests, one success: the count of status 1 grows by exactly one, so the refused grabs
  // left no task behind.
  EXPECT_EQ(counts()["1"].intValue(), countsBefore["1"].intValue() + 1);
  const std::vector<std::string> now = offered();
  EXPECT_EQ(std::count(now.begin(), now.end(), "20011"), 0) << "a grabbed junior is offered no more";
  EXPECT_EQ(page(1, "after=1")["infos"][0]["obj_id"].stringValue(), "20011") << "newest first";
}

TEST_F(MasterDiscipleServiceTest, EachStatusPagesWithItsOwnCursorAndTheCountsMatch) {
  const Value count = counts();
  EXPECT_EQ(count, Value::dictionary({{"0", "2"}, {"1", "27"}, {"2", "3"}}));
  const Value first = page(1, "after=1");
  ASSERT_EQ(first["infos"].count(), 20u);
  EXPECT_FALSE(first["all"].boolValue());
  // Continues from the cursor in the first page's answer. The 27 tasks of status 1 split into 20
  // and 7, and "all" turns true only on the second page.
  const Value second = page(1, "before=" + first["before"].stringValue());
  EXPECT_EQ(second["infos"].count(), 7u);
  EXPECT_TRUE(second["all"].boolValue());
  std::set<std::string> seen;
  for (const Value* p : {&first, &second})
    (*p)["infos"].forEachItem([&](const Value& t) {
      EXPECT_EQ(t["complete"].stringValue(), "1");
      EXPECT_EQ(t["disabled"].stringValue(), "false");
      // A set keeps each id once, so 27 ids from 20 + 7 entries mean that the pages neither
      // overlap nor leave a task out.
      seen.insert(t["id"].stringValue());
    });
  EXPECT_EQ(seen.size(), 27u) << "no task on two pages";

  const Value captured = page(2, "after=1");
  EXPECT_EQ(captured["infos"].count(), 3u);
  EXPECT_TRUE(captured["all"].boolValue());
  captured["infos"].forEachItem([](const Value& t) { EXPECT_EQ(t["end_time"].stringValue(), "1399986300000"); });
  // Not every task has a message, so those without one are passed over. The count shows at the end
  // that the check on "other" ran at least once.
  int withMessage = 0;
  first["infos"].forEachItem([&](const Value& t) {
    if (t["pm"].isDictionary()) {
      ++withMessage;
      EXPECT_EQ(t["pm"]["other"].stringValue(), t["obj_id"].stringValue());
    }
  });
  EXPECT_GT(withMessage, 0);
}

TEST_F(MasterDiscipleServiceTest, ARunningTaskCanBeDeletedAnEndedOneCannot) {
  EXPECT_EQ(statusOf("DELETE", "/task/1/21201"), "440");  // captured
  EXPECT_EQ(statusOf("DELETE", "/task/1/21102"), "440");  // critical, but over
  // The first delete succeeds and the second finds the task gone, so the same request gives "0"
  // and then "439".
  EXPECT_EQ(statusOf("DELETE", "/task/1/21101"), "0");
  EXPECT_EQ(statusOf("DELETE", "/task/1/21101"), "439");
  // The sample starts with 2 tasks of status 0. One is left, so the refused deletes removed
  // nothing.
  EXPECT_EQ(counts()["0"].stringValue(), "1");
}

}  // namespace
}  // namespace master_disciple_service_test
