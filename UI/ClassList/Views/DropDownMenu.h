// A small pop-up menu over the key window: a panel ("PM_PopBg") of picture-and-title buttons
// stacked from its top-left corner at the given position; its delegate says how many items
// there are, styles each one and hears which one was tapped. A tap on an item tells the
// delegate, then fades the menu out; a touch anywhere else (also on the panel between the
// items) fades it out without telling anyone.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"

class TabrinHorizontalButton;
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class DropDownMenuDelegate {
 public:
  virtual ~DropDownMenuDelegate() = default;
  virtual int numberOfMenuItems() = 0;
  virtual void configureMenuButton(TabrinHorizontalButton& button, int index) = 0;
  // Called before the menu fades out.
  virtual void didSelectMenuItemAtIndex(int index) = 0;
};

// The menu covers the whole window: a touch that reaches it is a touch outside the items.
class DropDownMenu : public ui::View {
  BASE_DECLARE_CLASS(DropDownMenu)

 public:
  static constexpr double kItemWidth = 80;
  static constexpr double kItemHeight = 30;
  static constexpr double kFadeDuration = 0.4;

  DropDownMenu();
  explicit DropDownMenu(const gfx::Rect& frame);
  ~DropDownMenu() override;
  static std::shared_ptr<DropDownMenu> create(const gfx::Rect& frame);
  void didInit() override;

  void setPosition(const gfx::Point& position) { position_ = position; }
  const gfx::Point& position() const { return position_; }
  void setDelegate(std::weak_ptr<DropDownMenuDelegate> delegate) { delegate_ = std::move(delegate); }
  // Builds the items from the delegate and fades the menu in on the key window.
  void show();
  // Fades the panel out, then takes the menu off the window.
  void hide();
  void actionMenuItem(ui::Button& button);
  void touchesBegan(const ui::TouchSet& touches) override;

  const std::vector<std::shared_ptr<TabrinHorizontalButton>>& items() const { return items_; }
  // The panel behind the items.
  ui::View* panel() const;
  // The white lines between the items.
  const std::vector<std::shared_ptr<ui::View>>& separators() const { return separators_; }

 private:
  gfx::Point position_;
  std::weak_ptr<DropDownMenuDelegate> delegate_;
  std::shared_ptr<ui::ImageView> bgView;
  std::vector<std::shared_ptr<TabrinHorizontalButton>> items_;
  std::vector<std::shared_ptr<ui::View>> separators_;
};
