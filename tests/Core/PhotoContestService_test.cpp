// The demo server's photo contest over HTTPS: the entrants by gender with their vote counts and
// paging, an entrant's entry and round posts (the parent read by name from the query), the
// daily vote (0 with the new count, 75 the same day, 0 again the next day), the comments
// through the space service's pages, and the contest activity's live info; every entrant's page
// has posts, each with its words and photos, and comments under it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/PhotoContestService.h"

namespace photo_contest_service_test {
namespace {

using base::Value;

class PhotoContestServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value call(const char* method, const char* user, const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    const std::string who = user;
    const char* password = who == "20002" ? "demo-pear-22" : who == "20003" ? "demo-plum-33" : "demo-apple-11";
    if (*user) r->setCredentials(user, password);
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
};

TEST_F(PhotoContestServiceTest, EntrantsByGenderPagedWithTheirCounts) {
  const Value girls = call("GET", "20001", "/20001/campus/myspace/91004/beauty?gender=2&index=0&limit=15&key=1");
  ASSERT_EQ(girls["status"].stringValue(), "0");
  const Value list = girls["myspace"]["messages"];
  ASSERT_EQ(list.count(), 4u);
  EXPECT_EQ(girls["myspace"]["all"].stringValue(), "true");
  EXPECT_EQ(list[0]["content"]["publisher"].stringValue(), "20002");
  EXPECT_EQ(list[0]["messageInfo"]["39"].stringValue(), "72001");
  EXPECT_EQ(list[0]["messageInfo"]["38"].stringValue(), "41");
  EXPECT_EQ(list[0]["messageInfo"]["51"].stringValue(), "2");
  EXPECT_EQ(list[0]["message_type"].intValue(), 1712);

  const Value first = call("GET", "20001", "/20001/campus/myspace/91004/beauty?gender=1&index=0&limit=2&key=1");
  EXPECT_EQ(first["myspace"]["messages"].count(), 2u);
  EXPECT_EQ(first["myspace"]["all"].stringValue(), "false");
  const std::string next = first["myspace"]["after"].stringValue();
  const Value rest =
      call("GET", "20001", "/20001/campus/myspace/91004/beauty?gender=1&index=" + next + "&limit=2&key=1");
  ASSERT_EQ(rest["myspace"]["messages"].count(), 1u);
  EXPECT_EQ(rest["myspace"]["messages"][0]["content"]["publisher"].stringValue(), "20005");
  EXPECT_EQ(rest["myspace"]["all"].stringValue(), "true");

  EXPECT_EQ(call("GET", "20001", "/20002/campus/myspace/91004/beauty?gender=2&index=0")["status"].stringValue(), "4");
}

TEST_F(PhotoContestServiceTest, EntryAndRoundPostsByTheNamedParent) {
  const Value entry = call("GET", "20001", "/20001/campus/myspace/1712/91004/20002/info");
  ASSERT_EQ(entry["myspace"]["messages"].count(), 1u);
  EXPECT_EQ(entry["myspace"]["messages"][0]["message"].stringValue(), "94001");
  EXPECT_EQ(entry["myspace"]["messages"][0]["content"]["school"]["school_name"].stringValue(), "演示大学");

  // The parent is named in the query; another parameter after it changes nothing.
  const Value rounds = call("GET", "20001", "/20001/campus/myspace/1712/91004/20002/info?parentId=94001&x=1");
  const Value posts = rounds["myspace"]["messages"];
  ASSERT_EQ(posts.count(), 3u);
  EXPECT_EQ(posts[0]["messageInfo"]["41"].stringValue(), "2");
  EXPECT_EQ(posts[1]["messageInfo"]["41"].stringValue(), "1");
  EXPECT_FALSE(posts[2]["messageInfo"]["41"].isPresent()) << "the sample post without a round";
  EXPECT_GT(posts[0]["content"]["content"].count(), 1u);

  EXPECT_EQ(call("GET", "20001", "/20001/campus/myspace/1712/91004/20002/info?parentId=94002")["myspace"]["messages"].count(), 0u);
  EXPECT_EQ(call("GET", "20001", "/20001/campus/myspace/1712/91004/29999/info")["status"].stringValue(), "59");
}

TEST_F(PhotoContestServiceTest, OneVoteAnEntrantADay) {
  const Value first = call("POST", "20001", "/20001/campus/activity/91004/81004/vote/72002?type=0");
  ASSERT_EQ(first["status"].stringValue(), "0");
  EXPECT_EQ(first["response"].stringValue(), "39");
  EXPECT_EQ(call("POST", "20001", "/20001/campus/activity/91004/81004/vote/72002?type=0")["status"].stringValue(), "75");
  // Another account, and the same account for another entrant, still vote.
  EXPECT_EQ(call("POST", "20002", "/20002/campus/activity/91004/81004/vote/72002?type=0")["response"].stringValue(), "40");
  EXPECT_EQ(call("POST", "20001", "/20001/campus/activity/91004/81004/vote/72001?type=0")["status"].stringValue(), "0");
  EXPECT_EQ(call("POST", "20001", "/20001/campus/activity/91004/81004/vote/79999?type=0")["status"].stringValue(), "59");
  // The list shows the new count.
  const Value girls = call("GET", "20001", "/20001/campus/myspace/91004/beauty?gender=2&index=0&limit=15&key=2");
  EXPECT_EQ(girls["myspace"]["messages"][1]["messageInfo"]["38"].stringValue(), "40");
}

// The entrant's item on the hub follows what the app lets him do: "我的作品" while the votes
// run (the app takes no new photos then), "加照片" before and after.
TEST(PhotoContestServiceClock, TheEntrantsItemFollowsTheVotingPeriod) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const std::string file = std::string(root) + "/tools/demo-server/fixtures/photo_contest.json";
  const Value seed = base::Json::parse(base::FileUtil::readText(file).value_or(""));
  const long long start = seed["vote_start_time"].longLongValue();
  const long long end = seed["vote_end_time"].longLongValue();
  ASSERT_LT(start, end);
  long long now = 0;
  demo::PhotoContestService::Hooks hooks;
  hooks.nowMs = [&now] { return now; };
  const demo::PhotoContestService service(file, hooks);
  const auto realtime = service.realtimeThrough([](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
    return demo::DemoReply::json(R"({"status": "0", "realtimeInfo": {"user_sum": "214"}})");
  });
  demo::RecordedRequest r;
  r.user = "20001";
  r.path = "/20001/campus/activity/91004/81004/realtime_info";
  const demo::DemoServer::Params p{{"uid", "20001"}, {"group", "91004"}, {"activity", "81004"}};
  const struct {
    const char* name;
    long long at;
    const char* flag;
  } cases[] = {{"before the votes", start - 1, "3"}, {"as they open", start, "4"}, {"while they run", end - 1, "4"},
               {"once they closed", end, "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    now = c.at;
    EXPECT_EQ(base::Json::parse(realtime(r, p).body)["realtimeInfo"]["show_message_flag"].stringValue(), c.flag);
  }
}

TEST(PhotoContestServiceClock, TheNextDayVotesAgain) {
  long long now = 1893900000000;
  demo::PhotoContestService::Hooks hooks;
  hooks.nowMs = [&now] { return now; };
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  demo::PhotoContestService service(std::string(root) + "/tools/demo-server/fixtures/photo_contest.json", hooks);
  std::map<std::string, demo::DemoServer::Handler> routes;
  service.install([&](std::string method, const std::string& pattern, demo::DemoServer::Handler h) {
    routes[method + " " + pattern] = std::move(h);
  });
  auto& vote = routes.at("POST /{uid}/campus/activity/{group}/{activity}/vote/{record}");
  demo::RecordedRequest r;
  r.user = "20001";
  r.query.emplace("type", "0");
  const demo::DemoServer::Params p{{"uid", "20001"}, {"group", "91004"}, {"activity", "81004"}, {"record", "72003"}};
  EXPECT_EQ(base::Json::parse(vote(r, p).body)["status"].stringValue(), "0");
  EXPECT_EQ(base::Json::parse(vote(r, p).body)["status"].stringValue(), "75");
  now += 24LL * 3600 * 1000;
  EXPECT_EQ(base::Json::parse(vote(r, p).body)["status"].stringValue(), "0");
  // Another activity or a vote of another type is not this service's.
  EXPECT_EQ(vote(r, {{"uid", "20001"}, {"group", "91004"}, {"activity", "81001"}, {"record", "72003"}}).status,
            demo::DemoReply::kDeclined);
  demo::RecordedRequest other = r;
  other.query = {{"type", "1"}};
  EXPECT_EQ(vote(other, p).status, demo::DemoReply::kDeclined);
}

TEST_F(PhotoContestServiceTest, CommentsAndTheActivitysLiveInfo) {
  const Value page = call("GET", "20001", "/20001/campus/myspace/91004/94001/comment?after=1&limit=20");
  ASSERT_EQ(page["status"].stringValue(), "0");
  EXPECT_EQ(page["spacemessage"]["comments"].count(), 3u);
  EXPECT_EQ(page["spacemessage"]["realtimeInfo"]["comment_count"].intValue(), 3);

  const Value own = call("GET", "20001", "/20001/campus/activity/91004/81004/realtime_info");
  EXPECT_EQ(own["realtimeInfo"]["vote_message_id"].stringValue(), "94005");
  EXPECT_EQ(own["realtimeInfo"]["show_message_flag"].stringValue(), "3");
  EXPECT_FALSE(own["realtimeInfo"]["vote_start_time"].stringValue().empty());
  const Value notEntrant = call("GET", "20003", "/20003/campus/activity/91004/81004/realtime_info");
  EXPECT_FALSE(notEntrant["realtimeInfo"]["vote_message_id"].isPresent());
  EXPECT_TRUE(notEntrant["realtimeInfo"]["user_sum"].isPresent());
}

TEST_F(PhotoContestServiceTest, EveryEntrantsPageHasWordsPhotosAndComments) {
  int entrants = 0;
  for (const char* gender : {"1", "2"}) {
    const Value list = call("GET", "20001", std::string("/20001/campus/myspace/91004/beauty?gender=") + gender +
                                                "&index=0&limit=15&key=1")["myspace"]["messages"];
    list.forEachItem([&](const Value& entry) {
      ++entrants;
      const std::string user = entry["content"]["publisher"].stringValue();
      const std::string parent = entry["message"].stringValue();
      SCOPED_TRACE(user);
      const Value posts = call("GET", "20001", "/20001/campus/myspace/1712/91004/" + user + "/info?parentId=" + parent)
                              ["myspace"]["messages"];
      EXPECT_GT(posts.count(), 0u) << "an entrant with no post shows an empty page";
      posts.forEachItem([&](const Value& post) {
        int words = 0, photos = 0;
        post["content"]["content"].forEachItem([&](const Value& item) {
          if (item["type"].intValue() == 0 && !item["message"].stringValue().empty()) ++words;
          if (item["type"].intValue() == 7 && !base::Json::parse(item["object_data"].stringValue())["uri"].stringValue().empty())
            ++photos;
        });
        EXPECT_EQ(words, 1) << post["message"].stringValue();
        EXPECT_GT(photos, 0) << post["message"].stringValue();
      });
      const Value comments = call("GET", "20001", "/20001/campus/myspace/91004/" + parent + "/comment?after=1&limit=20");
      EXPECT_GT(comments["spacemessage"]["comments"].count(), 0u) << "comments under the entry";
    });
  }
  EXPECT_EQ(entrants, 7);
}

}  // namespace
}  // namespace photo_contest_service_test
