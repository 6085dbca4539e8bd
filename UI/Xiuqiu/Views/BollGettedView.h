// The pop-up that congratulates a user who has just caught a ball: the catch number in a round
// badge on the picture, the credits won with an invitation to write the hand-holding post with
// the thrower, and one button "发牵手帖". The button closes the pop-up first and then tells the
// delegate (not owned); a tap anywhere else only closes it.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/BaseAlertView.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class BollGettedViewDelegate;
class DMPersonalSpace;

class BollGettedView : public BaseAlertView {
  BASE_DECLARE_CLASS(BollGettedView)

 public:
  static constexpr const char* kTipsFormat = "获得%d积分\r\n发牵手帖,牵手%@,得奖品";
  static constexpr const char* kButtonTitle = "发牵手帖";
  static constexpr double kPictureHeight = 209;
  static constexpr double kTipsHeight = 60;

  BollGettedView();
  // initWithFrame: the pop-up without content.
  explicit BollGettedView(const gfx::Rect& frame);
  // initWithFrame:Number:Credit:BollSpace: — the ball post is read for its thrower's name only.
  BollGettedView(const gfx::Rect& frame, int number, int credit, const std::shared_ptr<DMPersonalSpace>& bollSpace);
  ~BollGettedView() override;
  void didInit() override;

  void setM_delegate(const std::shared_ptr<BollGettedViewDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<BollGettedViewDelegate> m_delegate() const { return delegate_.lock(); }

  // "发牵手帖": dismisses the pop-up, then the delegate's BollGetted.
  void actionDone();

  int number() const { return number_; }
  int credit() const { return credit_; }
  ui::Label* numberLabel() const { return numberLabel_.get(); }
  ui::Label* tipsLabel() const { return tipsLabel_.get(); }
  ui::Button* doneBtn() const { return doneBtn_.get(); }

 private:
  bool filled_ = false;
  bool done_ = false;
  int number_ = 0;
  int credit_ = 0;
  std::string throwerName_;
  std::weak_ptr<BollGettedViewDelegate> delegate_;
  std::shared_ptr<ui::Label> numberLabel_;
  std::shared_ptr<ui::Label> tipsLabel_;
  std::shared_ptr<ui::Button> doneBtn_;
};
