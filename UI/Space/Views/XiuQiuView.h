// The ball badge of a ball post in a space's timeline: the ball, and on it a small disc with
// the post's lucky number once it may be shown. Hiding the number fades the disc (and the
// label on it) out and keeps the text, so showing it again brings the same number back.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class XiuQiuView : public ui::View {
  BASE_DECLARE_CLASS(XiuQiuView)

 public:
  static constexpr double kBallSide = 40;
  static constexpr double kNumberSide = 20;

  XiuQiuView();
  // initWithFrame:WinthLuckNumber: — an empty number shows the ball alone.
  XiuQiuView(const gfx::Rect& frame, std::string luckNumber);
  ~XiuQiuView() override;
  static std::shared_ptr<XiuQiuView> create(const gfx::Rect& frame, std::string luckNumber = {});
  void didInit() override;

  // Shows `number` on the ball.
  void loadData(const std::string& number);
  // True fades the number out (its text stays); false shows it.
  void isHindeNumber(bool hide);

  ui::Label& numberLabel() const { return *luckyNum_; }
  ui::ImageView& ballView() const { return *bollView_; }
  ui::ImageView& numberBackground() const { return *luckNumberBg_; }

 private:
  std::string initialNumber_;
  std::shared_ptr<ui::ImageView> bollView_;
  std::shared_ptr<ui::Label> luckyNum_;
  std::shared_ptr<ui::ImageView> luckNumberBg_;
};
