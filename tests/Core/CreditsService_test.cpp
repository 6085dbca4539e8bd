// The demo server's credits store over HTTPS, each write changing what later reads answer: the
// purchase outcomes in the order the store checks them, paid from the one balance that
// credit/enter reads; the rows and lists for sale leaving out what the user owns; wearing an
// owned title; one level-up once the earned credits reach the threshold.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace credits_service_test {
namespace {

using base::Value;

// The lookup in call() uses at(), so a test naming a user who is not listed here fails with an
// exception instead of sending a request with an empty password.
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}};
  return p;
}

// Everything goes through call(), which uses the server and client of the base fixture. The other
// helpers only pick values out of its reply, so a test sees the store as a client would and never
// reads the server's state directly.
class CreditsServiceTest : public testsupport::DemoServiceTest {
 protected:
  // `path` is below the user's own "/<id>".
  Value call(const std::string& user, const std::string& method, const std::string& path,
             const std::string& as = "") {
    // `as` changes only the id in the path; the credentials stay those of `user`. With user 20002
    // and `as` 20001 the request asks for 20001's data in 20002's name, which is how the 403 cases
    // are made.
    auto r = net::HttpRequest::create(server_->apiBase() + "/" + (as.empty() ? user : as) + "/" + path);
    r->setCredentials(user, passwords().at(user));
    r->setMethod(method);
    // The call returns once the request has ended, so a read made after a write already meets the
    // changed store.
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  long long balance(const std::string& user) {
    return call(user, "GET", "credit/enter")["creditManage"]["all_credit"].longLongValue();
  }
  // Rows keep the order of the reply, so comparing the result with a vector checks the sorting as
  // well as which goods are present.
  static std::vector<std::string> ids(const Value& list, const char* key) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.count(); ++i) out.push_back(list[i][key].stringValue());
    return out;
  }
  static std::vector<std::string> goodsIds(const Value& reply) {
    return ids(reply["commoditys"]["commodityList"], "title_id");
  }
};

TEST_F(CreditsServiceTest, PurchasesAreCheckedInOrderAndPaidFromTheBalance) {
  // 20001: 1200 credits, level 5, owns the titles 7001 and 7004, the item 7101 and no gift.
  ASSERT_EQ(balance("20001"), 1200);
  struct Case {
    const char* path;
    const char* status;
    long long balanceAfter;
    const char* why;
  };
  // The cases share one account and build on each other, so their order matters: 1200 - 300 = 900,
  // then 880 and 860 after two gifts at 20. The last case also fixes the order of checks: 860
  // credits are too few for 999, but the answer is 257 for the level, not 96. The text 3e2 is
  // refused although it would equal the price 300 as a floating-point number.
  const Case cases[] = {
      {"commodity/9999/buy?credit=1", "254", 1200, "no such good"},
      {"commodity/7002/buy?credit=299", "98", 1200, "the price differs"},
      {"commodity/7002/buy", "98", 1200, "no price"},
      {"commodity/7002/buy?credit=3e2", "98", 1200, "no number"},
      {"commodity/7004/buy?credit=200", "255", 1200, "a title owned"},
      {"commodity/7101/buy?credit=50", "255", 1200, "an item owned"},
      {"commodity/7006/buy?credit=800", "257", 1200, "needs level 8"},
      {"commodity/7005/buy?credit=5000", "96", 1200, "too few credits"},
      {"commodity/7002/buy?credit=300", "0", 900, "a title bought"},
      {"commodity/7002/buy?credit=300", "255", 900, "now owned"},
      {"commodity/7201/buy?credit=20", "0", 880, "a gift bought"},
      {"commodity/7201/buy?credit=20", "0", 860, "a gift owned is bought again"},
      {"commodity/7205/buy?credit=999", "257", 860, "needs level 6"},
  };
  for (const auto& c : cases) {
    const Value reply = call("20001", "POST", c.path);
    EXPECT_EQ(reply["status"].stringValue(), c.status) << c.why;
    // Only a successful purchase is expected to answer with the new balance.
    if (std::string(c.status) == "0") {
      EXPECT_EQ(reply["response"].longLongValue(), c.balanceAfter) << c.why;
    }
    // The balance is read again after refusals too, so a purchase that is refused but still
    // charged would show up here.
    EXPECT_EQ(balance("20001"), c.balanceAfter) << c.why;
  }
  // What was bought is owned, in the order bought; the gift counts twice.
  EXPECT_EQ(ids(call("20001", "GET", "commodity/honorary?after=1&limit=500")["goodsList"]["list"], "id"),
            (std::vector<std::string>{"7001", "7004", "7002"}));
  // Two purchases of one gift make a single row with count 2, not two rows.
  const Value gifts = call("20001", "GET", "commodity/gift?after=1&limit=500")["goodsList"]["list"];
  ASSERT_EQ(gifts.count(), 1u);
  EXPECT_EQ(gifts[0]["count"].intValue(), 2);
  // The purchases above were a title and gifts, so the list of items must not have gained
  // anything.
  EXPECT_EQ(ids(call("20001", "GET", "commodity/emo?after=1&limit=500")["goodsList"]["list"], "id"),
            (std::vector<std::string>{"7101", "7106", "7107"}));
  // Another account's purchase is its own.
  EXPECT_EQ(call("20002", "POST", "commodity/7002/buy?credit=300", "20001")["status"].stringValue(), "403");
}

TEST_F(CreditsServiceTest, ListsForSaleLeaveOutWhatTheUserOwns) {
  // Four ordinary titles, then two special ones; 20002 owns 7001.
  EXPECT_EQ(goodsIds(call("20002", "GET", "commodity/honorary/canbuy?limit_1=4&limit_2=2")),
            (std::vector<std::string>{"7002", "7003", "7004", "7005", "7006", "7007"}));
  EXPECT_EQ(goodsIds(call("20001", "GET", "commodity/honorary/nothave?after=1&limit=500")),
            (std::vector<std::string>{"7002", "7003", "7005", "7006", "7007", "7008"}));
  // Only three ordinary items are left for a limit of four, and the gap is not filled with special
  // ones. 7103 is special and therefore comes last despite its lower id.
  EXPECT_EQ(goodsIds(call("20001", "GET", "commodity/prop/canbuy?limit_1=4&limit_2=2")),
            (std::vector<std::string>{"7102", "7104", "7105", "7103"}));
  // This list does not split ordinary from special, so 7103 follows 7102. The limit counts goods
  // left after the owned ones are taken out: 7101 is owned, and two rows still come back.
  EXPECT_EQ(goodsIds(call("20001", "GET", "commodity/prop/nothave?after=1&limit=2")),
            (std::vector<std::string>{"7102", "7103"}));
  // Gifts stay on sale when owned.
  EXPECT_EQ(goodsIds(call("20001", "GET", "commodity/gift/canbuy?limit_1=4&limit_2=2")),
            (std::vector<std::string>{"7201", "7202", "7203", "7204", "7205"}));
  EXPECT_EQ(goodsIds(call("20001", "GET", "commodity/gift/all?type=1&version=1&after=1&limit=3")),
            (std::vector<std::string>{"7201", "7202", "7203"}));
  // 7203 is listed under type 1 above as well as under type 3, so a gift can appear under more
  // than one type.
  EXPECT_EQ(goodsIds(call("20001", "GET", "commodity/gift/all?type=3&version=1&after=1&limit=500")),
            (std::vector<std::string>{"7203", "7204"}));
  const Value kinds = call("20001", "GET", "commodity/gift/type?after=1&limit=500")["gtypes"]["types"];
  EXPECT_EQ(ids(kinds, "id"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // A disabled kind stays in the list and is only marked, with the text "true".
  EXPECT_EQ(kinds[4]["disabled"].stringValue(), "true");
  // A good as the client reads it: price, type and picture on the download host.
  const Value rose = call("20001", "GET", "commodity/gift/all?type=2&version=1&after=1&limit=1")["commoditys"]["commodityList"][0];
  EXPECT_EQ(rose["credit"].intValue(), 20);
  // The good's own type, 21, is not the type=2 the request asked for; the two must not be compared
  // directly.
  EXPECT_EQ(rose["type"].intValue(), 21);
  EXPECT_EQ(rose["src"].stringValue(), "files/credits/gift_rose.png");

  // Bought, a title leaves the rows for sale.
  ASSERT_EQ(call("20002", "POST", "commodity/7001/buy?credit=0")["status"].stringValue(), "255");
  ASSERT_EQ(call("20001", "POST", "commodity/7003/buy?credit=500")["status"].stringValue(), "0");
  // 7003 was just bought and 7004 was owned before, so the two ordinary places go to 7002 and
  // 7005. A limit_2 of 0 leaves out special titles.
  EXPECT_EQ(goodsIds(call("20001", "GET", "commodity/honorary/canbuy?limit_1=2&limit_2=0")),
            (std::vector<std::string>{"7002", "7005"}));
  EXPECT_EQ(call("20002", "GET", "commodity/honorary/canbuy", "20001")["status"].stringValue(), "403");
}

TEST_F(CreditsServiceTest, WearingAndLevellingUp) {
  struct Put {
    const char* good;
    const char* status;
    const char* response;
  };
  // Three different refusals share status 254 and an empty response: 7003 is a title not owned,
  // 7101 is owned but is an item, and x is no good at all. Success answers with the title's name.
  for (const Put& p : {Put{"7004", "0", "夜猫子"}, Put{"7003", "254", ""}, Put{"7101", "254", ""}, Put{"x", "254", ""}}) {
    const Value reply = call("20001", "PUT", std::string("commodity/") + p.good + "/put");
    EXPECT_EQ(reply["status"].stringValue(), p.status) << p.good;
    EXPECT_EQ(reply["response"].stringValue(), p.response) << p.good;
  }
  // 20001 has earned 2100 of the 2000 that leave level 5: one level up, with its title.
  const Value up = call("20001", "PUT", "credit/level");
  ASSERT_EQ(up["status"].stringValue(), "0");
  EXPECT_EQ(up["levelInfo"]["level"].intValue(), 6);
  EXPECT_EQ(up["levelInfo"]["add_credit_sum"].intValue(), 2100);
  EXPECT_EQ(up["levelInfo"]["next_level_credit"].intValue(), 3000);
  EXPECT_EQ(up["levelInfo"]["honorary_title"].stringValue(), "小有名气");
  EXPECT_EQ(up["levelInfo"]["honorary_id"].stringValue(), "7008");
  // The first level-up did not use up the earned credits: they are still 2100, now measured
  // against 3000, so repeating the request cannot climb further.
  EXPECT_EQ(call("20001", "PUT", "credit/level")["status"].stringValue(), "257") << "3000 not reached";
  EXPECT_EQ(call("20001", "PUT", "commodity/7008/put")["response"].stringValue(), "小有名气") << "the level's title is owned";
  // Level 6 now meets the ring's condition (257 below it).
  const Value ring = call("20001", "POST", "commodity/7205/buy?credit=999");
  EXPECT_EQ(ring["status"].stringValue(), "0");
  // 1200 - 999 = 201, which also shows that levelling up and wearing a title cost nothing.
  EXPECT_EQ(ring["response"].intValue(), 201);
  EXPECT_EQ(call("20002", "PUT", "credit/level")["status"].stringValue(), "257") << "40 of 100";
}

// Another student's view of the profile shows the level and title the credits hold, before and
// after a change.
// Their posts name the same standing (message info 9 and 10), in the post and its comment page.
TEST_F(CreditsServiceTest, OthersSeeTheLevelAndTitleTheCreditsHold) {
  // The three readers are lambdas so that every use sends a new request; a stored reply would hide
  // the changes made in between. All of them log in as 20002 and look at 20001.
  auto seen = [&] { return call("20002", "GET", "campus/student/20001")["student"]; };
  auto post = [&] { return call("20002", "GET", "myspace/20001/50001")["spacemessage"]["messageInfo"]; };
  auto page = [&] {
    return call("20002", "GET", "myspace/20001/myspace/50001/comment?after=1")["spacemessage"]["messageInfo"];
  };
  EXPECT_EQ(seen()["level"].stringValue(), "5");
  EXPECT_EQ(post()["9"].stringValue(), "5");
  EXPECT_EQ(post()["10"].stringValue(), "新人");
  ASSERT_EQ(call("20001", "PUT", "commodity/7004/put")["status"].stringValue(), "0");
  EXPECT_EQ(seen()["honorary_title"].stringValue(), "夜猫子");
  EXPECT_EQ(post()["10"].stringValue(), "夜猫子");
  ASSERT_EQ(call("20001", "PUT", "credit/level")["status"].stringValue(), "0");
  EXPECT_EQ(seen()["level"].stringValue(), "6");
  EXPECT_EQ(post()["9"].stringValue(), "6");
  EXPECT_EQ(page()["9"].stringValue(), "6");
  // The level-up brings a new title but does not put it on: the page shows level 6 beside the
  // title chosen earlier.
  EXPECT_EQ(page()["10"].stringValue(), "夜猫子");
  EXPECT_EQ(seen()["name"].stringValue(), "演示同学甲") << "the rest of the profile stays";
}

TEST_F(CreditsServiceTest, TheSummaryFollowsPurchasesWearingAndLevelUps) {
  struct Step {
    const char* method;
    const char* path;  // "" reads the summary as the account starts
    int level;
    long long balance;
    long long nextLevel;
    const char* worn;
    int titles, items, gifts;
  };
  // Each row holds the whole summary expected after its step, on top of the steps before it. The
  // fourth title in the last row is the one given with level 6, while the worn title stays. The
  // gift bought in the third row raises only the gift count and lowers the balance from 900 to
  // 880.
  const Step steps[] = {
      {"", "", 5, 1200, 2000, "新人", 2, 4, 0},
      {"POST", "commodity/7002/buy?credit=300", 5, 900, 2000, "新人", 3, 4, 0},
      {"POST", "commodity/7201/buy?credit=20", 5, 880, 2000, "新人", 3, 4, 1},
      {"PUT", "commodity/7004/put", 5, 880, 2000, "夜猫子", 3, 4, 1},
      {"PUT", "credit/level", 6, 880, 3000, "夜猫子", 4, 4, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.method) + " " + s.path);
    // An empty method marks the first row, which sends no write and only reads the starting state.
    if (*s.method) {
      ASSERT_EQ(call("20001", s.method, s.path)["status"].stringValue(), "0");
    }
    const Value enter = call("20001", "GET", "credit/enter");
    EXPECT_EQ(enter["status"].stringValue(), "0");
    const Value summary = enter["creditManage"];
    EXPECT_EQ(summary["level"].intValue(), s.level);
    EXPECT_EQ(summary["all_credit"].longLongValue(), s.balance);
    // The sum of earned credits stays 2100 while the balance falls, so spending does not delay a
    // level-up.
    EXPECT_EQ(summary["add_credit_sum"].longLongValue(), 2100);
    EXPECT_EQ(summary["next_level_credit"].longLongValue(), s.nextLevel);
    EXPECT_EQ(summary["honorary_title"].stringValue(), s.worn);
    EXPECT_EQ(summary["own_honorary_sum"].intValue(), s.titles);
    EXPECT_EQ(summary["own_props_sum"].intValue(), s.items);
    EXPECT_EQ(summary["own_gift_sum"].intValue(), s.gifts);
  }
  EXPECT_EQ(call("20002", "GET", "credit/enter", "20001")["status"].stringValue(), "403") << "another's summary";
}

}  // namespace
}  // namespace credits_service_test
