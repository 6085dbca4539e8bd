// The home feed's records: the lucky-number values read from the post as sent, the
// publisher's shown name, and copies of the live counters.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace feed_records_test
