/*
 * Runs the group main page with its posts, chat and members pages inside the demo app, against a
 * demo server whose data and request log the tests read directly. A test logs in with enter(),
 * then pushes a page with open() and waits until the lists reflect the server's replies. The
 * outcome is judged from the page's own state, the broadcasts recorded in watch and the requests
 * the server received. Some tests also send a broadcast themselves, to choose its group and result
 * code. The row height test at the end needs none of this.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/ImageSegmentedControl.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/Group/Controllers/GroupMainPageController.h"
#include "UI/Group/Controllers/GroupMemberSubPageController.h"
#include "UI/Group/Controllers/GroupSpaceViewController.h"
#include "UI/Group/Views/GroupMainPageHeaderCover.h"
#include "UI/Group/Views/GroupSpaceNewCell.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Space/Controllers/SpaceDetailChildController.h"
#include "UI/Space/Controllers/SpaceMessageDetailController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/GroupPageService.h"
#include "tools/demo-server/GroupService.h"

namespace group_main_page_test {
namespace {

using base::Value;
using controls_test::hasInk;

class GroupMainPageTest : public apptest::DemoAppTest {
 protected:
  // Null until the home page exists after the login, which is what enter() waits for. nav() uses
  // the result unchecked, so it may be called only after enter().
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  std::shared_ptr<ui::NavigationController> nav() const { return home()->navigationController(); }

  // The group as the server gives it (its live counters cleared, so they show only once read).
  std::shared_ptr<DMGroup> groupOf(const std::string& id) {
    auto group = base::make<DMGroup>();
    Value value = core.server().groups()->groupValue(id);
    value.set("member_count", "");
    group->convertFromServerDictionary(value);
    return group;
  }

  // Logs 20001 in and waits until the user's groups are stored.
  void enter() {
    // The ASSERT macros of gtest return from the function they stand in, so this helper has to be
    // void. open() below returns a page and therefore reports with EXPECT and a null pointer
    // instead.
    logIn("20001");
    ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
    // The stored groups are recognised by one of them: 20001 belongs to 50001, so a type other
    // than kNotInGroup means the list has been written.
    ASSERT_TRUE(waitFor([&] {
      return MyGroupHandler::kNotInGroup != base::make<MyGroupHandler>()->getMyTypeInGroup(Value("50001"));
    }));
  }

  // Makes the page from its class name and a dictionary and pushes it without animation. With wait
  // false it returns straight after the push, so a test can look at the page before the replies
  // are in.
  std::shared_ptr<GroupMainPageController> open(const std::string& id, int defaultIndex, bool wait = true) {
    const base::Class* cls = base::Class::named("GroupMainPageController");
    auto page = cls ? std::dynamic_pointer_cast<GroupMainPageController>(cls->createInstance()) : nullptr;
    EXPECT_TRUE(page) << "the main page is registered under its name";
    if (!page) return nullptr;
    page->initWithJS(Value::dictionary({{"group", Value(std::static_pointer_cast<base::Object>(groupOf(id)))},
                                        {"defaultIndex", Value(defaultIndex)}}));
    nav()->pushViewController(page, false);
    if (wait) settle();
    return page;
  }

  // Null while the posts page has not been made yet; sub pages are made when first shown, so the
  // caller must have opened or switched to index 0.
  static std::shared_ptr<GroupSpaceViewController> posts(const GroupMainPageController& page) {
    return std::dynamic_pointer_cast<GroupSpaceViewController>(page.subPageController(0));
  }
  static std::shared_ptr<GroupMemberSubPageController> members(const GroupMainPageController& page) {
    return std::dynamic_pointer_cast<GroupMemberSubPageController>(page.subPageController(2));
  }
  static std::vector<std::string> ids(const GroupSpaceViewController& page) {
    std::vector<std::string> out;
    for (const auto& post : page.spaceInfoArr()) out.push_back(post->messageId);
    return out;
  }
  // The index in the watch's record of the first broadcast of `type` at or after `from`.
  std::size_t seenAt(int type, std::size_t from = 0) const {
    // When nothing matches, the result is the record's size, so callers compare with seen.size()
    // to learn whether there was such a broadcast.
    for (std::size_t i = from; i < watch->seen.size(); ++i)
      if (watch->seen[i].type == type) return i;
    return watch->seen.size();
  }
};

TEST_F(GroupMainPageTest, OpenedOnTheMembersPageItListsTheCreatorFirstAfterTheMemberListIsStored) {
  enter();
  // 50002: created by 20002; 20001 and 20004 joined later, and the server lists the latest first.
  auto page = open("50002", 2);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->currentSubPageIndex(), 2);
  EXPECT_EQ(page->coverView()->segmentedControl().selectedSegmentIndex(), 2);
  EXPECT_FALSE(page->subPageController(0)) << "only the page shown is made";
  EXPECT_FALSE(page->subPageController(1));
  auto list = members(*page);
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->memberArray().size() == 3; }));
  // The search for the store's broadcast starts at the reply, so one from before it would not
  // count.
  const std::size_t reply = seenAt(kTaskMsgGroupMembers);
  ASSERT_LT(reply, watch->seen.size());
  EXPECT_LT(seenAt(kTaskMsgGroupMembersStored, reply), watch->seen.size()) << "the stored list was announced after the reply";
  std::vector<std::string> order;
  for (const auto& m : list->memberArray()) order.push_back(m["_group_members_user_id"].stringValue());
  // The server's order is 20004, 20001, 20002, latest to join first. The page moves the creator to
  // the front and leaves the others as they came.
  EXPECT_EQ(order, (std::vector<std::string>{"20002", "20004", "20001"}));
  EXPECT_TRUE(list->loadMoreTable()->loadMoreFooter()->noMoreData());
  EXPECT_FALSE(list->isManager());
  EXPECT_EQ(list->itemTypesForRow(0), (std::vector<int>{4, 7})) << "no removal for a plain member";


  settle(1.0);
  auto image = controls_test::renderScreen("group-main-page-members");
  ASSERT_TRUE(image);
  const gfx::Rect area = page->switchView()->convertRectToView(page->switchView()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(area.minX() + 65, area.minY() + 5, 180, 25), 213, 188, 144, 30))
      << "the creator's name on the first row";
  const gfx::Rect cover = page->coverView()->convertRectToView(page->coverView()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(cover.minX() + 73, cover.minY() + 7, 150, 24), 0, 0, 0, 60)) << "the group's name";
}

TEST_F(GroupMainPageTest, MembersBeyondTheFirstPageLoadWithTheCursorAndAddToTheStoredOnes) {
  enter();
  // Two a page: the first page holds the two latest to join, the creator comes on the next.
  core.server().groupPages()->setMemberPageCap(2);
  // The cap has to be set by now, because opening the page already asks for the first members.
  // With three members and two a page the replies hold 20004 and 20001, then 20002.
  auto page = open("50002", 2);
  auto list = members(*page);
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->memberArray().size() == 2 && !list->isLoading(); }));
  EXPECT_FALSE(list->loadMoreTable()->loadMoreFooter()->noMoreData());
  ASSERT_TRUE(list->LoadMoreTableShouldBegin(*list->loadMoreTable()->loadMoreFooter()));
  list->loadMoreTableFooterDidTriggerLoadMore(*list->loadMoreTable()->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return list->memberArray().size() == 3 && !list->isLoading(); }));
  std::vector<std::string> order;
  for (const auto& m : list->memberArray()) order.push_back(m["_group_members_user_id"].stringValue());
  // 20002 arrives last but is listed first, so the second page cannot simply have been appended.
  EXPECT_EQ(order, (std::vector<std::string>{"20002", "20004", "20001"})) << "the first page kept, the creator first";
  EXPECT_TRUE(list->loadMoreTable()->loadMoreFooter()->noMoreData());
  bool cursorSent = false;
  // A first page may be asked for with an empty cursor or 0, so only another value of before
  // counts as a cursor.
  for (const auto& r : core.server().requests())
    if (r.path.ends_with("/enterprise/1/group/50002") && r.queryValue("before") != "" && r.queryValue("before") != "0")
      cursorSent = true;
  EXPECT_TRUE(cursorSent) << "the engine filled in the list's cursor";
  // With the whole list read a pull asks for nothing more.
  const std::size_t asked = core.server().requests().size();
  // Called without asking LoadMoreTableShouldBegin first, so the list itself must turn the pull
  // down.
  list->loadMoreTableFooterDidTriggerLoadMore(*list->loadMoreTable()->loadMoreFooter());
  // A request that should not come can't be waited for; the pause gives it time to show up.
  settle(1.5);
  EXPECT_FALSE(list->isLoading());
  std::size_t more = 0;
  const auto requests = core.server().requests();
  for (std::size_t i = asked; i < requests.size(); ++i)
    if (requests[i].path.ends_with("/enterprise/1/group/50002")) ++more;
  EXPECT_EQ(more, 0u);
}

TEST_F(GroupMainPageTest, TheManagerRemovesAMemberOnlyAfterConfirming) {
  enter();
  // 50005: created by 20001, 20004 joined.
  auto page = open("50005", 2);
  auto list = members(*page);
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->memberArray().size() == 2; }));
  ASSERT_TRUE(list->isManager());
  ASSERT_EQ(list->memberArray()[1]["_group_members_user_id"].stringValue(), "20004");
  EXPECT_EQ(list->itemTypesForRow(1).back(), GroupMemberSubPageController::kItemRemoveMember);

  // The order matters: refusing leaves 20004 in row 1, so the second pass can use the same row.
  struct Case {
    const char* button;
    std::size_t membersAfter;
  } cases[] = {{"取消", 2}, {"确定", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    auto button = ui::Button::create();
    // The button's tag tells actionClick which row is meant: the base plus 1 is row 1, member
    // 20004.
    button->setTag(GroupMemberSubPageController::kButtonTagBase + 1);
    list->actionClick(*button);
    ASSERT_TRUE(list->popup());
    list->popupViewDidClickedWithItemType(*list->popup(), GroupMemberSubPageController::kItemRemoveMember);
    // Holds in both passes, because the refused first one must not have sent anything either.
    EXPECT_EQ(watch->count(kTaskMsgRemoveGroupMember), 0) << "nothing is sent before the answer";
    EXPECT_NE(dismissAlert(c.button), "");
    // For 取消 this is true at once, as there are still 2 members. The pause and the second check
    // after it give a wrongly sent removal time to show.
    ASSERT_TRUE(waitFor([&] { return list->memberArray().size() == c.membersAfter; }));
    settle(1.0);
    EXPECT_EQ(list->memberArray().size(), c.membersAfter);
  }
  EXPECT_FALSE(core.server().groups()->isMember("50005", "20004")) << "the server removed him";
}

TEST_F(GroupMainPageTest, ThePostsPageStoresTheFirstPageAndListsItNewestFirstOnlyOwnPostsDeletable) {
  enter();
  auto page = open("50001", 0);
  auto board = posts(*page);
  ASSERT_TRUE(board);
  // The board has 17 posts and a page holds 15, so 2 are left for the pull further down.
  ASSERT_TRUE(waitFor([&] { return board->spaceInfoArr().size() == 15; }));
  EXPECT_LT(seenAt(kTaskMsgGroupPostsFirstPage), seenAt(kTaskMsgSaveGroupPosts)) << "the reply, then its store";
  const auto server = core.server().groupPages()->postIds("50001");
  EXPECT_EQ(ids(*board), std::vector<std::string>(server.begin(), server.begin() + 15));
  EXPECT_FALSE(board->emptyTip());

  // Rows of one's own posts offer the delete control; others' do not.
  auto table = board->loadMoreTableView();
  ASSERT_TRUE(table);
  // The board is asked for the cells directly, so they need not be on screen. canNotBeDeleted must
  // be true exactly when the publisher is not 20001.
  for (std::size_t row = 0; row < 3; ++row) {
    auto cell = std::dynamic_pointer_cast<GroupSpaceNewCell>(board->cellForRowAtIndexPath(*table, ui::IndexPath(0, row)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->canNotBeDeleted(), board->spaceInfoArr()[row]->publisher != "20001") << row;
  }

  // An older page: the rest of the board, before the oldest post shown.
  board->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return board->spaceInfoArr().size() == 17; }));
  EXPECT_EQ(ids(*board), server);
  bool askedByOldestId = false;
  // server[14] is the fifteenth post and the oldest of the first page, so the next page has to be
  // asked for with its id as before.
  for (const auto& r : core.server().requests())
    if (r.path.ends_with("/enterprise/1/group/50001/spacemessage/2004") && r.queryValue("before") == server[14])
      askedByOldestId = true;
  EXPECT_TRUE(askedByOldestId);

  settle(1.0);
  table->setContentOffset(gfx::Point(0, 0));
  table->layoutIfNeeded();
  auto image = controls_test::renderScreen("group-main-page-posts");
  ASSERT_TRUE(image);
  const gfx::Rect area = page->switchView()->convertRectToView(page->switchView()->bounds(), nullptr);
  // The first row starts under the compose header (45) and the section's gap (5).
  EXPECT_TRUE(hasInk(*image, gfx::Rect(area.minX() + 60, area.minY() + 50 + 8, 120, 22), 0x9e, 0x7f, 0x39, 30))
      << "the publisher's name in gold";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(area.minX() + 30, area.minY() + 10, area.width() - 60, 30), 85, 85, 85, 40))
      << "the compose header's text";

  // One's own post goes: the row at once, the server's copy too.
  std::shared_ptr<DMGroupSpace> mine;
  // The loop does not stop at a match, so mine ends up as the last of the user's own posts in the
  // list.
  for (const auto& post : board->spaceInfoArr())
    if (post->publisher == "20001") mine = post;
  ASSERT_TRUE(mine);
  auto other = board->spaceInfoArr().front()->publisher == "20001" ? board->spaceInfoArr()[1] : board->spaceInfoArr()[0];
  // Both deletions are asked for, but only the second may take effect: 17 posts become 16, with
  // the user's own one missing and the other still listed. Had the first gone through as well, the
  // count would drop to 15.
  board->deletePost(other);
  const std::string mineId = mine->messageId;
  board->deletePost(mine);
  ASSERT_TRUE(waitFor([&] {
    const auto left = core.server().groupPages()->postIds("50001");
    return std::find(left.begin(), left.end(), mineId) == left.end();
  }));
  ASSERT_TRUE(waitFor([&] { return board->spaceInfoArr().size() == 16; }));
  const auto now = ids(*board);
  EXPECT_EQ(std::find(now.begin(), now.end(), mineId), now.end());
  EXPECT_NE(std::find(now.begin(), now.end(), other->messageId), now.end()) << "another's post stays";
}

// A finger on a post's text opens the post: its detail page asks the server for the post and
// shows it (a sample post of the board as much as one written during the run), rather than
// saying it is gone and going back.
TEST_F(GroupMainPageTest, AFingerOnAPostsTextOpensThePostAndItStays) {
  enter();
  auto page = open("50001", 0);
  auto board = posts(*page);
  ASSERT_TRUE(board);
  ASSERT_TRUE(waitFor([&] { return board->spaceInfoArr().size() == 15; }));
  auto table = board->loadMoreTableView();
  ASSERT_TRUE(table);
  // Laid out first so that the table has made its visible cells. The next line takes the cell on
  // screen, which a tap can hit, not a fresh one from the board.
  table->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<GroupSpaceNewCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell && cell->contentMsgView());
  const auto post = board->spaceInfoArr().front();
  tap(*cell->contentMsgView());

  std::shared_ptr<SpaceMessageDetailController> detail;
  // Polls for three things in turn: the detail page on top, its child page made, and the post
  // complete. The cast gives null while the main page is still on top.
  ASSERT_TRUE(waitFor([&] {
    detail = std::dynamic_pointer_cast<SpaceMessageDetailController>(nav()->topViewController());
    return detail && detail->childPage() && detail->childPage()->spaceMessageCompleted();
  })) << "the detail page got the post from the server";
  EXPECT_EQ(detail->childPage()->msg()->messageId, post->messageId);
  // Leaves time for a late answer to close the page or raise the toast before both are ruled out.
  settle(1.0);
  EXPECT_EQ(nav()->topViewController(), detail) << "the page stays";
  EXPECT_FALSE(toasted(SpaceDetailBaseChildController::kPostGoneToast));
  EXPECT_FALSE(requestsTo("/20001/myspace/50001/" + post->messageId).empty()) << "asked at the group's path";
  ASSERT_TRUE(controls_test::renderScreen("group-post-detail"));
}

TEST_F(GroupMainPageTest, AnEmptyBoardShowsTheTipAndAnEmptyRefreshedPageClearsTheStoredPosts) {
  enter();
  // 50008 has no posts from the start. 50002 has 2, which are shown before the server's copy is
  // cleared, so there the tip has to appear through a refresh.
  struct Case {
    const char* groupId;
    bool clearOnServer;  // posts shown first, then the server has none and the page refreshes
  } cases[] = {{"50008", false}, {"50002", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groupId);
    auto page = open(c.groupId, 0);
    auto board = posts(*page);
    ASSERT_TRUE(board);
    if (c.clearOnServer) {
      ASSERT_TRUE(waitFor([&] { return board->spaceInfoArr().size() == 2; }));
      EXPECT_FALSE(board->emptyTip());
      core.server().groupPages()->clearPosts(c.groupId);
      board->egoRefreshTableHeaderDidTriggerRefresh(*board->refreshHeaderView());
      ASSERT_TRUE(waitFor([&] { return board->spaceInfoArr().empty() && !board->reloading(); }));
    } else {
      // With no posts to count, the end of the first request is the sign that the empty list is an
      // answer and not just the starting state.
      ASSERT_TRUE(waitFor([&] { return !board->isFirstRequest(); }));
      settle(1.0);
    }
    EXPECT_TRUE(board->spaceInfoArr().empty());
    auto tip = board->emptyTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->btn().titleForState(ui::kControlStateNormal), "马上发帖");
    EXPECT_TRUE(tip->topLineShown());
    EXPECT_EQ(tip->bounds().height(), EmptyTipView::viewHeight());
    // Puts the home page back on top, so the next group's page is not opened over this one.
    nav()->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(GroupMainPageTest, TheLiveCountersFillTheCoverAndHideTheOverlay) {
  enter();
  // Opened without waiting, since the overlay and the empty count exist only until the counters
  // arrive.
  auto page = open("50001", 0, false);
  ASSERT_TRUE(page->isViewLoaded());
  ASSERT_TRUE(page->progress());
  EXPECT_TRUE(page->progress()->isShowing());
  EXPECT_EQ(page->coverView()->memberCountL().text(), "") << "no count before the counters";
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGroupRealTimeInfo) > 0; }));
  settle();
  EXPECT_FALSE(page->progress()->isShowing());
  // groupOf() cleared the count, so this 2 can only come from the counters; the 100 in the next
  // line is the group's member limit.
  EXPECT_EQ(page->group()->memberCount, "2");
  EXPECT_EQ(page->coverView()->memberCountL().text(), "2/100");
  EXPECT_EQ(page->coverView()->locationLabel().text(), "图书馆");
  EXPECT_EQ(page->group()->signature, "新学期第一次社团例会将于周三晚七点举行。（第17期）");

  // The creator's name and the count share their line, each whole, the count after the name.
  gfx::ScopedTextMeasurer real(nullptr);
  // Filled again so that the labels' frames are worked out with the measurer set just above, the
  // one the widths below are compared with.
  page->coverView()->upadteWithGroup(*page->group());
  const ui::Label& creator = page->coverView()->creatorLabel();
  const ui::Label& count = page->coverView()->memberCountL();
  ASSERT_FALSE(creator.text().empty());
  for (const ui::Label* label : {&creator, &count})
    EXPECT_GE(label->frame().width(), gfx::TextMeasurer::current().sizeOfText(label->text(), label->font()).width) << label->text();
  EXPECT_GT(count.frame().minX(), creator.frame().maxX());
  EXPECT_LE(count.frame().maxX(), page->coverView()->bounds().width() - 14) << "short of the arrow";
}

TEST_F(GroupMainPageTest, WithTwoMainPagesOnTheStackEachActsOnlyOnItsOwnGroupsResults) {
  enter();
  auto first = open("50001", 0);
  auto second = open("50002", 0);
  // Both lists must be complete before their ids are kept as the reference, or late rows would
  // look like a change caused by the broadcasts.
  ASSERT_TRUE(waitFor([&] { return posts(*first)->spaceInfoArr().size() == 15 && posts(*second)->spaceInfoArr().size() == 2; }));
  settle(1.0);
  const auto firstPosts = ids(*posts(*first));
  const auto secondPosts = ids(*posts(*second));
  const std::string firstName = first->coverView()->nameLabel().text();

  // Adds the request's address to a reply body. The address is what ties a result to a group: the
  // live counters below carry no group id of their own.
  auto result = [](const std::string& path, Value body) {
    body.set("VxUploadModule_url", ApiURL::user(path));
    return body;
  };
  struct Case {
    const char* name;
    int type;
    int resultCode;
    Value arg;
  } cases[] = {
      {"live counters of 50002", kTaskMsgGroupRealTimeInfo, 0,
       result("/enterprise/1/group/50002/realtime_info",
              Value::dictionary({{"groupRealTimeInfo", Value::dictionary({{"member_count", 77}, {"loc_tag", "操场"}})}}))},
      {"record of 50002", kTaskMsgGroupInformation, 0,
       result("/enterprise/1/group/50002/info", Value::dictionary({{"group", Value::dictionary({{"id", "50002"}, {"name", "改名"}})}}))},
      {"an empty first page of 50002", kTaskMsgGroupPostsFirstPage, 0,
       result("/enterprise/1/group/50002/spacemessage/2004",
              Value::dictionary({{"myspace", Value::dictionary({{"messages", Value::array()}})}, {"refresh_flag", "1"}}))},
  };
  // Each message is broadcast to both pages. The first must keep its name, place and posts every
  // time, though it lies underneath and is still listening.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Global::sendMessageToControllers(c.type, c.resultCode, c.arg);
    settle(1.0);
    EXPECT_EQ(first->coverView()->nameLabel().text(), firstName);
    EXPECT_EQ(first->coverView()->locationLabel().text(), "图书馆");
    EXPECT_EQ(ids(*posts(*first)), firstPosts);
  }
  // The page of 50002 took them: its cover, and its posts cleared by the empty first page.
  EXPECT_EQ(second->coverView()->locationLabel().text(), "操场");
  EXPECT_EQ(second->coverView()->nameLabel().text(), "改名");
  EXPECT_TRUE(posts(*second)->spaceInfoArr().empty());
  // Without this the empty list above could mean that there had never been any posts.
  EXPECT_FALSE(secondPosts.empty());

  // A dissolved group closes its own page only.
  Global::sendMessageToControllers(kTaskMsgGroupInformation, 2, result("/enterprise/1/group/50002/info", Value::dictionary()));
  // Result code 2 closes the page of 50002; were the first page to react as well, it would not be
  // left on top.
  ASSERT_TRUE(waitFor([&] { return nav()->topViewController() == first; }));
  EXPECT_TRUE(toasted(GroupMainPageController::kDissolvedToast));
}

TEST_F(GroupMainPageTest, PagesSlideInFromTheirSideTheSelectedOneStaysAndTheKeyboardLiftsThePagesOnce) {
  enter();
  auto page = open("50001", 1);
  ASSERT_EQ(page->currentSubPageIndex(), 1);
  ASSERT_TRUE(page->subPageController(1)) << "the chat page, by name";
  const double width = page->switchView()->bounds().width();
  // Starting from page 1, going to 0 brings the page in from the left, going from 0 to 2 brings it
  // in from the right, and choosing 2 again changes nothing.
  struct Case {
    int to;
    double startX;  // where the new page's view starts
  } cases[] = {{0, -width}, {2, width}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const int before = page->currentSubPageIndex();
    page->coverView()->setSelectedSegmentIndex(c.to);
    page->swithToTabAtIndex(c.to);
    auto shown = page->subPageController(c.to);
    ASSERT_TRUE(shown);
    if (before == c.to) {
      EXPECT_EQ(shown->view()->frame().minX(), 0) << "the page shown stays";
      continue;
    }
    EXPECT_EQ(page->currentSubPageIndex(), c.to);
    settle(0.5);
    EXPECT_EQ(shown->view()->frame().minX(), 0);
    // The old page ends at the mirror image of the new one's start: from 1 to 0 the new one starts
    // at -width and the old one ends at +width.
    EXPECT_EQ(page->subPageController(before)->view()->frame().minX(), -c.startX) << "the old page left the other way";
    EXPECT_EQ(shown->parentViewController().get(), page.get());
  }

  base::NotificationCenter::defaultCenter().post(ui::kKeyboardWillShowNotification);
  // A second show without a hide in between must not lift the pages again, so the shift stays one
  // header height, not two.
  base::NotificationCenter::defaultCenter().post(ui::kKeyboardWillShowNotification);
  settle(0.5);
  EXPECT_TRUE(page->keyboardShowing());
  EXPECT_EQ(page->switchView()->transform(), gfx::AffineTransform::makeTranslation(0, -GroupMainPageHeaderCover::kViewHeight));
  base::NotificationCenter::defaultCenter().post(ui::kKeyboardWillHideNotification);
  settle(0.5);
  EXPECT_FALSE(page->keyboardShowing());
  EXPECT_EQ(page->switchView()->transform(), gfx::AffineTransform());

  // A group without a member limit shows no member count.
  auto group = groupOf("50001");
  // A count is filled in on purpose: with 3 members and no limit the label must be empty rather
  // than show half of the pair.
  group->memberCount = "3";
  group->max_member = "";
  page->coverView()->upadteWithGroup(*group);
  EXPECT_EQ(page->coverView()->memberCountL().text(), "");
}

TEST_F(GroupMainPageTest, TheCoverOpensTheDetailAndADissolvedGroupOpenedFromTheNoticeListReturnsPastIt) {
  enter();
  auto page = open("50001", 0);
  page->coverView()->topButton().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  ASSERT_TRUE(nav()->topViewController());
  EXPECT_EQ(nav()->topViewController()->className(), "GroupDetailController");
  // Back to the home page alone, so that the stack counted below is home, notice list and main
  // page.
  nav()->popToRootViewControllerAnimated(false);
  settle();

  // home → notice list → main page: the dissolved group's page goes back to the home.
  const base::Class* notices = base::Class::named("GroupRemindController");
  ASSERT_TRUE(notices);
  auto list = std::dynamic_pointer_cast<ui::ViewController>(notices->createInstance());
  ASSERT_TRUE(list);
  nav()->pushViewController(list, false);
  auto dissolved = open("50002", 0);
  ASSERT_EQ(nav()->viewControllers().size(), 3u);
  // The body holds just the address, so result code 2 and the group in the address are enough to
  // close the page.
  Global::sendMessageToControllers(kTaskMsgGroupInformation, 2,
                                   Value::dictionary({{"VxUploadModule_url", ApiURL::user("/enterprise/1/group/50002/info")}}));
  // One controller left means that the notice list was passed over too; a plain pop would leave
  // two.
  ASSERT_TRUE(waitFor([&] { return nav()->viewControllers().size() == 1; }));
  EXPECT_TRUE(toasted(GroupMainPageController::kDissolvedToast));
}

TEST_F(GroupMainPageTest, AFriendRequestToAMemberSendsItsTextAndTheCloseFriendRequestWhenAsked) {
  enter();
  auto page = open("50002", 2);
  auto list = members(*page);
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->memberArray().size() == 3; }));
  // Row 1 is 20004, whom 20001 has not befriended: the popup offers the friend request.
  ASSERT_EQ(list->memberArray()[1]["_group_members_user_id"].stringValue(), "20004");
  // A null content leaves the key out of the data altogether. Asking for a close friend must add
  // exactly one request, so the expected numbers are 0 and 1.
  struct Case {
    const char* content;  // nullptr: none given
    bool closedFriend;
    int closeRequests;
  } cases[] = {{nullptr, false, 0}, {"一起跑步吧", true, 1}};
  int closeBefore = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "no text");
    auto button = ui::Button::create();
    button->setTag(GroupMemberSubPageController::kButtonTagBase + 1);
    list->actionClick(*button);
    ASSERT_TRUE(list->popup());
    list->popupViewDidClickedWithItemType(*list->popup(), GroupMemberSubPageController::kItemAddFriend);
    settle();
    ASSERT_TRUE(list->inviteView());
    EXPECT_TRUE(list->inviteView()->superview()) << "the request popup shows over the page";
    ASSERT_TRUE(list->currentStudent());
    Value data = Value::dictionary({{"closedFriend", Value(c.closedFriend)}});
    if (c.content) data.set("content", c.content);
    const std::size_t asked = core.server().requests().size();
    list->sendInviteFriendData(data);
    EXPECT_TRUE(toasted("正在发送好友请求..."));
    ASSERT_TRUE(waitFor([&] {
      const auto requests = core.server().requests();
      for (std::size_t i = asked; i < requests.size(); ++i)
        if (requests[i].path.find("/friend/campus/20004") != std::string::npos) return true;
      return false;
    }));
    // The wait above ends with the friend request. The close friend request may come later, and in
    // the first pass its absence has to be given time.
    settle(1.0);
    bool requestSent = false;
    int close = 0;
    const auto requests = core.server().requests();
    for (std::size_t i = asked; i < requests.size(); ++i) {
      if (requests[i].method == "POST" && requests[i].path.ends_with("/friend/campus/20004") &&
          requests[i].queryValue("from") == "0")
        requestSent = true;
      if (requests[i].path.ends_with("/sms/request")) ++close;
    }
    EXPECT_TRUE(requestSent) << "the request goes to the member, from 0";
    EXPECT_EQ(close, c.closeRequests);
    closeBefore += close;
  }
  EXPECT_EQ(closeBefore, 1);
}

// Works on the static height function alone, so a plain TEST without app, login or server will do.
TEST(GroupSpaceRowTest, APostWithoutTextOrAttachmentsIsEightyEightAndAHalfPointsHigh) {
  auto post = base::make<DMGroupSpace>();
  post->messageId = "1";
  EXPECT_DOUBLE_EQ(GroupSpaceNewCell::cellHeightForData(post, 300), 88.5);
  EXPECT_EQ(GroupSpaceNewCell::cellHeightForData(nullptr, 300), 0);
}

}  // namespace
}  // namespace group_main_page_test
