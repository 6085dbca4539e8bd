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

#include "UI/ClassList/Views/WeekChooseView.h"
#include "UI/Common/Views/MaskView.h"

class TabrinButton;

class ChooseWeeksAlertDelegete {
 public:
  virtual ~ChooseWeeksAlertDelegete() = default;
  // Single-week mode.
  virtual void confirmButton(int week) { (void)week; }
  // Several-weeks mode.
  virtual void confirmButtonEvent(const std::string& weeks) { (void)weeks; }
};

class ChooseWeeksAlert : public MaskView, public weekButtonStateDelegete {
  BASE_DECLARE_CLASS(ChooseWeeksAlert)

 public:
  static constexpr const char* kTitle = "选择周数";
  // The set buttons "单周", "双周", "全选" and the bottom buttons "取消", "确定".
  static constexpr int kOddWeeksTag = 3000;
  static constexpr int kEvenWeeksTag = 3001;
  static constexpr int kAllWeeksTag = 3002;
  static constexpr int kCancelTag = 4000;
  static constexpr int kConfirmTag = 4001;
  static constexpr double kGridHeight = 151;
  static constexpr double kRowTop = 160;
  static constexpr double kRowHeight = 45;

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
  // The three set buttons (several-weeks mode, once laid out) and the one shown as chosen.
  const std::vector<std::shared_ptr<TabrinButton>>& setButtons() const { return btnArray; }
  TabrinButton* selectedButton() const { return selectedWeeksButton.get(); }
  // "取消" and "确定", once laid out.
  TabrinButton* cancelWeeksButton() const { return bottomButtons_[0].get(); }
  TabrinButton* confirmWeeksButton() const { return bottomButtons_[1].get(); }

  // The grid, the set buttons (several weeks) and the bottom row; the marks of the week list
  // or of the current week are applied on the first pass only, so a later layout never undoes
  // what the user changed.
  double LayOutContentView(ui::ImageView& contentView) override;
  // 1 to 3 selects (and disables) that set button, 4 selects none, anything else is ignored.
  void weekButtonState(int state) override;
  // A set button: marks its weeks and becomes the selected one.
  void selectWeekButton(TabrinButton& button);
  // A bottom button: "确定" hands the result to the delegate; either closes the alert.
  void confimOrCancelButton(TabrinButton& button);

 protected:
  bool _isSingleTap = false;
  std::optional<std::string> _weeksStr;
  std::string currentWeek_;
  std::shared_ptr<WeekChooseView> weeksChooseView_;
  std::vector<std::shared_ptr<TabrinButton>> btnArray;
  std::shared_ptr<TabrinButton> selectedWeeksButton;
  std::weak_ptr<ChooseWeeksAlertDelegete> confirmDelegete_;

 private:
  std::shared_ptr<TabrinButton> makeSetButton(int index);
  std::shared_ptr<TabrinButton> makeBottomButton(int index);
  void chooseSetButton(TabrinButton* button);

  std::shared_ptr<TabrinButton> bottomButtons_[2];
  bool bodyLaidOut_ = false;
};
