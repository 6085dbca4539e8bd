// The conquest records: the ratio rule over the server's counters, the tip per whole
// percentage, the stored task row and the offered junior.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"
#include "UI/MasterDisciple/Models/MARecommendUser.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"
#include "UI/Space/Models/UserInfo.h"

namespace master_task_records_test {
namespace {

using base::Value;

// The expected ratio is the sum of both counters, each cut to its own target, over the sum of the
// targets. In the first row 3 of 5 and 7 of 5 give (3 + 5) / 10 = 0.8; without the cut the surplus
// in u would hide the shortfall in r and give 1.0. The tip is then looked up under the ratio as a
// whole percentage.
TEST(MasterTaskRecordsTest, TheRatioCapsEachCounterAtItsTargetAndPicksTheTipOfItsWholePercentage) {
  struct Case {
    // Values rather than ints, so that one table can hold both numbers and texts: "5abc" counts as
    // 5 and "x" as 0, which makes the last row (3 + 0) / (5 + 5) = 0.3.
    Value r, rs, u, us;
    float ratio;
    const char* tipKey;
  } cases[] = {
      {Value(3), Value(5), Value(7), Value(5), 0.8f, "80"},
      {Value(9), Value(5), Value(9), Value(5), 1.0f, "100"},
      {Value(1), Value(8), Value(0), Value(0), 0.125f, "12"},  // a half goes to the even neighbour
      {Value(4), Value(0), Value(6), Value(0), 0.0f, "0"},     // no targets: no division
      {Value(-2), Value(5), Value(0), Value(5), 0.0f, "0"},    // below zero is clamped
      {Value(1), Value(3), Value(0), Value(0), 1.0f / 3.0f, "33"},
      {Value("3"), Value("5abc"), Value("x"), Value("5"), 0.3f, "30"},  // texts by their leading digits
  };
  for (const Case& c : cases) {
    Value messages = Value::dictionary();
    // Both 12 and 13 have a tip, so 12.5 rounded the other way would fetch a wrong text and not
    // just an empty one.
    for (const char* key : {"0", "12", "13", "30", "33", "80", "100"}) messages.set(key, Value(std::string("tip ") + key));
    auto progress = base::make<MasterTaskProgress>();
    progress->convertFromServrDic(Value::dictionary(
        {{"r_count", c.r}, {"r_count_sys", c.rs}, {"u_count", c.u}, {"u_count_sys", c.us}, {"messages", messages},
         {"remain_time", Value("3600")}, {"complete", Value("1")}}));
    EXPECT_FLOAT_EQ(progress->ratio, c.ratio) << c.tipKey;
    EXPECT_EQ(progress->getMessage(), std::string("tip ") + c.tipKey);
    // The remaining time stays the text it came as, while the completion mark is turned into a
    // number.
    EXPECT_EQ(progress->remainTime, "3600");
    EXPECT_EQ(progress->completeType, 1);
  }
}

TEST(MasterTaskRecordsTest, ATipIsOnlyTheOneOfTheExactPercentage) {
  auto progress = base::make<MasterTaskProgress>();
  // 79 and 81 enclose the percentage 80, so a lookup falling back to the nearest tip would return
  // "a" or "b" here.
  progress->convertFromServrDic(base::Json::parse(
      R"({"r_count":"3","r_count_sys":"5","u_count":"7","u_count_sys":"5","messages":{"79":"a","81":"b"}})"));
  EXPECT_FLOAT_EQ(progress->ratio, 0.8f);
  EXPECT_EQ(progress->getMessage(), "") << "80 has no tip, whatever its neighbours have";
}

TEST(MasterTaskRecordsTest, AStoredTaskRowFillsTheTaskThePartnerAndItsProgress) {
  // Numbers come partly as text (complete) and partly as numbers (verify_state), and both must end
  // up as ints. The end_time and depart_name columns are left out for the checks on absent columns
  // below.
  const Value row = base::Json::parse(R"({
    "_task_userInfo_id":"t1","_task_userInfo_task_id":"9","_task_userInfo_user_id":"20001",
    "_task_userInfo_obj_id":"20007","_task_userInfo_time":"1400000000000","_task_userInfo_complete":"2",
    "_task_userInfo_disabled":"false","_task_userInfo_school_name":"演示大学","_task_userInfo_name":"小林",
    "_task_userInfo_sex":"2","_task_userInfo_verify_state":2,
    "_task_userInfo_r_count":"2","_task_userInfo_r_count_sys":"4","_task_userInfo_u_count":"1","_task_userInfo_u_count_sys":"4"})");
  auto task = base::make<DMTaskUserInfo>();
  task->convertDataFromTaskDB(row);
  EXPECT_EQ(task->taskUserId, "t1");
  EXPECT_EQ(task->obj_id, "20007");
  EXPECT_EQ(task->complete, 2);
  EXPECT_FALSE(task->disabled) << "\"false\" reads as false";
  EXPECT_EQ(task->name, "小林");
  EXPECT_EQ(task->sex, 2);
  EXPECT_EQ(task->verify_state, 2);
  EXPECT_TRUE(task->end_time.empty()) << "a missing column leaves its field empty";
  EXPECT_EQ(task->depart_name, "");
  ASSERT_TRUE(task->taskProgess);
  // The progress belongs to the row's own user, 20001, not to the partner 20007 kept in obj_id.
  EXPECT_EQ(task->taskProgess->userId, "20001");
  // (2 + 1) / (4 + 4): neither counter reaches its target, so nothing is cut.
  EXPECT_FLOAT_EQ(task->taskProgess->ratio, 3.0f / 8.0f);
  EXPECT_EQ(task->taskProgess->getMessage(), "") << "the table keeps no tips";
  EXPECT_FALSE(task->simplePM);

  // A row with a single column converts too, and the text "true" sets the flag, the counterpart of
  // "false" above.
  auto disabled = base::make<DMTaskUserInfo>();
  disabled->convertDataFromTaskDB(base::Json::parse(R"({"_task_userInfo_disabled":"true"})"));
  EXPECT_TRUE(disabled->disabled);
}

TEST(MasterTaskRecordsTest, AJourneyReplyGivesItsTaskRowsInOrder) {
  const Value rows = DMTaskUserInfo::parseUserInfo(
      base::Json::parse(R"({"taskUserInfos":{"infos":[{"_task_userInfo_id":"a"},{"_task_userInfo_id":"b"}]}})"));
  ASSERT_EQ(rows.count(), 2u);
  // The rows keep their column keys: they are still plain values in the shape
  // convertDataFromTaskDB reads, not task objects.
  EXPECT_EQ(rows[1]["_task_userInfo_id"].stringValue(), "b");
  // No outer key, no list, a text in place of the list and an array at the top level: each gives
  // an empty result to iterate over.
  for (const char* reply : {R"({})", R"({"taskUserInfos":{}})", R"({"taskUserInfos":{"infos":"x"}})", R"([1])"}) {
    EXPECT_EQ(DMTaskUserInfo::parseUserInfo(base::Json::parse(reply)).count(), 0u) << reply;
  }
}

TEST(MasterTaskRecordsTest, AnOfferedJuniorKeepsSexSchoolAndGrabCount) {
  auto junior = base::make<MARecommendUser>();
  junior->convertFromDictionary(base::Json::parse(
      R"({"id":"20031","name":"小周","avatar":"/files/a.jpg","sex":"2","school_name":"演示大学","task_count":3})"));
  EXPECT_EQ(junior->user_id, "20031");
  EXPECT_EQ(junior->sex, 2);
  EXPECT_EQ(junior->school_name, "演示大学");
  EXPECT_EQ(junior->task_count, 3);
  // userInfo() hands the id, name and avatar on to a UserInfo; the reply's "id" is called user_id
  // on both objects.
  auto info = junior->userInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->user_id, "20031");
  EXPECT_EQ(info->name, "小周");
  EXPECT_EQ(info->avatar, "/files/a.jpg");
}

}  // namespace
}  // namespace master_task_records_test
