// The outside-account page of the binding screen: the service's button over the common
// picture, and the tip "点击绑定您的<service>账号之后可以使用此账号登陆塔柏园地".
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class ThirdPartyBindView : public ui::View {
  BASE_DECLARE_CLASS(ThirdPartyBindView)

 public:
  ThirdPartyBindView();
  explicit ThirdPartyBindView(const gfx::Rect& frame);
  ~ThirdPartyBindView() override;

  void didInit() override;

  // Kinds 1 (腾讯), 2 (新浪), 3 (人人): the button's picture and the tip; others change nothing.
  void setWeiboType(int type);
  void setTipWithAccountTypeName(const std::string& name);

  const std::shared_ptr<ui::Button>& bindBtn() const { return bindBtn_; }
  const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }

 private:
  std::shared_ptr<ui::Button> bindBtn_;
  std::shared_ptr<ui::Label> tipLabel_;
};
