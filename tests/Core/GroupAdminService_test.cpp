// The demo server's administration writes over HTTPS, in order on one server, each changing
// what the next ones and the reads answer: the edit (JSON and multipart with a logo, the
// creator only), the place, the member limit bought at the step's price (98 for another price
// or a limit off the steps, 96 when the balance is short, 0 charging the credits and raising
// the limit), and invitations (members only, an invitation notice per new user).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/GroupAdminService.h"
#include "tools/demo-server/GroupService.h"

namespace group_admin_service_test {
namespace {

using base::Value;

// The accounts the tests log in with, built once on first use. Looking up a user who is not listed
// throws, because request() uses at().
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{
      {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20003", "demo-plum-33"}, {"20004", "demo-fig-44"}};
  return p;
}

class GroupAdminServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The login and the account in the path are separate arguments, which lets a test sign in as one
  // user and address another's path.
  std::shared_ptr<net::HttpRequest> request(const std::string& user, const std::string& method,
                                            const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setCredentials(user, passwords().at(user));
    r->setMethod(method);
    return r;
  }
  // Blocks until the reply is there and returns its parsed body. The HTTP status code is not
  // looked at: the outcomes the tests compare are the "status" values inside the JSON.
  Value send(const std::shared_ptr<net::HttpRequest>& r) {
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  // An empty body means that neither a body nor a Content-Type is sent, as for the reads and for
  // the purchases, whose price travels in the query.
  Value call(const std::string& user, const std::string& method, const std::string& path, const std::string& body) {
    auto r = request(user, method, path);
    if (!body.empty()) {
      r->setBody(body);
      r->setHeader("Content-Type", "application/json");
    }
    return send(r);
  }
  // Asks the server over the API, as a client would, so a charge counts here only once it shows in
  // a reply.
  long long balance(const std::string& user) {
    return call(user, "GET", "/" + user + "/credit/enter", "")["creditManage"]["all_credit"].intValue();
  }
};

TEST_F(GroupAdminServiceTest, EditsAndPlacesAreTheCreatorsAndShowInTheGroup) {
  auto* groups = server_->groups();
  // 50013: created by 20001, no place, category from the seed.
  const std::string edit = base::Json::write(Value::dictionary(
      {{"json", Value::dictionary({{"description", "新的介绍"}, {"type", "2"}, {"tags", Value::array({"运动"})}})},
       {"cover", "[%fd]"}}));
  // Two different refusals. On their own path 20002 is correctly logged in but did not create the
  // group, which gives 4. On the path of 20001 the login does not match the account, which gives
  // 403 even though that account is the creator.
  EXPECT_EQ("4", call("20002", "PUT", "/20002/enterprise/1/group/50013/info", edit)["status"].stringValue())
      << "not the creator";
  EXPECT_EQ("403", call("20002", "PUT", "/20001/enterprise/1/group/50013/info", edit)["status"].stringValue())
      << "another account's path";
  // The change is checked both in the reply and in the group service's own value, so an edit that
  // was only echoed back would fail.
  const Value saved = call("20001", "PUT", "/20001/enterprise/1/group/50013/info", edit);
  ASSERT_EQ("0", saved["status"].stringValue());
  EXPECT_EQ("新的介绍", saved["group"]["description"].stringValue());
  EXPECT_EQ("新的介绍", groups->groupValue("50013")["description"].stringValue());
  EXPECT_EQ("2", groups->groupValue("50013")["type"].stringValue());

  // The form the app's outbox writes: the JSON in a part, the logo's bytes in another.
  auto form = request("20001", "PUT", "/20001/enterprise/1/group/50013/info");
  form->addData("json", base::Json::write(Value::dictionary({{"description", "带图"}})), "application/json");
  form->addData("file", "PNG-BYTES", "image/jpeg", "logo.jpg");
  const Value withLogo = send(form);
  ASSERT_EQ("0", withLogo["status"].stringValue());
  const std::string logo = withLogo["group"]["logo"].stringValue();
  // rfind with position 0 can match only at the very start, so this tests that the logo's path
  // begins with the folder.
  EXPECT_EQ(0u, logo.rfind(demo::GroupAdminService::kLogoFolder, 0)) << logo;
  // The logo comes back as a path, not a full address, and is appended to the download base. The
  // picture is fetched without credentials.
  auto picture = net::HttpRequest::create(server_->downloadBase() + logo);
  client_->startSynchronous(picture);
  EXPECT_EQ(picture->responseStatusCode(), 200) << "the download host serves the new logo";
  EXPECT_EQ(picture->responseData(), "PNG-BYTES");
  EXPECT_EQ("带图", groups->groupValue("50013")["description"].stringValue());

  // The place: a name is needed, and only the creator sets it.
  const std::string place =
      base::Json::write(Value::dictionary({{"x", 118.7801}, {"y", 32.0612}, {"loc_tag", "西操场"}}));
  // Each refused request is wrong in one respect only: the creator without a place name gets 400,
  // and another user with a complete place gets 4. The same complete place then succeeds for the
  // creator.
  EXPECT_EQ("400", call("20001", "POST", "/20001/group/tag/50013/loc", "{\"x\": 1}")["status"].stringValue());
  EXPECT_EQ("4", call("20002", "POST", "/20002/group/tag/50013/loc", place)["status"].stringValue());
  ASSERT_EQ("0", call("20001", "POST", "/20001/group/tag/50013/loc", place)["status"].stringValue());
  const Value loc = groups->groupValue("50013")["loc"];
  EXPECT_EQ("西操场", loc["loc_tag"].stringValue());
  EXPECT_NEAR(118.7801, loc["x"].doubleValue(), 1e-4);
  // The body and the user are those that just succeeded, so the 404 can come only from the group
  // number.
  EXPECT_EQ("404", call("20001", "POST", "/20001/group/tag/59999/loc", place)["status"].stringValue());
}

TEST_F(GroupAdminServiceTest, TheMemberLimitIsBoughtOnlyAtTheStepsPriceWithCreditsEnough) {
  auto* groups = server_->groups();
  const long long start = balance("20001");
  ASSERT_GT(start, 0);
  // credit is the price offered in the request, and spent is what must really leave the balance of
  // 20001, which is 0 for every refused row.
  struct Case {
    const char* user;
    const char* group;
    int credit;
    const char* status;
    int limitAfter;
    long long spent;
    const char* what;
  } cases[] = {
      {"20001", "50013", 200, "98", 50, 0, "not the price of 50 -> 80"},
      {"20002", "50013", 300, "4", 50, 0, "not the creator"},
      {"20001", "50013", 300, "0", 80, 300, "50 -> 80 at 300"},
      {"20001", "50013", 300, "98", 80, 0, "the next step costs 400"},
      {"20001", "50013", 400, "0", 120, 400, "80 -> 120 at 400"},
      {"20001", "50001", 100, "98", 100, 0, "a limit off the steps"},
  };
  // The rows build on each other. The same offer of 300 is accepted at a limit of 50 and refused
  // at 80, where the step costs 400. The expected balance runs along: 1200, then 900, then 500.
  // Reordering the rows breaks both the limits and the balance.
  long long expected = start;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value reply = call(c.user, "PUT",
                             base::format("/%@/enterprise/1/group/%@/member/promote?credit=%d", std::string(c.user),
                                          std::string(c.group), c.credit),
                             "");
    EXPECT_EQ(c.status, reply["status"].stringValue());
    expected -= c.spent;
    // The creator's balance is read after every row, including the one sent by 20002, so a refused
    // purchase that still charged the creator would be caught.
    EXPECT_EQ(expected, balance("20001"));
    EXPECT_EQ(c.limitAfter, groups->maxMemberOf(c.group));
    // Converted to a string because status is a char pointer, and == on two pointers would compare
    // addresses rather than text.
    if (std::string(c.status) == "0") {
      EXPECT_EQ(std::to_string(c.limitAfter), reply["group"]["max_member"].stringValue());
    }
  }
  // The purchases below rely on exactly 500 being left, so the test stops here if the rows ended
  // elsewhere.
  ASSERT_EQ(500, expected) << "1200 less 300 and 400";
  // 200 -> 500 costs 800: short. 120 -> 200 costs exactly what is left: bought.
  ASSERT_TRUE(groups->setMaxMember("50016", 200));
  // The offer of 800 is the right price, so the refusal is about the balance alone: 500 is less
  // than 800. Neither the limit nor the credits may move.
  EXPECT_EQ("96", call("20001", "PUT", "/20001/enterprise/1/group/50016/member/promote?credit=800", "")["status"].stringValue());
  EXPECT_EQ(200, groups->maxMemberOf("50016"));
  EXPECT_EQ(500, balance("20001"));
  // A balance equal to the price is enough: 500 pays for 500 and leaves 0. A strict "greater than"
  // in the server's check would fail here.
  EXPECT_EQ("0", call("20001", "PUT", "/20001/enterprise/1/group/50013/member/promote?credit=500", "")["status"].stringValue());
  EXPECT_EQ(200, groups->maxMemberOf("50013"));
  EXPECT_EQ(0, balance("20001"));
}

TEST_F(GroupAdminServiceTest, MembersInviteAndEveryNewUserGetsOneNotice) {
  auto* groups = server_->groups();
  const std::string path = "/20003/enterprise/1/group/50013";
  const std::string body = base::Json::write(Value::dictionary(
      {{"idList", Value::array({Value::dictionary({{"server", "20002"}}), Value::dictionary({{"server", "20001"}})})}}));
  // The body is already valid, so the refusal rests on membership alone. The user is then added
  // directly through the service, and the same body is accepted further down.
  EXPECT_EQ("4", call("20003", "PUT", path, body)["status"].stringValue()) << "not a member";
  ASSERT_TRUE(groups->addMember("50013", "20003"));
  // An invitation that names nobody is an error even from a member, not a success with nothing to
  // do.
  EXPECT_EQ("400", call("20003", "PUT", path, "{\"idList\": []}")["status"].stringValue());
  ASSERT_EQ("0", call("20003", "PUT", path, body)["status"].stringValue());
  // The creator is a member already: only 20002 is invited, with a notice of kind 13.
  const Value notices = call("20002", "GET", "/20002/notice?type=2&limit=100", "");
  bool found = false;
  const Value list = notices["notices"]["notices"];
  for (std::size_t i = 0; i < list.count(); ++i) {
    // The kind is tested before object_data is read, because the list may hold other notices. That
    // field is JSON inside a string and has to be parsed before the group's id can be compared.
    if (list[i]["type"].intValue() != demo::GroupAdminService::kInvitationNotice) continue;
    const Value data = base::Json::parse(list[i]["object_data"].stringValue());
    if (data["id"].stringValue() == "50013") found = true;
  }
  EXPECT_TRUE(found) << base::Json::write(notices);
  const Value creatorNotices = call("20001", "GET", "/20001/notice?type=2&limit=100", "");
  // The creator may have other notices, so the list need not be empty; what must not occur is an
  // invitation to this very group.
  for (std::size_t i = 0; i < creatorNotices["notices"]["notices"].count(); ++i) {
    const Value n = creatorNotices["notices"]["notices"][i];
    EXPECT_FALSE(n["type"].intValue() == demo::GroupAdminService::kInvitationNotice &&
                 base::Json::parse(n["object_data"].stringValue())["id"].stringValue() == "50013");
  }
}

}  // namespace
}  // namespace group_admin_service_test
