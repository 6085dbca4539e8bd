// The pop-up that tells a user who caught a ball that it was theirs: the ball with the lucky
// number on it, the credits won, and a button to write the couple post. Pressing the button
// takes the pop-up away first and then tells the delegate (not owned), so the editor opens on
// a page without it.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class BollGettedViewDelegate;
class DMPersonalSpace;

class BollGettedView : public ui::View {
  BASE_DECLARE_CLASS(BollGettedView)

 public:
  static constexpr double kShowDuration = 0.3;
  static constexpr const char* kTitle = "恭喜你抢到了绣球！";
  static constexpr const char* kButtonTitle = "去写牵手帖";

  BollGettedView();
  // initWithFrame:Number:Credit:BollSpace:
  BollGettedView(const gfx::Rect& frame, int number, int credit, std::shared_ptr<DMPersonalSpace> bollSpace);
  ~BollGettedView() override;
  void didInit() override;

  void setM_delegate(const std::shared_ptr<BollGettedViewDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<BollGettedViewDelegate> m_delegate() const { return delegate_.lock(); }

  // Fades in where its owner added it.
  void show();
  // Removes the pop-up; then the delegate's BollGetted.
  void actionWriteCouplePost();

  int number() const { return number_; }
  int credit() const { return credit_; }
  const std::shared_ptr<DMPersonalSpace>& bollSpace() const { return bollSpace_; }
  ui::Label* numberLabel() const { return numberLabel_.get(); }
  ui::Label* creditLabel() const { return creditLabel_.get(); }
  ui::Button* writeButton() const { return writeButton_.get(); }

 private:
  int number_ = 0;
  int credit_ = 0;
  std::shared_ptr<DMPersonalSpace> bollSpace_;
  std::weak_ptr<BollGettedViewDelegate> delegate_;
  std::shared_ptr<ui::Label> numberLabel_;
  std::shared_ptr<ui::Label> creditLabel_;
  std::shared_ptr<ui::Button> writeButton_;
};
