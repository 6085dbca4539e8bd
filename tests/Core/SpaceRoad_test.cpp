// Personal spaces end to end, through the bus, the engine, the outbox and the demo server's
// space service: a comment shows at once and the server's copy replaces it; a refused comment
// stays failed and its delete stays on the phone; a comment on a post whose space takes no
// comments writes nothing; a timeline fetched reaches the table and reads back in order; a
// delete the server refuses puts the row back, a confirmed one removes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Space/Handlers/SpaceCommentHandle.h"
#include "UI/Space/Handlers/SpaceDeleteHandler.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/PersonalSpaceExtension.h"
#include "tests/Core/OutboxTestSupport.h"

namespace space_road_test {
namespace {

using base::Value;

class SpaceRoadTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    student_ = Value::dictionary({{"name", "演示同学甲"}, {"avatar", "/files/avatar_20001.jpg"}});
    previousToast_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts_.push_back(text); });
  }
  void TearDown() override {
    ResourceHandler::setToastPresenter(previousToast_);
    OutboxTest::TearDown();
  }

  // A comment with `text` and `pictures` local pictures on the post, sent as the composer does.
  std::shared_ptr<DMSpaceComments> sendComment(const std::string& owner, const std::string& postId, int spaceType,
                                               const std::string& text, int pictures = 0) {
    Value items = Value::array({Value(ContentInfo::generateContentWithMessage(text))});
    for (int i = 0; i < pictures; ++i) {
      const std::string path = writeFile(base::format("p%d.jpg", i), base::format("jpeg-bytes-%d", i));
      items.append(Value(ContentInfo::generateContentWithItem("", path, "", "", "3")));
    }
    auto comment = DMSpaceComments::generateSpaceCommentWithAttachment(items, postId);
    auto post = DMSpace::generateSpacewithCommentArray(Value::array({Value(comment)}), owner, postId, 0, spaceType);
    Global::sendMessage(kTaskMsgPublishSpaceComment, Value(post));
    env_.runUntilIdle();
    return comment;
  }
  Value commentRow(const std::string& id) {
    const Value found = rows(SpaceCommentHandle::kTableName, Value::dictionary({{"_space_comments_id", id}}));
    return found.count() > 0 ? found[0] : Value();
  }
  // The comment page of the post, stored as the comment list stores it.
  void fetchComments(const std::string& owner, const std::string& postId) {
    const int before = watch_->count(kSpaceMsgSaveCommentsFirst);
    Global::sendMessage(kSpaceMsgCommentsFirst,
                        Value(ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&after=1", {owner, postId})));
    ASSERT_TRUE(waitFor(kSpaceMsgSaveCommentsFirst, before + 1));
    env_.runUntilIdle();
  }

  ResourceHandler::ToastPresenter previousToast_;
  std::vector<std::string> toasts_;
};

TEST_F(SpaceRoadTest, ACommentShowsAtOnceThenTheServersCopyReplacesIt) {
  startApp(/*startOutbox=*/false);
  auto comment = sendComment("20001", "50001", 0, "八点见", 2);
  ASSERT_TRUE(waitFor(kSpaceMsgCommentsChanged));
  const Value pending = commentRow(comment->commentId);
  EXPECT_EQ(pending["_space_comments_status"].intValue(), 1) << "shown at once, waiting";
  EXPECT_EQ(pending["_space_comments_content_message"].stringValue(), "八点见");

  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return !commentRow(comment->commentId).isPresent(); }));
  ASSERT_TRUE(waitFor(kSpaceMsgCommentsChanged, 2));
  env_.runUntilIdle();

  // The uploads went first, then the comment with the file ids filled in order.
  const auto uploads = requestsTo(userPath("/file"));
  ASSERT_EQ(uploads.size(), 2u);
  const auto posted = requestsTo(userPath("/myspace/20001/50001/comment"));
  ASSERT_EQ(posted.size(), 1u);
  const Value body = base::Json::parse(posted[0].body);
  EXPECT_EQ(body["space_type"].intValue(), 0);
  EXPECT_EQ(body["owner"].stringValue(), "20001");
  const Value items = body["comments"][0]["comment"];
  ASSERT_EQ(items.count(), 3u);
  EXPECT_EQ(items[0]["message"].stringValue(), "八点见");
  const std::string first = items[1]["item"].stringValue();
  const std::string second = items[2]["item"].stringValue();
  EXPECT_TRUE(!first.empty() && first != "[%s]" && second != "[%s]" && first != second) << first << " " << second;

  // The server's copy: its id, the next floor, state 0; the post's live counters stored.
  const Value stored = rows("SELECT * FROM _space_comments WHERE _space_comments_message = '50001'");
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_NE(stored[0]["_space_comments_id"].stringValue(), comment->commentId);
  EXPECT_EQ(stored[0]["_space_comments_floor"].stringValue(), "4");
  EXPECT_EQ(stored[0]["_space_comments_status"].intValue(), 0);
  EXPECT_EQ(stored[0]["_space_comments_publisher"].stringValue(), "20001");
  const Value files = base::Json::parse(stored[0]["_space_comments_attachment"].stringValue());
  ASSERT_EQ(files.count(), 2u);
  EXPECT_EQ(files[0]["contentItem"].stringValue(), first);
  EXPECT_EQ(files[1]["contentItem"].stringValue(), second);
  const Value real = rows("SELECT * FROM _space_real WHERE _space_real_id = '50001'");
  ASSERT_EQ(real.count(), 1u);
  EXPECT_EQ(base::Json::parse(real[0]["_space_real_realtime"].stringValue())["comment_count"].intValue(), 4);

  // What was written is listed back by the next comment page.
  fetchComments("20001", "50001");
  const Value page = Global::sendMessageSync(kSpaceMsgReadComments, Value("50001"));
  ASSERT_EQ(page.count(), 4u);
  EXPECT_EQ(page[0].objectAs<DMSpaceComments>()->content(), "八点见");
  EXPECT_EQ(page[1].objectAs<DMSpaceComments>()->convertToMContent()->content, "回复2楼：八点图书馆见");
}

TEST_F(SpaceRoadTest, ARefusedCommentStaysFailedAndItsDeleteStaysOnThePhone) {
  startApp();
  auto comment = sendComment("20001", "59999", 0, "这条帖子不存在");
  ASSERT_TRUE(waitUntil([&] { return commentRow(comment->commentId)["_space_comments_status"].intValue() == 201; }));

  const int before = watch_->count(kSpaceMsgCommentsChanged);
  Global::sendMessage(kSpaceMsgDeleteComment, Value::array({Value("59999"), Value(comment->commentId)}));
  ASSERT_TRUE(waitFor(kSpaceMsgCommentsChanged, before + 1));
  EXPECT_FALSE(commentRow(comment->commentId).isPresent());
  EXPECT_TRUE(requestsWhere([](const demo::RecordedRequest& r) { return r.method == "DELETE"; }).empty());
}

TEST_F(SpaceRoadTest, ACommentOnASpaceWithoutCommentsWritesNothing) {
  startApp(/*startOutbox=*/false);
  const std::size_t tasks = rows("SELECT * FROM _task").count();
  auto comment = sendComment("g7", "50001", 2, "无处可评");
  EXPECT_FALSE(commentRow(comment->commentId).isPresent());
  EXPECT_EQ(rows("SELECT * FROM _task").count(), tasks);
  EXPECT_EQ(toasts_, std::vector<std::string>{SpaceCommentHandle::kNoCommentAddressText});
  EXPECT_TRUE(watch_->saw(kTaskMsgPublishSpaceComment, -2));
}

TEST_F(SpaceRoadTest, ATimelineReachesTheTableAndReadsBackNewestFirst) {
  startApp(/*startOutbox=*/false);
  Global::sendMessage(kSpaceMsgTimelineFirst, Value(ApiURL::user("/myspace/%@/myspace?after=1&limit=30", {"20001"})));
  ASSERT_TRUE(waitFor(kSpaceMsgSaveTimelineFirst));
  Global::sendMessage(kSpaceMsgReadPostsOfPublisher, Value("20001"));
  ASSERT_TRUE(waitFor(kSpaceMsgReadPostsOfPublisher));
  const Value read = watch_->of(kSpaceMsgReadPostsOfPublisher).back().arg;
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < read.count(); ++i) ids.push_back(read[i]["_space_personal_message"].stringValue());
  EXPECT_EQ(ids, (std::vector<std::string>{"50003", "50002", "50001"}));
  EXPECT_EQ(read[0]["_space_personal_content"].stringValue(), "食堂门口的树上有只小鸟在啄树皮");
}

// Deletes by kind: a confirmed one removes the row; one the server refuses (the comment of
// another user on another user's post) puts it back as it was and tells the user.
TEST_F(SpaceRoadTest, DeletesRemoveTheirRowOrPutItBack) {
  startApp();
  fetchComments("20002", "50006");  // 60005, by 20003
  fetchComments("20001", "50001");  // 60001 to 60003
  Global::sendMessage(kSpaceMsgGuestBookFirst, Value(ApiURL::user("/myspace/message/12/%@?after=1&limit=20", {"20001"})));
  ASSERT_TRUE(waitFor(kSpaceMsgGuestBookStored));
  env_.runUntilIdle();
  struct Case {
    const char* name;
    int type;
    Value arg;
    const char* table;
    const char* keyColumn;
    const char* key;
    int refresh;
    bool removed;
  } cases[] = {
      {"own post's comment", kSpaceMsgDeleteComment, Value::array({Value("50001"), Value("60001")}), "_space_comments",
       "_space_comments_id", "60001", kSpaceMsgCommentsChanged, true},
      {"another's comment elsewhere", kSpaceMsgDeleteComment, Value::array({Value("50006"), Value("60005")}),
       "_space_comments", "_space_comments_id", "60005", kSpaceMsgCommentsChanged, false},
      {"guest-book message", kSpaceMsgDeleteGuestBookMessage, Value("50004"), "_space_personal",
       "_space_personal_message", "50004", kSpaceMsgGuestBookChanged, true},
      {"guest-book comment of another", kSpaceMsgDeleteGuestBookComment, Value::array({Value("50006"), Value("60005")}),
       "_space_comments", "_space_comments_id", "60005", kSpaceMsgGuestBookCommentsStored, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toasts_.clear();
    const int before = watch_->count(c.refresh);
    Global::sendMessage(c.type, c.arg);
    // Marked as deleting, then confirmed or put back: two reports.
    ASSERT_TRUE(waitFor(c.refresh, before + 2));
    env_.runUntilIdle();
    const Value row = rows(c.table, Value::dictionary({{c.keyColumn, c.key}}));
    if (c.removed) {
      EXPECT_EQ(row.count(), 0u);
      EXPECT_TRUE(toasts_.empty());
    } else {
      ASSERT_EQ(row.count(), 1u);
      EXPECT_EQ(row[0][std::string(c.table) + "_status"].intValue(), 0) << "back as it was";
      EXPECT_EQ(toasts_, std::vector<std::string>{SpaceDeleteHandler::kFailedText});
    }
  }
}

// Topics go to review; the sample user who may not post is told so, and the topic handler still
// takes the outcome.
TEST_F(SpaceRoadTest, TopicContributionsShowTheModerationToast) {
  struct Case {
    std::size_t account;
    bool anonymous;
    int result;
    const char* toast;
  } cases[] = {
      {0, true, 0, PersonalSpaceExtension::kTopicInReviewText},
      {2, false, PersonalSpaceExtension::kMayNotPostResult, PersonalSpaceExtension::kMayNotPostText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    account_ = server_->accounts()[c.account];
    toasts_.clear();
    startApp();
    auto topic = DMSpace::generateSpacewithContentArray(
        Value::array({Value(ContentInfo::generateContentWithTitle("周末去哪儿")),
                      Value(ContentInfo::generateContentWithMessage("推荐一下学校附近的好去处"))}),
        15, 0, account_.userId);
    Global::sendMessage(kTaskMsgPublishTopic, Value::array({Value(topic), Value(c.anonymous)}));
    ASSERT_TRUE(waitFor(kTaskMsgPublishTopic));
    ASSERT_TRUE(waitFor(kTaskMsgTopicRowsChanged));
    EXPECT_EQ(watch_->of(kTaskMsgPublishTopic).back().result, c.result);
    EXPECT_EQ(toasts_, std::vector<std::string>{c.toast});
    const auto sent = requestsTo(userPath("/myspace/page"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("anonymous"), c.anonymous ? "1" : "0");
    EXPECT_EQ(base::Json::parse(sent[0].body)["message_type"].intValue(), 15);
    stopApp();
    server_->clearRequests();
  }
}

}  // namespace
}  // namespace space_road_test
