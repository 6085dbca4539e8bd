// The banner of one leading news item above a news list: the item's picture with its title on a
// strip along the bottom, a red badge with the channel's name and a small English channel word
// above the top edge, and an invisible button over the whole banner that the owner wires to
// its own action. It shows one item at a time and has no timer.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace base {
class Object;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class HeadNewsView : public ui::View {
  BASE_DECLARE_CLASS(HeadNewsView)

 public:
  HeadNewsView();
  explicit HeadNewsView(const gfx::Rect& frame);
  ~HeadNewsView() override;
  static std::shared_ptr<HeadNewsView> create(const gfx::Rect& frame);
  void didInit() override;

  // Shows `item` (a DMNews; anything else changes nothing) under the channel words of catalog
  // `newType`, laying the picture, strip and button out again for the view's current size.
  void loadData(const std::shared_ptr<base::Object>& item, const std::string& newType);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& newsType() const { return newsType_; }
  const std::shared_ptr<ui::ImageView>& mainImage() const { return mainImage_; }
  const std::shared_ptr<ui::ImageView>& titlebgView() const { return titlebgView_; }
  const std::shared_ptr<ui::Label>& newsTitle() const { return newsTitle_; }
  const std::shared_ptr<ui::Button>& enterDetailBtn() const { return enterDetailBtn_; }

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> newsType_;
  std::shared_ptr<ui::ImageView> mainImage_;
  std::shared_ptr<ui::ImageView> titlebgView_;
  std::shared_ptr<ui::Label> newsTitle_;
  std::shared_ptr<ui::Button> enterDetailBtn_;
};
