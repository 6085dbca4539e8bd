// The sign-up and player lists of an activity against the demo server: the row style and the
// player actions chosen from the user type, the mode and the activity; the sign-ups paging past
// the first 30 until the list is complete; a vote and a removal through the user store; and the
// select mode that hands one ticked user to its delegate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Controllers/ActivityUserSelectViewController.h"
#include "UI/Activity/Models/ActivityUser.h"
#include "UI/Activity/Views/UserInfoCell.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace activity_sign_ups_test {
namespace {

using Screen = ActivityUserSelectViewController;

// Passed as endTime, this keeps an activity running; the cases that pass "1000" instead get the
// rows of an ended one.
constexpr const char* kFarFuture = "1896048000000";
// With this attribute a running activity's players get the vote style; the table's 0x1 gives the
// same players the arrow style.
constexpr std::int32_t kVoting = 0x4000;

// Keeps what the screen hands over instead of acting on it, so a test can check both how often the
// delegate was called and with what.
struct PickedUser : ActivityUserSelectDelegate {
  void selectActivityUser(std::shared_ptr<ActivityUser> user, const std::string& catagoryID) override {
    // The user arrives by value and can be moved into the pair; the id is a const reference and is
    // copied, so the record outlives the call.
    picks.push_back({std::move(user), catagoryID});
  }
  std::vector<std::pair<std::shared_ptr<ActivityUser>, std::string>> picks;
};

// The helpers here agree on one numbering rule, the group id derived from the activity id, and on
// the user id passed to logIn. Change either in one place and the request paths no longer match.
class ActivitySignUpsTest : public apptest::DemoAppTest {
 protected:
  static std::shared_ptr<DMActivity> activityOf(const std::string& id, std::int32_t attribute,
                                                const std::string& endTime = kFarFuture, const std::string& owner = "20002") {
    auto activity = base::make<DMActivity>();
    activity->activityId = base::Value(id);
    // The group id swaps the first digit for 9, so "81001" gives "91001". usersPages builds its
    // path by the same rule. An empty id would make substr(1) throw.
    activity->groupId = base::Value("9" + id.substr(1));
    activity->type = base::Value("0");
    activity->attribute = base::Value(attribute);
    activity->endTime = base::Value(endTime);
    activity->owerId = base::Value(owner);
    return activity;
  }
  std::shared_ptr<Screen> open(std::shared_ptr<DMActivity> activity, int userType, bool selectMode) {
    auto screen = base::make<Screen>();
    // This way in takes the dictionary form of the arguments, while the table test calls
    // initWithActivity; between them both initialisers are covered.
    screen->initWithJS(base::Value::dictionary(
        {{"activity", base::Value(activity)}, {"userType", userType}, {"selectMode", selectMode}}));
    app.navigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Sign-ups and players are asked for at the same path and differ in the type query alone, "0" or
  // "1". Without the filter a count of pages would mix the two lists.
  std::vector<demo::RecordedRequest> usersPages(const std::string& user, const std::string& id, const char* type) {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : requestsTo("/" + user + "/campus/activity/9" + id.substr(1) + "/" + id + "/users"))
      if (r.queryValue("type") == type) out.push_back(r);
    return out;
  }
  // Null comes back when the table has no cell for the row or the cell is of another class, so
  // callers assert the result before using it.
  std::shared_ptr<UserInfoCell> cellAt(Screen& screen, std::size_t row) {
    // A row on screen.
    return std::dynamic_pointer_cast<UserInfoCell>(screen.loadMoreTableView()->cellForRowAtIndexPath({0, row}));
  }
  void pullFooter(Screen& screen) {
    // Calls the table's callback directly, without a drag and without starting the footer's
    // animation first.
    screen.loadMoreTableFooterDidTriggerLoadMore(*screen.loadMoreTableView()->loadMoreFooter());
  }
  bool toastShown(const std::string& text) {
    // Compares with the toast's current text, so a text left over from an earlier step would match
    // at once; wait for texts that differ from the last one.
    return waitFor([&] { return TabrinToast::instance()->msgLabel().text() == text; });
  }
};

// The three inputs are crossed without showing a screen: each case builds one, initialises it and
// reads its choices straight away, so no server reply takes part.
TEST_F(ActivitySignUpsTest, TypeModeAndActivityChooseTheRowsAndActions) {
  // The owner column is measured against this user: "20002" makes him the organiser and "20001"
  // makes the activity someone else's, which turns canEdit off but leaves canVote on.
  logIn("20002");
  const struct {
    const char* name;
    int type;
    bool select;
    std::int32_t attribute;
    const char* endTime;
    const char* owner;
    int style;
    // The flags are independent. Once the activity has ended, votes are still shown though voting
    // and editing are off; without voting the organiser can still edit but no counts are shown.
    bool canVote, canEdit, showVotes;
  } cases[] = {
      {"sign-ups", 0, false, kVoting, kFarFuture, "20002", UserInfoCell::kStyleArrow, false, false, false},
      {"players, voting, organiser", 1, false, kVoting, kFarFuture, "20002", UserInfoCell::kStyleVote, true, true, true},
      {"players, voting, someone else's", 1, false, kVoting, kFarFuture, "20001", UserInfoCell::kStyleVote, true, false, true},
      {"players without voting", 1, false, 0x1, kFarFuture, "20002", UserInfoCell::kStyleArrow, false, true, false},
      {"players once ended", 1, false, kVoting, "1000", "20002", UserInfoCell::kStyleArrow, false, false, true},
      {"select mode, players", 1, true, kVoting, kFarFuture, "20002", UserInfoCell::kStyleCheckBox, false, false, false},
      {"select mode, sign-ups", 0, true, kVoting, kFarFuture, "20002", UserInfoCell::kStyleCheckBox, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = base::make<Screen>();
    screen->initWithActivity(activityOf("81001", c.attribute, c.endTime, c.owner), c.type, c.select);
    EXPECT_EQ(screen->userInfoCellStyle(), c.style);
    EXPECT_EQ(screen->canVote(), c.canVote);
    EXPECT_EQ(screen->canEdit(), c.canEdit);
    EXPECT_EQ(screen->showVoteCount(), c.showVotes);
  }
  // Left out, the last two arguments mean select mode on the sign-ups. The select mode test below
  // relies on these defaults.
  auto byDefault = base::make<Screen>();
  byDefault->initWithActivity(activityOf("81001", kVoting));
  EXPECT_TRUE(byDefault->selectMode());
  EXPECT_EQ(byDefault->userType(), Screen::kSignedUp);
}

TEST_F(ActivitySignUpsTest, SignUpsPagePastThirtyUntilCompleteAndOpenSpaces) {
  logIn("20001");
  auto screen = open(activityOf("81001", kVoting, kFarFuture, "20002"), Screen::kSignedUp, false);
  // Rows and flag are waited for separately, because the array can be full before the reply has
  // been dealt with; the pulls start after both.
  ASSERT_TRUE(waitFor([&] { return screen->userArray().size() == 30; }));
  ASSERT_TRUE(waitFor([&] { return !screen->isFirstRequest(); })) << "the first page's reply clears the flag";
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "报名列表");
  EXPECT_TRUE(screen->tabrinNavigationItem()->rightBarItems().empty());

  // The demo activity has 75 sign-ups: 30 from opening, 30 more from the first pull and the last
  // 15 from the second.
  for (std::size_t expected : {60u, 75u}) {
    pullFooter(*screen);
    // Waiting inside the loop keeps the second pull from starting before the first one's rows are
    // in. On failure the counters tell how far a page got: asked, answered or saved.
    ASSERT_TRUE(waitFor([&] { return screen->userArray().size() == expected; }))
        << screen->userArray().size() << " shown, " << usersPages("20001", "81001", "0").size() << " pages asked, "
        << watch->count(kTaskMsgActivityUsersMore) << " later pages answered, " << watch->count(kTaskMsgSaveMoreActivityUsers)
        << " saved";
  }
  auto pages = usersPages("20001", "81001", "0");
  ASSERT_EQ(pages.size(), 3u);
  // The opening page is asked for with "after", the later ones with "before".
  EXPECT_EQ(pages[0].queryValue("after"), "1");
  for (const auto& p : pages) EXPECT_EQ(p.queryValue("limit"), "30");
  EXPECT_NE(pages[1].queryValue("before"), "0") << "the engine fills in the position";
  // Two equal positions would mean the third request fetched the second page again.
  EXPECT_NE(pages[2].queryValue("before"), pages[1].queryValue("before"));
  ASSERT_TRUE(waitFor([&] { return screen->allLoaded(); }));

  // A further pull asks nothing more of the server and ends the footer's loading.
  pullFooter(*screen);
  // A request that must not happen cannot be waited for, so the test allows a fixed time for one
  // to turn up before counting again.
  settle(1.5);
  EXPECT_EQ(usersPages("20001", "81001", "0").size(), 3u) << "paging stops";
  EXPECT_NE(screen->loadMoreTableView()->loadMoreFooter()->state(), LoadMoreTableFooterView::kLoading);
  // Even the engine's own at-once "complete" answer, given straight to the screen, ends it.
  screen->requestActivityUserBefore();
  ASSERT_TRUE(waitFor([&] { return screen->allLoaded(); }));
  settle(1.0);
  // Still three: neither the pull nor the direct call reached the server, since the list was known
  // to be complete.
  EXPECT_EQ(usersPages("20001", "81001", "0").size(), 3u);

  auto cell = cellAt(*screen, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->style(), UserInfoCell::kStyleArrow);
  EXPECT_FALSE(cell->hasDescLabel()) << "no vote counts on sign-ups";
  EXPECT_TRUE(cell->gestureRecognizers().empty()) << "no long press";

  screen->didSelectRowAtIndexPath(*screen->loadMoreTableView(), {0, 0});
  settle();
  EXPECT_EQ(app.topClass(), "SpaceContainerController");
}

TEST_F(ActivitySignUpsTest, APlayerVoteAndRemovalGoThroughTheStore) {
  logIn("20002");
  // The same activity as in the sign-ups test, now opened as players by its organiser, which
  // brings the vote buttons and the bar item for adding.
  auto screen = open(activityOf("81001", kVoting, kFarFuture, "20002"), Screen::kPlayer, false);
  ASSERT_TRUE(waitFor([&] { return screen->userArray().size() == 30; }));
  // The toast says that 3 votes are left. Waiting for it here also means the later wait for the
  // vote's own toast starts from a different text.
  ASSERT_TRUE(toastShown("剩余3票"));
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "选手列表");
  EXPECT_EQ(screen->tabrinNavigationItem()->rightBarItems().size(), 1u) << "the organiser adds players";

  // The demo's first player has no votes yet: an empty description, not "得票0".
  auto first = cellAt(*screen, 0);
  ASSERT_TRUE(first && first->voteBtn());
  // Asserted rather than expected, because the wait for a count of 1 after the tap proves a vote
  // only if the count began at 0.
  ASSERT_EQ(screen->userArray()[0]->vote_count, 0);
  EXPECT_EQ(first->descLabel()->text(), "");
  auto second = cellAt(*screen, 1);
  EXPECT_EQ(second->descLabel()->text(), "得票" + std::to_string(screen->userArray()[1]->vote_count));

  // Both ids are copied now, as the array is read again after the vote and the row goes with the
  // removal. The record id names the player's entry, the user id the person in either list.
  const std::string record = screen->userArray()[0]->activity_record_id;
  const std::string removedUser = screen->userArray()[0]->user_id;
  // The message may already have been counted while the list opened, so the wait looks for a rise
  // over this number and not for a fixed count.
  const int changedBefore = watch->count(kTaskMsgActivityUsersChanged);
  tap(*first->voteBtn());
  ASSERT_TRUE(toastShown("投票成功"));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgActivityUsersChanged) > changedBefore; }));
  // The row is fetched from the array on every try; a row kept from before the tap could be one
  // the reread has replaced.
  ASSERT_TRUE(waitFor([&] { return screen->userArray()[0]->vote_count == 1; })) << "read again from the store";
  EXPECT_EQ(screen->userArray().size(), 30u);

  // The first player is also the first sign-up; removing him as a player keeps that row. The
  // sign-ups' page arriving meanwhile is no page of this list.
  auto signUps = [] { return Global::sendMessageSync(kTaskMsgReadActivityUsers, base::Value::array({"81001", 0})); };
  // Taken before the message goes out; the rise shows the sign-ups' page has been saved, and only
  // then do the unchanged 30 players mean anything.
  const int savedBefore = watch->count(kTaskMsgSaveActivityUsers);
  Global::sendMessage(kTaskMsgActivityUsers,
                      base::Value(ApiURL::user("/campus/activity/91001/81001/users?type=0&after=1&limit=30", {})));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSaveActivityUsers) > savedBefore; }));
  ASSERT_EQ(signUps().count(), 30u);
  EXPECT_EQ(screen->userArray().size(), 30u);
  EXPECT_EQ(screen->userType(), Screen::kPlayer);
  // Removal goes by the record id, the list falls from 30 to 29, and a lookup by that id then
  // finds nobody.
  screen->deletePlayer(record);
  ASSERT_TRUE(waitFor([&] { return screen->userArray().size() == 29; }));
  EXPECT_FALSE(screen->userWithRecordID(record));
  bool stillSignedUp = false;
  signUps().forEachItem([&](const base::Value& row) {
    // The old value comes first in the "or", so a match found in one row is not lost when later
    // rows differ.
    stillSignedUp = stillSignedUp || row["_activity_user_id"].description() == removedUser;
  });
  EXPECT_TRUE(stillSignedUp);
}

TEST_F(ActivitySignUpsTest, AnEndedListIsOrderedByVotesWithoutActions) {
  logIn("20002");
  // The end time "1000" is what ends the activity. The user is its organiser, so the missing bar
  // item below comes from the ending and not from a lack of rights.
  auto screen = open(activityOf("81012", kVoting, "1000", "20002"), Screen::kPlayer, false);
  ASSERT_TRUE(waitFor([&] { return screen->userArray().size() == 9; }));
  // Starts at 1 because each row is compared with the one before it. Equal vote counts are
  // allowed, so the order among ties is left open.
  for (std::size_t i = 1; i < screen->userArray().size(); ++i)
    EXPECT_GE(screen->userArray()[i - 1]->vote_count, screen->userArray()[i]->vote_count);
  auto cell = cellAt(*screen, 0);
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->voteBtn());
  EXPECT_TRUE(cell->gestureRecognizers().empty());
  EXPECT_TRUE(screen->tabrinNavigationItem()->rightBarItems().empty());
}

TEST_F(ActivitySignUpsTest, SelectModeHandsTheTickedPlayerToItsDelegate) {
  logIn("20002");
  // The test holds the delegate itself to the end, so the picks can still be read after the screen
  // has left the stack.
  auto picked = std::make_shared<PickedUser>();
  auto screen = base::make<Screen>();
  screen->initWithActivity(activityOf("81001", kVoting, kFarFuture, "20002"));
  screen->setDelegate(picked);
  // The screen passes this id back as the second argument of the delegate call, where the last
  // checks look for it.
  screen->setCatagoryId("7101");
  app.navigation()->pushViewController(screen, false);
  ASSERT_TRUE(waitFor([&] { return screen->userArray().size() == 30; }));
  auto& table = *screen->loadMoreTableView();

  tap(*screen->confirmButton());
  EXPECT_TRUE(toastShown(Screen::kNoChoiceToast));
  EXPECT_EQ(app.navigation()->topViewController(), screen) << "the screen stays";

  // Ticking, unticking and ticking again; the tick shows only on that row.
  const std::string ticked = screen->userArray()[2]->user_id;
  screen->didSelectRowAtIndexPath(table, {0, 2});
  screen->didSelectRowAtIndexPath(table, {0, 2});
  // The second tap on the same row clears the choice. The next two taps go to rows 3 and 2, and
  // the choice moves along instead of growing to two users.
  EXPECT_FALSE(screen->selectedUser());
  screen->didSelectRowAtIndexPath(table, {0, 3});
  screen->didSelectRowAtIndexPath(table, {0, 2});
  ASSERT_TRUE(screen->selectedUser());
  EXPECT_EQ(screen->selectedUser()->user_id, ticked);
  ASSERT_TRUE(cellAt(*screen, 2) && cellAt(*screen, 3));
  EXPECT_TRUE(cellAt(*screen, 2)->checkView()->isHighlighted());
  EXPECT_FALSE(cellAt(*screen, 3)->checkView()->isHighlighted());

  settle();
  auto image = controls_test::renderScreen("activity-signups");
  ASSERT_TRUE(image);
  auto* bar = screen->switchButtons()[0]->superview();
  ASSERT_TRUE(bar);
  // The image covers the whole screen, so the bar's bounds are converted out of its own
  // coordinates before its pixels are searched.
  const gfx::Rect barRect = bar->convertRectToView(bar->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, barRect, 122, 122, 122, 30)) << "the switch titles";
  auto row = cellAt(*screen, 0);
  ASSERT_TRUE(row);
  const gfx::Rect rowRect = row->convertRectToView(row->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, rowRect, 0, 0, 0, 60)) << "a user's name";
  const gfx::Rect confirmRect = screen->confirmButton()->convertRectToView(screen->confirmButton()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, confirmRect, 255, 255, 255, 40)) << "the title on the button";

  // The players; the sign-up ticked is a player too (the first sign-ups are the players).
  tap(*screen->switchButtons()[1]);
  EXPECT_EQ(screen->userType(), Screen::kPlayer);
  EXPECT_TRUE(screen->switchButtons()[1]->isSwitchSelected());
  EXPECT_FALSE(screen->switchButtons()[0]->isSwitchSelected());
  // The index is an optional, and an empty one never equals 2. The wait therefore goes on while
  // the ticked user has no row in the list.
  ASSERT_TRUE(waitFor([&] {
    return screen->userArray().size() == 30 && screen->indexPathForSelectedCell() == std::optional<std::size_t>(2);
  }));
  EXPECT_FALSE(usersPages("20002", "81001", "1").empty());
  screen->didSelectRowAtIndexPath(table, {0, 4});
  // Keeps the row alive across the confirm, which hands it over and closes the screen.
  const auto chosen = screen->userArray()[4];
  tap(*screen->confirmButton());
  // Exactly one, which also shows that the earlier confirm without a tick did not reach the
  // delegate.
  ASSERT_EQ(picked->picks.size(), 1u);
  EXPECT_EQ(picked->picks[0].first->user_id, chosen->user_id);
  EXPECT_EQ(picked->picks[0].first->activity_record_id, chosen->activity_record_id);
  EXPECT_EQ(picked->picks[0].second, "7101");
  // Leaving may take a moment after the tap, so the change of the top screen is waited for.
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != screen; }));
}

}  // namespace
}  // namespace activity_sign_ups_test
