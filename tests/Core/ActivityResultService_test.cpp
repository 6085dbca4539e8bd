// The demo server's result rankings over HTTPS: a new category is the organiser's alone and
// refused for a word or without a name, while every other post into the space goes on to the
// space service; a user is ranked once per category; the categories and users lists follow.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace activity_result_service_test {
namespace {

using base::Value;

// Each test works through call, which sends one request as a demo account and hands back the
// parsed reply. The bodies come from post, and categoryNames reads the category list back through
// call, so what a test posts is checked as another request would see it.
class ActivityResultServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The account is both the first path segment and the credentials, so every request here is made
  // by an account on its own path. A body is set only when one is given, so the GET requests go
  // out without one.
  Value call(const std::string& user, const std::string& method, const std::string& path,
             const Value& body = Value()) {
    auto r = net::HttpRequest::create(server_->apiBase() + "/" + user + path);
    r->setCredentials(user, user == "20001" ? "demo-apple-11" : "demo-pear-22");
    r->setMethod(method);
    if (body.isPresent()) r->setBody(base::Json::write(body));
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  // The name sits three levels down, as the message of the only item in content.content.
  // categoryNames takes it out again along the same path.
  static Value post(int messageType, const std::string& name) {
    return Value::dictionary(
        {{"message_type", messageType},
         {"space_type", 4},
         {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", 0}, {"message", name}})})}})}});
  }
  // The names keep the order of the reply, which lets a test check where a new category lands as
  // well as that it is there.
  std::vector<std::string> categoryNames(const std::string& user) {
    std::vector<std::string> out;
    call(user, "GET", "/campus/myspace/91004/1710?after=0&limit=200")["myspace"]["messages"].forEachItem(
        [&](const Value& m) { out.push_back(m["content"]["content"][0]["message"].stringValue()); });
    return out;
  }
};

TEST_F(ActivityResultServiceTest, NewCategoriesAndOtherPostsIntoTheSpace) {
  const struct {
    const char* name;
    const char* user;
    int messageType;
    const char* text;
    const char* status;
  } cases[] = {
      {"the organiser's category", "20002", 1710, "优秀组织奖", "0"},
      {"another account's", "20001", 1710, "我的奖", "4"},
      {"a refused word", "20002", 1710, "代考奖", "1002"},
      {"no name", "20002", 1710, "", "6"},
      {"a wall post goes to the space", "20001", 1707, "加油", "0"},
  };
  // The cases run in order against one server, so a refused post that left something behind would
  // show up in the list read at the end.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value reply = call(c.user, "POST", "/campus/myspace/91004", post(c.messageType, c.text));
    EXPECT_EQ(reply["status"].stringValue(), c.status);
    // Only an accepted post is expected to carry a spacemessage. It must come back with the type
    // that was sent, 1710 or 1707, and with the space from the path as its owner.
    if (std::string(c.status) == "0") {
      EXPECT_EQ(reply["spacemessage"]["message_type"].intValue(), c.messageType);
      EXPECT_EQ(reply["spacemessage"]["owner"].stringValue(), "91004");
    }
  }
  // The refusal names the word that was found and not the whole text: "代考奖" is answered with "代考".
  EXPECT_EQ(call("20002", "POST", "/campus/myspace/91004", post(1710, "代考奖"))["response"].stringValue(), "代考");
  EXPECT_EQ(categoryNames("20001"), (std::vector<std::string>{"第一周人气之星", "第二周人气之星", "第三周人气之星", "优秀组织奖"}))
      << "only the accepted category joins, last";
}

TEST_F(ActivityResultServiceTest, AUserIsRankedOncePerCategory) {
  const Value user = Value::dictionary({{"id", "20001"}, {"name", "演示同学甲"}});
  const struct {
    const char* name;
    const char* user;
    const char* path;
    const char* status;
  } cases[] = {
      {"ranked", "20002", "/campus/activity/81004/1710403/20001/result", "0"},
      {"again", "20002", "/campus/activity/81004/1710403/20001/result", "460"},
      {"in another category", "20002", "/campus/activity/81004/1710401/20001/result", "0"},
      {"by another account", "20001", "/campus/activity/81004/1710402/20001/result", "4"},
      {"an unknown category", "20002", "/campus/activity/81004/999/20001/result", "59"},
  };
  // The order matters: the second case repeats the first and gets 460 only because the first was
  // accepted. The third ranks the same user under 1710401, so being ranked under 1710403 must not
  // count against him there.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(call(c.user, "POST", c.path, user)["status"].stringValue(), c.status);
  }
  // Two users are expected: 20011, whom no case here adds, and then the one ranked by the third
  // case. The ranking under 1710403 must not appear in this list.
  const Value users = call("20001", "GET", "/campus/activity/81004/1710401/result?limit=500&after=0")["users"];
  EXPECT_EQ(users["activity_id"].stringValue(), "81004");
  EXPECT_EQ(users["message_id"].stringValue(), "1710401");
  ASSERT_EQ(users["users"].count(), 2u);
  EXPECT_EQ(users["users"][0]["id"].stringValue(), "20011");
  EXPECT_EQ(users["users"][1]["name"].stringValue(), "演示同学甲");
  // Reading the users of an unknown category gives the same 59 as ranking somebody in it.
  EXPECT_EQ(call("20001", "GET", "/campus/activity/81004/999/result")["status"].stringValue(), "59");
}

}  // namespace
}  // namespace activity_result_service_test
