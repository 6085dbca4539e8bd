// One of the three tab buttons under a channel page's poster: the tab's stretched background
// and a selected mark at the top centre, at its own size. Selection shows by the mark alone;
// the grey title stays as it is.
#pragma once

#include "UI/Common/Views/SwitchButton.h"

class ChannelSwithBtn : public SwitchButton {
  BASE_DECLARE_CLASS(ChannelSwithBtn)

 public:
  static constexpr double kTitleFontSize = 14;

  ChannelSwithBtn();
  explicit ChannelSwithBtn(const gfx::Rect& frame);
  ~ChannelSwithBtn() override;
  static std::shared_ptr<ChannelSwithBtn> create(const gfx::Rect& frame);
  void didInit() override;

  void showSelectedImag(bool show) { setSwitchSelected(show); }
};
