// The demo server's contest over HTTPS: the zone a kind opens with and its players, the zone,
// province and city lists with their paging, the lower zones of a zone not started, search,
// the newest and vote lists, a free vote and its interval, a support gift charged from the
// credits balance and counted as votes, the enrolment check and the invitation texts, and
// each kind's sign-up agreement on the download host.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace contest_service_test {
namespace {

using base::Value;

// call() looks the password up with at(), which throws for an account not listed here, so a test
// that logs in as another user needs an entry first.
const std::map<std::string, std::string>& contestPasswords() {
  static const std::map<std::string, std::string> p{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}};
  return p;
}

class ContestServiceTest : public testsupport::DemoServiceTest {
 protected:
  // Sends one request and waits for it. The contest's refusals also come as HTTP 200, with the
  // reason in the body's "status", so callers check that field. This overload hides the base
  // class's call() that takes a body.
  Value call(const std::string& method, const std::string& user, const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, contestPasswords().at(user));
    client_->startSynchronous(r);
    // EXPECT rather than ASSERT, since gtest's fatal checks need a function returning void.
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }
  // `user` is only the login; the account in the path is written separately. The two must agree,
  // or the server answers status 4, so a test for 20002 has to name it twice.
  Value get(const std::string& path, const std::string& user = "20001") { return call("GET", user, path); }
  long long credits(const std::string& user) { return get("/" + user + "/credit/enter", user)["creditManage"]["all_credit"].intValue(); }
  // The player of `zone` whose entity is `userId`, from the zone's vote list.
  Value player(const std::string& zone, const std::string& userId) {
    // Reads a single page of 100, so a player further down is not found and the caller gets an
    // empty Value. Callers that need the player should check isDictionary() first.
    const Value users = get("/20001/telecom/activity/" + zone + "/votelist?type=208&index=0&limit=100")["telecomUsers"]["users"];
    for (std::size_t i = 0; i < users.count(); ++i)
      if (users[i]["entity"]["id"].stringValue() == userId) return users[i];
    return {};
  }
};

// The table checks how many items each list gives and whether it is complete; the lines after it
// check order, ranks and the refusals on chosen replies.
TEST_F(ContestServiceTest, ListsAndTheirPages) {
  const struct {
    const char* name;
    std::string path;
    // The part before the dot is also where the reply keeps its "all" flag, so
    // "telecomUsers.users" leads to reply["telecomUsers"]["all"].
    const char* key;   // the list's key path
    // "index" counts pages, not items. Page 2 at 15 a page holds 3, so the zone has 2 * 15 + 3 =
    // 33 players; page 1 of the vote list at 20 a page holds 13, which gives 33 again.
    std::size_t listed;
    // True when nothing follows this page. Compared only for the telecomUsers and telecomZones
    // lists; in the province, city and gift rows the value is not looked at, nor in the search
    // rows.
    bool all;
  } cases[] = {
      {"the kind's default zone", "/20001/telecom/activity/data?type=208&index=0&limit=15", "telecomUsers.users", 15, false},
      {"its last page", "/20001/telecom/activity/data?type=208&index=2&limit=15", "telecomUsers.users", 3, true},
      {"the own school's zone", "/20001/telecom/activity/data?type=207&index=0&limit=15", "telecomUsers.users", 15, false},
      {"a zone by id, popular", "/20001/telecom/activity/data?activity_id=72081&type=208&index=0&limit=20&query_flag=1",
       "telecomUsers.users", 12, true},
      {"the newest", "/20001/telecom/activity/72080/users?type=208&index=0&limit=20", "telecomUsers.users", 20, false},
      {"the vote list", "/20001/telecom/activity/72080/votelist?type=208&index=1&limit=20", "telecomUsers.users", 13, true},
      {"all zones", "/20001/telecom/activity/zone/new?type=207&index=0&limit=30", "telecomZones.zones", 8, true},
      {"zones of a province", "/20001/telecom/activity/zone/new?type=207&province_id=11&index=0&limit=30",
       "telecomZones.zones", 2, true},
      {"zones of a city", "/20001/telecom/activity/zone/new?type=207&city_id=3202&index=0&limit=1",
       "telecomZones.zones", 1, false},
      {"below a zone not started", "/20001/telecom/activity/72074/activitys?type=207&index=0&limit=20",
       "telecomZones.zones", 1, true},
      {"provinces with zones", "/20001/telecom/activity/province?type=207", "provinces.provinces", 2, false},
      {"cities with zones", "/20001/telecom/activity/32/citys?type=207", "citys.cities", 2, false},
      {"search", "/20001/telecom/activity/search?name=%E5%BC%A0+%E4%B8%89&type=207", "telecomUsers.users", 0, true},
      {"search by a part of a name", "/20001/telecom/activity/search?name=%E5%BC%A0%E4%B8%89&type=207",
       "telecomUsers.users", 0, true},
      {"the zone's gifts", "/20001/commodity/72080/gift", "commoditys.commodityList", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value reply = get(c.path);
    EXPECT_EQ(reply["status"].stringValue(), "0");
    const Value list = reply.valueForKeyPath(c.key);
    // Rows whose name starts with "search" skip the count and "all" checks, so renaming a row can
    // change what is checked. The loop also passes on an empty list, which is why the number of
    // hits is checked separately after the table.
    if (std::string(c.name).rfind("search", 0) == 0) {
      // Every hit holds the words searched for.
      for (std::size_t i = 0; i < list.count(); ++i)
        EXPECT_NE(list[i]["entity"]["name"].stringValue().find("张"), std::string::npos);
      continue;
    }
    EXPECT_EQ(list.count(), c.listed);
    const std::string root = std::string(c.key).substr(0, std::string(c.key).find('.'));
    if (root == "telecomUsers" || root == "telecomZones") {
      EXPECT_EQ(reply[root]["all"].boolValue(), c.all);
    }
  }
  const Value hits = get("/20001/telecom/activity/search?name=%E5%BC%A0%E4%B8%89&type=207")["telecomUsers"]["users"];
  EXPECT_GE(hits.count(), 2u) << "张三 and 张三丰";
  // The home's zone: its fields, ranks by votes, the viewer's own part in the state bits.
  const Value home = get("/20001/telecom/activity/data?type=208&index=0&limit=15")["telecomUsers"];
  EXPECT_EQ(home["activity_id"].stringValue(), "72080");
  EXPECT_EQ(home["state"].intValue(), 7 | 8) << "20001 takes part in it";
  // The state belongs to the viewer as well as to the zone: 20001 reads 15 from this zone, while
  // 20002, who is not in it, reads 7 without the bit 8.
  EXPECT_EQ(get("/20002/telecom/activity/data?type=208&index=0&limit=15", "20002")["telecomUsers"]["state"].intValue(), 7);
  EXPECT_EQ(home["users"][0]["rank"].intValue(), 1);
  EXPECT_GE(home["users"][0]["vote_count"].intValue(), home["users"][1]["vote_count"].intValue());
  // The popularity list puts the most followed first; the newest list the latest sign-up.
  const Value popular = get("/20001/telecom/activity/72080/users?type=208&index=0&limit=20");
  EXPECT_EQ(popular["telecomUsers"]["users"][0]["follow_count"].intValue(), 10000);
  // On the data path query_flag=1 orders the players by sign-up time; the /users path above orders
  // them by followers.
  const Value newest = get("/20001/telecom/activity/data?activity_id=72080&type=208&index=0&limit=20&query_flag=1");
  const Value newestUsers = newest["telecomUsers"]["users"];
  // With fewer than two players the loop below would compare nothing and pass. The times are sent
  // as text, so they are turned into numbers first; equal times are allowed.
  ASSERT_GE(newestUsers.count(), 2u);
  for (std::size_t i = 1; i < newestUsers.count(); ++i)
    EXPECT_GE(std::stoll(newestUsers[i - 1]["enroll_time"].stringValue()), std::stoll(newestUsers[i]["enroll_time"].stringValue()));
  EXPECT_EQ(get("/20001/telecom/activity/data?activity_id=1&type=208&index=0&limit=15")["status"].stringValue(), "59");
  // The path names 20002 but the login is 20001's: an account cannot read in another's name.
  EXPECT_EQ(get("/20002/telecom/activity/data?type=208&index=0&limit=15")["status"].stringValue(), "4");
  const Value zone = get("/20001/telecom/activity/zone/new?type=207&index=0&limit=30")["telecomZones"]["zones"][0];
  EXPECT_EQ(zone["level"].intValue(), 4) << "highest level first";
}

// The steps depend on each other. The free votes come first and change the count, so the player's
// votes are read again before the gift is given.
TEST_F(ContestServiceTest, FreeVoteAndSupportGifts) {
  const Value before = player("72080", "27120");
  ASSERT_TRUE(before.isDictionary());
  // The same player has two ids: a vote is addressed to the entry's activity_user_id, a gift to
  // the entity id 27120.
  const std::string entry = before["activity_user_id"].stringValue();
  const std::string vote = "/20001/campus/activity/0/72080/vote/" + entry + "?type=1";
  Value reply = call("POST", "20001", vote);
  EXPECT_EQ(reply["status"].stringValue(), "0");
  // The reply's "response" is the new total as text, so the client needs no second request to show
  // it.
  EXPECT_EQ(reply["response"].stringValue(), std::to_string(before["vote_count"].intValue() + 1));
  EXPECT_EQ(call("POST", "20001", vote)["status"].stringValue(), "475") << "voting again at once is too often";
  EXPECT_EQ(call("POST", "20002", "/20002/campus/activity/0/72080/vote/" + entry + "?type=1")["status"].stringValue(), "0")
      << "another account has its own interval";
  EXPECT_EQ(call("POST", "20001", "/20001/campus/activity/0/72083/vote/x?type=1")["status"].stringValue(), "59");

  const Value gifts = get("/20001/commodity/72080/gift")["commoditys"]["commodityList"];
  // Price and worth are read from the zone's own gift list, so changing a gift's cost in the demo
  // data does not break the test. Index 1 needs at least two gifts, as the list test expects.
  const std::string kiss = gifts[1]["title_id"].stringValue();
  const long long price = gifts[1]["credit"].longLongValue();
  const int worth = gifts[1]["praise_count"].intValue();
  // Read before the refused gift below. The later balance of exactly one price less therefore also
  // shows that the refusal charged nothing.
  const long long balance = credits("20001");
  const int votes = player("72080", "27120")["vote_count"].intValue();
  const std::string give = "/20001/commodity/gift/" + kiss + "/to/27120?credit=" + std::to_string(price) + "&activity_id=72080&count_type=2";
  // The credit in the URL has to match the gift's price; 1 does not, and the answer is 98.
  EXPECT_EQ(call("POST", "20001", "/20001/commodity/gift/" + kiss + "/to/27120?credit=1&activity_id=72080")["status"].stringValue(),
            "98");
  reply = call("POST", "20001", give);
  EXPECT_EQ(reply["status"].stringValue(), "0");
  EXPECT_EQ(reply["response"].stringValue(), std::to_string(balance - price));
  // Asked again from the credits page, so the charge is seen in the account and not just in the
  // gift's reply.
  EXPECT_EQ(credits("20001"), balance - price);
  EXPECT_EQ(player("72080", "27120")["vote_count"].intValue(), votes + worth);
  EXPECT_EQ(call("POST", "20001", "/20001/commodity/gift/" + kiss + "/to/99999?credit=" + std::to_string(price) +
                                      "&activity_id=72080")["status"].stringValue(),
            "404");
}

TEST_F(ContestServiceTest, EnrolCheckTemplateAndTexts) {
  const struct {
    std::string user;
    std::string path;
    // The status inside the body. The last row's "404" still arrives with HTTP 200, which call()
    // expects.
    const char* status;
    // Compared as a whole. The invitation text must keep {name} and {friend_name} unfilled, as the
    // server only hands out the template. In the user/type rows _user_id names the account asked
    // about, which may differ from the login.
    const char* response;  // "" not looked at
  } cases[] = {
      {"20002", "/20002/telecom/72080/user/enroll", "0", ""},
      {"20001", "/20001/telecom/72080/user/enroll", "671", "您已报名参加本赛区的比赛"},
      {"20001", "/20001/telecom/72081/user/enroll", "670", "本赛区暂未开放报名"},
      {"20001", "/20001/telecom/1/user/enroll", "59", "比赛不存在"},
      {"20001", "/20001/telecom/72073/user/type?_activity_id=72073&_user_id=20002&_list_type=0", "0", "2"},
      {"20001", "/20001/telecom/72080/user/type?_activity_id=72080&_user_id=20001&_list_type=1", "0", "26"},
      {"20001", "/20001/telecom/message/207?flag=4", "0", "你好，我是{name}，我在校园歌手大赛为{friend_name}拉票，快来一起支持Ta！"},
      {"20001", "/20001/telecom/message/208?flag=9", "404", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Value reply = get(c.path, c.user);
    EXPECT_EQ(reply["status"].stringValue(), c.status);
    if (*c.response) {
      EXPECT_EQ(reply["response"].stringValue(), c.response);
    }
  }
}

// The singer contest's activity (the activity lists' and the campus service page's 81014) and
// the contest's home of the student's school are one sign-up: read alike in both before and
// after the contest's enrolment and after a restart; the lists' generic sign-up makes nobody a
// player, so it changes neither.
TEST_F(ContestServiceTest, TheSingerActivitysSignUpIsTheContestsEnrolmentInEveryPlace) {
  // Uses a database file so that the second startServer at the end, given the same path, can find
  // the enrolment again.
  startServer(dir_ + "/state/demo-server.db");
  struct Seen {
    bool entered = false;
    long long count = 0;
  };
  const auto asActivity = [&](const Value& a) {
    return Seen{a["realtimeInfo"]["enter_flag"].stringValue() == "true", a["realtimeInfo"]["user_sum"].longLongValue()};
  };
  // The activity as the service page lists it and as its real-time info reads it, and the
  // contest's home of the school.
  const auto places = [&] {
    // Stays an empty Value when 81014 is not on the page of four that is requested here.
    Value listed;
    get("/20001/campus/activity/time?type=2&id=0&limit=4&after=1")["infoes"]["infoes"].forEachItem([&](const Value& a) {
      if (a["id"].stringValue() == "81014") listed = a;
    });
    // One player is enough, since only the state and the total are read and neither depends on the
    // page size.
    const Value home = get("/20001/telecom/activity/data?type=207&index=0&limit=1")["telecomUsers"];
    return std::vector<Seen>{asActivity(listed),
                             asActivity(get("/20001/campus/activity/1001/81014/information")["info"]),
                             Seen{(home["state"].intValue() & 8) != 0, home["total"].longLongValue()}};
  };
  // The contest's home, last in places(), is the measure for the other counts. The count is
  // returned so that the caller can compare it across the steps; likeness alone would not show a
  // change.
  const auto expectAlike = [&](const char* when, bool entered) {
    SCOPED_TRACE(when);
    const std::vector<Seen> seen = places();
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].entered, entered) << "place " << i;
      EXPECT_EQ(seen[i].count, seen[2].count) << "place " << i;
    }
    return seen[2].count;
  };
  const long long before = expectAlike("before", false);
  // Keeps three empty answers from passing as alike.
  EXPECT_GT(before, 2);
  EXPECT_EQ(call("POST", "20001", "/20001/campus/activity/1001/81014")["status"].stringValue(), "5")
      << "the generic sign-up takes no photo or song";
  EXPECT_EQ(expectAlike("after the generic sign-up", false), before);

  const Value photo = Value::dictionary(
      {{"message_type", 200}, {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", 7}, {"item", "f7"}})})}})}});
  // The song needs its own object: it becomes 201 while the photo has to stay 200 in the same
  // body.
  Value song = photo.copy();
  song.set("message_type", 201);
  const Value body = Value::dictionary(
      {{"mobile", "13800000000"}, {"declaration", "唱出青春"}, {"photo", photo}, {"music", song}, {"music_name", "后来"}});
  // Qualified because the fixture's three-argument call() hides this one, which also sends a body.
  EXPECT_EQ(DemoServiceTest::call("POST", "20001", "/20001/telecom/72073/user/enroll", base::Json::write(body))["status"].stringValue(), "0");
  EXPECT_EQ(expectAlike("after the contest's enrolment", true), before + 1);
  // The same request answered 5 before the enrolment; now the sign-up itself is found first and
  // the answer is 3.
  EXPECT_EQ(call("POST", "20001", "/20001/campus/activity/1001/81014")["status"].stringValue(), "3") << "signed up already";
  EXPECT_EQ(call("DELETE", "20001", "/20001/campus/activity/1001/81014/quit")["status"].stringValue(), "5")
      << "the contest keeps its players";
  startServer(dir_ + "/state/demo-server.db");
  EXPECT_EQ(expectAlike("after a restart", true), before + 1);
}

// The sign-up form's "查看协议" opens "/telecom/<kind>/rule/rule.html" of the download host: a
// page for every contest kind, naming its contest.
TEST_F(ContestServiceTest, EveryKindHasItsSignUpAgreement) {
  const struct {
    int kind;
    const char* contest;
  } kinds[] = {{207, "校园歌手大赛报名协议"}, {208, "才艺之星大赛报名协议"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    // Fetched without call(): the page is on the download host, is asked for without a login and
    // is HTML, not JSON.
    auto r = net::HttpRequest::create(server_->downloadBase() + "/telecom/" + std::to_string(k.kind) + "/rule/rule.html");
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200);
    EXPECT_NE(r->responseString().find(k.contest), std::string::npos);
    EXPECT_NE(r->responseString().find("同意报名协议"), std::string::npos) << "it tells what ticking the box means";
  }
}

}  // namespace
}  // namespace contest_service_test
