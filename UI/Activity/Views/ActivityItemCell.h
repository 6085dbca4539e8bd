// ActivityItemCell: one activity in a list, 80 points high: its picture (a button the owner
// wires to its own action and tag), the name, the dates, the place, the organiser when it is an
// organisation's, and at the right end of the place line the sign-up and like counts. The row
// does nothing itself when its picture is touched.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace base {
class Object;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMActivity;

class ActivityItemCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(ActivityItemCell)

 public:
  static constexpr double kHeight = 80;
  static constexpr const char* kDefaultLogo = "tabrin_avtivity_common_default_logo";

  ActivityItemCell();
  ActivityItemCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~ActivityItemCell() override;
  void didInit() override;

  static double cellHeight() { return kHeight; }
  // Fills the row from a DMActivity; any other object leaves it as it was.
  void updateActivityData(const std::shared_ptr<base::Object>& object);
  void layoutSubviewsForActivity();

  // "999+" from 1000 on, the server's own text when not 0, "0" for 0, absent or not a number.
  static std::string signCountText(const base::Value& userSum);

  ui::Button& logoBtn() const { return *logoBtn_; }
  ui::Label& activityNameL() const { return *activityNameL_; }
  ui::Label& activityTimeL() const { return *activityTimeL_; }
  ui::Label& activityAddrL() const { return *activityAddrL_; }
  ui::Label& activitySPonsorL() const { return *activitySPonsorL_; }
  ui::Label& signCountL() const { return *signCountL_; }
  ui::Label& likeCountL() const { return *likeCountL_; }
  ui::ImageView& signImage() const { return *signImage_; }
  ui::ImageView& likeImage() const { return *likeImage_; }

 private:
  void placeCounts();

  std::shared_ptr<ui::View> bgView_;
  std::shared_ptr<ui::Button> logoBtn_;
  std::shared_ptr<ui::Label> activityNameL_;
  std::shared_ptr<ui::Label> activityTimeL_;
  std::shared_ptr<ui::Label> activityAddrL_;
  std::shared_ptr<ui::Label> activitySPonsorL_;
  std::shared_ptr<ui::ImageView> signImage_;
  std::shared_ptr<ui::Label> signCountL_;
  std::shared_ptr<ui::ImageView> likeImage_;
  std::shared_ptr<ui::Label> likeCountL_;
  std::shared_ptr<ui::ImageView> lineImage_;
};
