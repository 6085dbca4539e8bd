// The sheet on which a course's start time and duration are picked: the Cancel / Done bar with
// the chosen span in red on it, over two wheels on a five-minute grid: the start from 06:00 to
// 22:00 (193 rows) and the duration from 30 minutes to 6 hours (67 rows).
//
// It opens on the time and duration handed in when both are positive and fall on the wheels
// (the label then shows them exactly as given, even off the grid); otherwise both wheels stand
// on their first rows, so that Done always gives what the wheels show. Done hands start, end
// and duration in milliseconds to the delegate; Cancel hands nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/PickerView.h"

namespace ui {
class Label;
}  // namespace ui

class courseActionSheetDelegete {
 public:
  virtual ~courseActionSheetDelegete() = default;
  // Milliseconds: the start after midnight, start plus duration, the duration.
  virtual void confirm(double startTime, double endTime, double lastTime) = 0;
};

class CourseActionSheet : public ui::ActionSheet, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
  BASE_DECLARE_CLASS(CourseActionSheet)

 public:
  static constexpr int kStartRows = 193;
  static constexpr int kDurationRows = 67;
  static constexpr double kComponentWidth = 140;
  static constexpr double kRowHeight = 30;
  // The button index both Done and Cancel close the sheet with.
  static constexpr int kCloseIndex = 1;
  static constexpr const char* kInitialSpan = "06:00 - 06:30";

  CourseActionSheet();
  CourseActionSheet(std::string title, std::weak_ptr<ui::ActionSheetDelegate> delegate,
                    const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                    const std::vector<std::string>& otherButtonTitles);
  ~CourseActionSheet() override;

  // The first five go to the sheet as they are; the last two are milliseconds (0: none yet).
  static std::shared_ptr<CourseActionSheet> create(std::string title, std::weak_ptr<ui::ActionSheetDelegate> delegate,
                                                   const std::string& cancelButtonTitle,
                                                   const std::string& destructiveButtonTitle,
                                                   const std::vector<std::string>& otherButtonTitles,
                                                   double startTime, double continueTime);

  void setActionSheetDelegete(std::weak_ptr<courseActionSheetDelegete> delegate) {
    actionSheetDelegete_ = std::move(delegate);
  }

  // The row texts: "%02d:%02d" for the start; "%d分钟", "%d小时" or "%d小时%d分钟" for the duration.
  static std::string startRowTitle(int row);
  // "HH:MM<separator>HH:MM" of two minute counts after midnight; the end is not wrapped at
  // midnight (22:00 for 6 hours ends at 28:00). The sheet writes " - ", the editor " ~ ".
  static std::string spanText(long long startMinutes, long long endMinutes, const char* separator = " - ");
  static std::string durationRowTitle(int row);

  int numberOfComponentsInPickerView(ui::PickerView& picker) override;
  int numberOfRowsInComponent(ui::PickerView& picker, int component) override;
  double widthForComponent(ui::PickerView& picker, int component) override;
  double rowHeightForComponent(ui::PickerView& picker, int component) override;
  std::string titleForRow(ui::PickerView& picker, int row, int component) override;
  void didSelectRow(ui::PickerView& picker, int row, int component) override;

  void done();
  void cancelSelectTime();

  int startRow() const { return startRow_; }
  int lastRow() const { return lastRow_; }
  double startTimeValue() const { return startTimeValue_; }
  double continueTimeValue() const { return continueTimeValue_; }
  ui::PickerView& beginTimePiker() const { return *beginTimePiker_; }
  ui::Label& titleLabel() const { return *titleLabel_; }

 protected:
  void buildFace(const gfx::Rect& bounds) override;

 private:
  void build(double startTime, double continueTime);

  int startRow_ = 0;
  int lastRow_ = 0;
  double startTimeValue_ = 0;
  double continueTimeValue_ = 0;
  std::shared_ptr<ui::PickerView> beginTimePiker_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::weak_ptr<courseActionSheetDelegete> actionSheetDelegete_;
};
