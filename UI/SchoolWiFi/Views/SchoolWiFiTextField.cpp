#include "UI/SchoolWiFi/Views/SchoolWiFiTextField.h"

#include <algorithm>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(SchoolWiFiTextField, TabrinTextField)

SchoolWiFiTextField::SchoolWiFiTextField() = default;
SchoolWiFiTextField::SchoolWiFiTextField(const gfx::Rect& frame) : TabrinTextField(frame) {}
SchoolWiFiTextField::~SchoolWiFiTextField() = default;

std::shared_ptr<SchoolWiFiTextField> SchoolWiFiTextField::create(const gfx::Rect& frame,
                                                                 const std::string& iconName) {
  auto field = base::make<SchoolWiFiTextField>(frame);
  field->icon_ = ui::ImageView::create(gfx::Image::named(iconName));
  field->icon_->setContentMode(ui::ContentMode::ScaleAspectFit);
  field->addSubview(field->icon_);
  field->setNeedsLayout();
  field->layoutIfNeeded();
  return field;
}

gfx::Rect SchoolWiFiTextField::textRectForBounds(const gfx::Rect& bounds) const {
  const gfx::Rect rest = TabrinTextField::textRectForBounds(bounds);
  const double left = std::max(rest.minX(), kIconBoxWidth + 6);
  return gfx::Rect(left, rest.minY(), std::max(0.0, rest.maxX() - left), rest.height());
}

gfx::Rect SchoolWiFiTextField::editingRectForBounds(const gfx::Rect& bounds) const {
  const gfx::Rect rest = TabrinTextField::editingRectForBounds(bounds);
  const double left = std::max(rest.minX(), kIconBoxWidth + 6);
  return gfx::Rect(left, rest.minY(), std::max(0.0, rest.maxX() - left), rest.height());
}

gfx::Rect SchoolWiFiTextField::placeholderRectForBounds(const gfx::Rect& bounds) const {
  return textRectForBounds(bounds);
}

void SchoolWiFiTextField::layoutSubviews() {
  TabrinTextField::layoutSubviews();
  if (!icon_) return;
  const gfx::Rect b = bounds();
  icon_->setFrame(gfx::Rect(kIconBoxWidth - kIconSize, (b.height() - kIconSize) / 2, kIconSize, kIconSize));
}
