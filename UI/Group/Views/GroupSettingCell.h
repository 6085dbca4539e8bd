// GroupSettingCell: the rounded row of the group forms and menus: an optional small icon, a
// title, an optional view at the right end and the disclosure arrow at the right edge. The
// icon and the title are centred in the top band of the context's normalCellHeight; the arrow
// and the right view are centred on the whole row, so a tall right view makes a tall row
// (cellHeightWithCellContext) whose title stays at the top.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/RoundRectCell/TabrinRoundRectCell.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

class GroupSettingCellContext;

class GroupSettingCell : public TabrinRoundRectCell {
  BASE_DECLARE_CLASS(GroupSettingCell)

 public:
  // Room kept right of the content (arrow and its margins) and the arrow's size.
  static constexpr double kArrowWidth = 9;
  static constexpr double kArrowHeight = 12;
  static constexpr double kRightInset = 17;
  static constexpr double kLeftInset = 17;
  static constexpr double kClientRightCut = 19;

  GroupSettingCell();
  GroupSettingCell(std::weak_ptr<const GroupSettingCellContext> context, std::string reuseIdentifier);
  ~GroupSettingCell() override;

  static std::shared_ptr<GroupSettingCell> create(std::weak_ptr<const GroupSettingCellContext> context,
                                                  const std::string& reuseIdentifier);

  // The height a row needs: the right view's height plus 5 above and below, never less than
  // the context's normalCellHeight.
  static double cellHeightWithCellContext(const GroupSettingCellContext& context,
                                          const ui::View* rightView);

  // Null unless the context shows icons.
  ui::ImageView* iconView() const { return iconView_.get(); }
  ui::Label& titleLabel() const { return *titleLabel_; }
  ui::ImageView& arrowView() const { return *arrowView_; }
  ui::View* rightView() const { return rightView_.get(); }
  // The same view again changes nothing; another one replaces it (null just removes it).
  void setRightView(std::shared_ptr<ui::View> view);
  std::shared_ptr<const GroupSettingCellContext> cellContext() const { return context_.lock(); }

  // The content rectangle less the arrow's room on the right.
  gfx::Rect clientArea() const;

  void layoutSubviews() override;

 protected:
  // Cell coordinates to the content view's.
  gfx::Rect toContent(const gfx::Rect& rect) const;
  gfx::Rect contentRect() const;

 private:
  void setUp();

  std::weak_ptr<const GroupSettingCellContext> context_;
  std::shared_ptr<ui::ImageView> iconView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::ImageView> arrowView_;
  std::shared_ptr<ui::View> rightView_;
};
