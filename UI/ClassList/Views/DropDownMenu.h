// A small pop-up menu over the key window: a column of picture-and-title buttons whose top-left
// corner is at the given position; its delegate says how many items there are, styles each
// one and hears which one was tapped. A tap on an item or anywhere outside the column hides it.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/Button.h"

class TabrinHorizontalButton;

class DropDownMenuDelegate {
 public:
  virtual ~DropDownMenuDelegate() = default;
  virtual int numberOfMenuItems() = 0;
  virtual void configureMenuButton(TabrinHorizontalButton& button, int index) = 0;
  // Called after the menu has hidden.
  virtual void didSelectMenuItemAtIndex(int index) = 0;
};

// The menu itself is a clear button over the whole window: its own tap is the touch outside.
class DropDownMenu : public ui::Button {
  BASE_DECLARE_CLASS(DropDownMenu)

 public:
  static constexpr double kItemWidth = 100;
  static constexpr double kItemHeight = 36;

  DropDownMenu();
  explicit DropDownMenu(const gfx::Rect& frame);
  ~DropDownMenu() override;
  static std::shared_ptr<DropDownMenu> create(const gfx::Rect& frame);
  void didInit() override;

  void setPosition(const gfx::Point& position) { position_ = position; }
  const gfx::Point& position() const { return position_; }
  void setDelegate(std::weak_ptr<DropDownMenuDelegate> delegate) { delegate_ = std::move(delegate); }
  // Builds the items from the delegate and puts the menu on the key window.
  void show();
  void hide();

  const std::vector<std::shared_ptr<TabrinHorizontalButton>>& items() const { return items_; }
  // The column behind the items.
  ui::View* panel() const { return panel_.get(); }

 private:
  void select(int index);

  gfx::Point position_;
  std::weak_ptr<DropDownMenuDelegate> delegate_;
  std::shared_ptr<ui::View> panel_;
  std::vector<std::shared_ptr<TabrinHorizontalButton>> items_;
};
