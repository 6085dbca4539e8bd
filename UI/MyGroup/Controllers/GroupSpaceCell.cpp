#include "UI/MyGroup/Controllers/GroupSpaceCell.h"

#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/TabrinNameLabel.h"

BASE_REGISTER_CLASS(GroupSpaceCell, CampusSpaceCell)

namespace {

// The campus row draws a shared post in its shared form; a group's page shows the post's own
// text, so the row and its height both see the post as not shared.
std::shared_ptr<DMGroupSpace> groupSpaceCellPlainPost(const std::shared_ptr<DMGroupSpace>& post) {
  if (!post || !post->isShared) return post;
  auto plain = post->copyAs<DMGroupSpace>();
  if (!plain) return post;
  plain->isShared = false;
  return plain;
}

}  // namespace

GroupSpaceCell::GroupSpaceCell() : GroupSpaceCell(kReuseIdentifier) {}
GroupSpaceCell::GroupSpaceCell(std::string reuseIdentifier)
    : CampusSpaceCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
GroupSpaceCell::~GroupSpaceCell() = default;

void GroupSpaceCell::didInit() {
  CampusSpaceCell::didInit();
  seperatorView().removeFromSuperview();
  campusDescLabel().setHidden(true);
}

int GroupSpaceCell::deleteType() const { return kTaskMsgDeleteGroupPost138; }

void GroupSpaceCell::updateWithData(const std::shared_ptr<DMGroupSpace>& post) {
  if (!post) return;
  CampusSpaceCell::updateWithData(groupSpaceCellPlainPost(post));
}

double GroupSpaceCell::cellHeightForData(const std::shared_ptr<DMGroupSpace>& post, double maxWidth) {
  return CampusSpaceCell::cellHeightForData(groupSpaceCellPlainPost(post), maxWidth);
}

void GroupSpaceCell::layoutSubviews() {
  CampusSpaceCell::layoutSubviews();
  const gfx::Rect date = dateLabel()->frame();
  dateLabel()->setFrame(gfx::Rect(nameLabel().frame().x(), date.y(), date.width(), date.height()));
}
