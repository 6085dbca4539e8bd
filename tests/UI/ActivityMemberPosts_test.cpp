// A member's posts in an activity: the bar of the user's own list and of another member's, the
// Show menu's composer kinds, the first and further page requests, which replies a list takes,
// the user's new post at the top, the failure toast, the page files (one folder a member, a
// refresh deleting them, a load-more served from them first, none for an id that is no plain
// name), and one road against the demo server with its PNG "activity-member-posts".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Activity/Controllers/ActivityMessageListController.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItem.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Controller/ShowMainPageController.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace activity_member_posts_test {
namespace {

using base::Value;
using List = ActivityMessageListController;

// A wall post as the server sends it, with a picture unless `text` alone.
Value post(const std::string& id, long long time, bool withPicture = true) {
  // The content is a list of items: the text item comes first, with "帖子" and the id as its
  // message, so post("3", ...) reads 帖子3. The picture, if wanted, is a second item after it.
  Value items = Value::array({Value::dictionary({{"type", 0}, {"message", "帖子" + id}})});
  if (withPicture) {
    // The picture is JSON text within JSON text: the thumbnail's size is written to a string, that
    // string becomes a field of the object, and the object is written to a string again. A nested
    // dictionary in either place would not have the shape built here. The thumbnail is twice as
    // wide as it is high.
    const Value meta = Value::dictionary({{"thumbnailWidth", 200}, {"thumbnailHeight", 100}});
    const Value object = Value::dictionary(
        {{"type", 3}, {"sub_uri", "/files/activity_posts/balloons.jpg"}, {"meta_data", base::Json::write(meta)}});
    items.append(Value::dictionary({{"type", 7}, {"object_data", base::Json::write(object)}}));
  }
  return Value::dictionary({{"message", id},
                            {"owner", "91006"},
                            {"message_type", 1707},
                            {"space_type", 4},
                            {"content", Value::dictionary({{"publisher", "20002"},
                                                           {"name", "演示同学乙"},
                                                           {"time", std::to_string(time)},
                                                           {"content", items}})}});
}

// A page reply of the member's list: `count` posts from `first` down, a higher id a newer post.
Value page(const std::string& group, const std::string& user, int first, int count, const char* before) {
  // Ids and times fall together, one minute a post: page(..., 40, 20, ...) holds ids 40 down to
  // 21, with times 1766182400000 down to 1766181260000. Keep `first` at least as large as `count`,
  // or the ids run to zero and below.
  Value messages = Value::array();
  for (int i = 0; i < count; ++i) messages.append(post(std::to_string(first - i), 1766180000000LL + 60000LL * (first - i)));
  Value myspace = Value::dictionary({{"messages", messages}});
  // With a null `before` the key is left out altogether, which is how a reply says that it is the
  // last page.
  if (before) myspace.set("before", Value(before));
  // The reply carries the address it was asked with. The group and the user in that address are
  // what set one member's page apart from another's, so a test answers for a different list just
  // by changing these two arguments.
  return Value::dictionary(
      {{"myspace", myspace},
       {"VxUploadModule_url", ApiURL::make("/20001/campus/myspace/%@/%@/personal/1707", {group, user})}});
}

// The recording bus stands where the core would, so a request is only noted and no reply comes by
// itself. Each test plays the replies through answer() or Global and then looks at the list, the
// bus, the toast or the page files.
class ActivityMemberPostsTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session and the toast are shared instances that outlive a test, so both are put into a
    // known state here. The account must be set before a list is opened, since its id is part of
    // the request address and of the page folder's path.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲"}}));
    TabrinToast::instance()->msgLabel().setText("");
    Global::registerMessageHandle(bus_);
    // Page files stay on disk between tests. A 1.txt left behind would fill a newly opened list
    // before its first reply and upset the counts.
    std::filesystem::remove_all(pageRoot());
    show(base::make<TabrinContainerController>());
  }
  // The 20001 in the path is the account set in SetUp; a test that signs in another user has to
  // look under that user's id.
  static std::string pageRoot() { return PersistentDirectory::libraryPath() + "/Caches/20001/novel_news/2"; }
  // A root that does not exist yet counts as no folders, because directory_iterator would throw on
  // it. The order of the names is whatever the file system gives, so compare the result directly
  // only when at most one folder is expected.
  static std::vector<std::string> pageFolders() {
    std::vector<std::string> out;
    if (std::filesystem::exists(pageRoot()))
      for (const auto& entry : std::filesystem::directory_iterator(pageRoot())) out.push_back(entry.path().filename());
    return out;
  }
  // The folder must exist, or the iterator throws; check pageFolders() first.
  static std::vector<std::string> pageFiles(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(pageRoot() + "/" + folder))
      out.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted before a test compares them. They
    // sort as text: a "10.txt" would come before "2.txt".
    std::sort(out.begin(), out.end());
    return out;
  }

  // Makes the list by its class name and sets it up from a dictionary, the way a script call
  // would, then pushes it. The first page request is already on the bus when this returns, so a
  // test that counts later requests either clears the bus or allows for that one.
  std::shared_ptr<List> open(const std::string& user, const std::string& group = "91006") {
    auto list = std::dynamic_pointer_cast<List>(base::Class::named("ActivityMessageListController")->createInstance());
    EXPECT_TRUE(list) << "opened by name";
    list->initWithJS(Value::dictionary(
        {{"messageType", 1707}, {"userID", user}, {"groupID", group}, {"title", "演示同学乙的帖子"}}));
    nav_->pushViewController(list, false);
    settle();
    return list;
  }
  // The reply goes out to the controllers in general and not to one chosen list. Whether a list
  // takes it depends on the address inside the reply.
  void answer(int result, const Value& reply) {
    Global::sendMessageToControllers(kTaskMsgActivityMemberPosts, result, reply);
    settle();
  }
  // Only the page requests are picked out, in the order they were sent, so urls()[0] is the oldest
  // since the bus was last cleared.
  std::vector<std::string> urls() const {
    std::vector<std::string> out;
    for (const auto& v : bus_->of(kTaskMsgActivityMemberPosts)) out.push_back(v.stringValue());
    return out;
  }
  static std::string firstId(const List& list) { return list.newsArray().empty() ? "" : list.newsArray().front()->newsId; }

  std::shared_ptr<controls_test::RecordingBus> bus_ = std::make_shared<controls_test::RecordingBus>();
};

TEST_F(ActivityMemberPostsTest, TheOwnListHasTheShowButtonAndAnotherTheRefreshButton) {
  struct Case {
    const char* user;
    bool show;
  } cases[] = {{"20001", true}, {"20002", false}};
  // The first list stays on the stack under the second. The reply in the second round names 20002,
  // so it is meant for the upper list alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    auto list = open(c.user);
    EXPECT_EQ(list->title(), "演示同学乙的帖子");
    EXPECT_EQ(list->tabrinNavigationItem()->rightBarItems().size(), c.show ? 1u : 0u);
    EXPECT_EQ(static_cast<bool>(list->updateBtn()), !c.show);
    if (!c.show) {
      // Opening has already asked for the first page. With that request cleared, the single
      // address counted below can only be the button's.
      bus_->sent.clear();
      list->updateBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
      EXPECT_TRUE(list->isAnimating()) << "the icon turns until the reply";
      ASSERT_EQ(urls().size(), 1u);
      answer(0, page("91006", c.user, 3, 3, nullptr));
      EXPECT_FALSE(list->isAnimating());
    }
  }
}

TEST_F(ActivityMemberPostsTest, TheShowMenuOpensTheComposerWithTheEntrysKindAndTitle) {
  auto list = open("20001");
  // The order matters: entry i of the menu is compared with case i. The kinds 0, 3, 1, 4 do not
  // follow the positions, so a composer given the entry's index as its kind would fail here.
  struct Case {
    const char* title;
    int kind;
  } cases[] = {{"分享图片", 0}, {"分享视频", 3}, {"分享音乐", 1}, {"分享文字", 4}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].title);
    list->actionShow();
    ASSERT_TRUE(list->panMenu());
    auto root = list->panMenu()->rootMenuItemContainer();
    EXPECT_EQ(root->title, "Show帖");
    // This has to stop the test, since the next lines index subItems by the case number.
    ASSERT_EQ(root->subItems.size(), std::size(cases));
    EXPECT_EQ(root->subItems[i]->title, cases[i].title);
    root->subItems[i]->runAction();
    settle();
    auto composer = std::dynamic_pointer_cast<ShowMainPageController>(nav_->topViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->showMainPageType, cases[i].kind);
    EXPECT_EQ(composer->screenTitle, cases[i].title);
    EXPECT_EQ(composer->activity_groupId, "91006");
    EXPECT_EQ(composer->MType, 1707);
    EXPECT_EQ(composer->SType, 4);
    EXPECT_TRUE(composer->isMajorActiv);
    // Back to the list, so that the next round opens its menu from there and the composer found on
    // top is the new one.
    nav_->popToViewController(list, false);
    settle();
  }
}

TEST_F(ActivityMemberPostsTest, TheFirstPageAsksAfterAndAFurtherPageTheListsBeforeMark) {
  auto list = open("20002");
  const std::string base = ApiURL::make("/20001/campus/myspace/91006/20002/personal/1707");
  ASSERT_EQ(urls(), std::vector<std::string>{base + "?after=1&limit=20"}) << "asked as the screen is made";
  list->pullPsCollectionViewDidTriggerLoadMore(*list->newsQuiltView());
  EXPECT_EQ(urls().size(), 1u) << "no further page before the list has a mark";
  // The mark differs on purpose from every post's time: the newest post here has 1766182400000 and
  // the oldest 1766181260000. The second address can therefore match only if the list sends the
  // reply's own mark.
  answer(0, page("91006", "20002", 40, 20, "1766186400000"));
  ASSERT_EQ(list->newsArray().size(), 20u);
  EXPECT_EQ(firstId(*list), "40") << "newest first";
  list->pullPsCollectionViewDidTriggerLoadMore(*list->newsQuiltView());
  ASSERT_EQ(urls().size(), 2u);
  EXPECT_EQ(urls()[1], base + "?before=1766186400000&limit=20");
  // Ids 20 to 16 carry on below 21, so the list grows from 20 to 25 posts.
  answer(0, page("91006", "20002", 20, 5, nullptr));
  EXPECT_EQ(list->newsArray().size(), 25u);
  EXPECT_TRUE(list->newsQuiltView()->loadMoreView()->noMoreData()) << "the last page has no mark";
}

TEST_F(ActivityMemberPostsTest, WhatEachResultDoesToTheList) {
  // The post sits under its own key instead of in a page. Its owner 91006 and publisher 20002 fit
  // the list opened below, and its id 900 is easy to tell from the starting ids 3, 2, 1.
  const Value ownPost = Value::dictionary({{"spacemessage", post("900", 1766190000000LL)}});
  struct Case {
    const char* name;
    int type;
    int result;
    Value reply;
    std::size_t count;
    const char* first;
    const char* toast;
  } cases[] = {
      {"another member's page", kTaskMsgActivityMemberPosts, 0, page("91006", "20003", 9, 2, nullptr), 3, "3", ""},
      {"another activity's page", kTaskMsgActivityMemberPosts, 0, page("91003", "20002", 9, 2, nullptr), 3, "3", ""},
      {"a failed page", kTaskMsgActivityMemberPosts, -1, Value::dictionary(), 3, "3", "亲,网络超时,请待会再试!"},
      {"the user's new post", kTaskMsgPersonalPostAtURL266, 0, ownPost, 4, "900", ""},
      {"a failed publish", kTaskMsgPersonalPostAtURL266, 1002, ownPost, 3, "3", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = open("20002");
    // SetUp clears the page files once a test, not once a round, so a later round may open with
    // posts saved by an earlier one. This first-page reply replaces them and brings the list to
    // ids 3, 2, 1 each time.
    answer(0, page("91006", "20002", 3, 3, nullptr));
    // The toast keeps its text after it has gone. Without this the failed page's message would
    // still be there for the cases after it, which expect none.
    TabrinToast::instance()->msgLabel().setText("");
    root_->results.clear();
    Global::sendMessageToControllers(c.type, c.result, c.reply);
    settle();
    EXPECT_EQ(list->newsArray().size(), c.count);
    EXPECT_EQ(firstId(*list), c.first);
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
    // The root gets the result as well, whether the list used it or not. If the list claimed one,
    // other screens further along would miss it.
    EXPECT_EQ(rootResults(c.type).size(), 1u) << "never claimed";
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityMemberPostsTest, PageFilesAreSavedReadBackDeletedOnRefreshAndServedFirstOnLoadMore) {
  auto first = open("20002");
  // Two full pages: ids 40 to 21, then 20 to 1, each with a mark, so each is saved as a page of
  // its own.
  answer(0, page("91006", "20002", 40, 20, "1766186400000"));
  first->pullPsCollectionViewDidTriggerLoadMore(*first->newsQuiltView());
  answer(0, page("91006", "20002", 20, 20, "1766187600000"));
  ASSERT_EQ(first->newsArray().size(), 40u);
  ASSERT_EQ(pageFolders(), std::vector<std::string>{"1707_91006_20002"}) << "the member's own folder";
  EXPECT_EQ(pageFiles("1707_91006_20002"), (std::vector<std::string>{"1.txt", "2.txt"}));
  // The file keeps the page's mark beside its posts, so a list filled from disk still knows where
  // to go on.
  const Value file = base::Json::parse(*base::FileUtil::readFile(pageRoot() + "/1707_91006_20002/1.txt"));
  EXPECT_EQ(file["campusSpaceMessage"].count(), 20u);
  EXPECT_EQ(file["campusSpaceMessage"][0]["DispalyData"]["news_h"].stringValue(), "71");
  EXPECT_EQ(file["before"].stringValue(), "1766186400000");

  // The list opened again shows file 1 at once and pages through file 2 without asking.
  nav_->popToRootViewControllerAnimated(false);
  // With the last reference of the test dropped, the list opened next is a new object, and posts
  // it shows before a reply can only come from the files.
  first.reset();
  settle();
  bus_->sent.clear();
  auto again = open("20002");
  EXPECT_EQ(again->newsArray().size(), 20u) << "before its reply";
  again->pullPsCollectionViewDidTriggerLoadMore(*again->newsQuiltView());
  EXPECT_EQ(again->newsArray().size(), 40u);
  // The load-more just above went to 2.txt and added no request; the one counted belongs to the
  // opening.
  EXPECT_EQ(urls().size(), 1u) << "only the first page, asked at creation";
  EXPECT_FALSE(again->newsQuiltView()->pullTableIsLoadingMore()) << "the footer ends after a moment";

  // A refresh reply leaves only its own page.
  answer(0, page("91006", "20002", 41, 20, "1766186460000"));
  // The list falls from 40 posts to the reply's 20, ids 41 to 22; the pages read from disk are not
  // kept behind them.
  EXPECT_EQ(again->newsArray().size(), 20u);
  EXPECT_EQ(firstId(*again), "41");
  EXPECT_EQ(pageFiles("1707_91006_20002"), std::vector<std::string>{"1.txt"});
  // Pulling the waterfall down asks for the first page again; its reply ends the pull.
  again->egoRefreshTableHeaderDidTriggerRefresh(*again->refreshHeaderView());
  EXPECT_TRUE(again->reloading());
  // The bus was cleared before this list was opened, so address 0 is the opening's and address 1
  // the pull's.
  ASSERT_EQ(urls().size(), 2u);
  EXPECT_NE(urls()[1].find("?after=1&limit=20"), std::string::npos);
  answer(0, page("91006", "20002", 42, 20, "1766186520000"));
  EXPECT_FALSE(again->reloading());
  EXPECT_EQ(firstId(*again), "42");

  // Another member of the activity has a folder of its own.
  auto other = open("20003");
  // The files of 20002 are on disk at this point, in the same activity and for the same account,
  // so an empty list shows that the member's id is part of the folder's name.
  EXPECT_TRUE(other->newsArray().empty()) << "nothing of 20002's pages";
}

TEST_F(ActivityMemberPostsTest, AnIdThatIsNoPlainNameMakesNoFolder) {
  for (const char* group : {"91006/../..", "..", "9 1"}) {
    SCOPED_TRACE(group);
    auto list = open("20002", group);
    // The reply names the same group as the list, so it is taken and shown; only the saving to
    // disk is left out.
    answer(0, page(group, "20002", 3, 3, nullptr));
    EXPECT_EQ(list->newsArray().size(), 3u) << "shown from the reply itself";
    EXPECT_TRUE(pageFolders().empty());
  }
}

// Here the whole app runs against the demo server, so the requests and replies are real and the
// test waits for them with waitFor instead of playing them.
class ActivityMemberPostsAppTest : public apptest::DemoAppTest {};

TEST_F(ActivityMemberPostsAppTest, TheUsersOwnPostsPageByPageAgainstTheDemoServer) {
  logIn("20001");
  auto list = base::make<List>();
  list->initWithMessageType(1707, "20001", "91006");
  list->setTitle("演示同学甲的帖子");
  app.navigation()->pushViewController(list, false);
  ASSERT_TRUE(waitFor([&] { return list->newsArray().size() == 20; }));
  EXPECT_EQ(requestsTo("/20001/campus/myspace/91006/20001/personal/1707")[0].queryValue("after"), "1");
  list->pullPsCollectionViewDidTriggerLoadMore(*list->newsQuiltView());
  // The server holds 26 posts for this member: 20 on the first page and the remaining 6 on the
  // second, which is also the last.
  ASSERT_TRUE(waitFor([&] { return list->newsArray().size() == 26; }));
  EXPECT_TRUE(list->newsQuiltView()->loadMoreView()->noMoreData());
  // Loading more may leave the waterfall scrolled. The probes below need the first tile on the
  // screen, and its cell exists only while it is shown.
  list->newsQuiltView()->setContentOffset(gfx::Point(0, 0));
  // The pictures arrive, and the school's news tip of the login slides in and out again.
  settle(FloatingTip::kSlideDuration * 2 + FloatingTip::kShowDuration + 1);

  auto image = controls_test::renderScreen("activity-member-posts");
  ASSERT_TRUE(image);
  auto cell = list->newsQuiltView()->cellAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  // With no target view the rectangle is in window coordinates, which are the ones the rendered
  // image is probed in.
  const gfx::Rect tile = cell->convertRectToView(cell->bounds(), nullptr);
  // The first post's picture (the balloons photograph, pink) and its caption.
  EXPECT_TRUE(controls_test::hasInk(*image, tile, 0xe8, 0x43, 0x93, 60)) << "the picture";
  EXPECT_TRUE(controls_test::hasInk(*image, tile, 60, 60, 60, 80)) << "the caption";
  // The bar's Show button: white glyphs on the bar's blue.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(250, 20, 70, 44), 255, 255, 255, 30)) << "the Show button";
}

}  // namespace
}  // namespace activity_member_posts_test
