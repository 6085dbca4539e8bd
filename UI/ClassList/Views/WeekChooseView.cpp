/*
 * Lays out the week cells, turns touch positions into week numbers and converts between marked
 * cells and comma-framed week lists. The cells themselves hold the marks, so getWeekNum reads them
 * back rather than keeping a second list. A touch runs through setLabelState, which either moves
 * the single mark or toggles a cell and reports the new set. currentIndex links successive
 * touches: it stops repeated action on one cell and, in single-week mode, names the cell to unmark
 * next.
 */
#include "UI/ClassList/Views/WeekChooseView.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Touch.h"
#include "UI/ClassList/Views/TouchLabel.h"

BASE_REGISTER_CLASS(WeekChooseView, ui::View)

namespace {

int wholeNumber(const std::string& text) { return base::Value(text).intValue(); }

// The text between a week list's first and last character ("" when it has fewer than two).
std::string innerPart(const std::string& weeks) {
  return weeks.size() < 2 ? std::string() : weeks.substr(1, weeks.size() - 2);
}

}  // namespace

WeekChooseView::WeekChooseView() = default;
WeekChooseView::~WeekChooseView() = default;

std::shared_ptr<WeekChooseView> WeekChooseView::create() { return base::make<WeekChooseView>(); }

std::shared_ptr<WeekChooseView> WeekChooseView::createWithCurrentWeek(std::optional<std::string> currentWeek) {
  auto view = create();
  view->_isSingleTap = true;
  view->_currentWeek = std::move(currentWeek);
  // This records the week without marking its cell; showCurrentWeek does the marking.
  view->currentIndex = view->_currentWeek ? wholeNumber(*view->_currentWeek) : -1;
  return view;
}

void WeekChooseView::didInit() {
  ui::View::didInit();
  setClipsToBounds(true);
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(true);
  for (int n = 0; n < kWeekCount; ++n) {
    // Index 7 falls in column 2 of row 1, so week 8 sits at (110, 30).
    auto cell = TouchLabel::create(gfx::Rect(kColumnStep * (n % kColumns), kRowStep * (n / kColumns), kCellWidth,
                                             kCellHeight));
    cell->setText(base::format("%d", n + 1));
    cell->setTag(n + 1);
    cell->setTextAlignment(gfx::TextAlignment::Center);
    // The grid reads the touches itself.
    cell->setUserInteractionEnabled(false);
    addSubview(cell);
  }
}

TouchLabel* WeekChooseView::cellOfWeek(int week) const {
  if (week < 1 || week > kWeekCount) return nullptr;
  // Cells are found by their place among the subviews, which didInit fills in week order. A view
  // inserted before or between them would shift the weeks.
  const auto& cells = subviews();
  if (static_cast<std::size_t>(week) > cells.size()) return nullptr;
  return dynamic_cast<TouchLabel*>(cells[static_cast<std::size_t>(week - 1)].get());
}

bool WeekChooseView::isWeekMarked(int week) const {
  auto* cell = cellOfWeek(week);
  return cell && cell->isShowBackColor();
}

void WeekChooseView::touchesBegan(const ui::TouchSet& touches) {
  if (touches.empty() || !touches.front() || touches.front()->tapCount() != 1) return;
  setLabelState(*touches.front());
}

void WeekChooseView::touchesMoved(const ui::TouchSet& touches) {
  // Dragging acts only in several-weeks mode; a single week is chosen by the first contact.
  if (_isSingleTap) return;
  if (touches.empty() || !touches.front() || touches.front()->tapCount() != 1) return;
  setLabelState(*touches.front());
}

void WeekChooseView::touchesEnded(const ui::TouchSet&) {
  // Forgetting the cell lets the next touch toggle the same week again. Single-week mode keeps the
  // index because it names the marked week.
  if (!_isSingleTap) currentIndex = -1;
}

void WeekChooseView::touchesCancelled(const ui::TouchSet&) {
  if (!_isSingleTap) currentIndex = -1;
}

void WeekChooseView::setLabelState(const ui::Touch& touch) {
  const gfx::Point point = touch.locationInView(this);
  const int column = static_cast<int>(std::trunc(point.x / kColumnStep));
  const int row = static_cast<int>(std::trunc(point.y / kRowStep));
  // A touch at (120, 65) gives column 2 and row 2, so week 5 * 2 + 2 + 1 = 13.
  const int week = kColumns * row + column + 1;
  // The column needs its own check: column 5 of row 0 would otherwise count as week 6, the first
  // cell of the next row.
  if (column < 0 || column >= kColumns || week < 1 || week > kWeekCount) return;
  // A finger resting on one cell acts once.
  if (week == currentIndex) return;
  if (_isSingleTap) {
    // With an index of -1 there is no cell to unmark.
    if (auto* old = cellOfWeek(currentIndex)) old->setIsShowBackColor(false);
    if (auto* cell = cellOfWeek(week)) cell->setIsShowBackColor(true);
  } else {
    if (auto* cell = cellOfWeek(week)) cell->setIsShowBackColor(!cell->isShowBackColor());
    // The toggle comes first so that the reported list already includes it.
    updateWeekButtonState(getWeekNum());
  }
  currentIndex = week;
}

std::string WeekChooseView::getWeekNum() const {
  std::string weeks = ",";
  bool any = false;
  for (int week = 1; week <= kWeekCount; ++week) {
    if (!isWeekMarked(week)) continue;
    weeks += base::format("%d,", week);
    any = true;
  }
  // The second comma keeps the frame at two characters, so innerPart can strip both ends of an
  // empty list too.
  if (!any) weeks += ",";
  return weeks;
}

// Sets every cell to the predicate's answer, so earlier marks are replaced. The delegate isn't
// told.
void WeekChooseView::markWeeks(bool (*marked)(int week)) {
  for (int week = 1; week <= kWeekCount; ++week) {
    if (auto* cell = cellOfWeek(week)) cell->setIsShowBackColor(marked(week));
  }
}

void WeekChooseView::selectOddWeeks() {
  markWeeks([](int week) { return week % 2 == 1; });
}

void WeekChooseView::selectEvenWeeks() {
  markWeeks([](int week) { return week % 2 == 0; });
}

void WeekChooseView::selectAllWeeks() {
  markWeeks([](int) { return true; });
}

void WeekChooseView::showSelectedWithString(const std::string& weeks) {
  for (const std::string& part : base::split(innerPart(weeks), ",")) setLabelBackColor(wholeNumber(part));
  // The report is judged from the list passed in, not from the cells.
  updateWeekButtonState(weeks);
}

void WeekChooseView::showCurrentWeek() {
  if (_currentWeek) setLabelBackColor(wholeNumber(*_currentWeek));
}

void WeekChooseView::setLabelBackColor(int week) {
  if (auto* cell = cellOfWeek(week)) cell->setIsShowBackColor(true);
}

int WeekChooseView::weekSetState(const std::string& weeks) {
  const std::vector<std::string> parts = base::split(innerPart(weeks), ",");
  // A full list is recognised by its number of entries alone, without reading them.
  if (parts.size() == static_cast<std::size_t>(kWeekCount)) return kWeekSetAll;
  std::size_t odd = 0;
  std::size_t even = 0;
  for (const std::string& part : parts) (wholeNumber(part) % 2 != 0 ? odd : even) += 1;
  // Weeks 1 to 25 hold 13 odd and 12 even numbers, so these counts mean a complete half when no
  // week is repeated. The list ",1,3,5," has three odd entries and gives kWeekSetOther.
  if (even == 0 && odd == 13) return kWeekSetOdd;
  if (odd == 0 && even == 12) return kWeekSetEven;
  return kWeekSetOther;
}

void WeekChooseView::updateWeekButtonState(const std::string& weeks) {
  if (auto delegate = _delegete.lock()) delegate->weekButtonState(weekSetState(weeks));
}
