#include "UI/Common/Views/SwitchButton.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(SwitchButton, ui::Button)

namespace {

std::shared_ptr<gfx::Image> stretched(const char* name) {
  auto image = gfx::Image::named(name);
  return image ? image->stretchable(image->size().width / 2, image->size().height / 2) : nullptr;
}

}  // namespace

SwitchButton::SwitchButton() = default;
SwitchButton::SwitchButton(const gfx::Rect& frame) : ui::Button(frame) {}
SwitchButton::~SwitchButton() = default;

void SwitchButton::didInit() {
  ui::Button::didInit();
  setBackgroundImage(stretched("TitleManager_left"), ui::kControlStateNormal);
  setBackgroundImage(stretched("TitleManager_left_click"), ui::kControlStateHighlighted);
  selectedMark_ = ui::ImageView::create();
  selectedMark_->setImage(stretched("TittleManager_selected"));
  selectedMark_->setHidden(true);
  addSubview(selectedMark_);
}

void SwitchButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  const gfx::Size size = bounds().size;
  selectedMark_->setFrame(gfx::Rect(0, size.height - kMarkHeight, size.width, kMarkHeight));
  bringSubviewToFront(selectedMark_.get());
}

bool SwitchButton::isSwitchSelected() const { return !selectedMark_->isHidden(); }

void SwitchButton::setSwitchSelected(bool selected) { selectedMark_->setHidden(!selected); }
