/*
 * Lays a status band over the picture of the photo tile. The band's views are built once in
 * didInit as children of the picture, filled per item by loadPhotoViewData and placed by
 * layoutSubviews, so a new picture size reaches them through the layout request that ends the
 * load.
 */
#include "UI/Main/View/TMQuiltView/TMPKQuiltViewCell.h"

#include <utility>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/SingleItemView.h"

BASE_REGISTER_CLASS(TMPKQuiltViewCell, TMPhotoQuiltViewCell)

TMPKQuiltViewCell::TMPKQuiltViewCell() : TMPKQuiltViewCell(std::string()) {}
TMPKQuiltViewCell::TMPKQuiltViewCell(std::string reuseIdentifier)
    : TMPhotoQuiltViewCell(std::move(reuseIdentifier)) {}
TMPKQuiltViewCell::~TMPKQuiltViewCell() = default;

std::shared_ptr<TMPKQuiltViewCell> TMPKQuiltViewCell::create(std::string reuseIdentifier) {
  return base::make<TMPKQuiltViewCell>(std::move(reuseIdentifier));
}

void TMPKQuiltViewCell::didInit() {
  TMPhotoQuiltViewCell::didInit();
  ui::ImageView* picture = photoView();
  // The tint is a sibling of the text's view, not its parent: alpha applies to a whole subtree, so
  // a half-transparent parent would fade the label and tag too.
  statusBgView_ = ui::View::create(gfx::Rect(0, 0, 100, kBandHeight));
  statusBgView_->setBackgroundColor(gfx::Color::fromRGB255(83, 39, 39));
  statusBgView_->setAlpha(0.5);
  picture->addSubview(statusBgView_);

  statusView_ = ui::View::create(gfx::Rect(0, 0, 100, kBandHeight));
  statusView_->setBackgroundColor(gfx::Color::clear());
  picture->addSubview(statusView_);

  statusLabel_ = ui::Label::create(gfx::Rect(10, 0, 80, kBandHeight));
  statusLabel_->setTextColor(gfx::Color::fromRGB255(251, 249, 250));
  statusLabel_->setBackgroundColor(gfx::Color::clear());
  statusLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  statusLabel_->setFont(gfx::Font::systemFont(14));
  statusView_->addSubview(statusLabel_);

  // Placed for the starting width of 100. On a 134-wide picture the flexible left margin moves the
  // tag from x 68 to 102, still 10 short of the right edge, while the label grows from 80 to 114.
  tagView_ = ui::ImageView::create(gfx::Rect(68, 0, 22, kBandHeight));
  tagView_->setImage(gfx::Image::named("main_page_pk_tag"));
  tagView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  tagView_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
  statusView_->addSubview(tagView_);
}

void TMPKQuiltViewCell::loadPhotoViewData(const std::shared_ptr<News>& item) {
  TMPhotoQuiltViewCell::loadPhotoViewData(item);
  // Needs a non-null item; loadData returns before this call when there is none.
  const int status = item->pkSpace ? item->pkSpace->pk_status : item->pk_status;
  statusLabel_->setText(SingleItemView::duelStatusText(status));
  // The picture has its new frame by now: the band follows it at the next layout pass.
  setNeedsLayout();
}

void TMPKQuiltViewCell::layoutSubviews() {
  TMPhotoQuiltViewCell::layoutSubviews();
  const gfx::Rect picture = photoView()->bounds();
  // For a 134 x 200 picture the band is (0, 180, 134, 20) in the picture's own coordinates.
  const gfx::Rect band(picture.minX(), picture.height() - kBandHeight, picture.width(), kBandHeight);
  statusBgView_->setFrame(band);
  statusView_->setFrame(band);
}
