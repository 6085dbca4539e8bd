/*
 * Shows a table alert on a 480-point screen and checks its size, delegate events and styles. One
 * Picker serves as both data source and delegate: the tests set its rows, titles and row height,
 * the alert reads them back, and the events it sends collect as strings in calls. Rows, titles and
 * limits have to be in place before showAndSettle, which shows the alert and moves the test clock
 * on. Text is measured by a fake measurer, so heights can be compared with plain sums.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/Common/Views/SBTableAlertCell.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/SBTableViewSectionHeaderView.h"
#include "UI/Common/Views/SBTableViewTopShadowView.h"
#include "UI/Common/Views/TSAlertOverlayWindow.h"
#include "tests/UI/ControlsTestSupport.h"

namespace table_alert_test {
namespace {

using controls_test::ControlsTest;
using Strings = std::vector<std::string>;

// Rows and sections as given; records every delegate event.
class Picker : public SBTableAlertDataSource, public SBTableAlertDelegate {
 public:
  // One entry per section, holding that section's row count; the default is a single section of
  // three rows.
  std::vector<std::size_t> rows{3};
  Strings titles;  // per section; empty: no header
  // Handed back unchanged as the height of any row; with -1 the table alert falls back to its own
  // 40 points.
  double height = -1;

  // Builds a new cell for each call instead of reusing one. The text carries the row but not the
  // section, so row 0 of two sections reads the same.
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert&,
                                                           const ui::IndexPath& path) override {
    auto cell = SBTableAlertCell::create(ui::TableViewCellStyle::Default, "row");
    cell->textLabel()->setText("行" + std::to_string(path.row));
    return cell;
  }
  // The index is not checked, so section must stay below the count that
  // numberOfSectionsInTableAlert reports from the same vector.
  std::size_t numberOfRowsInSection(SBTableAlert&, std::size_t section) override {
    return rows[section];
  }
  std::size_t numberOfSectionsInTableAlert(SBTableAlert&) override { return rows.size(); }
  // titles may be shorter than rows: a section past its end gets an empty string, which means no
  // header, just like an explicit empty title.
  std::string titleForHeaderInSection(SBTableAlert&, std::size_t section) override {
    return section < titles.size() ? titles[section] : std::string();
  }
  double heightForRowAtIndexPath(SBTableAlert&, const ui::IndexPath&) override { return height; }
  // Besides the path it records whether the overlay is already at alpha 0 at the moment of the
  // call. That suffix lets a test tell a selection reported during dismissal from one reported
  // while the alert is still up.
  void didSelectRowAtIndexPath(SBTableAlert& alert, const ui::IndexPath& path) override {
    add("selected " + std::to_string(path.section) + "." + std::to_string(path.row) +
        (alert.view().overlayWindow() && alert.view().overlayWindow()->alpha() == 0 ? " (fading)" : ""));
  }
  void tableAlertCancel(SBTableAlert&) override { add("cancel"); }
  void clickedButtonAtIndex(SBTableAlert&, int i) override { add("clicked " + std::to_string(i)); }
  void willPresentTableAlert(SBTableAlert&) override { add("willPresent"); }
  void didPresentTableAlert(SBTableAlert&) override { add("didPresent"); }
  void willDismissWithButtonIndex(SBTableAlert&, int i) override {
    add("willDismiss " + std::to_string(i));
  }
  void didDismissWithButtonIndex(SBTableAlert&, int i) override {
    add("didDismiss " + std::to_string(i));
  }
  void add(const std::string& what) { calls.push_back(what); }
  Strings calls;
};

class TableAlertTest : public ControlsTest {
 protected:
  // The height is set ahead of the base SetUp, so whatever that builds already sees 480 points;
  // the expected heights below depend on this number.
  void SetUp() override {
    gfx::Screen::setHeight(480);
    ControlsTest::SetUp();
    picker_ = std::make_shared<Picker>();
  }
  // The screen height is static and outlives the test, so it has to be put back or later tests in
  // the same process would run at 480.
  void TearDown() override {
    ControlsTest::TearDown();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }
  // With no message the alert has no message line, which kWithoutTable counts on: its sum of 112
  // has no term for one.
  std::shared_ptr<SBTableAlert> make(const std::string& message = std::string()) {
    auto alert = SBTableAlert::create("选择学校", "取消", message);
    alert->setDataSource(picker_);
    alert->setDelegate(picker_);
    return alert;
  }
  // One second on the test clock is enough for the presentation to finish, so both willPresent and
  // didPresent are recorded on return.
  void showAndSettle(SBTableAlert& alert) {
    alert.show();
    env_.fastForwardBy(1);
  }
  // The alert without its table (deterministic measurer): the title line, the three 5-point
  // gaps, the cancel button and the margins.
  static constexpr double kWithoutTable = 16 + 22 + 5 + 5 + 5 + 44 + 15;

  // As a member it is in place before SetUp runs and stays until after TearDown, so text laid out
  // in either is measured by the fake too.
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Picker> picker_;
};

// The row limit gives 4 * 40 = 160 for ten rows, but thirteen rows (520 points, more than the
// screen) are expected at 480 - 112 - 65 = 303 with or without the limit. Ten rows without a limit
// keep their 400 points, although that is more than 303.
TEST_F(TableAlertTest, TableHeightFollowsTheRowLimitAndTheScreen) {
  struct Case {
    const char* name;
    std::size_t rows;
    int maximumVisibleRows;
    double rowHeight;  // -1: the table alert's 40
    double expected;   // -1: screen height - alert height - 65
  };
  const Case cases[] = {
      {"ten rows, limit four: four rows and the table scrolls", 10, 4, -1, 160},
      {"three rows: the content height", 3, 4, -1, 120},
      {"no limit", 10, -1, -1, 400},
      {"taller than the screen", 13, 4, -1, -1},
      {"taller than the screen, no limit", 13, -1, -1, -1},
      {"rows of the delegate's height", 6, 4, 30, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picker_->rows = {c.rows};
    picker_->height = c.rowHeight;
    auto alert = make();
    alert->setMaximumVisibleRows(c.maximumVisibleRows);
    showAndSettle(*alert);
    const double before = kWithoutTable;
    const double expected = c.expected >= 0 ? c.expected : 480 - before - 65;
    const gfx::Rect table = alert->tableView().frame();
    EXPECT_DOUBLE_EQ(expected, table.height());
    // The alert grows by the table about its centre, on whole points.
    EXPECT_NEAR(before + expected, alert->view().frame().height(), 1);
    // The size the view computes for itself has to agree with the frame it was given, table
    // included.
    EXPECT_NEAR(alert->view().frame().height(), alert->view().sizeThatFits(gfx::Size()).height, 1);
    EXPECT_EQ(alert->view().bounds().width() - 24, table.width());
    // Placed by the alert's own layout as its custom view, the buttons below it.
    alert->view().layoutIfNeeded();
    const auto& cancel = *alert->view().buttons()[0];
    // The 43 points are the top margin of 16, the title line of 22 and the first 5-point gap.
    EXPECT_EQ(gfx::Point(10, 16 + 22 + 5), alert->tableView().frame().origin);  // below the title
    EXPECT_DOUBLE_EQ(alert->tableView().frame().maxY() + 5, cancel.frame().minY());
    // A shown alert keeps itself alive, so letting the local pointer go would leave it up for the
    // next case.
    alert->view().dismissWithClickedButtonIndex(0, false);
  }
}

TEST_F(TableAlertTest, SingleSelectDismissesFirstThenReportsTheRow) {
  auto alert = make("请选择");
  // Watches the lifetime without extending it, to show that the alert outlives its creator while
  // shown and is freed once dismissed.
  std::weak_ptr<SBTableAlert> weak = alert;
  showAndSettle(*alert);
  EXPECT_EQ((Strings{"willPresent", "didPresent"}), picker_->calls);
  EXPECT_TRUE(alert->isPresented());
  picker_->calls.clear();
  alert.reset();  // the shown alert keeps itself

  ASSERT_FALSE(weak.expired());
  auto shown = weak.lock();
  ui::TouchDriver finger(shown->view().overlayWindow());
  auto cell = shown->tableView().cellForRowAtIndexPath(ui::IndexPath(0, 1));
  ASSERT_TRUE(cell);
  // The strong reference has to go before the tap, otherwise the expiry check at the end would
  // fail because of the test itself.
  shown.reset();
  ASSERT_TRUE(finger.tap(*cell));
  // Checked before the clock moves: the dismissal has begun and the overlay is at alpha 0 when the
  // row is reported, while didDismiss waits for the fade. The index is -1 because no button was
  // clicked.
  EXPECT_EQ((Strings{"willDismiss -1", "selected 0.1 (fading)"}), picker_->calls);
  env_.fastForwardBy(0.25);
  EXPECT_EQ((Strings{"willDismiss -1", "selected 0.1 (fading)", "didDismiss -1"}), picker_->calls);
  EXPECT_TRUE(weak.expired());
}

// In this mode a row tap reports the row and nothing else; the cancel button then ends the alert
// with its own index, 0, in place of the -1 a row selection gives.
TEST_F(TableAlertTest, MultipleSelectLeavesTheAlertUpAndCancelEndsIt) {
  auto alert = make();
  alert->setType(SBTableAlert::kTypeMultipleSelect);
  showAndSettle(*alert);
  picker_->calls.clear();
  ui::TouchDriver finger(alert->view().overlayWindow());
  ASSERT_TRUE(finger.tap(*alert->tableView().cellForRowAtIndexPath(ui::IndexPath(0, 2))));
  EXPECT_EQ((Strings{"selected 0.2"}), picker_->calls);
  EXPECT_TRUE(alert->view().isVisible());

  picker_->calls.clear();
  ASSERT_TRUE(finger.tap(*alert->view().buttons()[0]));
  env_.fastForwardBy(0.25);
  EXPECT_EQ((Strings{"clicked 0", "cancel", "willDismiss 0", "didDismiss 0"}), picker_->calls);
  EXPECT_FALSE(alert->isPresented());

  // Shown again, it lays out again: the table keeps its height, the alert does not grow twice.
  const double height = alert->view().frame().height();
  // The same object is shown a second time; adding the table's height to an already grown frame
  // would make the comparison fail.
  showAndSettle(*alert);
  EXPECT_DOUBLE_EQ(height, alert->view().frame().height());
}

TEST_F(TableAlertTest, SectionsGetHeadersOnlyWithTitles) {
  picker_->rows = {1, 2};
  picker_->titles = {"", "北京"};
  auto alert = make();
  // Without a limit the table takes its whole content, so the header's share shows up in the
  // height checked at the end.
  alert->setMaximumVisibleRows(-1);
  showAndSettle(*alert);
  auto& table = alert->tableView();
  EXPECT_EQ(0, table.rectForHeaderInSection(0).height());
  EXPECT_EQ(25, table.rectForHeaderInSection(1).height());
  auto* header = dynamic_cast<SBTableViewSectionHeaderView*>(table.headerViewForSection(1));
  ASSERT_NE(nullptr, header);
  EXPECT_EQ("北京", header->title());
  // Three rows over both sections and the one visible header make 3 * 40 + 25 = 145; the untitled
  // section adds nothing.
  EXPECT_EQ(3 * 40 + 25, table.frame().height());
}

TEST_F(TableAlertTest, StyleSwitchesSeparatorsAndTheShade) {
  auto alert = make();
  alert->setStyle(SBTableAlert::kStyleShaded);
  EXPECT_EQ(ui::TableViewCellSeparatorStyle::None, alert->tableView().separatorStyle());
  EXPECT_EQ(SBTableView::kAlertStyleShaded, alert->tableView().alertStyle());
  EXPECT_FALSE(alert->shadow().isHidden());
  showAndSettle(*alert);
  const gfx::Rect table = alert->tableView().frame();
  // The table's height cancels out of the y position: the alert is 112 points plus the table, so
  // the shade starts near 112 - 65 = 47 whatever the row count, give or take the rounding to whole
  // points.
  EXPECT_EQ(gfx::Rect(12, alert->view().frame().height() - table.height() - 65, table.width(), 8),
            alert->shadow().frame());
  auto image = controls_test::renderScreen("table-alert-shaded");
  ASSERT_TRUE(image);

  // An unknown style is readable again but leaves the look alone, so the shade from the previous
  // style is still visible.
  alert->setStyle(7);  // only stored
  EXPECT_EQ(7, alert->style());
  EXPECT_FALSE(alert->shadow().isHidden());
  alert->setStyle(SBTableAlert::kStylePlain);
  EXPECT_EQ(ui::TableViewCellSeparatorStyle::SingleLine, alert->tableView().separatorStyle());
  EXPECT_TRUE(alert->shadow().isHidden());
}

}  // namespace
}  // namespace table_alert_test
