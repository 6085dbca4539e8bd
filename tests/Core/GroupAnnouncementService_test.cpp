// The demo server's group announcements over HTTPS: the pages newest first with the "before"
// cursor to the end, publishing by role and by text (the manager only, no blank text, the
// marked text failed), which later pages answer, and the group's live counters and record naming
// the newest live announcement (the one the list shows first, a publication included).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/DMGroupAnnouncement.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/GroupAnnouncementService.h"

namespace group_announcement_service_test {
namespace {

using base::Value;

constexpr const char* kGroup = "50001";  // created by 20001, joined by 20002

// Looked up with at(), so a user without an entry throws instead of sending a request with an
// empty password. A new case that signs in as another account needs its password added here first.
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{
      {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20004", "demo-fig-44"}};
  return p;
}

// The user in the path is separate from the login given to send, so a test can ask for one
// account's path with another's credentials. The cursor is a whole query parameter with its name,
// "after=1" or "before=" and a time. The limit of 15 is what the page counts below rest on.
std::string pagePath(const std::string& user, const std::string& group, const std::string& cursor) {
  return "/" + user + "/enterprise/1/group/" + group + "/spacemessage/2002?" + cursor + "&limit=15";
}

// The default type 2002 is the one pagePath lists; 0 makes the same body an ordinary group post.
// The text sits at content.content[0].message, where the tests also read it back. The message_id
// is the same for each publication, so nothing here may rely on it to tell two of them apart.
Value publishBody(const std::string& group, const std::string& text, int messageType = 2002) {
  return Value::dictionary({{"space_type", 5},
                            {"message_type", messageType},
                            {"message_id", "9c2f6a1e-0000-4000-8000-000000000001"},
                            {"enterprise_id", "1"},
                            {"owner", group},
                            {"content", Value::dictionary({{"content", Value::array({Value::dictionary(
                                                                           {{"message", text}, {"type", "0"}})})}})},
                            {"comments", Value::null()}});
}

class GroupAnnouncementServiceTest : public testsupport::DemoServiceTest {
 protected:
  // One blocking round trip. A refusal is expected to come as HTTP 200 with its code in the body's
  // "status", so the 403, 404 and 500 in the tests are body values, not HTTP codes. An empty body
  // is not set at all, which is how the GETs are sent.
  Value send(const std::string& user, const std::string& method, const std::string& path, const std::string& body = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setCredentials(user, passwords().at(user));
    r->setMethod(method);
    if (!body.empty()) r->setBody(body);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }
  // Reads as 20002, a member who did not create the group, so the tests see what an ordinary
  // member is shown.
  Value page(const std::string& cursor) {
    const Value reply = send("20002", "GET", pagePath("20002", kGroup, cursor));
    EXPECT_EQ(reply["status"].stringValue(), "0") << reply.description();
    return reply["myspace"];
  }
};

TEST_F(GroupAnnouncementServiceTest, PagesOfFifteenNewestFirstToTheEndOfTheList) {
  const Value first = page("after=1");
  ASSERT_EQ(first["messages"].count(), 15u);
  EXPECT_FALSE(first["all"].boolValue());
  // The cursor for the next older page. It is above zero while older announcements remain and 0 on
  // the last page, so a zero here would make the second request meaningless; the assertion below
  // stops the test first.
  const long long before = first["before"].longLongValue();
  ASSERT_GT(before, 0);
  const Value second = page("before=" + std::to_string(before));
  EXPECT_EQ(second["messages"].count(), 3u);
  EXPECT_EQ(second["before"].longLongValue(), 0) << "nothing older is left";
  EXPECT_TRUE(second["all"].boolValue());

  // Both pages go into one list, so the strict order is also checked across the page break:
  // times[14], the last of the first 15, must be later than times[15]. An announcement repeated on
  // both pages would fail there. Of the 15 + 3 = 18 listed, parseSpace leaves 17.
  std::vector<long long> times;
  for (const Value* p : {&first, &second})
    (*p)["messages"].forEachItem([&](const Value& m) { times.push_back(m["content"]["time"].longLongValue()); });
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i - 1], times[i]) << i;
  // The app keeps all but the deleted one.
  EXPECT_EQ(DMGroupAnnouncement::parseSpace(Value::dictionary({{"myspace", first}})).count() +
                DMGroupAnnouncement::parseSpace(Value::dictionary({{"myspace", second}})).count(),
            17u);

  for (const char* group : {"40404", "50011"}) {
    EXPECT_EQ(send("20002", "GET", pagePath("20002", group, "after=1"))["status"].stringValue(), "404") << group;
  }
  // Signed in as 20002 on the path of 20001. The group exists and 20002 may read it, so the 403
  // comes from the mismatch of path and login alone.
  EXPECT_EQ(send("20002", "GET", pagePath("20001", kGroup, "after=1"))["status"].stringValue(), "403")
      << "another user's path";
}

TEST_F(GroupAnnouncementServiceTest, OnlyTheManagerPublishesAPlainTextAndLaterPagesListIt) {
  // Rows that stop at the status send type 2002 and expect the text not to be listed. The ordinary
  // post shows why status and listing are separate fields: it is accepted with "0" and still must
  // not appear among the announcements.
  struct Case {
    const char* what;
    const char* user;
    std::string text;
    const char* status;
    int messageType = 2002;
    bool listed = false;
  } cases[] = {
      {"a member", "20002", "成员不能发布", "403"},
      {"an outsider", "20004", "外人不能发布", "403"},
      {"a blank text", "20001", " \n ", "400"},
      {"the marked text", "20001", std::string("这条会失败") + demo::GroupAnnouncementService::kFailMarker, "500"},
      {"a member's group post on the same path: no announcement", "20002", "普通帖子", "0", 0, false},
      {"the manager", "20001", "周五晚上开会", "0", 2002, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = std::string("/") + c.user + "/enterprise/1/group/" + kGroup + "/spacemessage";
    const Value reply = send(c.user, "POST", path, base::Json::write(publishBody(kGroup, c.text, c.messageType)));
    EXPECT_EQ(reply["status"].stringValue(), c.status);
    // Read back after each case, refused ones included, so a text that was stored in spite of its
    // error status would show up here as the newest.
    const Value newest = page("after=1")["messages"][0];
    // Comparing the equality with c.listed checks both directions in one line: a listed text must
    // be the newest, any other must not be.
    EXPECT_EQ(newest["content"]["content"][0]["message"].stringValue() == c.text, c.listed);
    if (c.listed) {
      // Here "message" directly under the record is its id, not its text; the publisher's reply
      // and the member's list must name the same one.
      EXPECT_EQ(reply["spacemessage"]["message"].stringValue(), newest["message"].stringValue());
      EXPECT_EQ(newest["content"]["publisher"].stringValue(), "20001");
      EXPECT_FALSE(newest["content"]["name"].stringValue().empty());
    }
  }
}

TEST_F(GroupAnnouncementServiceTest, TheCountersAndTheRecordNameTheNewestListedAnnouncement) {
  // Asks for the counters and for the record, expects the record's "signature" to equal the
  // counters' "announcement", and returns that text. Each call therefore also checks that the two
  // replies agree.
  const auto named = [&](const std::string& group) {
    const Value counters = send("20002", "GET", "/20002/enterprise/1/group/" + group + "/realtime_info");
    const Value record = send("20002", "GET", "/20002/enterprise/1/group/" + group + "/info");
    EXPECT_EQ(record["group"]["signature"].stringValue(), counters["groupRealTimeInfo"]["announcement"].stringValue())
        << group;
    return counters["groupRealTimeInfo"]["announcement"].stringValue();
  };
  // Works out the same answer from the list itself. A group without a live announcement gives an
  // empty string, which is what the row for 50004 expects.
  const auto firstListed = [&](const std::string& group) {
    const Value messages = send("20002", "GET", pagePath("20002", group, "after=1"))["myspace"]["messages"];
    std::string text;
    // The first one the app keeps: a deleted one is left out.
    messages.forEachItem([&](const Value& m) {
      // The empty text doubles as the "not found yet" mark: the walk goes on over the whole page,
      // but only the first live entry is taken.
      if (text.empty() && !m["delete"].boolValue()) text = m["content"]["content"][0]["message"].stringValue();
    });
    return text;
  };
  struct Case {
    const char* group;
    const char* newest;
  } cases[] = {
      {kGroup, "新学期第一次社团例会将于周三晚七点举行。（第17期）"},  // a deleted one is newer still
      {"50003", "考研自习室欢迎新成员"},
      {"50014", "周六下午三点足球场集合"},
      {"50004", ""},                        // none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(named(c.group), c.newest);
    EXPECT_EQ(firstListed(c.group), c.newest);
  }
  // A publication is the newest from then on.
  const Value reply = send("20001", "POST", std::string("/20001/enterprise/1/group/") + kGroup + "/spacemessage",
                           base::Json::write(publishBody(kGroup, "下周一例会改到周二")));
  ASSERT_EQ(reply["status"].stringValue(), "0");
  EXPECT_EQ(named(kGroup), "下周一例会改到周二");
}

}  // namespace
}  // namespace group_announcement_service_test
