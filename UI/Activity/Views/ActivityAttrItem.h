// One item of an activity's action grid: a 45 x 45 picture button centred at the top and a
// small title under it (20 high, 50 points from the top), which takes taps for the button. The
// item's tag and its button's tag both carry the item's kind; the hub sets the title and
// picture by that kind.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class ActivityAttrItem : public ui::View {
  BASE_DECLARE_CLASS(ActivityAttrItem)

 public:
  static constexpr double kButtonSide = 45;
  static constexpr double kLabelTop = 50;
  static constexpr double kLabelHeight = 20;
  // The button with its title under it: what the item is drawn on holds both.
  static constexpr double kHeight = kLabelTop + kLabelHeight;

  ActivityAttrItem();
  explicit ActivityAttrItem(const gfx::Rect& frame);
  ~ActivityAttrItem() override;
  static std::shared_ptr<ActivityAttrItem> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;
  void layoutSubviews() override;
  // The title hangs below the item's square (the grid spaces items by the square): a finger
  // there is still on the item.
  bool pointInside(const gfx::Point& point) const override;

  const std::shared_ptr<ui::Button>& attrBtn() const { return attrBtn_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  // Sets the tag of the item and of its button.
  void setItemTag(int tag);

 private:
  std::shared_ptr<ui::Button> attrBtn_;
  std::shared_ptr<ui::Label> titleLabel_;
};
