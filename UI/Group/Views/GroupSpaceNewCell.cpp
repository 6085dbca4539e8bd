#include "UI/Group/Views/GroupSpaceNewCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "Toolkit/ColorAdditions.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"

BASE_REGISTER_CLASS(GroupSpaceNewCell, CampusSpaceCell)

namespace {

// The group row is the space row with a 4-point picture separator in place of the hair line.
constexpr double kExtraOverSpaceRow = 4 - 0.5;

}  // namespace

GroupSpaceNewCell::GroupSpaceNewCell() : GroupSpaceNewCell(kReuseIdentifier) {}
GroupSpaceNewCell::GroupSpaceNewCell(std::string reuseIdentifier)
    : CampusSpaceCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
GroupSpaceNewCell::~GroupSpaceNewCell() = default;

void GroupSpaceNewCell::didInit() {
  CampusSpaceCell::didInit();
  line().setHidden(true);
  seperatorView().setHidden(true);
  if (auto* label = nameLabel().textLabel()) label->setTextColor(ColorAdditions::hexChangeFloat("7f662e"));
  auto background = ui::ImageView::create();
  if (auto image = gfx::Image::named("telecom_activity_result_cell_bg_image")) background->setImage(image->stretchable(10, 10));
  setBackgroundView(background);

  descLabel_ = ui::Label::create(gfx::Rect(0, 0, 100, 20));
  descLabel_->setTextColor(gfx::Color::gray());
  descLabel_->setFont(gfx::Font::systemFont(13));
  descLabel_->setBackgroundColor(gfx::Color::clear());
  descLabel_->setText(kDescText);
  contentView().addSubview(descLabel_);

  seperatorImageV_ = ui::ImageView::create(gfx::Rect(0, 0, contentView().bounds().width(), 4));
  if (auto image = gfx::Image::named("campus_group_separator1_image")) seperatorImageV_->setImage(image->stretchable(30, 0));
  contentView().addSubview(seperatorImageV_);
}

void GroupSpaceNewCell::updateWithData(const std::shared_ptr<DMGroupSpace>& post) {
  post_ = post;
  if (!post) return;
  setContentId(post->messageId);
  CampusSpaceCell::updateWithData(post);
}

double GroupSpaceNewCell::cellHeightForData(const std::shared_ptr<DMGroupSpace>& post, double maxWidth) {
  if (!post) return 0;
  return CampusSpaceCell::cellHeightForData(post, maxWidth) + kExtraOverSpaceRow;
}

void GroupSpaceNewCell::deleteCell() {
  // The message row's own delete (its players stop); the post goes through the delegate, never
  // through the campus hall's delete of the space row.
  MsgContentCell::deleteCell();
  if (auto delegate = delegate_.lock()) delegate->groupSpaceNewCellDidClickedOnDeleteButton(*this);
}

void GroupSpaceNewCell::layoutSubviews() {
  CampusSpaceCell::layoutSubviews();
  const gfx::Rect name = nameLabel().frame();
  gfx::Rect date = dateLabel()->frame();
  dateLabel()->setFrame(gfx::Rect(date.x(), name.y(), date.width(), date.height()));
  const gfx::Rect desc = descLabel_->frame();
  descLabel_->setFrame(gfx::Rect(name.minX(), name.maxY(), desc.width(), desc.height()));
  const gfx::Rect avatar = avatarBtn().frame();
  seperatorImageV_->setFrame(gfx::Rect(0, avatar.maxY() + 5, contentView().bounds().width(), 4));
}
