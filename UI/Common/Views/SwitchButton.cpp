#include "UI/Common/Views/SwitchButton.h"

#include <cmath>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(SwitchButton, ui::Button)

namespace {

std::shared_ptr<gfx::Image> switchButtonStretched(const char* name) {
  auto image = gfx::Image::named(name);
  return image ? image->stretchable(std::floor(image->size().width / 2), std::floor(image->size().height / 2))
               : nullptr;
}

}  // namespace

SwitchButton::SwitchButton() = default;
SwitchButton::SwitchButton(const gfx::Rect& frame) : ui::Button(frame) {}
SwitchButton::~SwitchButton() = default;

std::shared_ptr<ui::ImageView> SwitchButton::installTabLook(ui::Button& button) {
  button.setBackgroundImage(switchButtonStretched("TitleManager_left"), ui::kControlStateNormal);
  button.setBackgroundImage(switchButtonStretched("TitleManager_left_click"), ui::kControlStateHighlighted);
  const gfx::Size size = button.frame().size;
  auto bar = ui::ImageView::create(gfx::Image::named("TittleManager_selected"));
  bar->setFrame(gfx::Rect(0, size.height - kBarBottom, size.width, kBarHeight));
  bar->setHidden(true);
  button.addSubview(bar);
  return bar;
}

void SwitchButton::didInit() {
  ui::Button::didInit();
  selectedimage_ = installTabLook(*this);
  if (auto* icon = imageView()) icon->setContentMode(ui::ContentMode::ScaleAspectFit);
}

void SwitchButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  bringSubviewToFront(selectedimage_.get());
  auto image = imageForState(ui::kControlStateNormal);
  if (!image || image->size().width <= 0) return;
  const gfx::Size size = bounds().size;
  const double iconHeight = kIconWidth * image->size().height / image->size().width;
  const gfx::Size title = titleLabel() ? titleLabel()->sizeThatFits(size) : gfx::Size();
  const double x0 = (size.width - kIconWidth - kIconGap - title.width) / 2;
  if (auto* icon = imageView()) icon->setFrame(gfx::Rect(x0, (size.height - iconHeight) / 2, kIconWidth, iconHeight));
  if (auto* label = titleLabel()) {
    label->setFrame(gfx::Rect(x0 + kIconWidth + kIconGap, (size.height - title.height) / 2, title.width, title.height));
  }
}

bool SwitchButton::isSwitchSelected() const { return !selectedimage_->isHidden(); }

void SwitchButton::setSwitchSelected(bool selected) { selectedimage_->setHidden(!selected); }

void SwitchButton::setImage(ImageRef image, std::optional<std::string> title) {
  if (image) {
    setImage(image, ui::kControlStateNormal);
    setImage(image, ui::kControlStateHighlighted);
  }
  if (title) setTitle(*title, ui::kControlStateNormal);
}
