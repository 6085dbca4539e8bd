// The home feed and topic requests against the demo server, through the core as the pages
// send them: the replies arrive in their real shapes with the request address the pages
// recognise them by, a feed page becomes a page file and tiles in time order, and a topic list
// goes into "_space_topic" and back as topics with their covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestEnvironment.h"
#include "TabrinCampusDatabase/DAO/TopicDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/Model/News.h"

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
