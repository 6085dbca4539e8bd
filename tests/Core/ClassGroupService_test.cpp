// The demo server's class groups over HTTPS: the user's groups in pages of 30 with the cursor
// that names the last group, the class group's posts paged by post time, a post published to
// the group joining the next read, and the members in the members list's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace class_group_service_test {
namespace {

using base::Value;

// Members of this class group are 20001, 20002 and 20003. 20004 stays outside it and serves as the
// refused reader, so its membership must not change.
constexpr const char* kClass = "70018";
// A disabled class group, expected on the first page of 20001's groups while kClass falls on the
// second.
constexpr const char* kOldClass = "70001";

const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{
      {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20003", "demo-plum-33"}, {"20004", "demo-fig-44"}};
  return p;
}

class ClassGroupServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The user signs the request and the path is sent as given. Neither the HTTP status nor the JSON
  // one is checked here, so callers must compare "status" themselves. An empty body is not set at
  // all.
  Value call(const std::string& user, const std::string& method, const std::string& path,
             const std::string& body = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    if (!body.empty()) r->setBody(body);
    // at() throws for an account that is not in the table, so a test with a new user needs its
    // entry there first.
    r->setCredentials(user, passwords().at(user));
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  // Every group of the user, page after page of 30, following the cursor.
  std::vector<std::vector<Value>> groupPages(const std::string& user) {
    std::vector<std::vector<Value>> pages;
    // "after=1" starts the walk at the head of the list. Later rounds replace it with "before" and
    // the mark of the page just read.
    std::string query = "after=1&limit=30";
    // Ten pages bound the walk, so a server that kept handing out cursors would fail the page
    // count instead of hanging the test.
    while (pages.size() < 10) {
      const Value reply = call(user, "GET", "/" + user + "/enterprise/1/group?" + query);
      EXPECT_EQ(reply["status"].stringValue(), "0");
      std::vector<Value> page;
      reply["groups"]["groups"].forEachItem([&](const Value& g) { page.push_back(g); });
      pages.push_back(page);
      const std::string before = reply["groups"]["before"].stringValue();
      // An empty "before" ends the list, and that same page has to say "all".
      if (before.empty()) {
        EXPECT_TRUE(reply["groups"]["all"].boolValue());
        break;
      }
      query = "before=" + before + "&limit=30";
    }
    return pages;
  }
  // The times stay strings. Callers compare them as text, which matches the order in time only
  // while they have equally many digits.
  std::vector<std::string> postTimes(const Value& reply) {
    std::vector<std::string> out;
    reply["myspace"]["messages"].forEachItem([&](const Value& p) { out.push_back(p["content"]["time"].stringValue()); });
    return out;
  }
};

TEST_F(ClassGroupServiceTest, TheUsersGroupsPageByThirtyWithTheClassGroupBeyondTheFirstPage) {
  struct Case {
    const char* user;
    std::size_t pages;
    int classAt;  // position of 70018 in the whole list, -1 for none
  };
  // For 20001, position 32 is the third entry of the second page: 30 groups on the first, then
  // indexes 30, 31 and 32.
  const Case cases[] = {{"20001", 2, 32}, {"20003", 1, 0}, {"20004", 2, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    const auto pages = groupPages(c.user);
    ASSERT_EQ(pages.size(), c.pages);
    std::vector<Value> all;
    for (const auto& page : pages) {
      EXPECT_LE(page.size(), 30u);
      all.insert(all.end(), page.begin(), page.end());
    }
    int classAt = -1;
    int oldAt = -1;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i]["id"].stringValue() == kClass) classAt = static_cast<int>(i);
      if (all[i]["id"].stringValue() == kOldClass) oldAt = static_cast<int>(i);
    }
    EXPECT_EQ(classAt, c.classAt);
    // 20004 stops here, since an index of -1 must not reach the lookups below.
    if (classAt < 0) continue;
    EXPECT_EQ(all[classAt]["type"].stringValue(), "201");
    EXPECT_FALSE(all[classAt]["disabled"].boolValue());
    if (std::string(c.user) == "20001") {
      ASSERT_EQ(pages[0].size(), 30u);
      ASSERT_GE(oldAt, 0);
      EXPECT_LT(oldAt, 30) << "the disabled class group is on the first page";
      EXPECT_EQ(all[oldAt]["type"].stringValue(), "201");
      EXPECT_TRUE(all[oldAt]["disabled"].boolValue());
    }
  }
  // The class groups are nobody's popular groups.
  const Value popular = call("20001", "GET", "/20001/enterprise/1/group/active?verify=0&key=1&limit=100&index=0");
  popular["groups"]["groups"].forEachItem([](const Value& g) { EXPECT_NE(g["type"].stringValue(), "201"); });
}

TEST_F(ClassGroupServiceTest, ClassPostsPageByTimeAndAPublishedPostJoinsTheNextRead) {
  // The 2004 that ends the path selects the same message type that the published body carries
  // further down.
  const std::string posts = std::string("/20001/enterprise/1/group/") + kClass + "/spacemessage/2004";
  const Value first = call("20001", "GET", posts + "?after=1&limit=20");
  const auto newest = postTimes(first);
  // Fatal on purpose: newest.back() below needs a filled page.
  ASSERT_EQ(newest.size(), 20u);
  for (std::size_t i = 1; i < newest.size(); ++i) EXPECT_GT(newest[i - 1], newest[i]) << "newest first";
  const Value older = call("20001", "GET", posts + "?before=" + newest.back() + "&limit=30");
  const auto rest = postTimes(older);
  ASSERT_EQ(rest.size(), 6u) << "26 in all";
  // Strictly older, so the post that the cursor names is not sent a second time.
  EXPECT_LT(rest.front(), newest.back());
  EXPECT_TRUE(older["myspace"]["all"].boolValue());
  // Items of type "7" are counted over both pages together.
  int pictures = 0;
  auto countPictures = [&](const Value& reply) {
    reply["myspace"]["messages"].forEachItem([&](const Value& p) {
      p["content"]["content"].forEachItem([&](const Value& item) {
        if (item["type"].stringValue() == "7") ++pictures;
      });
    });
  };
  countPictures(first);
  countPictures(older);
  EXPECT_GE(pictures, 10);

  const std::string body = R"({"message_type":2004,"space_type":5,"content":{"content":[{"type":0,"message":"班会改到八点"}]}})";
  // 20003 publishes and 20002 reads, which shows the post reaches the group and not just its
  // author.
  const Value published = call("20003", "POST", std::string("/20003/enterprise/1/group/") + kClass + "/spacemessage", body);
  ASSERT_EQ(published["status"].stringValue(), "0");
  const Value again = call("20002", "GET", std::string("/20002/enterprise/1/group/") + kClass + "/spacemessage/2004?after=1&limit=20");
  ASSERT_GT(again["myspace"]["messages"].count(), 0u);
  // Newest first puts the new post at index 0, so comparing that one message is enough.
  EXPECT_EQ(again["myspace"]["messages"][0]["message"].stringValue(), published["spacemessage"]["message"].stringValue());
}

TEST_F(ClassGroupServiceTest, TheClassMembersInTheMembersShape) {
  const Value reply = call("20001", "GET", std::string("/20001/enterprise/1/group/") + kClass + "?after=1&limit=80");
  ASSERT_EQ(reply["status"].stringValue(), "0");
  std::vector<std::string> ids;
  reply["gmembers"]["members"].forEachItem([&](const Value& m) {
    EXPECT_EQ(m["group_id"].stringValue(), kClass);
    EXPECT_FALSE(m["member"]["name"].stringValue().empty());
    // rfind with position 0 is a prefix test: the result is 0 only when the path starts with
    // "/files/".
    EXPECT_EQ(m["member"]["avatar"].stringValue().rfind("/files/", 0), 0u);
    ids.push_back(m["member"]["id"].stringValue());
  });
  // Sorted so that the check does not depend on the order in which the server lists members.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"20001", "20002", "20003"}));
  EXPECT_EQ(call("20004", "GET", std::string("/20004/enterprise/1/group/") + kClass + "?after=1&limit=80")["status"].stringValue(),
            "4")
      << "not a member";
}

}  // namespace
}  // namespace class_group_service_test
