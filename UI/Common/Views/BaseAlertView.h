// BaseAlertView: the base of the system's own modal pop-ups. show() puts the pop-up on a dimmed
// background (a radial shade) over the topmost window that covers the screen and pops it in; a tap on the background
// outside the subclass's box (`alert`) closes it, unless the keyboard is up, in which case the
// tap only hides the keyboard. Only one such pop-up is on screen at a time: show() does nothing
// while another one shows (until that one starts its dismissal).
//
// Leaving: dismissView() shrinks it (kind 1); performDismissalAnimation() also blows it up (2),
// fades it (3) or lets it fall (4). The notification "RemoveAlertViewAndStartHanldEvets"
// dismisses every live pop-up, and each ends the block of touches it began, if any
// (ignorInteractionEvents()).
#pragma once

#include <functional>
#include <memory>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}

namespace ui {
class ImageView;
class TapGestureRecognizer;
}  // namespace ui

class BaseAlertView : public ui::View, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(BaseAlertView)

 public:
  static constexpr const char* kRemoveAlertViewNotification = "RemoveAlertViewAndStartHanldEvets";
  enum DismissalKind { kDismissShrink = 1, kDismissBlowUp = 2, kDismissFade = 3, kDismissFall = 4 };
  static constexpr double kPresentationDuration = 0.3;  // PopUpAnimations' pop-in

  BaseAlertView();
  explicit BaseAlertView(const gfx::Rect& frame);
  ~BaseAlertView() override;

  void didInit() override;

  // True from a pop-up's show() until that pop-up starts its dismissal (or goes away).
  static bool isShow();
  // Runs `show` now when no pop-up shows, else on the main loop once the one on screen starts
  // its dismissal: a pop-up that comes while another is up (a notice pushed while the user reads
  // a reward) waits its turn rather than being lost. Those waiting go in the order they came,
  // each only while no other pop-up shows.
  static void whenNoneShows(std::function<void()> show);
  // The dimmed backdrop of the pop-up on screen (null when none): what is laid over the screen
  // while a pop-up is up goes beneath it.
  static std::shared_ptr<ui::View> shownBackdrop();

  // The visible box, made and laid out by the subclass (null: every background tap closes).
  ui::View* alert() const { return alert_.get(); }
  void setAlert(std::shared_ptr<ui::View> alert) { alert_ = std::move(alert); }
  // The dimmed background while shown.
  ui::ImageView* background() const { return background_.lock().get(); }

  // Taps on buttons and inside table cells reach them, never the background.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  void show();
  virtual void performPresentationAnimation();
  // The radial shade for a background of `size`.
  static std::shared_ptr<gfx::Image> backgroundGradientImageWithSize(const gfx::Size& size);

  // While waiting for the server: touches are ignored until the notification comes. A pop-up
  // holds at most one block and ends only its own (endInteractionBlock; also when it goes).
  void ignorInteractionEvents();
  void endInteractionBlock();
  void removeAlertViewAndStartHanldEvets();

  // Kind 1 to 4 (another kind only clears the showing flag).
  void performDismissalAnimation(int kind);
  // The background tap.
  virtual void cancelView(ui::GestureRecognizer& recognizer);
  void dismissView();
  // dismissView() 0.5 s later.
  void dismissViewAfterDelay();
  // NO lets a background tap close the pop-up even while the keyboard is up.
  virtual bool shouldObserveKeyboard() const { return true; }

 protected:
  std::shared_ptr<ui::View> alert_;

 private:
  std::shared_ptr<BaseAlertView> self();

  // The window holds the shade while it shows, and the shade holds the pop-up: held back
  // strongly, the two would keep each other alive once the window went away.
  std::weak_ptr<ui::ImageView> background_;
  std::shared_ptr<ui::TapGestureRecognizer> tap_;
  base::NotificationCenter::ObserverToken removeObserver_;
  bool blockingTouches_ = false;  // this pop-up holds a block of touches
};
