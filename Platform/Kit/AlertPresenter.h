// ui::AlertPresenter: shows alerts and action sheets one at a time in an alert-level window
// above the app's windows, queues the rest, and keeps each shown panel alive until it is
// dismissed. Tests and the desktop shell pick buttons through it.
//
//   ui::AlertPresenter::tapAlertButton("保存");   // the visible panel's button by title
//   ui::AlertPresenter::currentAlert()->title();
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace ui {

class ModalPanel;
class Window;

class AlertPresenter {
 public:
  // The visible panel (null when none).
  static std::shared_ptr<ModalPanel> currentAlert();
  // Panels waiting behind the visible one.
  static std::size_t queuedCount();
  // The window that hosts panels while one is visible (null otherwise).
  static std::shared_ptr<Window> alertWindow();

  // A tap on the visible panel's button; false when there is no panel or no such button.
  static bool tapAlertButton(int index);
  static bool tapAlertButton(const std::string& title);
  // Escape on the visible panel.
  static bool dismissCurrentWithoutButton();

  // Drops every panel without callbacks (test tear-down).
  static void resetForTesting();

 private:
  friend class ModalPanel;
  static void enqueue(const std::shared_ptr<ModalPanel>& panel);
  // Removes a queued (not yet visible) panel; true when it was queued.
  static bool removeQueued(const ModalPanel* panel);
  // After a visible panel's did-dismiss: hide the window, show the next.
  static void panelDidDismiss(const ModalPanel* panel);
  static void showNext();
};

}  // namespace ui
