// "选择节数": the run handed in is marked, "完成" turns the marked cells into first class, last
// class and weekday, and the back item hands nothing back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Color.h"
#include "UI/ClassList/Controllers/ChooseClassNumController.h"
#include "UI/ClassList/Views/ClassListView.h"
#include "UI/ClassList/Views/TouchLabel.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace class_num_picker_test {
namespace {

using Choice = std::tuple<int, int, int>;  // first class, last class, weekday

// The choice is optional so that "never called" can be told from a call with (0, 0, 0), which is a
// legal answer when nothing is marked.
struct Editor : chooseClassNumConfirmDelegete {
  std::optional<Choice> chosen;
  void chooseClassFrom(int fromClass, int toClass, int weekDay) override { chosen = Choice(fromClass, toClass, weekDay); }
};

class ClassNumPickerTest : public framework_test::FrameworkTest {
 protected:
  // The navigation controller is set up on the first call and reused later, so a test can open
  // several pickers in turn. Day -1 means that no day has been chosen yet.
  std::shared_ptr<ChooseClassNumController> open(int day, int from, int to) {
    if (!nav_) show(root_);
    auto picker = base::make<ChooseClassNumController>();
    picker->initWithWeekDayValue(day, from, to);
    picker->setDelegete(editor_);
    nav_->pushViewController(picker, false);
    settle();
    return picker;
  }
  // Invokes the item directly, without a touch. A failed ASSERT leaves only this helper and not
  // the test, which is why the callers check `chosen` themselves.
  void done(ChooseClassNumController& picker) {
    auto* item = dynamic_cast<TabrinBarActionInvokeItem*>(picker.tabrinNavigationItem()->rightBarItems().front().get());
    ASSERT_TRUE(item);
    item->invokeWithSender(nullptr);
    settle();
  }
  // Rows and columns count from 0 and a cell is 50 wide and 30 high. Row 3, column 1 is tapped at
  // (75, 105), its centre, converted to window coordinates for the driver.
  void tapCell(ChooseClassNumController& picker, int row, int column) {
    auto* layer = picker.listView()->labelContentView();
    driver_->tap(layer->convertPointToView(gfx::Point(50 * column + 25, 30 * row + 15), nullptr));
    settle();
  }

  std::shared_ptr<Editor> editor_ = std::make_shared<Editor>();
};

TEST_F(ClassNumPickerTest, TheHandedInRunIsMarkedAndReturnedAtOnce) {
  auto picker = open(4, 2, 3);
  EXPECT_EQ(picker->tabrinNavigationItem()->title(), "选择节数");
  auto* grid = picker->listView();
  ASSERT_TRUE(grid);
  // Tags run row by row, five to a row, from 1: row 2, column 2 is 5 * 2 + 2 + 1 = 13, and the row
  // below is 18. The text is the row plus one, and weekday 4 is column 2, so a weekday is the
  // column plus two.
  for (const auto& [tag, text] : {std::pair{13, "3"}, std::pair{18, "4"}}) {
    auto* cell = grid->cellWithTag(tag);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->isShowBackColor()) << tag;
    EXPECT_EQ(cell->backgroundColor(), ClassListView::markedOrange()) << tag;
    EXPECT_EQ(cell->text(), text);
  }
  // A render with the run marked: the third column, rows "3" and "4", is orange.
  auto image = controls_test::renderScreen("course-class-picker");
  ASSERT_TRUE(image);
  const gfx::Rect marked = grid->cellWithTag(13)->convertRectToView(grid->cellWithTag(13)->bounds(), nullptr);
  // Probed 4 points in from the corner, away from the middle of the cell. The free cell to the
  // left uses a wider tolerance, so even a rough orange there fails.
  EXPECT_TRUE(controls_test::probe(*image, marked.minX() + 4, marked.minY() + 4).near(181, 91, 0, 20));
  const gfx::Rect free = grid->cellWithTag(12)->convertRectToView(grid->cellWithTag(12)->bounds(), nullptr);
  EXPECT_FALSE(controls_test::probe(*image, free.minX() + 4, free.minY() + 4).near(181, 91, 0, 40));

  done(*picker);
  ASSERT_TRUE(editor_->chosen);
  EXPECT_EQ(*editor_->chosen, Choice(2, 3, 4));
  EXPECT_NE(nav_->topViewController(), picker) << "popped";
}

TEST_F(ClassNumPickerTest, DoneGivesWhatIsMarked) {
  struct Case {
    const char* what;
    int day, from, to;
    std::vector<std::pair<int, int>> taps;  // row, column
    Choice expected;
  };
  // In the moved run, day 3 is column 1 with rows 4 and 5 marked; tapping row 3 marks it and
  // tapping row 5 clears it, leaving 3 to 4. Row 0 of Friday and an empty grid both give classes 0
  // to 0, and only the weekday, 6 or 0, tells them apart.
  const Case cases[] = {
      {"no day yet, no tap", -1, 0, 0, {}, Choice(0, 0, 0)},
      {"only row 0 of Friday", -1, 0, 0, {{0, 4}}, Choice(0, 0, 6)},
      {"Monday classes 5 to 7 by hand", -1, 0, 0, {{5, 0}, {6, 0}, {7, 0}}, Choice(5, 7, 2)},
      {"a handed-in run moved up by one", 3, 4, 5, {{3, 1}, {5, 1}}, Choice(3, 4, 3)},
      {"the handed-in run unmarked", 2, 1, 1, {{1, 0}}, Choice(0, 0, 0)},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that a picker that hands nothing back cannot pass on the answer of
    // the case before.
    editor_->chosen.reset();
    auto picker = open(c.day, c.from, c.to);
    for (const auto& [row, column] : c.taps) tapCell(*picker, row, column);
    done(*picker);
    ASSERT_TRUE(editor_->chosen) << c.what;
    EXPECT_EQ(*editor_->chosen, c.expected) << c.what;
  }
}

TEST_F(ClassNumPickerTest, BackHandsNothingBack) {
  auto picker = open(4, 2, 3);
  auto back = std::dynamic_pointer_cast<TabrinBarActionItem>(picker->tabrinNavigationItem()->leftBarItem());
  ASSERT_TRUE(back);
  EXPECT_TRUE(picker->handleTabrinBarActionItem(*back));
  settle();
  EXPECT_NE(nav_->topViewController(), picker);
  EXPECT_FALSE(editor_->chosen);
}

}  // namespace
}  // namespace class_num_picker_test
