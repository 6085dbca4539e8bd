// The demo server's notice lists, over HTTPS as the app's request engine asks for them: the
// system (type 1) and group (type 2) lists apart, newer than the marker, newest first and cut
// at the limit; a delete changes what later lists say for that user only; bad queries are
// refused and change nothing.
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

namespace notice_service_test {
namespace {

using base::Value;

// call() looks users up here with at(), so a test naming a user missing from this map throws
// std::out_of_range before anything is sent.
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20004", "demo-fig-44"}};
  return p;
}

struct Reply {
  int http = 0;
  Value body;
  // Keeps the server's order, so comparing the result with a vector checks the sorting as well as
  // which notices came back.
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    body["notices"]["notices"].forEachItem([&](const Value& n) { out.push_back(n["id"].stringValue()); });
    return out;
  }
};

class NoticeServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The user who signs in and the user id inside `path` are separate, which lets a test ask for
  // another user's notices, as the 403 cases do.
  Reply call(const std::string& user, const std::string& method, const std::string& path, const std::string& body = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, passwords().at(user));
    // Malformed text is still sent labelled as JSON, so the "not json" case is refused for its
    // content and not for a missing header.
    if (!body.empty()) {
      r->setHeader("Content-Type", "application/json");
      r->setBody(body);
    }
    // Blocks until the request has ended; the status and text read next depend on that.
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString())};
  }
};

TEST_F(NoticeServiceTest, ListsByTypeNewerThanTheMarkerNewestFirst) {
  struct Case {
    const char* query;
    std::vector<std::string> ids;
    // True only where the limit cut something off: type 2 with limit=1 returns g2 and leaves g1
    // behind. The empty list after 1400000000000 has nothing left, so false.
    bool more;
  } cases[] = {
      {"type=1&after=1&limit=20", {"u6", "u1", "u2", "1", "u3", "u4", "u5"}, false},
      {"after=0&limit=20", {"u6", "u1", "u2", "1", "u3", "u4", "u5"}, false},  // without a type: the system notices
      {"type=1&after=1400000100000&limit=20", {"u6", "u1", "u2"}, false},
      {"type=2&after=1&limit=20", {"g2", "g1"}, false},
      {"type=2&after=1399997000000&limit=20", {"g2"}, false},
      {"type=2&after=1400000000000&limit=20", {}, false},
      {"type=2&after=1&limit=1", {"g2"}, true},
      {"type=2", {"g2", "g1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const Reply r = call("20001", "GET", std::string("/20001/notice?") + c.query);
    ASSERT_EQ(r.http, 200);
    EXPECT_EQ(r.body["status"].stringValue(), "0");
    EXPECT_EQ(r.ids(), c.ids);
    EXPECT_EQ(r.body["has_more"].boolValue(), c.more);
  }
  // The group notices carry what the group rows show: kind, sender, group in the object.
  const Reply groups = call("20001", "GET", "/20001/notice?type=2&after=1&limit=20");
  const Value newest = groups.body["notices"]["notices"][0];
  EXPECT_EQ(newest["type"].intValue(), 20);
  EXPECT_EQ(newest["name"].stringValue(), "演示同学丁");
  // "object_data" is JSON text held in a string, hence the second parse before its "name" can be
  // read.
  EXPECT_EQ(base::Json::parse(newest["object_data"].stringValue())["name"].stringValue(), "网球俱乐部");
  // Sending this value back as `after` gives the empty list of the case above: the marker is
  // exclusive, so g2 is not fetched twice.
  EXPECT_EQ(groups.body["after"].stringValue(), "1400000000000") << "the marker of the next fetch";
}

// The next test expects g1, 1 and u2 listed again for 20001, so these deletes must not outlast
// this test.
TEST_F(NoticeServiceTest, ADeleteChangesLaterListsOfThatUserOnly) {
  // One PUT mixes a group notice (g1) with system notices (1 and u2). It is asserted because the
  // lists below mean nothing if the delete was refused.
  ASSERT_EQ(call("20001", "PUT", "/20001/notice", R"({"notices":[{"id":"g1"},{"id":"1"},{"id":"u2"}]})").body["status"].stringValue(),
            "0");
  EXPECT_EQ(call("20001", "GET", "/20001/notice?type=2&after=1&limit=20").ids(), std::vector<std::string>{"g2"});
  EXPECT_EQ(call("20001", "GET", "/20001/notice?type=1&after=1&limit=20").ids(),
            (std::vector<std::string>{"u6", "u1", "u3", "u4", "u5"}));
  // Another member of 晨跑小队 still has its announcement.
  EXPECT_EQ(call("20004", "GET", "/20004/notice?type=2&after=1&limit=20").ids(), std::vector<std::string>{"g1"});
}

TEST_F(NoticeServiceTest, BadRequestsAreRefusedAndChangeNothing) {
  struct Case {
    const char* user;
    const char* method;
    const char* path;
    const char* body;
    // Compared with "status" in the reply body; the HTTP code is not checked here. The
    // twenty-digit marker exceeds 64 bits and must give 400, not a wrapped or clamped number.
    const char* status;
  } cases[] = {
      {"20001", "GET", "/20001/notice?type=3&after=1&limit=20", "", "400"},
      {"20001", "GET", "/20001/notice?type=2&after=abc&limit=20", "", "400"},
      {"20001", "GET", "/20001/notice?type=2&after=1&limit=-1", "", "400"},
      {"20001", "GET", "/20001/notice?type=2&after=99999999999999999999&limit=20", "", "400"},
      {"20001", "PUT", "/20001/notice", R"({"notices":{"id":"g1"}})", "400"},
      {"20001", "PUT", "/20001/notice", "not json", "400"},
      {"20002", "PUT", "/20001/notice", R"({"notices":[{"id":"g1"}]})", "403"},
      {"20002", "GET", "/20001/notice?type=2&after=1&limit=20", "", "403"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.body);
    const Reply r = call(c.user, c.method, c.path, c.body);
    EXPECT_EQ(r.body["status"].stringValue(), c.status) << r.body.description();
  }
  // Two of the refused PUTs named g1, so its presence here shows that neither took effect.
  EXPECT_EQ(call("20001", "GET", "/20001/notice?type=2&after=1&limit=20").ids(),
            (std::vector<std::string>{"g2", "g1"}));
  EXPECT_EQ(call("20001", "GET", "/20001/notice?type=1&after=1&limit=20").ids(),
            (std::vector<std::string>{"u6", "u1", "u2", "1", "u3", "u4", "u5"}));
}

}  // namespace
}  // namespace notice_service_test
