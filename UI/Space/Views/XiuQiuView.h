// The ball badge of a ball post: the ball, and over it the post's lucky number unless the
// number is hidden (isHindeNumber), when only the ball shows.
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
  XiuQiuView();
  XiuQiuView(const gfx::Rect& frame, std::string luckNumber);
  ~XiuQiuView() override;
  static std::shared_ptr<XiuQiuView> create(const gfx::Rect& frame, std::string luckNumber = {});
  void didInit() override;
  void layoutSubviews() override;

  // Shows `number` over the ball (and the number again after isHindeNumber(true)).
  void loadData(const std::string& number);
  void isHindeNumber(bool hide);

  ui::Label& numberLabel() const { return *numberLabel_; }
  ui::ImageView& ballView() const { return *ballView_; }

 private:
  std::string luckNumber_;
  std::shared_ptr<ui::ImageView> ballView_;
  std::shared_ptr<ui::ImageView> numberBackground_;
  std::shared_ptr<ui::Label> numberLabel_;
};
