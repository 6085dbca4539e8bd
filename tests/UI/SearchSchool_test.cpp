// The school search: the list it reads and shows two to a row, the live search by name or
// pinyin (off the main thread, merged over fast typing), the choice it announces, and the
// pull that only reloads the local list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Settings/SearchSchoolCell.h"
#include "UI/Settings/SearchSchoolController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace search_school_test {
namespace {

using base::Value;

// Stands in for the store and answers each message with an empty Value, so the screen gets no rows
// from its own read; they come when a test calls tableRead.
class SentMessages : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<int> types() const {
    std::vector<int> out;
    for (const auto& [type, arg] : sent) out.push_back(type);
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
};

class Receiver : public SearchSchoolOutPut {
 public:
  void TheSchoolName(const std::string& name) override { names.push_back(name); }
  std::vector<std::string> names;
};

// School rows as the table read returns them, keys made as the store makes them.
Value rows(const std::vector<std::string>& names) {
  Value out = Value::array();
  for (const auto& name : names) {
    out.append(Value::dictionary({{"_school_name", Value(name)},
                                  {"_school_pin_yin", Value(StringExtends::stringByMixingWithPinyin(name))}}));
  }
  return out;
}

// The order matters, since the shown titles are compared in sequence. An odd number leaves the
// last row half full, and 南京大学 and 南开大学 share both 南 and "nan", so one search can find two.
const std::vector<std::string> kSchools = {"北京大学", "南京大学", "清华大学", "南开大学", "复旦大学"};

class SearchSchoolTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Made before any screen, because the controller sends its first messages inside create and a
    // later recorder would miss them.
    handler = base::make<SentMessages>();
  }
  void TearDown() override {
    // The screen goes first, while the recorder it sends to and the base fixture are still there.
    screen.reset();
    handler.reset();
    FrameworkTest::TearDown();
  }

  void open() {
    screen = SearchSchoolController::create(receiver);
    show(screen);
  }
  // Plays the store's reply to the read, result 0 with the rows, and drains the loop so the list
  // is in place on return.
  void tableRead(const std::vector<std::string>& names) {
    Global::sendMessageToControllers(kTaskMsgReadSchools, 0, rows(names));
    env_.runUntilIdle();
  }
  // Asks the screen for its cells, not the drawn table, and flattens the tiles into reading order.
  // Five schools must give five titles: a blank sixth tile would add "" and break the comparison.
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    auto table = screen->loadMoreTableView();
    for (std::size_t row = 0; row < table->numberOfRowsInSection(0); ++row) {
      auto cell = std::dynamic_pointer_cast<SearchSchoolCell>(
          screen->cellForRowAtIndexPath(*table, ui::IndexPath{0, row}));
      for (const auto& tile : cell->tiledContentViews())
        out.push_back(static_cast<ui::Button&>(*tile).titleForState(ui::kControlStateNormal));
    }
    return out;
  }
  // Types into the box as a user does, each key one edit.
  void type(const std::string& text) {
    screen->searchField()->becomeFirstResponder();
    // Adds to the text already in the box, so "n", "a", "n" in three calls make "nan". A test that
    // wants a fresh search clears the box first.
    screen->searchField()->insertText(text);
  }
  // The live search has run for the box's text and its result is on show.
  void searchSettles() {
    env_.fastForwardBy(SearchSchoolController::kSearchDelay);
    // Moving the clock starts the search, but the filtering runs on another thread, so the loop
    // has to be run until the result is back. A failed ASSERT here leaves the helper alone; the
    // calling test goes on.
    ASSERT_TRUE(env_.runUntil([&] { return screen->isSearching(); }));
    env_.runUntilIdle();
  }
  std::vector<std::string> announced() {
    std::vector<std::string> out;
    for (const auto& r : root_->results)
      if (r.type == kTaskMsgSchoolSearchChosen) out.push_back(r.arg.stringValue());
    return out;
  }

  std::shared_ptr<SentMessages> handler;
  std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
  std::shared_ptr<SearchSchoolController> screen;
};

TEST_F(SearchSchoolTest, TheListIsReadWhileTheScreenIsMadeAndShownTwoToARow) {
  screen = SearchSchoolController::create(receiver);
  EXPECT_EQ(handler->types(), (std::vector<int>{kTaskMsgReadSchools, kTaskMsgLoadSchoolList}))
      << "asked for before the screen is pushed";
  EXPECT_TRUE(screen->progressHUD()->isShowing());
  EXPECT_EQ(screen->progressHUD()->labelText(), "数据加载中...");
  show(screen);

  tableRead(kSchools);
  EXPECT_FALSE(screen->progressHUD()->isShowing());
  EXPECT_EQ(screen->loadMoreTableView()->numberOfRowsInSection(0), 3u) << "5 schools, 3 rows";
  EXPECT_EQ(shown(), kSchools);
  // Index 4 is the last school, so 5 is the right-hand place of the third row. The button is still
  // made and placed there, with an empty title.
  auto sixth = screen->makeTopRankViewForIndex(5);
  EXPECT_EQ(sixth->tag(), 7975);
  EXPECT_EQ(sixth->frame(), gfx::Rect(147, 6, 136, 30));
  EXPECT_EQ(sixth->titleForState(ui::kControlStateNormal), "") << "past the end of the list";

  // Each stored batch or change set reads the table again.
  handler->sent.clear();
  Global::sendMessageToControllers(kTaskMsgSchoolListImported, 0, Value());
  // Result -1 still leads to a read, so the reload does not hang on how the save ended.
  Global::sendMessageToControllers(kTaskMsgSchoolChangesSaved, -1, Value());
  env_.runUntilIdle();
  EXPECT_EQ(handler->types(), (std::vector<int>{kTaskMsgReadSchools, kTaskMsgReadSchools}));

  settle();
  auto image = controls_test::renderScreen("school-search");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::probe(*image, 80, 180).near(159, 213, 219)) << "a school tile";
}

TEST_F(SearchSchoolTest, TheLiveSearchMatchesNamesAndPinyinAndFollowsTheList) {
  open();
  tableRead(kSchools);
  struct Case {
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      {"nj", {"南京大学"}},          // initials side by side
      {"NJ", {"南京大学"}},          // case makes no difference
      {"京大", {"北京大学", "南京大学"}},  // a part of the name anywhere in it
      {"fudan", {"复旦大学"}},       // full pinyin
      {"xyz", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Without this the second case would search for "njNJ".
    screen->searchField()->setText("");
    type(c.typed);
    searchSettles();
    EXPECT_EQ(screen->searchArr().size(), c.found.size());
    std::vector<std::string> names;
    for (const auto& s : screen->searchArr()) names.push_back(s.school_name);
    EXPECT_EQ(names, c.found);
    // For "xyz" this means no tiles at all: an empty result still counts as a search, and the
    // whole list must not come back in its place.
    EXPECT_EQ(shown(), c.found);
  }

  // Blanks only: the whole list again.
  screen->searchField()->setText("");
  type("  ");
  // searchSettles cannot be used here, since it waits for isSearching and blanks must leave that
  // false.
  env_.fastForwardBy(SearchSchoolController::kSearchDelay);
  env_.runUntilIdle();
  EXPECT_FALSE(screen->isSearching());
  EXPECT_EQ(shown(), kSchools);

  // A new list while a search is shown: the same search runs on it.
  screen->searchField()->setText("");
  type("南");
  searchSettles();
  EXPECT_EQ(shown(), (std::vector<std::string>{"南京大学", "南开大学"}));
  tableRead({"南京大学", "江南大学", "北京大学"});
  env_.fastForwardBy(SearchSchoolController::kSearchDelay);
  // The old result also had two schools, so the size alone would pass too early. The second name,
  // 江南大学, is what tells the new result from the old.
  ASSERT_TRUE(env_.runUntil([&] { return screen->searchArr().size() == 2 &&
                                         screen->searchArr()[1].school_name == "江南大学"; }));
}

TEST_F(SearchSchoolTest, FastTypingMakesOneSearchForTheLastText) {
  open();
  tableRead(kSchools);
  type("n");
  // The gap must stay shorter than kSearchDelay, or a search for "n" would run by itself.
  env_.fastForwardBy(0.03);
  type("a");
  env_.fastForwardBy(0.03);
  type("n");  // "nan": 南京 and 南开
  EXPECT_FALSE(screen->isSearching()) << "nothing filtered before the pause";
  searchSettles();
  EXPECT_EQ(shown(), (std::vector<std::string>{"南京大学", "南开大学"}));
}

TEST_F(SearchSchoolTest, ATappedSchoolIsAnnouncedOnceFromTheListOnShow) {
  open();
  tableRead(kSchools);
  // A first search that finds all five schools, so that place 1 was 南京大学 before the second search
  // makes it 南开大学. A tap resolved against the older result or the full list would announce the
  // wrong name.
  type("大学");
  searchSettles();
  screen->searchField()->setText("");
  type("南");
  searchSettles();
  ASSERT_EQ(shown(), (std::vector<std::string>{"南京大学", "南开大学"}));

  auto table = screen->loadMoreTableView();
  auto cell = std::dynamic_pointer_cast<SearchSchoolCell>(screen->cellForRowAtIndexPath(*table, ui::IndexPath{0, 0}));
  auto second = std::static_pointer_cast<ui::Button>(cell->tiledContentViews()[1]);
  second->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  env_.runUntilIdle();
  ASSERT_EQ(handler->sent.back().first, kTaskMsgSchoolSearchChosen);
  EXPECT_EQ(handler->sent.back().second.stringValue(), "南开大学");
  EXPECT_EQ(receiver->names, std::vector<std::string>{"南开大学"});
  EXPECT_FALSE(screen->searchField()->isFirstResponder()) << "the keyboard goes";
  EXPECT_EQ(shown(), (std::vector<std::string>{"南京大学", "南开大学"})) << "the screen stays as it was";

  // A tile whose place is past the list on show announces no name.
  auto stray = screen->makeTopRankViewForIndex(7);
  screen->SelectTheData(*stray);
  // The last message held 南开大学 until now, so an absent value shows that a new one went out without
  // a name.
  EXPECT_FALSE(handler->sent.back().second.isPresent());
}

TEST_F(SearchSchoolTest, PullingUpReloadsTheLocalListAndFetchesNothing) {
  open();
  tableRead(kSchools);
  // Drops the messages from opening, so the empty check below speaks for the pull alone.
  handler->sent.clear();
  screen->loadMoreTableFooterDidTriggerLoadMore(*screen->loadMoreTableView()->loadMoreFooter());
  EXPECT_TRUE(screen->pullTableIsLoadingMore());
  // No reply is sent to the screen: the loading state has to end with time alone.
  env_.fastForwardBy(1.0);
  EXPECT_FALSE(screen->pullTableIsLoadingMore());
  EXPECT_TRUE(handler->sent.empty());
  EXPECT_EQ(shown(), kSchools);
}

}  // namespace
}  // namespace search_school_test
