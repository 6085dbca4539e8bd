// The first row of the switcher: today's recommended school on its card ("今日推荐", the count
// of messages or activities, the province top right, the school's name). Without a
// recommendation it reads "暂无推荐学校" / "暂无省市信息" with "0条消息".
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMConcernedSchool;

class HotSchoolCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(HotSchoolCell)

 public:
  static constexpr double kCellHeight = 72;

  HotSchoolCell();
  HotSchoolCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~HotSchoolCell() override;
  void didInit() override;

  static double cellHeight() { return kCellHeight; }

  // Null shows the stand-in texts.
  void updateWithData(const std::shared_ptr<DMConcernedSchool>& school);
  void layoutSubviews() override;

  ui::Label* recommondDescLabel() const { return recommondDescLabel_.get(); }
  ui::Label* unreadCountLabel() const { return unreadCountLabel_.get(); }
  ui::Label* provinceLabel() const { return provinceLabel_.get(); }
  ui::Label* schoolNameLabel() const { return schoolNameLabel_.get(); }
  gfx::Rect cardFrame() const;

 private:
  std::shared_ptr<ui::Label> recommondDescLabel_;
  std::shared_ptr<ui::Label> unreadCountLabel_;
  std::shared_ptr<ui::Label> provinceLabel_;
  std::shared_ptr<ui::Label> schoolNameLabel_;
  std::shared_ptr<ui::ImageView> background_;
};
