// The demo server's group page routes over HTTPS: a group's posts paged newest first by
// fifteen and by the oldest id shown, each post opening on its own, deleting only one's own
// post, the members paged from the latest to join with the before cursor, and only the creator
// removing members.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/GroupPageService.h"
#include "tools/demo-server/GroupService.h"

namespace group_page_service_test {
namespace {

using base::Value;

// Keyed by the user id that signs the request. call() uses at(), so a user without an entry throws
// instead of signing in with nothing.
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{
      {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20003", "demo-plum-33"}, {"20004", "demo-fig-44"}};
  return p;
}

// Collects one id per item in list order, so paging order can be compared directly. "member" is a
// special case: there the id sits one level deeper, at member.id, while other keys are read from
// the item itself. The key is wrapped in std::string because == on two char pointers would compare
// addresses.
std::vector<std::string> idsOf(const Value& list, const char* key) {
  std::vector<std::string> out;
  list.forEachItem([&](const Value& item) {
    out.push_back(std::string(key) == "member" ? item["member"]["id"].stringValue() : item[key].stringValue());
  });
  return out;
}

class GroupPageServiceTest : public testsupport::DemoServiceTest {
 protected:
  // A fatal failure in the base SetUp() does not stop this function by itself, so it is asked for
  // before server_ is touched.
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(server_->groupPages(), nullptr);
  }
  // Returns the parsed body only, so refusals are told by its "status" text. The signing user and
  // the account in the path are given separately, which lets a test send one user's credentials on
  // another's path.
  Value call(const std::string& user, const std::string& method, const std::string& path, const std::string& body = {}) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    if (!body.empty()) r->setBody(body);
    r->setCredentials(user, passwords().at(user));
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
};

TEST_F(GroupPageServiceTest, PostsComeNewestFirstByFifteenAndOnlyTheirPublisherDeletesThem) {
  const std::vector<std::string> all = server_->groupPages()->postIds("50001");
  // The cases index this list up to all[16], and the expected pages rest on there being exactly 17
  // posts, so any other count has to stop the test here.
  ASSERT_EQ(all.size(), 17u);
  const std::string board = "/20001/enterprise/1/group/50001/spacemessage/2004";
  // `last` is the expected "all" flag, true when nothing older is left. With 17 posts and a limit
  // of 15, the first page holds all[0] to all[14] and is not the last. Asking before all[14] gives
  // all[15] and all[16] and ends the list, and asking before all[16] gives an empty page that
  // still says it is the last.
  struct Case {
    const char* what;
    std::string path;
    std::vector<std::string> ids;
    bool last;
  } cases[] = {
      {"first page", board + "?after=1&limit=15", std::vector<std::string>(all.begin(), all.begin() + 15), false},
      {"older than the oldest shown", board + "?before=" + all[14] + "&limit=15", {all[15], all[16]}, true},
      {"older than the oldest of all", board + "?before=" + all[16] + "&limit=15", {}, true},
      {"another message type", "/20001/enterprise/1/group/50001/spacemessage/2003?after=1&limit=15", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value reply = call("20001", "GET", c.path);
    ASSERT_EQ(reply["status"].stringValue(), "0");
    EXPECT_EQ(idsOf(reply["myspace"]["messages"], "message"), c.ids);
    EXPECT_EQ(reply["myspace"]["all"].boolValue(), c.last);
  }
  EXPECT_EQ(call("20003", "GET", board + "?after=1")["status"].stringValue(), "403") << "another's path";

  // 20001 deletes his own post; 20002's post is refused to him.
  const Value first = call("20001", "GET", board + "?after=1&limit=15")["myspace"]["messages"];
  // Each pass overwrites one of the two, so they end up with the last post on the page of each
  // kind: one published by 20001 and one by somebody else.
  std::string mine, theirs;
  first.forEachItem([&](const Value& p) {
    (p["content"]["publisher"].stringValue() == "20001" ? mine : theirs) = p["message"].stringValue();
  });
  // An empty id would turn the DELETE paths below into ones that name no post, and the answers
  // would then say nothing about ownership.
  ASSERT_FALSE(mine.empty());
  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ(call("20001", "DELETE", "/20001/enterprise/1/group/50001/spacemessage/" + theirs)["status"].stringValue(), "403");
  EXPECT_EQ(call("20001", "DELETE", "/20001/enterprise/1/group/50001/spacemessage/" + mine)["status"].stringValue(), "0");
  // One post fewer, 17 to 16, with `mine` no longer found, shows that the refused DELETE removed
  // nothing.
  const auto left = server_->groupPages()->postIds("50001");
  EXPECT_EQ(left.size(), 16u);
  EXPECT_EQ(std::find(left.begin(), left.end(), mine), left.end());
}

// A post of the board opens on its own at the post's path under its group (the detail page's
// request), with the board's text, and its comment page answers: none of them is "gone".
TEST_F(GroupPageServiceTest, EveryPostOfTheBoardOpensAtItsGroupsPathWithItsComments) {
  const std::string board = "/20001/enterprise/1/group/50001/spacemessage/2004";
  // The limit is above the 17 posts of the board, so one page holds them all. The next line checks
  // that, or the loop could miss some.
  const Value listed = call("20001", "GET", board + "?after=1&limit=50")["myspace"]["messages"];
  ASSERT_EQ(listed.count(), server_->groupPages()->postIds("50001").size());
  // An ASSERT in this lambda returns from the lambda only, so a post that fails to open does not
  // keep the following ones from being tried.
  listed.forEachItem([&](const Value& p) {
    const std::string id = p["message"].stringValue();
    SCOPED_TRACE(id);
    const Value one = call("20001", "GET", "/20001/myspace/50001/" + id);
    ASSERT_EQ(one["status"].stringValue(), "0");
    EXPECT_EQ(one["spacemessage"]["message"].stringValue(), id);
    // Both content lists are written out as JSON and compared as text, which covers each item with
    // its type and not only the first text.
    EXPECT_EQ(base::Json::write(one["spacemessage"]["content"]["content"]), base::Json::write(p["content"]["content"]));
    // The count compared below is that of one page, so it can match only while a post has no more
    // than 30 comments.
    const Value comments = call("20001", "GET", "/20001/enterprise/1/group/50001/spacemessage/" + id + "/comment?after=1&limit=30");
    EXPECT_EQ(comments["status"].stringValue(), "0");
    // The list's count is what the post's page holds; the list itself carries no comments.
    EXPECT_EQ(comments["spacemessage"]["comments"].count(), static_cast<std::size_t>(p["realtimeInfo"]["comment_count"].intValue()));
    EXPECT_FALSE(p["comments"].isPresent());
  });
}

// The lists carry the counters the post's page has: a like and a comment given there count in
// the group's list at once, the like's flag for the one who gave it only.
TEST_F(GroupPageServiceTest, ALikeAndACommentOnAPostsPageCountInItsGroupsList) {
  // Starts after the account id, so that listed() can put the asking user in front and read the
  // same board as different members.
  const std::string board = "/enterprise/1/group/50001/spacemessage/2004?after=1&limit=50";
  // Gives the first post of the board as that user sees it. A lambda that returns a value cannot
  // use ASSERT, so an empty list is reported by EXPECT and the call goes on.
  auto listed = [&](const std::string& user) {
    const Value messages = call(user, "GET", "/" + user + board)["myspace"]["messages"];
    EXPECT_GT(messages.count(), 0u);
    return messages[0];
  };
  const Value first = listed("20001");
  const std::string id = first["message"].stringValue();
  // The counters before the like and the comment serve as the base, so the test does not depend on
  // the numbers the sample post starts with.
  const int likes = first["realtimeInfo"]["commendation_count"].intValue();
  const int comments = first["realtimeInfo"]["comment_count"].intValue();

  EXPECT_EQ(call("20001", "POST", "/20001/campus/myspace/praise/space_message/" + id)["status"].stringValue(), "0");
  // The body nests two lists: "comments" holds the comment, whose own "comment" list holds its
  // items, here a single text item of type 0.
  const std::string comment = base::Json::write(Value::dictionary(
      {{"comments", Value::array({Value::dictionary(
                        {{"comment", Value::array({Value::dictionary({{"type", 0}, {"message", Value("好看")}})})}})})}}));
  EXPECT_EQ(call("20001", "POST", "/20001/enterprise/1/group/50001/spacemessage/" + id + "/comment", comment)["status"].stringValue(),
            "0");

  for (const char* user : {"20001", "20002"}) {
    SCOPED_TRACE(user);
    const Value now = listed(user);
    // The counters mean something only for the same post, so the test stops if another one has
    // come to the top.
    ASSERT_EQ(now["message"].stringValue(), id);
    EXPECT_EQ(now["realtimeInfo"]["commendation_count"].intValue(), likes + 1);
    EXPECT_EQ(now["realtimeInfo"]["comment_count"].intValue(), comments + 1);
    EXPECT_FALSE(now["comments"].isPresent());
  }
}

TEST_F(GroupPageServiceTest, MembersFromTheLatestToJoinPagedWithTheCursorAndOnlyTheCreatorRemoves) {
  // 50002: created by 20002, then 20001 and 20004 joined.
  const std::string list = "/20001/enterprise/1/group/50002";
  // Joining order is 20002, 20001, 20004. Read from the latest with a limit of 2, the first page
  // is 20004 and 20001, and 20002 is left for the second, so "all" has to be false here.
  const Value first = call("20001", "GET", list + "?after=1&limit=2")["gmembers"];
  EXPECT_EQ(idsOf(first["members"], "member"), (std::vector<std::string>{"20004", "20001"}));
  EXPECT_FALSE(first["all"].boolValue());
  // The cursor goes back exactly as the server gave it. The test expects only that it is not "0",
  // not how it is built.
  const std::string cursor = first["before"].stringValue();
  ASSERT_NE(cursor, "0");
  const Value second = call("20001", "GET", list + "?before=" + cursor + "&limit=2")["gmembers"];
  EXPECT_EQ(idsOf(second["members"], "member"), (std::vector<std::string>{"20002"}));
  EXPECT_TRUE(second["all"].boolValue());
  EXPECT_EQ(second["members"][0]["privilege"].stringValue(), "2147483647") << "the creator leads";
  EXPECT_EQ(second["members"][0]["id"].stringValue(), "m50002_20002");

  // `stillMember` is whether 20004 belongs to 50002 after the row. The rows run in order on one
  // server: the refused removal leaves him in, the creator's takes him out, and the body without a
  // list finds him already gone, hence false.
  struct Case {
    const char* what;
    std::string user;
    std::string group;
    std::string body;
    const char* status;
    bool stillMember;
  } cases[] = {
      {"a member may not remove", "20001", "50002", R"({"idList":[{"server":"20004"}]})", "403", true},
      {"the creator removes", "20002", "50002", R"({"idList":[{"server":"20004"}]})", "0", false},
      {"no list", "20002", "50002", R"({"x":1})", "400", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value reply = call(c.user, "PUT", "/" + c.user + "/enterprise/1/group/" + c.group + "/kick_members", c.body);
    EXPECT_EQ(reply["status"].stringValue(), c.status);
    EXPECT_EQ(server_->groups()->isMember("50002", "20004"), c.stillMember);
  }
  EXPECT_EQ(call("20003", "GET", "/20003/enterprise/1/group/50001?after=1")["status"].stringValue(), "4")
      << "not a member of a group that is not open";
  EXPECT_EQ(call("20003", "GET", "/20003/enterprise/1/group/50002?after=1")["status"].stringValue(), "0")
      << "an open group's members are listed to anybody: its page for non-members shows them";
  EXPECT_EQ(call("20001", "GET", "/20001/enterprise/1/group/99999?after=1")["status"].stringValue(), "404");
}

}  // namespace
}  // namespace group_page_service_test
