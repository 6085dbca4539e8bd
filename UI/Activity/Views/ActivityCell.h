// ActivityCell: one row of a school's list of activities of one type: the organiser's avatar
// with the name under it, the activity's name (at most two lines), its address and start time,
// the sign-up count behind a small heart, and at the right the row's state while it is being
// created or deleted (else the relative time it was created). The height follows the texts.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMActivity;
class TabrinAvatarButton;

class ActivityCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(ActivityCell)

 public:
  static constexpr double kMinHeight = 60;
  static constexpr double kTitleMeasureWidth = 230;

  ActivityCell();
  ActivityCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~ActivityCell() override;
  void didInit() override;

  void updateWithData(const std::shared_ptr<DMActivity>& activity);
  void layoutSubviews() override;
  static double cellHeightForData(const std::shared_ptr<DMActivity>& activity, double maxWidth);

  // The state label's text for a status and creation time (milliseconds), against `now` (seconds).
  static std::string stateText(const base::Value& status, const base::Value& time, double now);
  // The name's height in the row: two lines at most, between 20 and 40.
  static double titleHeight(const std::string& name);

  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  TabrinAvatarButton& avatarBtn() const { return *avatarBtn_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  ui::Label& titleLB() const { return *titleLB_; }
  ui::Label& addressTimeLabel() const { return *addressTimeLabel_; }
  ui::ImageView& loveView() const { return *loveView_; }
  ui::Label& memberCountLB() const { return *memberCountLB_; }
  ui::Label& dateLabel() const { return *dateLabel_; }

 private:
  void build();

  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> titleLB_;
  std::shared_ptr<ui::Label> addressTimeLabel_;
  std::shared_ptr<ui::ImageView> loveView_;
  std::shared_ptr<ui::Label> memberCountLB_;
  std::shared_ptr<ui::Label> dateLabel_;
  std::shared_ptr<DMActivity> activity_;
};
