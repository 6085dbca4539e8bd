// A plain row of the master rankings from the sixth entry on: the avatar, the name with a small
// red level mark after it, the department and "徒弟%@" with the grabbed disciples on the right,
// over a thin separator. The rank position is not shown.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

class DMRank;
class TabrinAvatarButton;
class TabrinNameLabel;
namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

class MasterRankCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(MasterRankCell)

 public:
  static constexpr const char* kReuseIdentifier = "MasterRankCell";

  MasterRankCell();
  MasterRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MasterRankCell() override;
  void didInit() override;

  // The position is not used.
  void updateWithRank(const DMRank& rank, int index);
  void layoutSubviews() override;
  static double cellBasicHeight() { return 56; }

  TabrinAvatarButton* avatarBtn() const { return avatarBtn_.get(); }
  TabrinNameLabel* nameLabel() const { return nameLabel_.get(); }
  ui::Label* fromLabel() const { return fromLabel_.get(); }
  ui::Label* discipleCountLabel() const { return discipleCountLabel_.get(); }
  ui::ImageView* levelImage() const { return levelImage_.get(); }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> fromLabel_;
  std::shared_ptr<ui::Label> discipleCountLabel_;
  std::shared_ptr<ui::ImageView> levelImage_;
  std::shared_ptr<ui::View> separator_;
};
