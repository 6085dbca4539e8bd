// ui::ModalPanel: what alerts and action sheets share: a list of button titles, a cancel
// index, and the show / click / dismiss sequence, shown one at a time by AlertPresenter.
//
// Sequence. show() queues the panel; when it comes up: will-present, then did-present after
// kAnimationDuration. A button tap (tapButton, or a real tap on the panel's button) calls
// clicked(index), then dismisses with that index: will-dismiss at once, did-dismiss after
// kAnimationDuration (at once when not animated). dismissWithClickedButtonIndex() dismisses
// without the clicked call, as on the phone. The presenter keeps a shown panel alive until its
// did-dismiss.
//
// Dismissal without a button (Escape, closing the window) first tells the delegate the panel is
// being cancelled (alertViewCancel / actionSheetCancel), then uses dismissActionIndex(): the
// cancel button unless that button is destructive, else -1 (no button). It never picks a
// destructive button; a screen whose cancel button means something else sets its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {

class Button;

class ModalPanel : public View {
  BASE_DECLARE_CLASS(ModalPanel)

 public:
  static constexpr double kAnimationDuration = 0.2;

  ModalPanel();
  ~ModalPanel() override;

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  // Appends a button; returns its index.
  int addButtonWithTitle(const std::string& title);
  int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
  // Empty for an index out of range.
  std::string buttonTitleAtIndex(int index) const;
  // -1 when there is none.
  int cancelButtonIndex() const { return cancelButtonIndex_; }
  void setCancelButtonIndex(int index);
  // -1 for alerts; action sheets may have one.
  virtual int destructiveButtonIndex() const { return -1; }

  int dismissActionIndex() const;
  void setDismissActionIndex(int index) { dismissActionIndex_ = index; dismissActionSet_ = true; }

  bool isVisible() const { return visible_; }

  // Queues the panel in the alert window stack.
  void show();
  // A user's tap on a button: clicked, then dismissed with it. Ignored when not visible or out
  // of range.
  void tapButton(int index);
  // Dismisses (without the clicked call). Ignored when the panel is neither shown nor queued.
  void dismissWithClickedButtonIndex(int index, bool animated);
  // Escape or the window closing: dismissed with dismissActionIndex() (clicked is called
  // when that is a button).
  void dismissWithoutButton();

  // The buttons made for the panel's face (one per title), for touches and tests.
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

 protected:
  // Delegate forwarding, implemented by AlertView and ActionSheet.
  virtual void notifyWillPresent() {}
  virtual void notifyDidPresent() {}
  virtual void notifyClicked(int index) { (void)index; }
  virtual void notifyCancel() {}
  virtual void notifyWillDismiss(int index) { (void)index; }
  virtual void notifyDidDismiss(int index) { (void)index; }
  // Builds the panel's face for a window of `bounds` (subviews, own frame).
  virtual void buildFace(const gfx::Rect& bounds) = 0;
  // Makes one button per title (called by buildFace implementations).
  std::shared_ptr<Button> makeButton(int index, const gfx::Rect& frame);
  void clearFace();

  std::vector<std::string> buttonTitles_;
  int cancelButtonIndex_ = -1;

 private:
  friend class AlertPresenter;
  // From the presenter.
  void presented(const gfx::Rect& windowBounds);
  void finishDismiss(int index);

  std::string title_;
  std::vector<std::shared_ptr<Button>> buttons_;
  bool visible_ = false;
  bool dismissing_ = false;
  int dismissActionIndex_ = -1;
  bool dismissActionSet_ = false;
};

}  // namespace ui
