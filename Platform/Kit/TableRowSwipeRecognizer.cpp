/*
 * Lets a sideways pan drag a table row's cell and reports a long enough leftward release to a
 * delegate. canBegin picks the row and stores it in candidate_; handle() then moves it to row_ and
 * cell_ when the pan begins, slides the cell, and either commits or springs back. The cell is held
 * weakly between events, so the table stays free to drop it.
 */
#include "Platform/Kit/TableRowSwipeRecognizer.h"

#include <cmath>

#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {

BASE_REGISTER_CLASS(TableRowSwipeRecognizer, PanGestureRecognizer)

TableRowSwipeRecognizer::TableRowSwipeRecognizer() {
  setMaximumNumberOfTouches(1);
  addTarget({}, [this](GestureRecognizer&) { handle(); });
}

TableRowSwipeRecognizer::~TableRowSwipeRecognizer() = default;

std::shared_ptr<TableRowSwipeRecognizer> TableRowSwipeRecognizer::enableOn(
    TableView& table, std::weak_ptr<TableRowSwipeDelegate> delegate) {
  auto recognizer = base::make<TableRowSwipeRecognizer>();
  recognizer->setSwipeDelegate(std::move(delegate));
  table.addGestureRecognizer(recognizer);
  return recognizer;
}

TableView* TableRowSwipeRecognizer::table() const { return dynamic_cast<TableView*>(view()); }

bool TableRowSwipeRecognizer::canBegin() {
  // A refused pan must not leave the row of an earlier attempt behind.
  candidate_.reset();
  TableView* tv = table();
  if (!tv) return false;
  gfx::Point t = translationInView(nullptr);
  // Up and down belong to the table's scrolling.
  if (std::fabs(t.x) <= std::fabs(t.y)) return false;
  if (tv->isEditing()) return false;
  // The row under the finger where it went down, not where it is now.
  gfx::Point now = locationInView(tv);
  // A finger now at (180, 105) after moving (-20, 5) went down at (200, 100).
  gfx::Point start{now.x - t.x, now.y - t.y};
  auto path = tv->indexPathForRowAtPoint(start);
  if (!path) return false;
  auto delegate = swipeDelegate();
  if (!delegate) return false;
  if (!delegate->rowSwipeCanEditRow(*tv, *path)) return false;
  if (!delegate->rowSwipeShouldBegin(*tv, *path)) return false;
  // A row without a live cell has nothing to slide.
  if (!tv->cellForRowAtIndexPath(*path)) return false;
  candidate_ = *path;
  return true;
}

void TableRowSwipeRecognizer::reset() {
  PanGestureRecognizer::reset();
  candidate_.reset();
}

void TableRowSwipeRecognizer::handle() {
  TableView* tv = table();
  if (!tv) return;
  switch (state()) {
    case State::Began:
      row_ = candidate_;
      cell_ = row_ ? tv->cellForRowAtIndexPath(*row_) : nullptr;
      // Puts away the table's own delete button before the cell moves.
      tv->hideDeleteConfirmation();
      slide(translationInView(tv).x);
      break;
    case State::Changed:
      slide(translationInView(tv).x);
      break;
    case State::Ended: {
      double dx = translationInView(tv).x;
      auto row = row_;
      // A release at dx = -50 commits, while -49 springs back.
      if (row && dx <= -kCommitDistance) {
        // The row leaves to the left; whatever the owner does with it, the cell is back in
        // place before the table can hand it out again.
        auto cell = cell_.lock();
        // Cleared before the delegate is called, so swipingRow() is already empty there; the local
        // copies carry on.
        row_.reset();
        cell_.reset();
        if (cell) {
          std::weak_ptr<TableViewCell> weak = cell;
          double width = tv->bounds().width();
          View::animate(kRowAnimationDuration, [cell, width] {
            cell->setTransform(gfx::AffineTransform::makeTranslation(-width, 0));
          }, [weak](bool) {
            if (auto c = weak.lock()) c->setTransform(gfx::AffineTransform::identity());
          });
        }
        // Runs right after the slide starts, without waiting for it to finish.
        if (auto delegate = swipeDelegate()) delegate->rowSwipeDidCommit(*tv, *row);
      } else {
        springBack();
      }
      break;
    }
    case State::Cancelled:
    case State::Failed:
      springBack();
      break;
    default:
      break;
  }
}

void TableRowSwipeRecognizer::slide(double dx) {
  if (auto cell = cell_.lock()) cell->setTransform(gfx::AffineTransform::makeTranslation(dx, 0));
}

void TableRowSwipeRecognizer::springBack() {
  // The cell must be taken before cell_ is cleared, or there would be nothing left to animate.
  auto cell = cell_.lock();
  row_.reset();
  cell_.reset();
  if (!cell) return;
  View::animate(kRowAnimationDuration,
                [cell] { cell->setTransform(gfx::AffineTransform::identity()); });
}

}  // namespace ui
