/*
 * Listens for keyboard, text editing and custom panel notifications and turns them into height
 * changes and scrolling of one weakly held scroll view. An editing notification stores the field,
 * and the keyboard's arrival then resizes the view and scrolls to that field; if the keyboard is
 * already up, the scroll happens at once. Resizes all go through one method that adds a height
 * difference to the current frame. The height recorded at binding is the one restored when the
 * keyboard hides.
 */
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"

#include <string>

#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/View.h"
#include "Toolkit/ViewAdditions.h"

BASE_REGISTER_CLASS(ScrollViewKeyboardBinder, base::Object)

ScrollViewKeyboardBinder::ScrollViewKeyboardBinder() = default;

ScrollViewKeyboardBinder::~ScrollViewKeyboardBinder() {
  observers_.clear();
  editingView_.reset();
}

// Call this while the view has its full height, because the height read here is the one restored
// later and the limit for keyboard resizes. Passing null unbinds but keeps the old height.
void ScrollViewKeyboardBinder::setScrollView(const std::shared_ptr<ui::ScrollView>& view) {
  if (view != scrollView_.lock()) editingView_.reset();
  scrollView_ = view;
  if (view) scrolViewHeight_ = view->frame().height();
}

bool ScrollViewKeyboardBinder::boardScrollable() const {
  auto view = scrollView_.lock();
  return view && view->isScrollEnabled();
}

void ScrollViewKeyboardBinder::setBoardScrollable(bool on) {
  if (auto view = scrollView_.lock()) view->setScrollEnabled(on);
  // The flag keeps registration single: switching on twice does not add a second set of observers,
  // which would handle each notification twice.
  if (on && !notificationRegistered_) {
    registerNotification();
    notificationRegistered_ = true;
  } else if (!on && notificationRegistered_) {
    unregisterNotification();
    notificationRegistered_ = false;
  }
}

// Starts observing only if scrolling is enabled and observation is not already running, so
// repeated appearances are harmless.
void ScrollViewKeyboardBinder::scrollViewWillAppear() {
  if (!notificationRegistered_ && boardScrollable()) {
    registerNotification();
    notificationRegistered_ = true;
  }
}

void ScrollViewKeyboardBinder::scrollDidDisappear() {
  if (notificationRegistered_ && boardScrollable()) {
    unregisterNotification();
    notificationRegistered_ = false;
  }
}

// Neither checks nor sets notificationRegistered_; the callers do both, and calling this twice in
// a row would double the observers.
void ScrollViewKeyboardBinder::registerNotification() {
  auto& center = base::NotificationCenter::defaultCenter();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto observe = [&](const char* name,
                     void (ScrollViewKeyboardBinder::*handler)(const base::Notification&)) {
    // The callback holds a weak pointer, so observation does not keep the binder alive, and a
    // notification that comes after its end is dropped.
    observers_.push_back(center.addObserver(weakSelf, name, nullptr,
                                            [weakSelf, handler](const base::Notification& n) {
      auto self = std::static_pointer_cast<ScrollViewKeyboardBinder>(weakSelf.lock());
      if (self) ((*self).*handler)(n);
    }));
  };
  observe(kTabrinViewDidBeginEditingNotification,
          &ScrollViewKeyboardBinder::tabrinViewEditingModeChanged);
  observe(ui::kTextFieldTextDidBeginEditingNotification,
          &ScrollViewKeyboardBinder::viewEditingModeChanged);
  observe(ui::kTextViewTextDidBeginEditingNotification,
          &ScrollViewKeyboardBinder::viewEditingModeChanged);
  // A text change only refreshes the remembered view, ready for the next keyboard appearance; it
  // does not scroll by itself.
  observe(ui::kTextViewTextDidChangeNotification, &ScrollViewKeyboardBinder::viewEditingModeChanged);
  observe(ui::kKeyboardWillShowNotification, &ScrollViewKeyboardBinder::keyboardWillShow);
  observe(ui::kKeyboardWillHideNotification, &ScrollViewKeyboardBinder::keyboardWillHide);
}

// Dropping the tokens is the whole of unregistering, so observers_ must be the only place that
// holds them.
void ScrollViewKeyboardBinder::unregisterNotification() { observers_.clear(); }

void ScrollViewKeyboardBinder::keyboardWillShow(const base::Notification& notification) {
  // Resizing comes first, since what counts as visible depends on the shrunken frame.
  resizeViewWithInfo(notification.userInfo);
  scrollEditingViewIntoView();
}

void ScrollViewKeyboardBinder::scrollEditingViewIntoView() {
  auto view = scrollView_.lock();
  if (!editingView_ || !view) return;
  gfx::Rect rect = editingView_->bounds();
  if (auto* textView = dynamic_cast<ui::TextView*>(editingView_.get())) {
    // A text view can be taller than the space left, so the target is the caret at the selection's
    // end: location 5 with length 3 gives position 8.
    const auto range = textView->selectedRange();
    rect = textView->caretRectForPosition(range.location + range.length);
  }
  view->scrollRectToVisible(editingView_->convertRectToView(rect, view.get()), true);
  // Forgotten after one use, so a later keyboard appearance does not scroll back to a field that
  // is no longer being edited.
  editingView_.reset();
}

void ScrollViewKeyboardBinder::keyboardWillHide(const base::Notification& notification) {
  restoreViewWithInfo(notification.userInfo);
  editingView_.reset();
}

void ScrollViewKeyboardBinder::viewEditingModeChanged(const base::Notification& notification) {
  auto view = scrollView_.lock();
  auto object = std::dynamic_pointer_cast<ui::View>(notification.object);
  // Notifications arrive from text fields anywhere in the program; those outside the managed view
  // are ignored.
  if (!view || !object || !ViewAdditions::containsView(*view, object.get())) return;
  editingView_ = object;
  // Here the keyboard announces itself as focus arrives, before the field reports that it
  // began editing: a field that begins editing under a keyboard already shown is scrolled to
  // now, as its keyboard appearance has passed.
  const bool began = notification.name == ui::kTextFieldTextDidBeginEditingNotification ||
                     notification.name == ui::kTextViewTextDidBeginEditingNotification;
  if (began && ui::Keyboard::shared().isVisible()) scrollEditingViewIntoView();
}

// Applies only the part of a panel's height that exceeds the recorded keyboard height. With 216
// recorded, a panel of -260 gives -44, so the view shrinks by 44 and the sender is scrolled into
// view; a panel of -200 gives 16 and changes nothing. On the way down, 260 gives 44 and the view
// grows by 44.
void ScrollViewKeyboardBinder::tabrinViewEditingModeChanged(const base::Notification& notification) {
  auto view = scrollView_.lock();
  auto object = std::dynamic_pointer_cast<ui::View>(notification.object);
  if (!view || !object || !ViewAdditions::containsView(*view, object.get())) return;
  if (dynamic_cast<ui::TextView*>(object.get())) return;
  const base::Value delta = notification.userInfo[kDeltHeightKey];
  // Without a height in the user information there is nothing to compute, so the view stays as it
  // is.
  if (delta.isNil()) return;
  double d = delta.doubleValue();
  if (d < 0) {
    d += keyboardHeight_;
    if (d > 0) return;
    resizeViewWithDeltHeigtht(d, kPanelDuration);
    view->scrollRectToVisible(object->convertRectToView(object->bounds(), view.get()), true);
  } else {
    d -= keyboardHeight_;
    if (d > 0) resizeViewWithDeltHeigtht(d, kPanelDuration);
  }
}

void ScrollViewKeyboardBinder::resizeViewWithInfo(const base::Value& info) {
  auto view = scrollView_.lock();
  if (!view) return;
  const gfx::Rect keyboard = ui::Keyboard::frameFromValue(info[ui::kKeyboardFrameEndUserInfoKey]);
  keyboardHeight_ = ui::Screen::mainScreen().bounds().height() - keyboard.minY();
  const double duration = info[ui::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  const gfx::Rect inWindow = view->convertRectToView(view->bounds(), nullptr);
  // Negative when the keyboard covers the view's bottom: keyboard top 400 and view bottom 480 give
  // -80.
  const double delta = keyboard.minY() - inWindow.maxY();
  // The left side is the height the view would end up with. For a bound height of 400, a result of
  // 320 is applied, while 450, from a view ending well above the keyboard, is refused; the extra 1
  // tolerates rounding.
  if (delta + inWindow.height() < scrolViewHeight_ + 1) resizeViewWithDeltHeigtht(delta, duration);
}

void ScrollViewKeyboardBinder::restoreViewWithInfo(const base::Value& info) {
  auto view = scrollView_.lock();
  if (!view) return;
  const double duration = info[ui::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  // Working from the present height undoes any number of earlier resizes in one step: 400
  // remembered and 320 now gives 80.
  resizeViewWithDeltHeigtht(scrolViewHeight_ - view->frame().height(), duration);
}

void ScrollViewKeyboardBinder::resizeViewWithDeltHeigtht(double delta, double duration) {
  auto view = scrollView_.lock();
  if (!view) return;
  gfx::Rect frame = view->frame();
  frame.size.height += delta;
  // Very short durations set the frame directly, without an animation block.
  if (duration < 0.01) {
    view->setFrame(frame);
    return;
  }
  ui::View::beginAnimations("resizeViewWithDeltHeigtht");
  ui::View::setAnimationDuration(duration);
  // Lets a resize that interrupts another continue from where the view is on screen instead of
  // jumping.
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
  view->setFrame(frame);
  ui::View::commitAnimations();
}
