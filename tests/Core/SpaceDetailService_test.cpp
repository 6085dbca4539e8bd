// What an opened space post asks of the demo server, through the core messages that send it:
// the post (gone samples answered with "delete" true or status 19), the comment pages of each
// space kind with after, before and "all", likes, comments, shares into one's own space and the
// hall, the outside-share record, reports, and the dig with its statuses, credits and
// recommendations. Every action changes what later reads return for the run.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "tests/Core/OutboxTestSupport.h"

namespace space_detail_service_test {
namespace {

using base::Value;
using outboxtest::Seen;

// The dig's answer; the page that sends it names it.
constexpr int kDigAnswer = 700075;

constexpr const char* kOwnPost = "50001";     // the demo user's, three comments, on the home page
constexpr const char* kOthersPost = "50006";  // 20002's, on the home page, recommends posts

class SpaceDetailServiceTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp();
  }

  // Sends `type` with `arg` and waits for its next broadcast; returns it.
  Seen send(int type, const Value& arg) {
    const int before = watch_->count(type);
    Global::sendMessage(type, arg);
    EXPECT_TRUE(waitFor(type, before + 1)) << "no answer to " << type;
    auto seen = watch_->of(type);
    return seen.empty() ? Seen{} : seen.back();
  }
  Seen get(int type, const std::string& path) { return send(type, Value(ApiURL::user(path))); }
  // A POST without body straight through the request engine, as the pages send digs and shares.
  Seen post(int type, const std::string& path) {
    const int before = watch_->count(type);
    UpLoadResource::sharedInstance()->postRequest(Value(ApiURL::user(path)), type);
    EXPECT_TRUE(waitFor(type, before + 1)) << "no answer to " << path;
    auto seen = watch_->of(type);
    return seen.empty() ? Seen{} : seen.back();
  }
  Value postReply(const std::string& owner, const std::string& id) {
    return get(kSpaceMsgPost, base::format("/myspace/%@/%@", owner, id)).arg["spacemessage"];
  }
  static std::vector<std::string> commentIds(const Value& reply) {
    std::vector<std::string> out;
    if (auto list = reply["spacemessage"]["comments"].arrayRef())
      for (const auto& c : list->items()) out.push_back(c["id"].stringValue());
    return out;
  }
  static std::shared_ptr<DMSpace> postRecord(const std::string& owner, const std::string& id) {
    auto record = base::make<DMSpace>();
    record->owner = owner;
    record->messageId = id;
    return record;
  }
};

TEST_F(SpaceDetailServiceTest, APostAndTheSamplesThatAreGone) {
  struct Case {
    const char* name;
    std::string owner;
    std::string id;
    int result;
    bool deleted;
  };
  const Case cases[] = {
      {"a sample post", "20001", kOwnPost, 0, false},
      {"a home feed tile's post", "20002", "p1", 0, false},
      {"a sample answered as deleted", "20001", "50098", 0, true},
      {"a sample gone with 19", "20001", "50099", 19, false},
      {"a post nobody wrote", "20001", "59999", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Seen seen = get(kSpaceMsgPost, base::format("/myspace/%@/%@", c.owner, c.id));
    ASSERT_EQ(c.result, seen.result) << seen.arg.description();
    if (c.result != 0) continue;
    const Value message = seen.arg["spacemessage"];
    EXPECT_EQ(c.id, message["message"].stringValue()) << "the page matches its post by this id";
    EXPECT_EQ(c.deleted, message["delete"].boolValue());
    if (c.deleted) continue;
    EXPECT_TRUE(message["content"]["home"].boolValue());
    const bool own = c.id == kOwnPost;
    EXPECT_EQ(own ? 4 : 3, message["realtimeInfo"]["commendation_count"].intValue());
    EXPECT_EQ(own ? 3 : 2, message["realtimeInfo"]["comment_count"].intValue()) << "the comments kept for it";
    EXPECT_EQ("false", message["realtimeInfo"]["commendation_flag"].stringValue());
  }
}

TEST_F(SpaceDetailServiceTest, CommentPagesOfEachSpaceKindPageBackUntilAll) {
  // The first pages as each kind asks for them, two at a time where the kind pages by twenty
  // so that an older page is left; then the older page from the first page's "before".
  struct Case {
    const char* name;
    std::string first;
    std::string older;  // "%lld" for the mark; empty: the first page already holds all
    std::vector<std::string> firstIds;
    std::vector<std::string> olderIds;
  };
  const Case cases[] = {
      {"personal space", "/myspace/20001/myspace/50001/comment?limit=2&after=1",
       "/myspace/20001/myspace/50001/comment?limit=2&before=%lld", {"60002", "60003"}, {"60001"}},
      {"group and class group", "/enterprise/1/group/20001/spacemessage/50001/comment?after=1&limit=30", "",
       {"60001", "60002", "60003"}, {}},
      {"campus hall", "/campus/myspace/20001/50001/comment?after=1&limit=2",
       "/campus/myspace/20001/50001/comment?before=%lld&limit=2", {"60002", "60003"}, {"60001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Seen first = get(kSpaceMsgCommentsFirst, c.first);
    ASSERT_EQ(0, first.result) << first.arg.description();
    EXPECT_EQ(kOwnPost, first.arg["spacemessage"]["message"].stringValue());
    EXPECT_EQ(c.firstIds, commentIds(first.arg)) << "oldest first";
    EXPECT_EQ(c.older.empty(), first.arg["spacemessage"]["all"].boolValue());
    EXPECT_EQ(3, first.arg["spacemessage"]["realtimeInfo"]["comment_count"].intValue());
    if (c.older.empty()) continue;
    const long long mark = first.arg["spacemessage"]["before"].longLongValue();
    const Seen older = get(kSpaceMsgCommentsOlder, base::format(c.older.c_str(), mark));
    ASSERT_EQ(0, older.result);
    EXPECT_EQ(c.olderIds, commentIds(older.arg));
    EXPECT_TRUE(older.arg["spacemessage"]["all"].boolValue());
  }
  // A page newer than the newest comment is empty and ends the paging too.
  const Seen newer = get(kSpaceMsgCommentsFirst, "/myspace/20001/myspace/50001/comment?limit=20&after=1500000000000");
  EXPECT_TRUE(commentIds(newer.arg).empty());
  EXPECT_TRUE(newer.arg["spacemessage"]["all"].boolValue());
  // A gone post's comments are answered as its post is.
  EXPECT_EQ(19, get(kSpaceMsgCommentsFirst, "/myspace/20001/myspace/50099/comment?limit=20&after=1").result);
}

TEST_F(SpaceDetailServiceTest, LikesCommentsAndSharesCountInLaterReadsAndReportsAreTaken) {
  const Value before = postReply("20002", kOthersPost)["realtimeInfo"];
  ASSERT_EQ(5, before["commendation_count"].intValue());
  ASSERT_EQ(0, before["share_count"].intValue());

  // Two likes of the same user count once.
  const std::string like = base::format("/campus/myspace/praise/space_message/%@?version=1", kOthersPost);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const Seen liked = send(kTaskMsgPraiseNewsAgain, Value(ApiURL::user(like)));
    EXPECT_EQ(0, liked.result) << liked.arg.description();
  }
  EXPECT_NE(0, send(kTaskMsgPraiseNewsAgain, Value(ApiURL::user("/campus/myspace/praise/space_message/59999?version=1"))).result)
      << "a post that is gone";

  // Into the own space, into the hall of the user's school, and the record of a share to an
  // outside service.
  CampusSingleton::sharedInstance()->setStudent(
      Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲"}, {"school_group_id", "1001"}}));
  auto record = postRecord("20002", kOthersPost);
  record->shareToPersonalSpace();
  ASSERT_TRUE(waitFor(kTaskMsgShareToPersonalSpace));
  EXPECT_EQ(0, watch_->of(kTaskMsgShareToPersonalSpace).back().result);
  record->shareToCampusSpace();
  ASSERT_TRUE(waitFor(kTaskMsgShareToCampusSpace));
  EXPECT_EQ(0, watch_->of(kTaskMsgShareToCampusSpace).back().result);
  CampusSingleton::markShareSuccessWithInfo(
      Value::dictionary({{"message_id", kOthersPost}, {"type", 1}, {"share_value", 2}}));
  ASSERT_TRUE(waitFor(kTaskMsgShareReported));
  EXPECT_EQ(0, watch_->of(kTaskMsgShareReported).back().result);

  // A comment as the composer sends it.
  auto comment = DMSpaceComments::generateSpaceCommentWithAttachment(
      Value::array({Value(ContentInfo::generateContentWithMessage("我也去过"))}), kOthersPost);
  Global::sendMessage(kTaskMsgPublishSpaceComment,
                      Value(DMSpace::generateSpacewithCommentArray(Value::array({Value(comment)}), "20002", kOthersPost, 0, 0)));
  ASSERT_TRUE(waitUntil([this] { return watch_->saw(kTaskMsgPublishSpaceComment, 0); }));

  const Value after = postReply("20002", kOthersPost)["realtimeInfo"];
  EXPECT_EQ(2, after["comment_count"].intValue());
  EXPECT_EQ(6, after["commendation_count"].intValue());
  EXPECT_EQ("true", after["commendation_flag"].stringValue());
  EXPECT_EQ(3, after["share_count"].intValue());
  EXPECT_EQ("true", after["share_flag"].stringValue());
  // The comment page carries the same live counters.
  const Seen comments = get(kSpaceMsgCommentsFirst, "/myspace/20002/myspace/50006/comment?limit=20&after=1");
  EXPECT_EQ(6, comments.arg["spacemessage"]["realtimeInfo"]["commendation_count"].intValue());
  EXPECT_EQ(3, comments.arg["spacemessage"]["realtimeInfo"]["share_count"].intValue());

  // The share into the own space is a post of the sharer that names the original.
  const Seen timeline = get(kSpaceMsgTimelineFirst, "/myspace/20001/myspace?after=1&limit=30");
  ASSERT_EQ(0, timeline.result);
  int sharesOfOriginal = 0;
  for (const auto& m : timeline.arg["myspace"]["messages"].arrayRef()->items()) {
    for (const auto& part : m["content"]["content"].arrayRef()->items())
      if (part["type"].intValue() == 14 && part["item"].stringValue() == kOthersPost) ++sharesOfOriginal;
  }
  EXPECT_EQ(1, sharesOfOriginal);

  // A report is answered 0 and reaches the server as the core sends it.
  const Seen report = send(kTaskMsgReportPost, Value::array({Value("0"), Value(kOthersPost)}));
  EXPECT_EQ(0, report.result) << report.arg.description();
  EXPECT_EQ(1u, requestsContaining(base::format("/support/0/%@", kOthersPost)).size());
}

TEST_F(SpaceDetailServiceTest, DigsAnswerBySampleDataAndTheCreditsLast) {
  // The demo user starts with 1200 credits; a first dig of a home-page post earns 5.
  struct Case {
    const char* name;
    std::string id;
    int status;
    long long earned;
    long long total;
    std::size_t posts;
    std::size_t news;
  };
  const Case cases[] = {
      {"a home post recommending news", "51002", 0, 5, 1205, 0, 3},
      {"the same post again", "51002", 0, 0, 1205, 0, 0},
      {"a home post recommending posts", kOthersPost, 0, 5, 1210, 4, 0},
      {"a home post recommending nothing", kOwnPost, 0, 5, 1215, 0, 0},
      {"a sample that fails", "51003", 1, 0, 0, 0, 0},
      {"a post not on the home page", "50002", 97, 0, 0, 0, 0},
      {"a sample that is gone", "50099", 19, 0, 0, 0, 0},
      {"a post nobody wrote", "59999", 19, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Seen seen = post(kDigAnswer, base::format("/myspace/message/%@/dig?limit=4", c.id));
    ASSERT_EQ(c.status, seen.result) << seen.arg.description();
    if (c.status != 0) {
      EXPECT_FALSE(seen.arg["creditMessage"].isPresent());
      continue;
    }
    const Value credit = seen.arg["creditMessage"];
    EXPECT_EQ(c.earned, credit["now_credit"].longLongValue());
    EXPECT_EQ(c.total, credit["all_credit"].longLongValue());
    EXPECT_EQ(c.posts, credit["messages"].count());
    EXPECT_EQ(c.news, credit["news"].count());
    for (std::size_t i = 0; i < c.posts; ++i) {
      const Value m = credit["messages"][i];
      EXPECT_EQ(0, m["space_type"].intValue()) << "a kind the dig result reads";
      EXPECT_TRUE(m["realtimeInfo"].isDictionary());
    }
  }
  EXPECT_EQ(1215, get(kTaskMsgCreditsInformation, "/credit/enter").arg["creditManage"]["all_credit"].intValue())
      << "the credits earned are the balance";
}

}  // namespace
}  // namespace space_detail_service_test
