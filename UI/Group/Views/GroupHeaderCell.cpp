/*
 * Wraps one head view in a table row, refreshes it on each load and forwards its two callbacks to
 * a weakly held host.
 */
#include "UI/Group/Views/GroupHeaderCell.h"

#include "TabrinData/DataModel/DMGroup.h"
#include "UI/MyGroup/Views/GroupHeadView.h"

BASE_REGISTER_CLASS(GroupHeaderCell, ui::TableViewCell)

GroupHeaderCell::GroupHeaderCell() = default;
GroupHeaderCell::GroupHeaderCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
GroupHeaderCell::~GroupHeaderCell() = default;

void GroupHeaderCell::loadData(std::shared_ptr<DMGroup> group, double cellWidth, bool editable) {
  group_ = std::move(group);
  if (!headView_) {
    headView_ = GroupHeadView::create(gfx::Rect(0, 0, cellWidth, kHeight));
    // Weak, since the cell owns the head view and a strong link back would keep both alive.
    headView_->setDelegate(std::weak_ptr<GroupHeadViewDelegate>(
        std::static_pointer_cast<GroupHeaderCell>(shared_from_this())));
    contentView().addSubview(headView_);
  }
  headView_->configViewWithType(editable ? GroupHeadView::kEditable : GroupHeadView::kDisplayOnly);
  // A null group is stored but not drawn; the head view keeps its earlier content.
  if (group_) headView_->loadGroupHeadData(*group_);
}

void GroupHeaderCell::clicHeadView() {
  // With no live host the tap is dropped.
  if (auto host = delgate_.lock()) host->clicHeadView();
}

void GroupHeaderCell::editHeadView() {
  if (auto host = delgate_.lock()) host->editHeadView();
}
