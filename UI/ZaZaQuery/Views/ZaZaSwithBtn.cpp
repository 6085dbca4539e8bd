#include "UI/ZaZaQuery/Views/ZaZaSwithBtn.h"

BASE_REGISTER_CLASS(ZaZaSwithBtn, ChannelSwithBtn)

ZaZaSwithBtn::ZaZaSwithBtn() = default;
ZaZaSwithBtn::ZaZaSwithBtn(const gfx::Rect& frame) : ChannelSwithBtn(frame) {}
ZaZaSwithBtn::~ZaZaSwithBtn() = default;

std::shared_ptr<ZaZaSwithBtn> ZaZaSwithBtn::create(const gfx::Rect& frame) { return base::make<ZaZaSwithBtn>(frame); }
