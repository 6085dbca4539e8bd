// The popup that tells how the invitation reward is paid out: a fixed notice under the tip
// icon. It is shown with buttons and no delegate, so both buttons only close it.
#pragma once

#include <memory>

#include "UI/Common/Views/MaskView.h"

class GetMoneyTipView : public MaskView {
  BASE_DECLARE_CLASS(GetMoneyTipView)

 public:
  static constexpr const char* kNotice = "已收到确认消息，我们将在月末统一处理奖金兑现事务";
  static constexpr double kContentHeight = 90;

  GetMoneyTipView();
  explicit GetMoneyTipView(const gfx::Rect& frame, bool withActionButton = false);
  ~GetMoneyTipView() override;
  static std::shared_ptr<GetMoneyTipView> create(const gfx::Rect& frame, bool withActionButton);

  double LayOutContentView(ui::ImageView& contentView) override;

  ui::Label* noticeLabel() const { return notice_.get(); }

 private:
  std::shared_ptr<ui::Label> notice_;
};
