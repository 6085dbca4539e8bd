// One post of a group's board as a row: the space post row in the group's colours (a card
// background, the name in gold, "发表了一篇日志" under it and a picture separator under the
// avatar). Only one's own posts offer the delete control; using it tells the delegate, which
// deletes the post through the group plug-in.
#pragma once

#include <memory>
#include <string>

#include "UI/CampusSpace/View/CampusSpaceCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMGroupSpace;
class GroupSpaceNewCell;

class GroupSpaceNewCellDelegate {
 public:
  virtual ~GroupSpaceNewCellDelegate() = default;
  virtual void groupSpaceNewCellDidClickedOnDeleteButton(GroupSpaceNewCell& cell) = 0;
};

class GroupSpaceNewCell : public CampusSpaceCell {
  BASE_DECLARE_CLASS(GroupSpaceNewCell)

 public:
  static constexpr const char* kReuseIdentifier = "GroupSpaceCell";
  static constexpr const char* kDescText = "发表了一篇日志";

  GroupSpaceNewCell();
  explicit GroupSpaceNewCell(std::string reuseIdentifier);
  ~GroupSpaceNewCell() override;
  void didInit() override;

  // The row of a group post; the caller sets cellWidth to the row width first.
  void updateWithData(const std::shared_ptr<DMGroupSpace>& post);
  // 66.5 (insets, avatar, separator picture) + text and 5 + block and 5 + 22 (bottom inset and
  // counter strip).
  static double cellHeightForData(const std::shared_ptr<DMGroupSpace>& post, double maxWidth);

  void deleteCell() override;
  void layoutSubviews() override;

  void setDelegate(std::weak_ptr<GroupSpaceNewCellDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<DMGroupSpace>& post() const { return post_; }
  ui::Label& descLabel() const { return *descLabel_; }
  ui::ImageView& seperatorImageV() const { return *seperatorImageV_; }

 private:
  std::weak_ptr<GroupSpaceNewCellDelegate> delegate_;
  std::shared_ptr<DMGroupSpace> post_;
  std::shared_ptr<ui::Label> descLabel_;
  std::shared_ptr<ui::ImageView> seperatorImageV_;
};
