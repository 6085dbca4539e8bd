// TitleTypeButton: a tab of the stores and managers, a title with a count under it ("?个" until
// its owner sets one) and a selection mark shown while the tab is selected. Its money form shows
// an amount over the words "提取奖金" instead of a title.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/Button.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class TitleTypeButton : public ui::Button {
  BASE_DECLARE_CLASS(TitleTypeButton)

 public:
  static constexpr const char* kUnknownCount = "?个";

  TitleTypeButton();
  ~TitleTypeButton() override;

  // The tab form.
  static std::shared_ptr<TitleTypeButton> create(const gfx::Rect& frame, const std::string& normalImage,
                                                 const std::string& highlightImage, const std::string& title);
  // The money form.
  static std::shared_ptr<TitleTypeButton> createMoney(const gfx::Rect& frame, const std::string& normalImage,
                                                      const std::string& highlightImage);

  // YES hides the selection mark, NO shows it.
  void setImageState(bool hidden);
  bool isMarked() const;
  // The mark as the invitation screens draw it: "invite_selected" at the bottom, or the given
  // picture as a 3-point bar along the bottom edge.
  void reCoustomLayout();
  void reCoustomLayoutWithSelectImg(const std::string& picture);
  void layoutSubviews() override;

  ui::Label* titleNumber() const { return titleNumber_.get(); }
  ui::Label* momeyLb() const { return momeyLb_.get(); }
  ui::ImageView& selectedimage() const { return *selectedimage_; }

 private:
  void setBackgrounds(const std::string& normalImage, const std::string& highlightImage);
  std::shared_ptr<ui::ImageView> selectedimage_;
  std::shared_ptr<ui::Label> momeyLb_;
  std::shared_ptr<ui::Label> titleNumber_;
  // The mark keeps the frame reCoustomLayout* gave it instead of the centred one.
  bool customMark_ = false;
};
