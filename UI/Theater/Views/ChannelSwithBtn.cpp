#include "UI/Theater/Views/ChannelSwithBtn.h"

#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(ChannelSwithBtn, SwitchButton)

ChannelSwithBtn::ChannelSwithBtn() = default;
ChannelSwithBtn::ChannelSwithBtn(const gfx::Rect& frame) : SwitchButton(frame) {}
ChannelSwithBtn::~ChannelSwithBtn() = default;

std::shared_ptr<ChannelSwithBtn> ChannelSwithBtn::create(const gfx::Rect& frame) {
  return base::make<ChannelSwithBtn>(frame);
}

void ChannelSwithBtn::didInit() {
  // The tab's backgrounds and a hidden mark come from the shared tab button; only the mark's
  // place differs: at the top, centred on a whole point.
  SwitchButton::didInit();
  ui::ImageView& mark = selectedimage();
  const auto picture = mark.image();
  const gfx::Size size = picture ? picture->size() : gfx::Size();
  mark.setFrame(gfx::Rect(std::round((frame().width() - size.width) / 2), 0, size.width, size.height));
  setBackgroundColor(gfx::Color::clear());
  setExclusiveTouch(true);
  setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin);
  setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
  if (auto* label = titleLabel()) label->setFont(gfx::Font::fontWithName("Arial", kTitleFontSize));
}
