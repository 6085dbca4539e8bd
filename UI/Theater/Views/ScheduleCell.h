// One programme of a channel's programme list: the video's cover, name and start time; when the
// programme is expanded (the record's isOpen) its description and a clock button below, which
// switches the programme's reminder. The expanded state lives in the record, so it survives
// the reuse of the cell.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace ui
class DMSchedule;

class ScheduleCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(ScheduleCell)

 public:
  static constexpr const char* kReuseIdentifier = "ScheduleCell";
  static constexpr double kClosedHeight = 70;           // 5 + cover 60 + 5
  static constexpr double kLeastDescriptionHeight = 50;
  static constexpr double kDescriptionWidth = 270;
  static constexpr double kDescriptionFontSize = 14;
  // The start time's pattern: the calendar year, so late December and early January show
  // the year they belong to.
  static constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm";
  static constexpr const char* kAlertOnToast = "亲,节目提醒开启";
  static constexpr const char* kAlertOffToast = "亲,节目提醒关闭";
  static constexpr const char* kExpiredToast = "亲,节目已过期";

  ScheduleCell();
  ScheduleCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~ScheduleCell() override;
  void didInit() override;

  void updateWithScheudle(const std::shared_ptr<DMSchedule>& schedule);
  // 70 closed; open: 76 + the description's height (at least 50). Stored in the record.
  static double cellHeight(DMSchedule& schedule);
  // The programme's start as the list shows it ("" without a start).
  static std::string startText(const DMSchedule& schedule);
  // Switches the programme's reminder, with a toast for the outcome.
  void actionToAlarm(ui::Control& sender);
  void layoutSubviews() override;

  ui::ImageView* coverView() const { return coverView_.get(); }
  ui::Label* titleLabel() const { return titleLabel_.get(); }
  ui::Label* timeLabel() const { return timeLabel_.get(); }
  ui::ImageView* accessView() const { return accessView_.get(); }
  ui::ImageView* descriptionLBBG() const { return descriptionLBBG_.get(); }
  ui::Label* descriptionLB() const { return descriptionLB_.get(); }
  ui::Label* separatorLB() const { return separatorLB_.get(); }
  ui::Button* clockBtn() const { return clockBtn_.get(); }
  const std::shared_ptr<DMSchedule>& schedule() const { return schedule_; }

 private:
  static double descriptionHeight(const DMSchedule& schedule);

  std::shared_ptr<ui::ImageView> coverView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::ImageView> accessView_;
  std::shared_ptr<ui::ImageView> descriptionLBBG_;
  std::shared_ptr<ui::Label> descriptionLB_;
  std::shared_ptr<ui::Label> separatorLB_;
  std::shared_ptr<ui::Button> clockBtn_;
  std::shared_ptr<DMSchedule> schedule_;
};
