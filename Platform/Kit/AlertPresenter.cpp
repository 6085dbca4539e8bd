/*
 * Shows modal panels one at a time from a first-in, first-out queue, all in one shared window. A
 * panel enters through enqueue, becomes current in showNext, and leaves through panelDidDismiss,
 * which calls showNext again. All of this works on one process-wide State that takes no lock, so
 * calls must not overlap between threads.
 */
#include "Platform/Kit/AlertPresenter.h"

#include <algorithm>
#include <deque>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ModalPanel.h"
#include "Platform/Kit/Window.h"

namespace ui {

namespace {
struct State {
  std::shared_ptr<ModalPanel> current;
  std::deque<std::shared_ptr<ModalPanel>> queue;
  std::shared_ptr<Window> window;
};

State& state() {
  static State s;
  return s;
}
}  // namespace

std::shared_ptr<ModalPanel> AlertPresenter::currentAlert() { return state().current; }

std::size_t AlertPresenter::queuedCount() { return state().queue.size(); }

std::shared_ptr<Window> AlertPresenter::alertWindow() {
  return state().current ? state().window : nullptr;
}

void AlertPresenter::enqueue(const std::shared_ptr<ModalPanel>& panel) {
  auto& s = state();
  // A panel that is already visible or waiting is not queued twice, so showing it again does
  // nothing.
  if (!panel || panel == s.current) return;
  if (std::find(s.queue.begin(), s.queue.end(), panel) != s.queue.end()) return;
  s.queue.push_back(panel);
  if (!s.current) showNext();
}

bool AlertPresenter::removeQueued(const ModalPanel* panel) {
  auto& q = state().queue;
  auto it = std::find_if(q.begin(), q.end(), [panel](const auto& p) { return p.get() == panel; });
  if (it == q.end()) return false;
  q.erase(it);
  return true;
}

void AlertPresenter::showNext() {
  auto& s = state();
  if (s.current || s.queue.empty()) return;
  // Becomes current before presented() runs, so a panel enqueued during that call waits in the
  // queue instead of appearing on top.
  s.current = s.queue.front();
  s.queue.pop_front();
  // Created for the first panel and then reused; between panels it is only hidden.
  if (!s.window) {
    s.window = Window::create();
    s.window->setWindowLevel(kWindowLevelAlert);
    s.window->setBackgroundColor(gfx::Color(0, 0, 0, 0.4));
  }
  Application::sharedApplication().setWindowVisible(s.window, true);
  // A reference of its own keeps the panel alive through presented(), even if s.current changes
  // meanwhile.
  auto panel = s.current;
  s.window->addSubview(panel);
  panel->presented(s.window->bounds());
}

void AlertPresenter::panelDidDismiss(const ModalPanel* panel) {
  auto& s = state();
  // A panel that is not the visible one changes nothing here.
  if (s.current.get() != panel) return;
  // The slot must be empty before showNext, which returns early while a panel is current.
  auto keep = std::move(s.current);  // alive until the end of this call
  s.current.reset();
  if (s.window) Application::sharedApplication().setWindowVisible(s.window, false);
  showNext();
}

bool AlertPresenter::tapAlertButton(int index) {
  auto panel = currentAlert();
  if (!panel || index < 0 || index >= panel->numberOfButtons()) return false;
  panel->tapButton(index);
  return true;
}

bool AlertPresenter::tapAlertButton(const std::string& title) {
  auto panel = currentAlert();
  if (!panel) return false;
  // The first button with this title wins. The local pointer keeps the panel alive if the tap
  // dismisses it.
  for (int i = 0; i < panel->numberOfButtons(); ++i) {
    if (panel->buttonTitleAtIndex(i) == title) {
      panel->tapButton(i);
      return true;
    }
  }
  return false;
}

bool AlertPresenter::dismissCurrentWithoutButton() {
  auto panel = currentAlert();
  if (!panel) return false;
  panel->dismissWithoutButton();
  return true;
}

void AlertPresenter::resetForTesting() {
  auto& s = state();
  // The window's view tree would otherwise still hold the panel; no dismissal method is called on
  // it.
  if (s.current) s.current->removeFromSuperview();
  s.current.reset();
  s.queue.clear();
  s.window.reset();
}

}  // namespace ui
