// The demo server's activities over HTTPS: the time and popularity lists of each scope with
// their cursors and disabled entries, sign-up as a credits action (0, 3, 4) with a count that
// each account's sign-up and quit move by one and never below 0, each account's own state,
// and the one-activity reads, sponsors the server knows, and a school's lists by type in pages
// with an ended activity.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace activity_service_test {
namespace {

using base::Value;

// The tests go through call, which takes the whole path and the account separately, and read the
// replies with ids for lists and live for the state of one activity as one account sees it.
// Changes are checked by reading again instead of trusting the reply to the change.
class ActivityServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The path contains an account of its own, apart from the one whose credentials are sent. That
  // lets a test act as one account on the path of another, which the server answers with 403.
  Value call(const std::string& method, const std::string& path, const std::string& user = "20001",
             const std::string& body = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    if (!body.empty()) r->setBody(body);
    r->setCredentials(user, user == "20001" ? "demo-apple-11" : "demo-pear-22");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  // The list lies under infoes twice, the outer one also holding the cursor and the all flag. The
  // order of the reply is kept, as most tests here are about order.
  static std::vector<std::string> ids(const Value& reply) {
    std::vector<std::string> out;
    reply["infoes"]["infoes"].forEachItem([&](const Value& a) { out.push_back(a["id"].stringValue()); });
    return out;
  }
  // The group in the path is made from the activity id by putting 9 in place of its first digit:
  // 81002 gives 91002. This fits the sample activities; for a newly created one the group is taken
  // from the reply.
  Value live(const std::string& activity, const std::string& user = "20001") {
    return call("GET", "/" + user + "/campus/activity/9" + activity.substr(1) + "/" + activity + "/realtime_info",
                user)["realtimeInfo"];
  }
};

TEST_F(ActivityServiceTest, EachScopeListsItsAreaWithCursorsAndDisabledEntries) {
  struct Case {
    const char* what;
    std::string query;
    std::vector<std::string> expected;  // in order
    const char* all;
  } cases[] = {
      {"own school by time, newest first (the disabled one listed too)", "time?type=0&id=1001&limit=20&after=1",
       {"81014", "81013", "81008", "81007", "81006", "81005", "81004", "81003", "81002", "81001"}, "true"},
      {"a page of three", "time?type=0&id=1001&limit=3&after=1", {"81014", "81013", "81008"}, "false"},
      {"city 无锡", "time?type=1&id=3202&limit=20&after=1", {"81009"}, "true"},
      {"the municipality 北京 as a city", "time?type=1&id=11&limit=20&after=1", {"81012", "81011", "81010"}, "true"},
      {"own province when none is chosen", "time?type=2&id=0&limit=3&after=1", {"81014", "81013", "81009"}, "false"},
      {"the nation by popularity", "praise?type=3&id=0&limit=3&index=0", {"81006", "81001", "81010"}, "false"},
      {"the next popularity page", "praise?type=3&id=0&limit=3&index=3", {"81004", "81003", "81012"}, "false"},
      {"an area without activities", "time?type=0&id=99999&limit=20&after=1", {}, "true"},
  };
  // These are only reads, so no case depends on another. The all flag is "true" when nothing
  // follows the page, which includes an area that has no activities.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value reply = call("GET", "/20001/campus/activity/" + c.query);
    EXPECT_EQ(reply["status"].stringValue(), "0");
    EXPECT_EQ(ids(reply), c.expected);
    EXPECT_EQ(reply["infoes"]["all"].stringValue(), c.all);
  }
  const Value first = call("GET", "/20001/campus/activity/time?type=0&id=1001&limit=3&after=1");
  EXPECT_EQ(first["infoes"]["infoes"][0]["disabled"].stringValue(), "false");
  // The second entry is 81013, the disabled activity: it stays in the list and is marked there.
  EXPECT_EQ(first["infoes"]["infoes"][1]["disabled"].stringValue(), "true");
  const std::string before = first["infoes"]["before"].description();
  // An empty cursor would make the next request a different one, so the test stops here instead of
  // comparing a page it did not ask for.
  ASSERT_FALSE(before.empty());
  const Value next =
      call("GET", "/20001/campus/activity/time?type=0&id=1001&limit=3&flag=1&before=" + before);
  // The first page ended with 81008, and this one starts with 81007. The entry that the cursor was
  // taken from is not repeated.
  EXPECT_EQ(ids(next), (std::vector<std::string>{"81007", "81006", "81005"}));
  // The popularity cursor is a position and not a time: after three entries it is 3, the index
  // that the second popularity page above was asked with.
  EXPECT_EQ(call("GET", "/20001/campus/activity/praise?type=3&id=0&limit=3&index=0")["infoes"]["before"].intValue(), 3);
  EXPECT_FALSE(call("GET", "/20001/campus/activity/praise?type=3&id=0&limit=20&index=0")["infoes"]["before"].isPresent())
      << "no cursor on the last page";
  // The credentials are those of 20001 by default, so this is one account asking on the path of
  // another.
  EXPECT_EQ(call("GET", "/20002/campus/activity/time?type=3&id=0&limit=20&after=1")["status"].stringValue(), "403");
}

TEST_F(ActivityServiceTest, SignUpAndQuitMoveTheCountOncePerAccount) {
  struct Step {
    const char* what;
    std::string method, path, user, status;
    long long userSum;
    const char* enter;  // of the acting account
  } steps[] = {
      {"sign up", "POST", "/20001/campus/activity/1001/81002", "20001", "0", 37, "true"},
      {"twice", "POST", "/20001/campus/activity/1001/81002", "20001", "3", 37, "true"},
      {"another account", "POST", "/20002/campus/activity/1001/81002", "20002", "0", 38, "true"},
      {"quit", "DELETE", "/20001/campus/activity/1001/81002/quit", "20001", "0", 37, "false"},
      {"quit again", "DELETE", "/20001/campus/activity/1001/81002/quit", "20001", "3", 37, "false"},
      {"an ended activity", "POST", "/20001/campus/activity/1001/81012", "20001", "4", -1, nullptr},
      {"a disabled one", "POST", "/20001/campus/activity/1001/81013", "20001", "4", -1, nullptr},
      {"someone else's path", "POST", "/20002/campus/activity/1001/81002", "20001", "403", 37, nullptr},
  };
  // The steps build on each other, and each userSum is the count after its step. The first sign-up
  // makes it 37, its repetition leaves it there, the second account brings 38 and the quit takes
  // it back to 37. A repeated sign-up or quit is answered with 3 and must not move the count.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(call(s.method, s.path, s.user)["status"].stringValue(), s.status);
    // A negative sum marks the steps on other activities, about which the state of 81002 says
    // nothing.
    if (s.userSum < 0) continue;
    const Value state = live("81002", s.user);
    EXPECT_EQ(state["user_sum"].stringValue(), std::to_string(s.userSum));
    // The step on someone else's path names no state; there it is enough that the count has stayed
    // at 37.
    if (s.enter) {
      EXPECT_EQ(state["enter_flag"].stringValue(), s.enter);
    }
  }
  EXPECT_EQ(live("81002", "20002")["enter_flag"].stringValue(), "true") << "each account keeps its own state";
  // The detail is read through the activity's own group, 91002, and must show the same count as
  // the realtime state. With group 91003 the same activity is not found.
  const Value info = call("GET", "/20001/campus/activity/91002/81002/information");
  EXPECT_EQ(info["info"]["name"].stringValue(), "周末吉他弹唱分享会");
  EXPECT_EQ(info["info"]["realtimeInfo"]["user_sum"].stringValue(), "37");
  EXPECT_EQ(call("GET", "/20001/campus/activity/91003/81002/information")["status"].stringValue(), "404")
      << "another activity's group";
  // A list shows the account's own state.
  call("POST", "/20001/campus/activity/1001/81001");
  // The checks sit inside a callback that passes over every other activity. Without this flag the
  // test would also succeed if 81001 were missing from the list.
  bool seen = false;
  call("GET", "/20001/campus/activity/time?type=0&id=1001&limit=20&after=1")["infoes"]["infoes"].forEachItem(
      [&](const Value& a) {
        if (a["id"].stringValue() != "81001") return;
        seen = true;
        EXPECT_EQ(a["realtimeInfo"]["user_sum"].stringValue(), "1000");
        EXPECT_EQ(a["realtimeInfo"]["enter_flag"].stringValue(), "true");
      });
  EXPECT_TRUE(seen);
}

// An activity organised with the sign-up option offers the sign-up with its list, and the other
// account that signs up for it is on that list; without the option it offers neither.
TEST_F(ActivityServiceTest, AnActivityCreatedWithTheSignUpOptionOffersItAndListsWhoSignedUp) {
  struct Case {
    const char* enroll;
    long long attribute;
  } cases[] = {{"1", 0x8 | 0x40}, {"0", 0}};
  // With the option the attribute is 0x8 | 0x40, which is 72, and without it 0. The whole number
  // is compared, so no other bit may be set either.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enroll);
    const Value made = call("POST", "/20001/campus/activity?credit=0", "20001",
                            std::string(R"({"json":{"name":"周末篮球赛","description":"三对三","type":"20",)") +
                                R"("school_group_id":"1001","start_time":"1893200000000","end_time":"1893300000000",)" +
                                R"("enroll_flag":")" + c.enroll + R"("}})");
    // The path used from here on is built from the ids in this reply, so going on after a failure
    // would only test a broken address.
    ASSERT_EQ(made["status"].stringValue(), "0");
    const Value info = made["info"];
    EXPECT_EQ(info["attribute"].integerValue(), c.attribute);
    EXPECT_EQ(info["start_time"].stringValue(), "1893200000000") << "the chosen start, kept";
    EXPECT_EQ(info["end_time"].stringValue(), "1893300000000");
    // Both accounts use this part of the path, each with its own id in front.
    const std::string at = "/campus/activity/" + info["group_id"].stringValue() + "/" + info["id"].stringValue();
    // The sign-up is accepted in both cases. The option changes what the activity offers through
    // its attribute, not whether the server takes a sign-up.
    EXPECT_EQ(call("POST", "/20002" + at, "20002")["status"].stringValue(), "0");
    const Value read = call("GET", "/20001" + at + "/information");
    EXPECT_EQ(read["info"]["attribute"].integerValue(), c.attribute) << "as read by the detail";
    EXPECT_EQ(read["info"]["realtimeInfo"]["user_sum"].stringValue(), "1");
    const Value signUps = call("GET", "/20001" + at + "/users?type=0&after=1&limit=30");
    ASSERT_EQ(signUps["status"].stringValue(), "0");
    // The list holds only 20002, so organising an activity does not sign the organiser up for it.
    EXPECT_EQ(signUps["users"]["users"].count(), 1u);
    EXPECT_EQ(signUps["users"]["users"][0]["id"].stringValue(), "20002");
    EXPECT_TRUE(signUps["users"]["all"].boolValue()) << "one complete page";
    // The same user must not turn up in the list of type 1, since a sign-up belongs to type 0
    // alone.
    EXPECT_EQ(call("GET", "/20001" + at + "/users?type=1&after=1&limit=30")["users"]["users"].count(), 0u);
  }
}

// An activity run by an organisation names one the server knows: its sponsor's page (the
// detail's 主办方) reads that organisation's information, and would show an empty one else.
TEST_F(ActivityServiceTest, EverySponsorNamedByAnActivityIsAnOrganisationOfTheServer) {
  // Activities without a sponsor are passed over, so this count is what keeps the test from
  // succeeding without having checked one.
  int sponsored = 0;
  call("GET", "/20001/campus/activity/time?type=3&id=0&limit=50&after=1")["infoes"]["infoes"].forEachItem(
      [&](const Value& a) {
        const std::string sponsor = a["community_group_id"].stringValue();
        // Both an empty id and "0" are taken as having no sponsor.
        if (sponsor.empty() || sponsor == "0") return;
        SCOPED_TRACE(a["name"].stringValue());
        ++sponsored;
        const Value info = call("GET", "/20001/enterprise/1/group/" + sponsor + "/info");
        // Inside the callback a failed ASSERT ends only the check of this activity; the next ones
        // are still looked at.
        ASSERT_EQ(info["status"].stringValue(), "0");
        EXPECT_EQ(info["group"]["id"].stringValue(), sponsor);
        // The activity carries a copy of the organisation's name, and it has to agree with the
        // organisation itself.
        EXPECT_EQ(info["group"]["name"].stringValue(), a["community_name"].stringValue());
      });
  EXPECT_GT(sponsored, 0) << "the sample activities include a sponsored one";
}

TEST_F(ActivityServiceTest, ASchoolsListByTypePagesNewestFirstWithAnEndedOne) {
  // The list is 35 long: these three and then 82001 to 82032. The first page therefore ends with
  // 82027, and the second has the five from 82028 to 82032.
  std::vector<std::string> sport = {"81013", "81007", "81001"};
  for (int i = 82001; i <= 82032; ++i) sport.push_back(std::to_string(i));
  const std::vector<std::string> firstPage(sport.begin(), sport.begin() + 30);
  const std::vector<std::string> secondPage(sport.begin() + 30, sport.end());
  struct Case {
    const char* what;
    std::string path;
    std::vector<std::string> expected;
    const char* all;
  } cases[] = {
      {"sport: thirty, the disabled one listed too", "1001/0?after=1&limit=30", firstPage, "false"},
      {"music", "1001/1?after=1&limit=30", {"81002"}, "true"},
      {"clubs", "1001/3?after=1&limit=30", {"81008"}, "true"},
      {"a type without activities", "1001/5?after=1&limit=30", {}, "true"},
      {"another school", "81101/0?after=1&limit=30", {}, "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value reply = call("GET", "/20001/campus/activity/" + c.path);
    EXPECT_EQ(reply["status"].stringValue(), "0");
    EXPECT_EQ(ids(reply), c.expected);
    EXPECT_EQ(reply["infoes"]["all"].stringValue(), c.all);
  }
  const Value first = call("GET", "/20001/campus/activity/1001/0?after=1&limit=30");
  const std::string before = first["infoes"]["before"].description();
  // Row 29 is the last of the thirty.
  EXPECT_EQ(before, first["infoes"]["infoes"][29]["time"].description()) << "the cursor is the last row's time";
  const Value next = call("GET", "/20001/campus/activity/1001/0?before=" + before + "&limit=30");
  // The second page starts right after that row, without repeating it or leaving one out.
  EXPECT_EQ(ids(next), secondPage);
  int ended = 0;
  // The times are compared as text, which gives the order of the numbers as long as both have 13
  // digits. Each comparison that holds adds one.
  next["infoes"]["infoes"].forEachItem([&](const Value& a) { ended += a["end_time"].description() < "1700000000000"; });
  // The first page is not counted here, so the ended activity must be among the last five.
  EXPECT_EQ(ended, 1) << "one activity of the next page has ended";
  // The lists by type only: the school's time list is unchanged, the activities answer reads.
  EXPECT_EQ(ids(call("GET", "/20001/campus/activity/time?type=0&id=1001&limit=20&after=1")).size(), 10u);
  // The activities that only the lists by type show can be signed up for like the others.
  EXPECT_EQ(call("POST", "/20001/campus/activity/1001/82005")["status"].stringValue(), "0");
  EXPECT_EQ(call("GET", "/20002/campus/activity/1001/0?after=1&limit=30")["status"].stringValue(), "403");
}

// On a state file the sign-ups and quits of one run are what the next run starts from: each
// account's own state and the count.
TEST_F(ActivityServiceTest, SignUpsAreKeptAcrossARestartOnTheStateFile) {
  // Each startServer call with this same path begins a new run on what the run before it has left
  // in the file.
  const std::string stateFile = dir_ + "/demo/demo-server.db";
  startServer(stateFile);
  // The count is read and not written down as a number, so the test holds whatever the sample data
  // starts with.
  const long long seeded = live("81002")["user_sum"].integerValue();
  // Account 20001 signs up and stays, while 20002 signs up and quits again. Together they leave
  // the count one higher, and the next run must know both the sign-up and the quit.
  ASSERT_EQ(call("POST", "/20001/campus/activity/1001/81002")["status"].stringValue(), "0");
  ASSERT_EQ(call("POST", "/20002/campus/activity/1001/81002", "20002")["status"].stringValue(), "0");
  ASSERT_EQ(call("DELETE", "/20002/campus/activity/1001/81002/quit", "20002")["status"].stringValue(), "0");

  startServer(stateFile);
  EXPECT_EQ(live("81002")["enter_flag"].stringValue(), "true");
  EXPECT_EQ(live("81002", "20002")["enter_flag"].stringValue(), "false");
  EXPECT_EQ(live("81002")["user_sum"].integerValue(), seeded + 1);
  // The kept sign-up must also be acted on: a second one is refused with 3, just as it would be
  // within a single run.
  EXPECT_EQ(call("POST", "/20001/campus/activity/1001/81002")["status"].stringValue(), "3") << "signed up already";
  ASSERT_EQ(call("DELETE", "/20001/campus/activity/1001/81002/quit")["status"].stringValue(), "0");

  // The third run shows that a server which started from a file also writes its own changes back
  // to it.
  startServer(stateFile);
  EXPECT_EQ(live("81002")["enter_flag"].stringValue(), "false");
  EXPECT_EQ(live("81002")["user_sum"].integerValue(), seeded) << "the quit of the second run is kept as well";
}

}  // namespace
}  // namespace activity_service_test
