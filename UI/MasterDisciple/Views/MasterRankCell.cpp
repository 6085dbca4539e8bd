/*
 * Shows one ranking entry in a row whose views are built once and then refilled. didInit sets
 * colours and fonts, updateWithRank only changes contents, and layoutSubviews decides the final
 * frames, so a frame changed in didInit alone is overwritten at the next layout. The left part has
 * fixed positions, while the count and the separator follow the row's width.
 */
#include "UI/MasterDisciple/Views/MasterRankCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(MasterRankCell, ui::TableViewCell)

MasterRankCell::MasterRankCell() = default;
MasterRankCell::MasterRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
MasterRankCell::~MasterRankCell() = default;

void MasterRankCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());

  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(10, 10, 40, 40));
  avatarBtn_->custominit();
  contentView().addSubview(avatarBtn_);

  nameLabel_ = TabrinNameLabel::create(gfx::Rect(60, 10, 140, 20));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  // The inner text label is reached through a pointer that is checked first, so the styling is
  // skipped if there is none.
  if (auto* text = nameLabel_->textLabel()) {
    text->setTextColor(gfx::Color::darkGray());
    text->setBackgroundColor(gfx::Color::clear());
  }
  contentView().addSubview(nameLabel_);

  fromLabel_ = ui::Label::create(gfx::Rect(60, 35, 162, 15));
  fromLabel_->setFont(gfx::Font::systemFont(12));
  fromLabel_->setTextColor(gfx::Color::gray());
  fromLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(fromLabel_);

  levelImage_ = ui::ImageView::create(gfx::Rect(200, 8, 20, 10));
  // This class sets no picture on the mark, so the red background is what shows.
  levelImage_->setBackgroundColor(gfx::Color::red());
  contentView().addSubview(levelImage_);

  // Created without a frame because its place depends on the row's width, which layoutSubviews
  // reads.
  discipleCountLabel_ = ui::Label::create();
  discipleCountLabel_->setFont(gfx::Font::systemFont(12));
  discipleCountLabel_->setTextAlignment(gfx::TextAlignment::Right);
  discipleCountLabel_->setTextColor(gfx::Color::gray());
  discipleCountLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(discipleCountLabel_);

  separator_ = ui::View::create();
  separator_->setBackgroundColor(gfx::Color::fromRGB255(209, 209, 209).withAlpha(0.7));
  contentView().addSubview(separator_);
}

// One converted user feeds both the avatar and the name, so the two show the same person. The rank
// is only read during the call and no reference to it is kept.
void MasterRankCell::updateWithRank(const DMRank& rank, int) {
  const auto user = rank.convertToUserInfo();
  avatarBtn_->setUser(user);
  nameLabel_->setUser(user);
  fromLabel_->setText(rank.departName);
  discipleCountLabel_->setText(base::format("徒弟%@", rank.praiseNum));
  setNeedsLayout();
}

void MasterRankCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView().bounds().width();
  avatarBtn_->setFrame(gfx::Rect(10, 10, 40, 40));
  nameLabel_->setFrame(gfx::Rect(60, 10, 140, 20));
  fromLabel_->setFrame(gfx::Rect(60, 35, 162, 15));
  // Follows the name label's frame, not the end of its text: 60 + 140 = 200, however short the
  // name is.
  levelImage_->setFrame(gfx::Rect(nameLabel_->frame().maxX(), 8, 20, 10));
  // In a row 320 points wide the count runs from x 250 to 310, leaving 10 points at the right
  // edge, on the same line as the department.
  discipleCountLabel_->setFrame(gfx::Rect(w - 70, fromLabel_->frame().minY(), 60, 15));
  // At y 55 the line fills the last point of the 56 that cellBasicHeight gives; a change of that
  // height has to move it too.
  separator_->setFrame(gfx::Rect(7, 55, w - 14, 1));
}
