// ui::TableRowSwipeRecognizer: a horizontal pan that slides one row of a table sideways.
//
// enableOn(table, delegate) attaches one to the table and returns it. A pan that moves
// mostly sideways over a row begins only when the delegate says the row may be edited and a
// swipe may begin on it; a pan that moves mostly up or down never begins, so the table still
// scrolls. While the finger moves, the row's cell follows it horizontally. On release a move
// of kCommitDistance points or more to the left commits: the delegate hears
// rowSwipeDidCommit and normally deletes the row (a row animation of kRowAnimationDuration
// suits the slide). Anything shorter, rightward, or cancelled springs the cell back over
// kRowAnimationDuration and nothing is reported.
#pragma once

#include <memory>
#include <optional>

#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/PanGestureRecognizer.h"

namespace ui {

class TableView;
class TableViewCell;

class TableRowSwipeDelegate {
 public:
  virtual ~TableRowSwipeDelegate() = default;
  virtual bool rowSwipeCanEditRow(TableView& table, const IndexPath& indexPath) {
    (void)table;
    (void)indexPath;
    return true;
  }
  virtual bool rowSwipeShouldBegin(TableView& table, const IndexPath& indexPath) {
    (void)table;
    (void)indexPath;
    return true;
  }
  virtual void rowSwipeDidCommit(TableView& table, const IndexPath& indexPath) = 0;
};

class TableRowSwipeRecognizer : public PanGestureRecognizer {
  BASE_DECLARE_CLASS(TableRowSwipeRecognizer)

 public:
  static constexpr double kCommitDistance = 50;
  static constexpr double kRowAnimationDuration = 0.25;

  TableRowSwipeRecognizer();
  ~TableRowSwipeRecognizer() override;

  static std::shared_ptr<TableRowSwipeRecognizer> enableOn(
      TableView& table, std::weak_ptr<TableRowSwipeDelegate> delegate);

  std::shared_ptr<TableRowSwipeDelegate> swipeDelegate() const { return swipeDelegate_.lock(); }
  void setSwipeDelegate(std::weak_ptr<TableRowSwipeDelegate> delegate) {
    swipeDelegate_ = std::move(delegate);
  }
  // The row being slid, while a swipe is under way.
  std::optional<IndexPath> swipingRow() const { return row_; }

 protected:
  bool canBegin() override;
  void reset() override;

 private:
  void handle();
  void slide(double dx);
  void springBack();
  // The table it is attached to, or null.
  TableView* table() const;

  std::weak_ptr<TableRowSwipeDelegate> swipeDelegate_;
  std::optional<IndexPath> row_;
  std::weak_ptr<TableViewCell> cell_;
  std::optional<IndexPath> candidate_;
};

}  // namespace ui
