// The demo server's ball-toss game over HTTPS: the answers and refusals of its paths, the ball
// area paged to its end as the app reads ball posts, a ball thrown by one sample account at the
// top of the other's area, and the catch: the floor drawn, the credits won and added, a second
// catch refused, the thrower's own comment a plain one.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/BallTossService.h"
#include "tools/demo-server/DemoServer.h"

namespace ball_toss_service_test {
namespace {

using base::Value;
using demo::BallTossService;

class BallTossServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value call(const std::string& method, const std::string& user, const std::string& path, const std::string& body = "") {
    static const std::map<std::string, std::string> passwords{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}};
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, passwords.at(user));
    if (!body.empty()) r->setBody(body);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }
  Value area(const std::string& user, const std::string& query) {
    return call("GET", user, "/" + user + "/myspace/14/area?" + query)["area"];
  }
  long long credits(const std::string& user) {
    return call("GET", user, "/" + user + "/credit/enter")["creditManage"]["all_credit"].longLongValue();
  }
  Value comment(const std::string& user, const Value& ball, const std::string& text) {
    const std::string body = base::Json::write(Value::dictionary(
        {{"comments", Value::array({Value::dictionary({{"comment", Value::array({Value::dictionary(
                                                                       {{"type", 0}, {"message", Value(text)}})})}})})}}));
    return call("POST", user,
                "/" + user + "/myspace/" + ball["owner"].stringValue() + "/" + ball["message"].stringValue() + "/comment",
                body);
  }
};

long long timeOf(const Value& post) { return std::stoll(post["content"]["time"].stringValue()); }

TEST_F(BallTossServiceTest, AnswersAndRefusalsOfThePaths) {
  const struct {
    const char* path;
    const char* status;
  } cases[] = {
      {"/20001/myspace/word?type=2", "0"},
      {"/20002/myspace/word?type=2", "403"},
      {"/20001/myspace/14/area?after=1&limit=10", "0"},
      {"/20002/myspace/14/area?after=1&limit=10", "403"},
  };
  for (const auto& c : cases) EXPECT_EQ(call("GET", "20001", c.path)["status"].stringValue(), c.status) << c.path;
  EXPECT_EQ(call("GET", "20001", "/20001/myspace/word?type=2")["wordMessage"]["message"].stringValue(), "1,100");
  // The other kinds of the shared word path keep the answers of their own services.
  EXPECT_EQ(call("GET", "20001", "/20001/myspace/word")["wordMessage"]["message"].stringValue(), "今天还可以发5条文字帖");
  const Value quota = call("GET", "20001", "/20001/myspace/word?type=3");
  EXPECT_EQ(quota["status"].stringValue(), "0");
  EXPECT_FALSE(quota["wordMessage"].isPresent());
}

// A first page of ten and the rest after its cursor: every sample ball once, newest first, the
// cursor only where more follow, each ball with its photo, lucky number and text.
TEST_F(BallTossServiceTest, TheAreaPagesToItsEndWithBallPosts) {
  const Value first = area("20001", "after=1&limit=10");
  ASSERT_EQ(first["infos"].count(), 10u);
  ASSERT_TRUE(first["before"].isPresent());
  EXPECT_EQ(std::stoll(first["before"].stringValue()), timeOf(first["infos"][9]));
  const Value rest = area("20001", "before=" + first["before"].stringValue() + "&limit=30");
  EXPECT_FALSE(rest["before"].isPresent()) << "the last page has no cursor";
  ASSERT_GT(rest["infos"].count(), 0u);

  std::set<std::string> ids, throwers;
  long long previous = -1;
  bool someVoice = false, someMentions = false;
  for (const Value& page : {first["infos"], rest["infos"]}) {
    for (std::size_t i = 0; i < page.count(); ++i) {
      const Value post = page[i];
      SCOPED_TRACE(post["message"].stringValue());
      EXPECT_TRUE(ids.insert(post["message"].stringValue()).second);
      throwers.insert(post["owner"].stringValue());
      if (previous >= 0) EXPECT_LT(timeOf(post), previous);
      previous = timeOf(post);
      EXPECT_FALSE(post["enterprise_id"].stringValue().empty());
      EXPECT_TRUE(post["messageInfo"]["19"].isString());

      auto record = base::make<DMPersonalSpace>();
      record->convertFromServerDictionary(post);
      EXPECT_EQ(record->messageType, BallTossService::kBallMessageType);
      EXPECT_FALSE(record->name.empty());
      ASSERT_GE(record->contentArray.count(), 1u);
      std::string lucky;
      const Value parts = post["content"]["content"];
      for (std::size_t k = 0; k < parts.count(); ++k) {
        const int type = parts[k]["type"].intValue();
        if (type == 40) lucky = parts[k]["item"].stringValue();
        if (type == 23) someMentions = true;
        if (type == 7 && base::Json::parse(parts[k]["object_data"].stringValue())["type"].intValue() == 6) someVoice = true;
      }
      const Value photo = base::Json::parse(parts[0]["object_data"].stringValue());
      EXPECT_EQ(photo["type"].intValue(), 3);
      EXPECT_GT(base::Json::parse(photo["meta_data"].stringValue())["thumbnailHeight"].intValue(), 0);
      EXPECT_GE(std::stoi(lucky), 1);
      EXPECT_LE(std::stoi(lucky), 100);
    }
  }
  EXPECT_EQ(ids.size(), 12u);
  EXPECT_GE(throwers.size(), 4u);
  EXPECT_TRUE(throwers.count("20002"));
  EXPECT_FALSE(throwers.count("20001"));
  EXPECT_TRUE(someVoice);
  EXPECT_TRUE(someMentions);
}

// 20002 throws; 20001 finds it on top of his area and catches it: a floor within the range,
// the credits won on his balance; a second catch is refused and the thrower answers plainly.
TEST_F(BallTossServiceTest, AThrownBallIsCaughtOnce) {
  const std::string ball = base::Json::write(Value::dictionary(
      {{"message_type", 14},
       {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", 40}, {"item", Value("27")}}),
                                                                Value::dictionary({{"type", 0}, {"message", Value("下课一起去操场走走吧")}})})}})}}));
  const Value thrown = call("POST", "20002", "/20002/myspace/page", ball)["spacemessage"];
  ASSERT_FALSE(thrown["message"].stringValue().empty());
  const Value top = area("20001", "after=1&limit=10")["infos"][0];
  EXPECT_EQ(top["message"].stringValue(), thrown["message"].stringValue());
  EXPECT_EQ(top["owner"].stringValue(), "20002");

  // An empty comment is no catch: the user may still catch the ball afterwards.
  EXPECT_EQ(call("POST", "20001", "/20001/myspace/20002/" + thrown["message"].stringValue() + "/comment", "{}")["status"].stringValue(), "6");

  const long long before = credits("20001");
  const Value caught = comment("20001", top, "接住啦！");
  ASSERT_EQ(caught["status"].stringValue(), "0");
  const Value s = caught["spacemessage"];
  EXPECT_EQ(s["messageInfo"]["20"].stringValue(), "true");
  ASSERT_EQ(s["comments"].count(), 1u);
  const int floor = std::stoi(s["comments"][0]["floor"].stringValue());
  EXPECT_GE(floor, 1);
  EXPECT_LE(floor, 100);
  const long long won = s["userCredit"]["now_credit"].longLongValue();
  EXPECT_GE(won, BallTossService::kMinCredits);
  EXPECT_LE(won, BallTossService::kMaxCredits);
  EXPECT_EQ(credits("20001"), before + won);
  EXPECT_EQ(s["userCredit"]["all_credit"].longLongValue(), before + won);

  EXPECT_EQ(comment("20001", top, "再来一次")["status"].stringValue(), BallTossService::kCaughtAlready);
  EXPECT_EQ(credits("20001"), before + won);

  const Value own = comment("20002", top, "谢谢你接住我的绣球");
  EXPECT_EQ(own["status"].stringValue(), "0");
  EXPECT_FALSE(own["spacemessage"]["messageInfo"]["20"].isPresent());
  EXPECT_FALSE(own["spacemessage"]["userCredit"].isPresent());

  // The thread keeps the catch with its drawn floor.
  const Value thread = call("GET", "20001", "/20001/myspace/20002/myspace/" + thrown["message"].stringValue() +
                                                "/comment?limit=20&after=1")["spacemessage"]["comments"];
  ASSERT_EQ(thread.count(), 2u);
  EXPECT_EQ(thread[0]["floor"].stringValue(), std::to_string(floor));

  // A sample ball is as catchable, by either account.
  const Value page = area("20002", "after=1&limit=10")["infos"];
  Value sample;
  for (std::size_t i = 0; i < page.count() && !sample.isPresent(); ++i)
    if (page[i]["owner"].stringValue() != "20002") sample = page[i];
  ASSERT_TRUE(sample.isPresent());
  EXPECT_EQ(comment("20002", sample, "我也来抢")["spacemessage"]["messageInfo"]["20"].stringValue(), "true");
}

}  // namespace
}  // namespace ball_toss_service_test
