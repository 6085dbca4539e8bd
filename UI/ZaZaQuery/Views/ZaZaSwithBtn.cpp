#include "UI/ZaZaQuery/Views/ZaZaSwithBtn.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(ZaZaSwithBtn, ChannelSwithBtn)

ZaZaSwithBtn::ZaZaSwithBtn() = default;
ZaZaSwithBtn::ZaZaSwithBtn(const gfx::Rect& frame) : ChannelSwithBtn(frame) {}
ZaZaSwithBtn::~ZaZaSwithBtn() = default;

std::shared_ptr<ZaZaSwithBtn> ZaZaSwithBtn::create(const gfx::Rect& frame) { return base::make<ZaZaSwithBtn>(frame); }

void ZaZaSwithBtn::didInit() {
  // The channel tab's title and touch handling; the background and the mark are this tab's.
  ChannelSwithBtn::didInit();
  if (auto background = gfx::Image::named("Credits_item_background")) {
    const auto stretched = background->stretchable(std::floor(background->size().width / 2),
                                                   std::floor(background->size().height / 2));
    setBackgroundImage(stretched, ui::kControlStateNormal);
    setBackgroundImage(stretched, ui::kControlStateHighlighted);
  }
  ui::ImageView& mark = selectedimage();
  mark.setImage(nullptr);
  mark.setBackgroundColor(gfx::Color::fromRGB255(120, 204, 198));
  mark.setHidden(true);
}

void ZaZaSwithBtn::layoutSubviews() {
  ChannelSwithBtn::layoutSubviews();
  const gfx::Size size = bounds().size;
  selectedimage().setFrame(
      gfx::Rect(kMarkInset, size.height - kMarkHeight, std::max(0.0, size.width - 2 * kMarkInset), kMarkHeight));
}
