// The school directory records and table objects, the import of the school list that comes
// with the app, and the incremental school sync over loopback.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "TabrinCampusDatabase/DAO/CollegeDAO.h"
#include "TabrinCampusDatabase/DAO/ConcernedSchoolDAO.h"
#include "TabrinCampusDatabase/DAO/SchoolDao.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMConcernedSchool.h"
#include "TabrinData/DataModel/DMDepartment.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinData/MessageHandle/ResourceHandle/SchoolHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/SchoolListReader.h"
#include "Toolkit/FullPinyin.h"
#include "EngineTestSupport.h"
#include "StoreTestSupport.h"

namespace school_test {
namespace {

using base::Value;

// ---- records ----

TEST(SchoolDirectoryRecords, ConvertFromRowsAndServerDictionaries) {
  base::test::TaskEnvironment env;
  auto province = base::make<DMProvince>();
  province->convertFromDic(base::Json::parse(
      R"({"_province_id":"11","_province_name":"北京","_province_provinCity":"true"})"));
  EXPECT_EQ(province->provinCity, "true");
  // The same object is filled again from a dictionary without the province-city key, so the "true"
  // left by the row would show if it were not cleared. The numeric id 32 ends up as the text "32".
  province->convertFromServerDictionary(base::Json::parse(R"({"id":32,"name":"江苏"})"));
  EXPECT_EQ(province->provinceId, "32");
  EXPECT_EQ(province->provinCity, "") << "a missing key clears the field";

  auto city = base::make<DMCity>();
  city->convertFromServerDictionary(
      base::Json::parse(R"({"id":"3201","name":"南京","province_id":"32","time":"9"})"));
  EXPECT_EQ(city->provinceId, "32");
  EXPECT_EQ(city->time, "9");
  // The city still holds the time "9" from the server dictionary while this row says "5", so the
  // two sources can be told apart below.
  city->convertFromDBDic(base::Json::parse(
      R"({"_city_id":"3202","_city_name":"无锡","_city_city_provinceId":"32","_city_time":"5"})"));
  EXPECT_EQ(city->cityId, "3202");
  EXPECT_EQ(city->time, "9") << "the row's time is not read";

  auto college = base::make<DMCollege>();
  // Row keys and fields do not line up by name: `_college_type` fills `school_type`, and the key
  // with the doubled prefix, `_college_college_provinceId`, fills `provinceId`.
  college->convertFromDic(base::Json::parse(R"({"_college_id":"c","_college_name":"南京大学",
      "_college_type":"5","_college_group_id":"g","_college_city_id":"3201",
      "_college_college_provinceId":"32","_college_short_name":"南大"})"));
  EXPECT_EQ(college->school_type, "5");
  EXPECT_EQ(college->provinceId, "32");
  EXPECT_EQ(college->short_name, "南大");

  auto department = base::make<DMDepartment>();
  department->convertFromDic(base::Json::parse(
      R"({"_department_id":"d","_department_name":"物理系","_department_school_id":"c"})"));
  EXPECT_EQ(department->school_id, "c");
  EXPECT_EQ(department->name, "物理系");
}

// Each test gets an open store and a signed-in account. The account's id 20001 is what a parsed
// school carries as `user_id` when the server sends none.
class ConcernedSchoolTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    openStore();
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", "20001"}}));
  }
  void TearDown() override {
    StoreTest::TearDown();
  }
};

TEST_F(ConcernedSchoolTest, ServerReplyGivesTheRecommendedSchoolFirst) {
  Value reply = base::Json::parse(R"({"ssList":{
      "schoolList":[{"group_id":"g1","school_name":"甲","student_count":"30","type":5,"extra":1},
                    {"group_id":"g2","school_name":"乙","message_count":4}],
      "recommendSchool":{"group_id":"g0","school_name":"荐","province_name":"江苏","user_id":"9"}}})");
  // The recommended school comes last in the reply but is placed at index 0, and the two list
  // schools follow in their own order, which gives three. Type 1 marks the recommended one and
  // type 0 the others, so g1's own type 5 is overwritten.
  Value schools = DMConcernedSchool::parseServerDictionary(reply);
  ASSERT_EQ(schools.count(), 3u);
  auto first = schools[0].objectAs<DMConcernedSchool>();
  EXPECT_EQ(first->group_id, "g0");
  EXPECT_EQ(first->type, 1);
  EXPECT_EQ(first->user_id, "9") << "a server user_id replaces the current user";
  auto second = schools[1].objectAs<DMConcernedSchool>();
  EXPECT_EQ(second->type, 0) << "set after the server's own type";
  EXPECT_EQ(second->student_count, 30);
  EXPECT_EQ(second->user_id, "20001");
  // The g2 entry has no such key, so the number reads 0.
  EXPECT_EQ(schools[2].objectAs<DMConcernedSchool>()->field, 0);
  EXPECT_TRUE(second->valueForKey("extra").isNil()) << "an unknown key is dropped";

  // Either part may be missing: without a recommended school only the list entries remain, and an
  // empty reply gives an empty array.
  EXPECT_EQ(DMConcernedSchool::parseServerDictionary(
                base::Json::parse(R"({"ssList":{"schoolList":[{"group_id":"g"}]}})")).count(), 1u);
  EXPECT_EQ(DMConcernedSchool::parseServerDictionary(Value::dictionary()).count(), 0u);

  // Rows from the live column list; they save and read back into equal schools.
  Value rows = DMConcernedSchool::parseData(schools);
  ASSERT_EQ(rows.count(), 3u);
  EXPECT_EQ(rows[0]["_concerned_school_type"], Value(1));
  EXPECT_EQ(rows[0]["_concerned_school_province_name"], Value("江苏"));
  // A text field that the server did not send leaves its column out of the row altogether. Row 1
  // is g1, which came without a province name.
  EXPECT_FALSE(rows[1].dictionaryRef()->contains("_concerned_school_province_name"));
  EXPECT_FALSE(rows[0].dictionaryRef()->contains("_extend1"));
  auto dao = std::make_shared<ConcernedSchoolDAO>();
  // The rows are saved off the main thread, then parsed back into schools and turned into rows
  // again. Comparing whole row arrays checks values, left-out columns and order in one step.
  offMain([&] { dao->save(rows, 0, true); });
  Value back = DMConcernedSchool::parseDBArray(dao->search(Value(), 0, true));
  ASSERT_EQ(back.count(), 3u);
  EXPECT_EQ(DMConcernedSchool::parseData(back), rows);

  // A lone school is accepted in place of an array and gives one row.
  EXPECT_EQ(DMConcernedSchool::parseData(schools[0]).count(), 1u);
  EXPECT_EQ(DMConcernedSchool::parseData(Value::array({schools[0], Value("x")})).count(), 0u)
      << "the last element is no school";
  EXPECT_EQ(DMConcernedSchool::parseData(Value::array()).count(), 0u);
}

TEST_F(ConcernedSchoolTest, CollegeSearchesMatchTheirColumnAndLevel) {
  auto dao = std::make_shared<CollegeDAO>();
  offMain([&] {
    // Within types 4 and 3, one row has the wanted province with another city and the other has
    // the wanted city with another province, so each search can find just one of them. With "C",
    // the middle school search 'by province' finds m2 through its city; no province is "C", so a
    // search on the province column would find nothing.
    dao->save(base::Json::parse(R"([
        {"_college_id":"u1","_college_college_provinceId":"P","_college_city_id":"C","_college_type":"5"},
        {"_college_id":"m1","_college_college_provinceId":"P","_college_city_id":"X","_college_type":"4"},
        {"_college_id":"m2","_college_college_provinceId":"Y","_college_city_id":"C","_college_type":"4"},
        {"_college_id":"h1","_college_college_provinceId":"P","_college_city_id":"X","_college_type":"3"},
        {"_college_id":"h2","_college_college_provinceId":"Y","_college_city_id":"C","_college_type":"3"}])"),
              0, true);
  });
  using Search = Value (CollegeDAO::*)(const std::string&, int, bool);
  struct Case {
    const char* name;
    Search search;
    const char* id;
    const char* found;
  };
  const Case cases[] = {
      {"colleges of a province", &CollegeDAO::searchCollegeByProvinceId, "P", "u1"},
      {"colleges of a city", &CollegeDAO::searchCollegeByCityId, "C", "u1"},
      {"middle schools 'by province' match the city", &CollegeDAO::searchMidCollegeByProvinceId, "C", "m2"},
      {"middle schools 'by id' match the province", &CollegeDAO::searchMidCollegeByTheId, "P", "m1"},
      {"high schools 'by province' match the city", &CollegeDAO::searchHighSchoolByProvinceId, "C", "h2"},
      {"high schools 'by id' match the province", &CollegeDAO::searchHighSchoolByTheId, "P", "h1"},
  };
  for (const auto& c : cases) {
    // The extra parentheses are needed because a call binds tighter than `.*`; the member function
    // has to be picked before the arguments are applied.
    Value rows = ((*dao).*(c.search))(c.id, 0, true);
    ASSERT_EQ(rows.count(), 1u) << c.name;
    EXPECT_EQ(rows[0]["_college_id"], Value(c.found)) << c.name;
    // An empty id gives nil rather than an array without rows.
    EXPECT_TRUE(((*dao).*(c.search))("", 0, true).isNil()) << c.name;
  }
}

// ---- the bundled list ----

TEST(SchoolStamps, CompareAsNumbersWhenBothAreIntegers) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // "010" equals "10" only as a number. 1398873600001 against 999999999999 would come out the
  // other way round as text, and both are too large for 32 bits. "10a" and the empty string are no
  // integers, so those pairs compare as text: '9' sorts after '1', and the empty string before
  // "0".
  const Case cases[] = {
      {"9", "10", -1}, {"10", "9", 1}, {"010", "10", 0}, {"1398873600000", "1398873600000", 0},
      {"1398873600001", "999999999999", 1}, {"abc", "abd", -1}, {"9", "10a", 1}, {"", "0", -1},
  };
  for (const auto& c : cases) {
    const int got = SchoolHandler::compareStamps(c.a, c.b);
    // Only the sign of the result counts, so it is reduced to -1, 0 or 1 before the comparison.
    EXPECT_EQ((got > 0) - (got < 0), c.order) << c.a << " vs " << c.b;
  }
}

TEST(SchoolSearchKey, MixesInitialsFullPinyinAndCharacters) {
  // The key holds the initials, the joined readings, and then each reading followed by its
  // character: "zs", "zhangsan", "zhang 张san 三", with a space around each part. Without exactly
  // one reading per character, the name itself stands in all three places.
  EXPECT_EQ(FullPinyin::mixedPinyin("张三", "zhang san"), " zs zhangsan zhang 张san 三 ");
  EXPECT_EQ(FullPinyin::mixedPinyin("北大", ""), " 北大 北大 北大 ") << "no readings";
  EXPECT_EQ(FullPinyin::mixedPinyin("北大", "bei"), " 北大 北大 北大 ") << "not one per character";
  // A character that equals its own reading is written once, so the last part is "A" and then "da
  // 大".
  EXPECT_EQ(FullPinyin::mixedPinyin("A大", "A da"), " Ad Ada Ada 大 ");
}

TEST(SchoolListReader, TakesTheFirstThreePiecesOfEachLine) {
  struct Case {
    const char* line;
    const char* id;
    const char* name;
    const char* pinyin;
  };
  // Pieces after the third are dropped, and a missing or empty third piece falls back to the name.
  // In 11005 two readings meet a name without characters, so the empty name is repeated three
  // times and only the four separating spaces remain. An empty id is passed on, and a carriage
  // return at the end of the line is stripped.
  const Case cases[] = {
      {"11001,北京大学,bei jing da xue", "11001", "北京大学", " bjdx beijingdaxue bei 北jing 京da 大xue 学 "},
      {"11002,北京大学,bei jing da xue,extra,more", "11002", "北京大学", " bjdx beijingdaxue bei 北jing 京da 大xue 学 "},
      {"11003,北大", "11003", "北大", " 北大 北大 北大 "},
      {"11004,北大,", "11004", "北大", " 北大 北大 北大 "},
      {"11005,,bei da", "11005", "", "    "},
      {",张三,zhang san", "", "张三", " zs zhangsan zhang 张san 三 "},
      {"11006,张三,zhang san\r", "11006", "张三", " zs zhangsan zhang 张san 三 "},
  };
  // All in one text, each case after a line of one piece that is skipped: the reader keeps
  // nothing of one line in the next.
  std::string text = "1\n";
  for (const auto& c : cases) text += std::string("skipped\n") + c.line + "\n";
  std::istringstream in(text);
  SchoolListReader reader(in);
  ASSERT_EQ(reader.readStamp(), std::optional<std::string>("1"));
  // One record is reused for all lines. 11003 has no readings and follows a line that has them, so
  // a key left over from that line would show there.
  SchoolListReader::School school;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(reader.next(school), SchoolListReader::Result::School);
    EXPECT_EQ(school.id, c.id);
    EXPECT_EQ(school.name, c.name);
    EXPECT_EQ(school.pinyin, c.pinyin);
  }
  EXPECT_EQ(reader.next(school), SchoolListReader::Result::End);
}

// Records what the handler chain asks of the request engine.
class RecordingEngine : public RequestEngineCalls::Backend {
 public:
  bool sendRequest(const Value& url, int type, const TaskHook&) override {
    std::lock_guard<std::mutex> lock(mutex);
    gets.push_back({type, url.stringValue()});
    return true;
  }
  void cancelRequest(const std::string&, const std::string&) override {}
  void request(const std::string&, const std::string&, int) override {}
  void postRequest(const Value&, int) override {}
  void resendTaskByTaskId(const std::string&, int) override {}
  void setVersionMark(const std::string&) override {}
  Value searchSynAfterWithURL(const Value&) override { return {}; }
  // A copy is returned, so the caller can index it after the lock is released.
  std::vector<std::pair<int, std::string>> sent() {
    std::lock_guard<std::mutex> lock(mutex);
    return gets;
  }
  std::mutex mutex;
  std::vector<std::pair<int, std::string>> gets;
};

class SchoolImportTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The sync URL is built on this base, and `syncURL` below repeats it, so the two must change
    // together.
    base::Settings::set("api_base", Value("https://api.example.test:8443"));
    engine_ = std::make_shared<RecordingEngine>();
    RequestEngineCalls::setBackendForTesting(engine_);
    CampusSingleton::sharedInstance();  // the core handler joins the bus
    openStore();
  }
  void TearDown() override {
    // Pending work is finished while the recording engine, the resource folder and the settings
    // are still in place; undoing them first would let late tasks run against other ones.
    env_.runUntilIdle();
    RequestEngineCalls::setBackendForTesting(nullptr);
    base::Bundle::setResourcePathForTesting("");
    base::Settings::reset();
    StoreTest::TearDown();
  }

  // Runs one load to its sync request; returns the sync URL.
  std::string load() {
    // The count is taken before the load, so that a second load in the same test waits for its own
    // request and is not satisfied by an earlier one.
    const std::size_t before = engine_->sent().size();
    base::make<SchoolHandler>()->loadSchoolList();
    EXPECT_TRUE(env_.runUntil([&] { return engine_->sent().size() > before; }));
    // The request may go out before the loading mark is cleared. Draining the queue matters
    // because a load asked for while the mark is set is dropped.
    env_.runUntilIdle();
    EXPECT_FALSE(SchoolHandler::isLoading());
    return engine_->sent().empty() ? "" : engine_->sent().back().second;
  }
  // A resource folder of our own holding `text` as the school list.
  void useResource(const std::string& text) {
    // The counter gives each call a new folder, so a test can switch lists in a loop. A failed
    // assertion here leaves only this helper, and the test itself goes on.
    const std::string dir = env_.appRoot() + "/res" + std::to_string(++resources_);
    ASSERT_TRUE(base::FileUtil::createDirectory(dir));
    ASSERT_TRUE(base::FileUtil::writeFile(dir + "/school_list.txt", text));
    base::Bundle::setResourcePathForTesting(dir);
  }
  static std::string syncURL(const std::string& after) {
    return "https://api.example.test:8443/0/campus/school/time?after=" + after;
  }
  Value stamp() { return base::UserDefaults::standard().objectForKey(SchoolHandler::kStampKey); }
  // Gives nil unless exactly one row has the id, so a duplicate reads the same as a missing
  // school.
  Value school(const std::string& id) {
    Value r = rows("SELECT * FROM _school WHERE _school_id = '" + id + "'");
    return r.count() == 1 ? r[0] : Value();
  }

  std::shared_ptr<RecordingEngine> engine_;
  int resources_ = 0;
};

TEST_F(SchoolImportTest, BundledListIsImportedOnceThenOnlySynced) {
  const auto path = base::Bundle::pathForResource("school_list", "txt");
  ASSERT_TRUE(path);
  const std::string text = base::FileUtil::readFile(*path).value_or("");
  const auto lines = base::split(text, "\n");
  const std::string fileStamp = lines[0];
  // For example, "5\n1,A\n2,B\n" splits into four pieces and holds two schools. The count is right
  // only while the list ends in a line break and has no line that the reader skips.
  const std::size_t schools = lines.size() - 2;  // the stamp, and the empty piece after the last break
  ASSERT_GE(schools, 100u);

  EXPECT_EQ(load(), syncURL(fileStamp));
  EXPECT_EQ(stamp(), Value(fileStamp));
  EXPECT_EQ(count("_school"), schools);
  Value pku = school("11001");
  EXPECT_EQ(pku["_school_name"], Value("北京大学"));
  EXPECT_EQ(pku["_school_pin_yin"], Value(" bjdx beijingdaxue bei 北jing 京da 大xue 学 "));
  EXPECT_EQ(pku["_school_disabled"], Value("false"));
  EXPECT_EQ(reportsOf(SchoolHandler::kImportedMessage).size(), 1u);

  // The same stamp again: nothing is imported, the sync starts from the stored stamp.
  offMain([] { BaseDAO("_school").excute("DELETE FROM _school WHERE _school_id = '11001'", 0, true); });
  EXPECT_EQ(load(), syncURL(fileStamp));
  // The deleted row serves as a probe: another import would have brought it back.
  EXPECT_TRUE(school("11001").isNil());
  EXPECT_EQ(count("_school"), schools - 1);
}

TEST_F(SchoolImportTest, ListIsWrittenInBatchesWithItsValuesBound) {
  std::string text = "10\n";
  for (int i = 1; i <= 450; ++i) text += base::format("%d,School %d\n", i, i);
  text += "no-comma line\n";
  // The quotes and the SQL text in these two names would upset a statement pasted together from
  // strings; bound values come back unchanged. The fourth piece is dropped, and the line without a
  // comma adds no row, so 450 and 2 make 452.
  text += "900,Xi'an \"Jiaotong\" University,xi an,ignored\n";
  text += "901,Robert'); DROP TABLE _school;--\n";
  useResource(text);
  base::UserDefaults::standard().setObject(SchoolHandler::kStampKey, Value("9"));

  EXPECT_EQ(load(), syncURL("10")) << "9 is older than 10 as a number";
  EXPECT_EQ(count("_school"), 452u);
  EXPECT_EQ(school("900")["_school_name"], Value("Xi'an \"Jiaotong\" University"));
  EXPECT_EQ(school("901")["_school_name"], Value("Robert'); DROP TABLE _school;--"));
  EXPECT_EQ(school("450")["_school_name"], Value("School 450"));
  EXPECT_EQ(stamp(), Value("10"));
}

TEST_F(SchoolImportTest, ALastLineWithoutALineBreakIsANormalLine) {
  // The last line has as many pieces as the lines before it, three in the first text and two in
  // the second, and so counts as whole without its line break.
  for (const char* text : {"20\n1,A,a\n2,B,b\n3,C,c", "20\n1,A\n2,B\n3,C\r"}) {
    SCOPED_TRACE(text);
    useResource(text);
    // The first pass stores 20, and an equal stamp would skip the import, so the older stamp is
    // put back each time.
    base::UserDefaults::standard().setObject(SchoolHandler::kStampKey, Value("5"));
    EXPECT_EQ(load(), syncURL("20"));
    // Both passes use the ids 1 to 3. Three rows after the second one show that an import starts
    // from an emptied table.
    EXPECT_EQ(count("_school"), 3u);
    EXPECT_EQ(school("3")["_school_name"], Value("C"));
    EXPECT_EQ(stamp(), Value("20")) << "the next start does not import again";
  }
}

TEST_F(SchoolImportTest, UnreadableListsLeaveTheStampAlone) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t rowsAfter;
  };
  const std::string longLine = "7," + std::string(1100, 'x') + "\n";
  // An unterminated last line with fewer pieces than the lines before it counts as cut off: "3,C"
  // after lines of three pieces, or "3" after lines of two. For the long line and the bytes that
  // are not UTF-8, reading stops at the bad line, so "3,C" after the long one is not stored.
  const Case cases[] = {
      {"cut short in its last line", "20\n1,A,a\n2,B,b\n3,C", 2},
      {"cut inside the id of its last line", "20\n1,A\n2,B\n3", 2},
      {"a line too long", "20\n1,A\n" + longLine + "3,C\n", 1},
      {"not UTF-8", "20\n1,A\n2,\xff\xfe\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useResource(c.text);
    base::UserDefaults::standard().setObject(SchoolHandler::kStampKey, Value("5"));
    // The table now holds only part of the list, and changes since 5 would not fill the gap, so
    // the sync asks from 0 although 5 is still stored.
    EXPECT_EQ(load(), syncURL("0"));
    EXPECT_EQ(count("_school"), c.rowsAfter) << "what was read before stays";
    EXPECT_EQ(stamp(), Value("5")) << "the next start imports again";
  }

  // An empty file and a first line of blanks both give no stamp. The stored 5 is the one set in
  // the last pass above.
  for (const char* bad : {"", "   \n1,A\n"}) {
    useResource(bad);
    EXPECT_EQ(load(), syncURL("0")) << "no stamp: synced from the start";
    EXPECT_EQ(stamp(), Value("5"));
  }
}

TEST_F(SchoolImportTest, ABatchThatCannotBeWrittenEndsTheImportAndLeavesTheStampAlone) {
  // The third batch holds an id already written: the first two batches stay, none of the
  // third is written.
  std::string text = "20\n";
  for (int i = 1; i <= 450; ++i) text += base::format("%d,School %d\n", i == 420 ? 7 : i, i);
  useResource(text);
  base::UserDefaults::standard().setObject(SchoolHandler::kStampKey, Value("5"));

  EXPECT_EQ(load(), syncURL("0"));
  EXPECT_EQ(count("_school"), 2 * SchoolHandler::kBatchSize);
  // The failing line carries the name "School 420", so this name shows that the earlier row was
  // not replaced.
  EXPECT_EQ(school("7")["_school_name"], Value("School 7"));
  // This school stands before the failing line in the same batch, so its absence shows that the
  // batch is undone as a whole.
  EXPECT_TRUE(school("401").isNil());
  EXPECT_EQ(stamp(), Value("5")) << "the next start imports again";
  EXPECT_TRUE(reportsOf(SchoolHandler::kImportedMessage).empty());
}

TEST_F(SchoolImportTest, ASecondLoadWhileOneRunsIsDropped) {
  // The list is a pipe, so the first import waits at its opening until the second load has
  // been asked for: a tiny list could otherwise be imported before the second call.
  const std::string dir = env_.appRoot() + "/pipe";
  ASSERT_TRUE(base::FileUtil::createDirectory(dir));
  const std::string list = dir + "/school_list.txt";
  ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
  base::Bundle::setResourcePathForTesting(dir);
  base::make<SchoolHandler>()->loadSchoolList();
  base::make<SchoolHandler>()->loadSchoolList();
  int writer = -1;
  // Opening a pipe for writing without blocking fails until someone has it open for reading, so
  // success means that the import has reached its opening. A blocking open would stall this thread
  // instead of letting the environment run its tasks.
  ASSERT_TRUE(env_.runUntil([&] { return (writer = ::open(list.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }))
      << "the first import opens the list";
  const std::string text = "3\n1,A\n";
  // The text is small enough for the pipe to take in one write. Closing the writer afterwards
  // gives the import its end of file.
  ASSERT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(writer);
  ASSERT_TRUE(env_.runUntil([&] { return !engine_->sent().empty(); }));
  // Gives a request from the second load the chance to turn up before the count is checked.
  env_.runUntilIdle();
  EXPECT_EQ(engine_->sent().size(), 1u);
}

// ---- the server's changes over loopback ----

// The root, as the app shell's root is: unclaimed school changes go to the core plug-in.
class SchoolRoot : public enginetest::ResultScreen {
 public:
  bool handleMessage(int type, int result, Value arg) override {
    // The base class notes the message first, which is how the test later finds the saved message
    // in `results`. Its return value is not used, as this root reports everything as handled.
    ResultScreen::handleMessage(type, result, arg);
    if (type == MiscExtension::kSchoolChangesMessage) {
      std::make_shared<MiscExtension>()->handleOnRootController(nullptr, type, result, arg);
    }
    return true;
  }
};

class SchoolSyncTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Clears a stamp stored earlier, which could make the load skip its import.
    base::UserDefaults::resetStandardForTesting();
    // Removing the extensions first leaves exactly one `MiscExtension` registered, however many
    // tests ran before.
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
    Global::resetForTesting();
    root_ = base::make<SchoolRoot>();
    CampusSingleton::sharedInstance();
    DataBaseManager::sharedInstance();
  }
  void TearDown() override {
    // Work still under way may report to the root, so it has to finish before the root is
    // released.
    settle();
    root_.reset();
    EngineTest::TearDown();  // releases the core in its one order
  }
  std::shared_ptr<SchoolRoot> root_;
};

TEST_F(SchoolSyncTest, ServerChangesAddAndRemoveSchoolsAfterTheImport) {
  int asked = 0;
  route("GET", "/0/campus/school/time", [&](const enginetest::RecordedRequest&, const enginetest::DemoServer::Params&) {
    ++asked;
    // 99001 is not in the bundled list and comes without readings; 11001 is in the list and is
    // disabled here. One reply thus covers both an addition and a removal.
    return enginetest::DemoReply::json(R"({"status":"0","schools":{"schools":[
        {"id":"99001","name":"新大学","type":"5","disabled":"false"},
        {"id":"11001","name":"北京大学","disabled":"true"}]}})");
  });
  base::make<SchoolHandler>()->loadSchoolList();
  // The saved message comes only after the whole bundled list is imported, the sync request
  // answered and the changes written, so the wait spans all of these steps.
  ASSERT_TRUE(env_.runUntil([&] {
    for (const auto& r : root_->results)
      if (r.type == MiscExtension::kSchoolsSavedMessage) return true;
    return false;
  }, 20.0));
  settle();

  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(base::UserDefaults::standard().stringForKey(SchoolHandler::kStampKey).empty());
  auto rows = [](const std::string& sql) {
    return DataBaseManager::sharedInstance()->query(sql, Value(), 0, true);
  };
  Value added = rows("SELECT * FROM _school WHERE _school_id = '99001'");
  ASSERT_EQ(added.count(), 1u);
  EXPECT_EQ(added[0]["_school_name"], Value("新大学"));
  // The layout is the same as for an imported school: the initials of xin, da and xue, the joined
  // readings, then each reading with its character.
  EXPECT_EQ(added[0]["_school_pin_yin"], Value(" xdx xindaxue xin 新da 大xue 学 "))
      << "a school from the server gets its search key from the pinyin tables";
  EXPECT_EQ(rows("SELECT * FROM _school WHERE _school_id = '11001'").count(), 0u)
      << "a disabled school is removed";
  // A neighbour from the bundled list is still there, so the import did run and the removal took
  // only the school it named.
  EXPECT_EQ(rows("SELECT * FROM _school WHERE _school_id = '11002'").count(), 1u);
}

}  // namespace
}  // namespace school_test
