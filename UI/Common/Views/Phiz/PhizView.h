// One cell of the emoji and gift panel: its picture on a button inset by 5 points. A tap
// records a gift in the session's chosen gifts and hands the cell's markup to the delegate.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class GestureRecognizer;
}  // namespace ui
class Phiz;
class PhizViewDelegate;

class PhizView : public ui::View {
  BASE_DECLARE_CLASS(PhizView)

 public:
  static constexpr double kInset = 5;
  static constexpr double kLongPressDuration = 1.0;

  PhizView();
  explicit PhizView(const gfx::Rect& frame);
  ~PhizView() override;
  static std::shared_ptr<PhizView> create(const gfx::Rect& frame);
  void didInit() override;

  void setPhiz(std::shared_ptr<Phiz> phiz);
  const std::shared_ptr<Phiz>& phiz() const { return phiz_; }
  std::shared_ptr<PhizViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PhizViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<ui::Button>& button() const { return button_; }

  void tap();

 private:
  std::weak_ptr<PhizViewDelegate> delegate_;
  std::shared_ptr<Phiz> phiz_;
  std::shared_ptr<ui::Button> button_;
};
