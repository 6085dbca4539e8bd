// The demo server's ball-toss game over HTTPS: the answers and refusals of its paths, the ball
// area paged to its end as the app reads ball posts, a ball thrown by one sample account at the
// top of the other's area, and the catch: the floor drawn, the credits won and added, a second
// catch refused, the thrower's own comment a plain one; the hand-holding posts paged to their
// end as the app reads both sides, and a new one on a caught ball listed first, with its detail,
// likes, comments and shares; the rankings of hand-holding senders and posts paged to their end
// and moved by a new post and by likes; the game's rules page.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/BallTossService.h"
#include "tools/demo-server/DemoServer.h"

namespace xiuqiu_ball_toss_service_test {
namespace {

using base::Value;
using demo::BallTossService;

class BallTossServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value area(const std::string& user, const std::string& query, const std::string& kind = "14") {
    return call("GET", user, "/" + user + "/myspace/" + kind + "/area?" + query)["area"];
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
  const std::string post = R"({"message_type":13,"content":{"content":[{"type":0,"message":"一起去看日出吧"}]}})";
  const struct {
    const char* method;
    const char* user;
    const char* path;
    std::string body;
    const char* status;
  } cases[] = {
      {"GET", "20001", "/20001/myspace/word?type=2", "", "0"},
      {"GET", "20001", "/20002/myspace/word?type=2", "", "403"},
      {"GET", "20001", "/20001/myspace/14/area?after=1&limit=10", "", "0"},
      {"GET", "20001", "/20002/myspace/14/area?after=1&limit=10", "", "403"},
      {"GET", "20001", "/20001/myspace/13/area?after=1&limit=10", "", "0"},
      {"GET", "20001", "/20002/myspace/13/area?after=1&limit=10", "", "403"},
      {"GET", "20001", "/20001/myspace/63401/breakinfo", "", "0"},
      {"GET", "20001", "/20001/myspace/63101/breakinfo", "", "19"},  // a ball, no hand-holding post
      {"GET", "20001", "/20002/myspace/63401/breakinfo", "", "403"},
      {"POST", "20001", "/20001/myspace/99999/break", post, "19"},
      {"POST", "20001", "/20001/myspace/63101/break", "[]", "6"},
      {"POST", "20002", "/20002/myspace/63101/break", post, "6"},  // the thrower's own ball
      {"POST", "20001", "/20002/myspace/63101/break", post, "403"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(call(c.method, c.user, c.path, c.body)["status"].stringValue(), c.status) << c.method << " " << c.path;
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
      if (previous >= 0) {
        EXPECT_LT(timeOf(post), previous);
      }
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

// Pages of five: every sample hand-holding post once, newest first, the last page marked
// complete; each post read as the app reads both sides.
TEST_F(BallTossServiceTest, HandHoldingPostsPageToTheirEndWithBothSides) {
  const Value first = area("20001", "after=1&limit=5", "13");
  ASSERT_EQ(first["infos"].count(), 5u);
  EXPECT_FALSE(first["all"].isPresent());
  const Value rest = area("20001", "before=" + first["before"].stringValue() + "&limit=5", "13");
  EXPECT_FALSE(rest["before"].isPresent());
  EXPECT_TRUE(rest["all"].boolValue()) << "the engine asks no page after the last";
  EXPECT_EQ(rest["infos"].count(), 3u);
  EXPECT_TRUE(area("20001", "after=1&limit=10", "13")["all"].boolValue()) << "one page that holds them all";

  std::set<std::string> owners;
  bool someVoice = false;
  for (const Value& page : {first, rest}) {
    const Value rows = DMBreakSpace::parseBreakAreaData(Value::dictionary({{"area", page}}));
    ASSERT_EQ(rows.count(), page["infos"].count());
    for (std::size_t i = 0; i < page["infos"].count(); ++i) {
      const Value post = page["infos"][i];
      SCOPED_TRACE(post["message"].stringValue());
      auto record = base::make<DMBreakSpace>();
      record->convertFromServerDictionary(post);
      // The row's likes (where the list reads them) are the detail's live count.
      EXPECT_EQ(record->messageInfoForType(2, Value("0")).description(),
                std::to_string(post["realtimeInfo"]["commendation_count"].intValue()));
      EXPECT_EQ(record->messageType, BallTossService::kCoupleMessageType);
      EXPECT_EQ(record->break_owner, post["owner"].stringValue());
      EXPECT_FALSE(record->content().empty());
      EXPECT_FALSE(record->challenger_message.empty());
      EXPECT_GE(record->contentArray.count(), 1u);
      EXPECT_GE(record->challenger_contentArray.count(), 1u);
      ASSERT_TRUE(record->otherUser);
      EXPECT_NE(record->otherUser->user_id, record->owner);
      if (record->challenger_contentArray.count() > 1) someVoice = true;
      owners.insert(record->owner);

      EXPECT_FALSE(rows[i]["sex"].stringValue().empty());
      EXPECT_FALSE(rows[i]["birthday"].stringValue().empty());
      const Value other = base::Json::parse(rows[i]["extend_info"].stringValue())["otherUser"];
      EXPECT_FALSE(other["constellation"].stringValue().empty());
      EXPECT_FALSE(other["sex"].stringValue().empty());
    }
  }
  EXPECT_GE(owners.size(), 5u);
  EXPECT_TRUE(someVoice);
}

// 20001 catches 20002's ball and answers it: the new post joins him and the thrower, is listed
// first and opens; its likes, comments and shares are the space service's.
TEST_F(BallTossServiceTest, AHandHoldingPostOnACaughtBall) {
  const Value ball = call("GET", "20001", "/20001/myspace/20002/63101")["spacemessage"];
  ASSERT_EQ(ball["owner"].stringValue(), "20002");
  ASSERT_EQ(comment("20001", ball, "接住你的绣球")["status"].stringValue(), "0");
  const std::string body = R"({"message_type":13,"content":{"content":[{"type":0,"message":"我也想去紫金山看日出，一起吧"}]}})";
  const Value made = call("POST", "20001", "/20001/myspace/63101/break", body);
  ASSERT_EQ(made["status"].stringValue(), "0");
  const std::string id = made["spacemessage"]["message"].stringValue();
  ASSERT_FALSE(id.empty());

  const Value top = area("20002", "after=1&limit=10", "13")["infos"][0];
  EXPECT_EQ(top["message"].stringValue(), id);
  auto record = base::make<DMBreakSpace>();
  record->convertFromServerDictionary(top);
  EXPECT_EQ(record->owner, "20001");
  EXPECT_EQ(record->content(), "我也想去紫金山看日出，一起吧");
  ASSERT_TRUE(record->otherUser);
  EXPECT_EQ(record->otherUser->user_id, "20002");
  EXPECT_EQ(record->challenger_message, ball["content"]["content"][ball["content"]["content"].count() - 1]["message"].stringValue())
      << "the partner's side is the ball's text";
  EXPECT_EQ(record->challenger_contentArray.count(), 2u) << "the ball's photo and voice clip";

  EXPECT_EQ(call("GET", "20001", "/20001/myspace/" + id + "/breakinfo")["competeInfo"]["message"].stringValue(), id);
  EXPECT_EQ(call("POST", "20002", "/20002/campus/myspace/praise/space_message/" + id + "?version=1")["status"].stringValue(), "0");
  EXPECT_EQ(comment("20002", top, "祝福我们")["status"].stringValue(), "0");
  EXPECT_EQ(call("POST", "20002", "/20002/myspace/share/" + id, R"({"content":{"content":[]}})")["status"].stringValue(), "0");
  const Value counters = call("GET", "20001", "/20001/myspace/" + id + "/breakinfo")["competeInfo"]["realtimeInfo"];
  EXPECT_EQ(counters["commendation_count"].intValue(), 1);
  EXPECT_EQ(counters["comment_count"].intValue(), 1);
  EXPECT_EQ(counters["share_count"].intValue(), 1);
  // The list tells the same likes as the detail, where its rows read them.
  const Value listed = area("20001", "after=1&limit=10", "13")["infos"][0];
  ASSERT_EQ(listed["message"].stringValue(), id);
  auto row = base::make<DMBreakSpace>();
  row->convertFromServerDictionary(listed);
  EXPECT_EQ(row->messageInfoForType(2, Value("0")).description(), "1");
  const Value thread = call("GET", "20001", "/20001/myspace/20001/myspace/" + id + "/comment?limit=20&after=1")["spacemessage"];
  ASSERT_EQ(thread["comments"].count(), 1u);
  EXPECT_TRUE(thread["all"].boolValue());
}

// Kind 7 (senders) and kind 8 (posts) in pages of three until one comes back short: together
// the whole kind in falling order, as the app's records read them; a new post and likes move them.
TEST_F(BallTossServiceTest, HandHoldingRankingsPageAndFollowThePosts) {
  struct Row {
    std::string id;
    long long count;
  };
  const auto kindRows = [&](int kind, long long* selfRank) {
    std::vector<Row> rows;
    long long sum = -1;
    for (int index = 0; index < 10; ++index) {
      const std::string query = "?index=" + std::to_string(index) + "&limit=3&type=" + std::to_string(kind);
      std::size_t got = 0;
      if (kind == 7) {
        const Value page = call("GET", "20001", "/20001/campus/rank" + query)["userranks"];
        *selfRank = page["self_rank"].longLongValue();
        got = page["users"].count();
        for (std::size_t i = 0; i < got; ++i) {
          auto rank = base::make<DMRank>();
          rank->convertServerDicToDMRank(page["users"][i]);
          EXPECT_FALSE(rank->name.empty());
          rows.push_back({rank->userId, std::stoll(rank->praiseNum)});
        }
        sum = page["sum"].longLongValue();
      } else {
        const Value reply = call("GET", "20001", "/20001/campus/rank/message" + query);
        const Value stored = DMMessageRank::parseObjects(reply, kind);
        sum = reply["messageRanks"]["sum"].longLongValue();
        got = stored.count();
        for (std::size_t i = 0; i < got; ++i) {
          const Value post = reply["messageRanks"]["messages"][i];
          EXPECT_TRUE(std::dynamic_pointer_cast<DMBreakSpace>(DMMessageRank::makeSpaceMessageFromServerDictionary(post)));
          rows.push_back({post["message"].stringValue(), stored[i]["score"].longLongValue()});
        }
      }
      if (got < 3) break;
    }
    EXPECT_EQ(sum, static_cast<long long>(rows.size())) << "the pages end at the sum of kind " << kind;
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i - 1].count, rows[i].count) << kind;
    return rows;
  };
  const auto countOf = [](const std::vector<Row>& rows, const std::string& id) {
    for (const Row& row : rows)
      if (row.id == id) return row.count;
    return 0LL;
  };

  long long selfRank = -1;
  const std::vector<Row> senders = kindRows(7, &selfRank);
  ASSERT_EQ(senders.size(), 7u);
  EXPECT_EQ(senders[0].id, "20011");
  EXPECT_EQ(senders[0].count, 2);
  EXPECT_EQ(selfRank, 0) << "20001 has sent none";
  const std::vector<Row> posts = kindRows(8, &selfRank);
  ASSERT_EQ(posts.size(), 8u);

  // 20001 answers a caught ball; 20002 likes the lowest sample post twice over (his and 20001's).
  const Value ball = call("GET", "20001", "/20001/myspace/20002/63101")["spacemessage"];
  ASSERT_EQ(comment("20001", ball, "接住")["status"].stringValue(), "0");
  const std::string body = R"({"message_type":13,"content":{"content":[{"type":0,"message":"一起去看日出，好不好"}]}})";
  ASSERT_EQ(call("POST", "20001", "/20001/myspace/63101/break", body)["status"].stringValue(), "0");
  const std::string lowest = posts.back().id;
  for (const char* user : {"20001", "20002"})
    call("POST", user, std::string("/") + user + "/campus/myspace/praise/space_message/" + lowest + "?version=1");

  const std::vector<Row> sendersAfter = kindRows(7, &selfRank);
  EXPECT_EQ(countOf(sendersAfter, "20001"), 1);
  EXPECT_GT(selfRank, 0);
  const std::vector<Row> postsAfter = kindRows(8, &selfRank);
  EXPECT_EQ(postsAfter.size(), 9u);
  EXPECT_EQ(countOf(postsAfter, lowest), posts.back().count + 2);
}

TEST_F(BallTossServiceTest, TheRulesAreAPageOfTheDownloadHost) {
  auto r = net::HttpRequest::create(server_->downloadBase() + "/rules/ball.html");
  client_->startSynchronous(r);
  EXPECT_EQ(r->responseStatusCode(), 200);
  EXPECT_NE(r->responseString().find("抛绣球"), std::string::npos);
}

}  // namespace
}  // namespace xiuqiu_ball_toss_service_test
