// The pop-up after a successful grab: it explains the conquest that starts with the grabbed
// junior and offers to keep grabbing ("继续抢") or to start chatting with the junior ("征服TA").
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/BaseAlertView.h"

namespace ui {
class Button;
class ImageView;
}
class TTTabrinStyledTextLabel;
class UserInfo;

class GrabSuccessAlertDelegate {
 public:
  virtual ~GrabSuccessAlertDelegate() = default;
  virtual void chatWithUser(const std::shared_ptr<UserInfo>& user) = 0;
};

class GrabSuccessAlert : public BaseAlertView {
  BASE_DECLARE_CLASS(GrabSuccessAlert)

 public:
  static constexpr double kCardWidth = 286;
  static constexpr double kTextWidth = 246;
  static constexpr int kNameLimit = 10;  // UTF-16 units
  static constexpr const char* kTipFormat =
      "    恭喜您已抢占<span class=\"grabCountText\">%@</span>的先机，进入征服阶段，为了征服TA，赶紧和TA聊天吧，"
      "TA每回你一句话，就会增加征服值，征服值达到100%%，您将会征服TA。征服越多TA，奖励越多。";

  GrabSuccessAlert();
  explicit GrabSuccessAlert(const gfx::Rect& frame);
  ~GrabSuccessAlert() override;
  void didInit() override;
  void layoutSubviews() override;

  const std::shared_ptr<UserInfo>& user() const { return user_; }
  // Writes the tip for the user; the same user again or null changes nothing.
  void setUser(std::shared_ptr<UserInfo> user);
  // The name as the tip shows it: a name over 10 units is cut (never inside a character) and
  // followed by "...".
  static std::string shortName(const std::string& name);

  std::shared_ptr<GrabSuccessAlertDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GrabSuccessAlertDelegate> delegate) { delegate_ = std::move(delegate); }

  ui::ImageView* contentView() const { return contentView_.get(); }
  TTTabrinStyledTextLabel* tipLabel() const { return tipLabel_.get(); }
  ui::Button* continueButton() const { return continueButton_.get(); }
  ui::Button* chatButton() const { return chatButton_.get(); }

  // The buttons' actions.
  void actionContinue();
  void actionChat();

 private:
  std::shared_ptr<ui::ImageView> contentView_;
  std::shared_ptr<TTTabrinStyledTextLabel> tipLabel_;
  std::shared_ptr<ui::Button> continueButton_;
  std::shared_ptr<ui::Button> chatButton_;
  std::shared_ptr<UserInfo> user_;
  std::weak_ptr<GrabSuccessAlertDelegate> delegate_;
};
