/*
 * Builds the row's views once in the constructor and refills them for each relation handed over,
 * so a reused cell changes content, not structure. The heart starts 6 points above the row. To
 * keep it whole, clipping is switched off from the content view up to the cell, the heart is
 * raised above its siblings and the cell above its neighbours. layoutSubviews() repeats the steps
 * that depend on size, because the cell can be resized after construction.
 */
#include "UI/Relation/RelationCell.h"

#include <string>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMRelation.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(RelationCell, ui::TableViewCell)

namespace {

std::shared_ptr<ui::Label> relationCellLabel(const gfx::Rect& frame, double size) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::boldSystemFont(size));
  label->setTextColor(gfx::Color::darkGray());
  label->setTextAlignment(gfx::TextAlignment::Left);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

RelationCell::RelationCell() : RelationCell(ui::TableViewCellStyle::Default, "") {}

RelationCell::RelationCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  build();
}

RelationCell::~RelationCell() = default;

void RelationCell::build() {
  // 6 points shorter than the row, which leaves the gap below the card: 114 of 120. Made first
  // because heartFrame() measures it.
  bgView_ = TabrinContentView::create(gfx::Rect(0, 0, bounds().width(), bounds().height() - 6));
  setBackgroundView(bgView_);
  ui::View& content = contentView();
  headImageBtn_ = TabrinAvatarButton::create(gfx::Rect(15, 20, 45, 45));
  content.addSubview(headImageBtn_);
  headImageBtn_->custominit();
  statusImage_ = ui::ImageView::create(gfx::Image::named("relation_head_status"));
  // In the avatar's coordinates, as its subview: y 50 is 5 points below the 45-point avatar.
  statusImage_->setFrame(gfx::Rect(10, 50, 22, 20));
  statusImage_->setHidden(true);
  headImageBtn_->addSubview(statusImage_);
  nameLabel_ = TabrinNameLabel::create(gfx::Rect(70, 14, 150, 30));
  if (auto* text = nameLabel_->textLabel()) {
    text->setFont(gfx::Font::boldSystemFont(16));
    text->setTextColor(gfx::Color::darkGray());
    text->setTextAlignment(gfx::TextAlignment::Left);
  }
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(nameLabel_);
  tipsLabel_ = relationCellLabel(gfx::Rect(70, 42, 200, 30), 14);
  content.addSubview(tipsLabel_);
  relationTime_ = relationCellLabel(gfx::Rect(70, 70, 200, 25), 14);
  content.addSubview(relationTime_);
  heartTypeImage_ = ui::ImageView::create(gfx::Rect());
  heartTypeImage_->setFrame(heartFrame());
  heartTypeImage_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(heartTypeImage_);
  unclipToBounds();
}

void RelationCell::setRelationData(const std::shared_ptr<DMRelation>& relation) {
  relation_ = relation;
  if (!relation) return;
  auto user = UserInfo::userInfoWithUserID(relation->user_id, relation->name, relation->avatar);
  headImageBtn_->setUser(user);
  nameLabel_->setUser(user);
  // Both states set the tip, the heart and the mark, so a reused cell going from "1" to "0"
  // doesn't keep the mark.
  if (relation->state == "0") {
    tipsLabel_->setText(kOneSidedTip);
    heartTypeImage_->setImage(gfx::Image::named("relation_cell_single"));
    statusImage_->setHidden(true);
  } else if (relation->state == "1") {
    tipsLabel_->setText(kMutualTip);
    heartTypeImage_->setImage(gfx::Image::named("relation_cell_Eachother"));
    statusImage_->setHidden(false);
  }
  // The stored time is in milliseconds, the formatter gets seconds: 1700000000000 becomes
  // 1700000000.
  const double seconds = base::Value(relation->update).doubleValue() / 1000;
  relationTime_->setText(DateExtends::prettyDateWithReferenceMMDD(seconds, base::Clock::now()));
}

gfx::Rect RelationCell::heartFrame() const {
  // Above the row's top, inside its card's right side: the list's edge would cut it beyond.
  const double width = bgView_ ? bgView_->bounds().width() : bounds().width();
  // On a 320-point card x is 320 - 60 - 6 = 254, and the heart spans y -6 to 56.
  return gfx::Rect(width - kHeartSize.width - kHeartInset, -6, kHeartSize.width, kHeartSize.height);
}

void RelationCell::unclipToBounds() {
  setClipsToBounds(false);
  // Walks up from the content view and stops before the cell, whose own clipping is cleared above;
  // a null superview also ends the walk.
  for (ui::View* v = &contentView(); v && v != this; v = v->superview()) v->setClipsToBounds(false);
}

void RelationCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (bgView_) bgView_->setFrame(gfx::Rect(0, 0, bounds().width(), bounds().height() - 6));
  unclipToBounds();
  if (heartTypeImage_) {
    heartTypeImage_->setFrame(heartFrame());
    contentView().bringSubviewToFront(heartTypeImage_.get());
  }
}

void RelationCell::didMoveToSuperview() {
  ui::TableViewCell::didMoveToSuperview();
  // Later siblings are drawn over earlier ones, so the cell comes to the front to keep its heart
  // over the row above. The superview is null when the cell is being removed.
  if (auto* parent = superview()) parent->bringSubviewToFront(this);
}
