// Leaderboards: user and post ranking records, and the rank handler that stores a ranking per
// rank type and reads it back in ranking order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinData/DataModel/RankEntries.h"
#include "TabrinData/MessageHandle/ResourceHandle/RankHandler.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "StoreTestSupport.h"

namespace rank_test {
namespace {

using base::Value;

// One user entry as the server sends it. boy_count is a string and girl_count a number on purpose,
// so that the records have to accept both forms.
Value rankUser(const char* id, Value praise) {
  return Value::dictionary({{"id", Value(id)},
                            {"name", Value(std::string("name-") + id)},
                            {"avatar", Value("http://a.test/x.png")},
                            {"school_name", Value("School")},
                            {"depart_name", Value("Dept")},
                            {"enterprise_id", Value("1")},
                            {"praiseNum", praise},
                            {"boy_count", Value("12")},
                            {"girl_count", Value(3)}});
}

// The type is a Value so that tests can send it as a number, a numeric string or text that is no
// number at all.
Value userRanking(Value type, std::vector<Value> users) {
  return Value::dictionary(
      {{"userranks", Value::dictionary({{"type", type}, {"users", Value::array(std::move(users))}})}});
}

// One ranked post as the server sends it. The score is nested in "messageInfo" and the update time
// in "content", so reading a row means digging both out.
Value rankedPost(const char* id, Value score, const char* update, int spaceType = 0,
                 int messageType = 0) {
  Value post = Value::dictionary({{"message", Value(id)},
                                  {"owner", Value("A")},
                                  {"space_type", Value(spaceType)},
                                  {"message_type", Value(messageType)},
                                  {"content", Value::dictionary({{"update", Value(update)},
                                                                 {"content", Value::array()}})}});
  // A post without a score lacks "messageInfo" altogether, which is the case that must read as
  // score 0.
  if (score.isPresent()) post.set("messageInfo", Value::dictionary({{"12", score}}));
  return post;
}

// The counterpart of userRanking() for posts; the outer key decides which of the two kinds of
// ranking a reply holds.
Value postRanking(Value type, std::vector<Value> posts) {
  return Value::dictionary(
      {{"messageRanks", Value::dictionary({{"type", type}, {"messages", Value::array(std::move(posts))}})}});
}

TEST(RankRecords, UserRankingRowsCarryTheirRankTypeInReplyOrder) {
  Value rows = DMRank::parseObjects(userRanking(Value(3), {rankUser("u1", Value(5)), rankUser("u2", Value(9))}));
  ASSERT_EQ(rows.count(), 2u);
  EXPECT_EQ(rows[0]["id"], Value("u1"));
  EXPECT_EQ(rows[1]["id"], Value("u2"));
  // The type stands once in the reply but is copied into each row, because rows of different
  // rankings share one table and are told apart by it.
  for (const auto& row : *rows.arrayRef()) EXPECT_EQ(row["_rank_type"], Value(3));
  // A reply without a ranking gives an empty array and not nil, so callers can loop over the
  // result unchecked.
  EXPECT_EQ(DMRank::parseObjects(Value::dictionary()), Value::array());
}

TEST(RankRecords, ServerEntryAndStoredRowGiveTheSameRecord) {
  const Value server = rankUser("u1", Value("5"));
  // The same user under the table's column names, with the number types swapped: praise is now a
  // number and boy_count too, where the server entry has strings.
  const Value row = Value::dictionary({{"_rank_id", Value("u1")},
                                       {"_rank_name", Value("name-u1")},
                                       {"_rank_avatar", Value("http://a.test/x.png")},
                                       {"_rank_school_name", Value("School")},
                                       {"_rank_depart_name", Value("Dept")},
                                       {"_rank_enterprise_id", Value("1")},
                                       {"_rank_praiseNum", Value(5)},
                                       {"_rank_boy_count", Value(12)},
                                       {"_rank_girl_count", Value(3)}});
  auto fromServer = base::make<DMRank>();
  fromServer->convertServerDicToDMRank(server);
  auto fromRow = base::make<DMRank>();
  fromRow->convertFromDBDictionary(row);
  for (const auto& rank : {fromServer, fromRow}) {
    EXPECT_EQ(rank->userId, "u1");
    EXPECT_EQ(rank->shoolName, "School");
    EXPECT_EQ(rank->departName, "Dept");
    // "5" from the server and 5 from the row both end as the string "5", while the counts end as
    // integers from either form.
    EXPECT_EQ(rank->praiseNum, "5");
    EXPECT_EQ(rank->boyCount, 12);
    EXPECT_EQ(rank->girlCount, 3);
    auto user = rank->convertToUserInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->user_id, "u1");
    EXPECT_EQ(user->name, "name-u1");
  }
}

TEST(RankRecords, StoredRowReplacesEveryFieldOfAReusedRecord) {
  auto rank = base::make<DMRank>();
  // Leaves a name and a boy count behind in the record, which the next row does not mention.
  rank->convertFromDBDictionary(Value::dictionary({{"_rank_id", Value("u1")},
                                                   {"_rank_name", Value("first")},
                                                   {"_rank_boy_count", Value(4)}}));
  // A later row without a name or counts leaves those empty, as a missing column reads.
  rank->convertFromDBDictionary(Value::dictionary({{"_rank_id", Value("u2")},
                                                   {"_rank_praiseNum", Value(7)},
                                                   {"_rank_girl_count", Value("5")},
                                                   {"id", Value("not a column")}}));
  EXPECT_EQ(rank->userId, "u2");
  EXPECT_EQ(rank->name, "");
  EXPECT_EQ(rank->praiseNum, "7");
  EXPECT_EQ(rank->boyCount, 0);
  EXPECT_EQ(rank->girlCount, 5);
  // A nil row clears the record just as a row without columns would, so nothing of u2 may remain.
  rank->convertFromDBDictionary(Value());
  EXPECT_EQ(rank->userId, "");
  EXPECT_EQ(rank->praiseNum, "");
  EXPECT_EQ(rank->girlCount, 0);
}

TEST(RankRecords, RankDescriptionByType) {
  struct Case {
    int type;
    const char* praise;
    const char* description;
  };
  // Type 7 puts a label before the figure and type 1 shows it bare; an empty figure reads as "0"
  // in both.
  const Case cases[] = {{7, "5", "牵手帖 5"}, {1, "5", "5"}, {1, "", "0"}, {7, "", "牵手帖 0"}};
  for (const auto& c : cases) {
    auto rank = base::make<DMRank>();
    rank->praiseNum = c.praise;
    EXPECT_EQ(rank->rankDescriptionForType(c.type), c.description) << c.type << " " << c.praise;
  }
}

TEST(RankRecords, PostRankingRows) {
  Value noId = rankedPost("x", Value(1), "1");
  // A post without an id cannot be stored or opened, so parsing drops it and goes on: three posts
  // give two rows, and p2 moves up to index 1.
  noId.removeKey("message");
  Value rows = DMMessageRank::parseObjects(
      postRanking(Value(8), {rankedPost("p1", Value("40"), "100"), noId, rankedPost("p2", Value(), "200")}), 8);
  ASSERT_EQ(rows.count(), 2u);
  EXPECT_EQ(rows[0]["type"], Value(8));
  EXPECT_EQ(rows[0]["messageId"], Value("p1"));
  EXPECT_EQ(rows[0]["score"], Value(40));
  EXPECT_EQ(rows[0]["updatetime"], Value("100"));
  // The whole post is kept as JSON text in one column, to be parsed again when the row is read.
  EXPECT_EQ(base::Json::parse(rows[0]["spaceMessage"].string())["message"], Value("p1"));
  EXPECT_EQ(rows[1]["score"], Value(0)) << "no message info";

  Value defaults = DMMessageRank::parseObjects(postRanking(Value(8), {rankedPost("p1", Value(1), "1")}));
  EXPECT_EQ(defaults[0]["type"], Value(2)) << "the one-argument form ranks type 2";
}

TEST(RankRecords, StoredPostBecomesTheRecordOfItsKind) {
  struct Case {
    int spaceType, messageType;
    const char* recordClass;  // "" for none
  };
  // In space type 0 the message type picks the class: 0, 4000 and 13 each have their own, and 4001
  // has none. The pair 4 and 1603 gives a campus post, while 1 and 0 gives nothing.
  const Case cases[] = {{0, 0, "DMPersonalSpace"}, {0, 4000, "DMPKSpace"}, {0, 13, "DMBreakSpace"},
                        {0, 4001, ""},                {4, 1603, "DMCampusSpace"}, {1, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spaceType << "/" << c.messageType);
    Value row = Value::dictionary(
        {{"_message_rank_type", Value(2)},
         {"_message_rank_messageId", Value("p1")},
         {"_message_rank_score", Value(17)},
         {"_message_rank_updatetime", Value("100")},
         {"_message_rank_spaceMessage",
          Value(base::Json::write(rankedPost("p1", Value(17), "100", c.spaceType, c.messageType)))}});
    auto rank = base::make<DMMessageRank>();
    rank->convertFromDBDictionary(row);
    EXPECT_EQ(rank->type, 2);
    EXPECT_EQ(rank->score, 17);
    EXPECT_EQ(rank->messageId, "p1");
    EXPECT_EQ(rank->updatetime, "100");
    // A post of an unhandled kind leaves spaceMessage null but still fills the other fields, so
    // the rank's type, score and id remain usable.
    EXPECT_EQ(rank->spaceMessage ? rank->spaceMessage->className() : "", c.recordClass);
    if (rank->spaceMessage) {
      EXPECT_EQ(rank->spaceMessage->messageId, "p1");
    }
  }
  // Text that does not parse leaves the record without a post and must not throw.
  auto broken = base::make<DMMessageRank>();
  broken->convertFromDBDictionary(Value::dictionary({{"_message_rank_spaceMessage", Value("{not json")}}));
  EXPECT_FALSE(broken->spaceMessage);
}

// --- the handler over the store ---

class RankHandlerTest : public store_test::StoreTest {
 protected:
  // The two task types double as the channels the reports arrive on: a refresh replaces a ranking,
  // the other adds to it.
  static constexpr int kRefresh = RankHandler::kTaskMsgSaveRankRefresh;
  static constexpr int kMore = RankHandler::kTaskMsgSaveRankMore;

  void SetUp() override {
    // The base sets up its own state first; the store is opened on top of that.
    StoreTest::SetUp();
    openStore();
  }
  // Saves through a fresh handler, as the dispatcher does, and waits for `reports` broadcasts.
  void save(const Value& reply, int type, std::size_t reports) {
    // The last argument marks a first page, which is what makes the handler delete the old rows
    // before saving.
    base::make<RankHandler>()->saveResultFromDic(reply, type, type == kRefresh);
    // Reports pile up over a test, so the number to wait for is the running total per type: a
    // second refresh with 2 reports waits for 4. Waiting for 2 again would return at once, before
    // the new rows are stored.
    expected_[type] += reports;
    ASSERT_TRUE(waitForReports(type, expected_[type]));
  }
  // Reduces rows to one column in the order they were read, so that a single comparison checks
  // both content and order.
  std::vector<std::string> ids(const Value& rows, const char* column) {
    std::vector<std::string> out;
    for (const auto& row : *rows.arrayRef()) out.push_back(row[column].stringValue());
    return out;
  }
  std::vector<std::string> userRank(Value type) {
    // Reads through a new handler, so the result must come from the store and not from anything
    // the saving handler remembers.
    return ids(base::make<RankHandler>()->getRankListWithType(type, 0), "_rank_id");
  }
  std::map<int, std::size_t> expected_;
};

using Ids = std::vector<std::string>;

TEST_F(RankHandlerTest, FirstPageReplacesItsRankTypeAndFurtherPagesAdd) {
  // Three rows, more than the refresh below brings, so rows merely overwritten one by one would
  // leave an old one behind.
  save(userRanking(Value(3), {rankUser("old1", Value(1)), rankUser("old2", Value(2)), rankUser("old3", Value(3))}),
       kRefresh, 2);
  save(userRanking(Value(4), {rankUser("other", Value(1))}), kRefresh, 2);
  // If this text were pasted into the delete statement, its condition would hold for every row and
  // wipe the other rankings as well.
  save(userRanking(Value("3 OR 1=1"), {rankUser("odd", Value(1))}), kRefresh, 2);

  // The type is now the string "3" and must still replace the rows saved under the number 3.
  save(userRanking(Value("3"), {rankUser("a", Value(5)), rankUser("b", Value(9))}), kRefresh, 2);
  EXPECT_EQ(userRank(Value(3)), (Ids{"b", "a"}));
  EXPECT_EQ(userRank(Value(4)), Ids{"other"}) << "other rank types untouched";
  EXPECT_EQ(userRank(Value("3 OR 1=1")), Ids{"odd"}) << "the rank type is a value, not SQL";

  // The delete reports without an argument, the save with the rank type.
  auto reports = reportsOf(kRefresh);
  // The last refresh made the last two reports, and their order shows that the delete ran before
  // the save.
  EXPECT_TRUE(reports[reports.size() - 2].arg.isNil());
  EXPECT_EQ(reports.back().arg, Value("3"));

  // A further page deletes nothing and so reports once. The praise figures are then 20, 9, 5 and
  // 5; a comes before c because it was stored first.
  save(userRanking(Value(3), {rankUser("c", Value(5)), rankUser("d", Value(20))}), kMore, 1);
  EXPECT_EQ(userRank(Value("3")), (Ids{"d", "b", "a", "c"})) << "by praise, ties in arrival order";
}

TEST_F(RankHandlerTest, ReadRowsMakeTheRecordsTheServerEntriesMake) {
  Value missing = rankUser("bare", Value(1));
  // The server entry lacks the school, so its column is stored as NULL.
  missing.removeKey("school_name");
  save(userRanking(Value(6), {rankUser("a", Value("8")), missing}), kRefresh, 2);
  Value list = base::make<RankHandler>()->getRankListWithType(Value(6), 0);
  ASSERT_EQ(list.count(), 2u);
  // Sent as "8" but read back as 8. A number is needed for the ranking order, since as text "20"
  // would sort below "9".
  EXPECT_EQ(list[0]["_rank_praiseNum"], Value(8)) << "the praise count is stored as a number";
  EXPECT_FALSE(list[1]["_rank_school_name"].isPresent()) << "a NULL column is left out";
  std::vector<std::shared_ptr<DMRank>> read;
  list.forEachItem([&read](const Value& row) {
    read.push_back(base::make<DMRank>());
    read.back()->convertFromDBDictionary(row);
  });
  auto server = base::make<DMRank>();
  server->convertServerDicToDMRank(rankUser("a", Value("8")));
  EXPECT_EQ(read[0]->userId, server->userId);
  EXPECT_EQ(read[0]->name, server->name);
  EXPECT_EQ(read[0]->avatar, server->avatar);
  EXPECT_EQ(read[0]->shoolName, server->shoolName);
  EXPECT_EQ(read[0]->departName, server->departName);
  EXPECT_EQ(read[0]->enterpriseId, server->enterpriseId);
  EXPECT_EQ(read[0]->praiseNum, "8");
  EXPECT_EQ(read[0]->boyCount, 12);
  EXPECT_EQ(read[0]->girlCount, 3);
  EXPECT_EQ(read[1]->userId, "bare");
  // A missing school reads as an empty string in the record, the same as for a server entry
  // without one.
  EXPECT_EQ(read[1]->shoolName, "");

  // The rows are the caller's to change, like any read's.
  list[0].set("_rank_name", Value("changed"));
  // The write must reach the row in this list, while the next check reads the store again and must
  // still find the saved ids.
  EXPECT_EQ(list[0]["_rank_name"], Value("changed"));
  EXPECT_EQ(userRank(Value(6)), (Ids{"a", "bare"})) << "the store is untouched";
}

// Every field of an entry, to compare two entries whole.
std::vector<std::string> fieldsOf(const DMRank& rank) {
  // The counts are turned into strings so that one vector holds all the fields and a failure
  // prints both entries in full.
  return {rank.userId,     rank.name,         rank.avatar,   rank.shoolName,
          rank.departName, rank.enterpriseId, rank.praiseNum, std::to_string(rank.boyCount),
          std::to_string(rank.girlCount)};
}

TEST_F(RankHandlerTest, EntriesAreTheRecordsTheirRowsMakeMadeOnceWhenAskedFor) {
  // A NULL column, a name with a NUL byte (the rows after it are no longer in the read's block)
  // and plain rows on both sides of it.
  Value missing = rankUser("bare", Value(4));
  // Stored as a NULL column; the entry must show it as an empty string.
  missing.removeKey("depart_name");
  Value nul = rankUser("nul", Value(3));
  // The explicit length of 3 keeps the NUL byte and the "b"; built from the literal alone, the
  // string would end after "a".
  nul.set("name", Value(std::string("a\0b", 3)));
  // The praise figures 8, 4, 3 and 1 fix the reading order, so a, bare, nul and z are found at
  // indexes 0 to 3 below.
  save(userRanking(Value(6), {rankUser("a", Value("8")), missing, nul, rankUser("z", Value(1))}), kRefresh, 2);
  const Value rows = base::make<RankHandler>()->getRankListWithType(Value(6), 0);
  ASSERT_EQ(rows.count(), 4u);

  // Built from the rows alone; the records are made as the entries are asked for, which is why the
  // order of asking is part of the test.
  const RankEntries entries(rows);
  ASSERT_EQ(entries.size(), 4u);
  // Asked for out of order, as a screen scrolled to its end first asks for the last rows.
  for (std::size_t i : {3u, 0u, 2u, 1u}) {
    SCOPED_TRACE(i);
    auto made = base::make<DMRank>();
    // The yardstick: the same row converted directly, without RankEntries in between.
    made->convertFromDBDictionary(rows[i]);
    ASSERT_TRUE(entries[i]);
    EXPECT_EQ(fieldsOf(*entries[i]), fieldsOf(*made));
    // Compares addresses, not contents: a second request must return the stored record and not
    // build an equal one.
    EXPECT_EQ(entries[i].get(), entries[i].get()) << "one entry however often asked for";
  }
  EXPECT_EQ(entries[2]->name, std::string("a\0b", 3));
  EXPECT_EQ(entries[1]->departName, "");
  // An index equal to the size gives a null pointer, so a caller can test the result without
  // checking the range first.
  EXPECT_FALSE(entries[4]) << "past the end";

  // Reads without rows, and anything that is no list, hold no entries.
  for (const Value& none : {base::make<RankHandler>()->getRankListWithType(Value(9), 0), Value(), Value::dictionary()}) {
    // Covers an empty read, a nil value and a dictionary; the last two are not lists and count as
    // empty instead of failing.
    const RankEntries empty(none);
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(empty[0]);
  }
}

TEST_F(RankHandlerTest, EmptyFirstPageKeepsTheOldEntries) {
  save(userRanking(Value(3), {rankUser("a", Value(5))}), kRefresh, 2);
  // With no users to save, the delete is skipped too, so there is one report here instead of a
  // refresh's usual two.
  save(userRanking(Value(3), {}), kRefresh, 1);
  EXPECT_EQ(userRank(Value(3)), Ids{"a"});
  EXPECT_TRUE(reportsOf(kRefresh).back().arg.isNil()) << "an empty save reports no argument";
}

TEST_F(RankHandlerTest, ReplyWithoutRankingStoresAndReportsNothing) {
  base::make<RankHandler>()->saveResultFromDic(Value::dictionary({{"status", Value("0")}}), kRefresh, true);
  // Waiting for a report that must not come would prove nothing, so a marker is queued behind the
  // save. Once it has arrived, a report from the save would have arrived before it.
  DataBaseManager::sharedInstance()->callBackAsync(Value(), 799999);
  ASSERT_TRUE(waitForReports(799999));
  EXPECT_TRUE(reportsOf(kRefresh).empty());
  // Adding the two counts checks both tables at once, as the sum is 0 when neither holds a row.
  EXPECT_EQ(count("_rank") + count("_message_rank"), 0u);
}

TEST_F(RankHandlerTest, PostRankingsAreReadBackByScoreThenUpdateTime) {
  // Five posts but four ids: "top" comes twice, with 50 and then 60, and the second replaces the
  // first.
  save(postRanking(Value(2), {rankedPost("low", Value(1), "900"), rankedPost("top", Value(50), "100"),
                              rankedPost("tieOld", Value(10), "200"), rankedPost("tieNew", Value(10), "300"),
                              rankedPost("top", Value(60), "150")}),
       kRefresh, 2);
  Value list = base::make<RankHandler>()->getRankListWithType(Value("2"), 0);
  // The scores are 60, 10, 10 and 1; the tie at 10 goes to the later update time, 300 before 200.
  EXPECT_EQ(ids(list, "_message_rank_messageId"), (Ids{"top", "tieNew", "tieOld", "low"}))
      << "one row per post and ranking, the later one kept";
  EXPECT_EQ(list[0]["_message_rank_score"], Value(60));

  // A post ranking of another type is stored, but only 2 and 8 are read back as posts.
  save(postRanking(Value(5), {rankedPost("p5", Value(1), "1")}), kRefresh, 2);
  // Looks into the table directly, because the handler does not return this type as posts.
  EXPECT_EQ(rows("SELECT * FROM _message_rank WHERE _message_rank_type = 5").count(), 1u);
  // Type 5 is looked up among the user rankings, where nothing has been saved, so the list is
  // empty despite the stored post.
  EXPECT_TRUE(userRank(Value(5)).empty());

  // A refreshed post ranking replaces only its own rank type.
  save(postRanking(Value(2), {rankedPost("fresh", Value(1), "1")}), kRefresh, 2);
  EXPECT_EQ(ids(base::make<RankHandler>()->getRankListWithType(Value(2), 0), "_message_rank_messageId"),
            Ids{"fresh"});
  // One row is "fresh" and the other is p5 of type 5, which the refresh of type 2 must leave
  // alone.
  EXPECT_EQ(count("_message_rank"), 2u);
}

}  // namespace
}  // namespace rank_test
