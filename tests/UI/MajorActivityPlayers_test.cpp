// The players board of a campus-wide event against the demo server: the sample event's whole
// list in one request, its days newest first with the first three of each
// marked, the vote-button rule on the sample's promoted and announced players, a vote and the
// refusals, a failed list, and a row opening that player's posts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Activity/Controllers/ActivityMessageListController.h"
#include "UI/Activity/Controllers/MajorActivityUserController.h"
#include "UI/Activity/Models/MajorActivityUser.h"
#include "UI/Activity/Views/MajorActivUserCell.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace major_activity_players_test {
namespace {

using Screen = MajorActivityUserController;
// Holds the id the tests log in with and the activityId that openBoard sets; a change to either
// must be made here too, or requestsTo finds nothing.
constexpr const char* kBoardPath = "/20001/campus/activity/1001/81006/compete/users";

class MajorActivityPlayersTest : public apptest::DemoAppTest {
 protected:
  // Opens the board as a script call would, with the activity inside a dictionary. The end time is
  // text in milliseconds. The list comes from a request, so callers still have to wait for dayArr
  // before they read rows.
  std::shared_ptr<Screen> openBoard(const std::string& endTime) {
    auto activity = base::make<DMActivity>();
    activity->activityId = base::Value("81006");
    activity->groupId = base::Value("91006");
    activity->endTime = base::Value(endTime);
    auto screen = base::make<Screen>();
    screen->initWithJS(base::Value::dictionary({{"activity", base::Value(activity)}}));
    app.navigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Waits for the text, because the toast follows a reply that may not have arrived yet. The toast
  // is one shared instance, so only its latest text can be seen.
  bool toastShown(const std::string& text) {
    return waitFor([&] { return TabrinToast::instance()->msgLabel().text() == text; });
  }
  // A day that is not on the board makes at() throw, which fails the test rather than passing as
  // an empty list.
  static std::vector<std::string> namesOfDay(const Screen& screen, const std::string& day) {
    std::vector<std::string> names;
    for (const auto& u : screen.userArrOfDayDic().at(day)) names.push_back(u->user_name);
    return names;
  }
  // Every row as the board loads it, by player name, each in a cell of its own.
  static std::map<std::string, std::shared_ptr<MajorActivUserCell>> cellsByName(const Screen& screen) {
    // The table hands out cells only for rows on screen, so this builds one for each row of each
    // day, with the same inputs whatever the scroll position. The map is keyed by name: two
    // players of one name would leave a single entry, which the count of 16 in the first test
    // would reveal.
    std::map<std::string, std::shared_ptr<MajorActivUserCell>> cells;
    for (const auto& day : screen.dayArr()) {
      const auto& users = screen.userArrOfDayDic().at(day);
      for (std::size_t row = 0; row < users.size(); ++row) {
        auto cell = base::make<MajorActivUserCell>(Screen::kCellIdentifier);
        // The row within the day decides the kind of cell, so the index must restart at 0 for each
        // day.
        cell->loadData(users[row], MajorActivUserCell::kindForRow(row), screen.maxPromotion(), screen.isActiveOver());
        cells[users[row]->user_name] = cell;
      }
    }
    return cells;
  }
};

TEST_F(MajorActivityPlayersTest, TheWholeListByDayThenAVoteAndAPlayersPosts) {
  logIn("20001");
  auto screen = openBoard("1898640000000");
  // The board fills only when the reply has come, and the checks below read rows straight away.
  ASSERT_TRUE(waitFor([&] { return screen->dayArr().size() == 4; }));
  EXPECT_FALSE(screen->isActiveOver());
  // Read after the days have arrived, so a second request made to fetch the rest of the list would
  // be counted as well.
  auto lists = requestsTo(kBoardPath);
  ASSERT_EQ(lists.size(), 1u) << "one request for the whole list";
  EXPECT_EQ(lists[0].queryValue("limit"), "2000");
  EXPECT_EQ(lists[0].queryValue("after"), "1");

  // 27 December first; the disabled player of 23 December opens no day.
  EXPECT_EQ(screen->dayArr(), (std::vector<std::string>{"20291227", "20291226", "20291225", "20291224"}));
  EXPECT_EQ(namesOfDay(*screen, "20291225"), (std::vector<std::string>{"张思远", "刘一诺", "Zoë", "赵雨桐", "孙嘉怡"}))
      << "by votes; the tie keeps the server's order (the newer entry first)";
  EXPECT_EQ(screen->maxPromotion(), 1);

  auto& table = *screen->userTableView();
  // The cast gives null for a missing cell or one of another class, and the assert below stops the
  // test before either is used.
  auto leader = std::dynamic_pointer_cast<MajorActivUserCell>(table.cellForRowAtIndexPath({0, 0}));
  auto second = std::dynamic_pointer_cast<MajorActivUserCell>(table.cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(leader && second);
  // The labels are taken from the day key: "20291227" gives month 12 and day 27.
  EXPECT_EQ(leader->monthLabel()->text(), "12月");
  EXPECT_EQ(leader->dayLabel()->text(), "27日");
  auto image = controls_test::renderScreen("campus-event-players");
  ASSERT_TRUE(image);
  // Converting to a null view gives window coordinates, which are those of the screen image.
  const gfx::Rect strip = leader->strip()->convertRectToView(leader->strip()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::probe(*image, strip.x() + 8, strip.y() + 5).near(36, 119, 146))
      << controls_test::probe(*image, strip.x() + 8, strip.y() + 5) << ": the leader's strip";
  EXPECT_TRUE(controls_test::hasInk(*image, strip, 255, 255, 255, 60)) << "the leader's white name";
  const gfx::Rect mark = second->rankMark()->convertRectToView(second->rankMark()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, mark, 0xa8, 0xb4, 0xc0, 40)) << "the second place's mark";
  const gfx::Rect name = second->nameLable()->convertRectToView(second->nameLable()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, name, 85, 85, 85, 60)) << "the second place's name";

  const auto cells = cellsByName(*screen);
  ASSERT_EQ(cells.size(), 16u);
  for (const auto& day : screen->dayArr()) {
    const auto& users = screen->userArrOfDayDic().at(day);
    for (std::size_t row = 0; row < users.size(); ++row) {
      const auto& cell = *cells.at(users[row]->user_name);
      SCOPED_TRACE(day + " " + users[row]->user_name);
      // Each day's first row has the strip, the next two have a rank mark, and later rows have
      // neither. The five players of 20291225 cover all three kinds.
      EXPECT_EQ(cell.strip() != nullptr, row == 0);
      EXPECT_EQ(cell.rankMark() != nullptr, row == 1 || row == 2);
    }
  }
  // The vote button and the promotion label are checked separately, since neither follows from the
  // other: 周子轩 can be voted for without a label, and 林晓雨 has the label but no button.
  const struct {
    const char* name;
    bool voteShown;
    bool promoted;
  } rows[] = {
      {"郑宇航", true, true},    // the first day's promoted leader
      {"周子轩", true, false},   // an even promotion: entered after the announcement
      {"张思远", true, true},    // promoted as the first day's leader, before the announcement
      {"Zoë", false, false},     // entered before the announcement
      {"刘一诺", true, false},   // after it
      {"林晓雨", false, true},   // promoted, but not as the first day's leader
      {"王浩然", false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const auto& cell = *cells.at(r.name);
    // A button that is not offered is still there with alpha 0, so it can be read for each row
    // without a null check.
    EXPECT_EQ(cell.voteBtn()->alpha(), r.voteShown ? 1.0 : 0.0);
    EXPECT_EQ(cell.promotionLabel() != nullptr, r.promoted);
  }

  leader = std::dynamic_pointer_cast<MajorActivUserCell>(table.cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(leader);
  tap(*leader->voteBtn());
  ASSERT_TRUE(toastShown("投票成功"));
  // This sees only that the second request was sent. The new count needs the wait below, as the
  // reply comes later.
  ASSERT_TRUE(waitFor([&] { return requestsTo(kBoardPath).size() == 2; })) << "the list asked for again";
  ASSERT_TRUE(waitFor([&] { return screen->userAtIndexPath({0, 0})->vote_count == 132; }));

  // The reload may have put another cell in this row, so the one tapped before is not used again.
  leader = std::dynamic_pointer_cast<MajorActivUserCell>(table.cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(leader);
  tap(*leader->nameLable());
  ASSERT_TRUE(waitFor([&] { return app.topClass() == "ActivityMessageListController"; }));
  auto posts = std::dynamic_pointer_cast<ActivityMessageListController>(app.navigation()->topViewController());
  ASSERT_TRUE(posts);
  EXPECT_EQ(posts->title(), "郑宇航的帖子");
  // Compared with the model of the tapped row, so opening the posts of a neighbouring player would
  // fail. The group comes from the activity given to openBoard.
  EXPECT_EQ(posts->userID(), screen->userAtIndexPath({0, 0})->user_id);
  EXPECT_EQ(posts->groupID(), "91006");
}

TEST_F(MajorActivityPlayersTest, VoteStatusesAndAFailedList) {
  logIn("20001");
  auto screen = openBoard("1898640000000");
  ASSERT_TRUE(waitFor([&] { return screen->dayArr().size() == 4; }));
  // Only 67 has a message of its own; the other refusals, and -1, share the general one.
  const struct {
    int status;
    const char* toast;
  } votes[] = {{67, "您已经无票可投了"}, {59, "投票失败"}, {467, "投票失败"}, {-1, "投票失败"}};
  for (const auto& v : votes) {
    SCOPED_TRACE(v.status);
    // The reply is handed straight to the screen, so no vote reaches the server and the request
    // count below stays that of the opening load.
    EXPECT_FALSE(screen->handleMessage(kTaskMsgCreditsAction270, v.status, base::Value()));
    EXPECT_TRUE(toastShown(v.toast));
  }
  // A reload sent by mistake would come after the reply, so time has to pass before the count of
  // one means anything.
  settle(1.0);
  EXPECT_EQ(requestsTo(kBoardPath).size(), 1u) << "a refused vote reads nothing again";

  // A web page's reply of the same task is not the board's list.
  const base::Value other = base::Value::dictionary(
      {{"VxUploadModule_url", "https://api/20001/campus/activity/1001/81006/info"},
       {"competeUsers", base::Value::dictionary({{"users", base::Value::array()}})}});
  // The reply has status 0 and an empty list of users, so taking it for the board's own would
  // clear all four days.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgActivityWebOther, 0, other));
  EXPECT_EQ(screen->dayArr().size(), 4u);
  EXPECT_FALSE(screen->handleMessage(kTaskMsgActivityWebOther, -1, base::Value()));
  EXPECT_TRUE(toastShown("亲,网络超时,请等会再试!"));
  EXPECT_EQ(screen->dayArr().size(), 4u) << "a failed list keeps the board";
}

TEST_F(MajorActivityPlayersTest, AnEventEndingNowShowsNoVoteButton) {
  logIn("20001");
  // Rounded down to a whole second, the end is never later than the clock it was read from: 1000.7
  // s gives 1000000 ms. The board must count an event as over from that moment on.
  const long long now = static_cast<long long>(std::floor(TabrinNetClock::networkTime())) * 1000;
  auto screen = openBoard(std::to_string(now));
  ASSERT_TRUE(waitFor([&] { return screen->dayArr().size() == 4; }));
  EXPECT_TRUE(screen->isActiveOver());
  // Includes the rows that do offer a vote while the event is running, so the end time has to
  // override the promotion rule.
  for (const auto& [name, cell] : cellsByName(*screen)) EXPECT_EQ(cell->voteBtn()->alpha(), 0.0) << name;
}

}  // namespace
}  // namespace major_activity_players_test
