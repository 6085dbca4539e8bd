// The demo server's membership writes over HTTPS, in order on one server, each changing what
// the next ones and the reads answer: joining by join mode (0, 104, 107, 480, private and
// dissolved groups), applying with a reason (the creator's join-request notice, a second
// application while one waits), answering an invitation, leaving and dissolving (who may), and
// another account's path.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/GroupMembershipService.h"
#include "tools/demo-server/GroupService.h"

namespace group_membership_service_test {
namespace {

using base::Value;

// Keyed by the user id that signs the request. call() looks a user up with at(), so an id without
// an entry here throws std::out_of_range instead of sending a request with an empty password.
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{
      {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20003", "demo-plum-33"}, {"20004", "demo-fig-44"}};
  return p;
}

class GroupMembershipServiceTest : public testsupport::DemoServiceTest {
 protected:
  // An ASSERT that fails inside the base SetUp() returns only from that function.
  // HasFatalFailure() therefore has to be asked before server_ is used, or the next line could
  // reach through a server that never started.
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(server_->membership(), nullptr);
  }
  // Sends one request, waits for it and returns the parsed reply body. The HTTP status code is
  // dropped, so the tests compare the "status" text inside the JSON. The credentials are those of
  // `user`, while the account in `path` is written out by the caller, so the two can differ on
  // purpose.
  Value call(const std::string& user, const std::string& method, const std::string& path, const std::string& body) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setCredentials(user, passwords().at(user));
    r->setMethod(method);
    if (!body.empty()) {
      r->setBody(body);
      r->setHeader("Content-Type", "application/json");
    }
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
};

TEST_F(GroupMembershipServiceTest, JoinApplyAnswerLeaveAndDissolveByModeAndRole) {
  auto* groups = server_->groups();
  // 50015 (mode 0, at most 50, created by 20004) filled up to its limit by strangers.
  for (int i = 0; groups->groupValue("50015")["member_count"].intValue() < 50; ++i)
    ASSERT_TRUE(groups->addMember("50015", base::format("9%04d", i)));

  // One request and the status text it has to bring. `tail` is joined straight onto the group id,
  // so it carries its own slash, and it is empty where the DELETE addresses the group itself.
  struct Case {
    const char* user;
    const char* method;
    const char* group;
    const char* tail;  // after the group's path
    const char* body;
    const char* status;
    const char* what;
  };
  // The rows run top to bottom on one server and lean on each other: 20001 joins 50003 in the
  // first row, so the same request brings 104 in the second. 20004 has to leave 50002 before 20002
  // dissolves it, and the last row needs that dissolve. Moving or dropping a row changes what
  // later ones answer.
  const Case cases[] = {
      {"20001", "POST", "50003", "/entergroup", "", "0", "mode 0 joins at once"},
      {"20001", "POST", "50003", "/entergroup", "", "104", "already a member"},
      {"20001", "POST", "50015", "/entergroup", "", "107", "a full group"},
      {"20001", "POST", "50004", "/entergroup", "", "480", "mode 1 waits for a review"},
      {"20002", "POST", "50009", "/entergroup", "", "403", "mode 2 by invitation only"},
      {"20001", "POST", "50011", "/entergroup", "", "2", "a dissolved group"},
      {"20001", "POST", "59999", "/entergroup", "", "404", "no such group"},
      {"20001", "POST", "50004", "/request", "{\"message\":\"想加入\"}", "0", "an application"},
      {"20001", "POST", "50004", "/request", "{\"message\":\"再问一次\"}", "480", "one already waits"},
      {"20004", "POST", "50004", "/request", "not json", "400", "a body without a message"},
      {"20002", "PUT", "50006", "/response-invite/n1", "{\"accept\":\"true\"}", "0", "an accepted invitation"},
      {"20002", "PUT", "50006", "/response-invite/n1", "{\"accept\":\"true\"}", "104", "accepted twice"},
      {"20002", "DELETE", "50002", "/quit", "", "403", "the creator cannot leave"},
      {"20004", "DELETE", "50002", "/quit", "", "0", "a member leaves"},
      {"20004", "DELETE", "50002", "/quit", "", "404", "left already"},
      {"20001", "DELETE", "50002", "", "", "403", "only the creator dissolves"},
      {"20002", "DELETE", "50002", "", "", "0", "the creator dissolves"},
      {"20001", "POST", "50002", "/entergroup", "", "2", "the dissolved group takes nobody"},
  };
  for (const Case& c : cases) {
    // The first row becomes /20001/enterprise/1/group/50003/entergroup, the dissolving rows end at
    // the group id.
    const std::string path = base::format("/%@/enterprise/1/group/%@%@", c.user, c.group, c.tail);
    // EXPECT lets the remaining rows run after a mismatch. Since later rows build on earlier ones,
    // the first failure reported is the one to look at.
    EXPECT_EQ(call(c.user, c.method, path, c.body)["status"].stringValue(), c.status) << c.what;
  }

  // These read the group state directly, after the whole table has run, so they show that the
  // answers above match what was really changed.
  EXPECT_TRUE(groups->isMember("50003", "20001"));
  EXPECT_FALSE(groups->isMember("50004", "20001")) << "an application waits for the creator";
  EXPECT_TRUE(groups->isMember("50006", "20002"));
  EXPECT_FALSE(groups->isMember("50002", "20004"));
  EXPECT_EQ(groups->groupValue("50002")["status"].intValue(), 2);

  // The one application reached the creator of 50004 as a join request in the notice list.
  const auto sent = server_->membership()->sentNotices();
  // Three applications were posted to 50004, answered 0, 480 and 400, and only the first may leave
  // a notice. The check is an ASSERT because sent[0] is read below.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["to"].stringValue(), "20002");
  // The creator's list is asked for over HTTPS, so the notice is checked in the form a client gets
  // it and not only as the service recorded it.
  const Value listed = call("20002", "GET", "/20002/notice?type=2&after=0&limit=100", "")["notices"]["notices"];
  bool found = false;
  listed.forEachItem([&](const Value& n) {
    // The list may hold other notices, so the one sent is picked by its id. The return leaves only
    // this call of the lambda, and the loop goes on with the next item.
    if (n["id"].stringValue() != sent[0]["notice"]["id"].stringValue()) return;
    found = true;
    EXPECT_EQ(n["type"].intValue(), demo::GroupMembershipService::kJoinRequestNotice);
    EXPECT_EQ(n["user_id"].stringValue(), "20001");
    EXPECT_EQ(n["message"].stringValue(), "想加入");
    // object_data is JSON written as text inside the notice, so it needs a parse of its own before
    // the group id can be read.
    EXPECT_EQ(base::Json::parse(n["object_data"].stringValue())["id"].stringValue(), "50004");
  });
  // Without this the test would pass when no listed notice matched, because the expectations in
  // the lambda would never run.
  EXPECT_TRUE(found);

  // Another account's path is refused and changes nothing.
  EXPECT_EQ(call("20004", "POST", "/20001/enterprise/1/group/50006/entergroup", "")["status"].stringValue(), "403");
  EXPECT_FALSE(groups->isMember("50006", "20001"));
}

// On a state file the joins, leaves and dissolves of one run are what the next run starts from.
TEST_F(GroupMembershipServiceTest, MembershipIsKeptAcrossARestartOnTheStateFile) {
  // The same path is handed to each startServer() below, which is what ties the three runs
  // together.
  const std::string stateFile = dir_ + "/demo/demo-server.db";
  startServer(stateFile);
  ASSERT_EQ(call("20001", "POST", "/20001/enterprise/1/group/50003/entergroup", "")["status"].stringValue(), "0");
  ASSERT_EQ(call("20004", "DELETE", "/20004/enterprise/1/group/50002/quit", "")["status"].stringValue(), "0");
  ASSERT_EQ(call("20001", "DELETE", "/20001/enterprise/1/group/50001", "")["status"].stringValue(), "0")
      << "its creator dissolves it";
  // Copied out before the restart, to be compared with the list the next server loads, order
  // included.
  const std::vector<std::string> members = server_->groups()->memberIds("50003");

  startServer(stateFile);
  // Fetched again from the new server. A pointer taken before the restart belongs to the previous
  // one.
  auto* groups = server_->groups();
  EXPECT_TRUE(groups->isMember("50003", "20001")) << "the join is kept";
  EXPECT_EQ(groups->memberIds("50003"), members) << "in joining order";
  EXPECT_FALSE(groups->isMember("50002", "20004")) << "so is the leave";
  // Asks through the route as well, so the kept membership is seen to steer the answers too.
  EXPECT_EQ(call("20001", "POST", "/20001/enterprise/1/group/50003/entergroup", "")["status"].stringValue(), "104");
  EXPECT_EQ(call("20004", "POST", "/20004/enterprise/1/group/50001/entergroup", "")["status"].stringValue(), "2")
      << "a dissolved group stays dissolved";
  // Changes state that was itself loaded from the file. The third run then shows that a server
  // started from a file also writes its changes back.
  ASSERT_EQ(call("20001", "DELETE", "/20001/enterprise/1/group/50003/quit", "")["status"].stringValue(), "0");

  startServer(stateFile);
  EXPECT_FALSE(server_->groups()->isMember("50003", "20001")) << "what the second run changed is kept too";
}

}  // namespace
}  // namespace group_membership_service_test
