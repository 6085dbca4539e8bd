/*
 * Lays out one phone-number row in code and colours it while it is pressed. Both constructors go
 * through build(), so the labels and the arrow exist before loadData() or setHighlighted() can be
 * called.
 */
#include "UI/MyCampus/PhoneNumber/Views/PublicPhoneCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/MyCampus/PhoneNumber/Models/PhoneInfo.h"

BASE_REGISTER_CLASS(PublicPhoneCell, ui::TableViewCell)

namespace {

// The grey level is given on a scale of 0 to 255 and divided down: 102 becomes 0.4.
std::shared_ptr<ui::Label> rowLabel(const gfx::Rect& frame, double white, double size) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(gfx::Color::fromWhite(white / 255.0));
  label->setFont(gfx::Font::systemFont(size));
  return label;
}

}  // namespace

PublicPhoneCell::PublicPhoneCell() { build(); }
PublicPhoneCell::PublicPhoneCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  build();
}
PublicPhoneCell::~PublicPhoneCell() = default;

void PublicPhoneCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  nameLB_ = rowLabel(gfx::Rect(2, 5, 110, 30), 102, 18);
  phoneLB_ = rowLabel(gfx::Rect(115, 5, 150, 30), 102, 14);
  arrowView_ = ui::ImageView::create(gfx::Image::named("common_arrow"));
  // In a row of cellHeight() 40 the arrow is centred: it starts at 15 and is 10 high, so its
  // middle is at 20.
  arrowView_->setFrame(gfx::Rect(270, 15, 10, 10));
  contentView().addSubview(nameLB_);
  contentView().addSubview(phoneLB_);
  contentView().addSubview(arrowView_);
}

// Both texts are overwritten on each call, so a reused cell keeps nothing from its former row.
void PublicPhoneCell::loadData(const PhoneInfo& info) {
  nameLB_->setText(info.name);
  phoneLB_->setText(info.mobile);
}

void PublicPhoneCell::setHighlighted(bool highlighted, bool animated) {
  ui::TableViewCell::setHighlighted(highlighted, animated);
  // Clear is the resting colour, which lets the table's background show through again after the
  // press.
  const gfx::Color color = highlighted ? gfx::Color::fromRGB255(234, 243, 246) : gfx::Color::clear();
  ui::View* content = &contentView();
  if (!animated) {
    content->setBackgroundColor(color);
    return;
  }
  // The same colour is set as above, but inside the animation block, so it fades over 0.15
  // seconds.
  ui::View::animate(kHighlightDuration, [content, color] { content->setBackgroundColor(color); });
}
