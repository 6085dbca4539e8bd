// The demo server's group notice list and join-request answers over HTTPS: newest and older
// pages by time, numbers that are not numbers refused, the answer only from the group's creator
// and only for a request of that group, accepting through the groups' state (a member, then
// 104), and clearing.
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
#include "tools/demo-server/GroupNoticeService.h"
#include "tools/demo-server/GroupService.h"

namespace group_notice_service_test {
namespace {

using base::Value;

const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{
      {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20003", "demo-plum-33"}, {"20004", "demo-fig-44"}};
  return p;
}

struct Reply {
  int http = 0;
  Value body;
  std::string status() const { return body["status"].stringValue(); }
};

Value request(const std::string& id, const std::string& asker, long long millis, const std::string& group = "50001") {
  return Value::dictionary({{"id", id}, {"type", 11}, {"user_id", asker}, {"time", std::to_string(millis)},
                            {"object_data", base::Json::write(Value::dictionary({{"id", group}}))}});
}

class GroupNoticeServiceTest : public testsupport::DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(server_->groupNotices(), nullptr);
  }
  Reply call(const std::string& method, const std::string& user, const std::string& path, const Value& body = Value()) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, passwords().at(user));
    if (body.isPresent()) {
      r->setHeader("Content-Type", "application/json");
      r->setBody(base::Json::write(body));
    }
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString())};
  }
  std::vector<std::string> page(const std::string& query) {
    const Reply reply = call("GET", "20001", "/20001/notice?type=2&" + query);
    EXPECT_EQ(reply.status(), "0") << query;
    std::vector<std::string> ids;
    reply.body["notices"]["notices"].forEachItem([&](const Value& n) { ids.push_back(n["id"].stringValue()); });
    return ids;
  }
};

TEST_F(GroupNoticeServiceTest, NewestAndOlderPagesByTime) {
  for (int i = 1; i <= 5; ++i) server_->addGroupNotice("20001", request("r" + std::to_string(i), "20004", 1500000000000LL + i));
  struct Case {
    const char* query;
    std::vector<std::string> ids;
  } cases[] = {
      {"after=1500000000000&limit=2", {"r5", "r4"}},
      {"before=1500000000004&limit=2", {"r3", "r2"}},
      {"before=1500000000002&limit=20", {"r1", "g2", "g1"}},  // the fixture's, older still
      {"before=1399993800000&limit=20", {}},  // the fixture's oldest: none before it
  };
  for (const Case& c : cases) EXPECT_EQ(page(c.query), c.ids) << c.query;
  for (const char* bad : {"before=abc", "after=-1", "limit=1x", "before=9999999999999999999"})
    EXPECT_EQ(call("GET", "20001", std::string("/20001/notice?type=2&") + bad).status(), "400") << bad;
  EXPECT_EQ(call("GET", "20004", "/20001/notice?type=2").status(), "403");
}

// A sample notice is listed only to those it speaks to: "X 加入了您的小组" to the group's leader,
// an announcement to the group's members, never to the leader who published it nor to anybody
// outside the group until he joins.
TEST_F(GroupNoticeServiceTest, ASampleNoticeIsListedOnlyToThoseItsKindIsFor) {
  auto ids = [&](const std::string& user) {
    std::vector<std::string> out;
    for (const Value& n : server_->groupNotices()->listed(user)) out.push_back(n["id"].stringValue());
    return out;
  };
  struct Case {
    const char* user;
    std::vector<std::string> ids;
  } cases[] = {
      {"20001", {"g2", "g1"}},  // leads 网球俱乐部 (g2: a join), belongs to 晨跑小队 (g1: its announcement)
      {"20002", {}},            // leads 晨跑小队 and published g1
      {"20004", {"g1"}},        // joined 网球俱乐部 (g2 is about him), belongs to 晨跑小队
      {"20003", {}},            // in neither
  };
  for (const Case& c : cases) EXPECT_EQ(ids(c.user), c.ids) << c.user;
  for (const Value& n : server_->groupNotices()->listed("20001")) {
    const std::string group = base::Json::parse(n["object_data"].stringValue())["id"].stringValue();
    if (n["type"].intValue() == 20) {
      EXPECT_EQ(server_->groups()->creatorOf(group), "20001") << n["id"].stringValue();
    } else if (n["type"].intValue() == 22) {
      EXPECT_TRUE(server_->groups()->isMember(group, "20001")) << n["id"].stringValue();
    }
  }
  ASSERT_TRUE(server_->groups()->addMember("50002", "20003"));
  EXPECT_EQ(ids("20003"), std::vector<std::string>{"g1"}) << "a member now";
  EXPECT_EQ(page("after=1"), (std::vector<std::string>{"g2", "g1"})) << "the list the app reads";
}

TEST_F(GroupNoticeServiceTest, OnlyTheCreatorAnswersARequestOfTheGroupAndAcceptingAddsTheMember) {
  server_->addGroupNotice("20001", request("r1", "20004", 1500000000001));
  server_->addGroupNotice("20001", request("r2", "20003", 1500000000002));
  const std::string path = "/20001/enterprise/1/group/50001/response/";
  struct Case {
    const char* user;
    std::string path;
    Value body;
    const char* status;
  } cases[] = {
      {"20002", "/20002/enterprise/1/group/50001/response/r1", Value::dictionary({{"id", "20004"}, {"accept", "true"}}), "6"},
      {"20001", "/20001/enterprise/1/group/50002/response/r1", Value::dictionary({{"id", "20004"}, {"accept", "true"}}), "6"},
      {"20001", path + "nope", Value::dictionary({{"id", "20004"}, {"accept", "true"}}), "404"},
      {"20001", path + "r1", Value::dictionary({{"id", "20003"}, {"accept", "true"}}), "404"},  // another requester
      {"20001", path + "r1", Value::dictionary({{"id", "20004"}, {"accept", "true"}}), "0"},
      {"20001", path + "r1", Value::dictionary({{"id", "20004"}, {"accept", "true"}}), "404"},  // answered already
      {"20001", path + "r2", Value::dictionary({{"id", "20003"}, {"accept", "false"}}), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(call("PUT", c.user, c.path, c.body).status(), c.status) << c.user << " " << c.path;
  EXPECT_TRUE(server_->groups()->isMember("50001", "20004"));
  EXPECT_FALSE(server_->groups()->isMember("50001", "20003")) << "refused";
  EXPECT_EQ(page("after=1500000000000"), std::vector<std::string>{}) << "answered requests leave the list";

  // A request of somebody who is a member by now is answered 104.
  server_->addGroupNotice("20001", request("r3", "20004", 1500000000003));
  EXPECT_EQ(call("PUT", "20001", path + "r3", Value::dictionary({{"id", "20004"}, {"accept", "true"}})).status(), "104");

  // Clearing empties the user's list.
  EXPECT_EQ(call("PUT", "20001", "/20001/notice/all?type=2").status(), "0");
  EXPECT_TRUE(server_->groupNotices()->listed("20001").empty());
  EXPECT_FALSE(server_->groupNotices()->listed("20004").empty()) << "another user's are theirs";
}

}  // namespace
}  // namespace group_notice_service_test
