// The home feed's records: the lucky-number values read from the post as sent, the
// publisher's shown name, copies of the live counters, and the parts a record makes only when
// asked (the fields the feed does not use, the picture address it shares, the publisher block and
// counters made together).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Models/UserInfo.h"

namespace feed_records_test {
namespace {

using base::Value;

class FeedRecordsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    session_->setAccount(Value::dictionary());
    session_->setStudent(Value::dictionary());
  }
  base::test::TaskEnvironment env_;
  std::shared_ptr<CampusSingleton> session_ = CampusSingleton::sharedInstance();
};

TEST_F(FeedRecordsTest, LuckyNumberFlagAndValue) {
  struct Case {
    Value post;
    bool shows;
    std::string number;
  };
  auto part = [](Value type, const char* item) {
    return Value::dictionary({{"type", type}, {"item", item}});
  };
  const Case cases[] = {
      {Value(), false, ""},
      {Value::dictionary({{"messageInfo", Value::dictionary({{"19", "true"}})}}), true, ""},
      {Value::dictionary({{"messageInfo", Value::dictionary({{"19", "TRUE"}})}}), false, ""},
      {Value::dictionary({{"messageInfo", Value::dictionary({{"19", true}})}}), false, ""},
      {Value::dictionary({{"messageInfo", Value::dictionary({{"18", "true"}})}}), false, ""},
      {Value::dictionary({{"content", Value::dictionary({{"content", Value::array({part(3, "a")})}})}}),
       false, ""},
      {Value::dictionary(
           {{"content", Value::dictionary({{"content", Value::array({part(3, "a"), part("40", "7"),
                                                                     part(40, "9")})}})}}),
       false, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.post.description());
    auto news = base::make<News>();
    news->novelSpaceDic = c.post;
    EXPECT_EQ(c.shows, news->isSHowLuckyNumber());
    EXPECT_EQ(c.number, news->getTheLuckyNumber());
  }
}

TEST_F(FeedRecordsTest, PublisherNameAndUserAndCounterCopies) {
  session_->setAccount(Value::dictionary({{"userID", "42"}}));
  session_->setStudent(Value::dictionary({{"user_id", "42"}, {"name", "小明"}}));
  auto content = base::make<CampusSpaceContent>();
  content->publisher = "42";
  content->name = "别名";
  content->avatar = "a.png";
  EXPECT_EQ("小明", content->displayName()) << "the own student's name wins";
  content->publisher = "7";
  EXPECT_EQ("别名", content->displayName());
  auto user = content->user();
  ASSERT_TRUE(user);

  auto info = base::make<RealTimeInfo>();
  info->commendation_count = "3";
  info->share_flag = "1";
  auto copy = info->copy();
  EXPECT_EQ("3", copy->commendation_count);
  EXPECT_EQ("1", copy->share_flag);
  EXPECT_NE(info, copy);
}

TEST_F(FeedRecordsTest, FieldsTheFeedDoesNotUseReadEmptyUntilSet) {
  auto news = base::make<News>();
  EXPECT_EQ("", news->gsmc());
  EXPECT_EQ("", news->message());
  EXPECT_TRUE(news->commentArray().isNil());
  news->setMessage("m1");
  EXPECT_EQ("m1", news->message());
  EXPECT_EQ("", news->zwmc()) << "one setter leaves the others empty";
  news->setGsmc("g");
  news->setZwmc("z");
  news->setXzdy("x");
  news->setDeleteState("1");
  news->setThumbnailWidth("400");
  news->setCommentArray(Value::array({Value("c")}));
  EXPECT_EQ("g", news->gsmc());
  EXPECT_EQ("z", news->zwmc());
  EXPECT_EQ("x", news->xzdy());
  EXPECT_EQ("1", news->deleteState());
  EXPECT_EQ("400", news->thumbnailWidth());
  EXPECT_EQ("m1", news->message());
  ASSERT_EQ(1u, news->commentArray().count());
  EXPECT_EQ("c", news->commentArray()[0].stringValue());
}

TEST_F(FeedRecordsTest, ImageIsItsOwnTextOrReadsImageURL) {
  auto news = base::make<News>();
  news->imageURL = "/files/p/1_sm.jpg";
  EXPECT_EQ("", news->image());
  news->setImage("/files/p/1");
  EXPECT_EQ("/files/p/1", news->image());
  news->setImageFromURL();
  EXPECT_EQ("/files/p/1_sm.jpg", news->image());
  news->imageURL = "/files/p/2_md.jpg";
  EXPECT_EQ("/files/p/2_md.jpg", news->image()) << "it reads imageURL, it is no copy";
  news->setImage("");
  EXPECT_EQ("", news->image());
  EXPECT_EQ("/files/p/2_md.jpg", news->imageURL);
}

TEST_F(FeedRecordsTest, ContentAndCountsMadeTogetherOutliveTheRecordAndEachOther) {
  std::shared_ptr<CampusSpaceContent> content;
  {
    auto news = base::make<News>();
    news->makeContentAndCounts();
    ASSERT_TRUE(news->spaceContent);
    ASSERT_TRUE(news->realtimeInfo);
    EXPECT_TRUE(news->spaceContent->isKindOfClass(CampusSpaceContent::staticClass()));
    EXPECT_TRUE(news->realtimeInfo->isKindOfClass(RealTimeInfo::staticClass()));
    EXPECT_EQ("", news->spaceContent->avatar);
    EXPECT_EQ("", news->realtimeInfo->comment_count);
    news->spaceContent->avatar = "/files/avatar_20002.jpg";
    news->realtimeInfo->comment_count = "12";
    content = news->spaceContent;
    // Replacing the counters leaves the publisher block as it was.
    news->realtimeInfo = base::make<RealTimeInfo>();
    EXPECT_EQ("", news->realtimeInfo->comment_count);
  }
  // The record is gone; the block it made is kept by the pointer taken from it.
  EXPECT_EQ("/files/avatar_20002.jpg", content->avatar);
  content->name = "演示同学乙";
  EXPECT_EQ("演示同学乙", content->name);
}

// Page records come from blocks of records freed before, on any thread: a record made in a
// block another record left (one made on a worker and freed here, or freed on a worker that has
// ended since) starts empty and is a record like base::make's; the blocks of an ended thread
// are given back (the leak check of the sanitised build sees any that are not).
TEST_F(FeedRecordsTest, PooledRecordsStartEmptyWhoeverFreedTheBlockBefore) {
  std::vector<std::shared_ptr<News>> fromWorker;
  std::thread([&fromWorker] {
    for (int i = 0; i < 40; ++i) {
      auto news = News::make();
      news->makeContentAndCounts();
      news->title = "一条很长的标题，放不进记录本身的字符串里" + std::to_string(i);
      news->spaceContent->avatar = "/files/avatar_20002.jpg";
      news->setThumbnailHeight("300");
      fromWorker.push_back(news);
      // A few freed on the worker: they stay in its list until it ends.
      if (i % 4 == 0) News::make()->makeContentAndCounts();
    }
  }).join();
  fromWorker.clear();  // freed here, kept for this thread's next records
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    auto news = News::make();
    EXPECT_TRUE(news->isMemberOfClass(News::staticClass()));
    EXPECT_EQ(news, news->shared_from_this());
    EXPECT_EQ("", news->title);
    EXPECT_EQ("", news->thumbnailHeight());
    EXPECT_FALSE(news->spaceContent);
    news->makeContentAndCounts();
    EXPECT_EQ("", news->spaceContent->avatar);
    EXPECT_EQ("", news->realtimeInfo->comment_count);
    fromWorker.push_back(std::move(news));
  }
}

}  // namespace
}  // namespace feed_records_test
