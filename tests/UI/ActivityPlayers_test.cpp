// The players list of an official activity: letter groups and index titles from the stored
// pinyin, the search, pages of 80 from the demo server until it says the list is complete,
// votes and their refusals, and the flat ranking once the activity has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Activity/Controllers/ActivityPlayerListController.h"
#include "UI/Activity/Models/DMActivityPlayer.h"
#include "UI/Activity/Views/UserInfoCell.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace activity_players_test {
namespace {

using Screen = ActivityPlayerListController;

// The tests use different activity and group ids, so the requests counted by path in one test are
// not mixed with those of another activity.
class ActivityPlayersTest : public apptest::DemoAppTest {
 protected:
  // Builds the activity by hand and pushes its screen without animation. The end time is a string:
  // the default leaves voting open, while "1000" gives an activity that has already ended. The
  // call returns after one settle, not after loading, so callers wait for the list to reach its
  // size before they read it.
  std::shared_ptr<Screen> openPlayers(const std::string& id, const std::string& group, std::int32_t attribute,
                                      const std::string& endTime = "1896048000000") {
    auto activity = base::make<DMActivity>();
    activity->activityId = base::Value(id);
    activity->groupId = base::Value(group);
    activity->type = base::Value("6");
    activity->attribute = base::Value(attribute);
    activity->endTime = base::Value(endTime);
    auto screen = base::make<Screen>();
    screen->initWithJS(base::Value::dictionary({{"activity", base::Value(activity)}}));
    app.navigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  // The group comes first here, as in the request path, while openPlayers takes the activity id
  // first.
  std::vector<demo::RecordedRequest> pagesOf(const std::string& group, const std::string& id) {
    return requestsTo("/20001/campus/activity/" + group + "/" + id + "/compete/users");
  }
  // A players reply as the root hands it to the store.
  static void storePlayers(const std::string& id, const std::vector<std::string>& names) {
    // The activity id travels only inside the URL, so the path must keep this shape for the rows
    // to reach the right list. "all" marks the list as complete, so one reply is enough.
    base::Value users = base::Value::array();
    int n = 0;
    for (const auto& name : names) {
      // Counted up before use: the first name gets id 701, user 50001 and one vote, the second
      // 702, 50002 and two votes.
      ++n;
      users.append(base::Value::dictionary({{"id", std::to_string(700 + n)},
                                            {"user_id", std::to_string(50000 + n)},
                                            {"user_name", name},
                                            {"vote_count", n},
                                            {"disabled", "false"}}));
    }
    Global::sendMessage(
        kTaskMsgSaveActivityPlayers,
        base::Value::dictionary({{"competeUsers", base::Value::dictionary({{"users", users}, {"all", true}})},
                                 {"VxUploadModule_url", "http://x/20001/campus/activity/9/" + id + "/compete/users"},
                                 {"refresh_flag", "1"}}));
  }
  // The toast is one shared object and its text is compared exactly, so two expectations in a row
  // prove something only if their texts differ.
  bool toastShown(const std::string& text) {
    return waitFor([&] { return TabrinToast::instance()->msgLabel().text() == text; });
  }
  // The group is used as an index without a check, so it must lie between 0 and kGroupCount - 1.
  // Names keep the order of the screen's list.
  static std::vector<std::string> groupNames(const Screen& screen, int group) {
    std::vector<std::string> out;
    for (const auto& p : screen.playerList()[static_cast<std::size_t>(group)]) out.push_back(p->user_name);
    return out;
  }
};

TEST_F(ActivityPlayersTest, NamesGiveTheirGroupsIndexTitlesAndSearchMatches) {
  logIn("20001");
  auto screen = openPlayers("88123", "98123", Screen::kVotingBit);  // the server knows no such activity
  storePlayers("88123", {"Alice", "bob", "3号", "张三", "", "Émile"});
  ASSERT_TRUE(waitFor([&] { return screen->rawList().size() == 6; }));

  // Groups 0 to 25 stand for the letters and 26 takes the rest. "bob" lands in 1 despite its lower
  // case, "张三" in 25 through its pinyin, and the empty name is kept in 26 rather than dropped.
  const struct {
    int group;
    std::vector<std::string> names;
  } groups[] = {{0, {"Alice"}}, {1, {"bob"}}, {25, {"张三"}}, {26, {"", "3号", "Émile"}}};  // "É" is no letter a-z
  std::size_t listed = 0;
  for (const auto& g : groups) {
    SCOPED_TRACE(g.group);
    auto names = groupNames(*screen, g.group);
    // Sorting leaves the order inside a group out of the test. The expected names are therefore in
    // byte order: empty, then the digit, then the accented letter.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, g.names);
    listed += names.size();
  }
  EXPECT_EQ(listed, 6u) << "no player in any other group";
  // Only groups with players get a title, but all 27 sections stay. "Z" is thus the fourth title
  // and yet section 25, so a title's position can't serve as its section number.
  EXPECT_EQ(screen->tableView()->sectionIndexTitles(), (std::vector<std::string>{"A", "B", "Z", "#"}));
  EXPECT_EQ(screen->tableView()->numberOfSections(), 27u);

  // A capital letter maps to its distance from "A", so "E" gives 4. An empty title gives the first
  // section, and everything else, a lower-case "a" included, falls to 26.
  const struct {
    const char* title;
    std::size_t section;
  } titles[] = {{"", 0}, {"A", 0}, {"E", 4}, {"Z", 25}, {"#", 26}, {"a", 26}, {"~", 26}};
  for (const auto& t : titles) EXPECT_EQ(Screen::sectionForIndexTitle(t.title), t.section) << t.title;

  auto& bar = *screen->searchBar();
  screen->searchBarTextDidBeginEditing(bar);
  // "ngs" takes the end of "zhang" and the start of "san", so the syllables must be searched as
  // one run. "%" would match every name if it acted as a wildcard.
  const struct {
    const char* text;
    std::vector<std::string> names;
  } searches[] = {
      {"aLI", {"Alice"}},     // case
      {"emile", {"Émile"}},   // accents
      {"zhang", {"张三"}},    // a pinyin substring
      {"ngs", {"张三"}},
      {"\"", {}},             // punctuation is literal
      {"%", {}},
  };
  for (const auto& s : searches) {
    SCOPED_TRACE(s.text);
    // There is no cancel between the searches, so each one must start from the whole list: "emile"
    // would find nothing among the results of "aLI".
    screen->searchBarTextDidChange(bar, s.text);
    std::vector<std::string> shown;
    for (int g = 0; g < Screen::kGroupCount; ++g)
      for (const auto& n : groupNames(*screen, g)) shown.push_back(n);
    EXPECT_EQ(shown, s.names);
    EXPECT_EQ(screen->tableView()->sectionIndexTitles().size(), s.names.size()) << "one group per match here";
  }
  screen->searchBarCancelButtonClicked(bar);
  EXPECT_EQ(screen->tableView()->sectionIndexTitles().size(), 4u) << "cancel restores the whole list";
}

TEST_F(ActivityPlayersTest, PagesOfEightyUntilCompleteThenVotes) {
  logIn("20001");
  auto screen = openPlayers("81010", "91010", Screen::kVotingBit);
  // The screen fetches all the pages by itself: 80 + 80 + 40 players make 200 in three requests.
  ASSERT_TRUE(waitFor([&] { return screen->rawList().size() == 200 && screen->allLoaded(); }))
      << screen->rawList().size() << " stored, " << pagesOf("91010", "81010").size() << " pages asked";
  ASSERT_TRUE(toastShown("剩余3票"));
  auto pages = pagesOf("91010", "81010");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].queryValue("after"), "1");
  for (const auto& p : pages) EXPECT_EQ(p.queryValue("limit"), "80");
  EXPECT_NE(pages[1].queryValue("before"), "0") << "the engine fills in the position";
  EXPECT_NE(pages[2].queryValue("before"), pages[1].queryValue("before"));

  // The engine answers a further page of a complete list at once, without an argument.
  const int answeredBefore = watch->count(kTaskMsgActivityPlayersMore);
  screen->requestMore();
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgActivityPlayersMore) > answeredBefore; }));
  // A request that should not happen can't be waited for, so this leaves time for a stray one to
  // be recorded.
  settle(1.0);
  EXPECT_EQ(pagesOf("91010", "81010").size(), 3u) << "paging stops";

  auto& table = *screen->tableView();
  auto cell = std::dynamic_pointer_cast<UserInfoCell>(table.cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(cell->voteBtn() && cell->giveGiftBtn());
  auto player = screen->playerAtIndexPath({0, 0});
  ASSERT_TRUE(player);
  // The count and the id are copied before the vote, because the list is read again afterwards.
  // The id then finds the same player in the store wherever the row now stands.
  const int before = player->vote_count;
  const std::string record = player->record_id;

  auto image = controls_test::renderScreen("activity-players");
  ASSERT_TRUE(image);
  const gfx::Rect row = cell->convertRectToView(cell->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, row, 0, 0, 0, 60)) << "the player's name";
  auto* bar = table.sectionIndexBar();
  ASSERT_TRUE(bar);
  const gfx::Rect index = bar->convertRectToView(bar->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, index, 0, 122, 255, 60)) << "the index titles";

  // Taken before the tap, so that only a change caused by this vote ends the wait.
  const int changedBefore = watch->count(kTaskMsgActivityPlayersChanged);
  tap(*cell->voteBtn());
  ASSERT_TRUE(toastShown("投票成功"));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgActivityPlayersChanged) > changedBefore; }));
  // Stays -1 if the player is not found, which can't pass for a count.
  int stored = -1;
  Global::sendMessageSync(kTaskMsgReadActivityPlayers, base::Value("81010")).forEachItem([&](const base::Value& item) {
    auto p = item.objectAs<DMActivityPlayer>();
    if (p && p->record_id == record) stored = p->vote_count;
  });
  EXPECT_EQ(stored, before + 1) << "the server's new count is written to the store";
  EXPECT_EQ(screen->rawList().size(), 200u) << "and the list read again whole";
}

TEST_F(ActivityPlayersTest, RefusedVotesToastTheirTexts) {
  logIn("20001");
  auto screen = openPlayers("88124", "98124", Screen::kVotingBit);
  // The first three statuses have texts of their own and 3 gets the general failure text. All four
  // differ, so a toast left from the case before can't satisfy the next.
  const struct {
    int status;
    const char* toast;
  } cases[] = {{67, "您已经无票可投了"}, {59, "活动不存在或者已被删除"}, {467, "您已经投过他一票了~~"}, {3, "投票失败"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    screen->voteUserWithSelectUserId("701");
    // This answer comes first; the server's own later answer finds no vote pending.
    EXPECT_FALSE(screen->handleMessage(kTaskMsgCreditsAction270, c.status, base::Value()));
    EXPECT_TRUE(toastShown(c.toast));
  }
  // Gives the server's late answers time to arrive; none of them may replace the last refusal with
  // the success text.
  settle(1.0);
  EXPECT_NE(TabrinToast::instance()->msgLabel().text(), "投票成功");
}

TEST_F(ActivityPlayersTest, AnEndedActivityIsOneRankingWithoutButtons) {
  logIn("20001");
  auto screen = openPlayers("81004", "91004", Screen::kVotingBit, "1000");
  ASSERT_TRUE(waitFor([&] { return screen->displayList().size() == 12; }));
  EXPECT_TRUE(screen->expired());
  // The voting bit is set here too, so it is the end time alone that takes the vote away.
  EXPECT_FALSE(screen->canVote());
  EXPECT_FALSE(screen->canEdit());
  // Starts at 1 to compare each player with the one before; equal counts are allowed.
  for (std::size_t i = 1; i < screen->displayList().size(); ++i) {
    EXPECT_GE(screen->displayList()[i - 1]->vote_count, screen->displayList()[i]->vote_count);
  }
  auto& table = *screen->tableView();
  EXPECT_EQ(table.numberOfSections(), 1u);
  EXPECT_TRUE(table.sectionIndexTitles().empty());
  auto cell = std::dynamic_pointer_cast<UserInfoCell>(table.cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->voteBtn());
  EXPECT_EQ(cell->style(), UserInfoCell::kStyleArrow);
  EXPECT_TRUE(cell->gestureRecognizers().empty()) << "no long press to remove";
  EXPECT_TRUE(screen->tabrinNavigationItem()->rightBarItems().empty());
}

}  // namespace
}  // namespace activity_players_test
