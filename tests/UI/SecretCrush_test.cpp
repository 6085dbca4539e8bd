// The secret-crush screen and its unlock panel: the panel's counts, tiles and avatar grid, the
// header the screen picks from the admirer count and the stored rows, the crush rows newest
// first, the unlock dialog and its outcomes (and no request without a stored price), the demo
// server's secret-crush book, and the whole road against the demo server with a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMRelation.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Relation/RelationCell.h"
#include "UI/Relation/RelationController.h"
#include "UI/Relation/RelationUnlockView.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/DemoPushAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tools/demo-server/RelationService.h"

namespace secret_crush_test {
namespace {

using base::Value;

// Every text shown in `view` and below it, in order.
void crushTexts(const ui::View& view, std::vector<std::string>& out) {
  // A hidden view takes its whole subtree out, so text on a panel that is built but not shown does
  // not count.
  if (view.isHidden()) return;
  if (auto* label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty()) out.push_back(label->text());
  if (auto* styled = dynamic_cast<const TTTabrinStyledTextLabel*>(&view)) out.push_back(styled->plainText());
  for (const auto& sub : view.subviews()) crushTexts(*sub, out);
}
std::vector<std::string> crushTexts(const ui::View& view) {
  std::vector<std::string> out;
  crushTexts(view, out);
  return out;
}
// The text must be the whole content of one label: "有 05 人暗恋我" does not match if it is split over
// two labels or has more around it.
bool crushShows(const ui::View& view, const std::string& text) {
  const auto all = crushTexts(view);
  return std::find(all.begin(), all.end(), text) != all.end();
}
// The x of each lock tile of a main panel.
std::vector<double> crushTileXs(const ui::View& panel) {
  // Lock tiles are told from the panel's other buttons by their exact size. Direct subviews alone
  // are looked at, in the order they were added, so the expected positions run left to right.
  std::vector<double> xs;
  for (const auto& sub : panel.subviews())
    if (dynamic_cast<ui::Button*>(sub.get()) && sub->frame().width() == RelationUnlockView::kTileWidth &&
        sub->frame().height() == RelationUnlockView::kTileHeight)
      xs.push_back(sub->frame().minX());
  return xs;
}
// The pointers are borrowed from the panel and hold no ownership, so they must not be used once
// the panel has dropped those avatars.
std::vector<TabrinAvatarButton*> crushAvatars(const ui::View& panel) {
  std::vector<TabrinAvatarButton*> out;
  for (const auto& sub : panel.subviews())
    if (auto* avatar = dynamic_cast<TabrinAvatarButton*>(sub.get())) out.push_back(avatar);
  return out;
}
// The dot is found as a label 10 wide. The button's own title label is left out, since it is a
// label too and could happen to have that width.
bool crushHasDot(const ui::Button& avatar) {
  for (const auto& sub : avatar.subviews())
    if (dynamic_cast<ui::Label*>(sub.get()) && sub.get() != avatar.titleLabel() && sub->frame().width() == 10) return true;
  return false;
}

// Values are text throughout, times and states included. State "0" gives the one-sided tip, "1"
// the mutual one, and "2" marks an admirer revealed by unlocking. The owner is the user that
// RelationScreenTest logs in.
Value crushRow(const std::string& id, const std::string& user, const std::string& name, const std::string& state,
               const std::string& update) {
  return Value::dictionary({{"_relation_id", id},
                            {"_relation_user_id", user},
                            {"_relation_name", name},
                            {"_relation_avatar", ""},
                            {"_relation_state", state},
                            {"_relation_update", update},
                            {"_relation_owner", "20001"}});
}

// Writes the callbacks into one list, so a test can check their order as well as their arguments.
class RecordingDelegate : public RelationUnlockViewDelegate {
 public:
  void turnToRelationController(ui::View&) override { calls.push_back("list"); }
  void backToMainRelationView(int count) override { calls.push_back(base::format("back %d", count)); }
  void unlockNewRelation(RelationUnlockView&) override { calls.push_back("unlock"); }
  void enterPersonViewWithTag(int index) override { calls.push_back(base::format("person %d", index)); }
  std::vector<std::string> calls;
};

// In type 0 the tile count is the hidden count held between 0 and 3: 7 gives three tiles, 2 gives
// two, -1 gives none. The total is padded to two digits, and 0 turns into "?". In type 3 the total
// picks between the two titles.
TEST(RelationUnlockPanel, MainPanelCountsAndTiles) {
  struct Case {
    int type, hidden, total;
    std::string count;  // "" for the all-revealed panel
    std::vector<double> tiles;
    std::string title;
  } cases[] = {
      {0, 0, 0, "有 ? 人暗恋我", {}, ""},
      {0, 7, 7, "有 07 人暗恋我", {2, 96, 190}, ""},
      {0, 1, 12, "有 12 人暗恋我", {97}, ""},
      {0, 2, 3, "有 03 人暗恋我", {34, 160}, ""},
      {0, 0, 5, "有 05 人暗恋我", {}, ""},
      {0, -1, 5, "有 05 人暗恋我", {}, ""},
      {3, 0, 0, "", {}, "亲,还没有人暗恋你,赶紧去活跃下吧~"},
      {3, 0, 4, "", {}, "亲,已经解开所有暗恋了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::format("type %d hidden %d total %d", c.type, c.hidden, c.total));
    auto panel = base::make<RelationUnlockView>(gfx::Rect(0, 0, 300, 170));
    panel->createRelationViewWithType(c.type, c.hidden, c.total);
    ASSERT_TRUE(panel->unlockMain());
    EXPECT_EQ(panel->unlockMain()->frame(), gfx::Rect(0, 0, 300, 170));
    // Positions depend on how many tiles there are: three start at 2 and stand 94 apart, while a
    // single one sits at 97, near the middle.
    EXPECT_EQ(crushTileXs(*panel->unlockMain()), c.tiles);
    if (!c.count.empty()) {
      EXPECT_TRUE(crushShows(*panel->unlockMain(), c.count)) << crushTexts(*panel->unlockMain())[0];
    }
    if (!c.title.empty()) {
      EXPECT_TRUE(crushShows(*panel->unlockMain(), c.title));
    }
    // The all-revealed panel leaves the count at 0 even when it is given a total of 4.
    EXPECT_EQ(panel->unlockListCount(), c.type == 0 ? c.total : 0);
  }
}

TEST(RelationUnlockPanel, ListPanelGridMarkAndTaps) {
  auto delegate = std::make_shared<RecordingDelegate>();
  auto panel = base::make<RelationUnlockView>(gfx::Rect(0, 0, 300, 240));
  panel->setDelegate(delegate);
  Value rows = Value::array();
  for (int i = 0; i < 5; ++i) rows.append(crushRow(std::to_string(i), std::to_string(30000 + i), i == 1 ? "" : "甲", "2", "1"));
  // Only list types build the list.
  panel->createRelationViewWithType(RelationUnlockView::kMainHidden, rows);
  // Both main types are given the same rows as the list type below, so it is the type and not
  // missing data that keeps the list from being built.
  panel->createRelationViewWithType(RelationUnlockView::kMainAllRevealed, rows);
  EXPECT_FALSE(panel->unlockListView());

  // Turned on before the list is built, so the first avatar is expected to have its dot from the
  // start.
  panel->setNewsUnlock(true);
  panel->createRelationViewWithType(RelationUnlockView::kListEntries, rows);
  const auto& list = *panel->unlockListView();
  EXPECT_TRUE(crushShows(list, "已经解开 05 个暗恋"));
  EXPECT_TRUE(crushShows(list, "女神")) << "a row without a name";
  const auto avatars = crushAvatars(list);
  ASSERT_EQ(avatars.size(), 5u);
  std::vector<gfx::Point> at;
  for (auto* a : avatars) at.push_back(a->frame().origin);
  const double top = avatars[0]->frame().minY();
  // Four avatars to a line, 71 apart: 5, 76, 147, 218. The fifth goes back to 5, one line of 92
  // lower. The top is taken from the first avatar, so the height of the title above the grid is
  // left open.
  EXPECT_EQ(at, (std::vector<gfx::Point>{{5, top}, {76, top}, {147, top}, {218, top}, {5, top + 92}}));
  EXPECT_TRUE(crushHasDot(*avatars[0]));
  EXPECT_FALSE(crushHasDot(*avatars[1]));

  // The second avatar goes first, because tapping the first one clears the mark and would leave
  // nothing to check. Both taps still reach the delegate.
  avatars[1]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(panel->newsUnlock()) << "the second avatar keeps the mark";
  avatars[0]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_FALSE(panel->newsUnlock());
  EXPECT_FALSE(crushHasDot(*avatars[0]));
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"person 1", "person 0"}));

  panel->createRelationViewWithType(RelationUnlockView::kListEmpty, Value::array());
  // The empty list says "0", not the padded "00" that "05" above might suggest. The view is asked
  // for again, as `list` and `avatars` belong to the earlier build.
  EXPECT_TRUE(crushShows(*panel->unlockListView(), "已经解开 0 个暗恋"));
  EXPECT_EQ(panel->unlockListCount(), 0);
}

// The store and the outbox as the screen sees them: rows kept here answer the synchronous
// reads; what the screen sends is recorded.
class CrushStore : public MessageHandle {
 public:
  // The three reads are answered at once and not recorded; everything else is recorded and gets an
  // empty Value. The replies to those have to be played by the test through handleMessage.
  Value handMessage(int type, Value arg, TaskHook) override {
    switch (type) {
      case kTaskMsgUnlockListByState: return withStates({arg.stringValue()});
      case kTaskMsgRelationsWithState: return withStates({"1", "2"});
      // A missing price is an empty Value, not 0, so the screen can tell "not stored" from a
      // price.
      case kTaskMsgActionCredits: return cost ? Value(*cost) : Value();
      default: sent.push_back({type, arg}); return {};
    }
  }
  // Keeps the stored order and does no sorting, so any newest-first order a test sees is the
  // screen's own work.
  Value withStates(const std::vector<std::string>& states) const {
    Value out = Value::array();
    for (std::size_t i = 0; i < rows.count(); ++i)
      if (std::find(states.begin(), states.end(), rows[i]["_relation_state"].stringValue()) != states.end())
        out.append(rows[i]);
    return out;
  }
  std::vector<Value> sentOf(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  Value rows = Value::array();
  // Kept as text, and it comes back in the request as "credit=30". Resetting it plays a store
  // without a price.
  std::optional<std::string> cost = std::string("30");
  std::vector<std::pair<int, Value>> sent;
};

class RelationScreenTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    auto account = base::make<DMAccount>();
    // This id turns up in the request addresses the tests check, and it has to be in the session
    // before a screen opens.
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
    // Registered before any screen opens, since opening already reads the store and sends the
    // first requests.
    Global::registerMessageHandle(store_);
    // The toast is one shared instance, so text left by an earlier test would otherwise be taken
    // for this one's.
    TabrinToast::instance()->msgLabel().setText("");
  }
  // Makes the screen through its class name. The check is an EXPECT because a fatal ASSERT cannot
  // be used in a function that returns a value.
  std::shared_ptr<RelationController> open() {
    auto screen = std::dynamic_pointer_cast<RelationController>(base::Class::named("RelationController")->createInstance());
    EXPECT_TRUE(screen);
    show(screen);
    return screen;
  }
  // Plays the server's answer in its nested form. `n` may be a number or text, and the cases below
  // use both.
  static void count(RelationController& screen, const Value& n) {
    screen.handleMessage(kTaskMsgAdmirerCount, 0, Value::dictionary({{"relations", Value::dictionary({{"count", n}})}}));
  }
  // The last entry of the stack is the panel on show. Take it afresh after a step that changes the
  // stack.
  static ui::View& top(RelationController& screen) { return *screen.headerStack().back(); }
  std::shared_ptr<CrushStore> store_ = std::make_shared<CrushStore>();
};

TEST_F(RelationScreenTest, OpeningAsksTheListThenTheCountAfterTheSave) {
  auto screen = open();
  EXPECT_EQ(store_->sentOf(kTaskMsgRelations).size(), 1u);
  const std::string listURL = store_->sentOf(kTaskMsgRelations)[0].stringValue();
  // Compares from the last "/20001/" on, so the server part of the address does not matter. If the
  // id is missing, rfind gives npos and substr throws, which fails the test as well.
  EXPECT_EQ(listURL.substr(listURL.rfind("/20001/")), "/20001/campus/relation");
  EXPECT_EQ(store_->sentOf(kTaskMsgRelationsByOwner).size(), 1u);
  // Nothing stored and no count yet: "?" without tiles, and no count asked before the save.
  EXPECT_TRUE(crushShows(top(*screen), "有 ? 人暗恋我"));
  EXPECT_TRUE(crushTileXs(top(*screen)).empty());
  EXPECT_TRUE(store_->sentOf(kTaskMsgAdmirerCount).empty());
  // The report of the finished save is what sets off the count request; before it the list of
  // those requests was empty.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgSaveRelations, 0, Value::array()));
  ASSERT_EQ(store_->sentOf(kTaskMsgAdmirerCount).size(), 1u);
  EXPECT_NE(store_->sentOf(kTaskMsgAdmirerCount)[0].stringValue().find("/20001/campus/relation/20001"), std::string::npos);

  // A result other than 0 for the count: the user gets a toast, and the count stays unset instead
  // of turning into 0.
  screen->handleMessage(kTaskMsgAdmirerCount, 1, Value());
  settle();
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), RelationController::kCountFailedToast);
  EXPECT_FALSE(screen->hasRelationCount());
}

// The hidden admirers are the count less the stored rows in states "1" and "2". "5" with one of
// each leaves 3 and three tiles; 2 with one of each leaves 0 and the all-revealed text; "12" with
// no rows leaves 12, drawn as three tiles.
TEST_F(RelationScreenTest, TheHeaderFollowsTheCountAndTheRevealedAdmirers) {
  struct Case {
    Value count;
    int mutual, unlocked;
    std::string shown;
    std::size_t tiles;
  } cases[] = {
      {Value(0), 0, 0, "亲,还没有人暗恋你,赶紧去活跃下吧~", 0},
      {Value("5"), 1, 1, "有 05 人暗恋我", 3},
      {Value(2), 1, 1, "亲,已经解开所有暗恋了", 0},
      {Value("12"), 0, 0, "有 12 人暗恋我", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    store_->rows = Value::array();
    // The two loops use different id prefixes and user numbers, so no mutual row can be taken for
    // a revealed one.
    for (int i = 0; i < c.mutual; ++i) store_->rows.append(crushRow("m" + std::to_string(i), "3100" + std::to_string(i), "乙", "1", "5"));
    for (int i = 0; i < c.unlocked; ++i) store_->rows.append(crushRow("u" + std::to_string(i), "3200" + std::to_string(i), "丙", "2", "6"));
    auto screen = open();
    count(*screen, c.count);
    EXPECT_TRUE(screen->isUnlockMainView());
    EXPECT_TRUE(crushShows(top(*screen), c.shown));
    EXPECT_EQ(crushTileXs(top(*screen)).size(), c.tiles);
    // The shown panel fills the content area of the header's frame.
    const auto* frame = dynamic_cast<TabrinContentView*>(top(*screen).superview());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->contentArea().origin, top(*screen).frame().origin);
  }
}

// With avatars the height is 60 plus 90 for each started line of four: 4 gives 150, 5 and 8 give
// 240, 9 gives 330. An empty list keeps the main panel's 170.
TEST_F(RelationScreenTest, TheListPanelGrowsByRowsOfFourAndGoesBack) {
  struct Case {
    int unlocked;
    double height;
    std::size_t avatars;
  } cases[] = {{0, 170, 0}, {4, 150, 4}, {5, 240, 5}, {8, 240, 8}, {9, 330, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    store_->rows = Value::array();
    // Stored oldest first: the list shows the latest first.
    for (int i = 0; i < c.unlocked; ++i)
      store_->rows.append(crushRow(std::to_string(i), std::to_string(32000 + i), base::format("人%d", i), "2",
                                   std::to_string(1400000000000LL + i)));
    auto screen = open();
    // Two more than are revealed, so in each case two stay hidden and the way back must show two
    // tiles.
    count(*screen, Value(c.unlocked + 2));
    // Goes through the real button, which tests the link from panel to screen too.
    screen->unlockView()->unlockBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    EXPECT_FALSE(screen->isUnlockMainView());
    ASSERT_EQ(screen->headerStack().size(), 2u);
    // Compares addresses: the view on top must be the panel's own list view, not another one like
    // it.
    EXPECT_EQ(&top(*screen), screen->unlockView()->unlockListView().get());
    EXPECT_EQ(screen->unlockViewHight(), c.height);
    EXPECT_EQ(top(*screen).frame().height(), c.height);
    EXPECT_EQ(crushAvatars(top(*screen)).size(), c.avatars);
    if (c.unlocked > 0) {
      // The update times grow with the index, so the last row stored must come first: with 9 rows
      // that is 人8.
      EXPECT_TRUE(crushShows(top(*screen), base::format("人%d", c.unlocked - 1)));
    }
    if (c.unlocked > 0) {
      EXPECT_EQ(screen->relationListArr()[0]["_relation_name"].stringValue(), base::format("人%d", c.unlocked - 1));
    }
    // Going back takes the list off the stack and brings the height back to 170, whatever the list
    // had grown to.
    screen->backToMainRelationView(0);
    EXPECT_TRUE(screen->isUnlockMainView());
    ASSERT_EQ(screen->headerStack().size(), 1u);
    EXPECT_EQ(top(*screen).frame().height(), 170);
    EXPECT_EQ(crushTileXs(top(*screen)).size(), 2u) << "two still hidden";
  }
}

TEST_F(RelationScreenTest, CrushRowsAreNewestFirstAndOpenTheSpace) {
  auto screen = open();
  Value rows = Value::array();
  rows.append(crushRow("1", "40001", "甲", "0", "1400000000000"));
  // As text "999" would sort above "1400000000000"; as a number it comes last. The longer times do
  // not fit in 32 bits, and rows 1 and 4 share a time to show that ties keep the order they came
  // in.
  rows.append(crushRow("2", "40002", "乙", "1", "999"));
  rows.append(crushRow("3", "40003", "丙", "0", "20000000000000"));
  rows.append(crushRow("4", "40004", "丁", "1", "1400000000000"));
  screen->handleMessage(kTaskMsgRelationsByOwner, 0, Value::array());
  EXPECT_TRUE(screen->relationArray().empty()) << "no rows change nothing";
  screen->handleMessage(kTaskMsgRelationsByOwner, 0, rows);
  std::vector<std::string> order;
  for (const auto& r : screen->relationArray()) order.push_back(r->user_id);
  EXPECT_EQ(order, (std::vector<std::string>{"40003", "40001", "40004", "40002"})) << "64-bit times, ties in order";

  auto& table = *screen->relationTableView();
  struct Case {
    std::size_t row;
    const char* tip;
    // Rows are places in the sorted list: 0 is user 40003 in state "0", while 2 and 3 are 40004
    // and 40002, both in state "1".
    bool mutualMark;
  } cases[] = {{0, RelationCell::kOneSidedTip, false}, {2, RelationCell::kMutualTip, true},
               {3, RelationCell::kMutualTip, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    auto cell = std::dynamic_pointer_cast<RelationCell>(screen->cellForRowAtIndexPath(table, ui::IndexPath(0, c.row)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->tipsLabel()->text(), c.tip);
    EXPECT_EQ(cell->statusImage()->isHidden(), !c.mutualMark);
    // Each panel links up to the one above; none hangs a second pair below it.
    EXPECT_FALSE(cell->bgView()->showDownLink());
    EXPECT_TRUE(cell->bgView()->showUpLink());
  }
  auto* footer = dynamic_cast<TabrinContentView*>(table.tableFooterView());
  ASSERT_TRUE(footer);
  EXPECT_TRUE(footer->showUpLink()) << "the footer links up to the last row";
  EXPECT_FALSE(footer->clipsToBounds()) << "and shows its linkers whole";
  EXPECT_EQ(table.frame().height(), table.contentSize().height) << "the page scrolls, not the table";

  // Row 1 of the sorted list is user 40001. Its relation id was stored as the text "1" and reaches
  // the space as a number.
  screen->didSelectRowAtIndexPath(table, ui::IndexPath(0, 1));
  settle();
  auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav_->topViewController());
  ASSERT_TRUE(space);
  EXPECT_EQ(space->student()->user_id, "40001");
  EXPECT_EQ(space->student()->relation_id, 1);
}

// A saved reveal closes the dialog and opens the list. A failed save, 250 and 96 close it and stay
// on the main panel, with a toast for 250 alone. With -1 or 7 the dialog stays open.
TEST_F(RelationScreenTest, UnlockingAsksThePriceAndEndsOnTheOutcome) {
  // One admirer is already revealed, so a count of 5 leaves four hidden and there are tiles to
  // unlock.
  store_->rows.append(crushRow("9", "40009", "戊", "2", "1400000000000"));
  struct Case {
    int type, result;
    bool closed, listShown;
    std::string toast;
  } cases[] = {
      {kTaskMsgSaveUnlockResult, 0, true, true, ""},
      {kTaskMsgSaveUnlockResult, 1, true, false, ""},
      {kTaskMsgRelationUnlock, 250, true, false, RelationController::kAllUnlockedToast},
      {kTaskMsgRelationUnlock, 96, true, false, ""},
      {kTaskMsgRelationUnlock, -1, false, false, ""},
      {kTaskMsgRelationUnlock, 7, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::format("%d/%d", c.type, c.result));
    // The store lives through all the cases, so its record is emptied to let each one expect
    // exactly one unlock request.
    store_->sent.clear();
    TabrinToast::instance()->msgLabel().setText("");
    auto screen = open();
    count(*screen, Value(5));
    ASSERT_FALSE(crushTileXs(top(*screen)).empty());
    screen->unlockNewRelation(*screen->unlockView());
    auto alert = screen->alertView();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->confirmbutton());
    alert->confirmbutton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    const auto sent = store_->sentOf(kTaskMsgRelationUnlock);
    ASSERT_EQ(sent.size(), 1u);
    auto action = sent[0].objectAs<CreditsAction>();
    ASSERT_TRUE(action);
    EXPECT_EQ(action->method, "PUT");
    EXPECT_NE(action->url.find("/20001/campus/relation/unlock?credit=30"), std::string::npos) << action->url;

    // The store merely recorded the request, so the outcome is handed to the screen here.
    screen->handleMessage(c.type, c.result, Value::dictionary({}));
    settle();
    EXPECT_EQ(screen->alertView() == nullptr, c.closed);
    EXPECT_EQ(!screen->isUnlockMainView(), c.listShown);
    if (c.listShown) {
      EXPECT_TRUE(screen->unlockView()->newsUnlock());
      EXPECT_EQ(screen->headerStack().size(), 2u);
      // A repeated success must not put a second list on top of the first: the stack stays at two.
      screen->handleMessage(kTaskMsgSaveUnlockResult, 0, Value::dictionary({}));
      EXPECT_EQ(screen->headerStack().size(), 2u) << "a second reveal while the list shows";
    }
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
    // After -1 and 7 the dialog is still up and has to be cancelled by hand; in the other cases it
    // has closed already.
    if (auto still = screen->alertView()) still->cancelButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    EXPECT_FALSE(screen->alertView()) << "closing forgets the dialog";
    settle();
  }
}

// Without a stored price the dialog only says so: nothing can be confirmed, and nothing is
// sent (no "credit=0").
TEST_F(RelationScreenTest, NoStoredPriceSendsNothing) {
  // Taken away before the screen opens, so no earlier read can have given it a price.
  store_->cost.reset();
  auto screen = open();
  count(*screen, Value(3));
  // -1 stands for "no price", which keeps it apart from a price of 0.
  EXPECT_EQ(screen->creditActionCount(), -1);
  screen->unlockNewRelation(*screen->unlockView());
  auto alert = screen->alertView();
  ASSERT_TRUE(alert);
  EXPECT_FALSE(alert->confirmbutton());
  // Called directly, past the dialog: the request itself has to refuse, not just the missing
  // button.
  screen->requestUnlockNewRelation();
  EXPECT_TRUE(store_->sentOf(kTaskMsgRelationUnlock).empty());
}

TEST(RelationBook, UnlocksAreCheckedAndCharged) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  // Without the variable the path is taken from the current directory, so the test then has to run
  // from the source root.
  const std::string fixture = std::string(root ? root : ".") + "/tools/demo-server/fixtures/relations.json";
  long long balance = 70;
  // The book gets the price and the account as callbacks. The second adds a signed amount and
  // returns the new balance; it holds `balance` by reference, so the test can watch it and top it
  // up.
  demo::RelationService book(fixture, [] { return std::optional<long long>(30); },
                             [&](const std::string&, long long delta) { return balance += delta; });
  EXPECT_EQ(book.admirerCount("20001"), 5);
  EXPECT_EQ(book.admirerCount("29999"), 0);
  struct Case {
    std::string credit, status;
    long long balanceAfter;
  } cases[] = {
      {"", "98", 70}, {"0", "98", 70}, {"31", "98", 70}, {"3O", "98", 70},
      {"30", "0", 40}, {"30", "0", 10}, {"30", "96", 10},
  };
  // The offered credit has to be exactly the price of 30: empty, "0", "31" and "3O" with a letter
  // O give "98" and charge nothing. Two good calls take 70 to 40 and then 10, and the third finds
  // too little left and gives "96".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.credit);
    const auto result = book.unlock("20001", c.credit);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(balance, c.balanceAfter);
    if (c.status == "0") {
      EXPECT_EQ(result.relation["state"].stringValue(), "2");
    }
  }
  // Enough for many more, so what ends the next calls is the lack of hidden admirers. The third
  // reveal costs 30, and the "250" after it costs nothing: 1000 less 30 is 970.
  balance = 1000;
  EXPECT_EQ(book.unlock("20001", "30").status, "0");
  EXPECT_EQ(book.unlock("20001", "30").status, "250") << "all three revealed";
  EXPECT_EQ(balance, 970);
  const Value rows = book.rows("20001");
  std::vector<std::string> unlocked;
  for (std::size_t i = 0; i < rows.count(); ++i)
    if (rows[i]["state"].stringValue() == "2") unlocked.push_back(rows[i]["user_id"].stringValue());
  // Three reveals were paid for, yet four rows are in state "2": one was already revealed in the
  // fixture.
  EXPECT_EQ(unlocked, (std::vector<std::string>{"20002", "20014", "20003", "20004"}));
  EXPECT_EQ(book.admirerCount("20001"), 5) << "revealing changes no count";
}

// Against the demo server: the list downloaded, saved and read back, the count asked after
// the save, the page drawn, and one admirer revealed for the stored price.
class RelationDemoTest : public apptest::DemoAppTest {
 protected:
  // Gives null until the home page exists, which is why the test waits on it after logging in.
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  }
  // Counts successful messages alone. When there is none it returns the size of the record, so a
  // missing step shows up as an index that is not below the size.
  std::size_t firstSeen(int type, std::size_t from) const {
    for (std::size_t i = from; i < watch->seen.size(); ++i)
      if (watch->seen[i].type == type && watch->seen[i].result == 0) return i;
    return watch->seen.size();
  }
};

TEST_F(RelationDemoTest, TheCrushesShowAndAnAdmirerIsRevealed) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  // Messages from the log-in lie before this place and are left out of the order check.
  const std::size_t before = watch->seen.size();
  auto screen = std::dynamic_pointer_cast<RelationController>(base::Class::named("RelationController")->createInstance());
  home()->navigationController()->pushViewController(screen, false);
  ASSERT_TRUE(waitFor([&] { return screen->hasRelationCount() && screen->relationArray().size() == 3; }));
  settle(1.0);
  const std::size_t listed = firstSeen(kTaskMsgRelations, before);
  // Each search starts where the last one ended, so a save seen before the download would not
  // count. If a step is missing, the later indexes all equal the size and the comparisons fail.
  const std::size_t saved = firstSeen(kTaskMsgSaveRelations, listed);
  const std::size_t counted = firstSeen(kTaskMsgAdmirerCount, saved);
  EXPECT_LT(listed, saved);
  EXPECT_LT(saved, counted);
  EXPECT_LT(counted, watch->seen.size());

  std::vector<std::string> rows;
  for (const auto& r : screen->relationArray()) rows.push_back(r->user_id + ":" + r->state);
  EXPECT_EQ(rows, (std::vector<std::string>{"20011:1", "20013:0", "20012:0"}));
  EXPECT_EQ(screen->relationCount(), "5");
  ASSERT_EQ(screen->headerStack().size(), 1u);
  // The count of 5 less one mutual and one revealed admirer leaves three hidden.
  EXPECT_EQ(crushTileXs(*screen->headerStack().back()).size(), 3u);
  EXPECT_EQ(screen->creditActionCount(), 30);

  // Puts the page at its top and lays it out before the picture, so this picture and the scrolled
  // one differ by a known offset.
  screen->mainScrollView()->setContentOffset(gfx::Point(0, 0));
  ui::Application::sharedApplication().keyWindow()->layoutIfNeeded();
  ASSERT_TRUE(waitUntilBarInReach(*screen->tabrinNavigationBar()));
  auto image = controls_test::renderScreen("secret-crushes");
  ASSERT_TRUE(image);
  const auto& header = *screen->headerStack().back();
  // Converting to a null view gives window coordinates, the ones the picture of the whole screen
  // is searched in.
  const gfx::Rect count = screen->unlockView()->relationCount()->convertRectToView(
      screen->unlockView()->relationCount()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, count, 181, 80, 57)) << "the count in its colour";
  const gfx::Rect tiles = header.convertRectToView(gfx::Rect(0, 60, 290, 100), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, tiles, 0x9a, 0x8a, 0x90, 30)) << "the lock tiles";
  auto firstRow = screen->relationTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 0));
  auto* cell = dynamic_cast<RelationCell*>(firstRow.get());
  ASSERT_TRUE(cell);
  const gfx::Rect heart = cell->heartTypeImage()->convertRectToView(cell->heartTypeImage()->bounds(), nullptr);
  // The heart can lie below the edge of the screen, where the picture has no pixels to check, so
  // it is looked at when it fits.
  if (heart.maxY() < gfx::Screen::bounds().height()) {
    EXPECT_TRUE(controls_test::hasInk(*image, heart, 0xdb, 0x25, 0x56)) << "the mutual heart";
  }

  // The bar at the top of the screen, 5 points under the status bar, where it stays while the
  // page scrolls under it: the same pixels over and around it, and its back item in reach.
  const auto bar = screen->tabrinNavigationBar();
  ASSERT_TRUE(bar);
  const gfx::Rect barRect = bar->convertRectToView(bar->bounds(), nullptr);
  EXPECT_EQ(barRect.minY(), 25);
  controls_test::expectLinkersWholeAcrossBar(*image, *screen);
  // Moves the page by 300 and takes a second picture to hold against the first.
  screen->mainScrollView()->setContentOffset(gfx::Point(0, 300));
  ui::Application::sharedApplication().keyWindow()->layoutIfNeeded();
  auto scrolled = controls_test::renderScreen("secret-crushes-scrolled");
  ASSERT_TRUE(scrolled);
  EXPECT_EQ(bar->convertRectToView(bar->bounds(), nullptr), barRect);
  // The points take in the middle of the bar, its back item, and two places above its top edge at
  // 25, with y 22 and 10. Page content showing through there would change between the pictures.
  controls_test::expectUnmovedPixels(*image, *scrolled,
                                     {{barRect.midX(), barRect.midY()}, {barRect.minX() + 25, barRect.midY()},
                                      {160, 22}, {1, barRect.midY()}, {160, 10}});
  EXPECT_TRUE(controls_test::fingerReaches(*ui::Application::sharedApplication().keyWindow(),
                                           gfx::Point(barRect.minX() + 25, barRect.midY()), *bar))
      << "the back item takes the tap";
  screen->mainScrollView()->setContentOffset(gfx::Point(0, 0));

  // Starts from the panel this time, so the way from the panel to the screen's dialog is covered
  // as well.
  screen->unlockView()->unlockNewRelation();
  auto alert = screen->alertView();
  ASSERT_TRUE(alert && alert->confirmbutton());
  alert->confirmbutton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  // The list opens after the server has answered and the result is saved, so the test has to wait
  // for it.
  ASSERT_TRUE(waitFor([&] { return !screen->isUnlockMainView(); }));
  settle();
  EXPECT_FALSE(screen->alertView());
  const auto puts = requestsTo("/20001/campus/relation/unlock");
  // One tap on confirm must make one request, as a second would charge again.
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].method, "PUT");
  EXPECT_EQ(puts[0].queryValue("credit"), "30");
  ASSERT_GE(screen->relationListArr().count(), 2u);
  EXPECT_EQ(screen->relationListArr()[0]["_relation_user_id"].stringValue(), "20014") << "the new admirer first";
  const auto avatars = crushAvatars(*screen->headerStack().back());
  // The admirer revealed in the fixture and the new one. The dot belongs to the new one, which
  // sorts first.
  ASSERT_EQ(avatars.size(), 2u);
  EXPECT_TRUE(crushHasDot(*avatars[0]));
  EXPECT_FALSE(crushHasDot(*avatars[1]));
}

// A crush pushed by the server is saved by the root and the open list reads it back.
class RelationPushTest : public apptest::DemoPushAppTest {};

TEST_F(RelationPushTest, APushedCrushJoinsTheOpenList) {
  logIn("20001");
  // The push comes over this connection, so nothing is sent until it is authenticated.
  ASSERT_TRUE(waitFor([] { return XMPPConnetHandle::sharedInstance()->isXmppAuthenticated(); }));
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto screen = std::dynamic_pointer_cast<RelationController>(base::Class::named("RelationController")->createInstance());
  home->navigationController()->pushViewController(screen, false);
  // Waits for the three downloaded rows, so that the fourth can come from the push alone.
  ASSERT_TRUE(waitFor([&] { return screen->relationArray().size() == 3; }));
  // Its own sender, beside the demo's: the app takes pushes from the push account only.
  demo::PushSender sender({"127.0.0.1", prosody_->port(), "push", "pw-push"});
  std::string error;
  ASSERT_TRUE(sender.connect(kPushLoginCap, &error)) << error;
  // The time has to be later than those of the stored rows, as the test expects the new row at the
  // top.
  ASSERT_TRUE(sender.push("20001", "rl",
                          Value::dictionary({{"id", "83001"}, {"user_id", "20005"}, {"name", "新同学"},
                                             {"avatar", "/files/avatar_20005.jpg"}, {"state", "1"},
                                             {"update", "1400900000000"}})));
  // Nothing here asks the screen to reload: the saved push has to reach it while it is open.
  ASSERT_TRUE(waitFor([&] { return screen->relationArray().size() == 4; }));
  EXPECT_EQ(screen->relationArray()[0]->user_id, "20005");
  EXPECT_EQ(screen->relationArray()[0]->state, "1");
}

}  // namespace
}  // namespace secret_crush_test
