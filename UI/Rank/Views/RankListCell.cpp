#include "UI/Rank/Views/RankListCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(RankListCell, ui::TableViewCell)

namespace {

std::shared_ptr<ui::Label> rankRowLabel(const gfx::Rect& frame) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

RankListCell::RankListCell() = default;
RankListCell::RankListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
RankListCell::~RankListCell() = default;

void RankListCell::didInit() {
  ui::TableViewCell::didInit();
  ui::View& content = contentView();
  noView_ = ui::ImageView::create(gfx::Rect(0, 10, 29, 57));
  content.addSubview(noView_);
  avatar_ = TabrinAvatarButton::create(gfx::Rect(30, 10, 55, 57));
  content.addSubview(avatar_);
  avatar_->custominit();
  nameLb_ = TabrinNameLabel::create(gfx::Rect(90, 10, 100, 20));
  nameLb_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(nameLb_);
  shoolLb_ = rankRowLabel(gfx::Rect(90, 40, 145, 20));
  content.addSubview(shoolLb_);
  priseLb_ = rankRowLabel(gfx::Rect(240, 40, 80, 20));
  priseLb_->setText(base::format(kPraiseFormat, ""));
  priseLb_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
  content.addSubview(priseLb_);
  // The mark at its picture's size, level with the avatar's middle and inside the row: a
  // larger one overhung the row's right edge, where the list cut it.
  online_ = ui::ImageView::create(gfx::Rect(292, 28, 20, 20));
  online_->setImage(gfx::Image::named("online"));
  // The praise count and the mark keep their distance from the row's right edge on rows
  // narrower than the screen, so both stay in sight, apart.
  online_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
  content.addSubview(online_);
}

void RankListCell::loadData(const DMRank& rank) {
  static const char* const kMedals[] = {"rank_1", "rank_2", "rank_3"};
  noView_->setImage(indexPath_.row < 3 ? gfx::Image::named(kMedals[indexPath_.row]) : nullptr);
  avatar_->setUser(rank.convertToUserInfo());
  nameLb_->setUser(avatar_->user());
  shoolLb_->setText(rank.shoolName);
  priseLb_->setText(base::format(kPraiseFormat, rank.praiseNum));
}
