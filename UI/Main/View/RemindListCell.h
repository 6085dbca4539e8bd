// RemindListCell: the cell of the two reminder rows at the top of the personal-message list
// (system and group reminders). The list loads it from the layout "RemindListCell" (reuse
// identifier "RemindListCell") and fills its outlets: the row's icon, title, newest reminder,
// its time, and the unread count on its badge. The cell itself only draws its normal and
// selected backgrounds.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class RemindListCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(RemindListCell)

 public:
  static constexpr const char* kReuseIdentifier = "RemindListCell";

  RemindListCell();
  ~RemindListCell() override;

  // After the layout is built: the backgrounds "pm_cell_background" and, selected,
  // "pm_cell_background_highlight".
  void awakeFromNib();
  // The time, the badge and the texts keep to the row's own width (a list inside a framed panel
  // is narrower than the screen): nothing is cut at the right edge.
  void layoutSubviews() override;
  // A plain view of the cell's frame holding the named picture at its own size, at x 0 and
  // centred vertically.
  std::shared_ptr<ui::View> allocBackGroundViewWithImageName(const std::string& imageName) const;

  // Outlets, held weakly (the cell's tree owns them).
  std::shared_ptr<ui::ImageView> LeftImageView() const { return LeftImageView_.lock(); }
  std::shared_ptr<ui::Label> UpperLabel() const { return UpperLabel_.lock(); }
  std::shared_ptr<ui::Label> LowerLabel() const { return LowerLabel_.lock(); }
  std::shared_ptr<ui::Label> TimeLabel() const { return TimeLabel_.lock(); }
  std::shared_ptr<ui::Label> countLabel() const { return countLabel_.lock(); }
  std::shared_ptr<ui::ImageView> countBgView() const { return countBgView_.lock(); }
  void setLeftImageView(const std::shared_ptr<ui::ImageView>& view) { LeftImageView_ = view; }
  void setUpperLabel(const std::shared_ptr<ui::Label>& view) { UpperLabel_ = view; }
  void setLowerLabel(const std::shared_ptr<ui::Label>& view) { LowerLabel_ = view; }
  void setTimeLabel(const std::shared_ptr<ui::Label>& view) { TimeLabel_ = view; }
  void setCountLabel(const std::shared_ptr<ui::Label>& view) { countLabel_ = view; }
  void setCountBgView(const std::shared_ptr<ui::ImageView>& view) { countBgView_ = view; }

 private:
  std::weak_ptr<ui::ImageView> LeftImageView_;
  std::weak_ptr<ui::Label> UpperLabel_;
  std::weak_ptr<ui::Label> LowerLabel_;
  std::weak_ptr<ui::Label> TimeLabel_;
  std::weak_ptr<ui::Label> countLabel_;
  std::weak_ptr<ui::ImageView> countBgView_;
};
