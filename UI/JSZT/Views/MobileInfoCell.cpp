#include "UI/JSZT/Views/MobileInfoCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(MobileInfoCell, ui::TableViewCell)

MobileInfoCell::MobileInfoCell() = default;
MobileInfoCell::MobileInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
MobileInfoCell::~MobileInfoCell() = default;

void MobileInfoCell::didInit() {
  ui::TableViewCell::didInit();
  setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  setBackgroundColor(gfx::Color::clear());
  auto arrow = ui::ImageView::create(gfx::Image::named("mobileinfo_arrow"));
  arrow->setFrame(gfx::Rect(0, 0, 15, 15));
  arrow->setContentMode(ui::ContentMode::ScaleAspectFit);
  setAccessoryView(arrow);
  icon_ = ui::ImageView::create(gfx::Rect());
  icon_->setContentMode(ui::ContentMode::ScaleAspectFit);
  icon_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(icon_);
}

void MobileInfoCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect content = contentView().bounds();
  icon_->setFrame(gfx::Rect(10, 20, kIconColumn - 20, content.height() - 40));
  if (auto* title = textLabel()) {
    const double h = title->frame().height();
    title->setFrame(gfx::Rect(kIconColumn, (content.height() - h) / 2, content.width() - kIconColumn, h));
  }
}
