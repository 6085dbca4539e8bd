// Duel and hand-holding posts: both entries, the state, the other participant and the votes
// from the server JSON, from their area tables and from a timeline row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/BreakAreaDao.h"
#include "TabrinCampusDatabase/DAO/PKAreaDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Models/UserInfo.h"
#include "StoreTestSupport.h"

namespace duel_test {
namespace {

using base::Value;

// Some fields carry JSON as text inside the JSON, such as "object_data" and the extension column;
// the helpers below use this to build them.
std::string json(const Value& v) { return base::Json::write(v); }

// "item" names the author, and that id decides whether the text is the owner's or the
// challenger's.
Value textItem(const char* author, const char* message) {
  return Value::dictionary({{"type", Value(0)}, {"item", Value(author)}, {"message", Value(message)}});
}
// A file item: `kind` 3 picture, 5 video.
Value fileItem(const char* uploader, const char* fileId, int kind) {
  // Unlike a text, a file names its uploader inside the encoded "object_data", under "user_id", so
  // the conversion has to decode that text before it can assign the file to a side.
  Value file = Value::dictionary({{"file_id", Value(fileId)},
                                  {"uri", Value(std::string("http://f.test/") + fileId)},
                                  {"type", Value(kind)},
                                  {"user_id", Value(uploader)}});
  return Value::dictionary({{"type", Value(7)}, {"object_data", Value(json(file))}});
}
// Names the duel's owner apart from the post's "owner": the same duel lies in the spaces of both
// participants, and only this item tells which of them started it.
Value ownerMarker(const char* userId) {
  return Value::dictionary({{"type", Value(25)}, {"item", Value(userId)}});
}
// An emoticon names no user, so it belongs to the post and to neither side.
Value emoItem(const char* name) {
  Value emo = Value::dictionary({{"name", Value(name)}, {"src", Value("http://e.test/1.png")}});
  return Value::dictionary({{"type", Value(24)}, {"object_data", Value(json(emo))}});
}
Value user(const char* id) {
  return Value::dictionary({{"id", Value(id)}, {"name", Value(std::string("name-") + id)}});
}

// One post as the server sends it; `extra` keys are added at the top level.
Value serverPost(const char* owner, int messageType, Value items, Value extra = Value()) {
  // Carries no message info, users, votes or live counters; a test that needs them passes them in
  // `extra`.
  Value post = Value::dictionary(
      {{"message", Value("m1")},
       {"owner", Value(owner)},
       {"message_type", Value(messageType)},
       {"content", Value::dictionary({{"publisher", Value("A")},
                                      {"name", Value("Ann")},
                                      {"avatar", Value("http://a.test/a.png")},
                                      {"time", Value("1400000000000")},
                                      {"update", Value("1400000001000")},
                                      {"home", Value("1")},
                                      {"content", items}})}});
  // Nil, the default, adds nothing.
  if (extra.isDictionary()) post.addEntriesFrom(extra);
  return post;
}

// The file ids ("contentItem") of a list of content items; empty for nil.
std::vector<std::string> fileIds(const Value& list) {
  // Nil and an empty array both give an empty vector, so this can't tell them apart; expectDuel
  // checks that itself. The entries have to be ContentInfo objects, as the cast's result is used
  // unchecked.
  std::vector<std::string> ids;
  if (auto items = list.arrayRef()) {
    for (const auto& v : *items) ids.push_back(v.objectAs<ContentInfo>()->contentItem);
  }
  return ids;
}

using Ids = std::vector<std::string>;

// What a converted duel should hold. The rows below fill it by position: owner's text,
// challenger's text, duel owner, both file lists, other user, whether the post lies in the owner's
// space, both vote counts and the state. Fields of the same type stand side by side, so a swapped
// pair still compiles.
struct DuelExpect {
  std::string content, challenger, pkOwner;
  Ids ownerFiles, challengerFiles;
  std::string otherUser;  // "" for none
  bool isOwner;
  int ownerVotes, challengerVotes, pkStatus;
};

// Shared by the server, area row, timeline row and store tests, so that each source has to give
// the same record.
void expectDuel(const DMPKSpace& duel, const DuelExpect& e) {
  EXPECT_EQ(duel.content(), e.content);
  EXPECT_EQ(duel.challenger_message, e.challenger);
  EXPECT_EQ(duel.pk_owner, e.pkOwner);
  EXPECT_EQ(fileIds(duel.contentArray), e.ownerFiles);
  EXPECT_EQ(fileIds(duel.challenger_contentArray), e.challengerFiles);
  // A list without files has to be nil. fileIds hides the difference, so a list that is present
  // must have an entry.
  if (duel.contentArray.isPresent()) {
    EXPECT_GT(duel.contentArray.count(), 0u) << "empty is nil";
  }
  EXPECT_EQ(duel.otherUser ? duel.otherUser->user_id : "", e.otherUser);
  EXPECT_EQ(duel.isOwnerPKSpace(), e.isOwner);
  EXPECT_EQ(duel.owner_votes, e.ownerVotes);
  EXPECT_EQ(duel.challenger_votes, e.challengerVotes);
  EXPECT_EQ(duel.pk_status, e.pkStatus);
}

// The A-against-B duel as the server sends it in the space of `owner`.
Value abDuel(const char* owner, Value otherUsers, Value extra = Value()) {
  // `owner` is only the space holding the copy; the marker says A in either case. The votes come
  // once as a number and once as a string, so both forms have to be read, and "1" in the message
  // info becomes the state 2.
  Value more = Value::dictionary({{"otherUsers", otherUsers},
                                  {"userVoteInfo", Value::dictionary({{"A", Value(3)}, {"B", Value("5")}})},
                                  {"messageInfo", Value::dictionary({{"1", Value("2")}})}});
  if (extra.isDictionary()) more.addEntriesFrom(extra);
  return serverPost(owner, 4000,
                    Value::array({ownerMarker("A"), textItem("A", "mine"), textItem("B", "yours"),
                                  fileItem("A", "pic", 3), fileItem("B", "vid", 5), emoItem("smile")}),
                    more);
}

// The first two cases are one duel seen from both spaces. Texts, files and votes stay with the
// same side, as they follow the duel's owner; the other user and isOwnerPKSpace change with the
// holder. In A's space the other user is B, in B's space it is A, and the votes are 3 to 5 in
// both. In the third case A is the sole user listed: both counts stay 0 although the reply has
// votes for A and B, while B's text and file are still read.
TEST(DuelServer, ConvertsBothEntriesStateAndVotes) {
  struct Case {
    const char* name;
    Value post;
    DuelExpect expect;
  };
  const Case cases[] = {
      {"in the duel owner's space", abDuel("A", Value::array({user("A"), user("B")})),
       {"mine", "yours", "A", {"pic"}, {"vid"}, "B", true, 3, 5, 2}},
      {"in the challenger's space", abDuel("B", Value::array({user("B"), user("A")})),
       {"mine", "yours", "A", {"pic"}, {"vid"}, "A", false, 3, 5, 2}},
      {"votes without another participant stay 0", abDuel("A", Value::array({user("A")})),
       {"mine", "yours", "A", {"pic"}, {"vid"}, "", true, 0, 0, 2}},
      {"no duel-owner item: the post owner owns the duel, the later text wins",
       serverPost("A", 4000,
                  Value::array({textItem("A", "first"), textItem("A", "second"), fileItem("A", "p", 3)})),
       {"second", "", "A", {"p"}, {}, "", true, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto duel = base::make<DMPKSpace>();
    duel->convertFromServerDictionary(c.post);
    expectDuel(*duel, c.expect);
  }
}

// The counters exist twice, as integers on the post and as strings in its live info, and both have
// to agree whichever source they come from.
TEST(DuelServer, ReadsBaseFieldsAndCounters) {
  struct Case {
    const char* name;
    Value realtimeInfo;  // nil: none sent
    int comments, praises;
    const char* liveComments;
    const char* livePraises;
  };
  const Case cases[] = {
      {"live counters from realtimeInfo",
       Value::dictionary({{"comment_count", Value("4")}, {"commendation_count", Value(9)}}), 4, 9,
       "4", "9"},
      {"without realtimeInfo the content's count is the comment count", Value(), 7, 0, "7", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value post = serverPost("A", 4000,
                            Value::array({ownerMarker("A"), Value::dictionary({{"type", Value(14)}})}),
                            Value::dictionary({{"realtimeInfo", c.realtimeInfo}}));
    // Set in both cases, so the first shows that the live counter wins: 4, not 7. The second can
    // get its 7 from nowhere else, so `[]` has to give the post's own content and not a copy.
    post["content"].set("count", Value("7"));
    auto duel = base::make<DMPKSpace>();
    duel->convertFromServerDictionary(post);
    EXPECT_EQ(duel->commentCount, c.comments);
    EXPECT_EQ(duel->commendationCount, c.praises);
    ASSERT_TRUE(duel->realtimeInfo());
    EXPECT_EQ(duel->realtimeInfo()->comment_count, c.liveComments);
    EXPECT_EQ(duel->realtimeInfo()->commendation_count, c.livePraises);
    // Neither case sends a share count; the live info still has "0" and not an empty string.
    EXPECT_EQ(duel->realtimeInfo()->share_count, "0");
    EXPECT_EQ(duel->messageId, "m1");
    EXPECT_EQ(duel->publisher, "A");
    EXPECT_EQ(duel->time(), "1400000000000");
    EXPECT_TRUE(duel->isHome);
    EXPECT_TRUE(duel->isShared);
    EXPECT_EQ(duel->messageType, 4000);
    ASSERT_TRUE(duel->emoArray.isArray()) << "an empty list, not nil";
    EXPECT_EQ(duel->emoArray.count(), 0u);
    EXPECT_EQ(duel->pk_status, 0) << "no message info";
  }
}

// A "_pk_area" row as the table gives it back.
Value pkAreaRow(Value extension, Value attachment) {
  // A copy in B's space. The state has to come from the message info, "3" here: the status column
  // holds 0, so a conversion reading that one would fail the tests.
  Value row = Value::dictionary(
      {{"_pk_area_message", Value("m1")},
       {"_pk_area_owner", Value("B")},
       {"_pk_area_name", Value("Bob")},
       {"_pk_area_content", Value("mine")},
       {"_pk_area_time", Value("1400000000000")},
       {"_pk_area_month", Value("2014-05")},
       {"_pk_area_comment_count", Value("2")},
       {"_pk_area_commendation_count", Value("6")},
       {"_pk_area_share_count", Value("1")},
       {"_pk_area_isShared", Value(0)},
       {"_pk_area_status", Value(0)},
       {"_pk_area_home", Value("0")},
       {"_pk_area_message_type", Value("4000")},
       {"_pk_area_special_emo", Value(R"([{"name":"smile","src":"http://e.test/1.png"}])")},
       {"_pk_area_messageInfo", Value(R"({"1":"3"})")}});
  // A nil argument leaves the column out of the row altogether, which is not the same as the
  // stored text "[]": a missing column keeps the files a record has, while "[]" clears them.
  if (attachment.isPresent()) row.set("_pk_area_attachment", attachment);
  if (extension.isPresent()) row.set("_pk_area_extend_info", Value(json(extension)));
  return row;
}

// The part of a duel the row's own columns don't hold: its owner, the challenger's text and files,
// the other user and the votes. The other user is A, to suit a row held by B.
Value duelExtension() {
  return Value::dictionary(
      {{"pk_owner", Value("A")},
       {"challenger_message", Value("yours")},
       {"challenger_contentArray",
        Value::array({Value::dictionary({{"contentItem", Value("vid")}, {"item_fileType", Value("5")}})})},
       {"otherUser", user("A")},
       {"userVoteInfo", Value::dictionary({{"A", Value(3)}, {"B", Value(5)}})}});
}

TEST(DuelRows, PKAreaRowReadsTheChallengerFromTheExtension) {
  const std::string picture = R"([{"contentItem":"pic","item_fileType":"3"}])";
  struct Case {
    const char* name;
    Value row;
    DuelExpect expect;
  };
  // Without the extension the duel has no known owner: the row's text and picture remain, and
  // isOwnerPKSpace is false because B is compared with an empty id. The state is still 3, as it
  // has its own column.
  const Case cases[] = {
      {"the challenger's space, full extension", pkAreaRow(duelExtension(), Value(picture)),
       {"mine", "yours", "A", {"pic"}, {"vid"}, "A", false, 3, 5, 3}},
      {"an attachment of [] gives no files", pkAreaRow(duelExtension(), Value("[]")),
       {"mine", "yours", "A", {}, {"vid"}, "A", false, 3, 5, 3}},
      {"no extension", pkAreaRow(Value(), Value(picture)),
       {"mine", "", "", {"pic"}, {}, "", false, 0, 0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto duel = base::make<DMPKSpace>();
    duel->convertFromPKAreaDBDic(c.row);
    expectDuel(*duel, c.expect);
    EXPECT_EQ(duel->owner, "B");
    EXPECT_EQ(duel->month, "2014-05");
    EXPECT_EQ(duel->commendationCount, 6);
    EXPECT_EQ(duel->realtimeInfo()->comment_count, "2");
    EXPECT_EQ(duel->realtimeInfo()->share_count, "1");
    EXPECT_EQ(duel->emoArray.count(), 1u);
  }

  // A missing attachment column leaves the files as they were.
  auto duel = base::make<DMPKSpace>();
  duel->convertFromPKAreaDBDic(pkAreaRow(duelExtension(), Value(picture)));
  duel->convertFromPKAreaDBDic(pkAreaRow(duelExtension(), Value()));
  EXPECT_EQ(fileIds(duel->contentArray), Ids{"pic"});
}

TEST(DuelRows, TimelineRowReadsTheDuelKeys) {
  Value row = Value::dictionary({{"_space_personal_message", Value("m1")},
                                 {"_space_personal_owner", Value("A")},
                                 {"_space_personal_content", Value("mine")},
                                 {"_space_personal_message_type", Value("4000")},
                                 {"_space_personal_comment_count", Value("5")},
                                 {"_space_personal_messageInfo", Value(R"({"1":"1"})")}});
  Value extension = duelExtension();
  // This row lies in A's space, so the other participant has to be B; duelExtension names A.
  extension.set("otherUser", user("B"));
  row.set("_space_personal_extend_info", Value(json(extension)));

  auto duel = base::make<DMPKSpace>();
  duel->convertFromSpaceDBDic(row);
  // The row has no attachment column, so a new record ends up without files of the owner, while
  // the challenger's come from the extension. The state 1 is from the message info.
  expectDuel(*duel, {"mine", "yours", "A", {}, {"vid"}, "B", true, 3, 5, 1});
  EXPECT_EQ(duel->spaceType, 0);
  EXPECT_EQ(duel->commentCount, 5);
  EXPECT_EQ(duel->realtimeInfo()->comment_count, "5");
}

// A copy keeps the message id and the class, but the duel's owner, the votes and the other user
// are back at their defaults. Code that needs them has to read them from the original.
TEST(DuelRows, CopyKeepsTheClassButNotTheDuelFields) {
  auto duel = base::make<DMPKSpace>();
  duel->convertFromServerDictionary(abDuel("A", Value::array({user("A"), user("B")})));
  auto copy = duel->copyAs<DMPKSpace>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->messageId, "m1");
  EXPECT_EQ(copy->pk_owner, "");
  EXPECT_EQ(copy->owner_votes, 0);
  EXPECT_FALSE(copy->otherUser);
}

// Sets one top-level key and returns the post, so that a list entry can be written in one
// expression.
Value withKey(Value post, const char* key, Value value) {
  post.set(key, value);
  return post;
}

// The first four entries are dropped, each for one reason: deleted, type 1000, type 0, and no
// owner marker. The last two pass, types 4000 and 13. The list is stricter than the conversion:
// convertFromServerDictionary takes an unmarked post and makes the post's owner the duel's owner,
// while parsePKAreaData leaves it out. Each entry is a post of its own, so a key set on one does
// not reach the others.
TEST(DuelList, KeepsDuelAndHandHoldingEntriesWithAnOwner) {
  const Value marked = Value::array({ownerMarker("A"), textItem("A", "x")});
  const Value unmarked = Value::array({textItem("A", "x")});
  Value infos = Value::array({
      withKey(serverPost("A", 4000, marked), "delete", Value(true)),
      serverPost("A", 1000, marked),
      serverPost("A", 0, marked),
      serverPost("A", 4000, unmarked),
      withKey(serverPost("A", 4000, marked), "message", Value("duel")),
      withKey(serverPost("A", 13, marked), "message", Value("hand")),
  });
  Value rows = DMPKSpace::parsePKAreaData(Value::dictionary({{"area", Value::dictionary({{"infos", infos}})}}));
  ASSERT_EQ(rows.count(), 2u);
  EXPECT_EQ(rows[0]["message"], Value("duel"));
  EXPECT_EQ(rows[1]["message"], Value("hand"));

  // Two results to keep apart: nil when the reply has no area, and an empty array when it has one
  // whose entries were all skipped.
  EXPECT_TRUE(DMPKSpace::parsePKAreaData(Value::dictionary()).isNil()) << "no area";
  Value skipped = Value::dictionary(
      {{"area", Value::dictionary({{"infos", Value::array({serverPost("A", 0, marked)})}})}});
  EXPECT_EQ(DMPKSpace::parsePKAreaData(skipped), Value::array()) << "all skipped: empty, not nil";
}

// --- hand-holding posts ---

TEST(BreakServer, OwnerMarkerNamesTheBreakOwnerAndVotesAreIgnored) {
  // A duel post on purpose, with votes for both sides and a marker: the votes have to stay 0
  // because this conversion passes over them, not because there are none. The marker fills
  // break_owner and leaves pk_owner empty.
  Value post = abDuel("A", Value::array({user("A"), user("B")}));
  post["content"].set("verifyState", Value("1"));
  auto ball = base::make<DMBreakSpace>();
  ball->convertFromServerDictionary(post);
  EXPECT_EQ(ball->break_owner, "A");
  EXPECT_TRUE(ball->isOwnerBreakSpace());
  EXPECT_EQ(ball->pk_owner, "") << "not set by the hand-holding conversion";
  EXPECT_EQ(ball->owner_votes, 0);
  EXPECT_EQ(ball->challenger_votes, 0);
  EXPECT_EQ(ball->content(), "mine");
  EXPECT_EQ(fileIds(ball->challenger_contentArray), Ids{"vid"});
  EXPECT_EQ(ball->verifyState, "1");
  EXPECT_EQ(ball->sex, "");

  // Without a marker the post's owner takes the part, as for duels.
  auto plain = base::make<DMBreakSpace>();
  plain->convertFromServerDictionary(serverPost("C", 13, Value::array({textItem("C", "hi")})));
  EXPECT_EQ(plain->break_owner, "C") << "no marker: the post owner";
  EXPECT_EQ(plain->content(), "hi");
}

// Every row gets the message id "m1", so rows of different owners differ by the owner alone unless
// a test sets another id. A nil extension leaves the column out.
Value breakRow(const char* owner, const char* content, Value extension) {
  Value row = Value::dictionary({{"_break_area_message", Value("m1")},
                                 {"_break_area_owner", Value(owner)},
                                 {"_break_area_sex", Value("1")},
                                 {"_break_area_birthday", Value("1994-03-02")},
                                 {"_break_area_comment_count", Value("3")},
                                 {"_break_area_message_type", Value("13")}});
  row.set("_break_area_content", Value(content));
  if (extension.isPresent()) row.set("_break_area_extend_info", Value(json(extension)));
  return row;
}

// The row's columns describe the space's holder and the extension's "otherUser" the partner, so
// sex and birthday have to land in separate fields: "1" for the holder, "2" for the other.
TEST(BreakRows, ReadsBothProfilesAndSplitsMentions) {
  Value other = Value::dictionary({{"id", Value("B")},
                                   {"sex", Value("2")},
                                   {"birthday", Value("1995-07-01")},
                                   {"constellation", Value("")},
                                   {"verifyState", Value("1")}});
  // "pk_owner" is the key here too, but it decides isOwnerBreakSpace and leaves the record's
  // pk_owner empty. The mention in front of the challenger's text is cut off: "@Ann(12)hello
  // there" becomes "hello there".
  Value extension = Value::dictionary({{"pk_owner", Value("A")},
                                       {"challenger_message", Value("@Ann(12)hello there")},
                                       {"otherUser", other},
                                       {"userVoteInfo", Value::dictionary({{"A", Value(4)}})}});
  auto ball = base::make<DMBreakSpace>();
  ball->convertFromBreakAreaDBDic(breakRow("A", "hi", extension));
  EXPECT_EQ(ball->otherUser ? ball->otherUser->user_id : "", "B");
  EXPECT_EQ(ball->otherSex, "2");
  EXPECT_EQ(ball->otherBirthday, "1995-07-01");
  EXPECT_EQ(ball->otherConstellation, "");
  EXPECT_EQ(ball->otherVerifyState, "1");
  EXPECT_EQ(ball->sex, "1");
  EXPECT_EQ(ball->birthday, "1994-03-02");
  EXPECT_EQ(ball->challenger_message, "hello there");
  EXPECT_TRUE(ball->isOwnerBreakSpace());
  EXPECT_EQ(ball->pk_status, 0);
  EXPECT_EQ(ball->pk_owner, "");
  EXPECT_EQ(ball->owner_votes, 0) << "votes are not read";
  EXPECT_EQ(ball->realtimeInfo()->comment_count, "3");

  // Same extension, other holder: the break still belongs to A, so B's copy is not the owner's.
  auto elsewhere = base::make<DMBreakSpace>();
  elsewhere->convertFromBreakAreaDBDic(breakRow("B", "hi", extension));
  EXPECT_FALSE(elsewhere->isOwnerBreakSpace());
}

TEST(BreakRows, ContentLosesItsLeadingMentionBlock) {
  // One number too long for a mention: with 41 digits the text has to stay as it is.
  const std::string longDigits(41, '7');
  struct Case {
    std::string stored, content;
  };
  // The outer spaces go first, then the mentions. "  @Ann(12)@Bob(34) hi  " is trimmed to
  // "@Ann(12)@Bob(34) hi"; both mentions leave together, and the space behind them stays, giving "
  // hi". Trimming last would give "hi". When text stands before a mention, that text is what
  // remains, with its space. A letter in the number, as in "(12x)", makes it plain text.
  const Case cases[] = {
      {"@Ann(12)hi", "hi"},
      {"  @Ann(12)@Bob(34) hi  ", " hi"},
      {"hi @Ann(12) there", "hi "},
      {"  plain text ", "plain text"},
      {"", ""},
      {"@Ann(12x) hi", "@Ann(12x) hi"},
      {"@Ann(" + longDigits + ")hi", "@Ann(" + longDigits + ")hi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    auto ball = base::make<DMBreakSpace>();
    ball->convertFromBreakAreaDBDic(breakRow("A", c.stored.c_str(), Value()));
    EXPECT_EQ(ball->content(), c.content);
  }
}

// Here the owner that counts is the post's "owner" key: the entry that is kept has no marker item,
// while one with its owner set to nil is dropped. Type 4000 is dropped even with a marker, and
// "delete" works as the string "true" just as it does as a boolean in the duel list.
TEST(BreakList, KeepsOnlyHandHoldingEntriesWithAnOwner) {
  const Value items = Value::array({textItem("A", "x")});
  Value infos = Value::array({
      withKey(serverPost("A", 13, items), "delete", Value("true")),
      serverPost("A", 1000, items),
      serverPost("A", 4000, Value::array({ownerMarker("A")})),
      withKey(serverPost("A", 13, items), "owner", Value()),
      withKey(serverPost("A", 13, items), "message", Value("kept")),
  });
  Value rows = DMBreakSpace::parseBreakAreaData(Value::dictionary({{"area", Value::dictionary({{"infos", infos}})}}));
  ASSERT_EQ(rows.count(), 1u);
  EXPECT_EQ(rows[0]["message"], Value("kept"));
  // An area with an empty list gives nil.
  EXPECT_TRUE(DMBreakSpace::parseBreakAreaData(
                  Value::dictionary({{"area", Value::dictionary({{"infos", Value::array()}})}}))
                  .isNil());
}

// --- through the tables ---

class DuelStoreTest : public store_test::StoreTest {
 protected:
  // The base class sets up first; the store is opened on top of that.
  void SetUp() override {
    StoreTest::SetUp();
    openStore();
  }
  // Saving reports back later, so this waits until the report has come; a query sent earlier could
  // miss the rows. The reports are counted over the whole test, so each save raises the number by
  // one, and a save with this tag that bypasses the helper would upset the count. A failed ASSERT
  // leaves just this helper, and the test goes on.
  void save(BaseDAO& dao, const Value& rows) {
    dao.save(rows, 799001, false);
    ASSERT_TRUE(waitForReports(799001, ++saves_));
  }
  std::size_t saves_ = 0;
};

// The server post's own conversion is the expected value, so the test holds the two paths against
// each other: parse, save, select and convert must lose nothing of the duel. B's copy is used
// because there holder and duel owner differ, and a mix-up of the two would show.
TEST_F(DuelStoreTest, DuelListRowsReadBackLikeTheServerPost) {
  const Value post = abDuel("B", Value::array({user("B"), user("A")}),
                            Value::dictionary({{"realtimeInfo", Value::dictionary({{"comment_count", Value(8)}})}}));
  Value reply = Value::dictionary({{"area", Value::dictionary({{"infos", Value::array({post})}})}});
  PKAreaDAO dao;
  save(dao, DMPKSpace::parsePKAreaData(reply));
  Value stored = rows(DMPKSpace::kPKAreaListSQL);
  ASSERT_EQ(stored.count(), 1u);

  auto fromServer = base::make<DMPKSpace>();
  fromServer->convertFromServerDictionary(post);
  auto fromRow = base::make<DMPKSpace>();
  fromRow->convertFromPKAreaDBDic(stored[0]);
  expectDuel(*fromRow, {fromServer->content(), fromServer->challenger_message, fromServer->pk_owner,
                        fileIds(fromServer->contentArray), fileIds(fromServer->challenger_contentArray),
                        fromServer->otherUser ? fromServer->otherUser->user_id : "",
                        fromServer->isOwnerPKSpace(), fromServer->owner_votes,
                        fromServer->challenger_votes, fromServer->pk_status});
  // The 8 was sent as a live counter, so the list parser has to carry it into the row's comment
  // column.
  EXPECT_EQ(fromRow->commentCount, 8);
  EXPECT_EQ(fromRow->emoArray.count(), 1u);
}

TEST_F(DuelStoreTest, OnePostQueryBindsItsIds) {
  BreakAreaDao dao;
  // An id with quotes in it. Bound as a parameter it is plain text and finds its own row.
  const std::string hostile = "x' OR '1'='1";
  // Both rows have the id "m1" and differ in the owner, so the query needs both values to single
  // one out.
  save(dao, Value::array({breakRow("A", "first", Value()), breakRow("B", "second", Value())}));
  Value row = breakRow("A", "third", Value());
  row.set("_break_area_message", Value(hostile));
  save(dao, Value::array({row}));

  struct Case {
    std::string message, owner;
    std::size_t found;
  };
  // The third id would match rows if it became part of the SQL; bound, it equals no stored id and
  // finds 0. The last has a known message but an unknown owner, so the owner is checked as well.
  const Case cases[] = {{"m1", "B", 1}, {hostile, "A", 1}, {"m1' OR '1'='1", "A", 0}, {"m1", "C", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Value found = dao.searchWithSQL(DMBreakSpace::kBreakSpaceByKeySQL,
                                    DMBreakSpace::breakSpaceKeyParameters(c.message, c.owner), 0, true);
    // Stops the test on a wrong count, so found[0] is read only when there is a row.
    ASSERT_EQ(found.count(), c.found);
    if (c.found) {
      EXPECT_EQ(found[0]["_break_area_owner"], Value(c.owner));
    }
  }
  // Two rows from the first save and one from the second: the same message id under another owner
  // is a row of its own and replaces nothing.
  EXPECT_EQ(count("_break_area"), 3u);
}

}  // namespace
}  // namespace duel_test
