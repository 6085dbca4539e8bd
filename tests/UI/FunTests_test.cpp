// The fun-test home's rotation (the current test and the recommended rows skipping taken tests,
// with an injected random source), the answered broadcast moving it on, a test chosen in the
// whole list, and the count texts of the home and of the list's rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TabrinData/DataModel/DMGame.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Game/Controllers/GameMainController.h"
#include "UI/Game/Views/GameTestListCell.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/FunTestSupport.h"

namespace fun_tests_test {
namespace {

using fun_test_support::FunTest;
using fun_test_support::funTestsReply;

// Drives GameMainController by feeding it a page of tests and a scripted list of random draws,
// then reads back its current test and recommended rows as positions on that page. The random
// source is static on the controller, so the fixture installs it before the page arrives and
// clears it after each test. Answered tests and choices from the list are then sent into the same
// home to see how its state moves. The count texts need no home: they come from static functions,
// with limits at 999 for the home and 99 for a row.
TEST(FunTestTextsTest, CountTextsOfTheHomeAndTheListRows) {
  const struct {
    const char* count;
    const char* home;  // under the start button
    const char* row;   // a count of a list row
  } cases[] = {
      {"", "", "0"},          {"0", "", "0"},           {"1", "（已测1人）", "1"},
      {"99", "（已测99人）", "99"}, {"100", "（已测100人）", "99+"}, {"999", "（已测999人）", "99+"},
      {"1000", "（已测 999+人）", "99+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(GameMainController::countText(c.count), c.home);
    EXPECT_EQ(GameTestListCell::shortCount(c.count), c.row);
  }
  DMGame game;
  game.comment_count = "100";
  game.commendation_count = "7";
  EXPECT_EQ(GameTestListCell::countsText(game), "99+评论  7测试");
}

class FunTestHomeTest : public framework_test::FrameworkTest {
 protected:
  // The source is shared by all homes, so one left behind would feed its draws into a later test.
  void TearDown() override {
    GameMainController::setRandomSource(nullptr);
    framework_test::FrameworkTest::TearDown();
  }
  // A home that got a first page with these taken marks, its random source giving `draws`.
  std::shared_ptr<GameMainController> homeWith(const std::vector<bool>& taken, std::vector<std::uint32_t> draws) {
    auto home = base::make<GameMainController>();
    // The remaining draws sit behind a shared pointer, so copies of the callback consume one
    // common list instead of each starting again from the front.
    auto left = std::make_shared<std::vector<std::uint32_t>>(std::move(draws));
    GameMainController::setRandomSource([left] {
      // Once the list is used up the source gives 0, which keeps a further draw predictable.
      if (left->empty()) return std::uint32_t{0};
      const std::uint32_t next = left->front();
      left->erase(left->begin());
      return next;
    });
    std::vector<FunTest> tests;
    for (std::size_t i = 0; i < taken.size(); ++i) tests.push_back({std::to_string(i), "测试" + std::to_string(i), taken[i]});
    // The source must already be set here, because handling the page makes the home draw its
    // current test. A true result means the home took the message as its own.
    EXPECT_TRUE(home->handleMessage(kTaskMsgFunTests, 0, funTestsReply(tests, "b1")));
    return home;
  }
  // Compares pointers, not titles, so a test that isn't an object of the home's own page gives -1,
  // even if its fields match.
  static int indexOf(const GameMainController& home, const std::shared_ptr<DMGame>& game) {
    for (std::size_t i = 0; i < home.gameArr().size(); ++i)
      if (home.gameArr()[i] == game) return static_cast<int>(i);
    return -1;
  }
  static std::vector<int> rows(const GameMainController& home) {
    std::vector<int> out;
    for (const auto& game : home.showArr()) out.push_back(indexOf(home, game));
    return out;
  }
};

TEST_F(FunTestHomeTest, TheCurrentTestAndTheRecommendedRowsSkipTakenTests) {
  // A draw is reduced by the page size: 4 on four tests gives test 0, and 7 on a single test also
  // gives 0. Rows hold at most two tests and shrink with the page, to one for two tests and none
  // for one.
  const struct {
    const char* what;
    std::vector<bool> taken;
    std::uint32_t draw;
    int current;
    std::vector<int> rows;
  } cases[] = {
      {"none taken", {false, false, false, false}, 4, 0, {1, 2}},
      {"1 and 2 taken: the second search stops on the current test", {false, true, true, false}, 0, 0, {3, 0}},
      {"a taken first draw moves on", {true, false, false}, 0, 1, {2, 0}},
      {"all taken: the draw itself, then the next in order", {true, true, true}, 1, 1, {2, 0}},
      {"two tests: one row", {false, false}, 1, 1, {0}},
      {"one test: no row", {false}, 7, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto home = homeWith(c.taken, {c.draw});
    EXPECT_EQ(indexOf(*home, home->currentGameTest()), c.current);
    EXPECT_EQ(rows(*home), c.rows);
    EXPECT_EQ(home->before(), "b1");
  }
}

TEST_F(FunTestHomeTest, AnEmptyPageLeavesAnEmptyCurrentTestAndNoRows) {
  auto home = homeWith({}, {});
  // With nothing to draw from, the current test is still an object with an empty title, not null.
  // The answered message must cope with that state too.
  ASSERT_TRUE(home->currentGameTest());
  EXPECT_EQ(home->currentGameTest()->title, "");
  EXPECT_TRUE(home->showArr().empty());
  home->handleMessage(kTaskMsgFunTestAnswered, 0, base::Value());
  EXPECT_TRUE(home->showArr().empty());
}

TEST_F(FunTestHomeTest, AnAnsweredTestMovesTheHomeToTheNextOneNotTaken) {
  // Test 2 is taken from the start. Answering 0 moves the home to 1, and answering 1 then passes
  // over 2 and lands on 3. By then all the others are taken, so the rows fall back to 0 and 1.
  auto home = homeWith({false, false, true, false}, {0});
  ASSERT_EQ(indexOf(*home, home->currentGameTest()), 0);
  const struct {
    int current;
    std::vector<int> rows;
  } steps[] = {{1, {3, 0}}, {3, {0, 1}}};
  for (const auto& s : steps) {
    auto answered = home->currentGameTest();
    Global::sendMessageToControllers(kTaskMsgFunTestAnswered, 0, base::Value());
    settle();
    EXPECT_TRUE(answered->shareFlag);
    EXPECT_EQ(indexOf(*home, home->currentGameTest()), s.current);
    EXPECT_EQ(rows(*home), s.rows);
  }
  // One result per step reaches the root, so the home handles the broadcast without stopping it.
  EXPECT_EQ(rootResults(kTaskMsgFunTestAnswered).size(), 2u) << "older screens see it too";
}

TEST_F(FunTestHomeTest, ATestChosenInTheListBecomesCurrentAndRowZeroTakesARandomTest) {
  const struct {
    const char* what;
    std::vector<bool> taken;
    int replace;
    std::vector<int> rows;  // after the choice
  } cases[] = {
      {"row 0 takes test 3 of the draw", {false, false, false, false}, 0, {3, 2}},
      {"no row to replace in a page of one", {false}, 0, {}},
      {"an index past the rows", {false, false}, 1, {1}},
      {"a negative index", {false, false, false}, -1, {1, 2}},
      {"an empty page", {}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first draw picks test 0, which leaves rows 1 and 2. The second is for the replacement: 7
    // on four tests gives 3, so row 0 becomes 3 and row 1 keeps test 2.
    auto home = homeWith(c.taken, {0, 7});
    // The chosen test is a new object outside the page, as an older one from the whole list would
    // be. It must become current even where the index fits no row or the page is empty.
    auto chosen = base::make<DMGame>();
    chosen->title = "更早的测试";
    home->changeGameMainpage(chosen, c.replace);
    EXPECT_EQ(home->currentGameTest(), chosen);
    EXPECT_EQ(rows(*home), c.rows);
  }
}

}  // namespace
}  // namespace fun_tests_test
