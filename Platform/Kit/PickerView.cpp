/*
 * Shows one column per component: a clipped area of row views between two arrows, with the chosen
 * row in the middle. A reload asks the data source and delegate for counts and sizes, then layout
 * sets the frames and placeRows fills each column around its selected row. Arrow taps and drags
 * both change the selection and place the rows again; a tap notifies the delegate and the
 * control's targets at once, a drag when it ends, and selectRow not at all.
 */
#include "Platform/Kit/PickerView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"

namespace ui {

BASE_REGISTER_CLASS(PickerView, Control)

namespace {
// The rows above and below the chosen one fade, yet their words still read (4.5:1 for black on
// white).
constexpr double kNeighbourAlpha = 0.55;
constexpr double kIndicatorLine = 1;
}  // namespace

// A width of 0 asks for an equal share of what the fixed columns leave, see layoutSubviews.
double PickerViewDelegate::widthForComponent(PickerView&, int) { return 0; }
double PickerViewDelegate::rowHeightForComponent(PickerView&, int) { return PickerView::kDefaultRowHeight; }
// Null makes placeRows show titleForRow in one of the picker's own labels.
std::shared_ptr<View> PickerViewDelegate::viewForRow(PickerView&, int, int, std::shared_ptr<View>) { return nullptr; }
std::string PickerViewDelegate::titleForRow(PickerView&, int, int) { return {}; }
void PickerViewDelegate::didSelectRow(PickerView&, int, int) {}

// One component's state. selected is -1 while there are no rows and otherwise lies in [0, rows -
// 1]; readColumn restores this after each reload.
struct PickerView::Column {
  int rows = 0;
  int selected = -1;
  double width = 0;
  double rowHeight = kDefaultRowHeight;
  // The rows' area between the arrows; it takes no touches, so drags reach the picker.
  std::shared_ptr<View> area;
  std::shared_ptr<Button> back;
  std::shared_ptr<Button> forward;
  // The rows now in the area with their views, rebuilt by each placeRows.
  std::vector<std::pair<int, std::shared_ptr<View>>> shown;
  // Labels the picker made for delegates that give titles only.
  std::vector<std::shared_ptr<Label>> ownLabels;
};

PickerView::PickerView() = default;
PickerView::PickerView(const gfx::Rect& frame) : Control(frame) {}
PickerView::~PickerView() = default;

std::shared_ptr<PickerView> PickerView::create(const gfx::Rect& frame) { return base::make<PickerView>(frame); }

void PickerView::didInit() {
  Control::didInit();
  setBackgroundColor(gfx::Color::white());
  setClipsToBounds(true);
  indicator_ = View::create();
  indicator_->setUserInteractionEnabled(false);
  indicator_->setBackgroundColor(gfx::Color::fromRGB255(0, 122, 255, 0.08));
  for (int edge = 0; edge < 2; ++edge) {
    auto line = View::create();
    line->setBackgroundColor(gfx::Color::fromWhite(0.75));
    // The tag tells layoutSubviews which edge the line belongs to: 0 for the top, 1 for the
    // bottom.
    line->setTag(edge);
    indicator_->addSubview(line);
  }
  indicator_->setHidden(true);
  // Added before any column exists, so the columns' views lie above the band.
  addSubview(indicator_);
}

void PickerView::setShowsSelectionIndicator(bool shows) {
  showsSelectionIndicator_ = shows;
  if (indicator_) indicator_->setHidden(!shows);
}

gfx::Size PickerView::sizeThatFits(const gfx::Size&) const { return gfx::Size(kWidth, kHeight); }

int PickerView::numberOfRowsInComponent(int component) const {
  if (component < 0 || component >= numberOfComponents()) return 0;
  return columns_[static_cast<std::size_t>(component)]->rows;
}

int PickerView::selectedRowInComponent(int component) const {
  // The same -1 as for a column without rows.
  if (component < 0 || component >= numberOfComponents()) return -1;
  return columns_[static_cast<std::size_t>(component)]->selected;
}

void PickerView::selectRow(int row, int component, bool animated) {
  (void)animated;
  if (component < 0 || component >= numberOfComponents()) return;
  Column& col = *columns_[static_cast<std::size_t>(component)];
  if (col.rows == 0) return;
  // A row out of range goes to the nearest end: row 9 of 5 selects row 4.
  col.selected = std::clamp(row, 0, col.rows - 1);
  placeRows(component);
}

void PickerView::reloadAllComponents() {
  auto source = dataSource_.lock();
  // Without a data source the count is 0 and every column is removed.
  const int count = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
  // Columns leave and join only at the back, so those that stay keep their selection and the index
  // their arrows captured.
  while (numberOfComponents() > count) {
    Column& col = *columns_.back();
    // The picker's subview list holds these views too, so dropping the column alone would leave
    // them on screen.
    col.area->removeFromSuperview();
    col.back->removeFromSuperview();
    col.forward->removeFromSuperview();
    columns_.pop_back();
  }
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  while (numberOfComponents() < count) {
    const int index = numberOfComponents();
    auto col = std::make_unique<Column>();
    col->area = View::create();
    col->area->setClipsToBounds(true);
    col->area->setUserInteractionEnabled(false);
    addSubview(col->area);
    for (bool forward : {false, true}) {
      auto arrow = Button::create(ButtonType::Custom);
      arrow->setTitle(forward ? "▼" : "▲", kControlStateNormal);
      arrow->setTitleColor(gfx::Color::fromWhite(0.45), kControlStateNormal);
      // The picker holds the arrow and the arrow its action, so the capture is weak to avoid a
      // cycle.
      arrow->addTarget(weakSelf, [weakSelf, index, forward](Control&) {
        if (auto self = std::static_pointer_cast<PickerView>(weakSelf.lock())) self->step(index, forward ? 1 : -1);
      }, kControlEventTouchUpInside);
      addSubview(arrow);
      (forward ? col->forward : col->back) = arrow;
    }
    columns_.push_back(std::move(col));
  }
  for (int i = 0; i < count; ++i) readColumn(i);
  setNeedsLayout();
  // Lays out now, so that the rows are in place when the reload returns.
  layoutIfNeeded();
}

void PickerView::reloadComponent(int component) {
  if (component < 0 || component >= numberOfComponents()) return;
  readColumn(component);
  setNeedsLayout();
  layoutIfNeeded();
}

void PickerView::readColumn(int component) {
  Column& col = *columns_[static_cast<std::size_t>(component)];
  auto source = dataSource_.lock();
  auto delegate = delegate_.lock();
  col.rows = source ? std::max(0, source->numberOfRowsInComponent(*this, component)) : 0;
  col.width = delegate ? std::max(0.0, delegate->widthForComponent(*this, component)) : 0;
  const double height = delegate ? delegate->rowHeightForComponent(*this, component) : kDefaultRowHeight;
  // placeRows divides by this height, so zero and negative answers fall back to the default.
  col.rowHeight = height > 0 ? height : kDefaultRowHeight;
  // A new column goes from -1 to row 0, and a selection of 7 becomes 4 when only 5 rows are left.
  // Zero rows are handled apart because clamp needs its upper bound not to be below the lower one.
  col.selected = col.rows == 0 ? -1 : std::clamp(col.selected, 0, col.rows - 1);
}

void PickerView::layoutSubviews() {
  Control::layoutSubviews();
  const gfx::Rect b = bounds();
  const int count = numberOfComponents();
  double fixed = kComponentGap * std::max(0, count - 1);
  int flexible = 0;
  for (const auto& col : columns_) {
    fixed += col->width;
    if (col->width <= 0) ++flexible;
  }
  // Columns without a width split the rest evenly: in 320 points with three columns, one of them
  // 100 wide, the other two get (320 - 100 - two gaps) / 2 each.
  const double share = flexible > 0 ? std::max(0.0, (b.width() - fixed) / flexible) : 0;
  const double total = fixed + share * flexible;
  // Centres fixed columns that do not fill the width; columns too wide for it start at 0 and run
  // off the right.
  double x = std::max(0.0, (b.width() - total) / 2);
  const double areaHeight = std::max(0.0, b.height() - 2 * kArrowHeight);
  for (int i = 0; i < count; ++i) {
    Column& col = *columns_[static_cast<std::size_t>(i)];
    const double w = col.width > 0 ? col.width : share;
    col.back->setFrame(gfx::Rect(x, 0, w, kArrowHeight));
    col.area->setFrame(gfx::Rect(x, kArrowHeight, w, areaHeight));
    col.forward->setFrame(gfx::Rect(x, b.height() - kArrowHeight, w, kArrowHeight));
    // Must follow the area's new frame, because the rows are placed from the area's bounds.
    placeRows(i);
    x += w + kComponentGap;
  }
  // One band serves all columns and takes its height from the first. It is centred in the area
  // just as placeRows centres the chosen row.
  const double band = count > 0 ? columns_.front()->rowHeight : kDefaultRowHeight;
  indicator_->setFrame(gfx::Rect(0, kArrowHeight + (areaHeight - band) / 2, b.width(), band));
  for (const auto& line : indicator_->subviews()) {
    line->setFrame(gfx::Rect(0, line->tag() == 0 ? 0 : band - kIndicatorLine, b.width(), kIndicatorLine));
  }
}

void PickerView::placeRows(int component) {
  Column& col = *columns_[static_cast<std::size_t>(component)];
  auto delegate = delegate_.lock();
  std::vector<std::shared_ptr<View>> reusable;
  // The views shown so far are offered again, to whichever row comes next and not to the row they
  // had.
  for (auto& [row, view] : col.shown) reusable.push_back(view);
  col.shown.clear();
  const gfx::Rect area = col.area->bounds();
  const double top = (area.height() - col.rowHeight) / 2;
  // Rows needed on each side to cover the area: 136 high with rows of 32 gives top = 52 and
  // ceil(1.625) = 2, the outer ones partly clipped. top / rowHeight is never below -0.5, so reach
  // is at least 0 and the chosen row is placed even in a tiny area.
  const int reach = static_cast<int>(std::ceil(top / col.rowHeight));
  std::size_t ownUsed = 0;
  for (int k = -reach; k <= reach && col.selected >= 0; ++k) {
    const int row = col.selected + k;
    if (row < 0 || row >= col.rows) continue;
    std::shared_ptr<View> reuse;
    if (!reusable.empty()) {
      reuse = reusable.back();
      reusable.pop_back();
    }
    std::shared_ptr<View> view = delegate ? delegate->viewForRow(*this, row, component, reuse) : nullptr;
    if (!view) {
      // Labels are handed out in order from the start on each pass; the pool grows only when a
      // pass needs more than any before it.
      if (ownUsed == col.ownLabels.size()) {
        auto label = Label::create();
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setFont(gfx::Font::boldSystemFont(20));
        label->setBackgroundColor(gfx::Color::clear());
        col.ownLabels.push_back(label);
      }
      auto label = col.ownLabels[ownUsed++];
      label->setText(delegate ? delegate->titleForRow(*this, row, component) : std::string());
      view = label;
    }
    // A view the delegate did not take goes back to be offered for the next row.
    if (reuse && reuse != view) reusable.push_back(reuse);
    view->setUserInteractionEnabled(false);
    view->setFrame(gfx::Rect(0, top + k * col.rowHeight, area.width(), col.rowHeight));
    view->setAlpha(k == 0 ? 1.0 : kNeighbourAlpha);
    if (view->superview() != col.area.get()) col.area->addSubview(view);
    col.shown.push_back({row, view});
  }
  // What is no longer shown leaves the column.
  const auto subviews = col.area->subviews();
  // Walks a copy of the list, since removeFromSuperview changes the original.
  for (const auto& sub : subviews) {
    const bool kept = std::any_of(col.shown.begin(), col.shown.end(),
                                  [&](const auto& entry) { return entry.second == sub; });
    if (!kept) sub->removeFromSuperview();
  }
}

void PickerView::step(int component, int rows) {
  if (component < 0 || component >= numberOfComponents()) return;
  Column& col = *columns_[static_cast<std::size_t>(component)];
  if (col.rows == 0) return;
  const int moved = std::clamp(col.selected + rows, 0, col.rows - 1);
  // An arrow pressed at the first or last row changes nothing and tells no one.
  if (moved == col.selected) return;
  col.selected = moved;
  placeRows(component);
  // Either notification may drop the last outside owner, so the picker holds itself until both are
  // done. The row is already placed, so receivers see the new selection.
  auto keep = shared_from_this();
  if (auto delegate = delegate_.lock()) delegate->didSelectRow(*this, moved, component);
  sendActionsForControlEvents(kControlEventValueChanged);
}

Button& PickerView::arrow(int component, bool forward) {
  // at() throws for an unknown component; a negative one becomes a huge index and throws too.
  Column& col = *columns_.at(static_cast<std::size_t>(component));
  return forward ? *col.forward : *col.back;
}

std::shared_ptr<View> PickerView::viewForRow(int row, int component) const {
  if (component < 0 || component >= numberOfComponents()) return nullptr;
  for (const auto& [shownRow, view] : columns_[static_cast<std::size_t>(component)]->shown) {
    if (shownRow == row) return view;
  }
  // Rows outside the visible reach have no view, even when the component has them.
  return nullptr;
}

gfx::Rect PickerView::componentFrame(int component) const {
  if (component < 0 || component >= numberOfComponents()) return {};
  const Column& col = *columns_[static_cast<std::size_t>(component)];
  // Spans the full height, arrows included, while the area itself covers only the rows between
  // them.
  return gfx::Rect(col.area->frame().minX(), 0, col.area->frame().width(), bounds().height());
}

int PickerView::componentAt(const gfx::Point& point) const {
  for (int i = 0; i < numberOfComponents(); ++i) {
    const gfx::Rect f = componentFrame(i);
    // The right edge is excluded, so columns that touch never both claim a point; a point in no
    // column gives -1 and no drag starts.
    if (point.x >= f.minX() && point.x < f.maxX()) return i;
  }
  return -1;
}

bool PickerView::beginTracking(const gfx::Point& point) {
  dragComponent_ = componentAt(point);
  if (dragComponent_ < 0) return false;
  // Remembered so that finishDrag can tell whether the drag changed anything.
  dragStartRow_ = selectedRowInComponent(dragComponent_);
  dragAnchorY_ = point.y;
  return true;
}

bool PickerView::continueTracking(const gfx::Point& point) {
  // A reload during the drag may have removed the column.
  if (dragComponent_ < 0 || dragComponent_ >= numberOfComponents()) return false;
  Column& col = *columns_[static_cast<std::size_t>(dragComponent_)];
  if (col.rows == 0) return true;
  // A finger moving up brings the later rows into the band.
  const int rows = static_cast<int>((dragAnchorY_ - point.y) / col.rowHeight);
  if (rows == 0) return true;
  // Only whole rows are taken off, so the rest counts towards the next move: 70 points up with
  // rows of 32 moves 2 rows and carries 6. The anchor also follows when the selection is stopped
  // at an end, so turning back takes effect after one row's height.
  dragAnchorY_ -= rows * col.rowHeight;
  const int moved = std::clamp(col.selected + rows, 0, col.rows - 1);
  if (moved != col.selected) {
    col.selected = moved;
    placeRows(dragComponent_);
  }
  return true;
}

void PickerView::endTracking(const gfx::Point& point) {
  // Applies the last stretch of movement before the result is reported.
  continueTracking(point);
  finishDrag();
}

// A cancelled drag keeps the row it reached and reports it as a finished one does.
void PickerView::cancelTracking() { finishDrag(); }

void PickerView::finishDrag() {
  const int component = dragComponent_;
  // Cleared before the callbacks, so code they run finds no drag in progress.
  dragComponent_ = -1;
  if (component < 0 || component >= numberOfComponents()) return;
  const int row = selectedRowInComponent(component);
  // A drag that comes back to its first row sends nothing, whatever rows it passed.
  if (row == dragStartRow_) return;
  auto keep = shared_from_this();
  if (auto delegate = delegate_.lock()) delegate->didSelectRow(*this, row, component);
  sendActionsForControlEvents(kControlEventValueChanged);
}

}  // namespace ui
