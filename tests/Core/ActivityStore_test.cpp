// The dispatcher's own saves and reads of campus activities: which major activities a user
// sees, the major list replacing the stored one (kinds compared as numbers), a first page of
// one kind replacing that kind of that school, the real-time figures of one activity, and the
// stored comments of a news item.
#include <gtest/gtest.h>

#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "tests/Core/OutboxTestSupport.h"

namespace activity_store_test {
namespace {

using base::Value;

TEST(MajorActivities, WhoSeesWhichSchoolType) {
  struct Case {
    int activity, mine;
    bool guest, accepted;
  } cases[] = {
      {0, 5, true, true},   {2, 2, true, false},  {0, 9, false, true}, {1, 3, false, true},
      {3, 0, false, true},  {-1, 2, false, true}, {2, 4, false, false}, {4, 5, false, true},
      {7, 4, false, true},  {4, 3, false, false}, {5, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.activity << " " << c.mine << " " << c.guest);
    EXPECT_EQ(CampusMessageHandle::isAcceptableForSchoolType(c.activity, c.mine, c.guest), c.accepted);
  }
}

class ActivityStoreTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp(/*startOutbox=*/false);
  }
  void storeActivity(const char* id, const char* kind, const char* school = "S") {
    store("_activity", Value::dictionary({{"_activity_id", id}, {"_activity_type", kind},
                                          {"_activity_school_group_id", school}}));
  }
  std::vector<std::string> storedIds() {
    std::vector<std::string> ids;
    const Value all = rows("SELECT _activity_id FROM _activity ORDER BY _activity_id");
    for (std::size_t i = 0; i < all.count(); ++i) ids.push_back(all[i]["_activity_id"].stringValue());
    return ids;
  }
  static Value infoes(Value list, const std::string& url = "") {
    return Value::dictionary({{"infoes", Value::dictionary({{"infoes", list}})}, {"VxUploadModule_url", url}});
  }
};

TEST_F(ActivityStoreTest, MajorActivitiesReplaceTheStoredKindsSixAndFromTwoHundred) {
  for (const char* kind : {"0", "3", "6", "21", "200", "210"}) storeActivity((std::string("k") + kind).c_str(), kind);
  Global::sendMessage(kTaskMsgSaveMajorActivities,
                      infoes(Value::array({Value::dictionary({{"id", "m1"}, {"type", "6"}, {"school_type", 0}}),
                                           Value::dictionary({{"id", "m2"}, {"type", "6"}, {"disabled", "true"}})})));
  ASSERT_TRUE(waitFor(kTaskMsgSaveMajorActivities));
  // "3" and "21" sort after "200" as text but are kinds below 200: they stay.
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"k0", "k21", "k3", "m1"}));

  // Every activity refused: the stored major ones still go, and nothing is reported.
  Global::sendMessage(kTaskMsgSaveMajorActivities,
                      infoes(Value::array({Value::dictionary({{"id", "m3"}, {"disabled", "true"}})})));
  env_.runUntilIdle();
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"k0", "k21", "k3"}));
  EXPECT_EQ(watch_->count(kTaskMsgSaveMajorActivities), 1);
}

TEST_F(ActivityStoreTest, AFirstPageReplacesItsKindOfItsSchoolOnly) {
  storeActivity("old12", "3", "12");
  storeActivity("old13", "3", "13");
  storeActivity("other", "4", "12");
  Global::sendMessage(kTaskMsgSaveActivitiesOfKind,
                      infoes(Value::array({Value::dictionary({{"id", "new"}, {"type", "3"}, {"school_group_id", "12"}})}),
                             server_->apiBase() + userPath("/campus/activity/12/3?after=1&limit=30")));
  ASSERT_TRUE(waitFor(kTaskMsgSaveActivitiesOfKind));
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"new", "old13", "other"}));
}

TEST_F(ActivityStoreTest, RealtimeFiguresUpdateTheActivityOfTheURL) {
  storeActivity("a1", "0");
  Global::sendMessage(kTaskMsgSaveActivityRealtime,
                      Value::dictionary({{"realtimeInfo", Value::dictionary({{"user_sum", "42"}})},
                                         {"VxUploadModule_url", server_->apiBase() + userPath("/campus/activity/g/a1/realtime_info")}}));
  ASSERT_TRUE(waitFor(kTaskMsgSaveActivityRealtime));
  EXPECT_EQ(rows("SELECT * FROM _activity")[0]["_activity_user_sum"].stringValue(), "42");
}

TEST_F(ActivityStoreTest, NewsCommentsAreReadNewestFirst) {
  EXPECT_TRUE(Global::sendMessageSync(kTaskMsgReadNewsComments, Value()).isNil());
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgReadNewsComments, Value("n1")), Value::array());
  store("_news_comments", Value::dictionary({{"_news_comments_id", "c1"}, {"_news_comments_message", "n1"},
                                             {"_news_comments_time", "100"}}));
  store("_news_comments", Value::dictionary({{"_news_comments_id", "c2"}, {"_news_comments_message", "n1"},
                                             {"_news_comments_time", "200"}}));
  const Value comments = Global::sendMessageSync(kTaskMsgReadNewsComments, Value("n1"));
  ASSERT_EQ(comments.count(), 2u);
  EXPECT_EQ(comments[0]["_news_comments_id"].stringValue(), "c2");
}

}  // namespace
}  // namespace activity_store_test
