// What an opened news item asks of the demo server, through the core messages that send it:
// the detail with its text, pictures and live counters (19 for an unknown item), comment pages
// with after, before and "all", likes, comments and their deletes, shares into one's own space,
// the hall and outside services, and the dig with its statuses, credits and recommendations. Every action
// changes what later reads return for the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMNewsComments.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "tests/Core/OutboxTestSupport.h"

namespace news_detail_service_test {
namespace {

using base::Value;
using outboxtest::Seen;

// Drives the real request path against the demo server: an action is sent as a core message or a
// POST, its answer is awaited by message type, and its effect is checked with a new read. The
// actions within a test build on one another, so their order is part of what is checked.
class NewsDetailServiceTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp();
  }
  // The count is taken before sending, so an answer left from an earlier request of the same type
  // cannot be mistaken for this one. The check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value; if no answer came, an empty Seen is returned.
  Seen send(int type, const Value& arg) {
    const int before = watch_->count(type);
    Global::sendMessage(type, arg);
    EXPECT_TRUE(waitFor(type, before + 1)) << "no answer to " << type;
    auto seen = watch_->of(type);
    return seen.empty() ? Seen{} : seen.back();
  }
  Seen get(int type, const std::string& path) { return send(type, Value(ApiURL::user(path))); }
  // Works like send(), but hands the address straight to the uploader, since a dig is a POST
  // without a core message carrying its arguments.
  Seen post(int type, const std::string& path) {
    const int before = watch_->count(type);
    UpLoadResource::sharedInstance()->postRequest(Value(ApiURL::user(path)), type);
    EXPECT_TRUE(waitFor(type, before + 1)) << "no answer to " << path;
    auto seen = watch_->of(type);
    return seen.empty() ? Seen{} : seen.back();
  }
  // Asks the server for the detail again on each call, so the numbers include the actions finished
  // so far. Keep the value, as `before` does, to compare with an earlier state.
  Value counters(const std::string& id) {
    return get(kTaskMsgPostDetail, base::format("/information/%@?version=1", id)).arg["newsContent"]["realtimeInfo"];
  }
  // A reply without a comment list gives an empty vector, just like a page without comments, so
  // the paging test also looks at "all".
  static std::vector<std::string> commentIds(const Value& reply) {
    std::vector<std::string> out;
    if (auto list = reply["spacemessage"]["comments"].arrayRef())
      for (const auto& c : list->items()) out.push_back(c["id"].stringValue());
    return out;
  }
};

TEST_F(NewsDetailServiceTest, TheFeedsItemsOpenWithTextPicturesAndCounters) {
  struct Case {
    const char* id;
    int status;
    std::size_t pictures;
  };
  // n99 is the unknown item: it must answer 19, and the content checks are skipped for it. n4 has
  // no pictures and must still open with its title and text.
  const Case cases[] = {{"n1", 0, 2}, {"n2", 0, 1}, {"n4", 0, 0}, {"n31", 0, 1}, {"n99", 19, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const Seen seen = get(kTaskMsgPostDetail, base::format("/information/%@?version=1", c.id));
    ASSERT_EQ(c.status, seen.result) << seen.arg.description();
    if (c.status != 0) continue;
    const Value content = seen.arg["newsContent"];
    EXPECT_EQ(content["id"].stringValue(), c.id);
    EXPECT_FALSE(content["title"].stringValue().empty());
    EXPECT_FALSE(content["content"].stringValue().empty());
    EXPECT_EQ(content["addtime"].stringValue().size(), 19u) << "yyyy-MM-dd HH:mm:ss";
    EXPECT_EQ(content["allimg"].count(), c.pictures);
    for (std::size_t i = 0; i < c.pictures; ++i) {
      const Value picture = content["allimg"][i];
      EXPECT_GT(picture["sm_w"].intValue(), 0);
      // rfind with position 0 looks only at the start of the text, so this tests for the prefix
      // "/files/" and not for its presence somewhere in the path.
      EXPECT_EQ(picture["img"].stringValue().rfind("/files/", 0), 0u);
    }
    EXPECT_EQ(content["realtimeInfo"]["commendation_flag"].stringValue(), "false");
  }
}

TEST_F(NewsDetailServiceTest, CommentPagesPageBackUntilAll) {
  const Seen first = get(kTaskMsgNewsComments, "/information/n2/comments?after=1&limit=1");
  ASSERT_EQ(0, first.result);
  EXPECT_EQ(first.arg["spacemessage"]["message"].stringValue(), "n2");
  EXPECT_EQ(commentIds(first.arg), std::vector<std::string>{"nc3"}) << "the newest";
  EXPECT_EQ(first.arg["spacemessage"]["all"].stringValue(), "false");
  // The page gives the mark for the next request. It is exclusive: asking for comments before it
  // returns nc2 and does not repeat nc3.
  const std::string mark = first.arg["spacemessage"]["before"].stringValue();
  EXPECT_EQ(mark, "1400000600000");
  const Seen older = get(kTaskMsgOlderNewsComments, "/information/n2/comments?before=" + mark + "&limit=20");
  EXPECT_EQ(commentIds(older.arg), std::vector<std::string>{"nc2"});
  EXPECT_EQ(older.arg["spacemessage"]["all"].stringValue(), "true");
  // When nothing older is left, the page is empty but still says that all has been read, so a
  // reader who pages on knows when to stop.
  const Seen none = get(kTaskMsgOlderNewsComments, "/information/n2/comments?before=1400000500000&limit=20");
  EXPECT_TRUE(commentIds(none.arg).empty());
  EXPECT_EQ(none.arg["spacemessage"]["all"].stringValue(), "true");
}

TEST_F(NewsDetailServiceTest, LikesCommentsDeletesAndSharesCountInLaterReads) {
  // These starting numbers are asserted because the sums further down rest on them: 2 + 1 likes, 1
  // + 3 shares and 0 + 1 comments.
  const Value before = counters("n3");
  ASSERT_EQ(2, before["commendation_count"].intValue());
  ASSERT_EQ(1, before["share_count"].intValue());
  ASSERT_EQ(0, before["comment_count"].intValue());

  // Liking the same item again is answered with success and not with an error, but it does not add
  // to the count.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const Seen liked = send(kTaskMsgPraiseNews, Value(ApiURL::user("/information/praise/n3?version=1")));
    EXPECT_EQ(0, liked.result) << liked.arg.description();
  }

  CampusSingleton::sharedInstance()->setStudent(
      Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲"}, {"school_group_id", "1001"}}));
  auto item = base::make<DMNews>();
  item->newsId = "n3";
  item->cid = "30";
  item->title = "校园音乐会本周六举行";
  item->summary = "校园歌手同台演出";
  item->shareToPersonalSpace();
  // Each kind of share has its own message type and is awaited before the next step, so all three
  // are counted by the time the counters are read.
  ASSERT_TRUE(waitFor(kTaskMsgShareNewsToPersonalSpace));
  EXPECT_EQ(0, watch_->of(kTaskMsgShareNewsToPersonalSpace).back().result);
  item->shareToCampusSpace();
  ASSERT_TRUE(waitFor(kTaskMsgShareNewsToCampusSpace));
  EXPECT_EQ(0, watch_->of(kTaskMsgShareNewsToCampusSpace).back().result);
  // And the report of a share to an outside service, as the share pad sends it for news.
  CampusSingleton::markShareSuccessWithInfo(Value::dictionary({{"message_id", "n3"}, {"type", 2}, {"share_value", 2}}));
  ASSERT_TRUE(waitFor(kTaskMsgShareReported));
  EXPECT_EQ(0, watch_->of(kTaskMsgShareReported).back().result);

  // A news comment as the comment handler stores and sends it.
  auto comment = DMNewsComments::generateSpaceCommentWithAttachment(
      Value::array({Value(ContentInfo::generateContentWithMessage("一定去听"))}), "n3");
  Global::sendMessage(kTaskMsgPublishComment,
                      Value(DMSpace::generateSpacewithCommentArray(Value::array({Value(comment)}), "0", "n3", 30, 0)));
  // The comment passes through the outbox, so the call above returns before the server has it.
  // Reading the counters without this wait could still find 0 comments.
  ASSERT_TRUE(waitUntil([this] { return watch_->saw(kTaskMsgPublishComment, 0); }));

  const Value after = counters("n3");
  EXPECT_EQ(3, after["commendation_count"].intValue()) << "two likes of one reader count once";
  EXPECT_EQ("true", after["commendation_flag"].stringValue());
  EXPECT_EQ(4, after["share_count"].intValue()) << "in the own space, the hall and outside";
  EXPECT_EQ(1, after["comment_count"].intValue());

  const Seen page = get(kTaskMsgNewsComments, "/information/n3/comments?after=1&limit=20");
  // The server gave the comment its own id, so the id has to be read back here before the comment
  // can be deleted.
  const std::vector<std::string> ids = commentIds(page.arg);
  ASSERT_EQ(ids.size(), 1u);
  const Value written = page.arg["spacemessage"]["comments"][std::size_t{0}];
  EXPECT_EQ(written["publisher"].stringValue(), "20001");
  EXPECT_EQ(written["comment"][std::size_t{0}]["message"].stringValue(), "一定去听");

  // Only the author deletes a comment.
  EXPECT_NE(0, send(kTaskMsgDeleteNewsComment, Value::array({Value("n2"), Value("nc2")})).result) << "another reader's";
  EXPECT_EQ(0, send(kTaskMsgDeleteNewsComment, Value::array({Value("n3"), Value(ids[0])})).result);
  EXPECT_EQ(0, counters("n3")["comment_count"].intValue());
  EXPECT_EQ(2, counters("n2")["comment_count"].intValue());
}

TEST_F(NewsDetailServiceTest, DigsAnswerBySampleDataAndTheCreditsLast) {
  // The demo user starts with 1200 credits; a first dig earns 5.
  struct Case {
    const char* name;
    std::string id;
    int status;
    long long earned;
    long long total;
    std::vector<std::string> news;
  };
  // The cases share one account and run in this order. n3 earns 5 and gives 1205, the same item
  // again earns nothing and recommends nothing, and n1 brings 1210. Moving a case changes the
  // totals of those after it.
  const Case cases[] = {
      {"an item with others of its category", "n3", 0, 5, 1205, {"n4", "n31", "n32"}},
      {"the same item again", "n3", 0, 0, 1205, {}},
      {"an item of the school news", "n1", 0, 5, 1210, {"n2", "n5", "n6"}},
      {"a sample that fails", "n5", 1, 0, 0, {}},
      {"an item that cannot be dug", "n6", 97, 0, 0, {}},
      {"an unknown item", "n99", 19, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Seen seen = post(kTaskMsgDigNews, base::format("/information/news/%@/30/dig?limit=4", c.id));
    ASSERT_EQ(c.status, seen.result) << seen.arg.description();
    if (c.status != 0) {
      // A dig that fails carries no credit part at all, so a reader must check the status before
      // using the credits.
      EXPECT_FALSE(seen.arg["creditMessage"].isPresent());
      continue;
    }
    const Value credit = seen.arg["creditMessage"];
    EXPECT_EQ(c.earned, credit["now_credit"].longLongValue());
    EXPECT_EQ(c.total, credit["all_credit"].longLongValue());
    std::vector<std::string> ids;
    credit["news"].forEachItem([&](const Value& n) {
      ids.push_back(n["id"].stringValue());
      EXPECT_GT(n["time"].longLongValue(), 0);
      EXPECT_TRUE(n["realtimeInfo"].isDictionary());
    });
    EXPECT_EQ(ids, c.news);
  }
  // Read through another request, the total is still 1210: the three failed digs after n1 neither
  // added nor took credits.
  EXPECT_EQ(1210, get(kTaskMsgCreditsInformation, "/credit/enter").arg["creditManage"]["all_credit"].intValue());
}

}  // namespace
}  // namespace news_detail_service_test
