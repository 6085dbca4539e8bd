/*
 * Shows one news item as a photo across the row with its title over the bottom edge. didInit
 * builds the views once and they stay for the life of the cell; loadPicContentData then only swaps
 * the image and the text, so it can run again for each item the row is reused for.
 */
#include "UI/News/Views/PicContentCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/News/Views/TextContentCell.h"

BASE_REGISTER_CLASS(PicContentCell, ui::TableViewCell)

PicContentCell::PicContentCell() = default;
PicContentCell::PicContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
PicContentCell::~PicContentCell() = default;

void PicContentCell::didInit() {
  ui::TableViewCell::didInit();
  // The width at creation, from which the picture, strip and title get their first frames. With w
  // at 320, the title runs from x 5 to 315.
  const double w = frame().size.width;
  contentView().addSubview(TextContentCell::separator(gfx::Rect(0, 0, 286, 1)));
  picImage_ = ui::ImageView::create(gfx::Rect(0, 2, w, 148));
  picImage_->setBackgroundColor(gfx::Color::white());
  // The photo fills the tile, cropped to its shape rather than shrunk between white bands.
  picImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  picImage_->setClipsToBounds(true);
  // The picture, its caption strip and the title follow the row's width (the list's rows are
  // narrower than the screen the cell is made at).
  picImage_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  contentView().addSubview(picImage_);
  // Covers the lowest 30 points of the picture, which spans y 2 to 150. It is added after the
  // picture and before the title, so it lies between the two and the white text has a backing.
  auto strip = ui::ImageView::create(gfx::Rect(0, 120, w, 30));
  strip->setImage(gfx::Image::named(kCaptionImage));
  strip->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  contentView().addSubview(strip);
  titleLabel_ = ui::Label::create(gfx::Rect(5, 120, w - 10, 30));
  titleLabel_->setTextAlignment(gfx::TextAlignment::Left);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setTextColor(gfx::Color::white());
  titleLabel_->setFont(gfx::Font::systemFont(14));
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  contentView().addSubview(titleLabel_);
}

// Needs didInit to have run, since picImage_ and titleLabel_ are made there and used here without
// a check. A null item leaves the row showing what it showed before.
void PicContentCell::loadPicContentData(const std::shared_ptr<DMNews>& item) {
  if (!item) return;
  picImage_->setImage(nullptr);
  ButtonImageLoader::setImageWithURL(*picImage_, CampusSingleton::convertNeedPath(item->image()),
                                     gfx::Image::named(kPlaceholderImage));
  titleLabel_->setText(item->title);
}

void PicContentCell::setSelected(bool selected, bool animated) { ui::TableViewCell::setSelected(selected, animated); }
