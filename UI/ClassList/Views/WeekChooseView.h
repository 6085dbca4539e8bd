// The 5 × 5 grid of the 25 teaching weeks inside the week chooser. Cell n (from 0) is a
// TouchLabel with the text and tag n + 1, 56 × 31 points at (55 · column, 30 · row), so that
// neighbouring cells share their one-point borders.
//
// Single-week mode keeps exactly one marked week (the last one touched). Several-weeks mode
// toggles every cell a finger enters, once per entry, and tells its delegate after each change
// whether the marked set is the odd weeks, the even weeks, all weeks or anything else. Only
// touches with a tap count of 1 act, so the second tap of a double tap changes nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Kit/View.h"

class TouchLabel;

// What the marked set is, as reported to the delegate.
enum WeekSetState : int {
  kWeekSetOdd = 1,   // exactly the 13 odd weeks
  kWeekSetEven = 2,  // exactly the 12 even weeks
  kWeekSetAll = 3,   // all 25 weeks
  kWeekSetOther = 4,
};

class weekButtonStateDelegete {
 public:
  virtual ~weekButtonStateDelegete() = default;
  virtual void weekButtonState(int state) = 0;
};

class WeekChooseView : public ui::View {
  BASE_DECLARE_CLASS(WeekChooseView)

 public:
  static constexpr int kWeekCount = 25;
  static constexpr int kColumns = 5;
  static constexpr double kCellWidth = 56;
  static constexpr double kCellHeight = 31;
  static constexpr double kColumnStep = 55;
  static constexpr double kRowStep = 30;

  WeekChooseView();
  ~WeekChooseView() override;
  void didInit() override;

  // Several-weeks mode, nothing marked.
  static std::shared_ptr<WeekChooseView> create();
  // Single-week mode with the current week as decimal text (none: no week is current).
  static std::shared_ptr<WeekChooseView> createWithCurrentWeek(std::optional<std::string> currentWeek);

  void touchesBegan(const ui::TouchSet& touches) override;
  void touchesMoved(const ui::TouchSet& touches) override;
  void touchesEnded(const ui::TouchSet& touches) override;
  void touchesCancelled(const ui::TouchSet& touches) override;

  // The week of the last handled touch; in single-week mode the marked week; −1 when none.
  int getCurrentWeek() const { return currentIndex; }
  // The marked weeks as a week list, ascending (",1,3,5,"; none marked: ",,").
  std::string getWeekNum() const;

  void selectOddWeeks();
  void selectEvenWeeks();
  void selectAllWeeks();
  // Marks the weeks the list names (it never unmarks), then reports the set.
  void showSelectedWithString(const std::string& weeks);
  // Marks the current week of single-week mode, if any.
  void showCurrentWeek();
  // Marks the cell of that week, when there is one.
  void setLabelBackColor(int week);
  // Tells the delegate the set state of the list.
  void updateWeekButtonState(const std::string& weeks);
  // The set state of a week list: the text less its first and last character, split at ",".
  static int weekSetState(const std::string& weeks);

  bool isSingleTap() const { return _isSingleTap; }
  const std::optional<std::string>& currentWeek() const { return _currentWeek; }
  // Week 1 … 25; null outside.
  TouchLabel* cellOfWeek(int week) const;
  bool isWeekMarked(int week) const;

  void setDelegete(std::weak_ptr<weekButtonStateDelegete> delegate) { _delegete = std::move(delegate); }

 private:
  void setLabelState(const ui::Touch& touch);
  void markWeeks(bool (*marked)(int week));

  int currentIndex = -1;
  bool _isSingleTap = false;
  std::optional<std::string> _currentWeek;
  std::weak_ptr<weekButtonStateDelegete> _delegete;
};
