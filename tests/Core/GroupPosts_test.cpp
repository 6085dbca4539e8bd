// Group, campus, chat and announcement posts: their rows from server replies, their records
// from rows, the rows of posts written on the device, and a group announcement with pictures
// published through the outbox to the demo server over loopback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/DAO/GroupAnnouncementDao.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMGroupAnnouncement.h"
#include "TabrinData/DataModel/DMGroupChat.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/MessageHandle/ResourceHandle/GroupAnnouncementHandler.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/Core/OutboxTestSupport.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace group_posts_test {
namespace {

using base::Value;


// Returns JSON text and not a dictionary, because object_data travels as a string within an item.
// The smaller picture's address is derived from the large one: "/1.jpg" gives "/1.jpg_s", so a
// test can tell which of the two was read.
std::string fileObject(const char* id, const char* uri) {
  return base::Json::write(Value::dictionary(
      {{"file_id", id}, {"uri", uri}, {"sub_uri", std::string(uri) + "_s"}, {"type", "3"}}));
}

// A server post whose content list is `items`.
Value serverPost(const char* id, Value items, bool deleted = false) {
  // Owner G1 and publisher P1 differ, as do time and update, so a reader that mixes them up is
  // caught. One counter is text and the other a number, and the readers have to take both.
  return Value::dictionary(
      {{"message", id},
       {"owner", "G1"},
       {"delete", deleted},
       {"realtimeInfo", Value::dictionary({{"comment_count", "3"}, {"commendation_count", 4}})},
       {"content", Value::dictionary({{"publisher", "P1"},
                                      {"name", "Ann"},
                                      {"avatar", "/a.jpg"},
                                      {"time", "1400000000123"},
                                      {"update", "1400000000999"},
                                      {"school", Value::dictionary({{"depart_name", "Math"},
                                                                    {"school_name", "PKU"}})},
                                      {"content", items}})}});
}

Value text(const char* message) { return Value::dictionary({{"type", 0}, {"message", message}}); }
Value item(int type, const char* message) {
  return Value::dictionary({{"type", type}, {"message", message}});
}
Value picture(const char* id, const char* uri) {
  // The type is the text "7" here, while the other helpers give numbers, so the parsers are tried
  // with both forms.
  return Value::dictionary({{"type", "7"}, {"object_data", fileObject(id, uri)}});
}
Value emoji() {
  return Value::dictionary(
      {{"type", 24}, {"object_data", R"({"id":"g1","type":"1","name":"smile","src":"/e.png"})"}});
}
Value reply(std::vector<Value> posts) {
  return Value::dictionary(
      {{"myspace", Value::dictionary({{"messages", Value::array(std::move(posts))}})}});
}

// ---- group posts ----

TEST(GroupSpaceRows, RepliesGiveTheUndeletedPostsOrTheSinglePost) {
  const Value single = Value::dictionary({{"spacemessage", serverPost("s1", Value::array())}});
  // Has an empty messages list and a single post side by side, which is the case where the parser
  // has to fall back to the single one.
  Value withSingle = reply({});
  withSingle.set("spacemessage", serverPost("s1", Value::array()));
  // `none` sets apart two results that are both without rows: nil when the reply held no usable
  // post, and an empty array when a list came but each post in it was deleted.
  struct Case {
    const char* name;
    Value reply;
    std::vector<std::string> ids;  // nil result when `none`
    bool none;
  } cases[] = {
      {"second deleted", reply({serverPost("a", Value::array()), serverPost("b", Value::array(), true),
                                serverPost("c", Value::array())}),
       {"a", "c"}, false},
      {"every one deleted: an empty list", reply({serverPost("a", Value::array(), true)}), {}, false},
      {"empty list falls back to the single post", withSingle, {"s1"}, false},
      {"single post only", single, {"s1"}, false},
      {"deleted single post",
       Value::dictionary({{"spacemessage", serverPost("s1", Value::array(), true)}}), {}, true},
      {"nothing", Value::dictionary(), {}, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value rows = DMGroupSpace::parseGroup(c.reply);
    if (c.none) {
      EXPECT_TRUE(rows.isNil());
      continue;
    }
    ASSERT_TRUE(rows.isArray());
    // An ASSERT, since the loop below indexes rows by the expected ids.
    ASSERT_EQ(rows.count(), c.ids.size());
    for (std::size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(rows[i]["message"].stringValue(), c.ids[i]);
  }
}

TEST(GroupSpaceRows, ItemTextAttachmentsAndRecordAgree) {
  // `rowText` is the text column and `files` the number of entries in the attachment column. Of
  // several texts the last is kept, and a type 12 title goes in front with a line break, so T, A,
  // B becomes "T\nB". A type 34 item counts as a file only if its message is not empty, so two of
  // them give 1.
  struct Case {
    const char* name;
    Value items;
    const char* rowText;
    std::size_t files;
  } cases[] = {
      {"last text wins", Value::array({text("A"), text("B")}), "B", 0},
      {"title before the text", Value::array({item(12, "T"), text("A"), text("B")}), "T\nB", 0},
      {"no text", Value::array({picture("f1", "/1.jpg")}), "", 1},
      {"test result picture", Value::array({text("x"), item(34, "/r.png"), item(34, "")}), "x", 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value post = serverPost("m1", c.items);
    const Value row = DMGroupSpace::parseSingleGroup(post);
    EXPECT_EQ(row["_group_space_content_message"].stringValue(), c.rowText);
    // The attachment column holds a JSON array as text, so it has to be parsed before it can be
    // counted.
    EXPECT_EQ(base::Json::parse(row["_group_space_attachment"].stringValue()).count(), c.files);
    EXPECT_EQ(row["_group_space_special_emo"].stringValue(), "[]");
    // Server keys stay bare for the table; live counters and content keys are laid over.
    EXPECT_EQ(row["comment_count"].stringValue(), "3");
    EXPECT_EQ(row["publisher"].stringValue(), "P1");
  }

  // The same kind of post read into a record instead of a row. The two differ: the row counts a
  // type 34 picture among its attachments, while contentArray below holds only the type 7 one.
  auto post = base::make<DMGroupSpace>();
  post->convertFromServerDictionary(
      serverPost("m1", Value::array({item(12, "T"), text("A"), item(14, ""), picture("f1", "/1.jpg"),
                                     emoji(), item(34, "/r.png")})));
  EXPECT_EQ(post->spaceType, 1);
  EXPECT_EQ(post->messageId, "m1");
  EXPECT_EQ(post->owner, "G1");
  EXPECT_EQ(post->publisher, "P1");
  EXPECT_EQ(post->time(), "1400000000123");
  EXPECT_EQ(post->update, "1400000000999");
  EXPECT_EQ(post->content(), "T\nA");
  EXPECT_EQ(post->commentCount, 3);
  // Given as a number in the post, while the comment count above came as text. Both end up as
  // integers.
  EXPECT_EQ(post->commendationCount, 4);
  EXPECT_TRUE(post->isShared);
  ASSERT_EQ(post->contentArray.count(), 1u) << "the server conversion reads no test result";
  // The item's address comes from uri, not from sub_uri, which would be "/1.jpg_s".
  EXPECT_EQ(post->contentArray[0].objectAs<ContentInfo>()->itemURL, "/1.jpg");
  ASSERT_EQ(post->emoArray.count(), 1u);
  EXPECT_EQ(post->emoArray[0].objectAs<DMEmo>()->src, "/e.png");
}

TEST(GroupSpaceRows, OutgoingRowReadsBackWithoutSpaceTypeAndRowKeepsLiveCounters) {
  auto post = DMGroupSpace::generateGroupSpacewithContentArray(
      Value::array({ContentInfo::generateContentWithMessage("a"),
                    ContentInfo::generateContentWithItem("", "/tmp/x.jpg", "/tmp/x_s.jpg", "", "3"),
                    ContentInfo::generateContentWithMessage("b")}),
      2004, 5, "G9");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->messageId.size(), 36u);
  EXPECT_TRUE(post->publisher.empty());
  // Without content there is no post: the result is null, so callers have to check it before use.
  EXPECT_FALSE(DMGroupSpace::generateGroupSpacewithContentArray(Value::array(), 2004, 1, "G9"));
  post->name = "Ann";

  const Value row = DMGroupSpace::generateGroupSpaceDictionary(post, 1);
  EXPECT_EQ(row["_group_space_status"], Value(1));
  EXPECT_EQ(row["_group_space_message_type"].stringValue(), "2004");
  // The texts are "a" and "b" with a picture between them. The text column keeps the last one, as
  // it does for posts from the server.
  EXPECT_EQ(row["_group_space_content_message"].stringValue(), "b");
  EXPECT_EQ(row["_group_space_comment_count"], Value(0));
  EXPECT_FALSE(row["_group_space_space_type"]);
  EXPECT_FALSE(row["_group_space_avatar"]) << "an empty value leaves its key out";
  const std::string time = row["_group_space_time"].stringValue();
  // The stored time ends in whole seconds, three zeros in the place of the milliseconds. The
  // subtraction needs at least three characters: on a shorter text it would wrap around and
  // substr() would throw.
  EXPECT_EQ(time.substr(time.size() - 3), "000");
  EXPECT_TRUE(DMGroupSpace::generateGroupSpaceDictionary(nullptr, 1).isNil());

  // This record already has live counters before it reads a row. With "77" live and "5" stored,
  // reading sets commentCount to 5 but leaves the live object at "77", so a stored row cannot
  // overwrite a fresher count.
  auto back = base::make<DMGroupSpace>();
  auto live = base::make<RealTimeInfo>();
  live->comment_count = "77";
  back->setRealtimeInfo(live);
  Value stored = row.copy();
  stored.set("_group_space_comment_count", "5");
  back->convertFromGroupDBDic(stored);
  // The row carries no space type, so the reader leaves the field at 0. Code that needs the type
  // cannot get it from a stored group row.
  EXPECT_EQ(back->spaceType, 0);
  EXPECT_EQ(back->messageId, post->messageId);
  EXPECT_EQ(back->owner, "G9");
  EXPECT_EQ(back->name, "Ann");
  EXPECT_EQ(back->content(), "b");
  EXPECT_EQ(back->status, "1");
  EXPECT_EQ(back->commentCount, 5);
  EXPECT_EQ(back->realtimeInfo()->comment_count, "77") << "existing counters are kept";
  // Only the picture comes back as an item. The texts live in their own column and are read
  // through content().
  ASSERT_EQ(back->contentArray.count(), 1u);
  EXPECT_EQ(back->contentArray[0].objectAs<ContentInfo>()->itemURL, "/tmp/x.jpg");

  // With no live counters set beforehand, the reader makes them from the row, hence "5" here. An
  // attachment column of "[]" leaves contentArray nil and not an empty array.
  auto fresh = base::make<DMGroupSpace>();
  stored.set("_group_space_attachment", "[]");
  fresh->convertFromGroupDBDic(stored);
  EXPECT_TRUE(fresh->contentArray.isNil());
  EXPECT_EQ(fresh->realtimeInfo()->comment_count, "5");
}

// ---- campus posts ----

TEST(CampusSpaceRows, TextChoiceTitleAndShareLink) {
  // Campus posts choose their text differently from group posts. A text ending in "..." is passed
  // over for a full one, an empty one is skipped and the first full text wins, so "", "z", "w"
  // gives "z". If all are shortened, the last is taken. With a type 53 share link the row leaves
  // the title out of its text, while the record still puts it in front.
  struct Case {
    const char* name;
    Value items;
    const char* rowText;
    const char* recordText;
  } cases[] = {
      {"shortened then full", Value::array({text("Hello..."), text("Hello world")}), "Hello world",
       "Hello world"},
      {"all shortened: the last", Value::array({text("x..."), text("y...")}), "y...", "y..."},
      {"empty skipped", Value::array({text(""), text("z"), text("w")}), "z", "z"},
      {"title", Value::array({item(12, "T"), text("a")}), "T\na", "T\na"},
      {"title with a share link", Value::array({item(12, "T"), text("a"), item(53, "http://l")}), "a",
       "T\na"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value post = serverPost("c1", c.items);
    const Value row = DMCampusSpace::parseSingleSpace(post);
    EXPECT_EQ(row["_space_campus_content"].stringValue(), c.rowText);
    // Row and record are made from the same post, so where their texts differ it is the two
    // readers that differ.
    auto record = base::make<DMCampusSpace>();
    record->convertFromServerDictionary(post);
    EXPECT_EQ(record->content(), c.recordText);
  }

  const Value row = DMCampusSpace::parseSingleSpace(
      serverPost("c1", Value::array({text("a"), item(14, ""), item(42, "shared!"), picture("f", "/f")})));
  const Value extend = base::Json::parse(row["_space_campus_extend_info"].stringValue());
  // contentTitle is present but empty when the post has no type 12 item. sharedContents counts all
  // four items of the post, not just the shared text or the file.
  EXPECT_EQ(extend["contentTitle"].stringValue(), "");
  EXPECT_EQ(extend["sharedContents"].count(), 4u);
  EXPECT_EQ(row["_space_campus_isShared"], Value(true));
  EXPECT_EQ(row["_space_campus_share_message"].stringValue(), "shared!");
  EXPECT_EQ(row["school_name"].stringValue(), "PKU") << "the content's school is laid over";

  // An empty list gives nil, a list whose posts are all deleted gives an empty array. Callers can
  // tell "nothing came" from "nothing left".
  EXPECT_TRUE(DMCampusSpace::parseSpace(reply({})).isNil());
  EXPECT_EQ(DMCampusSpace::parseSpace(reply({serverPost("a", Value::array(), true)})).count(), 0u);
}

TEST(CampusSpaceRows, OutgoingRowAndRowReader) {
  // The factory returns the base type. The cast yields null if it made another kind of post, and
  // the ASSERT below catches that before the fields are set.
  auto post = std::dynamic_pointer_cast<DMCampusSpace>(DMSpace::generateSpacewithContentArray(
      Value::array({ContentInfo::generateContentWithMessage("hi")}), 0, 4, "S1"));
  ASSERT_TRUE(post);
  // Set to a value other than 0 on purpose: the outgoing row must still start its counters at 0,
  // whatever the record holds.
  post->commentCount = 9;
  post->departName = "Math";
  post->messageInfo = Value::dictionary();
  Value row = DMCampusSpace::generateCampusSpaceDictionary(post, 1);
  for (const char* count : {"_space_campus_comment_count", "_space_campus_commendation_count",
                            "_space_campus_share_count"})
    EXPECT_EQ(row[count], Value(0)) << count;
  EXPECT_EQ(row["_space_campus_time"], row["_space_campus_update"]);
  // Of a thirteen-digit time in milliseconds the first ten digits are the seconds, so from
  // position 10 on only "000" may follow.
  EXPECT_EQ(row["_space_campus_time"].stringValue().substr(10), "000");
  EXPECT_EQ(row["_space_campus_isShared"], Value(false));
  EXPECT_EQ(row["_space_campus_status"], Value(1));
  EXPECT_EQ(row["_space_campus_depart_name"].stringValue(), "Math");
  EXPECT_EQ(row["_space_campus_content"].stringValue(), "hi");
  EXPECT_FALSE(row["_space_campus_messageInfo"]) << "an empty message info is not written";

  // A stored server row read back.
  Value stored = DMCampusSpace::parseSingleSpace(
      serverPost("c1", Value::array({item(12, "T"), text("a"), item(53, "http://l")})));
  // These two columns are laid in by hand under their prefixed names, which are the ones the row
  // reader uses for departName and shareFlag. The key really is spelt "share_flage", and changing
  // it on one side only would lose the value.
  stored.set("_space_campus_depart_name", "Math");
  stored.set("_space_campus_share_flage", "1");
  auto back = base::make<DMCampusSpace>();
  back->convertFromSpaceDBDic(stored);
  EXPECT_EQ(back->spaceType, 4);
  // The post has a share link, so the stored text is "a" alone. The title is not lost: it comes
  // back through extendInfo, next to the link.
  EXPECT_EQ(back->content(), "a");
  EXPECT_EQ(back->departName, "Math");
  EXPECT_EQ(back->shareFlag, "1");
  EXPECT_EQ(back->extendInfo["shareLink"].stringValue(), "http://l");
  EXPECT_EQ(back->extendInfo["contentTitle"].stringValue(), "T");
  EXPECT_FALSE(back->realtimeInfo()) << "the row reader makes no live counters";

  // In contrast to the row reader, the conversion from a server post does create the live
  // counters.
  auto fromServer = base::make<DMCampusSpace>();
  fromServer->convertFromServerDictionary(serverPost("c1", Value::array()));
  EXPECT_EQ(fromServer->owner, "G1");
  EXPECT_EQ(fromServer->publisherInfo()->user_id, "P1") << "the publisher, not the school's space";
  EXPECT_EQ(fromServer->realtimeInfo()->comment_count, "3");
}

// ---- chat lines and announcements ----

TEST(GroupLineRows, ParsersOfTheTwinTables) {
  // The last item that gives a text decides, and a type 32 item gives the fixed text for joining.
  // Text then join therefore shows the joining text, and join then text shows "hi". Without either
  // the column is an empty string, but a text item that has no message leaves the column out
  // altogether.
  struct Case {
    const char* name;
    Value items;
    Value text;  // nil: no text column
  } cases[] = {
      {"text then join", Value::array({text("hi"), Value::dictionary({{"type", 32}})}), Value("加入小组")},
      {"join then text", Value::array({Value::dictionary({{"type", 32}}), text("hi")}), Value("hi")},
      {"neither", Value::array({emoji()}), Value("")},
      {"text without a message", Value::array({Value::dictionary({{"type", 0}})}), Value()},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value post = serverPost("l1", c.items);
    const Value chat = DMGroupChat::parseSingleSpace(post);
    // Value keeps nil and "" apart, so this comparison also tells an absent column from an empty
    // one.
    EXPECT_EQ(chat["_groups_chat_text"], c.text);
    EXPECT_EQ(chat["_groups_chat_attachment"].stringValue(), "[]");
    // The announcement row is the same row under its own column names.
    const Value announcement = DMGroupAnnouncement::parseSingleSpace(post);
    // Equal counts together with the loop below prove the rows the same in both directions: each
    // chat column has its twin, and the announcement row has no column beyond those.
    ASSERT_EQ(announcement.count(), chat.count());
    for (const auto& [key, value] : chat.dictionaryRef()->entries()) {
      std::string renamed = key;
      // rfind() with position 0 matches only at the start, so this is a prefix test.
      // "_groups_chat_text" becomes "_groups_announcement_text", while bare server keys such as
      // "message" keep their name and have to match as they are.
      if (renamed.rfind("_groups_chat", 0) == 0)
        renamed = "_groups_announcement" + renamed.substr(std::string("_groups_chat").size());
      EXPECT_EQ(announcement[renamed], value) << key;
    }
  }
  const Value rows = DMGroupChat::parseSpace(reply({serverPost("a", Value::array()),
                                                    serverPost("b", Value::array(), true),
                                                    serverPost("c", Value::array())}));
  ASSERT_EQ(rows.count(), 2u);
  EXPECT_EQ(rows[1]["message"].stringValue(), "c");
  EXPECT_TRUE(DMGroupAnnouncement::parseSpace(reply({})).isNil());
  EXPECT_TRUE(DMGroupChat::parseSingleSpace(Value()).isNil());
}

TEST(GroupLineRows, OutgoingLineIsTheSignedInUsers) {
  base::test::TaskEnvironment env;
  auto session = CampusSingleton::sharedInstance();
  // The row writer takes the sender from the shared session, so account and student have to be set
  // before a row is generated.
  session->setAccount(Value::dictionary({{"userID", "u7"}}));
  session->setStudent(Value::dictionary({{"name", "Me"}, {"avatar", "/me.jpg"}}));
  auto post = DMSpace::generateSpacewithContentArray(
      Value::array({ContentInfo::generateContentWithMessage("hello")}), 2005, 5, "G1");
  // A deliberate mismatch: the row must still name the signed-in user u7, not the publisher the
  // post carries.
  post->publisher = "someone-else";
  const Value row = DMGroupChat::generateGroupChatSpaceDictionary(post, 1);
  EXPECT_EQ(row["_groups_chat_publisher"].stringValue(), "u7");
  EXPECT_EQ(row["_groups_chat_name"].stringValue(), "Me");
  EXPECT_EQ(row["_groups_chat_avatar"].stringValue(), "/me.jpg");
  EXPECT_EQ(row["_groups_chat_delete"].stringValue(), "false");
  EXPECT_EQ(row["_groups_chat_text"].stringValue(), "hello");
  EXPECT_EQ(row["_groups_chat_owner"].stringValue(), "G1");
  EXPECT_EQ(row["_groups_chat_status"], Value(1));
  EXPECT_TRUE(DMGroupAnnouncement::generateGroupAnnouncementSpaceDictionary(nullptr, 1).isNil());
  // The checks above are all EXPECTs, so this is reached even when one fails. It also runs before
  // `env` is destroyed at the end of the scope.
  coretest::releaseCore();
}

// ---- a group announcement through the outbox, over loopback ----

constexpr int kPublish = GroupAnnouncementHandler::kTaskMsgPublishAnnouncement;
// The type under which a change of the stored announcements is reported. The tests count these
// reports to know when a save has gone through.
constexpr int kChanged = GroupAnnouncementHandler::kAnnouncementsChangedType;

class AnnouncementOutboxTest : public outboxtest::OutboxTest {
 protected:
  // The outbox runner is started by each test, once it has looked at the queued rows.
  void SetUp() override {
    // A fatal failure in the base SetUp() returns only from there. The macro turns it into a
    // return from here as well, so no route is added and no app started on a half-made fixture.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    routeFileUploads(3);
    routeReply("POST", "/{uid}/enterprise/1/group/{gid}/spacemessage");
    student_ = Value::dictionary({{"name", "Me"}, {"avatar", "/me.jpg"}});
    startApp(/*startOutbox=*/false);
  }

  // Writes two real files, each holding its own name, and puts them after the text in a fixed
  // order. The text is item 0 and the pictures are items 1 and 2, which the checks of the posted
  // body rely on.
  std::shared_ptr<DMSpace> announcementWithTwoPictures() {
    Value items = Value::array({ContentInfo::generateContentWithMessage("Meeting at 8")});
    for (const char* name : {"a.jpg", "b.jpg"}) {
      const std::string path = writeFile(name, name);
      items.append(ContentInfo::generateContentWithItem("", path, "", "", "3"));
    }
    return DMSpace::generateSpacewithContentArray(items, 2002, 5, "G42");
  }

  // Hands the post to the handler and then runs the waiting tasks, so the pending row and the jobs
  // are in the database when this returns. Nothing is sent until the test starts the outbox.
  void publish(const std::shared_ptr<DMSpace>& post) {
    base::make<GroupAnnouncementHandler>()->handleCommonResource(Value(post), kPublish);
    env_.runUntilIdle();
  }

  // Sorted by message id, so that the rows a test picks by index do not depend on the order in
  // which they were saved.
  Value announcements() {
    return DataBaseManager::sharedInstance()->query(
        "SELECT * FROM _groups_announcement ORDER BY _groups_announcement_message", Value(), 0, true);
  }
};

TEST_F(AnnouncementOutboxTest, PendingRowShowsThenTheServersCopyReplacesIt) {
  // What the server will answer to the announcement: status 0 and its own copy under the id srv-1,
  // which differs from the local id so the two rows can be told apart.
  reply_ = base::Json::write(Value::dictionary(
      {{"status", "0"},
       {"spacemessage", serverPost("srv-1", Value::array({text("Meeting at 8"), picture("9001", "/f/9001")}))}}));
  auto post = announcementWithTwoPictures();
  publish(post);

  // Before anything is sent: the pending row, the task under the local id, two uploads and the
  // announcement itself, chained.
  Value rows = announcements();
  ASSERT_EQ(rows.count(), 1u);
  EXPECT_EQ(rows[0]["_groups_announcement_message"].stringValue(), post->messageId);
  EXPECT_EQ(rows[0]["_groups_announcement_status"].stringValue(), "1");
  EXPECT_EQ(rows[0]["_groups_announcement_text"].stringValue(), "Meeting at 8");
  EXPECT_EQ(rows[0]["_groups_announcement_publisher"].stringValue(), account_.userId);
  EXPECT_EQ(watch_->count(kChanged), 1);
  EXPECT_EQ(runner_->taskDao()->searchTaskById(post->messageId)["_task_table_name"].stringValue(),
            "_groups_announcement");
  Value jobs = runner_->jobDao()->searchJobsOfTask(post->messageId);
  // Two pictures and one announcement make three jobs. An ASSERT, because jobs[2] is read below.
  ASSERT_EQ(jobs.count(), 3u);
  std::vector<int> statuses;
  for (const auto& job : jobs.arrayRef()->items()) statuses.push_back(job["_job_status"].intValue());
  // The statuses go down by one along the chain, and the last job is the announcement itself,
  // whose URL is checked next.
  EXPECT_EQ(statuses, (std::vector<int>{1500, 1499, 1498}));
  EXPECT_EQ(jobs[2]["_job_url"].stringValue(),
            base::format("%@/%@/enterprise/1/group/G42/spacemessage", server_->apiBase(), account_.userId));

  startOutboxNow();
  // The first report came from the pending row, so it takes a second one to know that the server's
  // copy was saved. Running until idle afterwards lets a surplus report arrive before the exact
  // count at the end.
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kChanged) >= 2; }));
  env_.runUntilIdle();

  EXPECT_EQ(uploads_, 2);
  ASSERT_EQ(posted_.size(), 1u);
  const Value body = base::Json::parse(posted_[0].body);
  // Item 0 is the text. The pictures now carry the ids given by the uploads, in the order they
  // were added, in place of their local paths, so both uploads must be finished before the
  // announcement is sent.
  EXPECT_EQ(body.valueForKeyPath("content.content")[1]["item"].stringValue(), "9001");
  EXPECT_EQ(body.valueForKeyPath("content.content")[2]["item"].stringValue(), "9002");
  EXPECT_EQ(body["owner"].stringValue(), "G42");
  ASSERT_TRUE(body["message_id"].isString()) << "the id goes as its text, not as its leading digits";
  EXPECT_EQ(body["message_id"].stringValue(), post->messageId);

  rows = announcements();
  ASSERT_EQ(rows.count(), 1u) << "the server's copy in place of the pending row";
  EXPECT_EQ(rows[0]["_groups_announcement_message"].stringValue(), "srv-1");
  // Status "1" marks the pending row, and the server's copy has none. Its absence shows that the
  // row was replaced and not just renamed.
  EXPECT_FALSE(rows[0]["_groups_announcement_status"].isPresent());
  EXPECT_EQ(rows[0]["_groups_announcement_time"].stringValue(), "1400000000123");
  EXPECT_EQ(watch_->count(kChanged), 2) << "only the save of the copy is reported";
}

TEST_F(AnnouncementOutboxTest, AFailedAnnouncementDisappears) {
  // Any picture upload still succeeds here; it is the answer to the announcement itself that is
  // not "0".
  reply_ = R"({"status":"5"})";
  auto post = announcementWithTwoPictures();
  publish(post);
  ASSERT_EQ(announcements().count(), 1u);

  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kChanged) >= 2; }));
  env_.runUntilIdle();
  // The announcement did go out, and only once by then. The pending row is removed on the refusal,
  // so the list does not keep a post the group never got.
  EXPECT_EQ(posted_.size(), 1u);
  EXPECT_EQ(announcements().count(), 0u);
}

TEST_F(AnnouncementOutboxTest, PageSaveReplacesTheGroupsAnnouncementsAndFindsTheNewest) {
  // A refreshed page of group G42 (the id comes from the page's URL).
  Value page = reply({serverPost("n1", Value::array({text("old")})),
                      serverPost("n2", Value::array({text("new")}))});
  // Gives n2 a later time than the 1400000000123 of n1, so the newest is decided by time. Without
  // this both would be equal and the lookup below would have no clear answer.
  page["myspace"]["messages"][1]["content"].set("time", "1400000009000");
  page.set("VxUploadModule_url", base::format("%@/1/enterprise/1/group/G42/spacemessage/2002?after=0",
                                              server_->apiBase()));
  // Marks the page as a refresh, which lets it replace what is stored for the group instead of
  // adding to it.
  page.set("refresh_flag", true);
  // parseSingleSpace() yields a row owned by G1. The owner is changed to G42 so that the refresh
  // of G42, whose id is taken from the URL, has an old row to remove.
  Value stale = DMGroupAnnouncement::parseSingleSpace(serverPost("gone", Value::array({text("x")})));
  stale.set("owner", "G42");
  auto dao = std::make_shared<GroupAnnouncementDao>();
  dao->save(stale, 0, false);
  // 1234 is a type picked by the test as the caller's own. It is reported only when a page brings
  // no rows, as the second half shows.
  dao->saveList(page, 1234);
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kChanged) >= 1; }));
  env_.runUntilIdle();
  EXPECT_EQ(watch_->count(1234), 0) << "a page with rows reports only the save";
  // The stale row of G42 is gone; the page's posts name G1 as their owner.
  Value rows = announcements();
  ASSERT_EQ(rows.count(), 2u);
  EXPECT_EQ(rows[0]["_groups_announcement_message"].stringValue(), "n1");
  // Both page posts belong to G1, so that is the id to ask for. The result is the text of the
  // newest one and not its row, and a group without announcements gives nil.
  EXPECT_EQ(dao->getLastAnncouncementByGroupID("G1", 0).stringValue(), "new");
  EXPECT_TRUE(dao->getLastAnncouncementByGroupID("nobody", 0).isNil());

  // An empty refreshed page empties the group and reports the caller's type.
  Value empty = reply({});
  empty.set("VxUploadModule_url", page["VxUploadModule_url"]);
  empty.set("refresh_flag", true);
  // The URL still names G42, but the group passed here is G1, and it is G1's two rows that go. A
  // group id given by the caller therefore decides what is emptied.
  dao->saveList(empty, 1234, "G1", true);
  // Waits for the caller's type and not for kChanged, since an empty page has no saved rows to
  // report.
  ASSERT_TRUE(waitUntil([&] { return watch_->count(1234) >= 1; }));
  EXPECT_EQ(announcements().count(), 0u);
}

}  // namespace
}  // namespace group_posts_test
