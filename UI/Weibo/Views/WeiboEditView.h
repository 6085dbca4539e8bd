// The share composer's card: the user's avatar, name and gender, the comment field, the
// @ button, the box of target buttons (tag 1000 + share type, for the own space, the campus
// hall, QQ, Sina Weibo, Renren and friends), the WeChat moments area, the strip of mentioned
// friends' avatars, and the cancel and send buttons. The composer places it and wires the
// buttons; the card only draws a target's state.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
class UIPlaceHolderTextView;

class WeiboEditView : public ui::View {
  BASE_DECLARE_CLASS(WeiboEditView)

 public:
  static constexpr int kTargetTagBase = 1000;
  static constexpr double kWidth = 300;
  static constexpr double kHeight = 450;
  static constexpr double kStripHeight = 50;
  // Cancel and send sit this far under the strip; strip and buttons sit this much higher
  // without the WeChat area.
  static constexpr double kButtonsGap = 14;
  static constexpr double kWechatLift = 20;
  static constexpr const char* kPlaceholder = "说说转发的理由吧~";

  WeiboEditView();
  ~WeiboEditView() override;
  static std::shared_ptr<WeiboEditView> create();
  void didInit() override;

  // The target's picture ("weibo_…_btn", with "_selected" when selected); share types 0 to 5.
  void setSelected(bool selected, int shareType);
  void setEnabled(bool enabled, int shareType);
  // Without WeChat the area is hidden and the strip, cancel and send move up.
  void setWechatEnabled(bool enabled);
  // Cancel 14 points under the strip, send at the same height.
  void placeButtonsUnderStrip();
  // The picture name of a target, "" for share types without a button.
  static const char* imageNameForShareType(int shareType);

  // The border grey and rounded corners of the box, the WeChat area and the comment field.
  void willMoveToSuperview(ui::View* newSuperview) override;

  ui::Button* targetButton(int shareType) const;
  ui::ImageView* avatarImageView() const { return avatarImageView_.get(); }
  ui::Label* nameLabel() const { return nameLabel_.get(); }
  ui::ImageView* sexImageView() const { return sexImageView_.get(); }
  UIPlaceHolderTextView* textView() const { return textView_.get(); }
  ui::Button* okBtn() const { return okBtn_.get(); }
  ui::Button* cancelBtn() const { return cancelBtn_.get(); }
  ui::View* groupView() const { return groupView_.get(); }
  ui::ScrollView* friendScrollView() const { return friendScrollView_.get(); }
  ui::Button* weichatBtn() const { return weichatBtn_.get(); }
  ui::Button* atBtn() const { return atBtn_.get(); }

 private:
  std::shared_ptr<ui::ImageView> avatarImageView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::ImageView> sexImageView_;
  std::shared_ptr<UIPlaceHolderTextView> textView_;
  std::shared_ptr<ui::Button> okBtn_;
  std::shared_ptr<ui::Button> cancelBtn_;
  std::shared_ptr<ui::View> groupView_;
  std::shared_ptr<ui::ScrollView> friendScrollView_;
  std::shared_ptr<ui::Button> weichatBtn_;
  std::shared_ptr<ui::Button> atBtn_;
  bool wechatEnabled_ = true;
};
