/*
 * Shows a section's title, group count and distance in a foldable header row. Texts come from
 * updateWithFoldSectionInfo and the arrow's direction from configureWithTableView, so a row needs
 * both calls to be complete. The arrow's direction lives in the image view's transform alone,
 * which layoutSubviews therefore has to preserve.
 */
#include "UI/Group/Views/TeamTitleCell.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "UI/Common/Views/FoldCell/FoldSectionInfo.h"

BASE_REGISTER_CLASS(TeamTitleCell, FoldTitleCell)

TeamTitleCell::TeamTitleCell() { setUp(); }

TeamTitleCell::TeamTitleCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : FoldTitleCell(style, std::move(reuseIdentifier)) {
  setUp();
}

TeamTitleCell::~TeamTitleCell() = default;

void TeamTitleCell::setUp() {
  titleLabel_ = ui::Label::create(gfx::Rect());
  titleLabel_->setFont(gfx::Font::systemFont(14));
  titleLabel_->setTextColor(gfx::Color::fromRGB255(69, 69, 69));
  // A long place name loses its middle, so its end and the group count after it stay readable.
  titleLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(titleLabel_);

  distanceLabel_ = ui::Label::create(gfx::Rect());
  distanceLabel_->setFont(gfx::Font::systemFont(14));
  distanceLabel_->setTextColor(gfx::Color::fromRGB255(23, 120, 148));
  distanceLabel_->setTextAlignment(gfx::TextAlignment::Right);
  distanceLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(distanceLabel_);

  foldImageView_ = ui::ImageView::create(gfx::Image::named("team_title_cell_arrow_up"));
  foldImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  foldImageView_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(foldImageView_);
}

void TeamTitleCell::layoutSubviews() {
  FoldTitleCell::layoutSubviews();
  // The columns are fixed from the left: title 5 to 195, distance 200 to 255, arrow 260 to 284.
  // Heights are centred, so in a 30-point row the labels start at y 5 and the arrow at y 12.
  const double h = bounds().height();
  titleLabel_->setFrame(gfx::Rect(5, (h - 20) / 2, 190, 20));
  distanceLabel_->setFrame(gfx::Rect(200, (h - 20) / 2, 55, 20));
  // The frame is set with the transform at identity, so the turn keeps the arrow in place.
  const gfx::AffineTransform turn = foldImageView_->transform();
  foldImageView_->setTransform(gfx::AffineTransform::identity());
  foldImageView_->setFrame(gfx::Rect(260, (h - 6) / 2, 24, 6));
  foldImageView_->setTransform(turn);
}

void TeamTitleCell::updateWithFoldSectionInfo(const FoldSectionInfo& section) {
  const base::Value& groups = section.contentList();
  // Content that is not an array counts as no groups, which also keeps groups[0] below from being
  // read.
  const int count = groups.isArray() ? static_cast<int>(groups.count()) : 0;
  titleLabel_->setText(base::format("%@(%d)", section.title(), count));
  std::string distance;
  if (count > 0) {
    const auto first = groups[0].objectAs<DMGroup>();
    if (first && first->location && !first->location->distance.empty()) {
      // The distance is kept as text in metres: "1530" becomes "1.53km". Text that gives an
      // infinity or NaN is dropped rather than printed.
      const double metres = base::Value(first->location->distance).doubleValue();
      if (std::isfinite(metres)) distance = base::format("%.2fkm", metres / 1000.0);
    }
  }
  // Set even when empty, so a reused row does not keep the distance of its earlier section.
  distanceLabel_->setText(distance);
}

void TeamTitleCell::configureWithTableView(ui::TableView& tableView, std::size_t section) {
  FoldTitleCell::configureWithTableView(tableView, section);
  // The title is itself a row of the section, so an open section with three groups has four rows
  // and a folded one has one.
  const bool folded = tableView.numberOfRowsInSection(section) == 1;
  foldImageView_->setTransform(folded ? gfx::AffineTransform::makeRotation(M_PI)
                                      : gfx::AffineTransform::identity());
}
