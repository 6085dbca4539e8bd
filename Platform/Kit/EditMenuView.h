// ui::EditMenuView: what the shared edit menu shows on screen: a dark rounded bar of item
// buttons with a small arrow pointing at the menu's target rect, placed above the rect (below
// it when there is no room above) and kept inside the window. A tap on an item performs its
// action through the menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {

class Button;
struct MenuItem;

class EditMenuView : public View {
  BASE_DECLARE_CLASS(EditMenuView)

 public:
  static constexpr double kBarHeight = 36;
  static constexpr double kArrowHeight = 8;
  static constexpr double kItemPadding = 12;
  static constexpr double kFontSize = 14;

  // The title a standard action ("copy:") shows; custom items bring their own.
  static std::string titleOfAction(const std::string& action);

  // Builds the bar for `items` (title, action) pointing at `target` (window coordinates)
  // inside `window` bounds.
  static std::shared_ptr<EditMenuView> make(const std::vector<MenuItem>& items, const gfx::Rect& target,
                                            const gfx::Rect& window);

  const std::vector<std::shared_ptr<Button>>& itemButtons() const { return buttons_; }
  // True when the bar sits below the target (its arrow points up).
  bool pointsUp() const { return pointsUp_; }
  // The arrow's tip, in the view's coordinates.
  double arrowX() const { return arrowX_; }

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  std::vector<std::shared_ptr<Button>> buttons_;
  bool pointsUp_ = false;
  double arrowX_ = 0;
};

}  // namespace ui
