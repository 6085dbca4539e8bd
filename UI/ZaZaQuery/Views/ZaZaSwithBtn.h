// A tab of a two-way switch (the campus-card screens, the photo contest's girls and boys): the
// theater's channel tab with its selected mark at the top centre. showSelectedImag shows or
// hides the selected look; title, tag and action are set as for any button.
#pragma once

#include "UI/Theater/Views/ChannelSwithBtn.h"

class ZaZaSwithBtn : public ChannelSwithBtn {
  BASE_DECLARE_CLASS(ZaZaSwithBtn)

 public:
  ZaZaSwithBtn();
  explicit ZaZaSwithBtn(const gfx::Rect& frame);
  ~ZaZaSwithBtn() override;
  static std::shared_ptr<ZaZaSwithBtn> create(const gfx::Rect& frame);
};
