// The master rankings page: the first five entries as tiles (one, then two a row), the rest as
// plain rows; pages through the store; the tabs change only their look; load-more asks the
// next page index and stops at the reported total.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/RecordTypeButton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/MasterDisciple/Controllers/MasterRankController.h"
#include "UI/MasterDisciple/Views/MasterRankCell.h"
#include "UI/MasterDisciple/Views/MasterTopRankView.h"
#include "UI/MasterDisciple/Views/TiledRankCell.h"
#include "tests/UI/ChildPageSupport.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace master_rank_test {
namespace {

using base::Value;
using controls_test::probe;

// Names and avatars are picked by the same index modulo 8, so both arrays must keep eight entries.
const char* const kNames[] = {"林晓雨", "周明", "欧阳明月", "陈一鸣", "赵子龙", "王小川", "李想", "孙悦"};
const char* const kAvatars[] = {"/files/avatar_20001.jpg", "/files/avatar_20002.jpg", "/files/avatar_20003.jpg",
                                "/files/avatar_20004.jpg", "/files/avatar_20005.jpg", "/files/avatar_20011.jpg",
                                "/files/avatar_20012.jpg", "/files/avatar_20013.jpg"};

// Entry i has the id 30000 + i and a count of 90 - 7 * i: 90 for the first, 76 for the third and
// 55 for the sixth, the numbers the cell checks expect. The sum is separate from the count, so a
// page can report more entries than it brings.
Value page(int type, int sum, int from, int count) {
  Value users = Value::array();
  for (int i = from; i < from + count; ++i) {
    users.append(Value::dictionary({{"id", Value(std::to_string(30000 + i))},
                                    {"name", Value(kNames[i % 8])},
                                    {"avatar", Value(kAvatars[i % 8])},
                                    {"school_name", Value("演示大学")},
                                    {"depart_name", Value("中文系")},
                                    {"praiseNum", Value(std::to_string(90 - i * 7))}}));
  }
  return Value::dictionary({{"userranks", Value::dictionary({{"type", Value(type)},
                                                             {"sum", Value(sum)},
                                                             {"self_rank", Value(0)},
                                                             {"users", users}})}});
}

// Searches depth first, the view itself before its subviews, and gives the first label of type T
// whose text matches exactly, or null.
template <class T>
T* findLabel(ui::View& view, const std::string& text) {
  if (auto* label = dynamic_cast<T*>(&view); label && label->text() == text) return label;
  for (const auto& sub : view.subviews())
    if (auto* found = findLabel<T>(*sub, text)) return found;
  return nullptr;
}

// Runs the page inside the app while its requests are caught; a test then answers with arrive()
// and waits for the entries to come back through the store.
class MasterRankTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    // A fatal failure in the base SetUp returns only from there, so it is checked here before
    // logging in to an app that may not be up.
    if (HasFatalFailure()) return;
    logIn("20001");
    // The page's GETs are recorded instead of sent; the test hands over the replies.
    bus_ = child_page_support::PlayedBus::install([this](int type, const Value& arg) -> std::optional<Value> {
      // nullopt leaves every other message to its usual way. The two ranking requests are noted
      // with their URL and answered with an empty Value, so no reply comes until the test sends
      // one.
      if (type != kTaskMsgMasterRank && type != kTaskMsgMasterRankMore) return std::nullopt;
      asked_.push_back({type, arg.stringValue()});
      return Value();
    });
  }
  void TearDown() override {
    // The pointer can be null: SetUp may have ended early, or the test may have put the real bus
    // back itself.
    if (bus_) bus_->restore();
    // The page is let go before the app it lives in is torn down.
    screen_.reset();
    DemoAppTest::TearDown();
  }
  // The page hosted full width in a screen of the app's navigation stack.
  void open() {
    screen_ = base::make<MasterRankController>();
    host_ = child_page_support::hostChildPage(*app.navigation(), screen_, gfx::Rect(12, 76, 296, 460));
    settle();
    // The finger on the window the page is in.
    driver = std::make_unique<ui::TouchDriver>(ui::Application::sharedApplication().keyWindow());
  }
  // A page's reply as the request engine hands it over: the screens see it, and the plug-in's
  // root hook stores it (a first page replacing the kind's entries, a further one adding).
  void arrive(int type, int result, const Value& reply) {
    // Settling does not promise that the store has finished, so tests wait for the size of
    // rankArr() after calling this when they expect entries.
    Global::sendMessageToControllers(type, result, reply);
    settle();
  }
  LoadMoreFooteredView& table() { return *screen_->loadMoreTableView(); }
  std::size_t rows() { return screen_->numberOfRowsInSection(table(), 0); }
  // Asks the controller for the cell directly, so a row can be checked even when it is not
  // scrolled into view.
  std::shared_ptr<ui::TableViewCell> cell(std::size_t row) {
    return screen_->cellForRowAtIndexPath(table(), ui::IndexPath(0, row));
  }

  struct Asked {
    int type;
    std::string url;
  };
  std::vector<Asked> asked_;
  std::shared_ptr<child_page_support::PlayedBus> bus_;
  std::shared_ptr<child_page_support::HostScreen> host_;
  std::shared_ptr<MasterRankController> screen_;
};

TEST_F(MasterRankTest, OneTwoAndSixEntriesGiveOneTwoAndFourRows) {
  struct Case {
    int entries;
    std::size_t rows;
    std::vector<int> tilesPerRow;  // views (not placeholders) in the tile rows
  };
  // Six entries make three tile rows of 1, 2 and 2, and the sixth is the single plain row: four
  // rows. Two entries fill the second row by half, leaving one view and one placeholder.
  const Case cases[] = {{1, 1, {1}}, {2, 2, {1, 1}}, {6, 4, {1, 2, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    open();
    // Opening the page asks for exactly one page, before any reply has arrived.
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].type, kTaskMsgMasterRank);
    arrive(kTaskMsgMasterRank, 0, page(5, c.entries, 0, c.entries));
    ASSERT_TRUE(waitFor([&] { return screen_->rankArr().size() == static_cast<std::size_t>(c.entries); }));
    EXPECT_EQ(rows(), c.rows);
    for (std::size_t r = 0; r < c.tilesPerRow.size(); ++r) {
      auto tiled = std::dynamic_pointer_cast<TiledRankCell>(cell(r));
      ASSERT_TRUE(tiled) << r;
      int views = 0;
      // A placeholder is a null entry and does not count as a view.
      for (const auto& v : tiled->tiledContentViews()) views += v ? 1 : 0;
      EXPECT_EQ(views, c.tilesPerRow[r]) << r;
      // The list keeps its full length even when half filled: one place in the first row and two
      // in the others.
      EXPECT_EQ(tiled->tiledContentViews().size(), r == 0 ? 1u : 2u) << r;
      EXPECT_DOUBLE_EQ(screen_->heightForRowAtIndexPath(table(), ui::IndexPath(0, r)), r == 0 ? 120 : 100);
    }
    if (c.entries == 6) {
      auto plain = std::dynamic_pointer_cast<MasterRankCell>(cell(3));
      ASSERT_TRUE(plain);
      // The plain row is the sixth entry: 90 - 5 * 7 = 55.
      EXPECT_EQ(plain->discipleCountLabel()->text(), "徒弟55");
      EXPECT_EQ(plain->fromLabel()->text(), "中文系");
      EXPECT_DOUBLE_EQ(screen_->heightForRowAtIndexPath(table(), ui::IndexPath(0, 3)), 56);
      auto first = std::dynamic_pointer_cast<TiledRankCell>(cell(0));
      auto* tile = dynamic_cast<MasterTopRankView*>(first->tiledContentViews()[0].get());
      ASSERT_TRUE(tile);
      EXPECT_EQ(tile->descLabel()->text(), "演示大学");
      // The large tile describes the school and shows the number in a label of its own; the
      // smaller tiles hide that label and put the number in the description.
      EXPECT_FALSE(tile->discipleCount()->isHidden());
      auto second = std::dynamic_pointer_cast<TiledRankCell>(cell(1));
      auto* other = dynamic_cast<MasterTopRankView*>(second->tiledContentViews()[1].get());
      ASSERT_TRUE(other);
      // The right tile of the second row is the third entry: 90 - 2 * 7 = 76.
      EXPECT_EQ(other->descLabel()->text(), "徒弟 76");
      EXPECT_TRUE(other->discipleCount()->isHidden());

      // The table is reloaded, laid out and given time to settle before it is drawn, because the
      // pixel checks below need its final look.
      table().reloadData();
      host_->view()->layoutIfNeeded();
      settle(2.0);
      auto shot = controls_test::render(*host_->view(), "md-rankings");
      ASSERT_TRUE(shot);
      // The first tile is blue, the second row's tiles red.
      const gfx::Rect row0 = table().rectForRowAtIndexPath(ui::IndexPath(0, 0));
      const gfx::Rect row1 = table().rectForRowAtIndexPath(ui::IndexPath(0, 1));
      // Row rectangles are in the table's coordinates while the picture is of the host's view, so
      // each probe is shifted by the table's origin.
      const gfx::Point origin = table().convertPointToView(gfx::Point(0, 0), host_->view().get());
      EXPECT_TRUE(probe(*shot, origin.x + row0.maxX() - 6, origin.y + row0.minY() + 6).near(35, 114, 140))
          << probe(*shot, origin.x + row0.maxX() - 6, origin.y + row0.minY() + 6);
      EXPECT_TRUE(probe(*shot, origin.x + 4, origin.y + row1.maxY() - 10).near(195, 52, 52))
          << probe(*shot, origin.x + 4, origin.y + row1.maxY() - 10);
      // "总排行" starts selected: its orange bar shows, the others' do not.
      const gfx::Rect bar = screen_->allRankBtn()->selectedimage()->convertRectToView(
          screen_->allRankBtn()->selectedimage()->bounds(), host_->view().get());
      EXPECT_TRUE(probe(*shot, bar.midX(), bar.midY()).near(240, 138, 36, 30)) << probe(*shot, bar.midX(), bar.midY());
      // One button width to the right is the same spot under the neighbouring tab, where no orange
      // may show.
      EXPECT_FALSE(probe(*shot, bar.midX() + screen_->allRankBtn()->frame().width(), bar.midY()).near(240, 138, 36, 30));
    }
    // Each case starts from a fresh page and an empty record of requests; otherwise the check for
    // a single request would fail in the second round.
    app.navigation()->popViewControllerAnimated(false);
    settle();
    asked_.clear();
  }
}

TEST_F(MasterRankTest, TheTabsChangeOnlyTheirLook) {
  open();
  arrive(kTaskMsgMasterRank, 0, page(5, 6, 0, 6));
  ASSERT_TRUE(waitFor([&] { return screen_->rankArr().size() == 6; }));
  // Counted after the first page is in, so any request made by a tab would raise it.
  const std::size_t askedBefore = asked_.size();
  auto* week = screen_->weekRankBtn();
  auto* all = screen_->allRankBtn();
  ASSERT_TRUE(week && all);
  tap(*week);
  // The tag marks the selected tab with 1 and the others with 0.
  EXPECT_EQ(week->tag(), 1);
  EXPECT_EQ(all->tag(), 0);
  tap(*week);  // the selected tab again: nothing changes
  EXPECT_EQ(week->tag(), 1);
  tap(*screen_->actListBtn());
  EXPECT_EQ(screen_->actListBtn()->tag(), 1);
  EXPECT_EQ(week->tag(), 0);
  // Three taps later no request was added, the six entries are still there and the page still
  // shows kind 5.
  EXPECT_EQ(asked_.size(), askedBefore);
  EXPECT_EQ(screen_->rankArr().size(), 6u);
  EXPECT_EQ(screen_->currentRankType(), 5);
}

TEST_F(MasterRankTest, LoadMoreAsksTheNextIndexAndStopsAtTheTotal) {
  open();
  auto footer = table().loadMoreFooter();
  ASSERT_TRUE(footer);
  // Before any first page a pull asks nothing and ends by itself.
  footer->startAnimatingWithScrollView(table());
  screen_->loadMoreTableFooterDidTriggerLoadMore(*footer);
  // Long enough for the footer's loading state to end without any reply.
  settle(1.5);
  // The one request is the first page asked by opening.
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_FALSE(footer->isLoading());

  // The expected date is worked out from local midnight with the app's own formatter, so the test
  // does not depend on the time zone. The format prints the milliseconds without decimals or an
  // exponent.
  const std::string statDate = base::format(
      "%0.f", static_cast<double>(*base::DateFormatter::millisecondsFromLocalString("2013-07-22 00:00:00")));
  EXPECT_NE(asked_[0].url.find("/20001/campus/rank?index=0&limit=6&type=5&stat_date=" + statDate),
            std::string::npos)
      << asked_[0].url;

  // A reply of another kind changes nothing.
  arrive(kTaskMsgMasterRank, 0, page(3, 40, 0, 6));
  // The page shows kind 5 and the reply is of kind 3, so neither its total of 40 nor the next
  // index is taken over.
  EXPECT_EQ(screen_->nextRequestIndex(), 0);
  EXPECT_EQ(screen_->sum(), 0);

  // Six of eight entries: the next index goes to 1 and the footer stays ready for more.
  arrive(kTaskMsgMasterRank, 0, page(5, 8, 0, 6));
  ASSERT_TRUE(waitFor([&] { return screen_->rankArr().size() == 6; }));
  EXPECT_EQ(screen_->nextRequestIndex(), 1);
  EXPECT_FALSE(footer->noMoreData());

  // A failed further page: the tips strip, and the same page is asked again.
  screen_->loadMoreTableFooterDidTriggerLoadMore(*footer);
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[1].type, kTaskMsgMasterRankMore);
  EXPECT_NE(asked_[1].url.find("index=1&limit=6&type=5"), std::string::npos) << asked_[1].url;
  arrive(kTaskMsgMasterRankMore, 1, Value::dictionary());
  EXPECT_TRUE(findLabel<ui::Label>(*screen_->view(), MasterRankController::kNextPageFailed));
  // The index moves on only after a successful page, which is why the next pull asks for index 1
  // once more.
  EXPECT_EQ(screen_->nextRequestIndex(), 1);

  screen_->loadMoreTableFooterDidTriggerLoadMore(*footer);
  ASSERT_EQ(asked_.size(), 3u);
  EXPECT_NE(asked_[2].url.find("index=1&"), std::string::npos);
  // The last two entries, 30006 and 30007, bring the list to the reported sum of 8, and this is
  // what ends the loading.
  arrive(kTaskMsgMasterRankMore, 0, page(5, 8, 6, 2));
  ASSERT_TRUE(waitFor([&] { return screen_->rankArr().size() == 8; }));
  EXPECT_TRUE(footer->noMoreData());
  // Eight entries make three tile rows for the first five and three plain rows for the rest.
  EXPECT_EQ(rows(), 6u);
}

TEST_F(MasterRankTest, TheSampleServersGrabRankingArrivesThroughThePlugIn) {
  bus_->restore();  // the real road: the plug-in fetches and stores the pages
  // Cleared as well as restored, so TearDown does not restore it a second time.
  bus_.reset();
  open();
  // Nobody calls arrive() here: the entries must come from the demo server through the store.
  ASSERT_TRUE(waitFor([&] { return !screen_->rankArr().empty(); }));
  const auto asked = requestsTo("/20001/campus/rank");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].queryValue("type"), "5");
  EXPECT_EQ(asked[0].queryValue("limit"), "6");
  EXPECT_EQ(asked[0].queryValue("index"), "0");
  EXPECT_FALSE(asked[0].queryValue("stat_date").empty());
  // The number of entries is up to the sample server, so the expected rows are computed from what
  // arrived.
  EXPECT_EQ(rows(), MasterRankController::rowsForEntries(screen_->rankArr().size()));
  EXPECT_GT(screen_->sum(), 0);
}

}  // namespace
}  // namespace master_rank_test
