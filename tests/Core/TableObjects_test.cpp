// Table objects with their own queries: the sync marks, the theater tables, the core
// plug-in's school hooks and the smaller lookups.
#include <gtest/gtest.h>

#include "Platform/Base/Settings.h"
#include "TabrinCampusDatabase/DAO/AccountDAO.h"
#include "TabrinCampusDatabase/DAO/CityDAO.h"
#include "TabrinCampusDatabase/DAO/DepartmentDAO.h"
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinCampusDatabase/DAO/PhotoWallDAO.h"
#include "TabrinCampusDatabase/DAO/ProvinceDAO.h"
#include "TabrinCampusDatabase/DAO/SchoolDao.h"
#include "TabrinCampusDatabase/DAO/StudentDAO.h"
#include "TabrinCampusDatabase/DAO/TheaterDAO.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/Database/SynServerDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/SyncMarkStore.h"
#include "StoreTestSupport.h"

namespace table_objects_test {
namespace {

using base::Value;
using store_test::StoreTest;

// Fixture for table objects over a store that is opened anew for each test. Most saves only queue
// work, so a test saves, calls drain(), and then reads the tables back with rows() or count().
// Saves made inside offMain with a last argument of true are read straight afterwards without a
// drain.
class TableObjectsTest : public StoreTest {
 protected:
  // The API base equals the prefix of the full URLs used in the sync mark tests, so a full URL and
  // its bare path can be matched to one row.
  void SetUp() override {
    StoreTest::SetUp();
    base::Settings::set("api_base", Value("https://api.example.test:8443"));
    openStore();
  }
  // Settings are process-wide, so the API base is dropped here to keep it from reaching the next
  // test.
  void TearDown() override {
    base::Settings::reset();
    StoreTest::TearDown();
  }
  // Waits until every queued database task and its report are through.
  void drain() {
    // An empty callback queued behind the pending work. Its number, 799999, is used for nothing
    // else here, so its report can't be mistaken for that of a save or a search.
    DataBaseManager::sharedInstance()->callBackAsync(Value(), 799999);
    // Reports pile up during a test, so the n-th drain waits for n of them; waiting for one would
    // let a second drain pass on the first one's report. A failed ASSERT leaves only drain(), not
    // the calling test.
    ASSERT_TRUE(waitForReports(799999, ++drains_));
  }
  // Runs raw SQL through a DAO opened on _school, off the main thread. Callers read the result
  // straight away, with no drain.
  void write(const std::string& sql) {
    offMain([&] { BaseDAO("_school").excute(sql, 0, true); });
  }
  // Drains made so far in this test. It starts at zero each time because gtest builds a new
  // fixture object per test.
  std::size_t drains_ = 0;
};

// A stored mark is handed out only while its verification query finds rows. Otherwise the answer
// is "1", the same as for a URL that was never stored.
TEST_F(TableObjectsTest, SyncMarkFollowsItsVerificationQuery) {
  auto dao = std::make_shared<SynServerDAO>();
  const std::string url = "/schools?x=1";
  EXPECT_EQ(dao->searchSynAfterWithURL(url), "1") << "never stored";

  // Registers the query under the full URL with no mark. The next save gives the mark under the
  // bare path, and both must land in the same row.
  dao->save(Value::dictionary({{"_syn_server_url", Value("https://api.example.test:8443" + url)},
                               {"_syn_server_verify", Value("SELECT * FROM _school")}}),
            0, false);
  drain();
  EXPECT_EQ(dao->searchSynAfterWithURL(url), "1") << "registered, no mark yet";
  dao->save(Value::dictionary({{"_syn_server_url", Value(url)}, {"_syn_server_after", Value("77")}}), 0, false);
  drain();
  EXPECT_EQ(count("_syn_server"), 1u) << "the API base and the bare path are one row";
  EXPECT_EQ(dao->searchSynAfterWithURL(url), "1") << "the verified table is empty";
  // One row in _school is enough for the query to find something, so the same stored mark now
  // comes back as "77". The lookup uses the full URL although the mark was saved under the bare
  // path.
  write("INSERT INTO _school(_school_id) VALUES('s1')");
  EXPECT_EQ(dao->searchSynAfterWithURL("https://api.example.test:8443" + url), "77");

  // Registering again keeps the mark and takes the new query.
  dao->save(Value::dictionary({{"_syn_server_url", Value(url)}, {"_syn_server_verify", Value("select * from _city")}}), 0, false);
  drain();
  // The row is read directly because the search can't show that the mark was kept: _city is empty,
  // so it answers "1" whatever is stored.
  Value row = rows("SELECT * FROM _syn_server")[0];
  EXPECT_EQ(row["_syn_server_after"], Value("77"));
  EXPECT_EQ(dao->searchSynAfterWithURL(url), "1");
}

// Every case in the table saves over the same "/u" row with mark "5", so "5" means that the mark
// stood and "1" that it was reset.
TEST_F(TableObjectsTest, SyncMarkVerificationEdgeCases) {
  auto dao = std::make_shared<SynServerDAO>();
  struct Case {
    const char* verify;
    const char* expected;
  };
  const Case cases[] = {
      {"not a select at all", "5"},              // no SELECT text: the mark stays
      {"SELECT * FROM _gone_table", "1"},         // a failing SELECT resets the mark
      {"select * from _school; delete from _syn_server", "1"},  // never run: no rows
      {"delete from _syn_server", "5"},           // a write is never run
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verify);
    dao->save(Value::dictionary({{"_syn_server_url", Value("/u")}, {"_syn_server_after", Value("5")},
                                 {"_syn_server_verify", Value(c.verify)}}),
              0, false);
    drain();
    EXPECT_EQ(dao->searchSynAfterWithURL("/u"), c.expected);
    // Besides showing that the cases share one row, this proves that neither delete text was
    // executed: either one would have emptied the table.
    EXPECT_EQ(count("_syn_server"), 1u);
  }
  // A mark stored for a URL never registered: no query, the mark holds.
  dao->save(Value::dictionary({{"_syn_server_url", Value("/v")}, {"_syn_server_after", Value("9")}}), 0, false);
  drain();
  EXPECT_EQ(dao->searchSynAfterWithURL("/v"), "9");
}

// The engine's default mark store is this table: a list resumes from its mark after a
// restart, and the raw mark (what the engine compares a reply with) ignores the verification.
TEST_F(TableObjectsTest, EngineSyncMarksSurviveARestart) {
  // The "%@" placeholder is left unfilled, so the key stays the same whatever mark is later put
  // into the request.
  const std::string key = "https://api.example.test:8443/0/campus/school/time?after=%@";
  auto store = SyncMarkStore::createDefault();
  // The raw lookup gives the number 0 when nothing is stored, whereas the verified search gives
  // the string "1".
  EXPECT_EQ(store->storedAfter(key), 0) << "nothing stored";
  // The query and the mark arrive in separate saves under one key. The second must not wipe what
  // the first stored.
  store->save(Value::dictionary({{"_syn_server_url", Value(key)},
                                 {"_syn_server_verify", Value("SELECT * FROM _school")}}));
  store->save(Value::dictionary({{"_syn_server_url", Value(key)}, {"_syn_server_after", Value("150")}}));
  drain();
  // The two lookups differ on purpose: the raw mark is already 150, while the verified one stays
  // "1" until _school holds a row.
  EXPECT_EQ(store->storedAfter(key), 150);
  EXPECT_EQ(store->searchSynAfterWithURL(key), "1") << "no local copy of the list yet";
  write("INSERT INTO _school(_school_id) VALUES('s1')");

  // The old store object goes before the database is closed, so the marks read below come from a
  // new object over the reopened file.
  store.reset();
  closeStore();
  openStore();
  auto reopened = SyncMarkStore::createDefault();
  EXPECT_EQ(reopened->storedAfter(key), 150);
  EXPECT_EQ(reopened->searchSynAfterWithURL(key), "150");
  // The API base is cut off before the URL is stored, here leaving the path with its placeholder.
  EXPECT_EQ(rows("SELECT * FROM _syn_server")[0]["_syn_server_url"],
            Value("/0/campus/school/time?after=%@"));
}

// Builds a channel as a server reply carries it, with plain keys and a nested owner. Reading it
// back gives column names such as _channel_id instead.
Value channel(const char* id, const char* owner, Value schedules) {
  return Value::dictionary({{"id", Value(id)},
                            {"channel_name", Value(std::string("ch ") + id)},
                            {"owner", Value::dictionary({{"id", Value(owner)}, {"name", Value("o")}})},
                            {"update_time", Value("1")},
                            {"schedule_list", schedules}});
}
// A null videoId leaves the "video" key out altogether instead of setting it to an empty value.
Value schedule(const char* id, const char* start, const char* videoId) {
  Value s = Value::dictionary({{"id", Value(id)}, {"start_time", Value(start)}});
  if (videoId) s.set("video", Value::dictionary({{"id", Value(videoId)}, {"user_id", Value("u9")}, {"name", Value("v")}}));
  return s;
}

TEST_F(TableObjectsTest, TheaterSavesAndReadsChannelsWithSchedules) {
  auto dao = std::make_shared<TheaterDAO>();
  // s2 is listed before s1 although it starts later, so the read below shows ordering by start
  // time and not by arrival.
  dao->saveChannelList(Value::array({channel("c1", "u1", Value::array({schedule("s2", "20", "v2"), schedule("s1", "10", "v1"),
                                                                       schedule("s3", "30", nullptr)})),
                                     channel("c2", "u1", Value::array())}),
                       700436, false, false);
  // The third argument marks the list as hot. c1 now has an ordinary and a hot row, which with c2
  // makes three channels, while s1, sent twice, stays a single schedule.
  dao->saveChannelList(Value::array({channel("c1", "u1", Value::array({schedule("s1", "10", "v1")}))}), 700437, true, false);
  drain();
  EXPECT_EQ(count("_channel"), 3u) << "the same channel as hot and as ordinary";
  EXPECT_EQ(count("_schedule"), 3u) << "a schedule without a video is stored";

  Value mine = dao->searchChannelListWithUserID("u1");
  ASSERT_EQ(mine.count(), 3u);
  for (const auto& c : mine.arrayRef()->items()) {
    if (c["_channel_id"] == Value("c2")) {
      EXPECT_TRUE(c["schedule_list"].isNil()) << "no schedules: no list";
    } else {
      Value list = c["schedule_list"];
      // This holds for both c1 rows. The hot save carried s1 alone, yet its row also lists s2,
      // because schedules are found by channel id and not by the save that brought them.
      ASSERT_EQ(list.count(), 2u) << "the schedule without its video is not read";
      EXPECT_EQ(list[0]["_schedule_id"], Value("s1"));
      EXPECT_EQ(list[0]["video"]["_video_id"], Value("v1"));
      EXPECT_EQ(list[0]["channel_id"], Value("c1"));
    }
  }

  // The hot list comes back through a report with the given message number, so the test waits for
  // that report and takes its argument.
  dao->searchHotChannelListWithMessageType(700440);
  ASSERT_TRUE(waitForReports(700440));
  Value hot = reportsOf(700440)[0].arg;
  ASSERT_EQ(hot.count(), 1u);
  // The hot row also names a schedule of its own: s1, the one that came with the hot save.
  EXPECT_EQ(hot[0]["_channel_hot_schedule_id"], Value("s1"));
  EXPECT_EQ(hot[0]["schedule_list"][0]["video"]["_video_name"], Value("v"));
}

// The last argument of both save methods asks for a refresh: old rows of the same kind go before
// the new ones are stored.
TEST_F(TableObjectsTest, TheaterRefreshesReplaceTheirOwnListOnly) {
  auto dao = std::make_shared<TheaterDAO>();
  dao->saveChannelList(Value::array({channel("c1", "u1", Value::array({schedule("s1", "10", "v1")}))}), 0, false, false);
  dao->saveChannelList(Value::array({channel("h1", "u1", Value::array({schedule("s9", "10", "v1")}))}), 0, true, false);
  // After the three saves there are two channels and three schedules: s1 under c1, s9 under h1 and
  // s5 under c9. No channel row exists for c9, so its schedules are not tied to one.
  dao->saveScheduleList(Value::array({schedule("s5", "5", "v5")}), 0, "c9", false);
  drain();

  // A hot refresh removes the hot rows; their schedules stay.
  dao->saveChannelList(Value::array(), 0, true, true);
  drain();
  EXPECT_EQ(count("_channel"), 1u);
  // h1 is gone but s9 is still there, so all three schedules remain.
  EXPECT_EQ(count("_schedule"), 3u);

  // An ordinary refresh removes ordinary channels and, through the trigger, their schedules.
  dao->saveChannelList(Value::array(), 0, false, true);
  drain();
  EXPECT_EQ(count("_channel"), 0u);
  EXPECT_EQ(rows("SELECT * FROM _schedule WHERE _schedule_channel_id = 'c1'").count(), 0u);
  // Only s1 went with c1. What is left is s9, whose hot channel was removed earlier, and s5 of c9.
  EXPECT_EQ(count("_schedule"), 2u);

  // Refreshing one channel's schedules touches only that channel; the report carries its id.
  auto fresh = std::make_shared<TheaterDAO>();
  // s6 takes the place of s5 under c9, while s9 must survive because it belongs to h1.
  fresh->saveScheduleList(Value::array({schedule("s6", "6", "v6")}), 700450, "c9", true);
  ASSERT_TRUE(waitForReports(700450));
  EXPECT_EQ(reportsOf(700450)[0].arg, Value("c9"));
  EXPECT_EQ(rows("SELECT * FROM _schedule WHERE _schedule_channel_id = 'c9'").count(), 1u);
  EXPECT_EQ(rows("SELECT * FROM _schedule WHERE _schedule_id = 's9'").count(), 1u);
  EXPECT_EQ(fresh->searchScheduleListWithChannelID("c9").count(), 1u);
}

// Follows the school list through the plug-in: the reply to 700056 is stored and reported as
// 700057, and the stored list is then read with 700058.
TEST_F(TableObjectsTest, SchoolHooksOfTheCorePlugin) {
  MiscExtension misc;
  EXPECT_EQ(misc.extensionID(), 7);
  EXPECT_TRUE(misc.autoHttpGetTaskMsg(700056));
  EXPECT_FALSE(misc.autoHttpGetTaskMsg(700057));

  // A failed reply: claimed, nothing written.
  EXPECT_TRUE(misc.handleOnRootController(nullptr, 700056, -1, Value()));
  EXPECT_FALSE(misc.handleOnRootController(nullptr, 700001, 0, Value()));

  // The list sits two levels deep, under "schools" twice, and "disabled" is a string and not a
  // boolean.
  Value reply = Value::dictionary({{"schools", Value::dictionary({{"schools", Value::array({
      Value::dictionary({{"id", Value("1")}, {"name", Value("甲大学")}, {"disabled", Value("false")}}),
      Value::dictionary({{"id", Value("2")}, {"name", Value("乙学院")}, {"disabled", Value("true")}}),
  })}})}});
  EXPECT_TRUE(misc.handleOnRootController(nullptr, 700056, 0, reply));
  ASSERT_TRUE(waitForReports(700057));
  // The report alone doesn't show that the queue is empty, so the rest is drained before the table
  // is counted.
  drain();
  Value left = rows("SELECT * FROM _school");
  ASSERT_EQ(left.count(), 1u) << "the disabled school is saved, then removed";
  EXPECT_EQ(left[0]["_school_id"], Value("1"));
  // For 甲大学 the key holds the initials "jdx", the joined syllables "jiadaxue", and then each
  // syllable followed by its character. A search can therefore match any of these forms.
  EXPECT_EQ(left[0]["_school_pin_yin"], Value(" jdx jiadaxue jia 甲da 大xue 学 "))
      << "the search key from the pinyin tables";

  auto read = TFMessage::messageWithTaskMsg(700058, Value());
  EXPECT_TRUE(misc.handleResourceMessage(*read));
  // The rows are not in the message's own result, which stays nil; they come with the report. One
  // row is expected because the disabled school was removed.
  EXPECT_TRUE(read->returnResult().isNil());
  ASSERT_TRUE(waitForReports(700058));
  EXPECT_EQ(reportsOf(700058)[0].arg.count(), 1u);
  auto other = TFMessage::messageWithTaskMsg(700059, Value());
  EXPECT_FALSE(misc.handleResourceMessage(*other));
}

TEST_F(TableObjectsTest, SmallLookups) {
  auto cities = std::make_shared<CityDAO>();
  offMain([&] {
    cities->save(Value::array({Value::dictionary({{"id", Value("c1")}, {"city_provinceId", Value("p1")}}),
                               Value::dictionary({{"id", Value("c2")}, {"city_provinceId", Value("p2")}})}),
                 0, true);
  });
  // An empty province id gives nil, not every city.
  EXPECT_TRUE(cities->searchCityByProvinceId("", 0, true).isNil());
  EXPECT_EQ(cities->searchCityByProvinceId("p1", 0, true).count(), 1u);
  EXPECT_EQ(cities->searchProvinceIdByCitywithCity("c2", 0, true), Value("p2"));
  EXPECT_TRUE(cities->searchProvinceIdByCitywithCity("zz", 0, true).isNil());

  EXPECT_TRUE(std::make_shared<PhotoWallDAO>()->getPhotoWallByPublisherId("   ", 0).isNil());
  EXPECT_TRUE(std::make_shared<StudentDAO>()->searchStudentById("", 0, true).isNil());

  // Unread notices of the current user ("0" without an account).
  auto notices = std::make_shared<NoticeDAO>();
  offMain([&] {
    // Only notice 1 counts: notice 2 is already read and notice 3 belongs to user 7.
    notices->save(Value::array({Value::dictionary({{"notice_id", Value("1")}, {"current_user_id", Value("0")}, {"read", Value(0)}}),
                                Value::dictionary({{"notice_id", Value("2")}, {"current_user_id", Value("0")}, {"read", Value(1)}}),
                                Value::dictionary({{"notice_id", Value("3")}, {"current_user_id", Value("7")}, {"read", Value(0)}})}),
                  0, true);
  });
  Value unread = notices->getNoticeCount();
  // This is the number of result rows, not of notices. The count itself sits in that one row,
  // under a column named after the SQL expression.
  ASSERT_EQ(unread.count(), 1u);
  EXPECT_EQ(unread[0]["count(_notice_notice_id)"], Value(1));

  auto accounts = std::make_shared<AccountDAO>();
  offMain([&] {
    // The quote in the id would end a SQL string early if it were pasted into the statement, so
    // the removal below succeeds only if the id is handled as plain data.
    accounts->save(Value::dictionary({{"id", Value("a'1")}, {"isAutoLogin", Value("yes")}, {"loginTime", Value("5")}}), 0, true);
  });
  accounts->removeAccountWithId("a'1");
  EXPECT_EQ(count("_account"), 0u);
}

TEST_F(TableObjectsTest, TheAutomaticLoginsAccountAndThePlaceLookups) {
  // The current account is u1. The setters below write to its row, while the search for the last
  // account ignores it and finds u2.
  CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", Value("u1")}}));
  auto accounts = std::make_shared<AccountDAO>();
  auto provinces = std::make_shared<ProvinceDAO>();
  auto departments = std::make_shared<DepartmentDAO>();
  offMain([&] {
    // u3 logged in latest but not automatically, and u4 has no student row. That leaves u1 at 5
    // and u2 at 9, so u2 is the expected answer.
    accounts->save(Value::array({
                       Value::dictionary({{"id", "u1"}, {"isAutoLogin", "yes"}, {"loginTime", "5"}}),
                       Value::dictionary({{"id", "u2"}, {"isAutoLogin", "yes"}, {"loginTime", "9"}}),
                       Value::dictionary({{"id", "u3"}, {"isAutoLogin", "no"}, {"loginTime", "99"}}),
                       Value::dictionary({{"id", "u4"}, {"isAutoLogin", "yes"}, {"loginTime", "98"}}),
                   }),
                   0, true);
    // u4 has no student record: it cannot log in by itself.
    BaseDAO("_student").save(Value::array({Value::dictionary({{"user_id", "u1"}, {"name", "One"}}),
                                           Value::dictionary({{"user_id", "u2"}, {"name", "Two"}}),
                                           Value::dictionary({{"user_id", "u3"}, {"name", "Three"}})}),
                             0, true);
    provinces->save(Value::array({Value::dictionary({{"id", "p1"}, {"name", "A"}}),
                                  Value::dictionary({{"id", "p2"}, {"name", "B"}})}),
                    0, true);
    departments->save(Value::array({Value::dictionary({{"id", "d1"}, {"school_id", "s1"}}),
                                    Value::dictionary({{"id", "d2"}, {"school_id", "s1"}}),
                                    Value::dictionary({{"id", "d3"}, {"school_id", "s2"}})}),
                      0, true);
  });

  // The newest account that logs in by itself, with its student.
  accounts->searchLastAccount(700901);
  ASSERT_TRUE(waitForReports(700901));
  const Value last = reportsOf(700901)[0].arg;
  ASSERT_EQ(last.count(), 1u);
  EXPECT_EQ(last[0]["_account_id"].stringValue(), "u2");
  // The student's columns are joined onto the account row, which is why one result holds both
  // prefixes.
  EXPECT_EQ(last[0]["_student_name"].stringValue(), "Two");

  // The current user's own row only, the value bound as it is.
  accounts->setUserZazaUser("yes");
  accounts->setUserStuentNO("2014'01");
  drain();
  const Value u1 = rows("SELECT * FROM _account WHERE _account_id = 'u1'");
  EXPECT_EQ(u1[0]["_account_iswuxi"].stringValue(), "yes");
  EXPECT_EQ(u1[0]["_account_zaza_sno"].stringValue(), "2014'01");
  // Four accounts exist and just one has the value, so the update was limited to the current
  // user's row.
  EXPECT_EQ(rows("SELECT * FROM _account WHERE _account_iswuxi = 'yes'").count(), 1u);

  struct Case {
    const char* name;
    Value found;
    std::size_t rows;
  };
  // The lookups run while this array is built, before the loop starts, so the trace names only the
  // count check. If the last id were spliced into the SQL, its OR would match all three
  // departments; as a bound value it matches none.
  const Case cases[] = {
      {"every province", provinces->searchProvincewithType(0, true), 2},
      {"the departments of a school", departments->searchDepartmentByCollege("s1", 0, true), 2},
      {"a school without departments", departments->searchDepartmentByCollege("s9", 0, true), 0},
      {"a quote in the id", departments->searchDepartmentByCollege("s1' OR '1'='1", 0, true), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.found.count(), c.rows);
  }
  EXPECT_TRUE(departments->searchDepartmentByCollege("", 0, true).isNil());
}

}  // namespace
}  // namespace table_objects_test
