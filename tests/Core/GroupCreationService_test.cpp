// The demo server's group founding over HTTPS: the multipart body read part by part, the
// statuses by their rules (a founder without a phone, the sixth group of a run, a forbidden
// word quoted back, a private group under review), and a founded group that shows up in the
// founder's groups with its logo served by the download host, and is still there a run later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoClock.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/GroupService.h"

namespace group_creation_service_test {
namespace {

using base::Value;

// The signature's 8 bytes and 16 filler characters make 24; the explicit length of 25 also takes
// in the literal's closing zero byte. Comparing a download with this therefore shows that binary
// data, zero byte included, survives the upload. Nothing after the signature is picture data, so
// the tests rest on a logo being accepted without being decoded.
const std::string kPng("\x89PNG\r\n\x1a\n-not-really-more", 25);

class GroupCreationServiceTest : public testsupport::DemoServiceTest {
 protected:
  // Holds only what a founder chooses. The owner, the member limit and the id are left to the
  // server, so the tests can check that it fills them in.
  static Value group(const std::string& name, const std::string& type = "0", const std::string& desc = "") {
    Value json = Value::dictionary({{"name", name},
                                    {"type", type},
                                    {"tags", Value::array({Value("学习交流")})},
                                    {"loc", Value::dictionary({{"x", 118.78}, {"y", 32.05}, {"loc_tag", "图书馆"}})}});
    // Left out when empty, so most groups here are founded with no description field rather than a
    // blank one.
    if (!desc.empty()) json.set("description", desc);
    return json;
  }
  // Login and uid are separate because they can differ for one account (02_5550004 signs in for
  // 20004) and must differ for the case of another account's path. The HTTP code is not checked
  // here; callers judge the "status" in the body.
  Value create(const std::string& login, const std::string& password, const std::string& uid, const Value& json,
               const std::string& logo = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + "/" + uid + "/enterprise/1/group");
    r->setMethod("POST");
    r->setCredentials(login, password);
    r->addData("json", base::Json::write(json), "application/json");
    r->addData("cover", "", "application/x-www-form-urlencoded");
    // Without a logo the part is missing altogether, while the cover part is sent empty each time.
    if (!logo.empty()) r->addData("file", logo, "application/x-www-form-urlencoded");
    r->addData("version", "\"1\"", "application/json");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  Value create(const Value& json, const std::string& logo = "") {
    return create("20001", "demo-apple-11", "20001", json, logo);
  }
  // The founder's own list. It also holds groups still under review, which the organisation test
  // below depends on.
  Value myGroups() {
    auto r = net::HttpRequest::create(server_->apiBase() + "/20001/enterprise/1/group?verify=-1&limit=500&after=0");
    r->setCredentials("20001", "demo-apple-11");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  // Returns the raw bytes, so a logo can be compared exactly, and gives the HTTP code through
  // status, which each call overwrites. No credentials are sent.
  std::string download(const std::string& path, int* status) {
    auto r = net::HttpRequest::create(server_->downloadBase() + path);
    client_->startSynchronous(r);
    *status = r->responseStatusCode();
    return r->responseData();
  }
};

// Only two of these rows found a group for 20001, well under the five a run allows. Rows added
// here that succeed count towards that limit too.
TEST_F(GroupCreationServiceTest, StatusesFollowTheFoundingRules) {
  struct Case {
    const char* what;
    std::string login, password, uid;
    Value json;
    std::string status;
    // Compared in each row, so the empty string checks that other replies quote no word.
    std::string response;  // 1002's word
    int verify;            // -1: no group in the reply
  } cases[] = {
      {"an open group", "20001", "demo-apple-11", "20001", group("读书会"), "0", "", 0},
      {"a private group is reviewed", "20001", "demo-apple-11", "20001", group("私房菜", "2"), "0", "", 1},
      {"a forbidden word in the name", "20001", "demo-apple-11", "20001", group("赌博俱乐部"), "1002", "赌博", -1},
      {"a forbidden word in the introduction", "20001", "demo-apple-11", "20001", group("互助组", "0", "代考服务"),
       "1002", "代考", -1},
      {"a blank name", "20001", "demo-apple-11", "20001", group("   "), "400", "", -1},
      {"no phone bound", "02_5550004", "demo-fig-44", "20004", group("羽毛球"), "109", "", -1},
      {"another account's path", "20001", "demo-apple-11", "20002", group("读书会"), "403", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value reply = create(c.login, c.password, c.uid, c.json);
    EXPECT_EQ(reply["status"].stringValue(), c.status);
    EXPECT_EQ(reply["response"].stringValue(), c.response);
    // -1 is only the table's mark for a refusal. The values that can come back are 0 for a group
    // open at once and 1 for one under review.
    if (c.verify < 0) {
      EXPECT_FALSE(reply["group"].isPresent());
    } else {
      EXPECT_EQ(reply["group"]["verify"].intValue(), c.verify);
      EXPECT_EQ(reply["group"]["name"].stringValue(), c.json["name"].stringValue());
    }
  }
}

TEST_F(GroupCreationServiceTest, TheSixthGroupOfARunIsRefused) {
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(create(group("小组" + std::to_string(i)))["status"].stringValue(), "0") << i;
  }
  EXPECT_EQ(create(group("第六个"))["status"].stringValue(), "102");
  // Refusals found nothing: the founder's groups hold the five and none of the sixth.
  int founded = 0;
  // The founder's list can also hold sample groups, so foundings are counted by their name's
  // prefix: the loop above made 小组0 to 小组4, which gives 5.
  myGroups()["groups"]["groups"].forEachItem([&](const Value& g) {
    EXPECT_NE(g["name"].stringValue(), "第六个");
    if (g["name"].stringValue().rfind("小组", 0) == 0) ++founded;
  });
  EXPECT_EQ(founded, 5);
}

TEST_F(GroupCreationServiceTest, AFoundedGroupIsTheFoundersWithItsPlaceCategoryAndLogo) {
  const Value reply = create(group("夜跑团", "1", "每周三晚上"), kPng);
  ASSERT_EQ(reply["status"].stringValue(), "0");
  const Value made = reply["group"];
  EXPECT_EQ(made["user_id"].stringValue(), "20001");
  // The request names no limit, so the 20 is the server's own value for this group.
  EXPECT_EQ(made["max_member"].stringValue(), "20");
  EXPECT_EQ(made["description"].stringValue(), "每周三晚上");
  EXPECT_EQ(made["type"].stringValue(), "1");
  EXPECT_EQ(made["tags"][0].stringValue(), "学习交流");
  EXPECT_EQ(made["loc"]["loc_tag"].stringValue(), "图书馆");
  // The coordinate goes through JSON text in both directions, so it is compared with a tolerance
  // instead of exactly.
  EXPECT_NEAR(made["loc"]["x"].doubleValue(), 118.78, 1e-6);

  bool listed = false;
  myGroups()["groups"]["groups"].forEachItem([&](const Value& g) {
    if (g["id"].stringValue() == made["id"].stringValue()) listed = true;
  });
  EXPECT_TRUE(listed) << "the founder's groups name the new group";

  int status = 0;
  const std::string logo = made["logo"].stringValue();
  // rfind with position 0 matches only at the start, which makes this a prefix test. The path
  // carries no host; download adds it.
  EXPECT_EQ(logo.rfind("/files/group/founded/", 0), 0u) << logo;
  EXPECT_EQ(download(logo, &status), kPng);
  EXPECT_EQ(status, 200);

  // Without a logo, or with bytes that are no picture, no logo: nobody chose one of the samples'
  // pictures, and the app shows its own default.
  for (const std::string& bytes : {std::string(), std::string("plain text")}) {
    // The byte count keeps the two names apart: 无图0 for no logo and 无图10 for the ten bytes of
    // "plain text".
    const Value plain = create(group("无图" + std::to_string(bytes.size())), bytes);
    // The field has to be there as a string; a missing or null logo would not do, even though the
    // next line looks for an empty one.
    EXPECT_TRUE(plain["group"]["logo"].isString());
    EXPECT_EQ(plain["group"]["logo"].stringValue(), "");
  }
  // This 404 is the download host's HTTP code, unlike the API's refusals, which are read from the
  // body.
  download("/files/group/founded/none.png", &status);
  EXPECT_EQ(status, 404);
}

// An organisation founded on a state file is its founder's at once (the founder's groups list it,
// also after a restart) and nobody else's while it waits for its review; once reviewed, the
// organisation lists and its type's list show it to everybody and the founder has the review's
// system notice, signed by the reviewing organisation's creator, and all of it outlives a restart.
TEST_F(GroupCreationServiceTest, AnOrganisationWaitsForItsReviewThenIsEverybodysWithItsNotice) {
  const std::string stateFile = dir_ + "/demo/demo-server.db";
  // The server's clock reads this variable by reference, so adding to it moves the review forward
  // without any waiting.
  long long now = demo::wallClockMillis();
  // Used for the first start and for each restart. The clock has to be set again every time,
  // because it is set on the groups object of the server just started.
  const auto start = [&] {
    startServer(stateFile);
    server_->groups()->setClock([&now] { return now; });
  };
  start();
  Value json = group("羽毛球爱好者协会", "1", "以球会友，每周两次训练");
  // Together with the tag below, which replaces the one from group(), this turns the plain group
  // into an organisation that needs a review.
  json.set("verify", "1");
  json.set("tags", Value::array({Value("学生社团")}));
  const Value reply = create(json, kPng);
  ASSERT_EQ(reply["status"].stringValue(), "0");
  const Value made = reply["group"];
  EXPECT_EQ(made["verify"].intValue(), 1);
  EXPECT_EQ(made["name"].stringValue(), "羽毛球爱好者协会");
  EXPECT_EQ(made["user_id"].stringValue(), "20001");
  EXPECT_EQ(made["member_count"].stringValue(), "1");
  EXPECT_EQ(made["tags"][0].stringValue(), "学生社团");
  const std::string id = made["id"].stringValue();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(id.find('-'), std::string::npos) << "a server's id, which the app opens";
  // Taken before the clock is moved, since the notice must later carry exactly this time.
  const long long reviewEnds = now + demo::GroupService::kReviewMillis;

  const auto holds = [&id](const Value& list) {
    bool found = false;
    list["groups"]["groups"].forEachItem([&](const Value& g) { found = found || g["id"].stringValue() == id; });
    return found;
  };
  // Looks in the founder's notices for the one whose id is built from the group's id. The Value
  // stays unset when there is none, and the loop below tests that with isPresent.
  const auto reviewNotice = [this, &id] {
    Value found;
    call("GET", "20001", "/20001/notice?type=1&after=1&limit=50")["notices"]["notices"].forEachItem([&](const Value& n) {
      if (n["id"].stringValue() == "review-" + id) found = n;
    });
    return found;
  };
  // The steps add up: the clock stands at 0, 0, kReviewMillis - 1, kReviewMillis and kReviewMillis
  // after the founding. The two middle steps pin the boundary, as the review is over at exactly
  // kReviewMillis and not one millisecond earlier.
  const struct Moment {
    const char* what;
    bool restart;
    long long later;
    bool everybodys;
  } moments[] = {
      {"just founded", false, 0, false},
      {"a restart before the review", true, 0, false},
      {"a moment before the review ends", false, demo::GroupService::kReviewMillis - 1, false},
      {"reviewed", false, 1, true},
      {"a restart after the review", true, 0, true},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    if (m.restart) start();
    now += m.later;
    EXPECT_TRUE(holds(myGroups())) << "the founder's groups hold it";
    EXPECT_EQ(call("GET", "20001", "/20001/enterprise/1/group/" + id + "/info")["group"]["name"].stringValue(),
              "羽毛球爱好者协会");
    // Asked as 20002, who is not the founder, so this is the view everybody else has. The same
    // group must be missing here while the founder's own list already holds it.
    EXPECT_EQ(holds(call("GET", "20002", "/20002/enterprise/1/group/active?verify=1&key=1&index=0&limit=100")),
              m.everybodys)
        << "全部";
    EXPECT_EQ(holds(call("GET", "20002",
                         "/20002/enterprise/1/group/tag/search?verify=1&key=1&index=0&pageSize=30&q=%E5%AD%A6%E7%94%9F%E7%A4%BE%E5%9B%A2")),
              m.everybodys)
        << "学生社团";
    EXPECT_FALSE(holds(call("GET", "20002", "/20002/enterprise/1/group/active?verify=0&key=1&index=0&limit=100")))
        << "never among the interest groups";
    const Value notice = reviewNotice();
    EXPECT_EQ(notice.isPresent(), m.everybodys);
    // The line above has already compared the notice's presence with what this moment expects, so
    // skipping the rest cannot hide a missing notice.
    if (!notice.isPresent()) continue;
    EXPECT_EQ(notice["type"].intValue(), 0);
    EXPECT_EQ(notice["time"].stringValue(), std::to_string(reviewEnds)) << "dated the review's end";
    EXPECT_EQ(notice["user_id"].stringValue(), "20002") << "the reviewing organisation's creator";
    // object_data is JSON text inside the JSON reply, so it has to be parsed a second time.
    EXPECT_EQ(base::Json::parse(notice["object_data"].stringValue())["message"].stringValue(),
              "你创建的社团「羽毛球爱好者协会」已通过审核，同学们现在可以找到并加入它了！");
  }
  int status = 0;
  EXPECT_EQ(download(made["logo"].stringValue(), &status), kPng) << "its logo is kept";
  // Compares the whole reply, so a refusal must hold the status and nothing else, no half-made
  // group for instance.
  EXPECT_EQ(create(group("")), Value::dictionary({{"status", "400"}})) << "the rules still apply first";
}

// On a state file a founded group, its logo and what its creator changed come back with the next
// run, as do the creator's changes of a sample group; the next group founded takes a new id.
TEST_F(GroupCreationServiceTest, FoundedGroupsAndTheirChangesOutliveARestartOnTheStateFile) {
  const std::string stateFile = dir_ + "/demo/demo-server.db";
  startServer(stateFile);
  const Value made = create(group("夜跑团", "1", "每周三晚上"), kPng)["group"];
  const std::string id = made["id"].stringValue();
  ASSERT_FALSE(id.empty());
  // Sends a creator's edit as a multipart PUT. An empty logo leaves the file part out, so the edit
  // of the sample group changes its description alone.
  auto send = [&](const std::string& path, const std::string& description, const std::string& logo) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod("PUT");
    r->setCredentials("20001", "demo-apple-11");
    r->addData("json", base::Json::write(Value::dictionary({{"description", description}})), "application/json");
    if (!logo.empty()) r->addData("file", logo, "image/jpeg", "logo.jpg");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  };
  const Value edited = send("/20001/enterprise/1/group/" + id + "/info", "改到周四", "JPEG-LOGO")["group"];
  ASSERT_EQ(edited["description"].stringValue(), "改到周四");
  ASSERT_EQ(send("/20001/enterprise/1/group/50013/info", "样例小组的新介绍", "")["status"].stringValue(), "0");

  // The replies in made and edited were taken before this restart, so the checks below compare
  // what the state file brought back with what the earlier run had answered.
  startServer(stateFile);
  Value kept;
  myGroups()["groups"]["groups"].forEachItem([&](const Value& g) {
    if (g["id"].stringValue() == id) kept = g;
  });
  // kept stays unset if the list does not hold the id; stopping here avoids a row of misleading
  // failures on its fields.
  ASSERT_TRUE(kept.isDictionary()) << "the founder's groups still name it";
  EXPECT_EQ(kept["name"].stringValue(), "夜跑团");
  EXPECT_EQ(kept["description"].stringValue(), "改到周四");
  EXPECT_EQ(kept["user_id"].stringValue(), "20001");
  EXPECT_EQ(kept["max_member"].stringValue(), "20");
  EXPECT_EQ(kept["loc"]["loc_tag"].stringValue(), "图书馆");
  // Compared with the edit's reply, not the founding's: the new logo has its own path. That is why
  // both pictures can still be downloaded below, each with its own bytes.
  EXPECT_EQ(kept["logo"].stringValue(), edited["logo"].stringValue());
  int status = 0;
  EXPECT_EQ(download(kept["logo"].stringValue(), &status), "JPEG-LOGO");
  EXPECT_EQ(status, 200);
  EXPECT_EQ(download(made["logo"].stringValue(), &status), kPng) << "the founding logo still answers";
  // Read straight from the server object, without a request, to see the sample group as the new
  // run holds it.
  EXPECT_EQ(server_->groups()->groupValue("50013")["description"].stringValue(), "样例小组的新介绍");
  // Ids must take the kept groups into account: a counter that began afresh with each run could
  // hand out the first group's id again.
  EXPECT_NE(create(group("第二个"))["group"]["id"].stringValue(), id) << "a new id";
}

}  // namespace
}  // namespace group_creation_service_test
