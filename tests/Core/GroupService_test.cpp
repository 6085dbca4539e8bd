// The demo server's sample groups over HTTPS as the app's request engine asks for them: the
// popular pages with their disabled and dissolved groups, the nearby strip and list by
// distance, the live counters and records per viewer (dissolved, unknown, another's path), the
// user's groups following the service's state, and the logos on the download host.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/GroupService.h"

namespace group_service_test {
namespace {

using base::Value;

// Query fragment appended to the nearby requests. The strip near this position must hold groups,
// while the far position in the same table must leave it empty.
constexpr const char* kCampus = "x=118.780000&y=32.060000";
// Kept as text because the service's ids are compared as strings. Lists must leave this group out,
// and asking for its counters or record answers status "2".
constexpr const char* kDissolved = "50011";
// Unlike the dissolved group, this one stays in the server's popular pages and is dropped only
// when the app converts the reply, so the raw count is one higher than the converted count.
constexpr const char* kDisabled = "50012";

// Lookups use at(), so a test asking as an account that is not in this map throws instead of
// sending an empty password.
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{
      {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20003", "demo-plum-33"}, {"20004", "demo-fig-44"}};
  return p;
}

// Keeps the HTTP code apart from the service's own status, which is text inside the JSON body. The
// expectations on "0", "2", "403" and "404" read the body's status, not the HTTP code.
struct Reply {
  int http = 0;
  Value body;
  std::string status() const { return body["status"].stringValue(); }
};

// Keeps the reply's order and any duplicates, so comparing the result with a vector checks order
// too, and a group repeated across pages can be noticed.
std::vector<std::string> idsOf(const Value& groups) {
  std::vector<std::string> out;
  groups.forEachItem([&](const Value& g) { out.push_back(g["id"].stringValue()); });
  return out;
}

class GroupServiceTest : public testsupport::DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the next line would go on to use server_ after a failed start.
    if (HasFatalFailure()) return;
    ASSERT_NE(server_->groups(), nullptr);
  }
  // The signed-in user and the path are separate arguments, which lets a test sign in as 20001 and
  // ask for a path under /20002 to see it refused.
  Reply get(const std::string& user, const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setCredentials(user, passwords().at(user));
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString())};
  }
  // Returns the outer "groups" object, which holds the inner "groups" array and the "all" flag, so
  // callers index "groups" once more. The status check is non-fatal because ASSERT macros cannot
  // be used in a function that returns a value.
  Value groupsOf(const std::string& user, const std::string& path) {
    const Reply reply = get(user, path);
    EXPECT_EQ(reply.status(), "0") << path << ": " << reply.body.description();
    return reply.body["groups"];
  }
};

TEST_F(GroupServiceTest, PopularPagesOfTwentyWithTheDisabledGroupListedAndTheDissolvedLeftOut) {
  // The index comes last so that the page number can simply be appended. With 27 listed groups and
  // a limit of 20, page 0 holds 20, page 1 holds 7 and page 2 is empty.
  const std::string base = "/20001/enterprise/1/group/active?verify=0&key=1700000000&limit=20&index=";
  const Value first = groupsOf("20001", base + "0");
  const Value second = groupsOf("20001", base + "1");
  EXPECT_EQ(first["groups"].count(), 20u);
  EXPECT_FALSE(first["all"].boolValue());
  EXPECT_EQ(second["groups"].count(), 7u);
  EXPECT_TRUE(second["all"].boolValue());
  EXPECT_EQ(groupsOf("20001", base + "2")["groups"].count(), 0u);

  std::vector<std::string> ids = idsOf(first["groups"]);
  for (const auto& id : idsOf(second["groups"])) ids.push_back(id);
  // A set drops repeats, so 20 + 7 ids give 27 only if the pages do not overlap.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 27u) << "no group on both pages";
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kDissolved), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kDisabled), 1);
  // The app keeps all but the disabled one.
  EXPECT_EQ(DMGroup::convertFromServerDicArr(first["groups"]).count() +
                DMGroup::convertFromServerDicArr(second["groups"]).count(),
            26u);
  // The most popular first; every group names its creator as manager and has a logo path.
  EXPECT_EQ(ids.front(), "50001");
  first["groups"].forEachItem([](const Value& g) {
    EXPECT_EQ(g["manager"]["id"].stringValue(), g["user_id"].stringValue());
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test:
    // 0 means the path starts with the folder.
    EXPECT_EQ(g["logo"].stringValue().rfind("/files/group/", 0), 0u) << g["id"].stringValue();
  });
}

TEST_F(GroupServiceTest, NearbyGroupsByDistanceAndTheStripOnlyClose) {
  struct Case {
    const char* what;
    std::string query;
    bool empty;
  };
  const Case cases[] = {
      {"strip at the campus", std::string("recommend=1&index=0&limit=20&") + kCampus, false},
      {"list at the campus", std::string("recommend=0&index=0&limit=20&") + kCampus, false},
      {"strip far away", "recommend=1&index=0&limit=20&x=121.470000&y=31.230000", true},
      {"list far away", "recommend=0&index=0&limit=20&x=121.470000&y=31.230000", false},
      {"position not a number", "recommend=0&index=0&limit=20&x=abc&y=", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Value groups = groupsOf("20002", "/20002/group/tag/loc?" + c.query)["groups"];
    EXPECT_EQ(groups.count() == 0, c.empty);
    // Starts below zero so that a first group at distance 0 passes; equal distances pass as well.
    double last = -1;
    groups.forEachItem([&](const Value& g) {
      // Inside the lambda a failed ASSERT leaves only this call, so the remaining groups are still
      // checked.
      ASSERT_TRUE(g["loc"].isDictionary());
      EXPECT_FALSE(g["loc"]["loc_tag"].stringValue().empty());
      const double d = g["loc"]["distance"].doubleValue();
      EXPECT_GE(d, last) << "nearest first";
      // Only the strip is bound by the radius. The full list far away must still return groups,
      // however distant, and so must one with an unreadable position.
      if (c.query.find("recommend=1") != std::string::npos) {
        EXPECT_LE(d, demo::GroupService::kStripRadius);
      }
      last = d;
      EXPECT_NE(g["id"].stringValue(), kDissolved);
    });
  }
}

TEST_F(GroupServiceTest, LiveCountersAndRecordPerViewer) {
  struct Case {
    const char* what;
    std::string user;
    std::string group;
    std::string status;
    bool memberFlag;
  };
  const Case cases[] = {
      {"creator", "20002", "50002", "0", true},
      {"member", "20001", "50002", "0", true},
      {"outsider", "20003", "50002", "0", false},
      {"dissolved", "20004", kDissolved, "2", false},
      {"unknown", "20001", "59999", "404", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each viewer asks under their own path, so differing results come from the group and the
    // membership, not from a refused path.
    const std::string base = "/" + c.user + "/enterprise/1/group/" + c.group;
    const Reply counters = get(c.user, base + "/realtime_info");
    const Reply record = get(c.user, base + "/info");
    EXPECT_EQ(counters.status(), c.status);
    EXPECT_EQ(record.status(), c.status);
    // A record asked for from a notice answers the same.
    EXPECT_EQ(get(c.user, base + "/info/n1").status(), c.status);
    // Dissolved and unknown groups are checked by status alone; the fields below are expected only
    // in a successful reply.
    if (c.status != "0") continue;
    const Value info = counters.body["groupRealTimeInfo"];
    EXPECT_EQ(info["member_flag"].boolValue(), c.memberFlag);
    EXPECT_EQ(info["member_count"].intValue(), 3);
    EXPECT_EQ(info["loc_tag"].stringValue(), "东操场");
    // The record carries the count as text, while the counters above are read as a number; both
    // must say 3.
    EXPECT_EQ(record.body["group"]["member_count"].stringValue(), "3");
    EXPECT_EQ(DMGroup::parseResponseGroup(record.body).count(), 1u);
  }
  // Another user's path is refused.
  EXPECT_EQ(get("20001", "/20002/enterprise/1/group/50002/realtime_info").status(), "403");
}

TEST_F(GroupServiceTest, TheUsersGroupsFollowTheState) {
  const std::string path = "/20003/enterprise/1/group?verify=-1&limit=500&after=0";
  // The sample: the groups the first account created or joined (15 interest groups and
  // organisations, 18 school-run groups); none for the third.
  const std::string firstsPath = "/20001/enterprise/1/group?verify=-1&limit=500&after=0";
  EXPECT_EQ(idsOf(groupsOf("20001", firstsPath)["groups"]).size(), 33u);
  EXPECT_TRUE(groupsOf("20001", firstsPath)["all"].boolValue());
  EXPECT_EQ(idsOf(groupsOf("20003", path)["groups"]), (std::vector<std::string>{"70018"})) << "the class group";
  // The state is changed directly on the running service and then read back over HTTPS, so each
  // following request must reflect the change at once. The steps build on each other, so their
  // order matters.
  demo::GroupService& groups = *server_->groups();
  EXPECT_TRUE(groups.addMember("50002", "20003"));
  EXPECT_FALSE(groups.addMember("50002", "20003")) << "already a member";
  EXPECT_TRUE(groups.addMember("50006", "20003"));
  EXPECT_EQ(idsOf(groupsOf("20003", path)["groups"]), (std::vector<std::string>{"50002", "50006", "70018"}));
  // The three sample members plus 20003 make 4. This has to be read before the group is dissolved
  // below.
  EXPECT_EQ(get("20003", "/20003/enterprise/1/group/50002/realtime_info").body["groupRealTimeInfo"]["member_count"].intValue(), 4);
  EXPECT_TRUE(groups.removeMember("50006", "20003"));
  EXPECT_TRUE(groups.dissolve("50002"));
  // One group was left and the other dissolved, so both disappear and only the group from the
  // start remains.
  EXPECT_EQ(idsOf(groupsOf("20003", path)["groups"]), (std::vector<std::string>{"70018"}));
  EXPECT_EQ(get("20003", "/20003/enterprise/1/group/50002/info").status(), "2");
  // 20001 is a member of 50002 too, so its 33 groups become 32 although it did nothing itself.
  EXPECT_EQ(idsOf(groupsOf("20001", firstsPath)["groups"]).size(), 32u) << "a dissolved group is nobody's";
}

TEST_F(GroupServiceTest, LogosArePicturesOnTheDownloadHost) {
  const Value first = groupsOf("20001", "/20001/enterprise/1/group/active?verify=0&key=1&index=0&limit=6");
  // The set keeps each distinct path once, so a logo shared by several groups is downloaded a
  // single time.
  std::set<std::string> logos;
  first["groups"].forEachItem([&](const Value& g) { logos.insert(g["logo"].stringValue()); });
  EXPECT_GE(logos.size(), 3u);
  for (const auto& logo : logos) {
    auto r = net::HttpRequest::create(server_->downloadBase() + logo);
    // A fresh client and a request without credentials show that logos can be fetched without
    // signing in.
    net::HttpClient plain;
    plain.startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << logo;
    // Compares the eight-byte PNG signature, so an error page sent with code 200 would fail. A
    // shorter body gives a shorter substring and fails as well.
    EXPECT_EQ(r->responseString().substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << logo;
  }
}

// The header's "创建者:" line is the record's manager name: every group and organisation the
// lists show, and every group of a user's own (the class groups among them), names its creator.
TEST_F(GroupServiceTest, EveryGroupNamesItsCreator) {
  const std::string lists[] = {"/20001/enterprise/1/group/active?verify=0&key=1&limit=20&index=",
                               "/20001/enterprise/1/group/active?verify=1&key=1&limit=20&index="};
  std::vector<Value> groups;
  for (const std::string& list : lists) {
    // The cap of ten pages ends the loop even if "all" never becomes true; normally the break
    // below stops it at the last page.
    for (int index = 0; index < 10; ++index) {
      const Value page = groupsOf("20001", list + std::to_string(index));
      page["groups"].forEachItem([&](const Value& g) { groups.push_back(g); });
      if (page["all"].boolValue()) break;
    }
  }
  groupsOf("20001", "/20001/enterprise/1/group")["groups"].forEachItem([&](const Value& g) { groups.push_back(g); });
  // Guards against an empty pass, since the loop below would succeed with no groups at all. A
  // group found in several lists is counted each time.
  EXPECT_GT(groups.size(), 60u);
  for (const Value& g : groups) {
    SCOPED_TRACE(g["id"].stringValue() + " " + g["name"].stringValue());
    auto record = base::make<DMGroup>();
    record->convertFromServerDictionary(g);
    // Fatal on purpose: the next lines dereference the manager.
    ASSERT_TRUE(record->manager);
    EXPECT_EQ(record->manager->user_id, g["user_id"].stringValue());
    EXPECT_FALSE(record->manager->name.empty()) << "creator " << g["user_id"].stringValue();
  }
}

}  // namespace
}  // namespace group_service_test
