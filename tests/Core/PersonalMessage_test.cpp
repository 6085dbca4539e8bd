// Personal messages: an outgoing message becomes a pending row; server and pushed messages
// become rows (which are kept, how their content is split, the request and recommendation
// rules); rows are stored in the messages plug-in's tables and read back as stored messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/PMSMSDAO.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/Core/StoreTestSupport.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace personal_message_test {
namespace {

using base::Value;

constexpr const char* kUser = "u100";

Value json(const std::string& text) { return base::Json::parse(text); }

// The signed-in user every row is written for.
class SignedIn : public ::testing::Test {
 protected:
  // Neither parseSinglePM nor generateMessageInfoDictionary is given an owner; both write this
  // userID into the row's owner column.
  void SetUp() override {
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", kUser}}));
  }
  // Fixture members are destroyed after TearDown, so the core is released while env_ still exists.
  void TearDown() override {
    coretest::releaseCore();
  }
  base::test::TaskEnvironment env_;
};

// ---- outgoing messages ----

using OutgoingMessage = SignedIn;

TEST_F(OutgoingMessage, TextAndTwoPicturesBecomeAPendingRow) {
  // The first picture has an empty file id and the second has "f2", so one row shows both a file
  // that is still local and one already uploaded.
  ContentInfo::List contents = {
      ContentInfo::generateContentWithMessage("look"),
      ContentInfo::generateContentWithItem("", "/tmp/a.jpg", "", "", "3"),
      ContentInfo::generateContentWithItem("f2", "/tmp/b.jpg", "", "", "3"),
  };
  auto message = MessageInfo::generateMessageInfo(contents, "u200", "0", "1400000000000");
  // 36 characters is the length of a UUID in text form: 32 digits and 4 hyphens.
  EXPECT_EQ(message->messageId.size(), 36u);
  EXPECT_TRUE(message->direction);

  Value row = MessageInfo::generateMessageInfoDictionary(message);
  EXPECT_EQ(row["_personal_messages_message"].stringValue(), message->messageId);
  EXPECT_EQ(row["_personal_messages_message_type"].stringValue(), "0");
  // The pictures decide the content type, 7; the text beside them does not change it.
  EXPECT_EQ(row["_personal_messages_content_type"].stringValue(), "7");
  EXPECT_EQ(row["_personal_messages_text"].stringValue(), "look");
  EXPECT_EQ(row["_personal_messages_read"].stringValue(), "true");
  EXPECT_EQ(row["_personal_messages_delete"].stringValue(), "false");
  EXPECT_EQ(row["_personal_messages_dir"].stringValue(), "true");
  // A new outgoing row starts with status 1. Rows in this state are kept when a fetched
  // conversation replaces the settled ones.
  EXPECT_EQ(row["_personal_messages_status"].stringValue(), "1");
  EXPECT_EQ(row["_personal_messages_other"].stringValue(), "u200");
  EXPECT_EQ(row["_personal_messages_time"].stringValue(), "1400000000000");
  EXPECT_EQ(row["_personal_messages_userId"].stringValue(), kUser);
  EXPECT_EQ(row["_personal_messages_mobile"].stringValue(), "");
  // Without emoji the column holds the text of an empty list, so it can be parsed like any other
  // value.
  EXPECT_EQ(row["_personal_messages_special_emo"].stringValue(), "[]");
  Value files = json(row["_personal_messages_attachment"].stringValue());
  ASSERT_EQ(files.count(), 2u);
  EXPECT_EQ(files[0]["item_url"].stringValue(), "/tmp/a.jpg");
  // An empty file id is left out of the item instead of being written as an empty text.
  EXPECT_FALSE(files[0]["contentItem"].isPresent()) << "not uploaded yet";
  EXPECT_EQ(files[1]["contentItem"].stringValue(), "f2");

  // A null message gives nil and not a row with empty columns.
  EXPECT_TRUE(MessageInfo::generateMessageInfoDictionary(nullptr).isNil());
}

TEST_F(OutgoingMessage, EmojiAndAPhoneNumberReceiver) {
  auto emo = ContentInfo::generateContentWithItem("g1", ContentInfo::kSpecialEmo);
  // The object data has four fields and the stored emoji three: id, name and src are copied, type
  // is not.
  emo->object_data = R"({"id":"g1","type":2,"name":"smile","src":"http://e/1.gif"})";
  // The receiver is known by phone number alone, so the party is "0" and the number goes into its
  // own column.
  auto message = MessageInfo::generateMessageInfoWithOtherMobile(
      {ContentInfo::generateContentWithMessage("a"), emo, ContentInfo::generateContentWithMessage("b")},
      "0", "5", "13800000000");
  EXPECT_EQ(message->otherUserId, "0");
  Value row = MessageInfo::generateMessageInfoDictionary(message);
  EXPECT_EQ(row["_personal_messages_mobile"].stringValue(), "13800000000");
  // Server messages go the other way: of two texts "a" and "b" the parser keeps the first.
  EXPECT_EQ(row["_personal_messages_text"].stringValue(), "b") << "a later text wins";
  // An emoji does not count as a file, so the content type stays 0 and the attachment list stays
  // empty.
  EXPECT_EQ(row["_personal_messages_content_type"].stringValue(), "0");
  EXPECT_EQ(row["_personal_messages_attachment"].stringValue(), "[]");
  EXPECT_EQ(json(row["_personal_messages_special_emo"].stringValue()),
            json(R"([{"name":"smile","src":"http://e/1.gif","id":"g1"}])"));
}

TEST(MessageKind, FirstRequestKindWinsOverFiles) {
  // The kind is the first request kind in the list, whatever stands before it; failing that, 7 if
  // there is a file, else 0. So {7, 36, 7} gives 36 and {5, 4} gives 5, while {52, 54} gives 0 and
  // is no request.
  struct Case {
    std::vector<int> kinds;
    int kind;
    bool request;
  } cases[] = {
      {{}, 0, false},          {{0}, 0, false},          {{0, 7}, 7, false},
      {{7, 36, 7}, 36, true},  {{5, 4}, 5, true},        {{24, 12, 39}, 39, true},
      {{37}, 37, true},        {{52, 54}, 0, false},
  };
  for (const auto& c : cases) {
    MessageInfo message;
    Value server = Value::array();
    // The same kinds are built as content objects and as server dictionaries, there with the type
    // as text, because the two functions below must agree.
    for (int kind : c.kinds) {
      message.contentArray.push_back(ContentInfo::generateContentWithItem("", kind));
      server.append(Value::dictionary({{"type", base::format("%d", kind)}}));
    }
    // Starts as the opposite of the wanted value, so the check fails if the function leaves it
    // unwritten.
    bool request = !c.request;
    EXPECT_EQ(MessageInfo::getPMTypeByModel(message), c.kind);
    EXPECT_EQ(MessageInfo::getPMTypeByDic(server, &request), c.kind);
    EXPECT_EQ(request, c.request);
  }
}

// ---- server messages ----

using ServerMessage = SignedIn;

Value serverMessage(const std::string& type, const std::string& content,
                    const std::string& extra = "") {
  // Content and extra are spliced in as raw JSON, so extra has to bring its own leading comma.
  return json(R"({"enterprise_id":"1","message":"m1","message_type":")" + type +
              R"(","dir":"false","other":"u7","read":"false","time":"1400000000001","mobile":"2",)"
              R"("content":)" + content + extra + "}");
}

TEST_F(ServerMessage, TextTitleFilesAndEmojiAreSplitIntoTheirColumns) {
  // A title (type 12) beats a text (type 0) in either order, and of several texts the first is
  // kept. The type may be a number or a text. Without parts the column is absent, not empty.
  struct Case {
    const char* content;
    const char* text;  // nullptr: no text column
  } cases[] = {
      {R"([{"type":0,"message":"hi"},{"type":12,"message":"T"}])", "T"},
      {R"([{"type":12,"message":"T"},{"type":0,"message":"hi"}])", "T"},
      {R"([{"type":"0","message":"a"},{"type":0,"message":"b"}])", "a"},
      {R"([])", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    Value row = MessageInfo::parseSinglePM(serverMessage("0", c.content));
    ASSERT_TRUE(row.isDictionary());
    if (c.text) {
      EXPECT_EQ(row["_personal_messages_text"].stringValue(), c.text);
    } else {
      EXPECT_FALSE(row["_personal_messages_text"].isPresent());
    }
  }

  // One message with parts of types 7, 24, 54 and 52, so that a part landing in the wrong column
  // shows up in one of the comparisons.
  Value row = MessageInfo::parseSinglePM(serverMessage(
      "0",
      R"([{"type":7,"object_data":"{\"file_id\":\"f1\",\"uri\":\"/u/a.jpg\",\"type\":3}"},)"
      R"({"type":24,"item":"g1","object_data":"{\"id\":\"g1\",\"name\":\"smile\",\"src\":\"s\"}"},)"
      R"({"type":7,"object_data":"not json"},{"type":54,"message":"http://x"},{"type":52,"object_data":"{}"}])",
      R"(,"entity":{"name":"Wang","avatar":"http://a/7.jpg"})"));
  EXPECT_EQ(row["_personal_messages_content_type"].stringValue(), "7");
  // The fields are renamed on the way: file_id becomes contentItem, uri becomes item_url and type
  // becomes item_fileType. A file part whose object data is not JSON still gives an empty item, so
  // two file parts make two entries.
  EXPECT_EQ(json(row["_personal_messages_attachment"].stringValue()),
            json(R"([{"contentItem":"f1","item_url":"/u/a.jpg","item_fileType":3},{}])"));
  EXPECT_EQ(json(row["_personal_messages_special_emo"].stringValue()),
            json(R"([{"name":"smile","src":"s","id":"g1"}])"));
  EXPECT_EQ(json(row["_personal_messages_extra_contents"].stringValue()),
            json(R"([{"type":54,"message":"http://x"}])"))
      << "a recommendation card outside a recommendation is dropped";
  // Name and avatar come from the message's entity and not from its content parts.
  EXPECT_EQ(row["_personal_messages_name"].stringValue(), "Wang");
  EXPECT_EQ(row["_personal_messages_avatar"].stringValue(), "http://a/7.jpg");
  EXPECT_EQ(row["_personal_messages_userId"].stringValue(), kUser);
  // The input has no delete key; the parser fills in "false".
  EXPECT_EQ(row["delete"].stringValue(), "false");
  EXPECT_EQ(row["message"].stringValue(), "m1") << "the server's own keys are kept";
  EXPECT_FALSE(row["_personal_messages_recomm_type"].isPresent());
}

TEST_F(ServerMessage, RequestsAndRecommendationsGetTheirSource) {
  // A request kind turns an ordinary message into type 1 with source 0. A message that arrives as
  // type 1 without a request gets source 2 if it holds a card and 4 if it holds none.
  struct Case {
    const char* name;
    const char* type;
    const char* content;
    const char* messageType;
    const char* contentType;
    const char* source;
    const char* recommName;  // nullptr: none
  } cases[] = {
      {"close-friend request in an ordinary message", "0",
       R"([{"type":0,"message":"hi"},{"type":36}])", "1", "36", "0", nullptr},
      {"card with a blank nick", "1",
       R"([{"type":52,"object_data":"{\"nick\":\"  \",\"name\":\"Li\",\"avatar\":\"av\"}"}])", "1", "0", "2",
       "Li"},
      {"card with a nick", "1", R"([{"type":52,"object_data":"{\"nick\":\"Lee\",\"name\":\"Li\"}"}])", "1",
       "0", "2", "Lee"},
      {"recommendation without a card", "1", R"([{"type":0,"message":"x"}])", "1", "0", "4", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value row = MessageInfo::parseSinglePM(serverMessage(c.type, c.content));
    EXPECT_EQ(row["message_type"].stringValue(), c.messageType);
    EXPECT_EQ(row["_personal_messages_content_type"].stringValue(), c.contentType);
    EXPECT_EQ(row["_personal_messages_recomm_type"].stringValue(), c.source);
    if (c.recommName) {
      // The card's nick comes before its name, but a nick made of spaces counts as missing: two
      // spaces with the name Li give Li, while Lee wins over Li.
      EXPECT_EQ(row["_personal_messages_recomm_name"].stringValue(), c.recommName);
    } else {
      EXPECT_FALSE(row["_personal_messages_recomm_name"].isPresent());
    }
  }
}

TEST_F(ServerMessage, OnlyThisEnterprisesUndeletedMessagesAreKept) {
  // Messages of enterprise "1" are the ones kept here. Another id, a missing id and a value that
  // is no dictionary all give nil, which parsePM then leaves out of its list.
  Value other = serverMessage("0", "[]");
  other.set("enterprise_id", "2");
  EXPECT_TRUE(MessageInfo::parseSinglePM(other).isNil());
  other.removeKey("enterprise_id");
  EXPECT_TRUE(MessageInfo::parseSinglePM(other).isNil());
  EXPECT_TRUE(MessageInfo::parseSinglePM(Value("text")).isNil());

  Value kept = serverMessage("0", "[]");
  Value deleted = serverMessage("0", "[]");
  deleted.set("message", "m2");
  deleted.set("delete", "true");
  Value foreign = serverMessage("0", "[]");
  foreign.set("enterprise_id", "2");
  Value keptDeletedFalse = serverMessage("0", "[]");
  keptDeletedFalse.set("message", "m3");
  keptDeletedFalse.set("delete", "false");
  // Of four messages two remain, in their order: m2 is dropped as deleted and `foreign` for its
  // enterprise. A delete of "false" counts the same as no delete key, so m3 stays.
  Value rows = MessageInfo::parsePM(Value::dictionary(
      {{"pmessages", Value::dictionary({{"messages", Value::array({kept, deleted, foreign, keptDeletedFalse})}})}}));
  ASSERT_EQ(rows.count(), 2u);
  EXPECT_EQ(rows[0]["message"].stringValue(), "m1");
  EXPECT_EQ(rows[1]["message"].stringValue(), "m3");
  EXPECT_EQ(MessageInfo::parsePM(Value::dictionary()).count(), 0u);
}

// ---- stored messages ----

TEST(StoredMessage, RowBecomesARecordAndItsOwnColumnsGoBack) {
  Value row = json(R"({"_personal_messages_message":"m1","_personal_messages_message_type":"1",
      "_personal_messages_content_type":"0","_personal_messages_text":"hi","_personal_messages_delete":"false",
      "_personal_messages_dir":"false","_personal_messages_other":"u7","_personal_messages_read":"false",
      "_personal_messages_attachment":"[]","_personal_messages_time":"5","_personal_messages_status":"0",
      "_personal_messages_special_emo":"[]","_personal_messages_mobile":"138",
      "_personal_messages_name":"Wang","_personal_messages_avatar":"av","_personal_messages_recomm_type":2,
      "_personal_messages_recomm_name":"Li","_personal_messages_recomm_avatar":"rav",
      "_personal_messages_userId":"u100","_personal_messages_extra_contents":"[{\"type\":54}]"})");
  auto pm = base::make<DMPM>();
  pm->convertFromDBDic(row);
  EXPECT_EQ(pm->messageId, "m1");
  EXPECT_EQ(pm->recommType, 2);
  EXPECT_EQ(pm->recommName, "Li");
  // Set because the extra contents hold a part of type 54; a part of type 53, further down, does
  // not set it.
  EXPECT_TRUE(pm->sharePM);
  // The party is put together from the row's own other, name and avatar columns, without a look at
  // any friend row.
  auto other = pm->otherUserInfo();
  EXPECT_EQ(other->user_id, "u7");
  EXPECT_EQ(other->name, "Wang");
  EXPECT_EQ(other->avatar, "av");

  Value back = pm->convertToDBDic();
  for (const char* column :
       {"_personal_messages_message", "_personal_messages_message_type", "_personal_messages_content_type",
        "_personal_messages_text", "_personal_messages_delete", "_personal_messages_dir",
        "_personal_messages_other", "_personal_messages_read", "_personal_messages_attachment",
        "_personal_messages_time", "_personal_messages_status", "_personal_messages_special_emo",
        "_personal_messages_mobile"}) {
    EXPECT_EQ(back[column], row[column]) << column;
  }
  // Of the 20 columns read, 13 are written back, so code that saves a record again must not count
  // on it to carry the other 7.
  EXPECT_EQ(back.count(), 13u) << "name, avatar, recommendation, extras and owner stay out";

  auto plain = base::make<DMPM>();
  plain->convertFromDBDic(json(R"({"_personal_messages_extra_contents":"[{\"type\":53}]"})"));
  EXPECT_FALSE(plain->sharePM);
  EXPECT_EQ(plain->recommType, 0);
  // Fields that got no value are left out, so a sparse record does not bring empty columns into a
  // save.
  EXPECT_EQ(plain->convertToDBDic().count(), 0u);
}

// The messages plug-in's tables, created as it creates them at start-up.
class MessagesTables : public TabrinExtension {
 public:
  std::string extensionName() const override { return "MessagesTables"; }
  int extensionID() const override { return 90; }
  // Creates the messages table and the SMS table together; the tests below use both.
  void updateDBOnLaunching(TFDatabase& db) override { PersonalMessageDAO::createTables(db); }
};

class PersonalMessageStore : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The extension is registered before openStore(), because its tables are made while the store
    // opens.
    TabrinAppDelegate::addExtension(std::make_shared<MessagesTables>());
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", kUser}}));
    openStore();
  }
};

TEST_F(PersonalMessageStore, ServerAndOutgoingRowsAreStoredAndReadBack) {
  auto dao = std::make_shared<PersonalMessageDAO>();
  // The two server messages share id and time and differ in type, once as a conversation message
  // and once as a request, so neither may replace the other.
  Value synced = MessageInfo::parsePM(json(R"({"pmessages":{"messages":[
      {"enterprise_id":"1","message":"m1","message_type":"0","dir":"false","other":"u7","read":"false",
       "time":"1400000000001","content":[{"type":0,"message":"hi"}],"entity":{"name":"Wang","avatar":"av"}},
      {"enterprise_id":"1","message":"m1","message_type":"1","dir":"false","other":"u7","read":"false",
       "time":"1400000000001","content":[{"type":4}]}]}})"));
  auto outgoing = MessageInfo::generateMessageInfo({ContentInfo::generateContentWithMessage("yo")}, "u7",
                                                   "0", "1400000000002");
  // The parsed rows still carry the server's short keys while the outgoing row has full column
  // names; one save takes both in the same list.
  synced.append(MessageInfo::generateMessageInfoDictionary(outgoing));
  dao->save(synced, 700999, false);
  ASSERT_TRUE(waitForReports(700999));

  // The first two rows have the same time, so the type is needed as a second sort key. The order
  // is "hi", the request, then "yo".
  Value table = rows("SELECT * FROM _personal_messages ORDER BY _personal_messages_time, "
                     "_personal_messages_message_type");
  ASSERT_EQ(table.count(), 3u) << "message id and type are the key";
  std::vector<std::shared_ptr<DMPM>> stored;
  for (const auto& row : *table.arrayRef()) {
    stored.push_back(base::make<DMPM>());
    stored.back()->convertFromDBDic(row);
  }
  EXPECT_EQ(stored[0]->text, "hi");
  EXPECT_EQ(stored[0]->other, "u7");
  EXPECT_EQ(stored[0]->name, "Wang");
  // The server message had no delete key; this is the parser's "false" after its way through the
  // table.
  EXPECT_EQ(stored[0]->messageDelete, "false");
  EXPECT_EQ(stored[1]->messageType, "1");
  EXPECT_EQ(stored[1]->contentType, "4");
  EXPECT_EQ(stored[1]->recommType, 0);
  EXPECT_EQ(stored[2]->messageId, outgoing->messageId);
  EXPECT_EQ(stored[2]->status, "1");
  EXPECT_EQ(stored[2]->dir, "true");
  EXPECT_EQ(table[2]["_personal_messages_userId"].stringValue(), kUser);

  // The SMS table shares the table object's operations.
  auto sms = std::make_shared<PMSMSDAO>();
  // Short keys get this table's own prefix, so "text" lands in the SMS text column.
  sms->save(json(R"([{"message":"s1","message_type":"0","text":"hey"}])"), 700998, false);
  ASSERT_TRUE(waitForReports(700998));
  Value smsRows = rows("SELECT * FROM _personal_messages_sms");
  ASSERT_EQ(smsRows.count(), 1u);
  EXPECT_EQ(smsRows[0]["_personal_messages_sms_text"].stringValue(), "hey");
}

TEST_F(PersonalMessageStore, CreatingTheTablesAgainOnAnOpenDatabaseKeepsRowsAndTheColumnMap) {
  auto dao = std::make_shared<PersonalMessageDAO>();
  // A single row is accepted as well as a list.
  dao->save(json(R"({"message":"m1","message_type":"0"})"), 700999, false);
  ASSERT_TRUE(waitForReports(700999));
  // Runs the creation again on tables that already exist and hold a row. The row must stay, and
  // the column map must still list 23 and 17 columns, neither emptied nor with entries added
  // twice.
  PersonalMessageDAO::createTables(DataBaseManager::sharedInstance()->mainThreadDB());
  EXPECT_EQ(count("_personal_messages"), 1u);
  EXPECT_EQ(DatabaseTablesSingleton::sharedInstance()->columnsOf("_personal_messages").size(), 23u);
  EXPECT_EQ(DatabaseTablesSingleton::sharedInstance()->columnsOf("_personal_messages_sms").size(), 17u);
}

}  // namespace
}  // namespace personal_message_test
