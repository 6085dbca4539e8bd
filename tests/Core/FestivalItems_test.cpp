// The demo server's festival items over HTTPS: the item manager's and the gift list's festival
// entries as the app's records read them, the "sum" answers, and items opened with credits
// (the balance charged, 96 when short) and for free as received gifts, each with the next
// reward in turn and the opener's notice.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/GiftService.h"

namespace festival_items_test {
namespace {

using base::Value;

// Drives the server by plain HTTP calls and reads the parsed JSON back, so each check sees what a
// client would receive. The helpers build on call(): get() and open() add the method and path,
// while credits(), sum() and giftMessage() read single values out of the replies. Opening an item
// uses it up, and the tests share expected starting stock (item 7106 is held twice both in the
// read-only tests and at the start of the opening test), so each test has to begin with unspent
// items.
class FestivalItemsTest : public testsupport::DemoServiceTest {
 protected:
  // Blocks until the reply is in, then returns the HTTP status beside the parsed body, because a
  // refusal can show in either one. A user missing from the password table makes at() throw, so a
  // new test user needs an entry there first.
  std::pair<int, Value> call(const std::string& method, const std::string& user, const std::string& path) {
    static const std::map<std::string, std::string> passwords{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}};
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, passwords.at(user));
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString())};
  }
  Value get(const std::string& path, const std::string& user = "20001") { return call("GET", user, path).second; }
  // The query is appended as it stands. To open another item the user must be spelled out too,
  // since the id is the last default argument.
  Value open(const std::string& query, const std::string& user = "20001", const std::string& id = "7106") {
    return call("POST", user, "/" + user + "/commodity/" + id + "/open?" + query).second;
  }
  long long credits(const std::string& user = "20001") {
    return get("/" + user + "/credit/enter", user)["creditManage"]["all_credit"].longLongValue();
  }
  // For a store item the message id is the item's own id; for a received gift it is the id
  // giftMessage() finds.
  long long sum(const std::string& id, const std::string& message) {
    return get("/20001/commodity/" + id + "/sum?message_id=" + message)["scissorsInfo"]["sum"].longLongValue();
  }
  // The message id of 20001's received gift of `giftId`.
  std::string giftMessage(const std::string& giftId) {
    const Value messages = get("/20001/myspace/20001/messages/8?after=1&limit=50")["myspace"]["messages"];
    for (std::size_t i = 0; i < messages.count(); ++i) {
      // object_data is a string holding JSON of its own, hence the second parse. The attribute
      // must be 7 as well as the id matching, and the first match wins.
      const Value gift = base::Json::parse(messages[i]["content"]["content"][0]["object_data"].stringValue());
      if (gift["id"].stringValue() == giftId && gift["attribute"].intValue() == 7) return messages[i]["message"].stringValue();
    }
    // Empty means that no such gift is among the 50 messages asked for.
    return {};
  }
};

TEST_F(FestivalItemsTest, TheItemManagerAndTheGiftListHoldFestivalItems) {
  std::map<std::string, std::shared_ptr<CreditsItem>> festival;
  get("/20001/commodity/emo?after=1&limit=500")["goodsList"]["list"].forEachItem([&](const Value& good) {
    auto item = base::make<CreditsItem>();
    item->initWithDictionary(good);
    if (item->attribute == 7) festival[item->Id] = item;
  });
  ASSERT_EQ(festival.size(), 2u);
  EXPECT_EQ(festival["7106"]->count, 2);
  EXPECT_EQ(festival["7106"]->selfPrice, 30);
  for (const auto& [id, item] : festival) {
    // selfBg is a bare file name, resolved under /activity/ on the download host.
    auto r = net::HttpRequest::create(server_->downloadBase() + "/activity/" + item->selfBg);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << item->selfBg;
    EXPECT_GT(r->responseString().size(), 1000u);
  }
  EXPECT_FALSE(giftMessage("7206").empty()) << "a festival gift received";
}

TEST_F(FestivalItemsTest, SumAnswers) {
  const std::string gift = giftMessage("7206");
  const struct {
    const char* name;
    std::string user, path;
    int http;
    const char* status;
    long long sum;
    const char* picture;
  } cases[] = {
      {"a store item held twice", "20001", "/20001/commodity/7106/sum?message_id=7106", 200, "0", 2, "/activity/zongzi_bg.jpg"},
      {"a store item held once", "20001", "/20001/commodity/7107/sum?message_id=7107", 200, "0", 1, "/activity/papercut_bg.jpg"},
      {"a festival gift received", "20001", "/20001/commodity/7206/sum?message_id=" + gift, 200, "0", 1, "/files/activity/81006.jpg"},
      {"no festival item", "20001", "/20001/commodity/7101/sum?message_id=7101", 404, "", 0, ""},
      {"another user's path", "20001", "/20002/commodity/7106/sum?message_id=7106", 200, "403", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [http, reply] = call("GET", c.user, c.path);
    EXPECT_EQ(http, c.http);
    if (http != 200) continue;
    EXPECT_EQ(reply["status"].stringValue(), c.status);
    if (std::string(c.status) != "0") continue;
    const Value info = reply["scissorsInfo"];
    EXPECT_EQ(info["sum"].longLongValue(), c.sum);
    EXPECT_EQ(info["bgImg"].stringValue(), c.picture);
    EXPECT_FALSE(info["img"].stringValue().empty());
    // rfind from position 0 yields 0 only when the text starts with the tag.
    EXPECT_EQ(info["desc"].stringValue().rfind("<div>", 0), 0u);
  }
  EXPECT_EQ(get("/20002/commodity/7106/sum?message_id=7106", "20002")["scissorsInfo"]["sum"].intValue(), 1);
}

// Opening charges the price, counts down and draws the rewards in turn; a received gift opens
// once for nothing; the opener is told each time with a notice of type 105.
TEST_F(FestivalItemsTest, OpeningChargesCreditsAndDrawsTheRewardsInTurn) {
  std::mutex mutex;
  std::vector<std::pair<std::string, Value>> notices;
  server_->gifts()->setPushHook([&](const std::string& user, const Value& notice) {
    // The same lock guards the hook's appends and the final reading of the list.
    std::lock_guard<std::mutex> lock(mutex);
    notices.emplace_back(user, notice);
  });
  const long long start = credits();
  const std::string gift = giftMessage("7206");
  const struct {
    const char* name;
    std::string id, query;
    const char* status;
    int reward;
    // Running total since the start, not the price of one step: two openings at 30 make 60, and
    // the free gift and the refusals leave it there.
    long long charged;
  } steps[] = {
      {"a wrong price", "7106", "credit=20&message_id=0", "98", 0, 0},
      {"the first of two", "7106", "credit=30&message_id=0", "0", 3, 30},
      {"the second", "7106", "credit=30&message_id=0", "0", 2, 60},
      {"none left", "7106", "credit=30&message_id=0", "258", 0, 60},
      {"a received gift", "7206", "credit=0&message_id=" + gift, "0", 4, 60},
      {"the gift again", "7206", "credit=0&message_id=" + gift, "258", 0, 60},
      {"a gift that was never received", "7206", "credit=0&message_id=sample999", "258", 0, 60},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    const Value reply = open(s.query, "20001", s.id);
    EXPECT_EQ(reply["status"].stringValue(), s.status);
    EXPECT_EQ(reply["reward"]["type"].intValue(), s.reward);
    EXPECT_EQ(credits(), start - s.charged);
    const Value base = reply["reward"]["base"];
    if (s.reward != 0) {
      EXPECT_FALSE(base["title"].stringValue().empty());
    }
    // Each reward type fills its own fields: 3 carries an item, 2 a picture and 4 a user.
    if (s.reward == 3) {
      EXPECT_EQ(base["item"]["title_id"].stringValue(), "7102");
    }
    if (s.reward == 2) {
      EXPECT_EQ(base["rewardImg"].stringValue(), "/files/activity/prize_dragonboat.jpg");
    }
    if (s.reward == 4) {
      EXPECT_EQ(base["user"]["name"].stringValue(), "陈默");
    }
  }
  EXPECT_EQ(sum("7106", "7106"), 0);
  EXPECT_EQ(sum("7206", gift), 0);
  EXPECT_EQ(get("/20001/commodity/emo?after=1&limit=500")["goodsList"]["list"].description().find("7102") != std::string::npos, true)
      << "the item reward is owned";

  EXPECT_EQ(open("credit=30&message_id=0", "20002")["status"].stringValue(), "96") << "a balance short of the price";
  // The refused opening leaves the other user's single item in place.
  EXPECT_EQ(get("/20002/commodity/7106/sum?message_id=7106", "20002")["scissorsInfo"]["sum"].intValue(), 1);

  std::lock_guard<std::mutex> lock(mutex);
  // Three of the seven steps succeed, two paid and one gift; the refusals, including the short
  // balance, send no notice.
  ASSERT_EQ(notices.size(), 3u);
  for (const auto& [user, notice] : notices) {
    EXPECT_EQ(user, "20001");
    EXPECT_EQ(notice["type"].intValue(), 105);
    // The notice nests its details as a JSON string, whose type 14 is separate from the outer 105.
    const Value object = base::Json::parse(notice["object_data"].stringValue());
    EXPECT_EQ(object["type"].intValue(), 14);
    EXPECT_FALSE(object["bgImg"].stringValue().empty());
    EXPECT_FALSE(object["message"].stringValue().empty());
  }
}

}  // namespace
}  // namespace festival_items_test
