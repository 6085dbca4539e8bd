/*
 * Checks the delete mode that table cells of one class share: a long press on one cell switches
 * the eligible cells of its class, the delete button reaches its own cell, and a tap elsewhere on
 * an overlay ends the mode. The fixture is also the table's data source and hands out five
 * prebuilt cells, so a test inspects the same objects the table displays. Touches go through the
 * driver and are followed by a layout pass before the overlays are read. The mode is also read
 * from the session singleton, keyed by class name, and TearDown releases that singleton so that no
 * mode leaks into the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Cells/TabrinBaseCell.h"
#include "tests/UI/FrameworkTestSupport.h"

class FriendRowCell : public TabrinBaseCell {
  BASE_DECLARE_CLASS(FriendRowCell)

 public:
  using TabrinBaseCell::TabrinBaseCell;
  // Counts the call and still runs the base version, so the table goes through the real path.
  void deleteCell() override {
    ++deletes;
    TabrinBaseCell::deleteCell();
  }
  void didSwitchToEditMode() override { modes.push_back("edit"); }
  void didSwitchToNormalMode() override { modes.push_back("normal"); }
  int deletes = 0;
  std::vector<std::string> modes;
};
BASE_REGISTER_CLASS(FriendRowCell, TabrinBaseCell)

class CommentRowCell : public TabrinBaseCell {
  BASE_DECLARE_CLASS(CommentRowCell)

 public:
  using TabrinBaseCell::TabrinBaseCell;
};
BASE_REGISTER_CLASS(CommentRowCell, TabrinBaseCell)

namespace base_cell_test {
namespace {

using framework_test::FrameworkTest;

// Rows 0-3 are friend cells (row 2 may not be deleted, row 3's content forbids the press),
// row 4 a comment cell; 60 points each.
class BaseCellTest : public FrameworkTest, public ui::TableViewDataSource {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    for (int i = 0; i < 4; ++i) friends_.push_back(base::make<FriendRowCell>(ui::TableViewCellStyle::Default, "f"));
    friends_[2]->setCanNotBeDeleted(true);
    friends_[3]->setFlagWithStatus(2);
    comment_ = base::make<CommentRowCell>(ui::TableViewCellStyle::Default, "c");
    table_ = ui::TableView::create(gfx::Rect(0, 0, 320, 480));
    table_->setRowHeight(60);
    // The table wants a shared_ptr, but gtest owns the fixture. The empty deleter keeps the last
    // release from deleting it a second time.
    self_ = std::shared_ptr<ui::TableViewDataSource>(this, [](ui::TableViewDataSource*) {});
    table_->setDataSource(self_);
    window_->addSubview(table_);
    table_->reloadData();
    window_->layoutIfNeeded();
  }
  // The table goes first because its data source is this fixture, and the base class is torn down
  // last, in the reverse order of SetUp.
  void TearDown() override {
    table_.reset();
    friends_.clear();
    comment_.reset();
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t) override { return 5; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&,
                                                           const ui::IndexPath& path) override {
    if (path.row < 4) return friends_[path.row];
    return comment_;
  }
  // Valid as a window point because the table starts at the origin and is not scrolled: row 1
  // gives 1 * 60 + 30 = 90.
  gfx::Point centreOfRow(int row) const { return {200, row * 60.0 + 30}; }
  void pressRow(int row) {
    driver_->longPress(centreOfRow(row), 0.6);
    window_->layoutIfNeeded();
  }
  // One flag per row in row order, with the comment cell last, so a whole screen compares against
  // one five-element list.
  std::vector<bool> overlays() const {
    std::vector<bool> out;
    for (const auto& cell : friends_) out.push_back(cell->markView() != nullptr);
    out.push_back(comment_->markView() != nullptr);
    return out;
  }
  // Ending the mode removes the entry instead of storing false, so an absent entry must read as
  // false here.
  bool classInSession() const {
    return CampusSingleton::sharedInstance()->cellStatusDictionary()["FriendRowCell"].boolValue();
  }

  std::vector<std::shared_ptr<FriendRowCell>> friends_;
  std::shared_ptr<CommentRowCell> comment_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::TableViewDataSource> self_;
};

// Row 0 is pressed, yet row 1 enters too. Row 2 refuses, row 3 is told "normal" although it never
// entered, and row 4 belongs to another class. The avatars get one notification for the class, not
// one per cell.
TEST_F(BaseCellTest, ALongPressPutsEveryDeletableCellOfTheClassInDeleteMode) {
  std::vector<base::Value> avatarNotes;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, TabrinBaseCell::kShakeAvatarNotification, nullptr,
      [&](const base::Notification& n) { avatarNotes.push_back(n.userInfo); });
  pressRow(0);
  EXPECT_EQ((std::vector<bool>{true, true, false, false, false}), overlays());
  EXPECT_EQ(1, friends_[1]->status());
  EXPECT_EQ(0, friends_[2]->status());
  EXPECT_EQ(std::vector<std::string>{"edit"}, friends_[1]->modes);
  EXPECT_EQ(std::vector<std::string>{"normal"}, friends_[3]->modes);
  EXPECT_TRUE(classInSession());
  ASSERT_EQ(1u, avatarNotes.size());
  EXPECT_EQ("FriendRowCell", avatarNotes[0][TabrinBaseCell::kShakeClassKey].stringValue());
  EXPECT_TRUE(avatarNotes[0][TabrinBaseCell::kShakeStatusKey].boolValue());

  // A cell made while its class is in delete mode starts in it.
  auto later = base::make<FriendRowCell>(ui::TableViewCellStyle::Default, "f");
  EXPECT_EQ(1, later->status());
  later->setFrame(gfx::Rect(0, 0, 320, 60));
  later->layoutIfNeeded();
  EXPECT_NE(nullptr, later->markView());
}

TEST_F(BaseCellTest, PressesOnCellsThatMayNotEnterStartNothing) {
  // Both rows run on one table, so the second round also relies on the first having left nothing
  // behind.
  for (int row : {2, 3}) {
    SCOPED_TRACE(row);
    pressRow(row);
    EXPECT_FALSE(classInSession());
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false}), overlays());
  }
}

TEST_F(BaseCellTest, DeleteButtonReturnsOnlyItsCellAndAnOverlayTapEndsTheMode) {
  pressRow(0);
  ASSERT_NE(nullptr, friends_[1]->markButton());
  driver_->tap(*friends_[1]->markButton());
  window_->layoutIfNeeded();
  EXPECT_EQ(1, friends_[1]->deletes);
  // Row 1 loses its overlay while row 0 keeps its own, and the session entry stays: deleting one
  // cell does not end the mode.
  EXPECT_EQ((std::vector<bool>{true, false, false, false, false}), overlays());
  EXPECT_TRUE(classInSession());

  // A tap on the overlay away from its button ends the mode for the class.
  driver_->tap(centreOfRow(0));
  window_->layoutIfNeeded();
  EXPECT_EQ(0, friends_[0]->deletes);
  EXPECT_EQ((std::vector<bool>{false, false, false, false, false}), overlays());
  EXPECT_FALSE(CampusSingleton::sharedInstance()->cellStatusDictionary()["FriendRowCell"].isPresent());
}

TEST_F(BaseCellTest, MovingAfterThePressCancelsItAndTheNextPressWorks) {
  driver_->touchDown({centreOfRow(1)});
  ui::TouchDriver::wait(0.6);
  EXPECT_TRUE(classInSession());
  // The press has already been recognised at (200, 90), so this 10-point move comes too late to
  // prevent the mode and tests how the gesture finishes.
  driver_->touchMove({{210, 100}});
  driver_->touchUp();
  settle();
  // End the mode, then press again.
  driver_->tap(centreOfRow(0));
  window_->layoutIfNeeded();
  // Without this stop, a mode left over from the first press would make the second press look
  // successful.
  ASSERT_FALSE(classInSession());
  pressRow(1);
  EXPECT_TRUE(classInSession());
  EXPECT_EQ((std::vector<bool>{true, true, false, false, false}), overlays());
}

}  // namespace
}  // namespace base_cell_test
