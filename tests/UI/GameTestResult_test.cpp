// The result screen of a fun test: what opening reads and asks, the conclusion's layout, the
// comment pages and their tips, sending (blank texts send nothing; a comment is filed under the
// test's post), the box's place and moves, the cover's stretch, the share pad's answers, and a
// picture of the screen. Then the comment row's bubble and tint and the cut-down send box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGame.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/StroageControllerDelegate.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/Common/Views/TouchBackgroudView.h"
#include "UI/Game/Controllers/GameTestShareController.h"
#include "UI/Game/Views/GameTestCommentsCell.h"
#include "UI/Game/Views/GameTestSendBox.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PersonalMessage/Views/PMAttachmentView.h"
#include "UI/PersonalMessage/Views/SendMessageAPIDelegate.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Storage/Controllers/SharedStorageContainerController.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace game_test_result_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// Opens the result screen on a test navigation stack with a recording message handler in place of
// the real engine. Requests from the screen end up in the handler's list, and nothing comes back
// by itself: a test plays the server or the store by broadcasting the reply. Comments take two
// steps, since a page is first handed to the store and the list is then read again from the stored
// rows. The later fixture works on single comment rows and the send box, without opening the
// screen.
constexpr const char* kMe = "30001";
constexpr const char* kOwner = "30002";
// Comments are read, requested and filed by this id. It differs from the test's own id so that a
// mix-up of the two shows in the URLs and in the stored rows.
constexpr const char* kPost = "7001";  // the test's post
constexpr const char* kTest = "55";    // the test itself

// Records what is sent; answers the stored comment rows of a post.
class Bus : public MessageHandle {
 public:
  // Reading stored rows is answered on the spot, while other messages are just recorded and get an
  // empty value. The hook is ignored, so a reply arrives when a test delivers it.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kSpaceMsgReadCommentRows) {
      reads.push_back(arg.stringValue());
      // The screen gets a copy, so rows a test appends to `stored` later can't slip into a list it
      // has already read.
      return stored.copy();
    }
    sent.push_back({type, arg});
    return {};
  }
  // For messages whose argument is a plain URL; `args` gives the whole values for those that carry
  // a dictionary or an object.
  Strings urls(int type) const {
    Strings out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a.stringValue());
    return out;
  }
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
  Strings reads;
  Value stored = Value::array();
};

// Builds a row with the store's column names. It always belongs to the test's post and comes from
// user 30009, who is not the logged-in user; `replyTo` names the user being answered.
Value commentRow(const std::string& id, const std::string& text, const std::string& time,
                 const std::string& replyTo = "") {
  return Value::dictionary({{"_space_comments_id", Value(id)},
                            {"_space_comments_message", Value(kPost)},
                            {"_space_comments_publisher", Value("30009")},
                            {"_space_comments_name", Value("测友")},
                            {"_space_comments_content_message", Value(text)},
                            {"_space_comments_time", Value(time)},
                            {"_space_comments_reply_userid", Value(replyTo)},
                            {"_space_comments_status", Value("0")}});
}

// Serves both as the request expected from the screen and as the address inside a reply, by which
// the screen tells its own pages from those of another post.
std::string firstPageURL() { return ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&after=1", {kOwner, kPost}); }
std::string olderPageURL() { return ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&before=0", {kOwner, kPost}); }

// A comment page as the engine hands it on; `comments` < 0 leaves the list out.
Value pageReply(const std::string& url, int comments) {
  Value reply = Value::dictionary({{"VxUploadModule_url", Value(url)}});
  if (comments < 0) return reply;
  Value list = Value::array();
  // The entries carry just an id: the tests look at how many came, and the texts shown come from
  // the stored rows instead.
  for (int i = 0; i < comments; ++i) list.append(Value::dictionary({{"id", Value(std::to_string(900 + i))}}));
  reply.set("spacemessage", Value::dictionary({{"message", Value(kPost)}, {"comments", list}}));
  return reply;
}

std::shared_ptr<DMGame> sampleTest() {
  auto game = base::make<DMGame>();
  game->gameId = kTest;
  game->ownerId = kOwner;
  game->spaceId = kPost;
  game->title = "你是哪种树";
  game->url = "http://download.test/tests/tree.html";
  game->cover = "/files/tests/tree.jpg";
  return game;
}

std::shared_ptr<DMPersonalSpace> conclusion(const std::string& text) {
  auto result = base::make<DMPersonalSpace>();
  result->setContent(text);
  result->messageId = "8001";
  return result;
}

class GameTestResultTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The singleton outlives a test, so an earlier session is dropped before this account goes in.
    // The session and the handler have to be in place before a screen opens, because opening
    // already reads and sends.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("小周")}}));
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    StandInScreen::registerStandIns();
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  std::shared_ptr<GameTestShareController> open(const std::string& text = "你是一棵松树。") {
    auto screen = base::make<GameTestShareController>();
    // The test, the answer and the conclusion are set before the push, since showing the screen
    // lays out the conclusion and asks for the post's comments.
    screen->initWithGameTest(sampleTest());
    screen->setAnswer("a&b c");
    screen->setTestResult(conclusion(text));
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  void deliver(int type, int result, Value arg) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    settle();
  }
  // Only the delivery runs: a tip is still up afterwards.
  void deliverNow(int type, int result, Value arg) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    env_.runUntilIdle();
  }
  // The first page has come back and the store holds `rows`.
  void firstPageStored(const std::vector<Value>& rows) {
    // The rows must be in place before the second message, which makes the screen read the store
    // again. The first message alone only leads to the page being handed over for saving.
    bus_->stored = Value::array();
    for (const auto& row : rows) bus_->stored.append(row);
    deliver(kTaskMsgFunTestComments, 0, pageReply(firstPageURL(), static_cast<int>(rows.size())));
    deliver(kTaskMsgSaveSpaceComments, 0, Value());
  }
  static std::string lastTip(const GameTestShareController& screen) {
    std::string text;
    // Later subviews lie on top, so the last match is the newest tip. With no tip up the result is
    // an empty text, which tests use to check that nothing was said.
    for (const auto& sub : screen.clipView()->subviews())
      if (auto tips = std::dynamic_pointer_cast<TipsView>(sub)) text = tips->textLb().text();
    return text;
  }
  static Strings texts(const GameTestShareController& screen) {
    Strings out;
    for (const auto& c : screen.gameCommentArr()) out.push_back(c->content());
    return out;
  }
  // The comment texts of every 700359 sent so far.
  Strings sentComments() const {
    // Unpacks each sent post down to its comments and their content items. A comment with more or
    // fewer than one item is left out, so text carried over from an earlier send would show up as
    // a missing entry.
    Strings out;
    for (const auto& arg : bus_->args(kTaskMsgPublishTestComment)) {
      auto post = arg.objectAs<DMSpace>();
      if (!post) continue;
      post->commentArray.forEachItem([&](const Value& c) {
        if (auto comment = c.objectAs<DMSpace>()) {
          auto items = comment->contentArray;
          if (items.count() == 1) out.push_back(items[0].objectAs<ContentInfo>()->contentMessage);
        }
      });
    }
    return out;
  }

  std::shared_ptr<Bus> bus_;
};

TEST_F(GameTestResultTest, TheCloudFilesEntryOpensThePickerAndItsChoiceBecomesOneItem) {
  auto screen = open();
  // Kept to check that coming back from the picker with a file leaves the screen's own frame where
  // it was.
  const gfx::Rect frame = screen->view()->frame();
  screen->openSyncFile();
  settle();
  auto picker = std::dynamic_pointer_cast<SharedStorageContainerController>(nav_->topViewController());
  ASSERT_TRUE(picker) << "the cloud-store picker";
  // The cast to the delegate type matters: with several base classes, that part of the screen can
  // have a different address from the screen object itself.
  EXPECT_EQ(picker->delegate().get(), static_cast<StroageControllerDelegate*>(screen.get()));
  // The file is marked as local and also has a cloud id. The resulting item must use the path and
  // leave the id empty.
  screen->passFile(Value::dictionary({{"_sync_files_file_id", Value("1-21")}, {"_sync_files_locate", Value("local")},
                                      {"_sync_files_local_uri", Value("/docs/Photo/cat.jpg")},
                                      {"_sync_files_uri", Value("")}, {"_sync_files_sub_uri", Value("/cache/t")},
                                      {"_sync_files_type", Value("3")}}));
  EXPECT_EQ(screen->view()->frame(), frame);
  ASSERT_EQ(screen->pickedFiles().count(), 1u);
  auto item = screen->pickedFiles()[0].objectAs<ContentInfo>();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->contentItem, "") << "a phone file goes by its path";
  EXPECT_EQ(item->itemURL, "/docs/Photo/cat.jpg");
  EXPECT_EQ(item->itemSubURL, "/cache/t");
  EXPECT_EQ(item->itemType, "3");
  EXPECT_TRUE(bus_->sent.empty() || bus_->sent.back().first != kTaskMsgPublishTestComment) << "nothing is sent";
}

TEST_F(GameTestResultTest, OpeningReadsTheStoredCommentsOfThePostAndAsksForTheFirstPage) {
  // The rows are placed before opening, so they are listed while the request for the first page is
  // still unanswered.
  bus_->stored = Value::array({commentRow("c2", "第二条", "1400000002000"), commentRow("c1", "第一条", "1400000001000")});
  auto screen = open();
  EXPECT_EQ(bus_->reads, Strings{kPost});
  EXPECT_EQ(bus_->urls(kTaskMsgFunTestComments), Strings{firstPageURL()});
  EXPECT_EQ(texts(*screen), (Strings{"第二条", "第一条"})) << "newest first, as stored";
  EXPECT_EQ(screen->loadMoreTableView()->numberOfRowsInSection(0), 2u);
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "趣味测试");
  // Stays true until the first page is answered; stored rows don't count as an answer.
  EXPECT_TRUE(screen->isFirstRequest());
}

TEST_F(GameTestResultTest, TheFirstPageIsStoredThenListedFromTheStore) {
  auto screen = open();
  ASSERT_TRUE(screen->gameCommentArr().empty());
  // Another post's page is not this screen's.
  deliver(kTaskMsgFunTestComments, 0, pageReply(ApiURL::user("/myspace/30002/myspace/7002/comment?limit=20&after=1"), 3));
  EXPECT_TRUE(bus_->args(kTaskMsgSaveSpaceComments).empty());
  EXPECT_TRUE(screen->isFirstRequest());

  firstPageStored({commentRow("c3", "三", "1400000003000"), commentRow("c2", "二", "1400000002000"),
                   commentRow("c1", "一", "1400000001000")});
  // One save after two deliveries shows that the other post's page was dropped. The reply is
  // passed on with its URL still in it.
  ASSERT_EQ(bus_->args(kTaskMsgSaveSpaceComments).size(), 1u);
  EXPECT_EQ(bus_->args(kTaskMsgSaveSpaceComments)[0]["VxUploadModule_url"].stringValue(), firstPageURL());
  EXPECT_FALSE(screen->isFirstRequest());
  EXPECT_EQ(texts(*screen), (Strings{"三", "二", "一"}));

  // A failed first page stores nothing and still allows paging.
  auto second = open();
  // The reply reports an error and has no list. The save count stays at the one from the first
  // screen, while the first-request mark is cleared so that older comments can still be asked for.
  deliver(kTaskMsgFunTestComments, 1, pageReply(firstPageURL(), -1));
  EXPECT_EQ(bus_->args(kTaskMsgSaveSpaceComments).size(), 1u);
  EXPECT_FALSE(second->isFirstRequest());
}

TEST_F(GameTestResultTest, LoadMoreWaitsForTheFirstPageThenAsksBeforeZero) {
  bus_->stored = Value::array({commentRow("c1", "一", "1400000001000")});
  auto screen = open();
  auto& footer = *screen->loadMoreTableView()->loadMoreFooter();
  // Triggered too early on purpose: a stored comment is already listed, but that alone must not
  // let an older page be requested.
  screen->loadMoreTableFooterDidTriggerLoadMore(footer);
  settle();
  EXPECT_TRUE(bus_->urls(kSpaceMsgCommentsOlder).empty()) << "the first page has not come back";

  firstPageStored({commentRow("c2", "二", "1400000002000"), commentRow("c1", "一", "1400000001000")});
  screen->loadMoreTableFooterDidTriggerLoadMore(footer);
  EXPECT_EQ(bus_->urls(kSpaceMsgCommentsOlder), Strings{olderPageURL()});
  // The screen keeps the time of its last comment here, yet the request above carries before=0.
  // The two values are separate and should not be expected to match.
  EXPECT_EQ(screen->before(), "1400000001000") << "the last shown comment's time";

  // A list the engine knows to be complete is answered at once, with no reply from the server.
  deliverNow(kSpaceMsgCommentsOlder, 0, UpLoadResource::completeListAnswer(olderPageURL()));
  EXPECT_EQ(lastTip(*screen), "没有更新数据");
  EXPECT_TRUE(footer.noMoreData());
}

TEST_F(GameTestResultTest, ABareOlderPageNobodyAskedForIsLeftAlone) {
  auto screen = open();
  firstPageStored({commentRow("c1", "一", "1400000001000")});
  // The reply has no URL, so nothing ties it to this screen. It must neither show a tip nor mark
  // the list as finished, or paging would stop for good.
  deliverNow(kSpaceMsgCommentsOlder, 0, Value());
  EXPECT_EQ(lastTip(*screen), "");
  EXPECT_FALSE(screen->loadMoreTableView()->loadMoreFooter()->noMoreData());
}

TEST_F(GameTestResultTest, OlderPagesTellWhatTheyBrought) {
  // A failure wins over its list: five comments with an error are not added, and paging stays
  // open. On success the turning point is two comments. A page of none or one counts as nothing
  // new and ends paging, while 2 gives a tip with that number and is sent on to be stored.
  struct Case {
    int result;
    int comments;  // < 0: no list in the reply
    const char* tip;
    bool noMore;
    bool added;  // 700363 asked to add the page
  } cases[] = {
      {1, 5, "数据请求失败！", false, false}, {0, -1, "没有更新数据", true, false},
      {0, 0, "没有更新数据", true, false},    {0, 1, "没有更新数据", true, false},
      {0, 2, "更新2条新数据", false, true},   {0, 20, "更新20条新数据", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip + std::string(" ") + std::to_string(c.comments));
    // All cases share one handler, so saves from the case before would otherwise be counted again.
    bus_->sent.clear();
    auto screen = open();
    firstPageStored({commentRow("c1", "一", "1400000001000")});
    deliverNow(kSpaceMsgCommentsOlder, c.result, pageReply(olderPageURL(), c.comments));
    EXPECT_EQ(lastTip(*screen), c.tip);
    EXPECT_EQ(screen->loadMoreTableView()->loadMoreFooter()->noMoreData(), c.noMore);
    const auto added = bus_->args(kTaskMsgSaveMoreSpaceComments);
    EXPECT_EQ(added.size(), c.added ? 1u : 0u);
    // The finished screen is taken off the stack, so the next case's broadcast doesn't also meet
    // an older screen for the same post.
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(GameTestResultTest, StoreChangesReloadTheList) {
  auto screen = open();
  for (int type : {kSpaceMsgCommentsChanged, kTaskMsgSaveSpaceComments, kTaskMsgSaveMoreSpaceComments}) {
    SCOPED_TRACE(type);
    // One more row is stored per message, so a list longer by exactly one proves that the message
    // caused a fresh read.
    bus_->stored.append(commentRow("c" + std::to_string(type), "新", "1400000009000"));
    const std::size_t before = screen->gameCommentArr().size();
    // False leaves the message open to other screens that show the same comments.
    EXPECT_FALSE(screen->handleMessage(type, 0, Value()));
    EXPECT_EQ(screen->gameCommentArr().size(), before + 1);
  }
}

TEST_F(GameTestResultTest, BlankTextsSendNothing) {
  auto screen = open();
  for (const char* text : {"", " ", "  \n\t ", "\n"}) {
    // There are two ways in: the screen's own send method, and the Return key in the box. Both
    // have to refuse text made of nothing but spaces, tabs and line breaks.
    screen->sendMessage(text);
    // Return in the box sends through the chat bar without its own check.
    screen->messageBox()->inputTextView()->setText(text);
    screen->messageBox()->shouldChangeTextInRange(*screen->messageBox()->inputTextView(), {}, "\n");
  }
  settle();
  EXPECT_TRUE(bus_->args(kTaskMsgPublishTestComment).empty());
}

TEST_F(GameTestResultTest, ACommentIsPostedForTheTestsPostAndFiledUnderIt) {
  auto screen = open();
  // The first comment goes straight to the screen and the second through the box. Sending two in a
  // row checks that the second post doesn't still carry the first text.
  screen->sendMessage("好准");
  screen->messageBox()->inputTextView()->setText("再来一次");
  screen->messageBox()->sendMessage();
  settle();
  const auto posts = bus_->args(kTaskMsgPublishTestComment);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(sentComments(), (Strings{"好准", "再来一次"})) << "each comment carries only its own text";
  EXPECT_EQ(screen->messageBox()->inputTextView()->text(), "") << "the box empties after a send";
  for (const auto& arg : posts) {
    auto post = arg.objectAs<DMSpace>();
    ASSERT_TRUE(post);
    EXPECT_EQ(post->owner, kOwner);
    EXPECT_EQ(post->messageId, kPost);
    EXPECT_EQ(post->spaceType, 7);
    // The pending row goes under the post the list is read by, so it shows there.
    const Value rows = DMSpaceComments::generateSpaceCommentDictionary(post, 1);
    ASSERT_EQ(rows.count(), 1u);
    EXPECT_EQ(rows[0]["_space_comments_message"].stringValue(), kPost);
    EXPECT_EQ(rows[0]["_space_comments_publisher"].stringValue(), kMe);
  }
}

TEST_F(GameTestResultTest, TheConclusionPushesTheButtonTitleAndLineDown) {
  // The expected height comes from the current measurer, so the check holds for whatever font
  // metrics the tests run with.
  const double line = gfx::TextMeasurer::current().lineHeight(gfx::Font::systemFont(14));
  std::string several;
  for (int i = 0; i < 60; ++i) several += "松";
  // An empty conclusion still takes up one line, because the label's text starts with two spaces.
  struct Case {
    std::string text;
    int lines;  // at least
  } cases[] = {{"", 1}, {"你是一棵松树。", 1}, {several, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    auto screen = open(c.text);
    const double h = screen->contentLb()->frame().height();
    if (c.lines == 1) {
      EXPECT_DOUBLE_EQ(h, line);
    } else {
      EXPECT_GE(h, c.lines * line);
    }
    EXPECT_EQ(screen->contentLb()->text(), "  " + c.text);
    EXPECT_DOUBLE_EQ(screen->contentLb()->frame().minY(), 170);
    // Everything below the conclusion hangs on its height h. With h = 20, the button starts at
    // 200, the title at 250 and the line at 260, and the header is 275 high. Changing one of these
    // offsets without the header height would cut off the header or leave a gap above the first
    // comment.
    EXPECT_DOUBLE_EQ(screen->actionBtn()->frame().minY(), 170 + h + 10);
    EXPECT_DOUBLE_EQ(screen->commentTitleL()->frame().minY(), 170 + h + 60);
    EXPECT_DOUBLE_EQ(screen->dashL()->frame().minY(), 170 + h + 70);
    EXPECT_DOUBLE_EQ(screen->headerView()->frame().height(), 170 + h + 60 + 20 + 5);
    // The table ends 45 points early, which is the height of the send box, so the last comment
    // isn't covered by it.
    EXPECT_DOUBLE_EQ(screen->loadMoreTableView()->frame().height(), screen->clipView()->bounds().height() - 45);
    EXPECT_TRUE(screen->isShowResult());
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(GameTestResultTest, TheBoxSitsAtTheBottomAndMovesWithTheKeyboard) {
  auto screen = open();
  auto box = screen->messageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->frame(), gfx::Rect(0, gfx::Screen::height() - 45, gfx::Screen::width(), 45));
  // While the box is down the touch layer must let touches through, or the list beneath could not
  // be used.
  EXPECT_FALSE(screen->touchBgView()->isUserInteractionEnabled());

  screen->frameUpOffset(216, true);
  settle();
  // On a screen 480 high the box goes from 435 to 219.
  EXPECT_DOUBLE_EQ(box->frame().minY(), gfx::Screen::height() - 45 - 216);
  EXPECT_TRUE(screen->touchBgView()->isUserInteractionEnabled()) << "a touch beside the box puts it back";
  screen->touchBgView()->touchBolck()();
  settle();
  EXPECT_DOUBLE_EQ(box->frame().minY(), gfx::Screen::height() - 45);
  EXPECT_FALSE(screen->touchBgView()->isUserInteractionEnabled());

  // A side-menu pan puts the box back too, and is this screen's.
  screen->frameUpOffset(216, true);
  settle();
  // True means the screen takes the pan message as its own, as well as lowering the box.
  EXPECT_TRUE(screen->handleMessage(kTaskMsgRevealDragBeganRight, 0, Value()));
  settle();
  EXPECT_DOUBLE_EQ(box->frame().minY(), gfx::Screen::height() - 45);

  // The emoji panel opens under the box, on the screen.
  const gfx::Rect page = screen->view()->frame();
  ASSERT_TRUE(driver_->tap(*box->emoIconButton()));
  settle();
  EXPECT_DOUBLE_EQ(box->frame().minY(), gfx::Screen::height() - 45 - 216);
  // The box itself grows here: its top rises by 216 while its bottom stays at the screen's edge,
  // so it is 261 high with the panel inside. Resetting has to restore the height of 45 as well as
  // the position.
  EXPECT_DOUBLE_EQ(box->frame().maxY(), gfx::Screen::height()) << "the panel is not left below the screen";
  screen->resetFrame();
  settle();
  EXPECT_EQ(box->frame(), gfx::Rect(0, gfx::Screen::height() - 45, gfx::Screen::width(), 45));
  EXPECT_EQ(screen->view()->frame(), page);

  // Another screen over this one takes the box away; it comes back with the screen.
  auto other = base::make<BaseTabrinController>();
  nav_->pushViewController(other, false);
  settle();
  // The box is taken out of its parent, not just hidden, so returning to the screen has to add it
  // again.
  EXPECT_FALSE(box->superview());
  nav_->popViewControllerAnimated(false);
  settle();
  EXPECT_EQ(box->superview(), screen->view().get());
}

TEST_F(GameTestResultTest, PullingDownStretchesTheCover) {
  auto screen = open();
  auto table = screen->loadMoreTableView();
  const double width = screen->clipView()->bounds().width();
  // Pulled down by 40, the cover starts at -40 and is 200 high, so its lower edge stays at 160 and
  // no gap opens above it. Scrolling up by 30 changes nothing.
  const std::pair<double, gfx::Rect> cases[] = {
      {-40, gfx::Rect(0, -40, width, 200)},
      {0, gfx::Rect(0, 0, width, 160)},
      {30, gfx::Rect(0, 0, width, 160)},
  };
  for (const auto& [offset, cover] : cases) {
    table->setContentOffset(gfx::Point(0, offset));
    screen->scrollViewDidScroll(*table);
    EXPECT_EQ(screen->coverView()->frame(), cover) << offset;
  }
}

TEST_F(GameTestResultTest, SharingOpensThePadForTheConclusion) {
  auto screen = open();
  // Opening may already have left results at the root; clearing them means the single pad message
  // below comes from the tap.
  root_->results.clear();
  ASSERT_TRUE(driver_->tap(*screen->actionBtn()));
  settle();
  ASSERT_EQ(rootResults(kTaskMsgShowSharePad), std::vector<int>{0});
  for (const auto& r : root_->results)
    if (r.type == kTaskMsgShowSharePad) {
      // The screen passes itself along, so the pad can ask it what to share and which share types
      // are on.
      EXPECT_EQ(r.arg.objectAs<GameTestShareController>(), screen);
    }
  EXPECT_TRUE(screen->shareObject());
  // The position in this table is the share type, so types 0, 1 and 5 are off.
  const bool enabled[] = {false, false, true, true, true, false, true, true, true};
  for (int type = 0; type < 9; ++type) EXPECT_EQ(screen->isEnabledShareType(type), enabled[type]) << type;
  EXPECT_TRUE(screen->handleMessage(kTaskMsgFunTestConclusion, 0, Value())) << "the conclusion reply is this screen's";
}

TEST_F(GameTestResultTest, TheScreenAsItLooks) {
  auto picture = controls_test::swatch(320, 162, gfx::Color::fromRGB255(60, 140, 90));
  const base::Bytes png = picture->pngData();
  // The cache key has to be built exactly as the screen builds the cover's address, with host,
  // path and escaping. Otherwise the stored picture isn't found and the colour check on the cover
  // fails.
  const std::string cover = base::escapeUrlLegal(base::Settings::getString("download_host") + sampleTest()->cover);
  net::ImageCache::shared()->store(cover, std::string(png.begin(), png.end()), false);
  // The first row answers the logged-in user and the second answers nobody, so the tint is
  // expected on row 0.
  bus_->stored = Value::array({commentRow("c2", "太准了，我就是一棵松树", "1400000002000", kMe),
                               commentRow("c1", "好", "1400000001000")});
  auto screen = open("你坚韧、可靠，朋友们都喜欢在你身边。你做事有始有终，不轻易放弃。");
  auto image = controls_test::renderScreen("game-result");
  ASSERT_TRUE(image);
  // Converts a view's bounds to window coordinates, which the rendered picture uses; frames inside
  // the scrolling table would point at the wrong spot.
  auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->coverView()), 60, 140, 90)) << "the cover";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->contentLb()), 0, 0, 0, 60)) << "the conclusion";
  // The button's ground is the fun tests' start picture, an orange one.
  if (gfx::Image::named("game_startTest")) {
    EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->actionBtn()), 0xba, 0x5a, 0x16)) << "the share button";
  }
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->commentTitleL()), 130, 105, 88, 40)) << "测友评论";
  auto cell = std::dynamic_pointer_cast<GameTestCommentsCell>(
      screen->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(cell->contentView()), 248, 240, 229, 3)) << "the answer to me is tinted";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->messageBox()), 0x41, 0x56, 0x69, 10)) << "the box";
  EXPECT_GE(onScreen(*screen->messageBox()).maxY(), gfx::Screen::height());
}

// ---- the comment row ------------------------------------------------------------------------

class GameTestCommentsCellTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    // A row is tinted when it answers the logged-in user, so the cell needs an account even though
    // no screen is opened.
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  static std::shared_ptr<DMSpaceComments> comment(const std::string& text, const std::string& replyTo = "",
                                                  bool picture = false) {
    // Goes through the database conversion, so attachments are parsed the same way as for stored
    // comments.
    Value row = commentRow("c1", text, "1400000001000", replyTo);
    if (picture) {
      // A stored picture without metadata: a tile of 120 x 120.
      const Value item = Value::dictionary({{"contentType", Value("7")},
                                            {"item_fileType", Value("3")},
                                            {"item_url", Value("/files/p.jpg")},
                                            {"sub_url", Value("/files/s_p.jpg")}});
      // The column holds JSON text, not a nested value, and the text must be an array even for a
      // single item.
      row.set("_space_comments_attachment", Value("[" + base::Json::write(item) + "]"));
    }
    auto c = base::make<DMSpaceComments>();
    c->convertFromDBDic(row);
    return c;
  }
  std::shared_ptr<GameTestCommentsCell> fill(std::shared_ptr<GameTestCommentsCell> cell,
                                             const std::shared_ptr<DMSpaceComments>& c) {
    // Passing an existing cell fills it a second time, as the table does when it reuses a row.
    if (!cell) cell = base::make<GameTestCommentsCell>(ui::TableViewCellStyle::Default, "GameTestCommentsCell", 300.0);
    cell->setData(c, UserInfo::userInfoWithUserID("30009", "测友", ""));
    return cell;
  }
};

TEST_F(GameTestCommentsCellTest, BubbleWidthsAndTint) {
  std::string longText;
  for (int i = 0; i < 11; ++i) longText += "松";  // 176 points on the fake measurer
  // The bubble is as wide as its widest content plus 30, and that content counts as at least 80.
  // One character stays under the minimum and gives 110, eleven give 176 + 1 + 30 = 207, and the
  // picture tile gives 150.
  struct Case {
    const char* name;
    std::shared_ptr<DMSpaceComments> comment;
    double bubbleWidth;
    bool tinted;
  } cases[] = {
      {"one word: the least width", comment("好"), 80 + 30, false},
      {"a long first line", comment(longText), 176 + 1 + 30, false},
      {"an attachment wider than the text", comment("好", "", true), 120 + 30, false},
      {"an answer to me", comment("好", kMe), 110, true},
      {"an answer to someone else", comment("好", "30005"), 110, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = fill(nullptr, c.comment);
    EXPECT_DOUBLE_EQ(cell->bubbleView().frame().width(), c.bubbleWidth);
    EXPECT_EQ(cell->bubbleView().frame().origin, gfx::Point(15 + 36 + 7.5, 15)) << "on the left for everyone";
    EXPECT_EQ(cell->avatarButton().frame(), gfx::Rect(15, 15, 36, 36));
    EXPECT_DOUBLE_EQ(cell->contentMsgView()->frame().minX(), 15 + 36 + 17.5);
    EXPECT_EQ(cell->contentView().backgroundColor() == gfx::Color::fromRGB255(248, 240, 229), c.tinted);
    const double attachments = cell->attachmentView()->frame().height();
    // The bubble adds 30 to the text and attachments, and the row adds 60. The extra 30 is the 15
    // above the bubble and the same below, so a change to the bubble's padding has to be made in
    // the height calculation too.
    EXPECT_DOUBLE_EQ(cell->bubbleView().frame().height(), cell->contentMsgView()->frame().height() + attachments + 30);
    EXPECT_DOUBLE_EQ(GameTestCommentsCell::getCellHeight(*c.comment, 300),
                     GameTestCommentsCell::getCellHeight(*c.comment, 10))
        << "the width is not used";
    EXPECT_DOUBLE_EQ(GameTestCommentsCell::getCellHeight(*c.comment, 300),
                     cell->contentMsgView()->frame().height() + attachments + 60)
        << "the row fits the bubble";
  }
  // A reused row is clear again.
  auto cell = fill(nullptr, comment("好", kMe));
  // The tint has to be removed as well as set, since a reused cell keeps the background of its
  // previous comment.
  fill(cell, comment("好", "30005"));
  EXPECT_FALSE(cell->contentView().backgroundColor() == gfx::Color::fromRGB255(248, 240, 229));
}

// ---- the send box ---------------------------------------------------------------------------

class TextTarget : public SendMessageAPIDelegate {
 public:
  // Stands where the screen would be and keeps each text it is given, so the box's own blank check
  // is tested apart from the screen's.
  void sendMessage(const std::string& text) override { texts.push_back(text); }
  Strings texts;
};

TEST_F(GameTestCommentsCellTest, TheBoxKeepsTheEmojiTheFieldAndASendButton) {
  auto box = GameTestSendBox::create(gfx::Rect(0, 435, 320, 45));
  window_->addSubview(box);
  // The voice button and the arrow still exist in the box and are made invisible through their
  // alpha, so code that reaches for them keeps working.
  EXPECT_DOUBLE_EQ(box->pttButton()->alpha(), 0);
  EXPECT_DOUBLE_EQ(box->arrow()->alpha(), 0);
  EXPECT_EQ(box->emoIconButton()->frame(), gfx::Rect(3, 0, 45, 45));
  // The parts must fit side by side in 320 points: the emoji button ends at 48, the field runs
  // from 50 to 240, and the send button from 260 to 315.
  EXPECT_DOUBLE_EQ(box->textBackGoundView()->frame().minX(), 50);
  EXPECT_DOUBLE_EQ(box->textBackGoundView()->frame().width(), 190);
  EXPECT_EQ(box->inputTextView()->frame(), box->textBackGoundView()->frame());
  ASSERT_TRUE(box->sendBtn());
  EXPECT_EQ(box->sendBtn()->frame(), gfx::Rect(260, 0, 55, 45));
  EXPECT_EQ(box->sendBtn()->titleForState(ui::kControlStateNormal), "发送");

  auto target = std::make_shared<TextTarget>();
  box->setSendAPI(target);
  for (const char* text : {"", "   ", " \n "}) {
    box->inputTextView()->setText(text);
    ASSERT_TRUE(driver_->tap(*box->sendBtn()));
    // The queue is run after each tap, so a send that was merely delayed would still be caught by
    // the check after the loop.
    env_.runUntilIdle();
  }
  EXPECT_TRUE(target->texts.empty()) << "the send button sends nothing blank";
  box->inputTextView()->setText("好准");
  ASSERT_TRUE(driver_->tap(*box->sendBtn()));
  env_.runUntilIdle();
  EXPECT_EQ(target->texts, Strings{"好准"});
  EXPECT_EQ(box->inputTextView()->text(), "");
}

}  // namespace
}  // namespace game_test_result_test
