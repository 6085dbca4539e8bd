// ui::EditMenu: the one shared edit menu (copy, paste, select, ...) shown over a rect of a
// view.
//
// Its items are the standard actions ("cut:", "copy:", "paste:", "select:", "selectAll:",
// "delete:") that some responder answers yes to, plus the custom items, in that order.
// Actions resolve along the responder chain from the first responder (else from the target
// view): the first responder that is an EditActionHandler and answers canPerformAction yes
// performs it. Text fields and text views answer on their own (cut/copy with a selection,
// paste when the pasteboard has a string, select/selectAll with text): their edits go
// through their delegates like typing.
//
// While visible, the menu shows an EditMenuView (its items as buttons) in the target view's
// window, over everything else; hiding it or performing an action takes it down.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace ui {

class EditMenuView;
class Responder;
class View;

class EditActionHandler {
 public:
  virtual ~EditActionHandler() = default;
  virtual bool canPerformAction(const std::string& action) = 0;
  virtual void performAction(const std::string& action) = 0;
};

struct MenuItem {
  std::string title;
  std::string action;
};

class EditMenu {
 public:
  static EditMenu& shared();

  void setTargetRect(const gfx::Rect& rect, View* view);
  gfx::Rect targetRect() const { return targetRect_; }
  View* targetView() const;

  const std::vector<MenuItem>& menuItems() const { return customItems_; }
  void setMenuItems(std::vector<MenuItem> items) { customItems_ = std::move(items); }

  bool isMenuVisible() const { return visible_; }
  void setMenuVisible(bool visible, bool animated = false);

  // The actions the menu shows now (standard ones that resolve, then custom ones).
  std::vector<std::string> visibleActions() const;
  // Performs an action as if its item was tapped; the menu hides. False when nobody handles it.
  bool performAction(const std::string& action);
  // The bar on screen while the menu is visible (null when hidden or the target has no window).
  EditMenuView* menuView() const;

  EditMenu(const EditMenu&) = delete;
  EditMenu& operator=(const EditMenu&) = delete;

 private:
  EditMenu() = default;
  Responder* startResponder() const;
  // Finds who handles `action`; runs it when `perform`.
  bool resolve(const std::string& action, bool perform) const;
  // Puts the bar up for the visible actions, or takes it down.
  void updateMenuView();

  gfx::Rect targetRect_;
  View* targetView_ = nullptr;
  std::weak_ptr<const void> targetRef_;
  std::vector<MenuItem> customItems_;
  bool visible_ = false;
  // Kept after it is taken down (until the next show): an item's tap may be what took it down.
  std::shared_ptr<EditMenuView> menuView_;
  bool menuViewShown_ = false;
};

}  // namespace ui
