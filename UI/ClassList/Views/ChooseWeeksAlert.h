// The week chooser "选择周数": a masked alert whose body is a 5 × 5 grid of the 25 teaching
// weeks. In single-week mode one week is marked and "确定" hands back its number; in
// several-weeks mode weeks are marked by tapping or dragging, "单周", "双周" and "全选" mark the
// odd, the even or all weeks, and "确定" hands back the marked weeks as a week list
// (",1,3,5,"; none marked gives ",,").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/Common/Views/MaskView.h"

class TabrinButton;
class WeekChooseView;

class ChooseWeeksAlertDelegete {
 public:
  virtual ~ChooseWeeksAlertDelegete() = default;
  // Single-week mode.
  virtual void confirmButton(int week) { (void)week; }
  // Several-weeks mode.
  virtual void confirmButtonEvent(const std::string& weeks) { (void)weeks; }
};

class ChooseWeeksAlert : public MaskView {
  BASE_DECLARE_CLASS(ChooseWeeksAlert)

 public:
  ChooseWeeksAlert();
  ~ChooseWeeksAlert() override;
  // Several-weeks mode with the course's week list (none: every week marked).
  static std::shared_ptr<ChooseWeeksAlert> createWithWeeksStr(const gfx::Rect& frame,
                                                              std::optional<std::string> weeksStr);
  // Single-week mode with the current teaching week as decimal text.
  static std::shared_ptr<ChooseWeeksAlert> createWithCurrentWeek(const gfx::Rect& frame,
                                                                 const std::string& currentWeek);

  bool isSingleTap() const { return _isSingleTap; }
  const std::optional<std::string>& weeksStr() const { return _weeksStr; }
  const std::string& currentWeek() const { return currentWeek_; }
  std::shared_ptr<ChooseWeeksAlertDelegete> confirmDelegete() const { return confirmDelegete_.lock(); }
  void setConfirmDelegete(std::weak_ptr<ChooseWeeksAlertDelegete> delegate) {
    confirmDelegete_ = std::move(delegate);
  }

  WeekChooseView* weeksChooseView() const { return weeksChooseView_.get(); }

 protected:
  bool _isSingleTap = false;
  std::optional<std::string> _weeksStr;
  std::string currentWeek_;
  std::shared_ptr<WeekChooseView> weeksChooseView_;
  std::vector<std::shared_ptr<TabrinButton>> btnArray;
  std::shared_ptr<TabrinButton> selectedWeeksButton;
  std::weak_ptr<ChooseWeeksAlertDelegete> confirmDelegete_;
};
