// The wheel picker: its columns and rows as the data source gives them, the selection that
// the code sets silently and the user moves (arrows, a finger's drag) with one value-changed
// event, and the Cancel / Done bar of a sheet that holds a picker.
#include "Platform/Kit/PickerView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace picker_view_test {
namespace {

// Checks the picker by feeding it rows from an object that is both its data source and its
// delegate, then comparing what the picker reports with what that object holds and has recorded.
// The fixture builds a fresh window, touch driver and two-column picker for each test and counts
// value-changed events in a shared counter. Tests that touch the wheel must first put it in the
// window and lay it out; selection and reload are checked without that. The last test builds its
// own wheel inside a sheet, using the same rows, and follows a bar item's tap through to the
// sheet's dismissal.
class Columns : public PickerViewDataSource, public PickerViewDelegate {
 public:
  int numberOfComponentsInPickerView(PickerView&) override { return static_cast<int>(rows.size()); }
  // The column index is not checked here, so the picker itself has to answer for a column that
  // does not exist, as the first test asks with column 2.
  int numberOfRowsInComponent(PickerView&, int c) override { return static_cast<int>(rows[c].size()); }
  // A column with no entry gets 0, the same as an explicit 0, which leaves its width to the
  // picker.
  double widthForComponent(PickerView&, int c) override { return c < static_cast<int>(widths.size()) ? widths[c] : 0; }
  std::string titleForRow(PickerView&, int row, int c) override { return rows[c][row]; }
  // Pairs are stored as {row, column}, the reverse of the rows[column][row] lookup.
  void didSelectRow(PickerView&, int row, int c) override { selections.push_back({row, c}); }

  std::vector<std::vector<std::string>> rows;
  std::vector<double> widths;
  std::vector<std::pair<int, int>> selections;
};

// "(none)" stands both for a row without a view and for a view that is not a Label, because the
// cast gives null in either case.
std::string shownText(const PickerView& picker, int row, int component) {
  auto label = std::dynamic_pointer_cast<Label>(picker.viewForRow(row, component));
  return label ? label->text() : "(none)";
}

class PickerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application and alert presenter keep state across tests, so both are reset before the
    // window is made.
    Application::resetForTesting();
    AlertPresenter::resetForTesting();
    window = Window::create();
    window->setBackgroundColor(gfx::Color::white());
    window->makeKeyAndVisible();
    driver = std::make_unique<TouchDriver>(window);
    columns->rows = {{"北京", "上海", "广东", "四川", "湖北"}, {"甲", "乙"}};
    columns->widths = {200, 0};
    picker->setDataSource(columns);
    picker->setDelegate(columns);
    picker->addTarget({}, [this](Control&) { ++changes; }, kControlEventValueChanged);
    picker->reloadAllComponents();
  }
  void TearDown() override {
    driver.reset();
    AlertPresenter::resetForTesting();
    window.reset();
    Application::resetForTesting();
  }
  void showPicker() {
    window->addSubview(picker);
    window->layoutIfNeeded();
  }
  // Gives a touch point on the column's centre line, with y counted from the column's top rather
  // than the window's.
  gfx::Point inColumn(int component, double y) {
    const gfx::Rect f = picker->convertRectToView(picker->componentFrame(component), nullptr);
    return {f.midX(), f.minY() + y};
  }

  // Declared first so that it is destroyed last, after the window, driver and picker.
  base::test::TaskEnvironment env;
  std::shared_ptr<Window> window;
  std::unique_ptr<TouchDriver> driver;
  std::shared_ptr<Columns> columns = std::make_shared<Columns>();
  std::shared_ptr<PickerView> picker = PickerView::create(gfx::Rect(0, 100, PickerView::kWidth, PickerView::kHeight));
  int changes = 0;
};

TEST_F(PickerViewTest, ColumnsRowsAndTheSelectionTheCodeSets) {
  EXPECT_EQ(picker->numberOfComponents(), 2);
  EXPECT_EQ(picker->numberOfRowsInComponent(0), 5);
  EXPECT_EQ(picker->numberOfRowsInComponent(1), 2);
  EXPECT_EQ(picker->numberOfRowsInComponent(2), 0);
  EXPECT_EQ(picker->selectedRowInComponent(0), 0);
  EXPECT_EQ(picker->selectedRowInComponent(2), -1);
  // The fixed column keeps its width; the other takes what is left after the gap.
  EXPECT_EQ(picker->componentFrame(0).width(), 200);
  EXPECT_EQ(picker->componentFrame(1).width(), PickerView::kWidth - 200 - PickerView::kComponentGap);

  struct Case {
    int row;
    int selected;
  };
  // Rows out of range are clamped to the five available: 99 becomes 4 and -5 becomes 0. The last
  // case leaves row 2 selected, which the neighbour checks and the reload below depend on.
  for (const Case& c : std::vector<Case>{{3, 3}, {99, 4}, {-5, 0}, {2, 2}}) {
    picker->selectRow(c.row, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), c.selected) << c.row;
    EXPECT_EQ(shownText(*picker, c.selected, 0), columns->rows[0][c.selected]);
  }
  EXPECT_EQ(shownText(*picker, 1, 0), "上海") << "the neighbours show too";
  EXPECT_EQ(shownText(*picker, 3, 0), "四川");
  EXPECT_EQ(changes, 0) << "the code's choices send nothing";
  EXPECT_TRUE(columns->selections.empty());

  // A reload keeps the selection where it still fits; a column that empties has none.
  columns->rows = {{"北京", "上海"}, {}};
  picker->reloadAllComponents();
  // Row 2 is gone now that the column has two rows, so the selection falls back to the last one,
  // 1.
  EXPECT_EQ(picker->selectedRowInComponent(0), 1);
  EXPECT_EQ(picker->selectedRowInComponent(1), -1);
  EXPECT_EQ(shownText(*picker, 0, 1), "(none)");
  columns->rows = {{"北京"}};
  picker->reloadAllComponents();
  EXPECT_EQ(picker->numberOfComponents(), 1);
  EXPECT_EQ(shownText(*picker, 0, 0), "北京");
}

TEST_F(PickerViewTest, ArrowsAndDragsMoveTheWheelWithOneEventPerMove) {
  showPicker();
  ASSERT_TRUE(driver->tap(picker->arrow(0, true)));
  EXPECT_EQ(picker->selectedRowInComponent(0), 1);
  EXPECT_EQ(changes, 1);
  // The tap must still land on the arrow; only the selection and the count stay as they were.
  ASSERT_TRUE(driver->tap(picker->arrow(1, false)));
  EXPECT_EQ(changes, 1) << "the first row has nothing before it";

  // Up by two and a half rows: two rows forward, one event when the finger lifts.
  const double middle = PickerView::kHeight / 2;
  driver->drag(inColumn(0, middle), inColumn(0, middle - 2.5 * PickerView::kDefaultRowHeight), 0.3);
  // The drag began on row 1, after the arrow's tap, so two rows forward is row 3.
  EXPECT_EQ(picker->selectedRowInComponent(0), 3);
  EXPECT_EQ(changes, 2);
  // Far down: stops at the first row.
  driver->drag(inColumn(0, middle - 40), inColumn(0, middle + 60), 0.3);
  EXPECT_EQ(picker->selectedRowInComponent(0), 0);
  // Going from row 3 to row 0 passes several rows but adds a single event.
  EXPECT_EQ(changes, 3);
  // There and back: the row it began on, no event.
  driver->drag({inColumn(1, middle), inColumn(1, middle - 40), inColumn(1, middle)}, 0.3);
  EXPECT_EQ(picker->selectedRowInComponent(1), 0);
  EXPECT_EQ(changes, 3);
  // One entry for each counted event, as {row, column}; the arrow at the first row and the drag
  // that came back left none.
  EXPECT_EQ(columns->selections, (std::vector<std::pair<int, int>>{{1, 0}, {3, 0}, {0, 0}}));
}

class SheetRecorder : public ActionSheetDelegate {
 public:
  void didDismissWithButtonIndex(ActionSheet&, int index) override { dismissed.push_back(index); }
  // A list rather than one value, so a second dismissal would fail the comparison.
  std::vector<int> dismissed;
};

TEST_F(PickerViewTest, TheSheetsBarCancelsAndConfirmsOverItsPicker) {
  struct Case {
    const char* item;
    int index;
  };
  for (const Case& c : std::vector<Case>{{ActionSheet::kCancelItemTitle, 1}, {ActionSheet::kDoneItemTitle, 2}}) {
    auto recorder = std::make_shared<SheetRecorder>();
    auto sheet = ActionSheet::create("\n\n\n\n\n\n\n\n\n\n\n\n", recorder, "", "");
    std::vector<std::string> actions;
    // The handlers are kept by the sheet, so a shared pointer captured in them would form a cycle
    // and keep the sheet alive.
    std::weak_ptr<ActionSheet> weakSheet = sheet;
    sheet->setCancelDoneToolbar(
        [&actions, weakSheet] {
          actions.push_back("cancel");
          // The handler dismisses the sheet itself, and the index passed here is the one the
          // recorder receives.
          if (auto s = weakSheet.lock()) s->dismissWithClickedButtonIndex(1, true);
        },
        [&actions, weakSheet] {
          actions.push_back("done");
          if (auto s = weakSheet.lock()) s->dismissWithClickedButtonIndex(2, true);
        });
    auto wheel = PickerView::create(gfx::Rect(0, ActionSheet::kToolbarHeight, PickerView::kWidth, PickerView::kHeight));
    wheel->setDataSource(columns);
    wheel->setDelegate(columns);
    wheel->setShowsSelectionIndicator(true);
    sheet->addAccessoryView(wheel);
    sheet->showInView(window.get());
    ASSERT_TRUE(env.runUntil([&] { return sheet->isVisible(); }));
    wheel->reloadAllComponents();
    // On the window's bottom edge, the bar across its top and the wheel under the bar.
    const gfx::Rect frame = sheet->frame();
    // The sheet is shown in the alert presenter's window, not the fixture's, so its position is
    // measured against that one.
    EXPECT_EQ(frame.maxY(), AlertPresenter::alertWindow()->bounds().maxY());
    EXPECT_EQ(frame.height(), ActionSheet::kToolbarHeight + PickerView::kHeight);
    ASSERT_TRUE(sheet->toolbar());
    EXPECT_EQ(sheet->toolbar()->frame(), gfx::Rect(0, 0, frame.width(), ActionSheet::kToolbarHeight));
    EXPECT_EQ(wheel->superview(), sheet.get());

    // The drawing is checked once, in the Done case.
    if (c.index == 2) {
      wheel->selectRow(2, 0, false);
      // The views are drawn directly below, so pending layout has to be finished first.
      AlertPresenter::alertWindow()->layoutIfNeeded();
      gfx::ImageContext context(gfx::Screen::bounds().size, false, 2.0);
      for (const auto& w : Application::sharedApplication().windows()) {
        // Each window is drawn at its own origin; save and restore keep one window's offset from
        // adding to the next.
        context.save();
        context.translate(w->frame().minX(), w->frame().minY());
        Renderer::drawView(*w, context);
        context.restore();
      }
      auto image = context.image();
      ASSERT_TRUE(image);
      EXPECT_TRUE(image->writePng(std::string(::testing::TempDir()) + "picker-sheet.png"));
      // Takes points and reads pixels of the 2x picture, so x = 5 reads pixel 10; the mask drops
      // alpha.
      auto rgb = [&](double x, double y) { return image->pixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2)) & 0xffffff; };
      EXPECT_EQ(rgb(frame.midX(), frame.minY() + 22), rgb(2, frame.minY() + 22)) << "one even bar";
      // The lowest byte is the blue channel.
      EXPECT_LT(rgb(frame.midX(), frame.minY() + 22) & 0xff, 0x60) << "the dark bar";
      EXPECT_EQ(rgb(5, frame.minY() + ActionSheet::kToolbarHeight + 4), 0xffffffu) << "the wheel's white face";
    }

    Button* item = c.index == 1 ? sheet->toolbarCancelItem() : sheet->toolbarDoneItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->titleForState(kControlStateNormal), c.item);
    // The fixture's driver was made for its own window, so the bar needs one for the alert window.
    TouchDriver finger(AlertPresenter::alertWindow());
    ASSERT_TRUE(finger.tap(*item));
    // The dismissal is animated, so tasks are run until the delegate has heard of it.
    ASSERT_TRUE(env.runUntil([&] { return !recorder->dismissed.empty(); }));
    EXPECT_EQ(actions, (std::vector<std::string>{c.index == 1 ? "cancel" : "done"}));
    EXPECT_EQ(recorder->dismissed, (std::vector<int>{c.index}));
  }
}

}  // namespace
}  // namespace picker_view_test
}  // namespace ui
