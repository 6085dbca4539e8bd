// News comments: rows of server comment pages and of comments written here, stored rows read
// back into records and message-cell content; comment pages stored by the handler; and a
// written comment published through the outbox to the demo server over loopback, replaced by
// the server's copy or marked failed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/DAO/NewsCommentDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMNewsComments.h"
#include "TabrinData/MessageHandle/ResourceHandle/NewsCommentHandler.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/MContent.h"
#include "tests/Core/StoreTestSupport.h"
#include "tests/Core/OutboxTestSupport.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace news_comments_test {
namespace {

using base::Value;

// The pages and publishing tests pass the first three to the handler as the type of work.
// kFirstPage goes with refresh set to true and kNextPage with false, except where a test says
// otherwise by its arguments. kChanged is not passed in: the publishing tests count how often it
// is reported.
constexpr int kFirstPage = NewsCommentHandler::kTaskMsgSaveFirstCommentPage;
constexpr int kNextPage = NewsCommentHandler::kTaskMsgSaveNextCommentPage;
constexpr int kPublish = NewsCommentHandler::kTaskMsgPublishComment;
constexpr int kChanged = NewsCommentHandler::kCommentsChangedType;

Value textItem(const char* text) { return Value::dictionary({{"type", 0}, {"message", text}}); }
// object_data is JSON text inside the item, not a nested dictionary, so a reader has to parse it a
// second time. The thumbnail gets its own address, "/p.jpg_s" for "/p.jpg", so a check on item_url
// shows that the full picture was taken and not the smaller one.
Value pictureItem(const char* uri) {
  return Value::dictionary(
      {{"type", 7},
       {"object_data", base::Json::write(Value::dictionary(
                           {{"file_id", "f1"}, {"uri", uri}, {"sub_uri", std::string(uri) + "_s"}, {"type", 3}}))}});
}
// The user card names the reader being answered. Its id and name end up in the row's
// _news_comments_reply_userid and _news_comments_reply_username columns.
Value userCard(const char* id, const char* name) {
  return Value::dictionary(
      {{"type", 20},
       {"object_data", base::Json::write(Value::dictionary({{"id", id}, {"name", name}}))}});
}
Value emoItem() {
  return Value::dictionary(
      {{"type", 24},
       {"object_data", base::Json::write(Value::dictionary({{"name", "smile"}, {"src", "/e.png"}}))}});
}

// One comment as the server sends it: the time is milliseconds written as text, and the body is a
// list of typed items instead of a plain string. The fixed default time lets a test tell two
// copies of a comment apart by giving one of them another time.
Value comment(const char* id, Value items, bool deleted = false, const char* time = "1400000000000") {
  return Value::dictionary({{"id", id},
                            {"publisher", "p1"},
                            {"name", "Pat"},
                            {"avatar", "/pat.jpg"},
                            {"time", time},
                            {"verified", "1"},
                            {"delete", deleted},
                            {"comment", items}});
}

// Here `deleted` marks the news item itself, while the flag of comment() marks a single comment.
// The two have different effects: a deleted item makes the whole page unusable, a deleted comment
// only loses its own row.
Value page(const char* newsId, std::vector<Value> comments, bool deleted = false) {
  return Value::dictionary({{"spacemessage", Value::dictionary({{"message", newsId},
                                                                {"delete", deleted},
                                                                {"comments", Value::array(std::move(comments))}})}});
}

// Fills the shared session from which a comment written here takes its author: the publisher comes
// from the account's userID, the name and avatar from the student. It has to run before any record
// is generated.
void signIn(const std::string& userId) {
  auto session = CampusSingleton::sharedInstance();
  session->setAccount(Value::dictionary({{"userID", userId}}));
  session->setStudent(Value::dictionary({{"name", "Me"}, {"avatar", "/me.jpg"}}));
}

void signOut() {
  coretest::releaseCore();
}

// ---- conversions ----

TEST(NewsCommentRows, CommentPageGivesOneRowPerLiveComment) {
  // c0 is deleted and has text, so its absence below is due to the flag and not to an empty body.
  // c1 has two texts and nothing else; c2 has one item of each kind. Three comments therefore give
  // two rows, and c1 is at index 0.
  const Value reply =
      page("N", {comment("c0", Value::array({textItem("gone")}), true),
                 comment("c1", Value::array({textItem("first"), textItem("plain")})),
                 comment("c2", Value::array({textItem("hi"), pictureItem("/p.jpg"), userCard("U", "Nia"),
                                             emoItem()}))});
  const Value rows = DMNewsComments::parseComment(reply);
  ASSERT_EQ(rows.count(), 2u);
  // Rows made from a server page hold the comment's id under "id", whereas rows of comments
  // written here use "_news_comments_id". Once saved, both are found in the _news_comments_id
  // column, so code that handles unsaved rows must know which kind it has.
  EXPECT_EQ(rows[0]["id"].stringValue(), "c1");
  EXPECT_EQ(rows[0]["_news_comments_content_message"].stringValue(), "plain") << "the later text wins";
  // No pictures or emoticons are written as the text "[]" and not left out. The difference matters
  // when the row is read back: a missing attachment column keeps the record's old list, while "[]"
  // clears it.
  EXPECT_EQ(rows[0]["_news_comments_attachment"].stringValue(), "[]");
  EXPECT_EQ(rows[0]["_news_comments_special_emo"].stringValue(), "[]");
  // Without a user card the key is absent altogether, unlike the two list columns above.
  EXPECT_FALSE(rows[0]["_news_comments_reply_userid"]);
  const Value second = rows[1];
  const Value files = base::Json::parse(second["_news_comments_attachment"].stringValue());
  ASSERT_EQ(files.count(), 1u);
  EXPECT_EQ(files[0]["item_url"].stringValue(), "/p.jpg");
  EXPECT_EQ(second["_news_comments_reply_userid"].stringValue(), "U");
  EXPECT_EQ(second["_news_comments_reply_username"].stringValue(), "Nia");
  EXPECT_EQ(base::Json::parse(second["_news_comments_special_emo"].stringValue())[0]["src"].stringValue(),
            "/e.png");
  // Status 0 marks a comment that came from the server. The news id is repeated in each row
  // because the table holds the comments of many items and is searched by that column.
  for (const Value& row : {rows[0], rows[1]}) {
    EXPECT_EQ(row["_news_comments_status"], Value(0));
    EXPECT_EQ(row["_news_comments_message"].stringValue(), "N");
  }
  EXPECT_EQ(DMNewsComments::getDeleteParam(reply).stringValue(), "N");

  // Nil and an empty array mean different things. Nil says the reply gives no usable page, and
  // then there is no news id either, so nothing stored may be touched. An empty array with a news
  // id is a valid page without live comments, and a first page of that kind still clears the item.
  struct Case {
    const char* name;
    Value reply;
    int rows;  // -1: nil
    bool newsId;
  } cases[] = {
      {"deleted news item", page("N", {comment("c1", Value::array({textItem("x")}))}, true), -1, false},
      {"no spacemessage", Value::dictionary({{"status", "0"}}), -1, false},
      {"no reply", Value(), -1, false},
      {"only deleted comments", page("N", {comment("c0", Value::array(), true)}), 0, true},
      {"no comments listed",
       Value::dictionary({{"spacemessage", Value::dictionary({{"message", "N"}})}}), 0, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value got = DMNewsComments::parseComment(c.reply);
    if (c.rows < 0) {
      EXPECT_TRUE(got.isNil());
    } else {
      ASSERT_TRUE(got.isArray());
      EXPECT_EQ(got.count(), static_cast<std::size_t>(c.rows));
    }
    // The news id is present in exactly the cases where the rows are an array, so both functions
    // must judge a reply the same way. If only one accepted a deleted item, its stored comments
    // could be cleared with nothing to put in their place.
    EXPECT_EQ(DMNewsComments::getDeleteParam(c.reply).isPresent(), c.newsId);
  }
}

TEST(NewsCommentRows, PendingRowsOfCommentsWrittenHere) {
  base::test::TaskEnvironment env;
  signIn("u7");
  // One text, one user card and one emoticon item, in that order; the order matters because the
  // emoticon is reached by index just below.
  auto written = DMNewsComments::generateSpaceCommentWithAttachment(
      Value::array({ContentInfo::generateContentWithMessage("hello"),
                    ContentInfo::generateContentWithUserID("U", "Nia", "/n.jpg"),
                    ContentInfo::generateContent("", "24", "g1", "", "", "", "")}),
      "N");
  // The emoticon's name and source are read from object_data, which is set here on the object
  // already held by the record. Index 2 is the third item of the list above. The row made later
  // shows "smile", so the array holds the object itself and not a snapshot of it.
  written->contentArray[2].objectAs<ContentInfo>()->object_data =
      base::Json::write(Value::dictionary({{"name", "smile"}, {"src", "/e.png"}}));
  EXPECT_EQ(written->publisher, "u7");
  EXPECT_EQ(written->name, "Me");
  EXPECT_EQ(written->avatar, "/me.jpg");
  EXPECT_EQ(written->messageId, "N");
  // The id is new on each run, so only its length can be checked here. Later checks compare with
  // written->commentId instead of a fixed text.
  EXPECT_EQ(written->commentId.size(), 36u);
  // A freshly written record has neither time nor status. Both are supplied when the row is made:
  // the status is the second argument of the call below, and the time is set by the conversion.
  EXPECT_TRUE(written->time().empty());
  EXPECT_TRUE(written->status.empty());

  const Value row = DMNewsComments::generateNewsCommentDictionaryFromComment(written, 1);
  EXPECT_EQ(row["_news_comments_id"].stringValue(), written->commentId);
  EXPECT_EQ(row["_news_comments_message"].stringValue(), "N");
  EXPECT_EQ(row["_news_comments_publisher"].stringValue(), "u7");
  EXPECT_EQ(row["_news_comments_name"].stringValue(), "Me");
  EXPECT_EQ(row["_news_comments_content_message"].stringValue(), "hello");
  EXPECT_EQ(row["_news_comments_attachment"].stringValue(), "[]");
  const Value emojis = base::Json::parse(row["_news_comments_special_emo"].stringValue());
  ASSERT_EQ(emojis.count(), 1u);
  EXPECT_EQ(emojis[0]["name"].stringValue(), "smile");
  EXPECT_EQ(row["_news_comments_status"], Value(1));
  const std::string time = row["_news_comments_time"].stringValue();
  ASSERT_EQ(time.size(), 13u);
  // The time has the same 13-digit form as the server's but is exact only to the second: ten
  // digits of seconds followed by "000", as in 1400000000 becoming "1400000000000". Rows written
  // here and rows from the server can thus be compared by the same column.
  EXPECT_EQ(time.substr(10), "000");
  EXPECT_FALSE(row["_news_comments_reply_userid"]) << "the user card is not kept";
  EXPECT_FALSE(row["_news_comments_verified"]);

  auto other = DMNewsComments::generateSpaceCommentWithAttachment(
      Value::array({ContentInfo::generateContentWithMessage("second")}), "N");
  // A post can carry several comments. They become rows in the order of the array, and the one
  // status passed in applies to the whole batch, which is why the second row also shows 201.
  auto post = DMSpace::generateSpacewithCommentArray(Value::array({written, other}), "", "N", 0, 0);
  const Value rows = DMNewsComments::generateNewsCommentDictionary(post, 201);
  ASSERT_EQ(rows.count(), 2u);
  EXPECT_EQ(rows[0]["_news_comments_id"].stringValue(), written->commentId);
  EXPECT_EQ(rows[1]["_news_comments_id"].stringValue(), other->commentId);
  EXPECT_EQ(rows[1]["_news_comments_status"], Value(201));
  // A null post or comment gives nil instead of an empty list or a row without an id, so a caller
  // can test the result before saving.
  EXPECT_TRUE(DMNewsComments::generateNewsCommentDictionary(nullptr, 1).isNil());
  EXPECT_TRUE(DMNewsComments::generateNewsCommentDictionaryFromComment(nullptr, 1).isNil());
  signOut();
}

TEST(NewsCommentRecord, StoredRowReadsBackAndShowsAnswersWithTheDisplayName) {
  base::test::TaskEnvironment env;
  signIn("u7");
  // The alias is set before the record is read and displayName() is asked. The row's own name
  // stays "Nia"; the alias found under publisher "U" wins over it when the name is shown.
  CampusSingleton::sharedInstance()->setAliasDictionary(Value::dictionary({{"U", "Buddy"}}));
  const Value row = Value::dictionary(
      {{"_news_comments_id", "c1"},
       {"_news_comments_message", "N"},
       {"_news_comments_content_message", "hi"},
       {"_news_comments_publisher", "U"},
       {"_news_comments_name", "Nia"},
       {"_news_comments_time", "1400000000000"},
       {"_news_comments_status", 201},
       {"_news_comments_verified", "1"},
       {"_news_comments_attachment",
        R"([{"contentType":"7","item_url":"/p.jpg","item_fileType":"3"}])"},
       {"_news_comments_special_emo", R"([{"name":"smile","src":"/e.png"}])"}});
  auto record = base::make<DMNewsComments>();
  record->convertFromDBDic(row);
  EXPECT_EQ(record->commentId, "c1");
  EXPECT_EQ(record->messageId, "N");
  EXPECT_EQ(record->content(), "hi");
  // The status is an integer in the row but text in the record, so code comparing the record's
  // status must use "201" and not 201.
  EXPECT_EQ(record->status, "201");
  EXPECT_EQ(record->verified, "1");
  ASSERT_EQ(record->contentArray.count(), 1u);
  EXPECT_EQ(record->contentArray[0].objectAs<ContentInfo>()->itemURL, "/p.jpg");
  ASSERT_EQ(record->emoArray.count(), 1u);
  EXPECT_EQ(record->emoArray[0].objectAs<DMEmo>()->src, "/e.png");
  EXPECT_EQ(record->displayName(), "Buddy") << "a friend's alias";

  // Reading a row into a record that already has attachments has two outcomes. Without the column
  // the old list stays, as a row from a narrower query says nothing about attachments. With the
  // column present, both unreadable text and an empty list set contentArray to nil, not to an
  // empty array.
  struct Attachment {
    const char* name;
    Value column;
    bool keepsOld;
    std::size_t count;  // when not kept: 0 means nil
  } attachments[] = {
      {"missing column keeps what was there", Value(), true, 0},
      {"not JSON", Value("[{"), false, 0},
      {"empty list", Value("[]"), false, 0},
  };
  for (auto& a : attachments) {
    SCOPED_TRACE(a.name);
    auto r = base::make<DMNewsComments>();
    r->contentArray = Value::array({ContentInfo::generateContentWithMessage("old")});
    Value stored = Value::dictionary({{"_news_comments_id", "c2"}});
    // The key is set only when the case has a value, so the first case really lacks the column and
    // does not store nil under it.
    if (a.column.isPresent()) stored.set("_news_comments_attachment", a.column);
    r->convertFromDBDic(stored);
    if (a.keepsOld) {
      EXPECT_EQ(r->contentArray.count(), 1u);
    } else {
      EXPECT_TRUE(r->contentArray.isNil());
    }
  }

  // An answer starts with 回复, a name and a full-width colon. When the row names the answered user,
  // the part between 回复 and the first such colon is replaced by the name to show: the alias for U,
  // the stored name for S, who has none. In "回复Nia：hello：again" only "Nia" becomes "Sam", and the
  // second colon stays in the text. If any part of the pattern or the user is missing, the text is
  // shown as stored.
  struct Shown {
    const char* name;
    const char* text;
    const char* replyUser;
    const char* replyName;
    std::string shown;
  } cases[] = {
      {"answer to a friend", "回复Nia：hello", "U", "Nia", "回复Buddy：hello"},
      {"answer to a stranger", "回复Nia：hello：again", "S", "Sam", "回复Sam：hello：again"},
      {"no answered user", "回复Nia：hello", nullptr, nullptr, "回复Nia：hello"},
      {"no full-width colon", "回复Nia:hello", "U", "Nia", "回复Nia:hello"},
      {"not an answer", "hello：x", "U", "Nia", "hello：x"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = base::make<DMNewsComments>();
    Value stored = Value::dictionary({{"_news_comments_id", "c3"},
                                      {"_news_comments_content_message", c.text},
                                      {"_news_comments_time", "5"},
                                      {"_news_comments_status", 1}});
    // A null pointer stands for a column that is not there, so the third case leaves out both the
    // user and the name.
    if (c.replyUser) stored.set("_news_comments_reply_userid", c.replyUser);
    if (c.replyName) stored.set("_news_comments_reply_username", c.replyName);
    r->convertFromDBDic(stored);
    auto cell = r->convertToMContent();
    EXPECT_EQ(cell->content, c.shown);
    EXPECT_EQ(cell->contentId, "c3");
    EXPECT_EQ(cell->status, "1");
    EXPECT_EQ(cell->time, "5");
  }
  signOut();
}

// ---- comment pages stored ----

class NewsCommentStoreTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    signIn("u7");
    openStore();
  }
  // Saves a page and waits until it has been reported. The reports are counted first because one
  // test saves several pages of the same type: without the count, an earlier report would end the
  // wait at once and the table would be read too soon.
  void save(const Value& reply, int type, bool refresh) {
    const std::size_t before = reportsOf(type).size();
    base::make<NewsCommentHandler>()->saveResultFromDic(reply, type, refresh);
    ASSERT_TRUE(waitForReports(type, before + 1)) << "the save is reported even when empty";
    env_.runUntilIdle();
  }
  // Sorting by id makes the result independent of the order in which rows were written. In the
  // next test c4 is saved before the second copy of c1, yet the list reads c1, c3, c4.
  std::vector<std::string> idsOf(const char* newsId) {
    std::vector<std::string> ids;
    const Value rows = DataBaseManager::sharedInstance()->query(
        "SELECT _news_comments_id FROM _news_comments WHERE _news_comments_message = :n ORDER BY "
        "_news_comments_id",
        Value::dictionary({{"n", newsId}}), 0, true);
    for (std::size_t i = 0; i < rows.count(); ++i) ids.push_back(rows[i]["_news_comments_id"].stringValue());
    return ids;
  }
};

TEST_F(NewsCommentStoreTest, FirstPageReplacesTheItemsCommentsFurtherPagesAdd) {
  // A pending comment on N and a comment on another item.
  auto dao = std::make_shared<NewsCommentDAO>();
  dao->save(Value::array({Value::dictionary({{"_news_comments_id", "pending"},
                                             {"_news_comments_message", "N"},
                                             {"_news_comments_status", 1}}),
                          Value::dictionary({{"_news_comments_id", "o1"}, {"_news_comments_message", "M"}})}),
            0, false);
  // Both rows must be in the table before the page arrives; otherwise the later absence of the
  // pending one would prove nothing.
  env_.runUntilIdle();

  save(page("N", {comment("c1", Value::array({textItem("a")})), comment("c2", Value::array(), true),
                  comment("c3", Value::array({textItem("b")}))}),
       kFirstPage, true);
  // A refresh clears by news id and does not look at the status, so a comment still waiting to be
  // sent loses its row as well. Rows of the other item M are outside the condition and stay.
  EXPECT_EQ(idsOf("N"), (std::vector<std::string>{"c1", "c3"})) << "the pending row went too";
  EXPECT_EQ(idsOf("M"), std::vector<std::string>{"o1"});
  const Value stored = rows("SELECT * FROM _news_comments WHERE _news_comments_id = 'c1'");
  EXPECT_EQ(stored[0]["_news_comments_content_message"].stringValue(), "a");
  EXPECT_EQ(stored[0]["_news_comments_name"].stringValue(), "Pat");
  EXPECT_EQ(stored[0]["_news_comments_status"].intValue(), 0);

  // A further page clears nothing, so c3 survives although this page does not list it. c1 comes a
  // second time with new text and overwrites its row by id, which gives three rows and not four.
  save(page("N", {comment("c4", Value::array({textItem("c")})), comment("c1", Value::array({textItem("a2")}))}),
       kNextPage, false);
  EXPECT_EQ(idsOf("N"), (std::vector<std::string>{"c1", "c3", "c4"}));
  EXPECT_EQ(rows("SELECT * FROM _news_comments WHERE _news_comments_id = 'c1'")[0]
                ["_news_comments_content_message"].stringValue(),
            "a2");

  // A deleted item: nothing deleted, nothing saved, still reported.
  save(page("N", {comment("c9", Value::array({textItem("x")}))}, true), kFirstPage, true);
  EXPECT_EQ(idsOf("N").size(), 3u);
  // An empty first page still clears the item.
  save(page("N", {}), kFirstPage, true);
  EXPECT_TRUE(idsOf("N").empty());
}

// ---- publishing over loopback ----

class NewsCommentPublishTest : public outboxtest::OutboxTest {
 protected:
  // The outbox runner is started by each test, once it has looked at the queued rows.
  void SetUp() override {
    // A failed ASSERT only leaves the function it stands in, so the base SetUp could give up and
    // return here as if all were well. The wrapper ends this SetUp too, before routes are added to
    // a server that may not be running.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    routeFileUploads(3);
    routeReply("POST", "/{uid}/information/{news}/comment");
    student_ = Value::dictionary({{"name", "Me"}, {"avatar", "/me.jpg"}});
    startApp(/*startOutbox=*/false);
  }

  // Writes a comment on news item N with `pictures` local pictures, as the core hands it over.
  std::shared_ptr<DMNewsComments> publish(int pictures) {
    // Builds the comment the way the writing screen's data would look: the text first, then one
    // item per local file. The record is returned because its generated id is the key under which
    // the tests look for the pending row and the outbox task.
    Value items = Value::array({ContentInfo::generateContentWithMessage("nice")});
    for (int i = 0; i < pictures; ++i) {
      const std::string path = writeFile(base::format("p%d.jpg", i), "jpeg-bytes");
      items.append(ContentInfo::generateContentWithItem("", path, "", "", "3"));
    }
    auto comment = DMNewsComments::generateSpaceCommentWithAttachment(items, "N");
    auto post = DMSpace::generateSpacewithCommentArray(Value::array({comment}), "", "N", 0, 0);
    auto handler = base::make<NewsCommentHandler>();
    // The address must be set before the resource is handled, because the queued job keeps it: the
    // first test finds it again in _job_url, behind the API base and the user id.
    handler->setUrl(NewsCommentHandler::commentURL(post->messageId));
    handler->handleCommonResource(Value(post), kPublish);
    env_.runUntilIdle();
    return comment;
  }
  // Reads the whole table and not just item N, so a count of 1 also shows that no row was left
  // under another id.
  Value rows() {
    return DataBaseManager::sharedInstance()->query("SELECT * FROM _news_comments", Value(), 0, true);
  }
  // The server's answer to a published comment: its own id, a time five seconds after the default
  // of comment(), and a user card that the written comment lacks. Each difference lets a test see
  // that a stored value came from this answer.
  std::string serverCopy(const char* id) {
    return base::Json::write(Value::dictionary(
        {{"status", "0"},
         {"spacemessage",
          page("N", {comment(id, Value::array({textItem("nice"), userCard("U", "Nia")}), false,
                             "1400000005000")})["spacemessage"]}}));
  }
  // `changes` is the total number of reports since the test began and not the number still to
  // come. publish() has already caused one, so the tests pass 2 to wait for the one that follows
  // the server's answer.
  void runOutbox(int changes) {
    startOutboxNow();
    ASSERT_TRUE(waitUntil([&] { return watch_->count(kChanged) >= changes; }));
    env_.runUntilIdle();
  }
};

TEST_F(NewsCommentPublishTest, PendingCommentShowsThenTheServersCopyReplacesIt) {
  reply_ = serverCopy("srv-c1");
  const auto written = publish(2);

  // The outbox has not run yet, so this is what the reader sees at once: a single row under the
  // local id with status 1, already listing both pictures although neither is uploaded.
  Value stored = rows();
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_news_comments_id"].stringValue(), written->commentId);
  EXPECT_EQ(stored[0]["_news_comments_status"].intValue(), 1);
  EXPECT_EQ(base::Json::parse(stored[0]["_news_comments_attachment"].stringValue()).count(), 2u);
  EXPECT_EQ(watch_->count(kChanged), 1);
  // The task shares its id with the comment and names the table. Through these two the outcome of
  // the sending can be brought back to the right row.
  const Value task = runner_->taskDao()->searchTaskById(written->commentId);
  ASSERT_TRUE(task.isPresent());
  EXPECT_EQ(task["_task_table_name"].stringValue(), "_news_comments");
  const Value jobs = runner_->jobDao()->searchJobsOfTask(written->commentId);
  ASSERT_EQ(jobs.count(), 3u) << "two uploads, then the comment";
  EXPECT_EQ(jobs[2]["_job_url"].stringValue(),
            base::format("%@/%@/information/N/comment", server_->apiBase(), account_.userId));
  EXPECT_EQ(jobs[2]["_job_command"].stringValue(), "POST");
  EXPECT_EQ(jobs[2]["_job_status"].intValue(), 1498);

  runOutbox(2);
  // Each picture is uploaded once and the comment is posted once. The pictures go to the upload
  // route, so they do not appear in posted_.
  EXPECT_EQ(uploads_, 2);
  ASSERT_EQ(posted_.size(), 1u);
  const Value body = base::Json::parse(posted_[0].body);
  EXPECT_EQ(body["comments"].count(), 1u);
  stored = rows();
  ASSERT_EQ(stored.count(), 1u);
  // The server chose another id, so saving its copy alone would leave two rows. A single row with
  // the new id shows that the pending one was removed as well.
  EXPECT_EQ(stored[0]["_news_comments_id"].stringValue(), "srv-c1");
  EXPECT_EQ(stored[0]["_news_comments_status"].intValue(), 0);
  EXPECT_EQ(stored[0]["_news_comments_time"].stringValue(), "1400000005000");
  EXPECT_EQ(stored[0]["_news_comments_message"].stringValue(), "N");
  EXPECT_EQ(stored[0]["_news_comments_reply_userid"].stringValue(), "U");
}

TEST_F(NewsCommentPublishTest, ServersCopyReplacesThePendingRowWhenAlreadyStored) {
  reply_ = serverCopy("srv-c1");
  publish(0);
  // A fetched page brought the server's row of this comment first.
  base::make<NewsCommentHandler>()->saveResultFromDic(
      page("N", {comment("srv-c1", Value::array({textItem("nice")}))}), kNextPage, false);
  env_.runUntilIdle();
  ASSERT_EQ(rows().count(), 2u);

  runOutbox(2);
  const Value stored = rows();
  ASSERT_EQ(stored.count(), 1u) << "no pending row left behind";
  EXPECT_EQ(stored[0]["_news_comments_id"].stringValue(), "srv-c1");
  EXPECT_EQ(stored[0]["_news_comments_status"].intValue(), 0);
  // The fetched row had the time 1400000000000. The later value shows that the answer overwrote
  // the stored row, and that the pending row was not just dropped because srv-c1 already existed.
  EXPECT_EQ(stored[0]["_news_comments_time"].stringValue(), "1400000005000");
}

TEST_F(NewsCommentPublishTest, FailedPublishMarksThePendingRow) {
  // The request itself is answered, but with a status other than "0", and that counts as a failed
  // publish.
  reply_ = R"({"status":"5"})";
  const auto written = publish(0);
  runOutbox(2);
  const Value stored = rows();
  ASSERT_EQ(stored.count(), 1u);
  // The failed comment keeps its local id and its row; only the status moves from 1 to 201, so
  // what was written is not lost.
  EXPECT_EQ(stored[0]["_news_comments_id"].stringValue(), written->commentId);
  EXPECT_EQ(stored[0]["_news_comments_status"].intValue(), 201);
}

TEST_F(NewsCommentPublishTest, APostWithoutACommentStoresAndSendsNothing) {
  auto post = DMSpace::generateSpacewithCommentArray(Value::array(), "", "N", 0, 0);
  auto handler = base::make<NewsCommentHandler>();
  handler->setUrl(NewsCommentHandler::commentURL("N"));
  // Two ways of having nothing to send: a post whose comment list is empty, and no post at all.
  // Neither may leave a row, a task or a change report.
  handler->handleCommonResource(Value(post), kPublish);
  handler->handleCommonResource(Value(), kPublish);
  // Work that was queued gets its chance to run first, so the zeros below mean that nothing was
  // stored and not that it was still on its way.
  env_.runUntilIdle();
  EXPECT_EQ(rows().count(), 0u);
  EXPECT_EQ(DataBaseManager::sharedInstance()->query("SELECT * FROM _task", Value(), 0, true).count(), 0u);
  EXPECT_EQ(watch_->count(kChanged), 0);
}

}  // namespace
}  // namespace news_comments_test
