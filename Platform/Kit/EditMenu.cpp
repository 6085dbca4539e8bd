/*
 * Decides which edit actions apply at the moment, shows them as a bar and runs the chosen one. The
 * same walk, resolve(), serves both ends: with `perform` false it only asks, to fill the menu, and
 * with true it acts, so the two follow the same rules. `visible_` is the logical state, while
 * `menuViewShown_` tells whether a bar is in a window; the first can be true without the second
 * when the target has no window. Set the target and custom items before setMenuVisible(), since
 * the bar is built then.
 */
#include "Platform/Kit/EditMenu.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/EditMenuView.h"
#include "Platform/Kit/Pasteboard.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/Window.h"

namespace ui {

namespace {
// This order is the order on the bar. textAction() declines "delete:", so that one appears only if
// an EditActionHandler accepts it.
const char* const kStandardActions[] = {"cut:", "copy:", "paste:", "select:", "selectAll:", "delete:"};

// Text inputs handle the standard actions themselves.
template <class Input>
bool textAction(Input& input, const std::string& action, bool perform, bool editable) {
  // Selections count UTF-16 units while the text is UTF-8, so lengths and offsets go through the
  // UTF-16 helpers.
  base::Utf16Range sel = input.selectedRange();
  std::size_t length = base::utf16Length(input.text());
  bool hasSelection = sel.length > 0;
  if (action == "copy:" || action == "cut:") {
    if (!hasSelection || (action == "cut:" && !editable)) return false;
    if (perform) {
      Pasteboard::general().setString(base::utf16Substring(input.text(), sel));
      // The copy must come first, as this edit removes the selected text.
      if (action == "cut:") input.deleteBackward();
    }
    return true;
  }
  if (action == "paste:") {
    auto text = Pasteboard::general().string();
    if (!editable || !text) return false;
    if (perform) input.insertText(*text);
    return true;
  }
  if (action == "select:" || action == "selectAll:") {
    if (length == 0 || (action == "select:" && hasSelection)) return false;
    if (perform) {
      if (action == "selectAll:") {
        input.setSelectedRange(base::Utf16Range{0, length});
      } else {
        // The word before the caret: back to the previous space.
        std::u16string u = base::utf8ToUtf16(input.text());
        std::size_t end = std::min(sel.location, u.size());
        // In "buy red milk" with the caret at 7, the start walks back from 7 to 4, where the unit
        // before it is a space, and {4, 3} selects "red".
        std::size_t start = end;
        while (start > 0 && u[start - 1] != u' ') --start;
        input.setSelectedRange(base::Utf16Range{start, end - start});
      }
    }
    return true;
  }
  return false;
}
}  // namespace

EditMenu& EditMenu::shared() {
  static EditMenu* menu = new EditMenu();  // lives for the process
  return *menu;
}

void EditMenu::setTargetRect(const gfx::Rect& rect, View* view) {
  targetRect_ = rect;
  targetView_ = view;
  // Watches the lifetime of the raw pointer: targetView() returns null once the view is gone.
  targetRef_ = view ? std::weak_ptr<const void>(view->weak_from_this()) : std::weak_ptr<const void>();
}

View* EditMenu::targetView() const { return targetRef_.expired() ? nullptr : targetView_; }

void EditMenu::setMenuVisible(bool visible, bool animated) {
  (void)animated;  // the model changes at once
  visible_ = visible && !visibleActions().empty();
  updateMenuView();
}

EditMenuView* EditMenu::menuView() const { return menuViewShown_ ? menuView_.get() : nullptr; }

void EditMenu::updateMenuView() {
  // An old bar is always taken down first, so a repeated show rebuilds it from the current
  // actions, target and titles.
  if (menuViewShown_) {
    menuView_->removeFromSuperview();
    menuViewShown_ = false;
  }
  View* target = targetView();
  Window* window = target ? target->window() : nullptr;
  if (!visible_ || !window) return;
  std::vector<MenuItem> items;
  for (const std::string& action : visibleActions()) {
    std::string title = EditMenuView::titleOfAction(action);
    for (const auto& item : customItems_) {
      // A custom item with the same action replaces the standard title; the last match wins.
      if (item.action == action) title = item.title;
    }
    items.push_back({title, action});
  }
  menuView_ = EditMenuView::make(items, target->convertRectToView(targetRect_, window), window->bounds());
  window->addSubview(menuView_);
  menuViewShown_ = true;
}

// The focused responder comes before the target view, so a menu placed over one view can act on a
// text input elsewhere.
Responder* EditMenu::startResponder() const {
  if (auto* r = Responder::currentFirstResponder()) return r;
  return targetView();
}

bool EditMenu::resolve(const std::string& action, bool perform) const {
  for (Responder* r = startResponder(); r; r = r->nextResponder()) {
    if (auto* field = dynamic_cast<TextField*>(r)) {
      if (textAction(*field, action, perform, field->isEnabled())) return true;
    } else if (auto* view = dynamic_cast<TextView*>(r)) {
      if (textAction(*view, action, perform, view->isEditable())) return true;
    }
    // Also reached by a text input that declined the action, so a subclass can add actions of its
    // own. If it declines too, the walk goes on to the next responder.
    if (auto* handler = dynamic_cast<EditActionHandler*>(r)) {
      if (handler->canPerformAction(action)) {
        if (perform) handler->performAction(action);
        return true;
      }
    }
  }
  return false;
}

std::vector<std::string> EditMenu::visibleActions() const {
  std::vector<std::string> out;
  for (const char* a : kStandardActions) {
    if (resolve(a, false)) out.emplace_back(a);
  }
  for (const auto& item : customItems_) {
    if (resolve(item.action, false)) out.push_back(item.action);
  }
  return out;
}

bool EditMenu::performAction(const std::string& action) {
  // Taken down before the action runs, so its handler already finds isMenuVisible() false.
  visible_ = false;
  updateMenuView();
  return resolve(action, true);
}

}  // namespace ui
