// The home feed and topic requests against the demo server, through the core as the pages
// send them: the replies arrive in their real shapes with the request address the pages
// recognise them by, a feed page becomes a page file and tiles in time order, and a topic list
// goes into "_space_topic" and back as topics with their covers.
#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CoreTestEnvironment.h"
#include "TabrinCampusDatabase/DAO/TopicDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/Model/News.h"

namespace feed_fixtures_test {
namespace {

using base::Value;

class FeedFixturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.startOutbox = false;
    core_.startApp(app);
  }

  // Sends a plain GET through the bus and waits for its answer.
  coretest::Seen fetch(int type, const std::string& url) {
    const int before = core_.watch->count(type);
    Global::sendMessage(type, Value(url));
    EXPECT_TRUE(env_.runUntil([&] { return core_.watch->count(type) > before; }, 20.0));
    auto seen = core_.watch->of(type);
    return seen.empty() ? coretest::Seen{} : seen.back();
  }

  coretest::CoreTestEnvironment core_;
  base::test::TaskEnvironment& env_ = core_.task();
};

TEST_F(FeedFixturesTest, FeedPagesBecomePageFilesAndTiles) {
  const auto latest = fetch(kTaskMsgFeedPage, ApiURL::user("/campus/myspace/home?after=1&v=5&limit=30"));
  ASSERT_EQ(latest.result, 0);
  // The address the page matches its reply by: cut before the paging parameters.
  const std::string address = latest.arg["VxUploadModule_url"].stringValue();
  EXPECT_TRUE(address.ends_with("/campus/myspace/home")) << address;

  HomeFeedCache cache(HomeFeedCache::kLatestPage);
  ASSERT_TRUE(cache.saveToFile(latest.arg, 1));
  std::vector<std::shared_ptr<News>> tiles;
  ASSERT_TRUE(cache.readFile(1, tiles));
  ASSERT_EQ(tiles.size(), 4u);
  for (std::size_t i = 1; i < tiles.size(); ++i)
    EXPECT_GE(std::stoll(tiles[i - 1]->time), std::stoll(tiles[i]->time));
  EXPECT_EQ(tiles[0]->newsId, "n1");
  EXPECT_EQ(tiles[0]->imageURL, "/files/news1_md");
  EXPECT_EQ(tiles[1]->imageURL, "/files/f1_s.jpg");
  EXPECT_EQ(tiles[1]->sm_h, "190");
  // A news tile's channel is one the channel table names: the post page shows that name and its
  // picture as the zone button, which is an empty white square for an unknown channel.
  for (const auto& tile : tiles) {
    if (tile->cid.empty()) continue;
    const int cid = base::Value(tile->cid).intValue();
    EXPECT_TRUE(CampusSingleton::getNewsNameByCID(cid).isPresent()) << tile->newsId << " cid " << tile->cid;
    EXPECT_FALSE(CampusSingleton::getNewsTypeImageName(cid).empty()) << tile->newsId;
  }
  EXPECT_FALSE(cache.beforeTime().empty());
  EXPECT_FALSE(cache.afterTime().empty());

  const auto hot = fetch(kTaskMsgFeedPage, ApiURL::user("/campus/myspace/hotpage?index=0&limit=20"));
  ASSERT_EQ(hot.result, 0);
  EXPECT_TRUE(hot.arg["VxUploadModule_url"].stringValue().ends_with("/campus/myspace/hotpage"));
  EXPECT_GT(hot.arg["homePage"]["campusSpaceMessage"].count(), 0u);

  const auto count = fetch(kTaskMsgNewerFeedCount,
                           ApiURL::user("/campus/myspace/homepage/%@/count?after=%@", {"10", cache.afterTime()}));
  ASSERT_EQ(count.result, 0);
  EXPECT_TRUE(count.arg["response"].isInteger());

  const auto activity = fetch(kTaskMsgActivityInformationAnswer,
                              ApiURL::user("/campus/activity/%@/0/information", {"a1"}));
  ASSERT_EQ(activity.result, 0);
  EXPECT_TRUE(activity.arg["info"].isDictionary());
}

TEST_F(FeedFixturesTest, TopicListGoesThroughTheTableWithCovers) {
  const auto first = fetch(kTaskMsgFeedFirstPage, ApiURL::user("/campus/myspace/15/home?after=1&limit=20"));
  ASSERT_EQ(first.result, 0);
  const Value rows = DMTopic::parseSpaceTopic(first.arg);
  ASSERT_EQ(rows.count(), 2u);
  TopicDAO dao;
  dao.save(rows, 700901, false);
  ASSERT_TRUE(env_.runUntil([&] { return core_.watch->count(700901) > 0; }, 20.0));
  const Value stored = DataBaseManager::sharedInstance()->query(
      "SELECT * FROM _space_topic ORDER BY _space_topic_time DESC", Value(), 0, true);
  const auto topics = DMTopic::convertFromDBDicArr(stored);
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[0]->messageId, "t1");
  ASSERT_TRUE(topics[0]->coverInfo);
  EXPECT_EQ(topics[0]->coverInfo->contentItem, "c1");
  EXPECT_TRUE(topics[0]->isWidthBiger);
  EXPECT_EQ(topics[0]->commentCount, 12);
  EXPECT_FALSE(topics[1]->isWidthBiger);
  EXPECT_EQ(topics[1]->coverUrl, "/files/c2.jpg");
}

}  // namespace
}  // namespace feed_fixtures_test

namespace feed_fixtures_test {
namespace {

// Loading more walks back through real older items, each once, and ends with an empty page
// that carries no cursor, on both lists; no page shows one picture twice.
TEST_F(FeedFixturesTest, OlderPagesHoldOlderItemsAndEndWithNoMoreData) {
  // What a post says and shows: an older page is no copy of the first.
  std::map<std::string, int> looks;
  auto postsOf = [&looks](const coretest::Seen& page) {
    std::vector<std::pair<std::string, long long>> out;
    const Value posts = page.arg["homePage"]["campusSpaceMessage"];
    for (std::size_t i = 0; i < posts.count(); ++i) {
      out.emplace_back(posts[i]["message"].stringValue(), posts[i]["content"]["time"].longLongValue());
      std::string look;
      posts[i]["content"]["content"].forEachItem([&look](const Value& part) {
        const int type = part["type"].intValue();
        look += type == 0 || type == 12 ? part["message"].stringValue()
                                        : base::Json::parse(part["object_data"].stringValue())["uri"].stringValue();
      });
      // A number in the text makes no post of its own.
      look.erase(std::remove_if(look.begin(), look.end(), [](char c) { return c >= '0' && c <= '9'; }), look.end());
      ++looks[look];
    }
    return out;
  };
  struct List {
    const char* name;
    std::function<std::string(const coretest::Seen& last, int number)> next;  // "" past the end
  };
  const List lists[] = {
      {"latest",
       [](const coretest::Seen& last, int number) {
         if (number == 0) return ApiURL::user("/campus/myspace/home?after=1&v=5&limit=30");
         const Value before = last.arg["homePage"]["before"];
         return before.isPresent() ? ApiURL::user("/campus/myspace/home?before=%@&v=5&limit=30", {before.stringValue()})
                                   : std::string();
       }},
      {"featured",
       [](const coretest::Seen&, int number) {
         return ApiURL::user("/campus/myspace/hotpage?index=%@&limit=20", {std::to_string(number)});
       }},
  };
  for (const List& list : lists) {
    SCOPED_TRACE(list.name);
    std::set<std::string> seen;
    long long oldest = 0;
    int pages = 0;
    coretest::Seen last;
    for (;; ++pages) {
      ASSERT_LT(pages, 10) << "the pages never end";
      const std::string url = list.next(last, pages);
      ASSERT_FALSE(url.empty()) << "a page with items carries the cursor of the next";
      last = fetch(kTaskMsgFeedPage, url);
      ASSERT_EQ(last.result, 0);
      const auto posts = postsOf(last);
      // Each post's picture fits its words, and no two posts of a page show one picture.
      std::set<std::string> pictures;
      last.arg["homePage"]["campusSpaceMessage"].forEachItem([&](const Value& post) {
        post["content"]["content"].forEachItem([&](const Value& part) {
          if (part["type"].intValue() != 7) return;
          const std::string uri = base::Json::parse(part["object_data"].stringValue())["uri"].stringValue();
          EXPECT_TRUE(pictures.insert(uri).second) << uri << " twice on page " << pages;
        });
      });
      if (pages > 0 && posts.empty()) {
        EXPECT_FALSE(last.arg["homePage"]["before"].isPresent()) << "no more data has no cursor";
        break;
      }
      for (const auto& [id, time] : posts) {
        EXPECT_TRUE(seen.insert(id).second) << id << " came again";
        if (pages > 0) {
          EXPECT_LT(time, oldest) << id << " is not older than the page before";
        }
      }
      for (const auto& [id, time] : posts)
        if (oldest == 0 || time < oldest) oldest = time;
    }
    EXPECT_GE(pages, 3) << "older pages exist";
    EXPECT_GT(seen.size(), 40u);
    EXPECT_GE(looks.size(), 10u) << "older posts read and look as posts of their own";
    // No two of a list's posts say and show the same (a topic's title among what it says).
    for (const auto& [look, times] : looks) EXPECT_EQ(times, 1) << look;
    looks.clear();
  }
}

}  // namespace
}  // namespace feed_fixtures_test
