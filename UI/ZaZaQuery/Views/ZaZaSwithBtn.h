// A tab of a two-way switch (the campus-card screens, the photo contest's girls and boys): the
// theater's channel tab on the stretched "Credits_item_background", with its selected mark a
// 4-point teal bar along the bottom edge (2 points in from each side), hidden at first.
// showSelectedImag shows or hides the mark; title, tag and action are set as for any button.
#pragma once

#include "UI/Theater/Views/ChannelSwithBtn.h"

class ZaZaSwithBtn : public ChannelSwithBtn {
  BASE_DECLARE_CLASS(ZaZaSwithBtn)

 public:
  static constexpr double kMarkHeight = 4;
  static constexpr double kMarkInset = 2;

  ZaZaSwithBtn();
  explicit ZaZaSwithBtn(const gfx::Rect& frame);
  ~ZaZaSwithBtn() override;
  static std::shared_ptr<ZaZaSwithBtn> create(const gfx::Rect& frame);
  void didInit() override;
  void layoutSubviews() override;
};
