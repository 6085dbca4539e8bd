// Digging from a detail page: a table of replies gives the dialog or the toast, only for the
// page's own item; two quick taps send one POST; a guest is asked to log in; the dialog's
// sections follow the record (posts, news of categories 30/31, another category, none) with
// four posts scrolling in a 180-point table; "确定" and the choices reach the page; renders of
// the dialog with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNumberView.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Controllers/DetailBaseChildController.h"
#include "UI/DigPost/Controllers/DigAlertViewController.h"
#include "UI/DigPost/Controllers/DigAlertViewDeleGate.h"
#include "UI/DigPost/Controllers/DigFlow.h"
#include "UI/DigPost/Models/UserCreditMessage.h"
#include "UI/DigPost/Views/AdditionalEntertainmentView.h"
#include "UI/DigPost/Views/AdditionalNewsView.h"
#include "UI/DigPost/Views/DigResultCell.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingPostsEngine.h"

namespace dig_flow_test {
namespace {

using base::Value;
using controls_test::probe;

// Drives a small detail page through a whole dig without a server: a tap posts through a recording
// engine, and the test plays the server by handing the page a reply it built itself. The page's
// flow claims or refuses that reply and then shows a toast or a dialog. The fixture logs this user
// in and installs the engine before each test, and takes both away again afterwards. Two tests
// skip the page and build the dialog's controller straight from a record, to check its layout and
// the choices it passes on.
constexpr const char* kMe = "20001";

using RecordingEngine = screen_test::RecordingPostsEngine;

// A detail page that digs its item through the flow, as the post and news pages do.
class DigFlowTestPage : public DetailBaseChildController, public DigAlertViewDeleGate {
  BASE_DECLARE_CLASS(DigFlowTestPage)

 public:
  // Must run before a tap or a dialog callback, since those use the flow without checking it;
  // handleMessage alone copes with a page that was not started.
  void start(const std::string& itemId) {
    // The two placeholders are filled in order, so item m1 gives an address ending in
    // /myspace/message/m1/dig?limit=4. The id is also passed on its own, which lets the flow
    // compare it with the item a reply names.
    flow = std::make_unique<DigFlow>(*this, kTaskMsgDigSpacePost,
                                     ApiURL::user("/myspace/message/%@/dig?limit=%@", {itemId, "4"}), itemId);
  }
  void actionDigPost() { flow->actionDigPost(); }
  // Returns whether the flow took the message as its own; the first test checks this value for
  // each row.
  bool handleMessage(int type, int result, Value arg) override { return flow && flow->handleMessage(type, result, arg); }
  void dissmissView() override {
    ++dismissals;
    flow->dismissView();
  }
  void didSelectView(const std::shared_ptr<base::Object>& item) override {
    chosen.push_back(item);
    // A choice closes the dialog as well, but does not count as a dismissal.
    flow->dismissView();
  }
  // Made from this page and owned by it, so the flow ends when the page does.
  std::unique_ptr<DigFlow> flow;
  int dismissals = 0;
  std::vector<std::shared_ptr<base::Object>> chosen;
};
BASE_REGISTER_CLASS(DigFlowTestPage, DetailBaseChildController)

// Records the dialog's calls without a page.
class Choices : public DigAlertViewDeleGate {
 public:
  // Only counts and closes nothing, so a test can go on using the dialog after a choice.
  void dissmissView() override { ++dismissals; }
  void didSelectView(const std::shared_ptr<base::Object>& item) override { chosen.push_back(item); }
  int dismissals = 0;
  std::vector<std::shared_ptr<base::Object>> chosen;
};

// The id and the text are pasted into the JSON unescaped, so neither may hold a quote or a
// backslash. The publisher is 20002, somebody other than the logged-in user.
std::string postJson(const std::string& id, const std::string& text) {
  return R"({"message": ")" + id + R"(", "owner": "20002", "message_type": 0, "space_type": 0, "content": {"publisher": "20002", "name": "演示同学乙", "time": "1399997300000", "content": [{"type": 0, "message": ")" +
         text + R"("}]}})";
}
std::string newsJson(const std::string& id, int cid) {
  return R"({"id": ")" + id + R"(", "cid": ")" + std::to_string(cid) +
         R"(", "title": "校园歌手大赛", "summary": "决赛今晚开始", "time": "1399990000000"})";
}
// Posts are named r0, r1 and so on. A comma goes before each one but the first, and a count of 0
// gives a valid empty list.
std::string postsList(int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) out += (i ? "," : "") + postJson("r" + std::to_string(i), "推荐的帖子");
  return out + "]";
}
// The first item is fixed at category 12 and only the second takes the given one. The section test
// expects the given category, so it also proves that the dialog does not simply use the first
// item's: newsList(30) must show 30, not 12.
std::string newsList(int cid) { return "[" + newsJson("n1", 12) + "," + newsJson("n2", cid) + "]"; }

class DigFlowTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Drops a session left by an earlier test before logIn fills a new one.
    CampusSingleton::releaseInstance();
    logIn(kMe);
    engine_ = std::make_shared<RecordingEngine>();
    // Has to be in place before a page is tapped, so that the POST is recorded instead of being
    // sent.
    RequestEngineCalls::setBackendForTesting(engine_);
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    // The page goes first, while the engine and the session it may still use are there. settle()
    // then runs before those two are taken away.
    page_.reset();
    settle();
    RequestEngineCalls::setBackendForTesting(nullptr);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // An empty id makes a guest: the account has no user id and the student record is nil rather
  // than a dictionary with an empty id.
  void logIn(const std::string& id) {
    auto account = base::make<DMAccount>();
    account->userID = id;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(id.empty() ? Value() : Value::dictionary({{"user_id", Value(id)}}));
  }
  // The fixture keeps a second owner beside the returned pointer, so a test that wants the page
  // gone must reset both.
  std::shared_ptr<DigFlowTestPage> page(const std::string& itemId) {
    page_ = base::make<DigFlowTestPage>();
    page_->start(itemId);
    return page_;
  }
  // The reply as the engine hands it on: the members, and the URL key of the request.
  static Value reply(const std::string& itemId, const std::string& creditMessage) {
    // An empty argument leaves the member out altogether. Otherwise it is pasted in as JSON, so a
    // text value needs its own quotes, as in "5" with the quotes included.
    Value r = creditMessage.empty() ? Value::dictionary() : base::Json::parse("{\"creditMessage\": " + creditMessage + "}");
    // Stays "0" even in rows that fail, because the tests pass the outcome to handleMessage as a
    // separate argument: the "gone" row passes 19 there.
    r.set("status", Value("0"));
    // This address lacks the "?limit=4" of the one posted, so a reply can only be matched by the
    // item in its path, not by comparing whole addresses.
    r.set("VxUploadModule_url", Value(ApiURL::user("/myspace/message/%@/dig", {itemId})));
    return r;
  }
  // The toast is one shared object that keeps its last text, so a test has to clear it before it
  // can tell that nothing was shown.
  static std::string toastText() { return TabrinToast::instance()->msgLabel().text(); }

  std::shared_ptr<RecordingEngine> engine_;
  std::shared_ptr<DigFlowTestPage> page_;
};

TEST_F(DigFlowTest, EachReplyGivesTheDialogOrTheToastOnlyForItsOwnItem) {
  struct Case {
    const char* name;
    int type;
    int status;
    std::string item;  // the item the reply names
    std::string creditMessage;
    // Whether handleMessage returns true, that is, whether the flow accepts the reply as the
    // answer to its own POST.
    bool claimed;
    bool dialog;
    std::string toast;
  };
  // The last three rows are not this page's replies: "m12" and "xm1" contain "m1" without being
  // it, and the news dig names m1 but has another message type. A row with an empty toast expects
  // the label to stay as it was cleared.
  const Case cases[] = {
      {"credits earned", kTaskMsgDigSpacePost, 0, "m1", R"({"all_credit": 120, "now_credit": 5, "messages": )" + postsList(2) + "}",
       true, true, ""},
      {"dug before", kTaskMsgDigSpacePost, 0, "m1", R"({"all_credit": 120, "now_credit": 0})", true, false,
       "亲，你已经挖过这个帖咯~"},
      {"failed", kTaskMsgDigSpacePost, 1, "m1", "", true, false, "操作执行失败"},
      {"gone", kTaskMsgDigSpacePost, 19, "m1", "", true, false, "该空间消息不存在或者已删除"},
      {"not on the home page", kTaskMsgDigSpacePost, 97, "m1", "", true, false, "该空间消息不是首页消息"},
      {"no creditMessage", kTaskMsgDigSpacePost, 0, "m1", "", true, false, ""},
      {"creditMessage of the wrong shape", kTaskMsgDigSpacePost, 0, "m1", R"("5")", true, false, ""},
      {"network failure", kTaskMsgDigSpacePost, -1, "m1", "", true, false, ""},
      {"another post's dig", kTaskMsgDigSpacePost, 0, "m12", R"({"all_credit": 9, "now_credit": 5})", false, false, ""},
      {"a post whose id holds this one's", kTaskMsgDigSpacePost, 97, "xm1", "", false, false, ""},
      {"a news dig", kTaskMsgDigNews, 97, "m1", "", false, false, ""},
  };
  // One page serves all the rows, so each row has to leave it with no dig pending and no dialog
  // open.
  auto p = page("m1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TabrinToast::instance()->msgLabel().setText("");
    p->actionDigPost();
    EXPECT_TRUE(p->flow->isDigging());
    EXPECT_EQ(p->handleMessage(c.type, c.status, reply(c.item, c.creditMessage)), c.claimed);
    EXPECT_EQ(p->flow->isDigging(), !c.claimed) << "the POST is answered only by its own reply";
    settle();
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_EQ(p->curalertView() != nullptr, c.dialog);
    if (c.dialog) {
      EXPECT_TRUE(BaseAlertView::isShow());
      // The total comes from all_credit, which is 120 in the only row that opens a dialog.
      EXPECT_EQ(p->curalertView()->naviTitleLabel().text(), "当前积分120");
      auto content = std::dynamic_pointer_cast<DigAlertViewController>(p->curalertView()->controller());
      ASSERT_TRUE(content);
      // The page inherits from two bases, so it is cast to the delegate base first and both sides
      // compare the same kind of pointer.
      EXPECT_EQ(content->delegate().get(), static_cast<DigAlertViewDeleGate*>(p.get()));
      EXPECT_EQ(content->datas().size(), 2u);
      // Closes the dialog here, since the next row expects to find none.
      p->flow->dismissView();
      settle();
      EXPECT_FALSE(p->curalertView());
      EXPECT_FALSE(BaseAlertView::isShow());
    }
    // A refused reply leaves the dig pending, and the next row's tap would then be ignored. A
    // network failure for m1 ends it, and that outcome shows no toast.
    if (!c.claimed) p->handleMessage(kTaskMsgDigSpacePost, -1, reply("m1", ""));
  }
}

TEST_F(DigFlowTest, TwoQuickTapsSendOnePostAndAGuestIsAskedToLogIn) {
  auto p = page("m1");
  p->actionDigPost();
  p->actionDigPost();
  // The second tap came before an answer to the first, so the flow must drop it.
  ASSERT_EQ(engine_->posts.size(), 1u);
  EXPECT_EQ(engine_->posts[0].first, kTaskMsgDigSpacePost);
  EXPECT_EQ(engine_->posts[0].second, ApiURL::user("/myspace/message/m1/dig?limit=4"));
  // A failed dig ends the wait just as a successful one does; the next tap has to post again.
  p->handleMessage(kTaskMsgDigSpacePost, 1, reply("m1", ""));
  p->actionDigPost();
  EXPECT_EQ(engine_->posts.size(), 2u) << "after the answer a new tap digs again";

  // Answers the second POST before the user becomes a guest. Were it still pending, that alone
  // would stop the tap and the empty list below would prove nothing about guests.
  p->handleMessage(kTaskMsgDigSpacePost, 1, reply("m1", ""));
  engine_->posts.clear();
  logIn("");
  // Forgets the messages recorded so far, so that the list checked below holds only what the
  // guest's tap caused.
  root_->results.clear();
  p->actionDigPost();
  settle();
  EXPECT_TRUE(engine_->posts.empty());
  ASSERT_EQ(rootResults(kTaskMsgGuestRefused), std::vector<int>{0});
  // The refusal carries the page that was tapped as its argument.
  EXPECT_EQ(root_->results.back().arg.object(), p);
}

TEST_F(DigFlowTest, TheDialogsSectionsFollowTheRecord) {
  struct Case {
    const char* name;
    std::string creditMessage;
    bool posts;
    std::size_t rows;
    std::string category;  // "" for no category line
    const char* block;     // class of the news block, or null
  };
  const Case cases[] = {
      {"posts win over news", R"({"now_credit": 3, "messages": )" + postsList(2) + R"(, "news": )" + newsList(30) + "}",
       true, 2, "", nullptr},
      {"news of category 30", R"({"now_credit": 3, "news": )" + newsList(30) + "}", false, 0, "30",
       "AdditionalEntertainmentView"},
      {"news of category 31", R"({"now_credit": 3, "news": )" + newsList(31) + "}", false, 0, "31",
       "AdditionalEntertainmentView"},
      {"news of another category", R"({"now_credit": 3, "news": )" + newsList(631) + "}", false, 0, "631",
       "AdditionalNewsView"},
      {"news of category 0", R"({"now_credit": 3, "news": )" + newsList(0) + "}", false, 0, "", nullptr},
      {"nothing recommended", R"({"now_credit": 3})", false, 0, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = base::make<UserCreditMessage>();
    // The record is filled from the inner dictionary itself, not from a whole reply with
    // "creditMessage" around it.
    record->convertFromServerDictionary(base::Json::parse(c.creditMessage));
    auto dialog = base::make<DigAlertViewController>();
    dialog->initWithUserCreditMessage(record);
    // Builds the view; the parts checked below are read only after this call.
    dialog->view();
    EXPECT_EQ(dialog->isSpaceMessage(), c.posts);
    ASSERT_TRUE(dialog->headerView());
    EXPECT_EQ(dialog->headerView()->frame().origin, gfx::Point(0, 0));
    ASSERT_TRUE(dialog->numberView());
    EXPECT_EQ(dialog->numberView()->frame().origin, gfx::Point(140, 20));
    // y walks down the dialog: each section is checked at y and then moves it by the space it
    // takes. If the header ends at h, the posts table fills h to h + 180, the button starts at h +
    // 190 and the dialog is h + 235 high.
    double y = dialog->headerView()->frame().maxY();
    EXPECT_EQ(dialog->postsTable() != nullptr, c.posts);
    if (c.posts) {
      EXPECT_EQ(dialog->postsTable()->frame(), gfx::Rect(0, y, 300, 180));
      EXPECT_EQ(dialog->numberOfRowsInSection(*dialog->postsTable(), 0), c.rows);
      y += 180;
    }
    EXPECT_EQ(dialog->categoryLine() != nullptr, !c.category.empty());
    if (!c.category.empty()) {
      EXPECT_EQ(dialog->categoryLine()->frame(), gfx::Rect(10, y, 280, 25));
      // The session may know no name for a category. The label must then be empty, so the check
      // holds either way.
      const Value name = CampusSingleton::getNewsNameByCID(std::stoi(c.category));
      // The name is the line's second subview, so the count is asserted before it is indexed.
      ASSERT_GE(dialog->categoryLine()->subviews().size(), 2u);
      auto label = std::dynamic_pointer_cast<ui::Label>(dialog->categoryLine()->subviews()[1]);
      ASSERT_TRUE(label);
      EXPECT_EQ(label->text(), name.isString() ? name.stringValue() : "");
      EXPECT_EQ(dialog->cid(), std::stoi(c.category));
      // The line is 25 high, and the other 10 are the gap above the news block.
      y += 35;
    }
    // A missing block is compared as an empty class name, so one check covers both its presence
    // and its kind.
    EXPECT_EQ(dialog->newsBlock() ? dialog->newsBlock()->className() : "", c.block ? c.block : "");
    if (dialog->newsBlock()) {
      EXPECT_EQ(dialog->newsBlock()->frame().origin, gfx::Point(10, y));
      EXPECT_EQ(dialog->newsBlock()->frame().width(), 280);
      y = dialog->newsBlock()->frame().maxY();
    }
    ASSERT_TRUE(dialog->doneButton());
    EXPECT_EQ(dialog->doneButton()->frame(), gfx::Rect(40, y + 10, 220, 30));
    // Below the last section come a gap of 10, the button of 30 and a margin of 15.
    EXPECT_EQ(dialog->view()->frame(), gfx::Rect(0, 0, 300, y + 10 + 30 + 15));
    EXPECT_EQ(dialog->stack()->frame(), dialog->view()->frame());
  }
}

TEST_F(DigFlowTest, FourPostsScrollAndEveryChoiceReachesThePage) {
  auto record = base::make<UserCreditMessage>();
  record->convertFromServerDictionary(
      base::Json::parse(R"({"now_credit": 3, "messages": )" + postsList(4) + R"(, "news": )" + newsList(30) + "}"));
  auto choices = std::make_shared<Choices>();
  auto dialog = base::make<DigAlertViewController>();
  dialog->initWithUserCreditMessage(record);
  dialog->setDelegate(choices);
  dialog->view();
  auto table = dialog->postsTable();
  ASSERT_TRUE(table);
  table->reloadData();
  table->layoutIfNeeded();
  // Rows are 60 high, so the fourth begins at 3 x 60 = 180, exactly where the visible part of the
  // table ends.
  EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath(0, 3)), gfx::Rect(0, 180, 300, 60));
  EXPECT_GT(table->contentSize().height, table->frame().height()) << "the fourth row scrolls";
  auto cell = std::dynamic_pointer_cast<DigResultCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(cell) << "rows are dig result rows";

  dialog->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 2));
  // There are only four posts, so row 9 must be ignored; the count of three choices below would
  // otherwise be wrong.
  dialog->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 9));
  auto news = base::make<DMNews>();
  // Both news callbacks have to end in the same choice on the delegate, so the one item is
  // expected twice.
  dialog->tapView(news);
  dialog->didSelectView(news);
  ASSERT_EQ(choices->chosen.size(), 3u);
  EXPECT_EQ(choices->chosen[0], record->messages[2]);
  EXPECT_EQ(choices->chosen[1], news);
  EXPECT_EQ(choices->chosen[2], news);
  dialog->doneButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(choices->dismissals, 1);
}

TEST_F(DigFlowTest, TheDialogRendersOverThePage) {
  auto p = page("m1");
  p->actionDigPost();
  p->handleMessage(kTaskMsgDigSpacePost, 0,
                   reply("m1", R"({"all_credit": 88, "now_credit": 25, "messages": )" + postsList(4) + "}"));
  settle();
  ASSERT_TRUE(p->curalertView());
  auto content = std::dynamic_pointer_cast<DigAlertViewController>(p->curalertView()->controller());
  ASSERT_TRUE(content);
  auto image = controls_test::renderScreen("dig_dialog_posts");
  ASSERT_TRUE(image);
  // Converting to a null view gives coordinates in the window. The window's own origin is added
  // below to reach the screen coordinates of the rendered image.
  const gfx::Rect header = content->headerView()->convertRectToView(content->headerView()->bounds(), nullptr);
  // Falls back to an empty rectangle, whose zero origin leaves the coordinates unchanged when the
  // dialog has no window.
  const gfx::Rect window = p->curalertView()->window() ? p->curalertView()->window()->frame() : gfx::Rect();
  const gfx::Rect onScreen(header.origin.x + window.origin.x, header.origin.y + window.origin.y, header.width(),
                           header.height());
  // Clear of the linker pins over the band's top corners.
  EXPECT_TRUE(probe(*image, onScreen.minX() + 30, onScreen.minY() + 6).near(255, 246, 226, 12))
      << "the header's warm band at " << onScreen.minX() << "," << onScreen.minY();
  const gfx::Rect done = content->doneButton()->convertRectToView(content->doneButton()->bounds(), nullptr);
  // Looks 4 points below the button's top edge, on its middle column, and asks only that the pixel
  // is not white.
  EXPECT_FALSE(probe(*image, done.midX() + window.origin.x, done.minY() + 4 + window.origin.y).near(255, 255, 255, 10))
      << "the button's cyan face";

  // The dialog goes away with the page.
  auto dialog = p->curalertView();
  // Both owners have to let go, or the page would live on and its dialog with it.
  page_.reset();
  p.reset();
  settle();
  EXPECT_FALSE(dialog->superview());
}

}  // namespace
}  // namespace dig_flow_test
