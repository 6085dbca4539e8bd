// The lists of a contestant's page, each inside a real page against the demo server: the tab
// base's sections, empty rows and footer hand-over between two lists; the fans list with its
// paging markers and the viewer's own follow; the gifts list, newest first, counting the
// viewer's flowers and ignoring a reply of the wrong shape; the fan messages read back from the
// store, a long message cut to 198 characters within five lines and a writer without name or
// avatar shown with the stand-ins.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/DAO/SingerActivityDao.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Credits/Views/ReceiveGiftView.h"
#include "UI/Space/Controllers/LeaveMessageDetailController.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/SingerCompetition/Controllers/SingerDetailFansListTabController.h"
#include "UI/SingerCompetition/Controllers/SingerDetailGiftListTabController.h"
#include "UI/SingerCompetition/Controllers/SingerDetailLeaveMessageTabController.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerFansCell.h"
#include "UI/SingerCompetition/Views/SingerGiftCell.h"
#include "UI/SingerCompetition/Views/SingerLeaveMessageCell.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

// A list whose rows, empty text and requests the test sets.
class ContestTabsProbeTab : public SingerDetailTabController {
  BASE_DECLARE_CLASS(ContestTabsProbeTab)

 public:
  // Set, it makes the empty row a plain label of that text; left unset, the row becomes a tip view
  // that configEmptyTip fills.
  std::optional<std::string> emptyText;
  // The request overrides only count their calls and send nothing, so a probe's rows change only
  // when the test changes them.
  int requests = 0;
  int olderRequests = 0;
  int selected = 0;
  int tipsConfigured = 0;
  void requestTabData() override { ++requests; }
  void requestTabDataBefore() override { ++olderRequests; }
  // The probe's rows are plain objects without content to measure, so one fixed height serves them
  // all.
  double heightForDataCellAtIndexPath(const ui::IndexPath&) override { return 44; }
  void didSelectAtDataCellAtIndexPath(const ui::IndexPath&) override { ++selected; }
  std::optional<std::string> dataEmptyString() const override { return emptyText; }
  void configEmptyTip(EmptyTipView& tip) override {
    ++tipsConfigured;
    tip.label().setText("probe tip");
  }
};
BASE_REGISTER_CLASS(ContestTabsProbeTab, SingerDetailTabController)

// The page with the lists under test: probes in slots 0 and 2 (when asked), the real lists by
// the names the tabbed page gives them.
class ContestTabsTestPage : public SingerDetailViewController {
  BASE_DECLARE_CLASS(ContestTabsTestPage)

 public:
  // openPage sets this before the page is initialised and pushed, because
  // tabControllerClassAtIndex picks its classes by it on each call.
  bool probes = false;
  // Returns null for a slot that has no list here. With probes on, slots 0 and 2 share one class
  // but become two separate controllers, which is what the hand-over test needs.
  const base::Class* tabControllerClassAtIndex(int index) const override {
    if (probes) return index == 0 || index == 2 ? ContestTabsProbeTab::staticClass() : nullptr;
    // The position in this array is the tab index: 1 is fans, 2 is gifts, 3 is fan messages. Slot
    // 0 stays empty, so the tests of the real lists start with a show() of their own tab.
    static const char* const kNames[] = {nullptr, "SingerDetailFansListTabController",
                                         "SingerDetailGiftListTabController",
                                         "SingerDetailLeaveMessageTabController"};
    // The range is checked before the array is read, and the null name before the class lookup, so
    // an index such as -1, 0 or 4 yields null instead of reaching either.
    return index >= 0 && index < 4 && kNames[index] ? base::Class::named(kNames[index]) : nullptr;
  }
};
BASE_REGISTER_CLASS(ContestTabsTestPage, SingerDetailViewController)

namespace contest_player_tabs_test {
namespace {

using base::Value;
constexpr const char* kZone = "72073";    // a singer-contest school zone; 20002 plays in it
constexpr const char* kPlayer = "20002";

// Every test logs in first, then opens a page, then shows a tab. The page goes onto the app's real
// navigation stack, so requests, bus messages and layout run as they do in use.
class ContestPlayerTabsTest : public apptest::DemoAppTest {
 protected:
  // Pushes a page for the given player in kZone and lets it settle. Showing a list is left to the
  // caller, so request logs can be cleared and baselines taken around it.
  std::shared_ptr<ContestTabsTestPage> openPage(const std::string& player, bool probes = false) {
    auto page = base::make<ContestTabsTestPage>();
    page->probes = probes;
    auto user = base::make<DMTelecomUser>();
    user->entity = UserInfo::userInfoWithUserID(player, "演示同学乙", "/files/avatar_20002.jpg");
    user->telecom_user_id = player;
    page->initWithTelecomUser(user, kZone);
    app.navigation()->pushViewController(page, false);
    settle();
    return page;
  }
  // Selects the tab first and then fetches its controller. The result is null when the slot holds
  // no controller or one of another type, which is why callers assert it before the first use.
  template <class Tab>
  std::shared_ptr<Tab> show(ContestTabsTestPage& page, int index) {
    page.didSelectTabAtIndex(index);
    return std::dynamic_pointer_cast<Tab>(page.tabControllerAtIndex(index));
  }
  // The URL prefix for the results built by hand. The lists tell by the URL whom a result belongs
  // to, so these have to look like the URLs of real requests.
  static std::string api() { return ApiURL::user("", {}); }
  // A result as the bus hands it to every open screen; returns once it went round.
  void broadcast(int type, int result, const Value& arg) {
    // Counted before sending, so that an earlier message of the same type, such as the list's own
    // first load, cannot satisfy the wait below.
    const int seen = watch->count(type);
    Global::sendMessageToControllers(type, result, arg);
    // A failed assertion here returns from this helper only; the calling test carries on and fails
    // at its own checks.
    ASSERT_TRUE(waitFor([&] { return watch->count(type) > seen; }));
    settle(0.1);
  }
  // The smallest result a list can match: only the request's URL. Tests add a body such as
  // "followUsers" or "myspace" where the handler needs one.
  static Value urlResult(const std::string& url) { return Value::dictionary({{"VxUploadModule_url", Value(url)}}); }
};

// ---- the tab base -------------------------------------------------------------------------

TEST_F(ContestPlayerTabsTest, TheEmptyRowIsTextOrTipAndGoesWithTheFirstRow) {
  // One probe list goes through three states on the same table: empty with a text, empty with a
  // tip, and one data row.
  logIn("20001");
  auto page = openPage(kPlayer, true);
  auto tab = show<ContestTabsProbeTab>(*page, 0);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->requests, 1);  // the first page is asked for as soon as the list exists
  auto& table = *page->tableView();
  struct Case {
    std::optional<std::string> text;
    double height;
  };
  // The text case runs first and the tip second on the same list, so the second pass also shows
  // that the label of the first is gone from the row.
  for (const Case& c : {Case{std::string("没有"), 60}, Case{std::nullopt, 150}}) {
    tab->emptyText = c.text;
    // Changing emptyText alone does not reach the table; the list has to be told to update. The
    // layout after it creates the cell that is fetched below.
    tab->updateTable();
    table.layoutIfNeeded();
    ASSERT_EQ(table.numberOfSections(), 2u);
    EXPECT_EQ(table.numberOfRowsInSection(0), 0u);
    ASSERT_EQ(table.numberOfRowsInSection(1), 1u);
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath(1, 0)).height(), c.height);
    auto cell = table.cellForRowAtIndexPath(ui::IndexPath(1, 0));
    ASSERT_TRUE(cell);
    const auto& parts = cell->contentView().subviews();
    ASSERT_EQ(parts.size(), 1u) << "the row is rebuilt, never stacked";
    if (c.text) {
      auto label = std::dynamic_pointer_cast<ui::Label>(parts[0]);
      ASSERT_TRUE(label);
      EXPECT_EQ(label->text(), *c.text);
    } else {
      auto tip = std::dynamic_pointer_cast<EmptyTipView>(parts[0]);
      ASSERT_TRUE(tip);
      EXPECT_EQ(tip->label().text(), "probe tip");
    }
  }
  // Tapping the empty row only takes its selection away.
  tab->didSelectRowAtIndexPath(table, ui::IndexPath(1, 0));
  EXPECT_EQ(tab->selected, 0);

  // The row is pushed straight into the array, as a reply handler would do, so the table has to be
  // updated by hand. A bare object is enough, because the probe never looks into it.
  tab->dataArray().push_back(std::make_shared<base::Object>());
  tab->updateTable();
  EXPECT_EQ(table.numberOfRowsInSection(0), 1u);
  EXPECT_EQ(table.numberOfRowsInSection(1), 0u);
  // A tap in section 0 reaches the subclass hook, while the same call for section 1 above did not.
  tab->didSelectRowAtIndexPath(table, ui::IndexPath(0, 0));
  EXPECT_EQ(tab->selected, 1);
}

TEST_F(ContestPlayerTabsTest, ABackgroundListChangesSilentlyAndTheFooterFollowsTheShownList) {
  // Two probes share the page's one table and one footer. Each keeps its own rows and its own end
  // flag, and only the shown one may touch the shared views.
  logIn("20001");
  auto page = openPage(kPlayer, true);
  auto first = show<ContestTabsProbeTab>(*page, 0);
  auto second = show<ContestTabsProbeTab>(*page, 2);
  ASSERT_TRUE(first && second);
  auto& table = *page->tableView();
  auto& footer = *table.loadMoreFooter();
  // Showing slot 2 sent slot 0 to the background; from here on "first" is hidden and "second" is
  // shown.
  EXPECT_FALSE(first->isDisplayed());
  EXPECT_TRUE(second->isDisplayed());

  // The list in the background: its rows and flag change, the table and the footer do not.
  first->dataArray().push_back(std::make_shared<base::Object>());
  // Two rows, so that the row count tells the lists apart: 2 means the table reads the first, 0
  // the second.
  first->dataArray().push_back(std::make_shared<base::Object>());
  first->updateTable();
  first->setNoMoreData(true);
  // The table still counts the rows of the shown, empty list, although the hidden one has just
  // called updateTable.
  EXPECT_EQ(table.numberOfRowsInSection(0), 0u);
  EXPECT_FALSE(footer.noMoreData());

  // The same value again does nothing, even while shown.
  footer.setNoMoreData(true);
  // The list's flag is already false, so this call must return early. The footer was set to true
  // by hand to make it visible: a setter that always passed its value on would turn it back to
  // false.
  second->setNoMoreData(false);
  EXPECT_TRUE(footer.noMoreData());
  footer.setNoMoreData(false);
  // Now the value really changes while the list is shown, so it has to reach the footer, which was
  // reset to false just before.
  second->setNoMoreData(true);
  EXPECT_TRUE(footer.noMoreData());

  // Switching clears the footer, then the new list's own flag goes in; pulls reach it.
  struct Step {
    int index;
    std::size_t rows;
    bool noMore;
  };
  // Both flags are true by now, so each step must end with the footer at true even though the
  // switch clears it. The first step also brings up the two rows and the flag that were set in the
  // background.
  for (const Step& s : {Step{0, 2, true}, Step{2, 0, true}, Step{0, 2, true}}) {
    page->didSelectTabAtIndex(s.index);
    EXPECT_EQ(table.numberOfRowsInSection(0), s.rows) << s.index;
    EXPECT_EQ(footer.noMoreData(), s.noMore) << s.index;
  }
  // The last step left slot 0 on screen, so this changes a hidden list. Its false must appear in
  // the footer once slot 2 is shown, in place of the true that slot 0 had there.
  second->setNoMoreData(false);
  page->didSelectTabAtIndex(2);
  EXPECT_FALSE(footer.noMoreData());
  // The footer's callback is called directly instead of dragging the table; the shown list has to
  // turn it into one request for older rows.
  second->loadMoreTableFooterDidTriggerLoadMore(footer);
  EXPECT_EQ(second->olderRequests, 1);
  // The shown list is loading: a late reply of the list behind it does not end that.
  footer.startAnimatingWithScrollView(table);
  first->finishLoadMore();
  EXPECT_TRUE(footer.isLoading());
  second->finishLoadMore();
  EXPECT_FALSE(footer.isLoading());
  // The first list was shown three times in all, once at the start and twice in the steps, and
  // still made only the request of its creation.
  EXPECT_EQ(first->requests, 1) << "showing a list again asks for nothing";
}

// ---- fans ---------------------------------------------------------------------------------

TEST_F(ContestPlayerTabsTest, FansPageByTheirMarkersAndTheViewersFollowShowsOnThisListOnly) {
  logIn("20001");
  // Cleared after the login and before the page opens, so that the count below covers this page's
  // requests only.
  core.server().clearRequests();
  auto page = openPage(kPlayer);
  auto fans = show<SingerDetailFansListTabController>(*page, 1);
  ASSERT_TRUE(fans);
  ASSERT_TRUE(waitFor([&] { return !fans->dataArray().empty(); }));
  // The first id in the path is the viewer and the second the contestant whose fans are listed.
  // Exactly one request may go out for the first page.
  const auto asked = requestsTo("/20001/telecom/follow/20002/all");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("after"), "1");
  EXPECT_EQ(asked[0].queryValue("limit"), "50");
  EXPECT_EQ(asked[0].queryValue("activity_id"), kZone);
  auto& table = *page->tableView();
  // The table may hold no more and no fewer rows than the array, since both are used as the row
  // count further down.
  EXPECT_EQ(table.numberOfRowsInSection(0), fans->dataArray().size());
  EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath(0, 0)).height(), 60);
  const bool viewerListed = [&] {
    for (const auto& row : fans->dataArray())
      if (std::static_pointer_cast<DMSingerFan>(row)->userId() == "20001") return true;
    return false;
  }();
  if (viewerListed) {
    Global::sendMessage(kTaskMsgContestUnfollow, Value::array({Value(kPlayer), Value(kZone)}));
    ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgContestUnfollow) > 0; }));
  }
  const std::size_t before = fans->dataArray().size() - (viewerListed ? 1 : 0);
  ASSERT_EQ(fans->dataArray().size(), before);

  // The real follow, then results of the same and of other pages.
  Global::sendMessage(kTaskMsgContestFollow, Value::array({Value(kPlayer), Value(kZone)}));
  // The follow goes through the demo server and comes back as a result on the bus. The list then
  // adds the viewer itself, at the top, without loading the page again.
  ASSERT_TRUE(waitFor([&] { return fans->dataArray().size() == before + 1; }));
  EXPECT_EQ(std::static_pointer_cast<DMSingerFan>(fans->dataArray()[0])->userId(), "20001");
  EXPECT_EQ(table.numberOfRowsInSection(0), before + 1);
  struct Case {
    int type;
    std::string url;
    std::size_t rows;
  };
  const std::string follow = api() + "/telecom/follow/";
  // A result counts only if both the player in its path and its activity_id match this page.
  // Another player, zone 72072 or a missing activity_id leaves the viewer's row in place. Only the
  // full match takes it out, and a second one finds nothing left to remove.
  const std::vector<Case> cases = {
      {kTaskMsgContestFollow, follow + "20002/follow?activity_id=72073", before + 1},  // never twice
      {kTaskMsgContestFollow, follow + "20003/follow?activity_id=72073", before + 1},
      {kTaskMsgContestUnfollow, follow + "20002/follow?activity_id=72072", before + 1},
      {kTaskMsgContestUnfollow, follow + "20002/follow", before + 1},
      {kTaskMsgContestUnfollow, follow + "20002/follow?activity_id=72073", before},
      {kTaskMsgContestUnfollow, follow + "20002/follow?activity_id=72073", before},
  };
  // The cases run on one list and build on each other: the row added by the real follow stays
  // through the first four, and the fifth removes it. Reordering them changes the expected counts.
  for (const Case& c : cases) {
    broadcast(c.type, 0, urlResult(c.url));
    EXPECT_EQ(fans->dataArray().size(), c.rows) << c.url;
  }

  // Paging: nothing to ask before a reply gave "before"; then the stored marker goes out.
  table.layoutIfNeeded();
  // Only a laid-out table has cells to return, hence the layout just before; the cell's own
  // rectangles are used to find its parts in the rendered picture.
  auto cell = std::dynamic_pointer_cast<SingerFansCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  auto image = controls_test::renderScreen("contest-fans");
  ASSERT_TRUE(image);
  // Converting to a null view gives window coordinates, which are the ones the rendered screen is
  // probed in.
  const gfx::Rect line = cell->leftLine().convertRectToView(cell->leftLine().bounds(), nullptr);
  // Half a point inside the left edge, so that the probe lands within even a very thin line and
  // not on its border.
  EXPECT_TRUE(controls_test::probe(*image, line.minX() + 0.5, line.midY()).near(231, 224, 209))
      << controls_test::probe(*image, line.minX() + 0.5, line.midY());
  const gfx::Rect name = cell->nameLabel().convertRectToView(cell->nameLabel().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, name, 0, 0, 0, 60)) << "the name in black";
  EXPECT_TRUE(cell->functionBtn()->isHidden());

  ASSERT_TRUE(fans->before());
  // The older page uses the same path as the first one, so the log has to be empty for the count
  // of one to mean this request. What sets it apart is the "before" value.
  core.server().clearRequests();
  fans->requestTabDataBefore();
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgContestFansOlder) > 0; }));
  const auto older = requestsTo("/20001/telecom/follow/20002/all");
  ASSERT_EQ(older.size(), 1u);
  EXPECT_EQ(older[0].queryValue("before"), *fans->before());
}

TEST_F(ContestPlayerTabsTest, FansRepliesOfTheWrongShapeOrForAnotherPlayerKeepTheRows) {
  // Results built by hand are sent to a loaded fans list, to show which replies it takes in and
  // what each does to the rows and the end flag.
  logIn("20001");
  auto page = openPage(kPlayer);
  auto fans = show<SingerDetailFansListTabController>(*page, 1);
  ASSERT_TRUE(waitFor([&] { return !fans->dataArray().empty(); }));
  // The number of fans depends on the demo data, so expectations are given relative to what was
  // loaded.
  const std::size_t rows = fans->dataArray().size();
  const bool ended = fans->noMoreData();
  // The two URLs differ only in the player, so when the second is ignored, that can only be due to
  // the id in the path.
  const std::string list = api() + "/telecom/follow/20002/all?after=1&limit=50&activity_id=72073";
  const std::string other = api() + "/telecom/follow/20003/all?after=1&limit=50&activity_id=72073";
  struct Case {
    int type;
    std::string url;
    Value members;
    std::size_t rows;
    bool noMore;
  };
  // A Value that is not present. The loop below then leaves "members" out of the reply altogether,
  // which is different from sending an empty array.
  const Value none;
  const Value one = Value::array({Value::dictionary({{"entity", Value::dictionary({{"id", Value("9")}})}})});
  // The other player's reply changes nothing. An older page for this player is appended, rows + 1,
  // and its "all" ends the list. A first page without "members" replaces the rows with none and
  // reopens the list. It has to be last, because the check after the loop needs an empty list.
  const std::vector<Case> cases = {
      {kTaskMsgContestFans, other, one, rows, ended},
      {kTaskMsgContestFansOlder, list, one, rows + 1, true},
      {kTaskMsgContestFans, list, none, 0, false},
  };
  for (const Case& c : cases) {
    // "all" tells the list that no further page exists; it is what noMoreData is compared with
    // after each accepted reply.
    Value fansPage = Value::dictionary({{"all", Value(c.noMore)}});
    if (c.members.isPresent()) fansPage.set("members", c.members);
    Value reply = urlResult(c.url);
    reply.set("followUsers", fansPage);
    broadcast(c.type, 0, reply);
    EXPECT_EQ(fans->dataArray().size(), c.rows) << c.url;
    EXPECT_EQ(fans->noMoreData(), c.noMore) << c.url;
  }
  // Someone else's empty fans list offers the follow; the own page only says so.
  auto& table = *page->tableView();
  auto tip = std::dynamic_pointer_cast<EmptyTipView>(table.cellForRowAtIndexPath(ui::IndexPath(1, 0))->contentView().subviews()[0]);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->btn().titleForState(ui::kControlStateNormal), "关注Ta");
  // No text is given, which is what makes the tab base choose the tip view over a plain label.
  EXPECT_FALSE(fans->dataEmptyString());
}

// ---- gifts --------------------------------------------------------------------------------

TEST_F(ContestPlayerTabsTest, TwoFlowersMakeOneTopRowAndAListWithoutMyspaceChangesNothing) {
  logIn("20001");
  // The entries are keyed by gift id. 7301 and 7302 are used in the send results below; 7999 is
  // deliberately not entered here.
  CampusSingleton::sharedInstance()->activitySGiftDic().set("7301", Value(5));
  CampusSingleton::sharedInstance()->activitySGiftDic().set("7302", Value(20));
  core.server().clearRequests();
  auto page = openPage(kPlayer);
  auto gifts = show<SingerDetailGiftListTabController>(*page, 2);
  ASSERT_TRUE(gifts);
  ASSERT_TRUE(waitFor([&] { return !gifts->dataArray().empty(); }));
  const auto asked = requestsTo("/20001/telecom/72073/user/20002/giftlist");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("index"), "0");
  EXPECT_EQ(asked[0].queryValue("limit"), "50");
  // Taken once the first page is in. The demo data decides how many gifts that is, so the cases
  // count from here.
  const std::size_t served = gifts->dataArray().size();
  const int index = gifts->index();
  const bool noMore = gifts->noMoreData();

  // A reply without "myspace" (for this very list) changes nothing.
  broadcast(kTaskMsgContestPlayerGifts, 0,
                                   urlResult(api() + "/telecom/72073/user/20002/giftlist?index=0&limit=50"));
  EXPECT_EQ(gifts->dataArray().size(), served);
  EXPECT_EQ(gifts->index(), index);
  EXPECT_EQ(gifts->noMoreData(), noMore);

  // Start of the URL of a sent gift; the rest names the gift, the receiver, the zone and the count
  // type. The list works out its new row from these alone, as the results carry no body.
  const std::string to = api() + "/commodity/gift/";
  struct Case {
    std::string url;
    std::size_t rows;       // rows after
    std::string topName;    // the top row's gift
    int topCount;
  };
  // The first flower adds a row and the second only raises its count to 2. The kiss adds a row
  // above it. Another receiver, another zone, count_type 3 and the gift 7999 change nothing. The
  // last flower finds its row under the kiss, raises it to 3 and moves it to the top, so the row
  // count stays at served + 2.
  const std::vector<Case> cases = {
      {to + "7301/to/20002?credit=10&activity_id=72073&count_type=1", served + 1, "鲜花", 1},
      {to + "7301/to/20002?credit=10&activity_id=72073&count_type=1", served + 1, "鲜花", 2},
      {to + "7302/to/20002?credit=50&activity_id=72073&count_type=2", served + 2, "热吻", 1},
      {to + "7301/to/20003?credit=10&activity_id=72073&count_type=1", served + 2, "热吻", 1},
      {to + "7301/to/20002?credit=10&activity_id=72072&count_type=1", served + 2, "热吻", 1},
      {to + "7301/to/20002?credit=10&activity_id=72073&count_type=3", served + 2, "热吻", 1},
      {to + "7999/to/20002?credit=10&activity_id=72073&count_type=1", served + 2, "热吻", 1},
      {to + "7301/to/20002?credit=10&activity_id=72073&count_type=1", served + 2, "鲜花", 3},
  };
  // Each case starts from the list the one before left behind, so both the order and the running
  // counts matter.
  for (const Case& c : cases) {
    broadcast(kTaskMsgSendGiftWithCount, 0, urlResult(c.url));
    // Asserted, not expected: the lines below read row 0.
    ASSERT_EQ(gifts->dataArray().size(), c.rows) << c.url;
    auto top = std::static_pointer_cast<DMGift>(gifts->dataArray()[0]);
    EXPECT_EQ(top->name, c.topName) << c.url;
    EXPECT_EQ(top->giftCount, c.topCount) << c.url;
    // The giver is filled in from the logged-in viewer, since the result names only the receiver.
    EXPECT_EQ(top->student->user_id, "20001");
  }

  auto& table = *page->tableView();
  table.layoutIfNeeded();
  EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath(0, 0)).height(), 46);
  auto cell = std::dynamic_pointer_cast<SingerGiftCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  // The cell's sentence is assembled from the giver, this phrase, the count and the gift, so only
  // the fixed part is looked for.
  EXPECT_NE(cell->descLabel().contentStr().find("送了"), std::string::npos);
  auto image = controls_test::renderScreen("contest-gifts");
  ASSERT_TRUE(image);
  const gfx::Rect line = cell->descLabel().convertRectToView(cell->descLabel().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, line, 228, 187, 142, 40)) << "the count and the gift in gold";
  EXPECT_TRUE(controls_test::hasInk(*image, line, 0, 0, 0, 60)) << "the giver in black";

  // Tapping a gift on someone else's page opens nothing.
  const auto windows = ui::Application::sharedApplication().windows().size();
  gifts->didSelectRowAtIndexPath(table, ui::IndexPath(0, 0));
  settle(0.2);
  EXPECT_EQ(ui::Application::sharedApplication().windows().size(), windows);
}

TEST_F(ContestPlayerTabsTest, GiftPagesComeNewestFirstAndLongNamesAreCut) {
  // Builds one gift message. The gift itself is a JSON text inside "object_data", not a nested
  // dictionary, so the parser has to decode it a second time.
  const auto gift = [](const char* time, const char* id) {
    const std::string goods = std::string("{\"id\":\"") + id + "\",\"name\":\"鲜花\",\"time\":\"" + time + "\"}";
    return Value::dictionary(
        {{"content", Value::dictionary({{"publisher", Value("1")},
                                        {"content", Value::array({Value::dictionary(
                                                        {{"type", Value(24)}, {"object_data", Value(goods)}})})}})}});
  };
  const Value reply = Value::dictionary(
      {{"myspace", Value::dictionary({{"messages", Value::array({gift("100", "a"), gift("300", "b"), gift("200", "c")})},
                                      {"after", Value(3)},
                                      {"all", Value(true)}})}});
  // Parsing is tested without a page or a server, on a reply whose times are out of order: 100,
  // 300, 200.
  const SingerGiftsPage page = SingerGiftsPage::parse(reply);
  ASSERT_TRUE(page.listed);
  ASSERT_EQ(page.gifts.size(), 3u);
  // Newest first: 300, 200, then 100. The times stay strings in the model.
  EXPECT_EQ(page.gifts[0]->time, "300");
  EXPECT_EQ(page.gifts[1]->time, "200");
  EXPECT_EQ(page.after, 3);
  EXPECT_TRUE(page.all);
  // "listed" tells a reply without "myspace" from an empty page. Without it the list could not
  // leave its rows alone on such a reply.
  EXPECT_FALSE(SingerGiftsPage::parse(Value::dictionary({{"other", Value(1)}})).listed);

  struct Case {
    std::string name;
    std::string shown;
  };
  // Up to ten UTF-16 units are shown whole; a longer name keeps nine and gets three dots. In the
  // last case eight letters, one character of two units and an x make eleven. A cut after nine
  // would split that character, so it is dropped whole and eight letters remain.
  for (const Case& c : {Case{"一二三四五六七八九十", "一二三四五六七八九十"},
                        Case{"一二三四五六七八九十一", "一二三四五六七八九..."},
                        Case{"abcdefgh\xF0\x9F\x98\x80x", "abcdefgh..."}}) {
    auto user = UserInfo::userInfoWithUserID("9", c.name, "");
    EXPECT_EQ(SingerGiftCell::displayNameForUser(*user), c.shown) << c.name;
  }
}

// ---- fan messages -------------------------------------------------------------------------

TEST_F(ContestPlayerTabsTest, FanMessagesComeFromTheStoreCutLongTextAndStandInForAMissingWriter) {
  // This list shows what the local store holds, not the reply itself. The test therefore writes to
  // the store and waits for the list to follow.
  logIn("20001");
  auto page = openPage(kPlayer);
  auto messages = show<SingerDetailLeaveMessageTabController>(*page, 3);
  ASSERT_TRUE(messages);
  ASSERT_TRUE(waitFor([&] { return !messages->dataArray().empty(); }));

  // A save of this player's messages announces 2000051, and the list reads the store again.
  std::string long300;
  // Thirty times ten characters, 300 in all, well past the limit of 198.
  for (int i = 0; i < 30; ++i) long300 += "一二三四五六七八九十";
  // One message in the shape of a server reply. The owner is the page's player, so that the stored
  // record belongs to this list; name and avatar may be empty.
  const auto message = [](const char* id, const std::string& text, const char* name, const char* avatar, const char* time) {
    const Value items = Value::array({Value::dictionary({{"type", Value(0)}, {"message", Value(text)}})});
    return Value::dictionary({{"message", Value(id)},
                              {"owner", Value(kPlayer)},
                              {"message_type", Value(202)},
                              {"space_type", Value(0)},
                              {"content", Value::dictionary({{"publisher", Value("20005")},
                                                            {"name", Value(name)},
                                                            {"avatar", Value(avatar)},
                                                            {"time", Value(time)},
                                                            {"update", Value(time)},
                                                            {"content", items}})}});
  };
  const Value reply = Value::dictionary(
      {{"myspace", Value::dictionary({{"messages", Value::array({message("m1", long300, "写信人", "/files/avatar_20005.jpg", "1900000000002"),
                                                                 message("m2", "没留名字", "", "", "1900000000001")})},
                                      {"all", Value(true)}})}});
  SingerActivityDao().saveLeaveList(kTaskMsgContestFanMessagesStored, reply, kPlayer, true);
  // Gives the list's size for an id that is not there. On an empty list both ids would yield 0,
  // and the wait below would not accept that, since it wants m2 at 1.
  const auto rowOf = [&](const std::string& id) -> std::size_t {
    for (std::size_t i = 0; i < messages->dataArray().size(); ++i)
      if (std::static_pointer_cast<DMPersonalSpace>(messages->dataArray()[i])->messageId == id) return i;
    return messages->dataArray().size();
  };
  // Both saved messages must end up above those loaded before, m1 with the later time first. The
  // rows are then addressed by these positions.
  ASSERT_TRUE(waitFor([&] { return rowOf("m1") == 0 && rowOf("m2") == 1; }));

  auto& table = *page->tableView();
  table.layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<SingerLeaveMessageCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  const std::string shown = cell->contentMsgView()->contentStr();
  // Guards the substr below: with fewer than three bytes the unsigned subtraction would wrap
  // round.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  // Each of these characters is one UTF-16 unit but three bytes in UTF-8, so size() would not give
  // the limit. 198 kept units and three dots make 201.
  EXPECT_EQ(base::utf16Length(shown), 198u + 3);
  // The text is 62 narrower than the table. The measurements below agree with the cell only if
  // they wrap at the same width.
  const double width = table.frame().width() - 62;
  // The last argument is the line limit, and 0 means none. Measuring the same text both ways shows
  // that the cell's height comes from the five-line limit and not from the cut at 198.
  const double five = TTTabrinStyledTextLabel::getContentViewHeightWithContent(shown, width, 13.5, 5);
  const double all = TTTabrinStyledTextLabel::getContentViewHeightWithContent(shown, width, 13.5, 0);
  EXPECT_LT(five, all) << "the text is long enough to need the limit";
  EXPECT_NEAR(cell->contentMsgView()->frame().height(), five, 0.5);
  // Everything in the row except the text is fixed and adds up to 51, so the row grows with the
  // text alone.
  EXPECT_NEAR(table.rectForRowAtIndexPath(ui::IndexPath(0, 0)).height(), 36 + five + 5 + 10, 0.5);

  // The tall first row can push the second off the screen, and a table returns cells only for
  // visible rows. Here the second argument, 1, is the row.
  table.scrollToRowAtIndexPath(ui::IndexPath(0, 1), ui::TableViewScrollPosition::Middle, false);
  table.layoutIfNeeded();
  auto unnamed = std::dynamic_pointer_cast<SingerLeaveMessageCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(unnamed);
  auto record = unnamed->leaveMessage();
  EXPECT_EQ(unnamed->nameLabel().textLabel()->text(), "未知姓名");
  ASSERT_TRUE(unnamed->avatarBtn().user());
  EXPECT_EQ(unnamed->avatarBtn().user()->img, gfx::Image::named("face_default"));
  EXPECT_TRUE(record->name.empty()) << "the record keeps what the store holds";
  EXPECT_TRUE(record->avatar.empty());

  auto image = controls_test::renderScreen("contest-fan-messages");
  ASSERT_TRUE(image);
  const gfx::Rect face = unnamed->avatarBtn().convertRectToView(unnamed->avatarBtn().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, face, 0x9a, 0xa4, 0xad, 20)) << "the default face";
  const gfx::Rect text = cell->contentMsgView()->convertRectToView(cell->contentMsgView()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, text, 128, 128, 128, 50)) << "the text in grey";
}

TEST_F(ContestPlayerTabsTest, TheEndOfTheMessagesListStopsTheFooterAndASentMessageAsksAgain) {
  // The contestant looks at the own page here, so viewer and player are the same id, and it
  // appears twice in the request's path.
  logIn("20002");
  core.server().clearRequests();
  auto page = openPage(kPlayer);
  auto messages = show<SingerDetailLeaveMessageTabController>(*page, 3);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgContestFanMessages) > 0; }));
  const auto asked = requestsTo("/20002/myspace/message/202/20002");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("limit"), "50");
  // On the own page the empty list gives a text, so the base shows a label instead of a tip view.
  EXPECT_EQ(messages->dataEmptyString(), std::optional<std::string>("暂时还没有留言记录"));

  // An older page that carries only "all" and no "messages": the list has to take the end from it
  // although there is nothing to add.
  Value end = urlResult(api() + "/myspace/message/202/20002?before=0&limit=50");
  end.set("myspace", Value::dictionary({{"all", Value(true)}}));
  broadcast(kTaskMsgContestFanMessagesOlder, 0, end);
  EXPECT_TRUE(messages->noMoreData());
  // The list is on screen, so its flag must also have reached the shared footer.
  EXPECT_TRUE(page->tableView()->loadMoreFooter()->noMoreData());

  // The first load has already raised this count, so only a higher one proves that the sent
  // message caused another request.
  const int sent = watch->count(kTaskMsgContestFanMessages);
  broadcast(kTaskMsgContestantMessage, 0, Value::dictionary());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgContestFanMessages) > sent; }));
}

// ---- taps on the contestant's own page ----------------------------------------------------

TEST_F(ContestPlayerTabsTest, OnTheOwnPageTapsOpenTheFansSpaceTheMessageWithRepliesAndTheGiftPopup) {
  // Three taps in a row on one page. The page is brought back to the top after each pushed screen,
  // because the next check looks at the top controller.
  logIn(kPlayer);
  auto page = openPage(kPlayer);
  auto& table = *page->tableView();
  auto nav = app.navigation();

  auto fans = show<SingerDetailFansListTabController>(*page, 1);
  ASSERT_TRUE(waitFor([&] { return !fans->dataArray().empty(); }));
  // Taken before the tap, to compare the opened space with the row that was tapped.
  const auto fan = std::static_pointer_cast<DMSingerFan>(fans->dataArray()[0]);
  fans->didSelectRowAtIndexPath(table, ui::IndexPath(0, 0));
  // Opening the space takes a while, so the top controller is fetched and cast again at each poll.
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<SpaceContainerController>(nav->topViewController()) != nullptr; }));
  auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav->topViewController());
  ASSERT_TRUE(space->student());
  EXPECT_EQ(space->student()->user_id, fan->userId());
  EXPECT_EQ(space->student()->name, fan->entity->name) << "known before the space loads";
  // Pops to this page and not just by one level, so it works however many screens the tap pushed.
  nav->popToViewController(page, false);
  settle();

  auto messages = show<SingerDetailLeaveMessageTabController>(*page, 3);
  ASSERT_TRUE(waitFor([&] { return !messages->dataArray().empty(); }));
  messages->didSelectRowAtIndexPath(table, ui::IndexPath(0, 0));
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<LeaveMessageDetailController>(nav->topViewController()) != nullptr; }));
  EXPECT_TRUE(std::dynamic_pointer_cast<LeaveMessageDetailController>(nav->topViewController())->showReply())
      << "the contestant answers every message";
  nav->popToViewController(page, false);
  settle();

  auto gifts = show<SingerDetailGiftListTabController>(*page, 2);
  ASSERT_TRUE(waitFor([&] { return !gifts->dataArray().empty(); }));
  // Which kinds of gift the demo list holds, and where, is not fixed, so a row of each kind is
  // searched for. If there are several, the last one wins.
  std::optional<std::size_t> ordinary, festival;
  for (std::size_t i = 0; i < gifts->dataArray().size(); ++i) {
    const int attribute = std::static_pointer_cast<DMGift>(gifts->dataArray()[i])->attribute;
    (attribute == SingerDetailGiftListTabController::kFestivalItem ? festival : ordinary) = i;
  }
  // Checked only if the list has such an item; an ordinary gift, by contrast, is required further
  // down.
  if (festival) {
    const auto item = std::static_pointer_cast<DMGift>(gifts->dataArray()[*festival]);
    core.server().clearRequests();
    gifts->didSelectRowAtIndexPath(table, ui::IndexPath(0, *festival));
    // A festival item asks the server for its sum, by gift id in the path and by message id in the
    // query, so the tapped row has to supply both.
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/20002/commodity/" + item->giftId + "/sum").empty(); }));
    EXPECT_EQ(requestsTo("/20002/commodity/" + item->giftId + "/sum")[0].queryValue("message_id"), item->msgId);
    settle();
  }
  ASSERT_TRUE(ordinary);
  gifts->didSelectRowAtIndexPath(table, ui::IndexPath(0, *ordinary));
  // Declared outside the wait, because the search inside it leaves its find here for the last
  // check.
  std::shared_ptr<ReceiveGiftView> popup;
  ASSERT_TRUE(waitFor([&] {
    // The popup may hang at any depth under any window, so the whole view tree is walked with a
    // stack. Each poll starts afresh from the current windows, since the popup may come in a new
    // one.
    const auto windows = ui::Application::sharedApplication().windows();
    std::vector<std::shared_ptr<ui::View>> stack(windows.begin(), windows.end());
    while (!stack.empty() && !popup) {
      auto v = stack.back();
      stack.pop_back();
      popup = std::dynamic_pointer_cast<ReceiveGiftView>(v);
      for (const auto& sub : v->subviews()) stack.push_back(sub);
    }
    return popup != nullptr;
  }));
  // Pointers are compared: the popup has to show the very object of the tapped row, not a copy of
  // it.
  EXPECT_EQ(popup->gift(), gifts->dataArray()[*ordinary]);
}

}  // namespace
}  // namespace contest_player_tabs_test
