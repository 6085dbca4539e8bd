// The ball-toss plug-in: which of its types are plain GETs, local reads or root follow-ups; the
// hand-holding pages stored at the root (a first page with rows replaces the table and reports
// twice, pages without rows keep it, a next page appends and overwrites, failures store
// nothing); the detail stored from "competeInfo"; the one-post read and its argument rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/RootViewController.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "UI/Xiuqiu/XiuqiuExtension.h"
#include "tests/Core/BreakPostSamples.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/Core/RootTestSupport.h"

namespace xiuqiu_extension_test {
namespace {

using base::Value;
using break_samples::areaReply;
using break_samples::postAt;

class XiuqiuExtensionTest : public roottest::RootFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RootFixture::SetUp());
    watch = base::make<coretest::WatchScreen>();
    ball = TabrinExtension::named("XiuqiuExtension");
    ASSERT_TRUE(ball);
  }
  void TearDown() override {
    watch.reset();
    RootFixture::TearDown();
  }
  // The stored posts, as "id/owner" in the list's order (newest first).
  std::vector<std::string> stored() {
    const Value rows = local(kTaskMsgReadBreakArea, Value());
    std::vector<std::string> out;
    rows.forEachItem([&out](const Value& row) {
      out.push_back(row["_break_area_message"].stringValue() + "/" + row["_break_area_owner"].stringValue());
    });
    return out;
  }
  Value local(int type, const Value& arg) {
    TFMessage message(type, arg);
    EXPECT_TRUE(ball->handleResourceMessage(message)) << type;
    env.runUntilIdle();
    return message.returnResult();
  }
  // A result no screen claimed, offered to the root; everything it set off done.
  bool deliver(int type, int result, const Value& arg) {
    const bool claimed = root->handleMessage(type, result, arg);
    env.runUntilIdle();
    return claimed;
  }
  // The table as an earlier visit left it.
  void keep(const std::vector<break_samples::Post>& posts) {
    ASSERT_TRUE(deliver(kTaskMsgBreakAreaFirst, 0, areaReply(posts)));
    watch->seen.clear();
  }

  std::shared_ptr<coretest::WatchScreen> watch;
  std::shared_ptr<TabrinExtension> ball;
};

TEST_F(XiuqiuExtensionTest, IsTheRealPlugIn) {
  EXPECT_TRUE(std::dynamic_pointer_cast<XiuqiuExtension>(ball));
  EXPECT_EQ(ball->extensionID(), 16);
}

// Every type of the plug-in's range (and the core's lucky-range GET next to it).
TEST_F(XiuqiuExtensionTest, MessageTable) {
  enum Kind { Screens = 0, Get = 1, Local = 2, Root = 4 };
  struct Case {
    int type;
    int kinds;
  };
  const Case cases[] = {
      // The ball list handles its own pages: an unclaimed one is not the root's.
      {kTaskMsgBallArea, Get},
      {kTaskMsgBreakAreaFirst, Get | Root},
      {kTaskMsgBreakAreaMore, Get | Root},
      {kTaskMsgBreakAreaStored, Screens},
      {kTaskMsgReadBreakArea, Local},
      {kTaskMsgBreakInfo, Get | Root},
      {kTaskMsgBreakInfoStored, Screens},
      {kTaskMsgReadBreakSpace, Local},
      {kTaskMsgBallPlainGet, Get},
      {kTaskMsgBallLuckyRange, Screens},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ball->autoHttpGetTaskMsg(c.type), (c.kinds & Get) != 0);
    TFMessage message(c.type, Value());
    EXPECT_EQ(ball->handleResourceMessage(message), (c.kinds & Local) != 0);
    env.runUntilIdle();
    for (int result : {0, -1}) {
      EXPECT_EQ(ball->handleOnRootController(root, c.type, result, Value::dictionary()), (c.kinds & Root) != 0)
          << result;
    }
    env.runUntilIdle();
  }
  EXPECT_TRUE(stored().empty()) << "replies without rows store nothing";
}

TEST_F(XiuqiuExtensionTest, AFirstPageWithRowsReplacesTheTableAndReportsTwice) {
  keep({postAt("m1", 1700000100000), postAt("m2", 1700000200000)});
  ASSERT_EQ(stored(), (std::vector<std::string>{"m2/20002", "m1/20002"}));
  EXPECT_TRUE(deliver(kTaskMsgBreakAreaFirst, 0, areaReply({postAt("m3", 1700000300000), postAt("m4", 1700000400000)}, "55")));
  EXPECT_EQ(stored(), (std::vector<std::string>{"m4/20002", "m3/20002"}));
  EXPECT_EQ(watch->count(kTaskMsgBreakAreaStored, 0), 2) << "once for the clearing, once for the rows";
  EXPECT_TRUE(app.toasts.empty());
}

// Nothing to store or a failed GET: the kept rows stay; a reply reports once, a failure not at
// all, and the root says nothing about either.
TEST_F(XiuqiuExtensionTest, PagesWithoutRowsKeepTheTable) {
  break_samples::Post deleted = postAt("d1", 1700000500000);
  deleted.deleted = true;
  break_samples::Post other = postAt("o1", 1700000500000);
  other.messageType = 1000;
  struct Case {
    const char* what;
    int type;
    int result;
    Value reply;
    int reports;
  };
  const Case cases[] = {
      {"only deleted posts", kTaskMsgBreakAreaFirst, 0, areaReply({deleted}), 1},
      {"only type 1000", kTaskMsgBreakAreaFirst, 0, areaReply({other, deleted}), 1},
      {"an empty page", kTaskMsgBreakAreaFirst, 0, areaReply({}), 1},
      {"no area at all", kTaskMsgBreakAreaFirst, 0, Value::dictionary(), 1},
      {"the engine's end of the list", kTaskMsgBreakAreaMore, 0, Value(), 1},
      {"a failed first page", kTaskMsgBreakAreaFirst, -1, areaReply({postAt("m9", 1700000900000)}), 0},
      {"an unusable URL", kTaskMsgBreakAreaFirst, -2, Value(), 0},
      {"a failed next page", kTaskMsgBreakAreaMore, -1, areaReply({postAt("m9", 1700000900000)}), 0},
  };
  keep({postAt("m1", 1700000100000)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    watch->seen.clear();
    app.toasts.clear();
    EXPECT_TRUE(deliver(c.type, c.result, c.reply));
    EXPECT_EQ(stored(), std::vector<std::string>{"m1/20002"});
    ASSERT_EQ(watch->count(kTaskMsgBreakAreaStored), c.reports);
    if (c.reports) {
      EXPECT_TRUE(watch->of(kTaskMsgBreakAreaStored)[0].arg.isNil());
    }
    EXPECT_TRUE(app.toasts.empty());
  }
}

TEST_F(XiuqiuExtensionTest, ANextPageAppendsAndOverwritesAStoredPost) {
  keep({postAt("m1", 1700000100000), postAt("m2", 1700000200000)});
  break_samples::Post again = postAt("m1", 1700000100000);
  again.comments = "9";
  break_samples::Post elsewhere = postAt("m1", 1700000050000);
  elsewhere.owner.user = "20005";  // the same id under another owner is another post
  EXPECT_TRUE(deliver(kTaskMsgBreakAreaMore, 0, areaReply({again, postAt("m0", 1700000000000), elsewhere})));
  EXPECT_EQ(stored(), (std::vector<std::string>{"m2/20002", "m1/20002", "m1/20005", "m0/20002"}));
  EXPECT_EQ(watch->count(kTaskMsgBreakAreaStored, 0), 1);
  const Value row = local(kTaskMsgReadBreakSpace, Value::array({Value("m1"), Value("20002")}));
  ASSERT_EQ(row.count(), 1u);
  EXPECT_EQ(row[std::size_t{0}]["_break_area_comment_count"].stringValue(), "9");
}

TEST_F(XiuqiuExtensionTest, OnePostIsReadOnlyByItsTwoIds) {
  keep({postAt("m1", 1700000100000), postAt("m2", 1700000200000)});
  struct Case {
    const char* what;
    Value arg;
    bool queried;
    std::size_t rows;
  };
  const Case cases[] = {
      {"id and owner", Value::array({Value("m2"), Value("20002")}), true, 1},
      {"another owner", Value::array({Value("m2"), Value("20003")}), true, 0},
      {"an id pasted as SQL", Value::array({Value("m2' OR '1'='1"), Value("20002")}), true, 0},
      {"one element", Value::array({Value("m2")}), false, 0},
      {"three elements", Value::array({Value("m2"), Value("20002"), Value("x")}), false, 0},
      {"a bare id", Value("m2"), false, 0},
      {"nothing", Value(), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Value found = local(kTaskMsgReadBreakSpace, c.arg);
    // A read that ran answers a list (maybe empty); a refused argument answers nothing.
    EXPECT_EQ(found.isArray(), c.queried);
    EXPECT_EQ(found.count(), c.rows);
  }
}

TEST_F(XiuqiuExtensionTest, TheDetailIsStoredFromItsCompeteInfo) {
  break_samples::Post detail = postAt("m7", 1700000700000);
  detail.votes = "40";
  struct Case {
    const char* what;
    int result;
    Value reply;
    int reports;
  };
  const Case cases[] = {
      {"a failed GET", -1, Value::dictionary({{"competeInfo", break_samples::serverPost(detail)}}), 0},
      {"no competeInfo", 0, Value::dictionary({{"error", Value("x")}}), 0},
      {"the detail", 0, Value::dictionary({{"competeInfo", break_samples::serverPost(detail)}}), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    watch->seen.clear();
    EXPECT_TRUE(deliver(kTaskMsgBreakInfo, c.result, c.reply));
    EXPECT_EQ(watch->count(kTaskMsgBreakInfoStored, 0), c.reports);
    EXPECT_EQ(stored().size(), static_cast<std::size_t>(c.reports));
  }
  const Value row = local(kTaskMsgReadBreakSpace, Value::array({Value("m7"), Value("20002")}));
  ASSERT_EQ(row.count(), 1u);
  EXPECT_NE(row[std::size_t{0}]["_break_area_messageInfo"].stringValue().find("40"), std::string::npos)
      << row[std::size_t{0}].description();
}

// The ball list handles its own pages; one it did not claim is not stored.
TEST_F(XiuqiuExtensionTest, AnUnclaimedBallPageIsNotTheRootsToStore) {
  EXPECT_FALSE(ball->handleOnRootController(root, kTaskMsgBallArea, 0, areaReply({postAt("m1", 1700000100000)})));
  deliver(kTaskMsgBallArea, 0, areaReply({postAt("m1", 1700000100000)}));
  EXPECT_TRUE(stored().empty());
  EXPECT_EQ(watch->count(kTaskMsgBreakAreaStored), 0);
}

}  // namespace
}  // namespace xiuqiu_extension_test
