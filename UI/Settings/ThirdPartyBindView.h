// The outside-account page of the binding screen: the service's button over the common
// picture, and the tip "点击绑定您的<service>账号之后可以使用此账号登陆四方校园".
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
  // The bind prompt's ground shared with the people lists' bind footer: clips `view`, lays the
  // campus picture at its bottom and adds the 60-point bind button 100 points down, which it
  // answers (no picture, no action yet).
  static std::shared_ptr<ui::Button> addBindGround(ui::View& view);
  // The bind button's picture for an outside service (1 QQ, 2 Sina Weibo, 3 Renren); null else.
  static const char* servicePicture(int weiboType);
  void setTipWithAccountTypeName(const std::string& name);

  const std::shared_ptr<ui::Button>& bindBtn() const { return bindBtn_; }
  const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }

 private:
  std::shared_ptr<ui::Button> bindBtn_;
  std::shared_ptr<ui::Label> tipLabel_;
};
