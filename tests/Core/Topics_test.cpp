// Topics of the home feed: a topic-list reply becomes "_space_topic" rows, the rows go through
// the table and come back as topic records with their covers picked among the attachments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/TopicDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "StoreTestSupport.h"

namespace topics_test {
namespace {

using base::Value;

// Also used on expected values, so that JSON columns are compared by content and not by their
// exact text.
Value json(const std::string& text) { return base::Json::parse(text); }

// A file item as the server sends it: the object travels as JSON text.
std::string file(const std::string& id, const std::string& meta, bool withURI = true) {
  Value object = Value::dictionary({{"file_id", Value(id)},
                                    {"sub_uri", Value("http://f/" + id + "_s")},
                                    {"type", Value(3)}});
  // Without "uri" only the "_s" address is left, which is how the cover test gets a file that must
  // fall back to it.
  if (withURI) object.set("uri", Value("http://f/" + id));
  // Metadata is itself JSON text, so a file with sizes is encoded twice over inside "object_data".
  // An empty argument leaves the key out.
  if (!meta.empty()) object.set("meta_data", Value(meta));
  return base::Json::write(Value::dictionary({{"type", Value(7)},
                                              {"object_data", Value(base::Json::write(object))}}));
}

// Three messages: t1 has everything, including repeated titles and bodies and a cover id (type 41)
// that comes before its files; t2 is marked deleted; t3 has titles and bodies without text and no
// "realtimeInfo". The counts 99 and 3 in t1 differ so that a test can tell which one was used.
std::string topicList() {
  return std::string(R"({"homePage":{"before":"9","campusSpaceMessage":[
 {"message":"t1","owner":"u1","space_type":0,"message_type":15,"messageInfo":{"3":"x"},
  "realtimeInfo":{"commendation_count":2,"comment_count":3,"share_count":4},
  "content":{"publisher":"u1","name":"Ann","avatar":"http://a/1","time":"1400000000000",
   "update":"1400000000001","count":99,"content":[
    {"type":12,"message":"First title"},{"type":12,"message":"Title"},
    {"type":0,"message":"old body"},{"type":0,"message":"Body [smile]"},
    {"type":41,"item":"c2"},)") +
         file("c1", R"({"srcWidth":300,"srcHeight":200})") + "," +
         file("c2", R"({"srcWidth":640,"srcHeight":320})", false) + R"(,
    {"type":24,"object_data":"{\"name\":\"gift\",\"src\":\"http://e/1\"}"}]}},
 {"message":"t2","owner":"u2","message_type":15,"delete":true,"content":{"content":[]}},
 {"message":"t3","owner":"u2","message_type":15,
  "content":{"publisher":"u2","time":"1400000000000","count":7,"content":[
    {"type":12},{"type":0})" + "," +
         file("d1", R"({"srcWidth":100,"srcHeight":100})") + "," + file("d2", "") + R"(]}}
]}})";
}

// Gives the file ids in list order. A nil value gives an empty result just like an empty array, so
// a caller that cares about the difference has to check isNil itself.
std::vector<std::string> items(const Value& contentArray) {
  std::vector<std::string> out;
  if (auto list = contentArray.arrayRef())
    for (const auto& item : *list) out.push_back(item.objectAs<ContentInfo>()->contentItem);
  return out;
}

class TopicsTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and only then is the store opened.
    StoreTest::SetUp();
    openStore();
  }
};

TEST(TopicParse, ListReplyBecomesRows) {
  // A missing list, an empty list and a reply that is not a dictionary all give nil.
  EXPECT_TRUE(DMTopic::parseSpaceTopic(json(R"({"homePage":{}})")).isNil());
  EXPECT_TRUE(DMTopic::parseSpaceTopic(json(R"({"homePage":{"campusSpaceMessage":[]}})")).isNil());
  EXPECT_TRUE(DMTopic::parseSpaceTopic(json("[1]")).isNil());
  const Value allDeleted = DMTopic::parseSpaceTopic(
      json(R"({"homePage":{"campusSpaceMessage":[{"message":"x","delete":true}]}})"));
  // A list whose messages are all deleted is different: it gives an empty array, not nil.
  ASSERT_TRUE(allDeleted.isArray());
  EXPECT_EQ(allDeleted.count(), 0u);

  const Value rows = DMTopic::parseSpaceTopic(json(topicList()));
  // t2 is dropped and the order of the others is kept, so index 1 below is t3.
  ASSERT_EQ(rows.count(), 2u);
  const Value& t1 = rows[0];
  // The last title and body win; counts come from "realtimeInfo", not "content.count".
  EXPECT_EQ(t1["_space_topic_title"], Value("Title"));
  EXPECT_EQ(t1["_space_topic_content"], Value("Body [smile]"));
  // The id comes from the type 41 item, not from the order of the files.
  EXPECT_EQ(t1["_space_topic_coverId"], Value("c2"));
  // Counts from "realtimeInfo" keep their plain names here, and the prefixed column is left for
  // the save to fill.
  EXPECT_EQ(t1["comment_count"], Value(3));
  EXPECT_FALSE(t1["_space_topic_comment_count"].isPresent());
  // The time is in milliseconds and falls on 13 May 2014, far enough from either end of the month
  // for the time zone not to matter.
  EXPECT_EQ(t1["_space_topic_month"], Value("2014-05"));
  EXPECT_EQ(json(t1["_space_topic_messageInfo"].string()), json(R"({"3":"x"})"));
  EXPECT_EQ(json(t1["_space_topic_attachment"].string()).count(), 2u);
  EXPECT_EQ(json(t1["_space_topic_special_emo"].string()).count(), 1u);
  EXPECT_EQ(t1["publisher"], Value("u1"));  // the content object is merged in

  // Without "realtimeInfo" the comment count is the content's count; absent messages give "".
  const Value& t3 = rows[1];
  // This row uses the prefixed name directly, unlike the row above.
  EXPECT_EQ(t3["_space_topic_comment_count"], Value(7));
  EXPECT_EQ(t3["_space_topic_title"], Value(""));
  EXPECT_EQ(t3["_space_topic_content"], Value(""));
  EXPECT_EQ(t3["_space_topic_coverId"], Value(""));
  // An absent "messageInfo" leaves its column out, whereas an absent title is stored as "".
  EXPECT_FALSE(t3["_space_topic_messageInfo"].isPresent());
}

TEST_F(TopicsTest, RowsGoThroughTheTableAndBackWithTheirCovers) {
  const Value rows = DMTopic::parseSpaceTopic(json(topicList()));
  TopicDAO dao;
  dao.save(rows, 700901, false);
  // Waits for the report carrying the number given to save; querying earlier could find the table
  // not yet written.
  ASSERT_TRUE(waitForReports(700901));
  // The local variable hides the fixture's query method of the same name, hence "this->". Sorting
  // by message id puts t1 before t3.
  const Value stored = this->rows("SELECT * FROM _space_topic ORDER BY _space_topic_message");
  ASSERT_EQ(stored.count(), 2u);
  // The suffix rule fills the columns the parse did not name.
  EXPECT_EQ(stored[0]["_space_topic_commendation_count"].intValue(), 2);
  // The parse left this under the plain name "publisher".
  EXPECT_EQ(stored[0]["_space_topic_publisher"], Value("u1"));

  const auto topics = DMTopic::convertFromDBDicArr(stored);
  ASSERT_EQ(topics.size(), 2u);
  const DMTopic& t1 = *topics[0];
  EXPECT_EQ(t1.messageId, "t1");
  EXPECT_EQ(t1.owner, "u1");
  EXPECT_EQ(t1.name, "Ann");
  EXPECT_EQ(t1.title(), "Title");
  EXPECT_EQ(t1.content(), "Body [smile]");
  EXPECT_EQ(t1.time(), "1400000000000");
  EXPECT_EQ(t1.messageType, 15);
  EXPECT_EQ(t1.commentCount, 3);
  EXPECT_EQ(t1.shareCount, 4);
  ASSERT_TRUE(t1.realtimeInfo());
  // The same count is held twice: as a number on the topic and as text in the realtime record.
  EXPECT_EQ(t1.realtimeInfo()->comment_count, "3");
  // The column held JSON text, and the record holds the parsed value again.
  EXPECT_EQ(t1.messageInfo, json(R"({"3":"x"})"));
  EXPECT_TRUE(t1.extendInfo.isNil());
  ASSERT_EQ(t1.emoArray.count(), 1u);
  EXPECT_EQ(t1.emoArray[0].objectAs<DMEmo>()->name, "gift");
  // The named cover (without a URI: its sub-URL serves) leaves the other file as content.
  ASSERT_TRUE(t1.coverInfo);
  EXPECT_EQ(t1.coverInfo->contentItem, "c2");
  EXPECT_EQ(t1.coverUrl, "http://f/c2_s");
  // The sizes come from the cover's own metadata, 640 by 320. The other file's 300 by 200 would
  // show that the wrong one was read.
  EXPECT_EQ(t1.coverWidth, 640);
  EXPECT_EQ(t1.coverHeight, 320);
  EXPECT_TRUE(t1.isWidthBiger);
  EXPECT_EQ(items(t1.contentArray), std::vector<std::string>{"c1"});

  // Cover id "" and two files: the first is the cover; a square cover is not landscape.
  const DMTopic& t3 = *topics[1];
  ASSERT_TRUE(t3.coverInfo);
  EXPECT_EQ(t3.coverInfo->contentItem, "d1");
  EXPECT_EQ(t3.coverUrl, "http://f/d1");
  EXPECT_FALSE(t3.isWidthBiger);
  EXPECT_EQ(items(t3.contentArray), std::vector<std::string>{"d2"});
  // Comes from the content's own count, as this message had no "realtimeInfo".
  EXPECT_EQ(t3.commentCount, 7);
}

// The attachment column of a row: content dictionaries as the parse stores them.
Value attachments(std::initializer_list<const char*> ids) {
  Value list = Value::array();
  // The sizes are text here but numbers in the topic list above, and both forms must be readable.
  for (const char* id : ids)
    list.append(Value::dictionary({{"contentType", Value("7")},
                                   {"contentItem", Value(id)},
                                   {"item_url", Value(std::string("http://f/") + id)},
                                   {"meta_data", Value(R"({"srcWidth":"30","srcHeight":"20"})")}}));
  return Value(base::Json::write(list));
}

TEST(TopicRow, CoverChoiceFromAttachments) {
  struct Case {
    const char* name;
    Value coverId;      // nil: the column was NULL
    Value attachment;   // nil: no attachment column
    const char* cover;  // "" when none is chosen
    // Ids expected to remain in the content list, in order, once the cover is taken out.
    std::vector<std::string> rest;
    // Tells a nil list from an empty one, which the id comparison cannot do.
    bool contentNil;
  };
  // With a NULL id every file matches and is taken out of the list. The last one, "b", ends up as
  // the cover, and "a" is in neither place, so the rest is empty but not nil. An empty id picks
  // the first file only when there are at least two, so a lone file stays as content.
  const std::vector<Case> cases = {
      {"named cover", Value("b"), attachments({"a", "b", "c"}), "b", {"a", "c"}, false},
      {"NULL id: each matches, the last stays", Value(), attachments({"a", "b"}), "b", {}, false},
      {"empty id, two files: the first", Value(""), attachments({"a", "b"}), "a", {"b"}, false},
      {"empty id, one file: no cover", Value(""), attachments({"a"}), "", {"a"}, false},
      {"unknown id, one file: no cover", Value("z"), attachments({"a"}), "", {"a"}, false},
      {"empty list", Value("a"), Value("[]"), "", {}, true},
      {"unparseable list", Value("a"), Value("[{"), "", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value row = Value::dictionary({{"_space_topic_message", Value("m")}});
    // A nil cover id is left out of the row, and the absent key stands for a NULL column.
    if (c.coverId.isPresent()) row.set("_space_topic_coverId", c.coverId);
    if (c.attachment.isPresent()) row.set("_space_topic_attachment", c.attachment);
    // A new topic for each case, because converting can keep an earlier list, as the check after
    // the loop shows.
    DMTopic topic;
    topic.convertFormDBDic(row);
    EXPECT_EQ(topic.coverInfo ? topic.coverInfo->contentItem : "", c.cover);
    EXPECT_EQ(items(topic.contentArray), c.rest);
    EXPECT_EQ(topic.contentArray.isNil(), c.contentNil);
    if (topic.coverInfo) {
      EXPECT_EQ(topic.coverUrl, std::string("http://f/") + c.cover);
      EXPECT_EQ(topic.coverWidth, 30);
      // Each file is 30 by 20, so any chosen cover is landscape.
      EXPECT_TRUE(topic.isWidthBiger);
    } else {
      EXPECT_EQ(topic.coverUrl, "");
      EXPECT_FALSE(topic.isWidthBiger);
    }
  }

  // No attachment column leaves the list as it was; counts absent read as 0.
  DMTopic topic;
  // A marker that only survives if the conversion does not touch the list.
  topic.contentArray = Value::array({Value("kept")});
  topic.convertFormDBDic(Value::dictionary());
  EXPECT_EQ(topic.contentArray.count(), 1u);
  ASSERT_TRUE(topic.realtimeInfo());
  EXPECT_EQ(topic.realtimeInfo()->share_count, "0");

  // A cover without sizes is not landscape.
  auto bare = base::make<ContentInfo>();
  bare->contentItem = "x";
  // The result tells whether the file was taken as the cover: "x" does not match "y", but a nil id
  // matches any file.
  EXPECT_FALSE(topic.addCoverInfo(bare, Value("y")));
  EXPECT_TRUE(topic.addCoverInfo(bare, Value()));
  // Missing metadata reads as width 0, not as an error.
  EXPECT_EQ(topic.coverWidth, 0);
  EXPECT_FALSE(topic.isWidthBiger);
}

}  // namespace
}  // namespace topics_test
