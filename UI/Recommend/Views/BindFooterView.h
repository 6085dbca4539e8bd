// The prompt laid over a linked-account list while the user has no account of the selected
// service bound: the campus picture at the bottom, the service's round button and the caption
// "绑定第三方账号登录" between two thin lines. The owner adds its own action to the button.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class BindFooterView : public ui::View {
  BASE_DECLARE_CLASS(BindFooterView)

 public:
  static constexpr double kCaptionTop = 170;
  static constexpr const char* kCaption = "绑定第三方账号登录";

  BindFooterView();
  explicit BindFooterView(const gfx::Rect& frame);
  ~BindFooterView() override;
  void didInit() override;

  // 1 QQ, 2 Sina Weibo, 3 Renren: the button's picture; any other value changes nothing.
  void setWeiboType(int type);

  const std::shared_ptr<ui::Button>& bindBtn() const { return bindBtn_; }
  const std::shared_ptr<ui::Label>& captionLabel() const { return captionLabel_; }

 private:
  std::shared_ptr<ui::Button> bindBtn_;
  std::shared_ptr<ui::Label> captionLabel_;
};
