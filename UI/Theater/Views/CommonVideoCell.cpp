/*
 * Makes two tiles once in didInit and then, for each row, only places or hides them, so a reused
 * cell gains no further views.
 */
#include "UI/Theater/Views/CommonVideoCell.h"

#include "Platform/Graphics/Color.h"
#include "UI/Theater/Views/SingleMovieView.h"

BASE_REGISTER_CLASS(CommonVideoCell, ui::TableViewCell)

CommonVideoCell::CommonVideoCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {}
CommonVideoCell::CommonVideoCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
CommonVideoCell::~CommonVideoCell() = default;

void CommonVideoCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  for (auto& tile : singleMovieView_) {
    tile = base::make<SingleMovieView>();
    tile->setBackgroundColor(gfx::Color::fromRGB255(230, 230, 230));
    tile->setClipsToBounds(true);
    contentView().addSubview(tile);
  }
}

void CommonVideoCell::setChannelListWithData(const base::Value& records, const gfx::Size& size) {
  // Anything but an array counts as no records, which hides both tiles; entries past the second
  // are never reached.
  const std::size_t count = records.isArray() ? records.count() : 0;
  // The 6 is half of kGap and has to change with it: in a row 320 wide both tiles are 154 wide,
  // and the second runs from 166 to 320.
  const double width = size.width / 2 - 6;
  for (std::size_t i = 0; i < singleMovieView_.size(); ++i) {
    auto& tile = *singleMovieView_[i];
    if (i >= count) {
      tile.setHidden(true);
      continue;
    }
    // Undoes the hiding that a reused cell may carry over from a shorter row.
    tile.setHidden(false);
    tile.setFrame(gfx::Rect(static_cast<double>(i) * (width + kGap), 0, width, size.height - 8));
  }
}
