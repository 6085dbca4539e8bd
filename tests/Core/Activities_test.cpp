// Activities and their categories: from the server and from rows, the message-cell content,
// the voting window, and the activity tables' list save and queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/ActivitiyTypeDAO.h"
#include "TabrinCampusDatabase/DAO/ActivityDAO.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMActivityType.h"
#include "UI/Common/Views/MContent.h"
#include "StoreTestSupport.h"

namespace activities_test {
namespace {

using base::Value;
using store_test::StoreTest;

Value json(const char* text) { return base::Json::parse(text); }

const char* kActivity = R"({
  "id":"a1","name":"篮球赛","school_group_id":"s1","group_id":"g1","description":"来打球",
  "type":"0","address":"体育馆","logo":"lg","start_time":"1400000000000",
  "end_time":"1500000000000","out_time":"ot","enterprise_id":"e1","time":"1300000000000",
  "update_time":"1350000000000","page_logo":"pl","telecom_flag":"1","status":"5",
  "attribute":37,"template":"t2","type_name":"运动","interacting_end":"ie","home_page":"1",
  "state":"3","only_school":"0","scope_flag":"sf","address_flag":"af","enroll_falg":"ef",
  "enroll_flag":"ignored","result_flag":"rf","voting":"true","ticketcount":"7",
  "voting_start":"1","voting_end":"2","community_group_id":"c9","community_name":"社联",
  "community_verify":"2","logo2":"unknown key",
  "owner":{"id":"o1","name":"组织者","avatar":"oa","enterprise_id":"oe"},
  "realtimeInfo":{"user_sum":12,"enter_flag":"true","disabled":"false","player_flag":"pf"},
  "otherInfo":{"k":"v"}})";

// Every field of the table with the text it holds after the server object above.
struct FieldCase {
  Value DMActivity::*member;
  const char* text;
};
const FieldCase kFieldTexts[] = {
    {&DMActivity::activityId, "a1"},        {&DMActivity::name, "篮球赛"},
    {&DMActivity::schoolGroupId, "s1"},     {&DMActivity::groupId, "g1"},
    {&DMActivity::des, "来打球"},           {&DMActivity::type, "0"},
    {&DMActivity::address, "体育馆"},       {&DMActivity::logo, "lg"},
    {&DMActivity::startTime, "1400000000000"}, {&DMActivity::endTime, "1500000000000"},
    {&DMActivity::outTime, "ot"},           {&DMActivity::enterpriseId, "e1"},
    {&DMActivity::time, "1300000000000"},   {&DMActivity::updateTime, "1350000000000"},
    {&DMActivity::avatar, "oa"},            {&DMActivity::owerEnpterpriseId, "oe"},
    {&DMActivity::owerId, "o1"},            {&DMActivity::owerName, "组织者"},
    {&DMActivity::pageLogo, "pl"},          {&DMActivity::userSum, "12"},
    {&DMActivity::enterFlag, "true"},       {&DMActivity::telecomFlag, "1"},
    {&DMActivity::status, "0"},             {&DMActivity::disabled, "false"},
    {&DMActivity::attribute, "37"},         {&DMActivity::template_, "t2"},
    {&DMActivity::type_name, "运动"},       {&DMActivity::interacting_end, "ie"},
    {&DMActivity::home_page, "1"},          {&DMActivity::state, "3"},
    {&DMActivity::only_school, "0"},        {&DMActivity::scope_flag, "sf"},
    {&DMActivity::address_flag, "af"},      {&DMActivity::enroll_falg, "ef"},
    {&DMActivity::result_flag, "rf"},       {&DMActivity::player_flag, "pf"},
    {&DMActivity::voting_start, "1"},       {&DMActivity::voting_end, "2"},
    {&DMActivity::community_group_id, "c9"}, {&DMActivity::community_group_name, "社联"},
    {&DMActivity::community_group_verify, "2"},
};

void expectFieldTexts(const DMActivity& activity) {
  for (const auto& c : kFieldTexts) EXPECT_EQ((activity.*c.member).stringValue(), c.text) << c.text;
}

TEST(ActivityRecord, ServerObjectFillsEveryField) {
  const Value server = json(kActivity);
  auto activity = base::make<DMActivity>();
  activity->convertFromServerDictionary(server);
  expectFieldTexts(*activity);
  EXPECT_TRUE(activity->userSum.isInteger()) << "kept as the server sends it";
  EXPECT_EQ(activity->voting, 1);
  EXPECT_EQ(activity->ticketcount, 7);
  EXPECT_FALSE(activity->praise_count.isPresent());
  EXPECT_EQ(activity->otherInfo["k"].stringValue(), "v");
  activity->otherInfo.set("added", 1);
  EXPECT_FALSE(server["otherInfo"]["added"].isPresent()) << "a copy of its own";

  // Every field is assigned: what a later object lacks is cleared.
  activity->convertFromServerDictionary(
      json(R"({"id":"a2","owner":null,"realtimeInfo":{"user_sum":null},"otherInfo":null,"status":"1"})"));
  EXPECT_EQ(activity->activityId.stringValue(), "a2");
  EXPECT_FALSE(activity->avatar.isPresent());
  EXPECT_FALSE(activity->owerName.isPresent());
  EXPECT_TRUE(activity->userSum.isNil()) << "a JSON null leaves the field absent";
  EXPECT_FALSE(activity->name.isPresent());
  EXPECT_EQ(activity->status.stringValue(), "0");
  EXPECT_TRUE(activity->otherInfo.isDictionary());
  EXPECT_EQ(activity->otherInfo.count(), 0u);
  EXPECT_EQ(activity->voting, 0);
  EXPECT_EQ(activity->ticketcount, 0);
}

TEST(ActivityRecord, MessageCellVotingWindowAndCommunity) {
  auto activity = base::make<DMActivity>();
  activity->startTime = Value("0");
  activity->des = Value("说明");
  activity->status = Value("0");
  activity->time = Value("99");
  activity->activityId = Value("a1");
  auto content = activity->convertToMContent();
  EXPECT_EQ(content->content, "说明\n地址: \n时间: 01月01日,周四 08:00");
  EXPECT_EQ(content->contentId, "a1");
  EXPECT_EQ(content->time, "99");
  EXPECT_EQ(content->status, "0");
  EXPECT_TRUE(content->attachmentArr.isNil());
  EXPECT_EQ(content->tiltle, "");

  base::test::TaskEnvironment env;
  base::Clock::setVirtualWallTime(1500000000.0);
  const std::int64_t now = 1500000000000;
  struct VoteCase {
    const char* name;
    Value start;
    Value end;
    bool open;
  };
  const VoteCase votes[] = {
      {"no window", Value(), Value(), false},
      {"opens now", Value(now), Value(now + 1), true},
      {"closes now", Value(now - 10), Value(now), false},
      {"inside, as texts", Value("1499999999999"), Value("1500000000001"), true},
      {"not yet", Value(now + 1), Value(now + 100), false},
      {"not numbers", Value("soon"), Value("later"), false},
  };
  for (const auto& c : votes) {
    activity->voting_start = c.start;
    activity->voting_end = c.end;
    activity->setIsCanVote(!c.open);
    EXPECT_EQ(activity->isCanVote(), c.open) << c.name;
  }

  const std::pair<Value, bool> communities[] = {
      {Value(), false}, {Value("0"), false}, {Value::null(), false}, {Value(""), true},
      {Value("c9"), true}};
  for (const auto& [id, community] : communities) {
    activity->community_group_id = id;
    EXPECT_EQ(activity->isCommunity(), community) << id.description();
  }
}

class ActivitiesTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    openStore();
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", "u1"}}));
  }
  // Every queued database task and its report are through.
  void drain() {
    DataBaseManager::sharedInstance()->callBackAsync(Value(), 799999);
    ASSERT_TRUE(waitForReports(799999, ++drains_));
  }
  static std::vector<std::string> ids(const Value& rows) {
    std::vector<std::string> out;
    if (auto list = rows.arrayRef())
      for (const auto& row : *list) out.push_back(row["_activity_id"].stringValue());
    return out;
  }
  Value lastReportArg(int type) { return reportsOf(type).back().arg; }
  std::size_t drains_ = 0;
};

TEST_F(ActivitiesTest, RowWrittenAndReadBackGivesEveryField) {
  auto activity = base::make<DMActivity>();
  activity->convertFromServerDictionary(json(kActivity));
  const Value row = activity->converToDBDic();
  EXPECT_FALSE(row["_activity_voting"].isPresent());
  EXPECT_FALSE(row["_activity_ticketcount"].isPresent());
  EXPECT_EQ(base::Json::parse(row["_activity_otherInfo"].stringValue())["k"].stringValue(), "v");

  ActivityDAO dao;
  dao.save(Value::array({row}), 0, false);
  drain();
  const Value stored = dao.searchOneActive("a1", 0, true);
  ASSERT_EQ(stored.count(), 1u);
  auto back = base::make<DMActivity>();
  back->convertFromDBDic(stored[0]);
  expectFieldTexts(*back);
  EXPECT_EQ(back->otherInfo["k"].stringValue(), "v");
  EXPECT_EQ(back->voting, 0);
  EXPECT_EQ(back->ticketcount, 0);

  auto empty = base::make<DMActivity>();
  empty->convertFromDBDic(Value::dictionary({{"_activity_id", "x"}, {"_activity_otherInfo", "[1]"}}));
  EXPECT_TRUE(empty->otherInfo.isDictionary());
  EXPECT_EQ(empty->otherInfo.count(), 0u);
  EXPECT_EQ(base::make<DMActivity>()->converToDBDic().count(), 0u) << "absent fields leave columns out";

  EXPECT_TRUE(dao.searchOneActive("   ", 0, true).isNil());
  EXPECT_TRUE(dao.searchOneActive("", 0, true).isNil());
}

TEST_F(ActivitiesTest, ServerListIsFlattenedForItsColumns) {
  const Value rows = ActivityDAO::parseDicFromSeverToDBDic(json(R"([
      {"id":"a1","name":"n","owner":{"id":"o1","name":null,"avatar":"oa"},
       "realtimeInfo":{"user_sum":3,"disabled":"false"}},
      "not an activity",
      {"id":"a2"}])"));
  ASSERT_EQ(rows.count(), 2u);
  EXPECT_FALSE(rows[0]["owner"].isPresent());
  EXPECT_FALSE(rows[0]["realtimeInfo"].isPresent());
  EXPECT_EQ(rows[0]["_activity_owner_id"].stringValue(), "o1");
  EXPECT_EQ(rows[0]["_activity_avatar"].stringValue(), "oa");
  EXPECT_TRUE(rows[0]["_activity_owner_name"].isNil()) << "a null is not set";
  EXPECT_EQ(rows[0]["_activity_user_sum"].intValue(), 3);
  EXPECT_EQ(rows[0]["_activity_disabled"].stringValue(), "false");
  EXPECT_FALSE(rows[0]["_activity_enter_flag"].isPresent());
  EXPECT_EQ(rows[1].count(), 1u);
}

TEST_F(ActivitiesTest, ListSaveWithRefreshReportsOnce) {
  ActivityDAO dao;
  dao.save(json(R"([{"_activity_id":"old1","_activity_community_group_id":"c1"},
                    {"_activity_id":"old2","_activity_community_group_id":"c2"}])"), 0, false);
  drain();
  struct Case {
    const char* name;
    const char* list;
    bool refresh;
    std::vector<std::string> stored;
    std::size_t reports;
  };
  const Case cases[] = {
      {"refreshed page", R"([{"id":"new1","community_group_id":"c1"}])", true, {"new1", "old2"}, 1},
      {"further page", R"([{"id":"new2","community_group_id":"c1"}])", false,
       {"new1", "new2", "old2"}, 1},
      {"empty further page", "[]", false, {"new1", "new2", "old2"}, 0},
      {"empty refreshed page", "[]", true, {"old2"}, 1},
  };
  int type = 700700;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++type;
    dao.saveList(json(c.list), "c1", type, c.refresh);
    drain();
    EXPECT_EQ(reportsOf(type).size(), c.reports);
    EXPECT_EQ(ids(rows("SELECT * FROM _activity ORDER BY _activity_id")), c.stored);
  }
}

TEST_F(ActivitiesTest, CurrentActivitiesFollowTheTimeConditions) {
  ActivityDAO dao;
  // id, school, type, end, disabled, time, update
  const char* activities[][7] = {
      {"ends-now", "s1", "2", "1500000000000", "false", "10", "u5"},
      {"ended", "s1", "2", "1499999999999", "false", "30", "u9"},
      {"disabled", "s1", "2", "1600000000000", "true", "20", "u1"},
      {"other-type", "s1", "3", "1600000000000", "false", "20", "u7"},
      {"other-school", "s2", "2", "1600000000000", "false", "20", "u8"},
      {"newest", "s1", "2", "1600000000000", "false", "40", "u7"},
  };
  Value rows = Value::array();
  for (const auto& a : activities) {
    rows.append(Value::dictionary({{"_activity_id", a[0]}, {"_activity_school_group_id", a[1]},
                                   {"_activity_type", a[2]}, {"_activity_end_time", a[3]},
                                   {"_activity_disabled", a[4]}, {"_activity_time", a[5]},
                                   {"_activity_update_time", a[6]}}));
  }
  dao.save(rows, 0, false);
  drain();

  base::Clock::setVirtualWallTime(1500000000.0);
  EXPECT_EQ(ActivityDAO::currentMillisecondsText(), "1500000000000");
  auto category = base::make<DMActivityType>();
  category->schoolGroupId = "s1";
  category->typeId = "2";
  EXPECT_TRUE(dao.searchActiveByType(category, 700801, true).isNil()) << "always reported";
  EXPECT_TRUE(dao.searchActiveByType(nullptr, 700802, false).isNil());
  ASSERT_TRUE(waitForReports(700801));
  EXPECT_EQ(ids(lastReportArg(700801)), (std::vector<std::string>{"newest", "ends-now"}));

  // The newest change among the school's running activities, wherever it is.
  EXPECT_EQ(ids(dao.searchLastActivityByGroup("s1", 0, true)),
            (std::vector<std::string>{"other-type", "newest"}));
  drain();
  EXPECT_TRUE(reportsOf(700802).empty());
}

TEST_F(ActivitiesTest, SixCategoryRowsOfASchool) {
  const Value rows = ActivitiyTypeDAO::parseDicFromSeverToDBDic(
      json(R"({"2":"9"})"), json(R"({"group_id":"g1","school_group_id":"s1"})"));
  ASSERT_EQ(rows.count(), 6u);
  const char* names[] = {"sport", "music", "game", "club", "trip", "chat"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(rows[i]["id"].stringValue(), std::to_string(i));
    EXPECT_EQ(rows[i]["name"].stringValue(), names[i]);
    EXPECT_EQ(rows[i]["count"].stringValue(), i == 2 ? "9" : "0");
    EXPECT_EQ(rows[i]["currentUserId"].stringValue(), "u1");
    EXPECT_EQ(rows[i]["school_group_id"].stringValue(), "s1");
  }
  ActivitiyTypeDAO dao;
  dao.save(rows, 0, false);
  dao.save(ActivitiyTypeDAO::parseDicFromSeverToDBDic(json("{}"), json(R"({"school_group_id":"s2"})")),
           0, false);
  EXPECT_TRUE(dao.searchActiveTypeCountByGroup("s1", 700900, true).isNil());
  ASSERT_TRUE(waitForReports(700900));
  const Value stored = lastReportArg(700900);
  ASSERT_EQ(stored.count(), 6u) << "one category once per school";
  auto game = base::make<DMActivityType>();
  game->convertFromDBDic(stored[2]);
  EXPECT_EQ(game->typeId, "2");
  EXPECT_EQ(game->name, "game");
  EXPECT_EQ(game->count, "9");
  EXPECT_EQ(game->groupId, "g1");
  EXPECT_EQ(game->schoolGroupId, "s1");
  EXPECT_EQ(game->currentUserId, "");
  EXPECT_EQ(stored[2]["_activity_type_currentUserId"].stringValue(), "u1");
}

}  // namespace
}  // namespace activities_test
