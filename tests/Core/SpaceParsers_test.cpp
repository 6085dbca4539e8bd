// The timeline parsers: a recorded timeline reply mixing plain, deleted, duel and
// hand-holding posts becomes rows, the rows go through the "_space_personal" table and back
// into records, and those records match the direct server conversion of the same messages,
// except where the parser is known to read a message differently.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/BreakAreaDao.h"
#include "TabrinCampusDatabase/DAO/PKAreaDAO.h"
#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "StoreTestSupport.h"

namespace space_parsers_test {
namespace {

using base::Value;

Value json(const std::string& text) { return base::Json::parse(text); }

// Creates the personal-space table the way the space plug-in does.
class SpaceTablesExtension : public TabrinExtension {
 public:
  std::string extensionName() const override { return "SpaceTablesExtension"; }
  int extensionID() const override { return 14; }
  void updateDBOnLaunching(TFDatabase& db) override { PersonalSpaceDAO::createTable(db); }
};

// A timeline page as the server sends it. Files travel as JSON texts in "object_data".
const char* kTimeline = R"({"myspace":{"messages":[
 {"message":"p1","owner":"u1","space_type":0,"message_type":0,"delete":"false",
  "messageInfo":{"19":"true"},
  "realtimeInfo":{"commendation_count":2,"comment_count":3,"share_count":1},
  "content":{"publisher":"u2","name":"Ann","avatar":"http://a/2","time":"1400000000123",
   "update":"1400000100000","home":"1","count":9,"content":[
    {"type":0,"message":"first"},
    {"type":0,"message":"second"},
    {"type":12,"message":"T"},
    {"type":7,"object_data":"{\"file_id\":\"f1\",\"uri\":\"http://f/1\",\"type\":3,\"user_id\":\"u2\"}"},
    {"type":24,"object_data":"{\"name\":\"smile\",\"src\":\"http://e/1\"}"},
    {"type":42,"message":"words"},
    {"type":7,"object_data":"{\"file_id\":\"f2\",\"uri\":\"http://f/2\",\"type\":6,\"meta_data\":{\"duration\":4}}"}]}},
 {"message":"p2","owner":"u1","message_type":0,"delete":true,
  "content":{"publisher":"u1","time":"1400000000000","content":[{"type":0,"message":"gone"}]}},
 {"message":"d1","owner":"u1","space_type":0,"message_type":4000,
  "messageInfo":{"1":"2"},
  "realtimeInfo":{"commendation_count":"5","comment_count":"6","share_count":"7"},
  "otherUsers":[{"id":"u1","name":"Owner"},{"id":"u3","name":"Cal","avatar":"http://a/3"}],
  "userVoteInfo":{"u2":3,"u3":1},
  "content":{"publisher":"u2","name":"Ann","avatar":"http://a/2","time":"1401000000000",
   "update":"1401000000000","content":[
    {"type":25,"item":"u2"},
    {"type":0,"item":"u2","message":"mine"},
    {"type":0,"item":"u3","message":"yours"},
    {"type":7,"object_data":"{\"file_id\":\"a1\",\"uri\":\"http://f/a1\",\"type\":3,\"user_id\":\"u2\"}"},
    {"type":7,"object_data":"{\"file_id\":\"b1\",\"uri\":\"http://f/b1\",\"type\":5,\"user_id\":\"u3\"}"},
    {"type":24,"object_data":"{\"name\":\"duel\",\"src\":\"http://e/2\"}"}]}},
 {"message":"d2","owner":"u1","message_type":4000,
  "content":{"publisher":"u2","time":"1401000000000","content":[{"type":0,"item":"u2","message":"x"}]}},
 {"message":"h1","owner":"u1","space_type":0,"message_type":13,
  "realtimeInfo":{"commendation_count":"1","comment_count":"0","share_count":"0"},
  "otherUsers":[{"id":"u1","sex":"2","birthday":"1995-03-02","constellation":"11","verifyState":"1"},
                {"id":"u4","name":"Dan","sex":"1"}],
  "content":{"publisher":"u1","name":"Owner","avatar":"http://a/1","time":"1402000000000",
   "update":"1402000000000","content":[
    {"type":0,"item":"u1","message":"hold my hand"},
    {"type":0,"item":"u4","message":"ok"},
    {"type":24,"object_data":"{\"name\":\"heart\",\"src\":\"http://e/3\"}"}]}},
 {"message":"h2","message_type":13,"content":{"publisher":"u1","content":[]}},
 {"message":"p3","owner":"u1","space_type":0,"message_type":0,
  "content":{"publisher":"u1","name":"Owner","time":"1403000000000","count":5,"content":[
    {"type":14},
    {"type":0,"message":"look"},
    {"type":12,"message":"Title"},
    {"type":40,"item":"8","message":"ball"},
    {"type":53,"message":"http://link"}]}},
 {"message":"p4","owner":"u1","space_type":0,"message_type":15,
  "realtimeInfo":{"commendation_count":"0","comment_count":"1","share_count":"0"},
  "content":{"publisher":"u1","time":"1404000000000","content":[
    {"type":12,"message":"Topic"},{"type":0,"message":"body"}]}}
]}})";

// What a timeline shows of a post, as one comparable dictionary.
Value view(const DMPersonalSpace& s) {
  Value files = Value::array();
  if (auto list = s.contentArray.arrayRef())
    for (const auto& item : *list) files.append(Value(item.objectAs<ContentInfo>()->contentItem));
  Value emoji = Value::array();
  if (auto list = s.emoArray.arrayRef())
    for (const auto& emo : *list) emoji.append(Value(emo.objectAs<DMEmo>()->name));
  return Value::dictionary({
      {"messageId", Value(s.messageId)},
      {"owner", Value(s.owner)},
      {"publisher", Value(s.publisher)},
      {"name", Value(s.name)},
      {"avatar", Value(s.avatar)},
      {"content", Value(s.content())},
      {"time", Value(s.time())},
      {"update", Value(s.update)},
      {"messageType", Value(s.messageType)},
      {"spaceType", Value(s.spaceType)},
      {"isShared", Value(s.isShared)},
      {"isHome", Value(s.isHome)},
      {"counts", Value::array({Value(s.commendationCount), Value(s.commentCount),
                               Value(s.shareCount)})},
      {"files", files},
      {"emoji", emoji},
      {"messageInfo", s.messageInfo},
      {"extendInfo", s.extendInfo},
      {"shareMessage", Value(s.shareMessage)},
  });
}

class SpaceParsersTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    TabrinAppDelegate::addExtension(std::make_shared<SpaceTablesExtension>());
    openStore();
  }
  Value saveAndReadBack(BaseDAO& dao, const Value& rows, const std::string& sql) {
    dao.save(rows, 700901, false);
    EXPECT_TRUE(waitForReports(700901, ++saves_));
    return this->rows(sql);
  }
  std::size_t saves_ = 0;
};

TEST_F(SpaceParsersTest, TimelineThroughTheTableMatchesTheServerConversion) {
  const Value reply = json(kTimeline);
  const Value messages = reply.valueForKeyPath("myspace.messages");
  const Value rows = DMPersonalSpace::parseSpace(reply);
  // The deleted post, the duel without its owner item and the ownerless hand-holding post
  // are left out; the rest keep the reply's order.
  ASSERT_EQ(rows.count(), 5u);
  std::vector<std::string> ids;
  for (const auto& row : *rows.arrayRef()) ids.push_back(row["message"].stringValue());
  EXPECT_EQ(ids, (std::vector<std::string>{"p1", "d1", "h1", "p3", "p4"}));

  PersonalSpaceDAO dao;
  const Value stored =
      saveAndReadBack(dao, rows, "SELECT * FROM _space_personal ORDER BY rowid");
  ASSERT_EQ(stored.count(), 5u);

  // Server message index -> stored row index, and what the parser reads differently.
  struct Case {
    std::size_t message;
    std::size_t row;
    std::vector<std::pair<const char*, Value>> parserReads;
  };
  const std::vector<Case> cases = {
      // The parser takes the first text and keeps the share message.
      {0, 0, {{"content", Value("T\nfirst")}, {"shareMessage", Value("words")}}},
      // Both the share mark's items and the shared object's keys; the comment count falls
      // back to the content's count.
      {6, 3, {{"extendInfo", Value()}, {"counts", json("[0,5,0]")}}},
      // The title goes before the text for every message kind.
      {7, 4, {{"content", Value("Topic\nbody")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(messages[c.message]["message"].stringValue());
    auto direct = base::make<DMPersonalSpace>();
    direct->convertFromServerDictionary(messages[c.message]);
    auto read = base::make<DMPersonalSpace>();
    read->convertFromSpaceDBDic(stored[c.row], 0);
    Value expected = view(*direct);
    for (const auto& [key, value] : c.parserReads) expected.set(key, value);
    Value actual = view(*read);
    if (expected["extendInfo"].isNil()) actual.removeKey("extendInfo");
    EXPECT_EQ(actual, expected);
    // The row knows its month; the server form has none.
    EXPECT_EQ(read->month.size(), 7u);
    EXPECT_EQ(direct->month, "");
  }

  auto withShare = base::make<DMPersonalSpace>();
  withShare->convertFromSpaceDBDic(stored[3], 0);
  EXPECT_EQ(withShare->extendInfo["sharedContents"].count(), 5u);
  EXPECT_EQ(withShare->extendInfo["item"], Value("8"));
  EXPECT_EQ(withShare->extendInfo["shareLink"], Value("http://link"));
  EXPECT_EQ(withShare->content(), "look");  // a link keeps the title out
  EXPECT_EQ(withShare->getTheLuckyNumber(), Value("8"));
  EXPECT_EQ(stored[0]["_space_personal_month"], Value("2014-05"));
}

TEST_F(SpaceParsersTest, DuelRowSplitsTheEntriesAndReadsBackAsADuel) {
  const Value messages = json(kTimeline).valueForKeyPath("myspace.messages");
  const Value row = DMPersonalSpace::parsePKSpace(messages[2]);
  ASSERT_TRUE(row.isDictionary());
  EXPECT_EQ(row["content"], Value("mine"));
  EXPECT_EQ(json(row["attachment"].string())[0]["contentItem"], Value("a1"));
  // The post lives in u1's space but was published by u2: the publisher's name goes.
  EXPECT_FALSE(row["name"].isPresent());
  EXPECT_FALSE(row["avatar"].isPresent());
  const Value extension = json(row["extend_info"].string());
  EXPECT_EQ(extension["pk_owner"], Value("u2"));
  EXPECT_EQ(extension["challenger_message"], Value("yours"));
  EXPECT_EQ(extension["challenger_contentArray"][0]["contentItem"], Value("b1"));
  EXPECT_EQ(extension["otherUser"]["id"], Value("u3"));
  EXPECT_EQ(extension["userVoteInfo"], json(R"({"u2":3,"u3":1})"));
  EXPECT_EQ(row["messageInfo"], Value(R"({"1":"2"})"));
  EXPECT_TRUE(DMPersonalSpace::parsePKSpace(messages[3]).isNil());

  // Through both tables, read back by the duel post's own readers.
  PersonalSpaceDAO spaceDao;
  const Value personal = saveAndReadBack(spaceDao, Value::array({row}),
                                         "SELECT * FROM _space_personal");
  PKAreaDAO areaDao;
  const Value area =
      saveAndReadBack(areaDao, Value::array({row}), "SELECT * FROM _pk_area");
  ASSERT_EQ(personal.count(), 1u);
  ASSERT_EQ(area.count(), 1u);
  EXPECT_EQ(personal[0]["_space_personal_special_emo"], area[0]["_pk_area_special_emo"]);
  EXPECT_EQ(json(area[0]["_pk_area_special_emo"].string())[0]["name"], Value("duel"));

  auto direct = base::make<DMPKSpace>();
  direct->convertFromServerDictionary(messages[2]);
  auto fromPersonal = base::make<DMPKSpace>();
  fromPersonal->convertFromSpaceDBDic(personal[0]);
  EXPECT_EQ(fromPersonal->messageId, direct->messageId);
  EXPECT_EQ(fromPersonal->pk_owner, direct->pk_owner);
  EXPECT_EQ(fromPersonal->content(), direct->content());
  EXPECT_EQ(fromPersonal->challenger_message, direct->challenger_message);
  EXPECT_EQ(fromPersonal->challenger_contentArray.count(),
            direct->challenger_contentArray.count());
  EXPECT_EQ(fromPersonal->contentArray.count(), direct->contentArray.count());
  EXPECT_EQ(fromPersonal->commentCount, direct->commentCount);
}

TEST_F(SpaceParsersTest, HandHoldingRowCarriesTheOwnersProfile) {
  const Value messages = json(kTimeline).valueForKeyPath("myspace.messages");
  const Value row = DMPersonalSpace::parseBreakSpace(messages[4]);
  ASSERT_TRUE(row.isDictionary());
  EXPECT_EQ(row["content"], Value("hold my hand"));
  EXPECT_EQ(row["name"], Value("Owner"));  // never removed here
  const Value extension = json(row["extend_info"].string());
  EXPECT_EQ(extension["pk_owner"], Value("u1"));
  EXPECT_EQ(extension["challenger_message"], Value("ok"));
  EXPECT_EQ(extension["otherUser"]["id"], Value("u4"));
  EXPECT_FALSE(extension["challenger_contentArray"].isPresent());
  EXPECT_TRUE(DMPersonalSpace::parseBreakSpace(messages[5]).isNil());

  BreakAreaDao dao;
  const Value stored = saveAndReadBack(dao, Value::array({row}), "SELECT * FROM _break_area");
  ASSERT_EQ(stored.count(), 1u);
  const std::vector<std::pair<const char*, const char*>> columns = {
      {"_break_area_sex", "2"},
      {"_break_area_birthday", "1995-03-02"},
      {"_break_area_constellation", "11"},
      {"_break_area_verifyState", "1"},
      {"_break_area_owner", "u1"},
      {"_break_area_month", "2014-06"},
  };
  for (const auto& [column, expected] : columns) EXPECT_EQ(stored[0][column], Value(expected)) << column;
  EXPECT_EQ(json(stored[0]["_break_area_special_emo"].string())[0]["name"], Value("heart"));
}

TEST(SpaceParsers, RepliesWithoutMessagesAndAllSkipped) {
  EXPECT_TRUE(DMPersonalSpace::parseSpace(json(R"({"other":1})")).isNil());
  EXPECT_TRUE(DMPersonalSpace::parseSpace(json(R"({"myspace":{"messages":[]}})")).isNil());
  const Value skipped = DMPersonalSpace::parseSpace(
      json(R"({"myspace":{"messages":[{"message":"x","delete":"YES"},
                                       {"message":"y","message_type":4000}]}})"));
  ASSERT_TRUE(skipped.isArray());
  EXPECT_EQ(skipped.count(), 0u);

  // A message without items or time: empty text and lists, the first month of 1970.
  const Value row = DMPersonalSpace::parseSingleSpace(json(R"({"message":"z"})"));
  EXPECT_EQ(row["_space_personal_content"], Value(""));
  EXPECT_EQ(row["_space_personal_attachment"], Value("[]"));
  EXPECT_EQ(row["_space_personal_special_emo"], Value("[]"));
  EXPECT_EQ(row["_space_personal_extend_info"], Value(R"({"contentTitle":""})"));
  EXPECT_EQ(row["_space_personal_month"], Value("1970-01"));
  EXPECT_FALSE(row["_space_personal_messageInfo"].isPresent());
}

// A parsed row fills as a dictionary does, whatever its keys' lengths: a key set again keeps
// its place, nil removes it, and a key of a length the row held once (the same, 64 more, or
// one removed) is still found.
TEST(SpaceParsers, ParsedRowFillsAsADictionary) {
  const std::string k64(64, 'k');
  const std::string k65(65, 'k');
  struct Step {
    std::string_view key;
    Value value;
  };
  const std::vector<Step> steps = {
      {"name", Value("a")},  {"time", Value("1")},   {"", Value("empty")},  {k64, Value(64)},
      {"name", Value("b")},  {"time", Value()},      {"time", Value("2")},  {"", Value()},
      {k65, Value(65)},      {"nope", Value()},      {k64, Value("again")}, {"avatar", Value("x")},
      {"update", Value("u")}, {"avatar", Value()},   {"update", Value("v")}, {"name", Value::null()},
  };
  // The row's keys stand in what it was filled from, as a reply's do.
  const Value first = json(R"({"time":"0","owner":"o"})");
  const Value last = json(R"({"owner":"p","publisher":"q"})");
  DMPersonalSpace::ParsedRow row;
  Value want = Value::dictionary();
  row.addEntriesFrom(first);
  want.addEntriesFrom(first);
  for (const Step& step : steps) {
    row.set(step.key, step.value);
    want.set(step.key, step.value);
  }
  row.addEntriesFrom(last);
  want.addEntriesFrom(last);
  ASSERT_EQ(row.entries().size(), want.count());
  std::size_t at = 0;
  want.forEachEntry([&](std::string_view key, const Value& value) {
    EXPECT_EQ(row.entries()[at].key, key);
    EXPECT_EQ(row.entries()[at].get(), value) << key;
    EXPECT_EQ(row[key], value) << key;
    ++at;
  });
  EXPECT_TRUE(row["nope"].isNil());
  EXPECT_TRUE(row[std::string(128, 'k')].isNil());
  row.clear();
  EXPECT_TRUE(row["owner"].isNil());
  EXPECT_TRUE(row.entries().empty());
}

}  // namespace
}  // namespace space_parsers_test
