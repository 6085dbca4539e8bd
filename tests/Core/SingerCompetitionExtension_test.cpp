// The contest plug-in: which of its types are plain GETs, the template table, the contest
// table it makes and reads, the saves and toasts of its root follow-ups, the request it makes
// for an unclaimed "open a contestant's page", and the invitation texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "App/RootViewController.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/SingerActivityDao.h"
#include "TabrinData/Extensions/SingerCompetitionExtension.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/Core/RootTestSupport.h"

namespace singer_competition_extension_test {
namespace {

using base::Value;
using Ext = SingerCompetitionExtension;

// The table's statement, word for word as the contest's local store defines it.
constexpr const char* kVerbatimStatement =
    "CREATE TABLE IF NOT EXISTS _singer_activity_space(_singer_activity_space_message TEXT,_singer_activity_space_owner "
    "TEXT,_singer_activity_space_publisher TEXT,_singer_activity_space_name TEXT,_singer_activity_space_avatar "
    "TEXT,_singer_activity_space_content TEXT,_singer_activity_space_time TEXT,_singer_activity_space_update "
    "TEXT,_singer_activity_space_month TEXT,_singer_activity_space_comment_count "
    "TEXT,_singer_activity_space_commendation_count TEXT,_singer_activity_space_share_count "
    "TEXT,_singer_activity_space_attachment TEXT,_singer_activity_space_isShared INTEGER,_singer_activity_space_home "
    "TEXT,_singer_activity_space_status INTEGER,_singer_activity_space_special_emo "
    "TEXT,_singer_activity_space_message_type TEXT,_singer_activity_space_space_type "
    "TEXT,_singer_activity_space_messageInfo TEXT,_singer_activity_space_share_message "
    "TEXT,_singer_activity_space_share_flage TEXT,_singer_activity_space_extend_info "
    "TEXT,_singer_activity_space_conteType TEXT,_extend1 TEXT,_extend2 TEXT,_extend3 TEXT,primary key "
    "(_singer_activity_space_message, _singer_activity_space_message_type))";

// A space message as list replies carry it.
Value post(const std::string& id, int type, const std::string& owner, const std::string& time,
           const std::string& publisher = "") {
  // An empty publisher falls back to the owner, so only posts by someone other than the owner need
  // the last argument. The one time string fills both "time" and "update", and "items" stays
  // empty, so these posts differ just in id, type, owner, publisher and time.
  return Value::dictionary({{"message", id},
                            {"message_type", type},
                            {"owner", owner},
                            {"content", Value::dictionary({{"publisher", publisher.empty() ? owner : publisher},
                                                           {"name", "p"},
                                                           {"time", time},
                                                           {"update", time},
                                                           {"items", Value::array()}})}});
}

// The request URL and the refresh flag sit at the top level, beside "myspace" and not inside it.
// The save follow-ups depend on them: the URL tells whose list the page belongs to, and the flag
// whether stored rows are cleared first.
Value listReply(const std::string& url, std::vector<Value> posts, bool refresh) {
  Value messages = Value::array();
  for (auto& p : posts) messages.append(p);
  return Value::dictionary({{"myspace", Value::dictionary({{"messages", messages}})},
                            {UpLoadResource::kKeyURL, url},
                            {UpLoadResource::kKeyRefreshFlag, refresh}});
}

// Drives the plug-in through its two entrances: atRoot() hands it a finished request's reply, as
// the root controller would, and local() sends it a read of what was stored. Effects are then
// checked in three places: the table through rows(), the bus through watch, and the toasts caught
// in the vector.
class SingerCompetitionExtensionTest : public roottest::RootFixture {
 protected:
  void SetUp() override {
    // A fatal failure inside a called function ends only that function, so the macro is needed to
    // stop here too. Without it the lines below would go on with a half-built root fixture.
    ASSERT_NO_FATAL_FAILURE(RootFixture::SetUp());
    watch = base::make<coretest::WatchScreen>();
    contest = TabrinExtension::named("SingerCompetitionExtension");
    ASSERT_TRUE(contest);
    // The setter hands back the presenter it replaces, which is kept for TearDown(). The lambda
    // captures this fixture, so it must not stay installed once the test object is gone.
    savedToasts = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts.push_back({text, immediately}); });
  }
  void TearDown() override {
    // Puts the earlier presenter back while the fixture is still whole, then undoes the rest in
    // the reverse order of SetUp(), with the base fixture last.
    ResourceHandler::setToastPresenter(std::move(savedToasts));
    watch.reset();
    RootFixture::TearDown();
  }
  // Goes straight to the database, past the plug-in and its records, so a test can see raw columns
  // and tell NULL from an empty or zero value.
  Value rows(const std::string& sql) { return DataBaseManager::sharedInstance()->query(sql, Value(), 0, true); }
  Value local(int type, const Value& arg) {
    TFMessage message(type, arg);
    // The plug-in has to claim the message; an unclaimed type fails here, with its number, and not
    // later as a puzzling empty result. The answer travels back on the message itself, which is
    // why it is read only after the loop has run idle.
    EXPECT_TRUE(contest->handleResourceMessage(message)) << type;
    env.runUntilIdle();
    return message.returnResult();
  }
  bool atRoot(int type, int result, const Value& arg) {
    // The claim is taken before the loop is drained, but returned after, so a caller can check
    // saved rows and announcements at once. True means the plug-in took the message over; false
    // leaves it to the root's own handling as well.
    const bool claimed = contest->handleOnRootController(root, type, result, arg);
    env.runUntilIdle();
    return claimed;
  }
  std::vector<std::string> ids(const Value& records) {
    std::vector<std::string> out;
    records.forEachItem([&](const Value& r) {
      // A record of another class becomes "?" and so shows up as a mismatch in the compared list
      // instead of a null dereference. The order of the records is kept, so comparisons check
      // sorting too.
      auto record = r.objectAs<DMPersonalSpace>();
      out.push_back(record ? record->messageId : "?");
    });
    return out;
  }

  // Keeps what was announced since SetUp(); the counts taken from it add up over a whole test and
  // are not reset between steps.
  std::shared_ptr<coretest::WatchScreen> watch;
  std::shared_ptr<TabrinExtension> contest;
  ResourceHandler::ToastPresenter savedToasts;
  // Each entry is the toast's text and its "immediately" flag, in the order shown. Nothing empties
  // it between calls, so a test with several cases has to clear it itself.
  std::vector<std::pair<std::string, bool>> toasts;
};

TEST_F(SingerCompetitionExtensionTest, IsTheRealPlugInAndMakesItsTableWithTheStatement) {
  // The lookup by name returns the base type, so the cast proves that the registered object really
  // is this class.
  EXPECT_TRUE(std::dynamic_pointer_cast<Ext>(contest));
  EXPECT_EQ(contest->extensionID(), 20);
  const Value table = rows("SELECT sql FROM sqlite_master WHERE name = '_singer_activity_space'");
  ASSERT_EQ(table.count(), 1u);
  // The schema keeps the statement without its "IF NOT EXISTS".
  const std::string statement = kVerbatimStatement;
  // Cuts the leading "CREATE TABLE IF NOT EXISTS " and puts "CREATE TABLE " in its place. The rest
  // is compared character for character, so a renamed column, another column order or even a
  // changed space fails the test.
  const std::string created = "CREATE TABLE " + statement.substr(std::string("CREATE TABLE IF NOT EXISTS ").size());
  EXPECT_EQ(table[0]["sql"].stringValue(), created);
}

TEST_F(SingerCompetitionExtensionTest, PlainGetsAreExactlyTheFortyListedTypes) {
  const std::set<int> listed = [] {
    std::set<int> s;
    // Both ends of each range count: 15 + 2 + 2 + 2 + 13 + 4 + 1 + 1 = 40, the size asserted
    // below. That check catches a slip in this list before it is used to judge the plug-in.
    for (auto [a, b] : {std::pair{1, 15}, {18, 19}, {24, 25}, {29, 30}, {52, 64}, {66, 69}, {74, 74}, {77, 77}})
      for (int n = a; n <= b; ++n) s.insert(2000000 + n);
    return s;
  }();
  ASSERT_EQ(listed.size(), 40u);
  // Sweeps past both ends of the listed numbers, so the gaps are tested as well: 2000016, 2000017
  // and 2000065, for example, must answer false.
  for (int type = 1999990; type <= 2000090; ++type) {
    EXPECT_EQ(contest->autoHttpGetTaskMsg(type), listed.count(type) == 1) << type;
  }
}

TEST_F(SingerCompetitionExtensionTest, TemplateTable) {
  // Ids come as numbers or as text, and text counts by its leading digits: "26abc", "26" and 26
  // all give 7171, which is 0x1C03. Text without digits, a nil id and the ids 1 and 54 give 0,
  // meaning no capability.
  const struct {
    Value id;
    int mask;
  } cases[] = {
      {Value(1), 0},          {Value(54), 0},          {Value("26abc"), 0x1C03}, {Value("26"), 7171},
      {Value(26), 7171},      {Value("abc"), 0},       {Value(), 0},             {Value(2), 2055},
      {Value(3), 5125},       {Value(4), 5125},        {Value(5), 7175},         {Value(16), 0x405},
      {Value(19), 7174},      {Value(33), 7169},       {Value(46), 4098},        {Value(53), 4100},
  };
  for (const auto& c : cases) EXPECT_EQ(Ext::activityCapbilityForTemplate(c.id), c.mask) << c.id.description();
  // The cases above touch only some templates; the size makes an added or dropped entry fail even
  // when no case names it.
  EXPECT_EQ(Ext::activityCapbilityMap().size(), 52u);
  // Only the low three bits are compared, since the higher ones may be set as well. Template 46
  // has 4098, which is 0x1002; masked with 0x7 that leaves 2, the value of kSignUpSong.
  for (int id = 40; id <= 46; ++id) {
    EXPECT_EQ(Ext::activityCapbilityForTemplate(Value(id)) & 0x7, Ext::kSignUpSong) << "template " << id << " asks for a song only";
  }
}

TEST_F(SingerCompetitionExtensionTest, ListSavesClearByTheRefreshFlagAndReadsFilter) {
  // The path carries the message type 200 and the owner 30007, the same pair that the seeded row
  // below has. That makes the row part of the list which this page refreshes.
  const std::string photos = roottest::kApiBase + std::string("/20001/myspace/message/200/30007?after=0&limit=24");
  SingerActivityDao().save(Value::dictionary({{"_singer_activity_space_message", "old"},
                                               {"_singer_activity_space_message_type", "200"},
                                               {"_singer_activity_space_owner", "30007"}}),
                           0, false);
  // Lets the seeding finish first, so that the refresh really has an old row to remove.
  env.runUntilIdle();
  // A refreshed page of two posts replaces the owner's photos and is announced once.
  atRoot(kTaskMsgContestPhotos, 0, listReply(photos, {post("p1", 200, "30007", "2"), post("p2", 200, "30007", "1")}, true));
  // "old" is missing, so the refresh cleared the list before saving. p1 comes first because its
  // time "2" is later than p2's "1".
  EXPECT_EQ(ids(local(kTaskMsgReadContestPhotos, Value("30007"))), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(watch->of(kTaskMsgContestPhotosStored).size(), 1u);
  // A refreshed empty page empties the list and is announced twice (at once, after the delete).
  atRoot(kTaskMsgContestPhotos, 0, listReply(photos, {}, true));
  EXPECT_TRUE(ids(local(kTaskMsgReadContestPhotos, Value("30007"))).empty());
  // The count runs on from the first page: 1 announcement there plus 2 for the empty page makes 3.
  EXPECT_EQ(watch->of(kTaskMsgContestPhotosStored).size(), 3u);
  // A failed page saves nothing.
  atRoot(kTaskMsgContestPhotos, -1, listReply(photos, {post("p3", 200, "30007", "3")}, true));
  EXPECT_TRUE(ids(local(kTaskMsgReadContestPhotos, Value("30007"))).empty());

  // A sister contestant's photos and videos: publisher from the path, owner the activity type.
  const std::string sister =
      roottest::kApiBase + std::string("/20001/telecom/72080/user/messages/123?flag=0&activity_type=208&after=0&limit=24");
  // Four posts, each there for a reason: s1 and s2 have types that the media read returns, s3 has
  // type 211, which only the works read returns, and s4 comes from publisher 124 and must appear
  // in neither list.
  atRoot(kTaskMsgContestSisterMedia, 0,
         listReply(sister, {post("s1", 210, "208", "5", "123"), post("s2", 212, "208", "4", "123"),
                            post("s3", 211, "208", "3", "123"), post("s4", 210, "208", "2", "124")},
                   true));
  // The read takes two values in this order: the publisher, then the activity type that the rows
  // have as their owner.
  EXPECT_EQ(ids(local(kTaskMsgReadContestSisterMedia, Value::array({Value("123"), Value("208")}))),
            (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(ids(local(kTaskMsgReadContestSisterWorks, Value::array({Value("123"), Value("208")}))),
            (std::vector<std::string>{"s1", "s2", "s3"}));
  // Without a request URL nothing is saved.
  Value noURL = listReply("", {post("s9", 210, "208", "9", "123")}, false);
  // listReply() sets the URL key in every reply, so it has to be taken out again to get a reply
  // that has none.
  noURL.removeKey(UpLoadResource::kKeyURL);
  atRoot(kTaskMsgContestSisterMedia, 0, noURL);
  // s9 matches publisher, owner and type, so it would be a third record had it been saved.
  EXPECT_EQ(ids(local(kTaskMsgReadContestSisterMedia, Value::array({Value("123"), Value("208")}))).size(), 2u);
}

// One page's rows bind by their own keys whatever shape each has: a row shaped like the one
// before it, one with as many keys under other names, one with fewer; NULL where a row has none.
TEST_F(SingerCompetitionExtensionTest, FanMessagePagesOfMixedShapesStoreEachRowsOwnValues) {
  const std::string url = roottest::kApiBase + std::string("/20001/myspace/message/202/30077?after=0&limit=24");
  const auto counted = [](const std::string& id, const std::string& time, const char* praised, const char* comments) {
    Value p = post(id, 202, "30077", time);
    // The two counters lie nested under "realtimeInfo", unlike the share count, status and home
    // flag of the flagged post, which are set on the post itself.
    p.set("realtimeInfo", Value::dictionary({{"commendation_count", praised}, {"comment_count", comments}}));
    return p;
  };
  // As many keys as a counted post, other names at the same places.
  Value flagged = post("f2", 202, "30077", "8");
  flagged.set("share_count", "7");
  flagged.set("status", "1");
  flagged.set("home", "1");
  atRoot(kTaskMsgContestFanMessages, 0,
         listReply(url,
                   {counted("f1", "9", "3", "1"), flagged, post("f3", 202, "30077", "7"), counted("f4", "6", "8", "2"),
                    counted("f5", "5", "9", "0")},
                   true));
  // Sorting by message id makes row i line up with entry i of the expected table, whatever order
  // the rows were written in.
  const Value stored = rows(
      "SELECT _singer_activity_space_message AS id, _singer_activity_space_commendation_count AS praised, "
      "_singer_activity_space_comment_count AS comments, _singer_activity_space_share_count AS shares, "
      "_singer_activity_space_status AS status, _singer_activity_space_home AS home, "
      "_singer_activity_space_time AS time FROM _singer_activity_space WHERE _singer_activity_space_message_type = '202' "
      "ORDER BY _singer_activity_space_message");
  // A value left over from a neighbouring row would show here: f3 follows f2 and precedes f4, yet
  // has nothing but its time. f5's comment count "0" must be stored as a value and not turn into
  // NULL.
  const struct {
    const char *id, *praised, *comments, *shares, *status, *home, *time;  // nullptr: NULL
  } expected[] = {
      {"f1", "3", "1", nullptr, nullptr, nullptr, "9"},     {"f2", nullptr, nullptr, "7", "1", "1", "8"},
      {"f3", nullptr, nullptr, nullptr, nullptr, nullptr, "7"}, {"f4", "8", "2", nullptr, nullptr, nullptr, "6"},
      {"f5", "9", "0", nullptr, nullptr, nullptr, "5"},
  };
  // Fatal on purpose, because the loop below indexes both lists by the same counter.
  ASSERT_EQ(stored.count(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& want = expected[i];
    const Value row = stored[i];
    SCOPED_TRACE(want.id);
    EXPECT_EQ(row["id"].stringValue(), want.id);
    const std::pair<const char*, const char*> columns[] = {{"praised", want.praised}, {"comments", want.comments},
                                                           {"shares", want.shares},   {"status", want.status},
                                                           {"home", want.home},       {"time", want.time}};
    for (const auto& [column, value] : columns) {
      if (value) {
        EXPECT_EQ(row[column].stringValue(), value) << column;
      } else {
        // A NULL column reads as a value that is not present, which an empty string or a "0" would
        // not be.
        EXPECT_FALSE(row[column].isPresent()) << column << " " << row[column].stringValue();
      }
    }
  }
  // Five rows arrive in one page and are announced once, not row by row.
  EXPECT_EQ(watch->of(kTaskMsgContestFanMessagesStored).size(), 1u);
}

// A page as the server's JSON text gives it (values read in place from the parsed reply) is
// stored and read back as the records its stored rows make: a text with a NUL byte, counters
// missing (NULL columns), a duel post, a hand-holding post without an owner (no row) and a
// deleted one (none either). Columns the record does not know are left alone; an owner without
// rows reads as an empty list.
TEST_F(SingerCompetitionExtensionTest, FanMessagesFromReplyTextReadBackAsTheirStoredRowsRecords) {
  const std::string url = roottest::kApiBase + std::string("/20001/myspace/message/202/30077?after=0&limit=24");
  std::string page = R"({"myspace":{"messages":[
      {"message":"t1","message_type":202,"owner":"30077","realtimeInfo":{"commendation_count":"4","comment_count":2},
       "content":{"publisher":"401","name":"a\u0000b","time":"1400000000000","update":"1",
                  "content":[{"type":0,"message":"first\u0000line"}]}},
      {"message":"t2","message_type":202,"owner":"30077","messageInfo":{"19":"true"},
       "content":{"publisher":"402","time":"1400000005000","content":[]}},
      {"message":"t3","message_type":4000,"owner":"30077",
       "content":{"publisher":"30077","time":"1400000003000","content":[{"type":25,"item":"30077"}]}},
      {"message":"t4","message_type":13,"content":{"time":"1400000002000"}},
      {"message":"t5","message_type":202,"owner":"30077","delete":true,"content":{"time":"1400000001000"}}]}})";
  Value reply = base::Json::parse(page);
  ASSERT_TRUE(reply.isDictionary());
  // The server's text has neither key, so both are added after parsing, which gives the reply the
  // same form as one from listReply().
  reply.set(UpLoadResource::kKeyURL, url);
  reply.set(UpLoadResource::kKeyRefreshFlag, true);
  atRoot(kTaskMsgContestFanMessages, 0, reply);
  ASSERT_EQ(watch->of(kTaskMsgContestFanMessagesStored).size(), 1u);
  // Fills a column outside the table's prefixed names in each stored row, so the read below has to
  // cope with a value that belongs to no record field.
  DataBaseManager::sharedInstance()->query("UPDATE _singer_activity_space SET _extend1 = 'kept'", Value(), 0, true);

  const Value read = local(kTaskMsgReadContestFanMessages, Value("30077"));
  EXPECT_EQ(ids(read), (std::vector<std::string>{"t2", "t1"}));  // newest first; t3 is a duel (4000)
  // The reference: each stored row as a personal-space row dictionary, made into a record.
  const Value stored = rows(
      "SELECT * FROM _singer_activity_space WHERE _singer_activity_space_message_type = '202' "
      "ORDER BY _singer_activity_space_time DESC");
  ASSERT_EQ(stored.count(), 2u);
  for (std::size_t i = 0; i < stored.count(); ++i) {
    Value row = Value::dictionary();
    stored[i].forEachEntry([&](std::string_view key, const Value& value) {
      const std::string name(key);
      const std::string prefix = "_singer_activity_space";
      // Renames the prefix only where it starts the name: "_singer_activity_space_owner" becomes
      // "_space_personal_owner", while "_extend1" stays as it is. The row can then go through the
      // ordinary personal-space conversion.
      row.set(name.rfind(prefix, 0) == 0 ? "_space_personal" + name.substr(prefix.size()) : name, value);
    });
    DMPersonalSpace want;
    // The expected record is built from the raw row, independently of the plug-in's own read, so
    // the field checks below compare two ways of reaching the same result. Both lists run from the
    // newest time down, which is why index i fits both.
    want.convertFromTypeSpace(row);
    auto got = read[i].objectAs<DMPersonalSpace>();
    ASSERT_TRUE(got);
    SCOPED_TRACE(want.messageId);
    EXPECT_EQ(got->messageId, want.messageId);
    EXPECT_EQ(got->owner, want.owner);
    EXPECT_EQ(got->publisher, want.publisher);
    EXPECT_EQ(got->name, want.name);
    EXPECT_EQ(got->content(), want.content());
    EXPECT_EQ(got->time(), want.time());
    EXPECT_EQ(got->update, want.update);
    EXPECT_EQ(got->month, want.month);
    EXPECT_EQ(got->status, want.status);
    EXPECT_EQ(got->messageType, want.messageType);
    EXPECT_EQ(got->spaceType, want.spaceType);
    EXPECT_EQ(got->shareCount, want.shareCount);
    EXPECT_EQ(got->commendationCount, want.commendationCount);
    EXPECT_EQ(got->commentCount, want.commentCount);
    EXPECT_EQ(got->isShared, want.isShared);
    EXPECT_EQ(got->isHome, want.isHome);
    EXPECT_TRUE(got->messageInfo == want.messageInfo);
    EXPECT_TRUE(got->extendInfo == want.extendInfo);
    EXPECT_EQ(got->emoArray.count(), want.emoArray.count());
    EXPECT_EQ(got->contentArray.count(), want.contentArray.count());
  }
  // Index 1 is t1, the older of the two; t2 is at index 0.
  auto first = read[1].objectAs<DMPersonalSpace>();
  ASSERT_TRUE(first);
  // The length is given because a string built from the bare literal would end at the NUL byte and
  // hold just "a". Below, 5 + 1 + 4 letters and NUL make 10.
  EXPECT_EQ(first->name, std::string("a\0b", 3));
  EXPECT_EQ(first->content(), std::string("first\0line", 10));
  EXPECT_EQ(first->commendationCount, 4);
  EXPECT_EQ(first->commentCount, 2);
  auto second = read[0].objectAs<DMPersonalSpace>();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->commendationCount, 0);  // NULL
  EXPECT_EQ(second->name, "");                // NULL
  EXPECT_TRUE(second->messageInfo["19"].isTrueText());
  // The duel post is kept under its kind; the hand-holding post without an owner and the
  // deleted one are not.
  EXPECT_EQ(rows("SELECT * FROM _singer_activity_space WHERE _singer_activity_space_message IN ('t3')").count(), 1u);
  EXPECT_EQ(rows("SELECT * FROM _singer_activity_space WHERE _singer_activity_space_message IN ('t4','t5')").count(), 0u);
  // An owner without rows still gets a claimed read; local() checks that, and the count shows that
  // the list is empty.
  EXPECT_EQ(local(kTaskMsgReadContestFanMessages, Value("30078")).count(), 0u);
}

TEST_F(SingerCompetitionExtensionTest, RootToasts) {
  // The same code can mean different things by type: 657 gives a toast when a photo is deleted but
  // none for a song. For code 9 the server's own "response" text is shown, and an empty one falls
  // back to the fixed failure text. The enrolment check at -1 has no reply at all and must still
  // produce a toast.
  const struct {
    int type;
    int result;
    Value reply;
    const char* toast;  // "" none
    bool immediately;
  } cases[] = {
      {kTaskMsgCreditsAction270, 0, Value::dictionary(), "投票成功!", false},
      {kTaskMsgCreditsAction270, 475, Value::dictionary(), "投票间隔频繁,请稍后再试", false},
      {kTaskMsgCreditsAction270, 9, Value::dictionary({{"response", "今日票数已用完"}}), "今日票数已用完", false},
      {kTaskMsgCreditsAction270, 9, Value::dictionary({{"response", ""}}), "投票失败,请稍后再试", false},
      {kTaskMsgContestCanvass, 0, Value::dictionary(), "拉票成功!", false},
      {kTaskMsgContestCanvass, 68, Value::dictionary(), "活动不在投票期，无法拉票!", true},
      {kTaskMsgContestCanvass, 660, Value::dictionary(), "刚刚已经拉过票了，请稍后再拉票!", false},
      {kTaskMsgContestCanvass, 1, Value::dictionary(), "拉票失败!", false},
      {kTaskMsgContestEnrol, 651, Value::dictionary(), "请输入正确的手机号码!", false},
      {kTaskMsgContestEnrol, 654, Value::dictionary(), "", false},
      {kTaskMsgContestEnrol, 0, Value::dictionary(), "", false},
      {kTaskMsgDeleteContestPhoto, 657, Value::dictionary(), "只剩一个了，不能删除", true},
      {kTaskMsgDeleteContestSong, 657, Value::dictionary(), "", false},
      {kTaskMsgContestPraise, 64, Value::dictionary(), "您已喜欢过啦~~", false},
      {kTaskMsgContestEnrolCheck, 670, Value::dictionary({{"response", "本赛区暂未开放报名"}}), "本赛区暂未开放报名", true},
      {kTaskMsgContestEnrolCheck, -1, Value(), Ext::kEnrolCheckFailed, true},
      {kTaskMsgContestEnrolCheck, 0, Value::dictionary(), "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.result));
    // Toasts pile up in the fixture, so without this the size check would also count those of
    // earlier cases.
    toasts.clear();
    EXPECT_FALSE(atRoot(c.type, c.result, c.reply)) << "the root's own handling still runs";
    // Looks at the first character, which is the terminating zero for "". The "immediately" column
    // therefore matters only in cases that expect a toast.
    if (*c.toast) {
      ASSERT_EQ(toasts.size(), 1u);
      EXPECT_EQ(toasts[0].first, c.toast);
      EXPECT_EQ(toasts[0].second, c.immediately);
    } else {
      EXPECT_TRUE(toasts.empty());
    }
  }
}

TEST_F(SingerCompetitionExtensionTest, OpeningAContestantAsksWhichListWithEscapedIds) {
  // Unlike the toast cases, this message is claimed, so atRoot() returns true. The ids hold a
  // space, an ampersand and a slash, characters that would break the path or the query if sent as
  // they are.
  EXPECT_TRUE(atRoot(kTaskMsgActivityUserDetail, 0,
                     Value::dictionary({{"_activity_id", "72 080&x"}, {"_user_id", "30/7"}, {"_list_type", "2"}})));
  // Escaping turns "72 080&x" into "72%20080%26x", in the path as well as in the query, and "30/7"
  // into "30%2F7". An unescaped ampersand would start a new parameter and cut the id short.
  EXPECT_EQ(engine->urlsOf(kTaskMsgActivityTemplateAnswer),
            (std::vector<std::string>{std::string(roottest::kApiBase) +
                                      "/20001/telecom/72%20080%26x/user/type?_activity_id=72%20080%26x&_user_id=30%2F7&_list_type=2"}));
}

TEST_F(SingerCompetitionExtensionTest, PraiseCountUpdatesOnlyWithAnIdAndACount) {
  // The row starts with a count of "1", so a case that must not write can be told from one that
  // does.
  SingerActivityDao().save(Value::dictionary({{"_singer_activity_space_message", "4711"},
                                               {"_singer_activity_space_message_type", "211"},
                                               {"_singer_activity_space_commendation_count", "1"}}),
                           0, false);
  env.runUntilIdle();
  const std::string base = std::string(roottest::kApiBase) + "/20001/campus/myspace/praise/space_message/";
  // The order matters, since all cases share one row. The first lacks a count and the second lacks
  // the id after "space_message/", so both must leave "1"; only the last has both and writes "8".
  const struct {
    std::string url;
    Value count;
    const char* stored;
  } cases[] = {
      {base + "4711?version=1", Value(), "1"},
      {std::string(roottest::kApiBase) + "/20001/campus/myspace/praise/x?version=1", Value(9), "1"},
      {base + "4711?version=1", Value(8), "8"},
  };
  for (const auto& c : cases) {
    Value reply = Value::dictionary({{UpLoadResource::kKeyURL, c.url}});
    // With a nil count the whole "creditCount" entry is left out, not sent with an empty value.
    if (c.count.isPresent()) reply.set("creditCount", Value::dictionary({{"count", c.count}}));
    atRoot(kTaskMsgContestPraise, 0, reply);
    EXPECT_EQ(rows("SELECT _singer_activity_space_commendation_count AS c FROM _singer_activity_space WHERE "
                   "_singer_activity_space_message = '4711'")[0]["c"]
                  .stringValue(),
              c.stored)
        << c.url;
  }
}

TEST_F(SingerCompetitionExtensionTest, InvitationTexts) {
  // The signed-in student's name is what replaces {name} in the texts below.
  session()->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲"}}));
  const Value reply = Value::dictionary(
      {{"response", "{friend_name}你好，我在为{name}拉票"},
       {UpLoadResource::kKeyURL, std::string(roottest::kApiBase) + "/20001/telecom/message/207?flag=4"}});
  EXPECT_EQ(Ext::telecomMessageFromArg(reply, std::string("小林")), "小林你好，我在为演示同学甲拉票");
  // Without a friend's name its placeholder stays in the text, while {name} is still filled from
  // the session.
  EXPECT_EQ(Ext::telecomMessageFromArg(reply), "{friend_name}你好，我在为演示同学甲拉票");
  EXPECT_EQ(Ext::telecomMessageFromArg(Value::dictionary({{"response", "没有参数"}})), "没有参数");
  // Type and flag must both match the URL. 2070 shows that the type is compared as a whole path
  // segment and not as a prefix, and the last case that a missing flag is not taken as 0.
  const struct {
    std::string url;
    int type;
    int flag;
    bool answers;
  } cases[] = {
      {"/20001/telecom/message/207?flag=4", 207, 4, true},
      {"/20001/telecom/message/207?flag=3", 207, 4, false},
      {"/20001/telecom/message/2070?flag=4", 207, 4, false},
      {"/20001/telecom/message/207", 207, 0, false},
  };
  for (const auto& c : cases) {
    const Value arg = Value::dictionary({{UpLoadResource::kKeyURL, std::string(roottest::kApiBase) + c.url}});
    EXPECT_EQ(Ext::checkTelecomMessageArg(arg, c.type, c.flag), c.answers) << c.url;
  }
}

}  // namespace
}  // namespace singer_competition_extension_test
