/*
 * Builds the timetable from plain views inside one scroll view and runs it in one of two modes
 * fixed at construction. didInit makes the shared parts: weekday header, number column and course
 * layer. In course mode showCourseButtonWithArray clears the layer, filters the rows, sizes the
 * layer and then places the tiles, whose taps go to the delegate. In picking mode
 * addGestureToClassListView fills a second layer with tagged cells, and tapGesture keeps
 * beginIndex and endIndex in step with the marked run. The row count from setRowNum governs both
 * modes, so it has to be set before courses or cells are added.
 */
#include "UI/ClassList/Views/ClassListView.h"

#include <algorithm>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "UI/ClassList/Views/CourseButton.h"
#include "UI/ClassList/Views/TouchLabel.h"

BASE_REGISTER_CLASS(ClassListView, ui::View)

namespace {

constexpr int kGridColumns = 5;
constexpr double kGridNumberColumnWidth = 30;
constexpr double kGridHeaderHeight = 30;
// 30 + 5 × 50 = 280, the width of the scrollable content whatever the width of the view.
constexpr double kGridContentWidth = kGridNumberColumnWidth + kGridColumns * ClassListView::kCellWidth;  // 280
// The weekend strip starts this far below the last grid line.
constexpr double kGridOverflowGap = 6;
// Weekdays count from Sunday = 1 to Saturday = 7, so a column index is the weekday minus 2: Monday
// 2 gives 0, Friday 6 gives 4.
constexpr int kGridSunday = 1;
constexpr int kGridMonday = 2;
constexpr int kGridFriday = 6;
constexpr int kGridSaturday = 7;

void removeGridSubviews(ui::View& parent) {
  // The list is copied first because removing a view changes the parent's own list during the
  // loop.
  const auto views = parent.subviews();
  for (const auto& view : views) view->removeFromSuperview();
}

gfx::Color gridLineColor() { return gfx::Color::lightGray(); }
gfx::Color gridTextColor() { return gfx::Color::fromWhite(0.42); }

std::shared_ptr<ui::Label> gridGreyLabel(const gfx::Rect& frame, const std::string& text) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setTextColor(gridTextColor());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

// Order and length must match pressedColors(): a tile's pressed shade is looked up by the position
// of its base colour in this list.
const std::vector<gfx::Color>& ClassListView::baseColors() {
  static const std::vector<gfx::Color> colors = {
      gfx::Color::fromRGB255(186, 81, 122), gfx::Color::fromRGB255(48, 124, 158),
      gfx::Color::fromRGB255(93, 127, 27), gfx::Color::fromRGB255(156, 100, 0)};
  return colors;
}

const std::vector<gfx::Color>& ClassListView::pressedColors() {
  static const std::vector<gfx::Color> colors = {
      gfx::Color::fromRGB255(160, 62, 102), gfx::Color::fromRGB255(32, 104, 136),
      gfx::Color::fromRGB255(76, 106, 18), gfx::Color::fromRGB255(132, 84, 0)};
  return colors;
}

ClassListView::ClassListView() = default;
ClassListView::ClassListView(const gfx::Rect& frame, bool isShowCourse)
    : ui::View(frame), isShowCourse_(isShowCourse) {}
ClassListView::~ClassListView() = default;

std::shared_ptr<ClassListView> ClassListView::create(const gfx::Rect& frame, bool isShowCourse) {
  return base::make<ClassListView>(frame, isShowCourse);
}

// The set-up is here and not in the constructor because the delegate link needs
// shared_from_this(), which works only once a shared pointer owns the view.
void ClassListView::didInit() {
  ui::View::didInit();
  setClipsToBounds(true);
  setBackgroundColor(gfx::Color::clear());

  _scrollView = ui::ScrollView::create(bounds());
  _scrollView->setBounces(false);
  _scrollView->setShowsHorizontalScrollIndicator(false);
  _scrollView->setShowsVerticalScrollIndicator(false);
  _scrollView->setClipsToBounds(true);
  _scrollView->setBackgroundColor(gfx::Color::clear());
  _scrollView->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<ClassListView>(shared_from_this())));
  addSubview(_scrollView);

  static const char* const kWeekdays[kGridColumns] = {"一", "二", "三", "四", "五"};
  for (int k = 0; k < kGridColumns; ++k) {
    _scrollView->addSubview(
        gridGreyLabel(gfx::Rect(kGridNumberColumnWidth + kCellWidth * k, 0, kCellWidth, kGridHeaderHeight), kWeekdays[k]));
  }

  // The layers do not exist yet: this lays out the scroll view and the number column only, so
  // the grid lines come with the first drawing.
  _classNumView = ui::View::create();
  // Opaque on purpose: the column lies over the grid, and tiles scrolled sideways pass beneath it.
  _classNumView->setBackgroundColor(gfx::Color::white());
  setRowNum(12);

  _listView = ui::View::create(gfx::Rect(0, kGridHeaderHeight, kGridContentWidth, bounds().height() - kGridHeaderHeight));
  _listView->setBackgroundColor(gfx::Color::clear());
  _listView->setUserInteractionEnabled(true);
  _scrollView->addSubview(_listView);
  fitContent(0);

  // The cell layer exists in picking mode only; addGestureToClassListView and cellWithTag take its
  // absence as the sign of course mode.
  if (!isShowCourse_) {
    _labelContentView =
        ui::View::create(gfx::Rect(kGridNumberColumnWidth, kGridHeaderHeight, kGridColumns * kCellWidth, _row * kCellHeight));
    _labelContentView->setBackgroundColor(gfx::Color::clear());
    _scrollView->addSubview(_labelContentView);
  }
  // The class numbers scroll with the rows they name, in the scroll view over the grid; across,
  // they stay at the left edge (scrollViewDidScroll).
  _scrollView->addSubview(_classNumView);
}

// Rebuilds what depends on the row count. A negative count becomes 0. The null checks are needed
// because didInit calls this before the course and cell layers exist. Picking cells are not
// created here, so the count must be settled before createLabel runs.
void ClassListView::setRowNum(int rows) {
  _row = std::max(0, rows);
  if (_scrollView) _scrollView->setFrame(bounds());
  if (_classNumView) {
    removeGridSubviews(*_classNumView);
    classNumFrame = gfx::Rect(0, kGridHeaderHeight, kGridNumberColumnWidth, _row * kCellHeight);
    _classNumView->setFrame(classNumFrame);
    for (int k = 1; k <= _row; ++k) {
      // One point taller than a row, so the bottom border of one number and the top border of the
      // next fall on the same line instead of doubling.
      auto label = gridGreyLabel(gfx::Rect(0, kCellHeight * (k - 1), kGridNumberColumnWidth, kCellHeight + 1),
                             base::format("%d", k));
      label->layer().setBorderWidth(1);
      label->layer().setBorderColor(gridLineColor());
      _classNumView->addSubview(label);
    }
  }
  // 30 for the header plus 1 for the closing grid line: twelve rows give 12 × 30 + 31 = 391.
  if (_scrollView) _scrollView->setContentSize(gfx::Size(kGridContentWidth, _row * kCellHeight + 31));
  if (_labelContentView)
    _labelContentView->setFrame(gfx::Rect(kGridNumberColumnWidth, kGridHeaderHeight, kGridColumns * kCellWidth, _row * kCellHeight));
  if (_listView && isShowCourse_) {
    // Tiles and strip labels stay; the remaining views are the old grid lines, which are replaced
    // by lines for the new row count.
    const auto views = _listView->subviews();
    for (const auto& view : views)
      if (!std::dynamic_pointer_cast<CourseButton>(view) && !std::dynamic_pointer_cast<ui::Label>(view))
        view->removeFromSuperview();
    drawGridLines();
  }
}

// Draws one line more than there are columns and rows, so the grid is closed on its far sides.
// Vertical lines stand at x = 29, 79, … 279, the last point of each preceding column; with twelve
// rows the horizontal ones run from y = 0 to 360. Coordinates are those of the course layer, which
// begins below the header.
void ClassListView::drawGridLines() {
  const double lineWidth = kGridContentWidth - kGridNumberColumnWidth;
  for (int k = 0; k <= kGridColumns; ++k) {
    auto line = ui::View::create(gfx::Rect(29 + kCellWidth * k, 0, 1, _row * kCellHeight));
    line->setBackgroundColor(gridLineColor());
    _listView->addSubview(line);
  }
  for (int j = 0; j <= _row; ++j) {
    auto line = ui::View::create(gfx::Rect(29, kCellHeight * j, lineWidth, 1));
    line->setBackgroundColor(gridLineColor());
    _listView->addSubview(line);
  }
}

// With no strip the content ends at the closing grid line. With two strip lines and twelve rows it
// is 30 + 360 + 6 + 2 × 45 + 4 = 490, and the layer, which starts under the header, becomes at
// least 460 high.
void ClassListView::fitContent(int overflowLines) {
  double contentHeight = _row * kCellHeight + 31;
  if (overflowLines > 0)
    contentHeight = kGridHeaderHeight + _row * kCellHeight + kGridOverflowGap + overflowLines * kOverflowLineHeight + 4;
  _scrollView->setContentSize(gfx::Size(kGridContentWidth, contentHeight));
  // The layer reaches down to every tile, so that each one can be tapped.
  gfx::Rect frame = _listView->frame();
  frame.size.height = std::max(bounds().height() - kGridHeaderHeight, contentHeight - kGridHeaderHeight);
  _listView->setFrame(frame);
}

// Takes the next colour off the front of _colorArray and refills the list when it runs out, so a
// fifth tile gets the first colour again. The index is the colour's place in baseColors(), or the
// palette size if it is not there, which the caller must check before using it.
gfx::Color ClassListView::pickColor(std::size_t* index) {
  if (_colorArray.empty()) _colorArray = baseColors();
  const gfx::Color color = _colorArray.front();
  _colorArray.erase(_colorArray.begin());
  const auto& base = baseColors();
  *index = static_cast<std::size_t>(std::find(base.begin(), base.end(), color) - base.begin());
  return color;
}

void ClassListView::showCourseButtonWithArray(const base::Value& courses) {
  // Everything goes, lines included, so the lines are drawn again before the early return; an
  // empty week then still shows its grid.
  removeGridSubviews(*_listView);
  tiles_.clear();
  drawGridLines();
  fitContent(0);
  if (!courses.isArray() || courses.count() == 0) return;
  _colorArray = baseColors();

  // Of courses that overlap on one day only the first is drawn; the rows come ordered by
  // weekday, then start class. A row that cannot sit on the grid (no such weekday, classes
  // outside the rows) is left out and does not hide the rows after it.
  std::vector<base::Value> kept;
  int lastDay = 0, lastEnd = 0;
  for (std::size_t i = 0; i < courses.count(); ++i) {
    const base::Value row = courses[i];
    const int day = row["_course_weekday"].intValue();
    const int start = row["_course_start_classes"].intValue();
    const int end = row["_course_end_classes"].intValue();
    // Classes count from 0 and the end class is included: with twelve rows, 10 to 11 is the last
    // pair that fits.
    if (day < kGridSunday || day > kGridSaturday || start < 0 || end < start || end >= _row) continue;
    // Compares with the last row kept, not the last row read. On one day, after 0–1 is kept, 1–2
    // is dropped, and 2–3 is still drawn because 2 is greater than 1. This relies on the row order
    // described above.
    if (!kept.empty() && day == lastDay && start <= lastEnd) continue;
    kept.push_back(row);
    lastDay = day;
    lastEnd = end;
  }

  // Weekend tiles: Saturday's lines, then Sunday's, each under its label.
  int saturdays = 0, sundays = 0;
  // Counted before any tile is placed: Sunday's rows come first in the input but sit below
  // Saturday's, so their top depends on the number of Saturday lines.
  for (const auto& row : kept) {
    const int day = row["_course_weekday"].intValue();
    if (day == kGridSaturday) ++saturdays;
    if (day == kGridSunday) ++sundays;
  }
  // Division rounded up: 0 tiles need 0 lines, 5 need 1 and 6 need 2.
  auto linesFor = [](int tiles) { return (tiles + kOverflowTilesPerLine - 1) / kOverflowTilesPerLine; };
  const double stripTop = _row * kCellHeight + kGridOverflowGap;
  // With twelve rows and six Saturday tiles the strip starts at 366 and Sunday's part at 366 + 2 ×
  // 45 = 456.
  const double sundayTop = stripTop + linesFor(saturdays) * kOverflowLineHeight;
  const int overflowLines = linesFor(saturdays) + linesFor(sundays);
  fitContent(overflowLines);
  auto addStripLabel = [&](double top, int lines, const char* text) {
    if (lines == 0) return;
    auto label = gridGreyLabel(gfx::Rect(0, top, kGridNumberColumnWidth - 1, lines * kOverflowLineHeight), text);
    label->setFont(gfx::Font::systemFont(12));
    label->setNumberOfLines(0);
    _listView->addSubview(label);
  };
  addStripLabel(stripTop, linesFor(saturdays), "周六");
  addStripLabel(sundayTop, linesFor(sundays), "周日");

  // The handlers hold the view weakly; the view owns the tiles and the tiles own the handlers, so
  // a strong pointer would keep them all alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  int saturdayIndex = 0, sundayIndex = 0;
  for (const auto& row : kept) {
    const int day = row["_course_weekday"].intValue();
    const int start = row["_course_start_classes"].intValue();
    const int end = row["_course_end_classes"].intValue();
    gfx::Rect frame;
    if (day >= kGridMonday && day <= kGridFriday) {
      // Leaves one point free inside the grid lines. Monday, classes 0 to 1, gives x = 31, y = 2,
      // width 47 and height 30 + 27 = 57, ending at 59 just above the line at 60.
      frame = gfx::Rect((day - 2) * kCellWidth + 31, start * kCellHeight + 2, 47, (end - start) * kCellHeight + 27);
    } else {
      const bool saturday = day == kGridSaturday;
      const int index = saturday ? saturdayIndex++ : sundayIndex++;
      const double top = (saturday ? stripTop : sundayTop) + (index / kOverflowTilesPerLine) * kOverflowLineHeight;
      // The tile index wraps after five: the seventh Saturday tile (index 6) goes to column 1 of
      // the second line, at x = 81.
      frame = gfx::Rect((index % kOverflowTilesPerLine) * kCellWidth + 31, top + 2, 47, kOverflowLineHeight - 3);
    }
    auto tile = CourseButton::create(frame, row);
    tile->layer().setCornerRadius(4);
    std::size_t colorIndex = 0;
    const gfx::Color color = pickColor(&colorIndex);
    tile->setBackgroundColor(color, ui::kControlStateNormal);
    tile->setBackgroundColor(colorIndex < pressedColors().size() ? pressedColors()[colorIndex] : color,
                             ui::kControlStateHighlighted);
    tile->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          auto self = std::static_pointer_cast<ClassListView>(weakSelf.lock());
          if (auto* button = dynamic_cast<CourseButton*>(&control); self && button) self->clickCourseButton(*button);
        },
        ui::kControlEventTouchUpInside);
    _listView->addSubview(tile);
    tiles_.push_back(tile);
  }
}

// Call once, after didInit: a further call would attach another recognizer. It sits on the course
// layer itself, so redrawing the courses leaves it in place.
void ClassListView::addCourseGesture() {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer&) {
        auto self = std::static_pointer_cast<ClassListView>(weakSelf.lock());
        if (!self) return;
        if (auto delegate = self->delegete()) delegate->gesturePushController();
      },
      weakSelf);
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(std::static_pointer_cast<ClassListView>(shared_from_this())));
  _listView->addGestureRecognizer(tap);
}

// Taps on a tile belong to the tile.
bool ClassListView::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  // Only the recognizer on the course layer is filtered; others get their touches as usual.
  if (recognizer.view() != _listView.get()) return true;
  // Walks up from the touched view because the touch may land on a view inside a tile rather than
  // on the tile.
  for (ui::View* v = touch.view(); v && v != _listView.get(); v = v->superview())
    if (dynamic_cast<CourseButton*>(v)) return false;
  return true;
}

void ClassListView::clickCourseButton(CourseButton& button) {
  if (auto delegate = delegete()) delegate->pushToController(button);
}

void ClassListView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Starts from the stored resting frame, not the current one, so offsets do not add up from one
  // scroll event to the next.
  gfx::Rect frame = classNumFrame;
  frame.origin.x += scrollView.contentOffset().x;
  _classNumView->setFrame(frame);
}

// ---- picking mode ----

void ClassListView::addGestureToClassListView() {
  if (!_labelContentView) return;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer& recognizer) {
        if (auto self = std::static_pointer_cast<ClassListView>(weakSelf.lock())) self->tapGesture(recognizer);
      },
      weakSelf);
  _labelContentView->addGestureRecognizer(tap);
  createLabel();
}

// Tags run row by row from 1: row 2, column 3 gets 2 × 5 + 3 + 1 = 14. The cell directly below is
// therefore 5 higher, which the run logic in tapGesture depends on.
void ClassListView::createLabel() {
  for (int row = 0; row < _row; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      auto cell = TouchLabel::create(gfx::Rect(kCellWidth * column, kCellHeight * row, kCellWidth, kCellHeight));
      cell->setTag(row * kGridColumns + column + 1);
      cell->setBackgroundColor(gfx::Color::clear());
      _labelContentView->addSubview(cell);
    }
  }
}

TouchLabel* ClassListView::cellWithTag(int tag) const {
  if (!_labelContentView || tag < 1) return nullptr;
  return dynamic_cast<TouchLabel*>(_labelContentView->viewWithTag(tag));
}

// classIndex counts from 0, the text shown from 1. The flag set here is what tapGesture reads to
// tell a marked cell from a free one.
void ClassListView::markCell(TouchLabel& cell, int classIndex) {
  cell.setIsShowBackColor(true);
  // Orange deep enough for the white class number to read at 4.5:1.
  cell.setBackgroundColor(markedOrange());
  cell.setText(base::format("%d", classIndex + 1));
}

void ClassListView::unmarkCell(TouchLabel& cell) {
  cell.setIsShowBackColor(false);
  cell.setBackgroundColor(gfx::Color::clear());
  cell.setText("");
}

// Keeps the run unbroken and in one column. beginIndex and endIndex are the tags of its first and
// last cell, equal for a single cell and both -1 when nothing is marked.
void ClassListView::tapGesture(ui::GestureRecognizer& recognizer) {
  const gfx::Point point = recognizer.locationInView(_labelContentView.get());
  // Checked before the division, since the cast rounds toward zero and would put x = -10 in column
  // 0.
  if (point.x < 0 || point.y < 0) return;
  const int column = static_cast<int>(point.x / kCellWidth);
  const int row = static_cast<int>(point.y / kCellHeight);
  if (column >= kGridColumns || row >= _row) return;
  const int tag = row * kGridColumns + column + 1;
  TouchLabel* cell = cellWithTag(tag);
  if (!cell) return;

  // A marked cell can be released only at an end of the run. With 3, 8 and 13 marked, tapping 3
  // moves the beginning to 8, tapping 13 moves the end to 8, and tapping 8 changes nothing.
  if (cell->isShowBackColor()) {
    if (tag == beginIndex) {
      unmarkCell(*cell);
      if (beginIndex != endIndex) {
        beginIndex += kGridColumns;
      } else {
        beginIndex = endIndex = -1;
      }
    } else if (tag == endIndex) {
      unmarkCell(*cell);
      endIndex -= kGridColumns;
    }
    return;
  }
  // A free cell starts a run or extends it by one at either end. With 8 and 13 marked, 18 and 3
  // are accepted; a cell in another column or farther away is ignored.
  if (beginIndex == -1) {
    markCell(*cell, row);
    beginIndex = endIndex = tag;
  } else if (tag >= beginIndex && tag == endIndex + kGridColumns) {
    markCell(*cell, row);
    endIndex = tag;
  } else if (tag == beginIndex - kGridColumns) {
    markCell(*cell, row);
    beginIndex = tag;
  }
}

// Only Monday to Friday have a column; a run of another day, or of classes outside the rows,
// marks nothing.
void ClassListView::showChooseWithWeekDay(int weekDay, int fromClass, int toClass) {
  if (weekDay < kGridMonday || weekDay > kGridFriday) return;
  if (fromClass < 0 || toClass < fromClass || toClass >= _row) return;
  // Counts from 1 here, so the tag needs no further + 1: weekday 4 with classes 2 to 3 gives
  // column 3 and tags 13 to 18. The cells must already exist, otherwise the two tags are set and
  // nothing is marked. Earlier marks are not cleared.
  const int column = weekDay - 1;
  beginIndex = column + kGridColumns * fromClass;
  endIndex = column + kGridColumns * toClass;
  for (int classIndex = fromClass; classIndex <= toClass; ++classIndex)
    if (TouchLabel* cell = cellWithTag(column + kGridColumns * classIndex)) markCell(*cell, classIndex);
}
