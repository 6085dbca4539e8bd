/*
 * Turns a status number into the strip drawn over a tile's picture. setStatus builds a new label
 * or check view and passes it to setAccecoryView, which takes the old strip off, holds the new one
 * and places it; any other number goes to removeAccecoryView. The last status is remembered, so a
 * repeated one builds nothing.
 */
#include "UI/Space/Views/WallPageCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(WallPageCell, ui::Button)

WallPageCell::WallPageCell() = default;
WallPageCell::WallPageCell(const gfx::Rect& frame) : ui::Button(frame) {}
WallPageCell::~WallPageCell() = default;

std::shared_ptr<WallPageCell> WallPageCell::create(const gfx::Rect& frame) {
  return base::make<WallPageCell>(frame);
}

void WallPageCell::setStatus(int status) {
  // A new tile is already plain, so status 0 on it returns here.
  if (status == status_) return;
  status_ = status;
  if (status == kNotDownloaded) {
    auto label = ui::Label::create();
    label->setText("下载");
    label->setTextColor(gfx::Color::white());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::systemFont(13));
    label->setBackgroundColor(gfx::Color::black());
    label->setAlpha(0.7);
    setAccecoryView(label);
  } else if (status == kInUse) {
    auto check = ui::ImageView::create();
    check->setImage(gfx::Image::named("wallpage_cell_check"));
    check->setContentMode(ui::ContentMode::ScaleAspectFit);
    check->setBackgroundColor(gfx::Color::fromRGB255(140, 207, 222));
    setAccecoryView(check);
  } else {
    removeAccecoryView();
  }
}

void WallPageCell::setAccecoryView(std::shared_ptr<ui::View> view) {
  if (view == accecoryView_) return;
  if (accecoryView_) accecoryView_->removeFromSuperview();
  accecoryView_ = std::move(view);
  if (!accecoryView_) return;
  const gfx::Rect b = bounds();
  // Worked out from the bounds at this moment: a tile 100 wide and 80 high gets its strip at y 60.
  accecoryView_->setFrame(gfx::Rect(0, b.height() - kStripHeight, b.width(), kStripHeight));
  addSubview(accecoryView_);
}

void WallPageCell::removeAccecoryView() {
  if (accecoryView_) accecoryView_->removeFromSuperview();
}
