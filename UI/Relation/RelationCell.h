// One row of the secret-crush list: the crush's avatar (with a mark when the crush is mutual),
// name, a line about the state, the time of the last change and a heart that reaches above
// the row (one-sided or mutual). The rounded background links to the rows around it.
#pragma once

#include <memory>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMRelation;
class TabrinAvatarButton;
class TabrinContentView;
class TabrinNameLabel;

class RelationCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(RelationCell)

 public:
  static constexpr double kRowHeight = 120;
  static constexpr gfx::Size kHeartSize{60, 62};
  static constexpr double kHeartInset = 6;
  static constexpr const char* kOneSidedTip = "如果Ta也喜欢你,爱心就会亮起~";
  static constexpr const char* kMutualTip = "Ta也喜欢你哦,快联系下吧~";

  RelationCell();
  RelationCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~RelationCell() override;

  void setRelationData(const std::shared_ptr<DMRelation>& relation);

  void layoutSubviews() override;
  void didMoveToSuperview() override;

  const std::shared_ptr<TabrinContentView>& bgView() const { return bgView_; }
  const std::shared_ptr<TabrinAvatarButton>& headImageBtn() const { return headImageBtn_; }
  const std::shared_ptr<ui::ImageView>& statusImage() const { return statusImage_; }
  const std::shared_ptr<TabrinNameLabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& tipsLabel() const { return tipsLabel_; }
  const std::shared_ptr<ui::Label>& relationTime() const { return relationTime_; }
  const std::shared_ptr<ui::ImageView>& heartTypeImage() const { return heartTypeImage_; }
  const std::shared_ptr<DMRelation>& relation() const { return relation_; }

 private:
  void build();
  // The heart may reach above the row: nothing from the content view up to the cell clips.
  void unclipToBounds();
  gfx::Rect heartFrame() const;

  std::shared_ptr<TabrinContentView> bgView_;
  std::shared_ptr<TabrinAvatarButton> headImageBtn_;
  std::shared_ptr<ui::ImageView> statusImage_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> tipsLabel_;
  std::shared_ptr<ui::Label> relationTime_;
  std::shared_ptr<ui::ImageView> heartTypeImage_;
  std::shared_ptr<DMRelation> relation_;
};
