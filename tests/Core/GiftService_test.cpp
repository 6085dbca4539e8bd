// The demo server's gift sends over HTTPS: paid gifts charged at the server's price from the
// sender's credits, free gifts without a charge, the refusals a sender meets, and the gift
// kept in the recipient's received gifts (and handed to the push hook as a type-9 notice).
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
#include "tools/demo-server/GiftService.h"

namespace gift_service_test {
namespace {

using base::Value;

// Built on first use and kept for the whole run. Only the two accounts that make calls are listed;
// `call` looks them up with `at`, which throws for any other user.
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}};
  return p;
}

// The message type is 8 unless a case passes another to have the post refused. The owner stays
// 20001 whoever sends, so sender and recipient are told by the account and the path.
Value giftPost(const std::string& text, int messageType = 8) {
  return Value::dictionary(
      {{"space_type", 0}, {"message_type", messageType}, {"message_id", "m-1"}, {"owner", "20001"},
       {"content", Value::dictionary({{"content", Value::array({Value::dictionary(
                                                      {{"type", "0"}, {"message", text}})})}})}});
}

class GiftServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The base must run first, as it brings up the server used here. A fatal failure inside it only
  // returns from that function, so it has to be checked before the gift service is read.
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(server_->gifts(), nullptr);
  }
  // Sends a body only when one is given, together with its content type. Refusals also arrive with
  // HTTP status 200; the outcome is in the reply's own `status`, which the tests compare.
  Value call(const std::string& method, const std::string& user, const std::string& path,
             const Value& body = Value()) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, passwords().at(user));
    if (body.isPresent()) {
      r->setHeader("Content-Type", "application/json");
      r->setBody(base::Json::write(body));
    }
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }
  // Asks the server for the balance over the account's own path, so it shows what was really
  // charged and not what a send replied.
  long long credits(const std::string& user) {
    return call("GET", user, "/" + user + "/credit/enter")["creditManage"]["all_credit"].intValue();
  }
};

TEST_F(GiftServiceTest, RefusalsChargeNothingAndKeepNothing) {
  struct Case {
    const char* name;
    std::string user;
    std::string path;
    Value body;
    const char* status;
  };
  // Gift 7203 at 10 credits from 20001 to 20002 is the valid send that most cases alter in one
  // point. The price must match the server's: 1 and -10 both give 98, and so does naming even a
  // price of 0 for the free gift 7206. In the 96 case the sender is 20002, whose balance does not
  // cover 999.
  const Case cases[] = {
      {"another account's path", "20002", "/20001/commodity/gift/7203/to/20002?credit=10&activity_id=0",
       giftPost("hi"), "403"},
      {"no such recipient", "20001", "/20001/commodity/gift/7203/to/99999?credit=10&activity_id=0", giftPost("hi"),
       "404"},
      {"to oneself", "20001", "/20001/commodity/gift/7203/to/20001?credit=10&activity_id=0", giftPost("hi"), "404"},
      {"no such gift", "20001", "/20001/commodity/gift/7777/to/20002?credit=10&activity_id=0", giftPost("hi"), "254"},
      {"a price of the client's own", "20001", "/20001/commodity/gift/7203/to/20002?credit=1&activity_id=0",
       giftPost("hi"), "98"},
      {"a price that is no number", "20001", "/20001/commodity/gift/7203/to/20002?credit=-10&activity_id=0",
       giftPost("hi"), "98"},
      {"paying for a free gift", "20001", "/20001/commodity/gift/7206/to/20002?credit=0&activity_id=0",
       giftPost("hi"), "98"},
      {"too few credits", "20002", "/20002/commodity/gift/7205/to/20001?credit=999&activity_id=0", giftPost("hi"),
       "96"},
      {"a body that is no gift message", "20001", "/20001/commodity/gift/7203/to/20002?credit=10&activity_id=0",
       giftPost("hi", 1), "400"},
  };
  // Read once before all the refusals and compared after them, so a charge by any of 20001's sends
  // would show.
  const long long before = credits("20001");
  for (const auto& c : cases) {
    EXPECT_EQ(call("POST", c.user, c.path, c.body)["status"].stringValue(), c.status) << c.name;
  }
  EXPECT_EQ(credits("20001"), before);
  // `received` starts empty even for 20002, whose list over HTTPS already shows a sample gift; it
  // can therefore be checked for emptiness here.
  EXPECT_TRUE(server_->gifts()->received("20002").empty());
  EXPECT_TRUE(server_->gifts()->received("20001").empty());
}

TEST_F(GiftServiceTest, AGiftLandsWithTheRecipientAndIsPushedAsANotice) {
  std::vector<std::pair<std::string, Value>> pushed;
  // Set before the first send so that both notices are caught. The hook holds `pushed` by
  // reference and is of use only while this test's vector lives.
  server_->gifts()->setPushHook([&](const std::string& user, const Value& notice) { pushed.push_back({user, notice}); });
  const long long before = credits("20001");

  const Value paid =
      call("POST", "20001", "/20001/commodity/gift/7202/to/20002?credit=50&activity_id=0", giftPost("生日快乐"));
  EXPECT_EQ(paid["status"].stringValue(), "0");
  // The reply carries the balance left after the charge, and the next line checks it against a
  // fresh reading.
  EXPECT_EQ(paid["response"].intValue(), before - 50);
  EXPECT_EQ(credits("20001"), before - 50);
  // A free gift uses a path without `gift/` and names no credit; the balance must still be 50
  // below the start, not lower.
  const Value free = call("POST", "20001", "/20001/commodity/7206/to/20002?activity_id=0", giftPost("端午"));
  EXPECT_EQ(free["status"].stringValue(), "0");
  EXPECT_EQ(credits("20001"), before - 50);

  // Kept in the order sent, the paid gift first, whereas the list over HTTPS shows the newest
  // first.
  const auto kept = server_->gifts()->received("20002");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0]["sender"].stringValue(), "20001");
  EXPECT_EQ(kept[0]["gift"]["id"].stringValue(), "7202");
  EXPECT_EQ(kept[0]["message"].stringValue(), "生日快乐");
  EXPECT_GT(kept[0]["time"].intValue(), 0);
  EXPECT_EQ(kept[1]["gift"]["id"].stringValue(), "7206");

  ASSERT_EQ(pushed.size(), 2u);
  // The hook's user is the recipient, while `user_id` inside the notice is the sender.
  EXPECT_EQ(pushed[0].first, "20002");
  const Value notice = pushed[0].second;
  EXPECT_EQ(notice["type"].intValue(), 9);
  EXPECT_EQ(notice["user_id"].stringValue(), "20001");
  EXPECT_EQ(notice["user_name"].stringValue(), "演示同学甲");
  // The gift's details are JSON text within the notice and need a second parse. The post carried
  // only the wish, so name and picture come from the server's own record of gift 7202.
  const Value object = base::Json::parse(notice["object_data"].stringValue());
  EXPECT_EQ(object["name"].stringValue(), "蛋糕");
  EXPECT_EQ(object["message"].stringValue(), "生日快乐");
  EXPECT_EQ(object["src"].stringValue(), "files/credits/gift_cake.png");
}

// The recipient's space counts the gifts its list shows, the one just sent among them.
TEST_F(GiftServiceTest, TheRecipientsSpaceCountsTheGiftsItReceived) {
  // The two numbers come from different replies, the space's `gift_count` and the list's `sum`.
  // Both helpers ask again on each use, so they can be compared before and after a send.
  auto count = [&] { return call("GET", "20001", "/20001/myspace/20002/spaceinfo")["spaceInfo"]["gift_count"].intValue(); };
  auto listed = [&] {
    return call("GET", "20001", "/20001/myspace/20002/messages/8?after=1&limit=50")["myspace"]["sum"].intValue();
  };
  const int before = count();
  EXPECT_GT(before, 0) << "20002 starts with a sample gift";
  EXPECT_EQ(before, listed());
  const Value sent =
      call("POST", "20001", "/20001/commodity/gift/7202/to/20002?credit=50&activity_id=0", giftPost("生日快乐"));
  // Stops if the gift was refused, since the counts below would then fail for a misleading reason.
  ASSERT_EQ(sent["status"].stringValue(), "0");
  EXPECT_EQ(count(), before + 1);
  EXPECT_EQ(count(), listed());
}

TEST_F(GiftServiceTest, TheReceivedListPagesFiftyNewestFirstWithTheSumAndTakesNewGifts) {
  // 20002 starts with one sample gift; 54 free gifts from 20001 make 55.
  for (int i = 0; i < 54; ++i) {
    // Stops at the first refused send, as the page sizes below rely on all 54. The messages are
    // numbered 第0 to 第53, so the last one sent can be recognised.
    ASSERT_EQ(call("POST", "20001", "/20001/commodity/7206/to/20002?activity_id=0", giftPost("第" + std::to_string(i)))
                  ["status"].stringValue(), "0");
  }
  const Value first = call("GET", "20001", "/20001/myspace/20002/messages/8?after=1&limit=50")["myspace"];
  ASSERT_EQ(first["messages"].count(), 50u);
  // 50 of 55 are shown, so `all` is false, while `sum` counts the whole list and not the page.
  EXPECT_FALSE(first["all"].boolValue());
  EXPECT_EQ(first["sum"].intValue(), 55);
  const Value newest = first["messages"][0];
  EXPECT_EQ(newest["message_type"].intValue(), 8);
  // The owner is the recipient whose list this is; the publisher inside the content is the sender.
  EXPECT_EQ(newest["owner"].stringValue(), "20002");
  EXPECT_EQ(newest["content"]["publisher"].stringValue(), "20001");
  EXPECT_EQ(newest["content"]["name"].stringValue(), "演示同学甲");
  // The content has two items: the goods first, as JSON text in `object_data`, then the sender's
  // words.
  EXPECT_EQ(newest["content"]["content"][1]["message"].stringValue(), "第53");
  const Value goods = base::Json::parse(newest["content"]["content"][0]["object_data"].stringValue());
  EXPECT_EQ(goods["name"].stringValue(), "粽子");
  EXPECT_EQ(goods["attribute"].intValue(), 7);
  // Zero means no earlier item, so the first one is not compared.
  long long previous = 0;
  first["messages"].forEachItem([&](const Value& m) {
    const long long t = m["content"]["time"].longLongValue();
    if (previous) {
      // The times must differ strictly because a time is also the paging mark: of two gifts
      // sharing one at a page's end, the second would be missed by a request for what came before
      // it.
      EXPECT_LT(t, previous) << "newest first, no two at one time";
    }
    previous = t;
  });
  // The mark for the next page is the time of the fiftieth and last gift shown.
  EXPECT_EQ(first["before"].stringValue(), first["messages"][49]["content"]["time"].stringValue());

  // The page before the last shown one: the rest, the sample gift last.
  const Value rest =
      call("GET", "20001", "/20001/myspace/20002/messages/8?before=" + first["before"].stringValue() + "&limit=50")["myspace"];
  // 55 less the 50 already shown leaves 5, none repeated; index 4 is thus the oldest, the sample
  // gift.
  ASSERT_EQ(rest["messages"].count(), 5u);
  EXPECT_TRUE(rest["all"].boolValue());
  EXPECT_EQ(rest["messages"][4]["content"]["content"][1]["message"].stringValue(), "考试加油");
  EXPECT_EQ(rest["messages"][4]["content"]["publisher"].stringValue(), "20001");

  // These run with the 55 gifts in place, so a limit of 500 really meets the cap of 50. Both "1e9"
  // and "-1" are refused with 400 instead of being read as numbers. The expected count is 0 for
  // refusals as well as for a user with no gifts, so the status tells them apart.
  struct Case {
    const char* name;
    std::string user;
    std::string path;
    const char* status;
    std::size_t count;
  } cases[] = {
      {"a limit over fifty gives fifty", "20001", "/20001/myspace/20002/messages/8?after=1&limit=500", "0", 50},
      {"a small limit", "20001", "/20001/myspace/20002/messages/8?after=1&limit=3", "0", 3},
      {"a user with none", "20001", "/20001/myspace/20003/messages/8?after=1&limit=50", "0", 0},
      {"another account's path", "20002", "/20001/myspace/20002/messages/8?after=1&limit=50", "403", 0},
      {"a time that is no number", "20001", "/20001/myspace/20002/messages/8?before=1e9&limit=50", "400", 0},
      {"a limit that is no number", "20001", "/20001/myspace/20002/messages/8?after=1&limit=-1", "400", 0},
  };
  for (const auto& c : cases) {
    const Value reply = call("GET", c.user, c.path);
    EXPECT_EQ(reply["status"].stringValue(), c.status) << c.name;
    // A refused reply has no messages to count, which reads as 0 here, so one check serves all the
    // cases.
    EXPECT_EQ(reply["myspace"]["messages"].count(), c.count) << c.name;
  }
}

}  // namespace
}  // namespace gift_service_test
