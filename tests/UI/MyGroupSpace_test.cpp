/*
 * Runs the group posts tab against the demo server and checks its row cell on its own. Posts
 * arrive as server pages, are saved to the store, and show up in the page's list, so the tests
 * wait for the store's messages and the list instead of reading right after a call. Replies go to
 * every screen, and the page must pick out its own by the group in the request URL. Each demo test
 * calls enter() first, because the page needs a login and a stored membership.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/FriendNews/FriendNewsOpener.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyGroup/Controllers/GroupSpaceCell.h"
#include "UI/MyGroup/Controllers/MyGroupSpaceController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/GroupPageService.h"
#include "tools/demo-server/GroupService.h"

namespace my_group_space_test {
namespace {

using base::Value;
using controls_test::hasInk;

// 50007 holds 19 posts (a page of 15 and an older page of 4), three of them by 20001.
constexpr const char* kGroup = "50007";

// Holds what the demo tests share: login, opening the tab, and readers for the list, the tip strip
// and the server's request log.
class MyGroupSpaceTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ui::NavigationController> nav() const {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }

  // Two waits in order: the home screen must exist before anything can be pushed, and the
  // membership must have reached the store before the member's screen is opened.
  void enter() {
    logIn("20001");
    ASSERT_TRUE(waitFor([&] { return nav() != nullptr; }));
    ASSERT_TRUE(waitFor([&] {
      return MyGroupHandler::kNotInGroup != base::make<MyGroupHandler>()->getMyTypeInGroup(Value(kGroup));
    }));
  }

  // The member's group screen as the friend news feed assembles it, on its posts tab.
  std::shared_ptr<MyGroupSpaceController> open(const std::string& groupId) {
    auto group = base::make<DMGroup>();
    group->convertFromServerDictionary(core.server().groups()->groupValue(groupId));
    container = FriendNewsOpener::groupScreen(group, MyGroupHandler::kMember);
    // Tab 1 is selected before the push, so the posts page is the current child once things
    // settle. If another page sat there, the cast below would return null.
    container->setDefaultBarItemIndex(1);
    nav()->pushViewController(container, false);
    settle();
    return std::dynamic_pointer_cast<MyGroupSpaceController>(container->currentChildViewController());
  }

  // Ids in the order shown, which makes comparing with the server's list a check of order as well
  // as content.
  static std::vector<std::string> ids(const MyGroupSpaceController& page) {
    std::vector<std::string> out;
    for (const auto& post : page.spaceInfoArr()) out.push_back(post->messageId);
    return out;
  }
  // The text of the newest tip strip over the page ("" for none).
  static std::string tipOver(MyGroupSpaceController& page) {
    if (!page.view()) return "";
    // Later subviews lie on top, so walking backwards finds the newest strip first while an older
    // one may still be there.
    for (auto it = page.view()->subviews().rbegin(); it != page.view()->subviews().rend(); ++it)
      if (auto* tips = dynamic_cast<TipsView*>(it->get())) return tips->textLb().text();
    return "";
  }
  // Counts just the requests with a "before" mark, since first pages use the same path. Matching
  // the path's end leaves out the user id in front.
  int olderPageRequests() {
    int n = 0;
    for (const auto& r : core.server().requests())
      if (r.path.ends_with(std::string("/enterprise/1/group/") + kGroup + "/spacemessage/2004") &&
          !r.queryValue("before").empty())
        ++n;
    return n;
  }
  // Asks the page for the cell instead of the table, so rows scrolled out of sight can be checked
  // too.
  std::shared_ptr<GroupSpaceCell> cellAt(MyGroupSpaceController& page, std::size_t row) {
    return std::dynamic_pointer_cast<GroupSpaceCell>(
        page.cellForRowAtIndexPath(*page.loadMoreTableView(), ui::IndexPath(0, row)));
  }

  std::shared_ptr<TabrinContainerController> container;
};

TEST_F(MyGroupSpaceTest, TheGroupsPostsPageThroughTheStoreRefreshAndOwnPostsDelete) {
  enter();
  auto page = open(kGroup);
  ASSERT_TRUE(page) << "the posts tab is the registered page";
  ASSERT_TRUE(waitFor([&] { return page->spaceInfoArr().size() == 15; }));
  const auto server = core.server().groupPages()->postIds(kGroup);
  ASSERT_EQ(server.size(), 19u);
  // The server lists the newest post first, so the first page is its leading 15, and the update
  // mark is the id at the front.
  EXPECT_EQ(ids(*page), std::vector<std::string>(server.begin(), server.begin() + 15));
  EXPECT_EQ(page->lastUpdateId(), server.front());
  EXPECT_EQ(tipOver(*page), "") << "a first page shows no tip";

  // The older page: four posts before the oldest one shown, added after their save.
  auto table = page->loadMoreTableView();
  // Calls the footer's delegate method directly, without a scroll. The tip and the longer list are
  // awaited separately, as the rows are added only after their save.
  page->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return tipOver(*page) == "更新4条新数据"; }));
  ASSERT_TRUE(waitFor([&] { return page->spaceInfoArr().size() == 19; }));
  EXPECT_EQ(ids(*page), server);
  bool askedByOldest = false;
  // server[14] is the fifteenth post, the oldest one shown at the time. Asking before any other id
  // would repeat or skip posts.
  for (const auto& r : core.server().requests())
    if (r.queryValue("before") == server[14]) askedByOldest = true;
  EXPECT_TRUE(askedByOldest);
  settle(3.0);
  page->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return tipOver(*page) == "没有更新数据"; }));
  settle(3.0);

  // A pull asks for the first page again and ends once its reply is in; the list then opens
  // with the server's newest page.
  const int savesBefore = watch->count(kTaskMsgSaveGroupPosts);
  page->egoRefreshTableHeaderDidTriggerRefresh(*page->refreshHeaderView());
  EXPECT_TRUE(page->reloading());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSaveGroupPosts) > savesBefore && !page->reloading(); }));
  const auto refreshed = ids(*page);
  // A refresh may keep older rows below the new page, so only the first 15 are compared with the
  // server.
  ASSERT_GE(refreshed.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(refreshed.begin(), refreshed.begin() + 15),
            std::vector<std::string>(server.begin(), server.begin() + 15));

  // The screen as the member sees it.
  settle(1.0);
  // Back to the top and laid out before rendering, so row 0 has a live cell whose avatar, name and
  // date can be located in the picture.
  table->setContentOffset(gfx::Point(0, 0));
  table->layoutIfNeeded();
  auto image = controls_test::renderScreen("group-posts");
  ASSERT_TRUE(image);
  // Converting to a null view gives window coordinates, the ones the screen image uses.
  const gfx::Rect bar = page->composeButton()->convertRectToView(page->composeButton()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(bar.minX() + 40, bar.minY() + 10, 80, 20), 128, 128, 128, 40))
      << "the compose bar's grey text";
  auto first = std::dynamic_pointer_cast<GroupSpaceCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  const gfx::Rect avatar = first->avatarBtn().convertRectToView(first->avatarBtn().bounds(), nullptr);
  EXPECT_FALSE(controls_test::probe(*image, avatar.midX(), avatar.midY()).near(255, 255, 255, 8)) << "the avatar";
  const gfx::Rect date = first->dateLabel()->convertRectToView(first->dateLabel()->bounds(), nullptr);
  const gfx::Rect name = first->nameLabel().convertRectToView(first->nameLabel().bounds(), nullptr);
  EXPECT_EQ(date.x(), name.x()) << "the time sits under the name";
  EXPECT_TRUE(hasInk(*image, date, 0xb6, 0xb5, 0xb5, 40)) << "the time";

  // Only one's own posts offer the delete; it goes through the outbox and the store.
  std::shared_ptr<GroupSpaceCell> mine;
  for (std::size_t row = 0; row < page->spaceInfoArr().size(); ++row) {
    auto cell = cellAt(*page, row);
    ASSERT_TRUE(cell);
    const bool own = page->spaceInfoArr()[row]->publisher == "20001";
    // The cell's flag is phrased the other way round, so it must be true for each post by someone
    // else. The first own post is kept for the deletion below.
    EXPECT_EQ(cell->canNotBeDeleted(), !own) << row;
    if (own && !mine) mine = cell;
  }
  ASSERT_TRUE(mine);
  // The id is taken before deleting, while the cell still stands for this post.
  const std::string mineId = mine->contentId();
  const int deletesBefore = watch->count(kTaskMsgGroupPostsStored);
  const std::size_t rowsBefore = page->spaceInfoArr().size();
  mine->deleteCell();
  // First the store reports the deletion, then the list drops exactly one row. Waiting for the row
  // count alone would not show that the store took part.
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGroupPostsStored) > deletesBefore; }));
  ASSERT_TRUE(waitFor([&] { return page->spaceInfoArr().size() == rowsBefore - 1; }));
  const auto left = ids(*page);
  EXPECT_EQ(std::find(left.begin(), left.end(), mineId), left.end());
  bool serverTold = false;
  // A post is deleted under its author's own space, not under the group's path.
  for (const auto& r : core.server().requests())
    if (r.method == "DELETE" && r.path.ends_with("/20001/myspace/" + mineId)) serverTold = true;
  EXPECT_TRUE(serverTold);

  // A tap opens the post browser on the post.
  page->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 1));
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<PostBrowserController>(nav()->topViewController()) != nullptr; }));
  auto browser = std::dynamic_pointer_cast<PostBrowserController>(nav()->topViewController());
  EXPECT_EQ(browser->title(), MyGroupSpaceController::kBrowserTitle);
  EXPECT_EQ(browser->usedForType(), MyGroupSpaceController::kBrowserUseType);
  // Compares pointers: the browser gets the very object the list holds, not a copy with equal
  // fields.
  EXPECT_EQ(browser->data().objectAs<DMGroupSpace>(), page->spaceInfoArr()[1]);
  EXPECT_EQ(page->selectedIndex(), 1);
}

// A reply for 50002 reaches this page too. It must change neither the list, the update mark nor
// the requests, and must be left unclaimed for the screen it belongs to.
TEST_F(MyGroupSpaceTest, ItClaimsNoSharedResultAndActsOnlyOnItsOwnGroupsReplies) {
  enter();
  auto page = open(kGroup);
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->spaceInfoArr().size() == 15; }));
  settle(3.0);
  const auto shown = ids(*page);
  const int olderBefore = olderPageRequests();

  // Builds a page reply whose group appears in the URL alone. It carries an "after" mark of "1",
  // so a page that took a foreign reply would give itself away by its lastUpdateId.
  auto reply = [](const std::string& group, const char* query, Value messages) {
    Value body = Value::dictionary({{"myspace", Value::dictionary({{"messages", std::move(messages)}, {"after", "1"}})}});
    body.set("VxUploadModule_url", ApiURL::user("/enterprise/1/group/" + group + "/spacemessage/2004" + query));
    return body;
  };
  // Four posts, the size of this group's real older page, so a page judging by the count alone
  // would take them for its own.
  const Value fourOthers = Value::array({Value::dictionary({{"message", "1"}}), Value::dictionary({{"message", "2"}}),
                                         Value::dictionary({{"message", "3"}}), Value::dictionary({{"message", "4"}})});
  struct Case {
    const char* name;
    int type;
    int result;
    Value arg;
  } cases[] = {
      {"another group's first page", kTaskMsgGroupPostsFirstPage, 0, reply("50002", "?after=1", Value::array())},
      {"another group's older page", kTaskMsgGroupPostsNextPage, 0, reply("50002", "?before=9", fourOthers)},
      {"another group's failed older page", kTaskMsgGroupPostsNextPage, 1, reply("50002", "?before=9", Value())},
      {"a saved first page", kTaskMsgSaveGroupPosts, 0, reply("50002", "", Value::array())},
      {"a saved older page", kTaskMsgSaveMoreGroupPosts, 0, reply("50002", "", Value::array())},
      {"a deleted post", kTaskMsgGroupPostsStored, 0, Value("90201")},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(page->handleMessage(c.type, c.result, c.arg)) << "left for the other screens";
    settle(3.0);
    EXPECT_EQ(ids(*page), shown);
  }
  EXPECT_EQ(page->lastUpdateId(), core.server().groupPages()->postIds(kGroup).front()) << "another group's mark is not taken";
  EXPECT_EQ(olderPageRequests(), olderBefore);
  // The page's own failure shows its tip; another group's replies showed none.
  EXPECT_FALSE(page->handleMessage(kTaskMsgGroupPostsNextPage, 1, reply(kGroup, "?before=9", Value())));
  EXPECT_EQ(tipOver(*page), "数据请求失败！");
}

// An older page is asked for by the oldest post shown. Before the first reply, and in a group
// without posts, there is none, so the footer has to stop without a request.
TEST_F(MyGroupSpaceTest, OlderPostsAreNotAskedForBeforeTheFirstReplyOrForAnEmptyList) {
  enter();
  struct Case {
    const char* name;
    const char* groupId;
    bool waitForFirstReply;
  } cases[] = {{"before the first reply", kGroup, false}, {"an empty group", "50006", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built without container or navigation, so the size is given by hand and the trigger below
    // can come while the first request is still open.
    auto page = base::make<MyGroupSpaceController>(c.groupId);
    page->viewDidLoadWithMaxSize(gfx::Size(300, 400));
    if (c.waitForFirstReply) {
      ASSERT_TRUE(waitFor([&] { return !page->isFirstRequest(); }));
    }
    // The request log grows at its end, so entries from this index on are the ones made after the
    // trigger. The first page's own request may be among them, which is why just the "before" mark
    // is checked.
    const int sent = static_cast<int>(core.server().requests().size());
    auto table = page->loadMoreTableView();
    auto footer = table->loadMoreFooter();
    footer->startAnimatingWithScrollView(*table);
    // Without this check, a footer that had not started would satisfy the wait below at once.
    ASSERT_TRUE(footer->isLoading());
    page->loadMoreTableFooterDidTriggerLoadMore(*footer);
    ASSERT_TRUE(waitFor([&] { return !footer->isLoading(); })) << "the footer stops by itself";
    settle(1.0);
    for (std::size_t i = sent; i < core.server().requests().size(); ++i)
      EXPECT_TRUE(core.server().requests()[i].queryValue("before").empty()) << core.server().requests()[i].path;
  }
}

// ---- the row ----

std::shared_ptr<DMGroupSpace> postWith(const std::string& text, bool shared = false) {
  // Identical posts apart from text and shared flag, so a difference in height between two of them
  // comes from those alone.
  auto post = base::make<DMGroupSpace>();
  post->messageId = "1";
  post->publisher = "20002";
  post->name = "演示同学乙";
  post->setContent(text);
  post->isShared = shared;
  return post;
}

// Text and height are computed separately, one by the cell and one by a static function. If they
// disagreed, rows would be cut off or leave a gap.
TEST(GroupSpaceCellTest, TheRowShowsThePostsOwnClippedTextAndMeasuresIt) {
  const std::string long250(250, 'a');
  // 250 characters are shown as the first 198 and three dots, 201 in all.
  const std::string clipped = std::string(198, 'a') + "...";
  struct Case {
    const char* name;
    std::shared_ptr<DMGroupSpace> post;
    std::string shownText;
    std::shared_ptr<DMGroupSpace> sameHeightAs;  // null: 85 (no text, no attachments)
  } cases[] = {
      {"no text", postWith(""), "", nullptr},
      {"250 characters", postWith(long250), clipped, postWith(clipped)},
      {"a shared post", postWith("分享的原文", true), "分享的原文", postWith("分享的原文")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = base::make<GroupSpaceCell>();
    cell->setFrame(gfx::Rect(0, 0, 320, 200));
    // The width is set before the data and layout runs last, so the text is laid out for 320, the
    // same width the height function gets.
    cell->setCellWidth(320);
    cell->updateWithData(c.post);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->contentMsgView()->contentStr(), c.shownText);
    const double h = GroupSpaceCell::cellHeightForData(c.post, 320);
    if (c.sameHeightAs) {
      // The 250-character post must be as high as one holding the clipped text from the start,
      // which shows that the height is measured on what is shown. The shared post likewise matches
      // its unshared twin.
      EXPECT_DOUBLE_EQ(h, GroupSpaceCell::cellHeightForData(c.sameHeightAs, 320));
      EXPECT_GT(h, 85);
    } else {
      // 85 is the height of a row with neither text nor attachments; any text must add to it.
      EXPECT_DOUBLE_EQ(h, 85);
    }
    EXPECT_EQ(cell->seperatorView().superview(), nullptr) << "no hair line under the avatar";
    EXPECT_EQ(cell->dateLabel()->frame().x(), cell->nameLabel().frame().x());
    EXPECT_EQ(cell->deleteType(), kTaskMsgDeleteGroupPost138);
  }
}

}  // namespace
}  // namespace my_group_space_test
