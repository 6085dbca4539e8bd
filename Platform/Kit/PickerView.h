// ui::PickerView: a wheel of rows per column (component), the selected row of each column in the
// band across the middle, its neighbours dimmed above and below. As on ui::DatePicker, the
// arrow above a column goes one row back and the one below one forward; a finger dragged up
// or down a column moves it a row per row height (up goes forward). A user's move sends the
// delegate's didSelectRow and kControlEventValueChanged; selectRow() and the reloads send
// nothing. Moves stop at the first and last rows.
//
// The data source gives the number of columns and of rows; the delegate the column widths,
// the row height and a view per row (or a title the picker puts in a label). Columns without
// a width share the picker's width.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Control.h"

namespace ui {

class Button;
class PickerView;

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual int numberOfComponentsInPickerView(PickerView& picker) = 0;
  virtual int numberOfRowsInComponent(PickerView& picker, int component) = 0;
};

class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  // 0: the column shares the width the others leave.
  virtual double widthForComponent(PickerView& picker, int component);
  virtual double rowHeightForComponent(PickerView& picker, int component);
  // The view shown for a row; `reusing` is a view of that column the picker no longer shows
  // (null when it has none). Null: the picker shows titleForRow in a label of its own.
  virtual std::shared_ptr<View> viewForRow(PickerView& picker, int row, int component,
                                           std::shared_ptr<View> reusing);
  virtual std::string titleForRow(PickerView& picker, int row, int component);
  virtual void didSelectRow(PickerView& picker, int row, int component);
};

class PickerView : public Control {
  BASE_DECLARE_CLASS(PickerView)

 public:
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 216;
  static constexpr double kArrowHeight = 44;
  static constexpr double kDefaultRowHeight = 32;
  static constexpr double kComponentGap = 5;

  PickerView();
  explicit PickerView(const gfx::Rect& frame);
  ~PickerView() override;
  static std::shared_ptr<PickerView> create(const gfx::Rect& frame = gfx::Rect(0, 0, kWidth, kHeight));

  void didInit() override;
  void layoutSubviews() override;
  gfx::Size sizeThatFits(const gfx::Size& size) const override;

  void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  void setDelegate(std::weak_ptr<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
  void setShowsSelectionIndicator(bool shows);

  // As last read from the data source.
  int numberOfComponents() const { return static_cast<int>(columns_.size()); }
  int numberOfRowsInComponent(int component) const;
  // -1 for a column without rows or out of range.
  int selectedRowInComponent(int component) const;
  // Clamped to the column's rows; no event. `animated` is accepted for the callers' sake.
  void selectRow(int row, int component, bool animated);
  // Reads the columns and rows again; selections are kept where they still fit.
  void reloadAllComponents();
  void reloadComponent(int component);

  // What the arrows and drags do: moves the column by `rows` (clamped) and, when the row
  // changed, tells the delegate and sends kControlEventValueChanged.
  void step(int component, int rows);
  Button& arrow(int component, bool forward);
  // The view shown for the row (null when the row is out of sight or out of range).
  std::shared_ptr<View> viewForRow(int row, int component) const;
  // The column's rectangle in the picker (empty for a column out of range).
  gfx::Rect componentFrame(int component) const;

 protected:
  bool beginTracking(const gfx::Point& point) override;
  bool continueTracking(const gfx::Point& point) override;
  void endTracking(const gfx::Point& point) override;
  void cancelTracking() override;

 private:
  struct Column;

  void readColumn(int component);
  void placeRows(int component);
  int componentAt(const gfx::Point& point) const;
  void finishDrag();

  std::weak_ptr<PickerViewDataSource> dataSource_;
  std::weak_ptr<PickerViewDelegate> delegate_;
  bool showsSelectionIndicator_ = false;
  std::vector<std::unique_ptr<Column>> columns_;
  std::shared_ptr<View> indicator_;
  // The drag: its column, the row it began on and the finger's last y that moved a row.
  int dragComponent_ = -1;
  int dragStartRow_ = -1;
  double dragAnchorY_ = 0;
};

}  // namespace ui
