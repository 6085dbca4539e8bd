// The comment composer: a table of commented items and answered comments gives each task
// message, the carrier that names the commented item, the answer prefix ("回复3楼：…" on a
// topic, "回复<name>：…" elsewhere) and the items in their order (news: emoji before files;
// files without durations); a catch attempt on somebody else's ball post is announced first;
// Return sends as the send button does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Kit/Keyboard.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMNewsComments.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace write_comment_controller_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// The bus as the composer sees it: records what is sent and answers the special-emoji read
// with one owned gift.
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    // The emoji read returns here, before the push below, so it never lands in sent. That lets the
    // tests demand exactly one entry after a send, or none after a refusal.
    if (type == kTaskMsgTakePickedSpecialEmo) {
      return Value::array({Value::dictionary({{"_goods_id", Value("g1")}, {"_goods_type", Value("1")},
                                              {"_goods_name", Value("花")}, {"_goods_src", Value("/g1.png")}})});
    }
    sent.push_back({type, arg});
    return {};
  }
  // Pairs of message type and argument in the order they arrived. Tests read entry 0 through bus_,
  // and a test that sends more than once has to clear it between sends.
  std::vector<std::pair<int, Value>> sent;
};

// Only the message type and the publisher vary. The owner stays "30005" even when the publisher is
// "20001", the session's user, so the two ball-post cases differ in the publisher alone.
std::shared_ptr<DMPersonalSpace> post(int messageType, const std::string& publisher) {
  auto p = base::make<DMPersonalSpace>();
  p->messageId = "m500";
  p->owner = "30005";
  p->publisher = publisher;
  p->messageType = messageType;
  p->spaceType = 0;
  return p;
}

// The comment being answered. Its fields come back in the expectations: publisher as "20:30009",
// floor as "回复3楼：", name as "回复小王：" and in the title, commentId as rep_comm_id "c77".
std::shared_ptr<DMSpaceComments> answered() {
  auto c = base::make<DMSpaceComments>();
  c->commentId = "c77";
  c->publisher = "30009";
  c->name = "小王";
  c->avatar = "/a/30009.jpg";
  c->floor = "3";
  return c;
}

// "type" for each item, with the text of a text item and "type:itemType:duration" of a file.
Strings itemsOf(const DMSpace& comment) {
  Strings out;
  for (std::size_t i = 0; i < comment.contentArray.count(); ++i) {
    // An entry that is not a ContentInfo is left out of the list, so it shows up as a missing item
    // in the comparison and not as a null dereference.
    auto c = comment.contentArray[i].objectAs<ContentInfo>();
    if (!c) continue;
    if (c->contentType == "0") out.push_back("0:" + c->contentMessage);
    else if (c->contentType == "7") out.push_back("7:" + c->itemType + ":" + c->duration());
    else if (c->contentType == "20") out.push_back("20:" + c->contentItem);
    else out.push_back(c->contentType);
  }
  return out;
}

// Runs the composer inside a navigation stack with a session for user "20001" and a recording bus.
// Tests open a composer, fill it, send, then look at what the bus got and at which controller is
// on top.
class WriteCommentControllerTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Drops any session left from before, so that the account set next goes into a new instance.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    // A plain controller goes in first. The composer is pushed above it, which gives a successful
    // send something to pop back to.
    show(base::make<BaseTabrinController>());
    voice_ = PersistentDirectory::persistentDirectory("voice") + "/v.amr";
    // The clip is only the AMR header line, without sound. These tests attach and send it but
    // never play it.
    base::FileUtil::writeFile(voice_, "#!AMR\n");
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  std::shared_ptr<WriteCommentController> open(std::shared_ptr<base::Object> arg, std::shared_ptr<DMSpaceComments> reply) {
    auto composer = base::make<WriteCommentController>(std::move(arg), std::move(reply));
    nav_->pushViewController(composer, false);
    settle();
    return composer;
  }
  // Hands the first right bar item straight to the composer's handler instead of simulating a
  // touch. A failed ASSERT in here leaves only this helper, so the calling test would go on to its
  // own checks.
  void tapSend(WriteCommentController& composer) {
    auto* item = dynamic_cast<TabrinBarActionItem*>(composer.tabrinNavigationItem()->rightBarItems().front().get());
    ASSERT_NE(nullptr, item);
    composer.handleTabrinBarActionItem(*item);
    settle();
  }

  std::shared_ptr<Bus> bus_;
  std::string voice_;
};

TEST_F(WriteCommentControllerTest, EachCommentedItemGivesItsMessageCarrierAndItems) {
  auto news = base::make<DMNews>();
  news->newsId = "n42";
  news->cid = "7";
  // One row per commented item. Text and voice are what the user adds. In the "files only,
  // answering" row the text is empty, and the expected items then hold no "0" entry at all, not
  // even the answer prefix.
  struct Case {
    const char* name;
    std::shared_ptr<base::Object> arg;
    bool answer;
    const char* text;
    bool voice;
    int type;
    bool announced;  // 700611 reaches the screens first
    Strings items;
  } cases[] = {
      {"answer on a topic", post(15, "30005"), true, "好", false, kTaskMsgPublishSpaceComment, false,
       {"20:30009", "0:回复3楼：好", "24"}},
      {"answer on a post", post(0, "30005"), true, "好", true, kTaskMsgPublishSpaceComment, false,
       {"20:30009", "0:回复小王：好", "7:6:", "24"}},
      {"new comment", post(0, "30005"), false, "好", true, kTaskMsgPublishSpaceComment, false, {"0:好", "7:6:", "24"}},
      {"own ball post", post(14, "20001"), false, "接", false, kTaskMsgPublishSpaceComment, false, {"0:接", "24"}},
      {"another's ball post", post(14, "30005"), false, "接", false, kTaskMsgPublishSpaceComment610, true,
       {"0:接", "24"}},
      {"files only, answering", post(0, "30005"), true, "", true, kTaskMsgPublishSpaceComment, false,
       {"20:30009", "7:6:", "24"}},
      {"news item", news, false, "赞", true, kTaskMsgPublishComment, false, {"0:赞", "24", "7:6:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bus and the root controller outlive a single row. Without clearing both, the counts
    // below would include what earlier rows sent and announced.
    bus_->sent.clear();
    root_->results.clear();
    auto composer = open(c.arg, c.answer ? answered() : nullptr);
    if (c.answer) {
      EXPECT_EQ(composer->tabrinNavigationItem()->title(), "回复 小王");
    }
    composer->spaceTextContentTextView()->setText(c.text);
    // The clip goes in with item type 6 and duration 3, yet the expected entry is "7:6:" with
    // nothing after the last colon, because a comment's file carries no duration.
    if (c.voice) composer->passSyncFile(voice_, 6, 3);
    tapSend(*composer);
    ASSERT_EQ(bus_->sent.size(), 1u);
    EXPECT_EQ(bus_->sent[0].first, c.type);
    // The announcement is counted at the root controller, not on the bus, so it does not disturb
    // the count of one sent message above.
    EXPECT_EQ(rootResults(kTaskMsgBallCatchBegins).size(), c.announced ? 1u : 0u);
    auto carrier = bus_->sent[0].second.objectAs<DMSpace>();
    ASSERT_TRUE(carrier);
    ASSERT_EQ(carrier->commentArray.count(), 1u);
    auto comment = carrier->commentArray[0].objectAs<DMSpace>();
    ASSERT_TRUE(comment);
    EXPECT_EQ(itemsOf(*comment), c.items);
    // Both kinds of comment are read as DMSpace above. This cast tells them apart: rows about a
    // post give DMSpaceComments, the news row gives DMNewsComments.
    if (auto spaceComment = std::dynamic_pointer_cast<DMSpaceComments>(comment)) {
      EXPECT_EQ(spaceComment->rep_comm_id, c.answer ? "c77" : "");
    } else {
      // A news item's comment is the record its store keeps, under an id of its own.
      auto newsComment = std::dynamic_pointer_cast<DMNewsComments>(comment);
      ASSERT_TRUE(newsComment);
      EXPECT_FALSE(newsComment->commentId.empty());
    }
    if (auto p = std::dynamic_pointer_cast<DMPersonalSpace>(c.arg)) {
      // Three fields are joined so that one comparison covers them and a failure prints them
      // together. The topic row, for instance, must give "30005/m500/15".
      EXPECT_EQ(carrier->owner + "/" + carrier->messageId + "/" + std::to_string(carrier->messageType), "30005/m500/" + std::to_string(p->messageType));
      EXPECT_EQ(comment->messageId, "m500");
    } else {
      // For news the owner is "0", the message id is the newsId "n42", and the cid "7" arrives as
      // the number 7 in messageType.
      EXPECT_EQ(carrier->owner + "/" + carrier->messageId + "/" + std::to_string(carrier->messageType), "0/n42/7");
      EXPECT_EQ(comment->messageId, "n42");
    }
    EXPECT_NE(nav_->topViewController(), composer) << "popped";
  }
}

TEST_F(WriteCommentControllerTest, ABlankCommentStaysAndNoCommentedItemSendsNothingButCloses) {
  auto composer = open(post(0, "30005"), nullptr);
  composer->spaceTextContentTextView()->setText("  \n");
  tapSend(*composer);
  EXPECT_TRUE(bus_->sent.empty());
  EXPECT_EQ(nav_->topViewController(), composer);

  // This composer is pushed above the blank one, which is still open. Closing it therefore
  // uncovers the first composer, and the check only asks that it is no longer on top.
  auto nothing = open(nullptr, nullptr);
  nothing->spaceTextContentTextView()->setText("好");
  tapSend(*nothing);
  EXPECT_TRUE(bus_->sent.empty());
  EXPECT_NE(nav_->topViewController(), nothing);
}

TEST_F(WriteCommentControllerTest, ReturnSendsTheCommentAsTheSendButtonDoes) {
  auto blank = open(post(0, "30005"), nullptr);
  // The focus is checked first because the key press goes to the focused view. Without focus
  // nothing would be sent either, and the refusal below would pass without being tested.
  ASSERT_TRUE(blank->spaceTextContentTextView()->isFirstResponder());
  ui::Keyboard::shared().pressReturn();
  settle();
  EXPECT_TRUE(bus_->sent.empty()) << "a blank comment is refused";
  EXPECT_EQ(nav_->topViewController(), blank);
  EXPECT_EQ(blank->spaceTextContentTextView()->text(), "") << "no line break is typed";

  auto composer = open(post(0, "30005"), nullptr);
  ASSERT_TRUE(composer->spaceTextContentTextView()->isFirstResponder());
  // Typed through the keyboard rather than set on the view, so both the text and the Return key
  // take the path a user's input takes.
  ASSERT_TRUE(ui::Keyboard::shared().typeText("好"));
  ui::Keyboard::shared().pressReturn();
  settle();
  ASSERT_EQ(bus_->sent.size(), 1u);
  EXPECT_EQ(bus_->sent[0].first, kTaskMsgPublishSpaceComment);
  auto carrier = bus_->sent[0].second.objectAs<DMSpace>();
  ASSERT_TRUE(carrier);
  ASSERT_EQ(carrier->commentArray.count(), 1u);
  auto comment = carrier->commentArray[0].objectAs<DMSpace>();
  ASSERT_TRUE(comment);
  // The extra parentheses are needed: the comma inside the braces would otherwise split the
  // macro's arguments.
  EXPECT_EQ(itemsOf(*comment), (Strings{"0:好", "24"}));
  EXPECT_NE(nav_->topViewController(), composer) << "popped";
}

}  // namespace
}  // namespace write_comment_controller_test
