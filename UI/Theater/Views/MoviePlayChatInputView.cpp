/*
 * Holds a landscape message box over a dimmed ground and turns the offsets the box reports into
 * animated frames. The box calls back through didChangeStateWithOffset and sendText; the overlay
 * answers the first by moving it and passes the second on to its own delegate. Taps reach
 * tapGesture only from outside the box, because shouldReceiveTouch filters them.
 */
#include "UI/Theater/Views/MoviePlayChatInputView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "UI/Theater/Views/SendMessageBoxLanscape.h"

BASE_REGISTER_CLASS(MoviePlayChatInputView, ui::View)

MoviePlayChatInputView::MoviePlayChatInputView() = default;
MoviePlayChatInputView::MoviePlayChatInputView(const gfx::Rect& frame) : ui::View(frame) {}
MoviePlayChatInputView::~MoviePlayChatInputView() = default;

std::shared_ptr<MoviePlayChatInputView> MoviePlayChatInputView::create(const gfx::Rect& frame) {
  return base::make<MoviePlayChatInputView>(frame);
}

void MoviePlayChatInputView::didInit() {
  ui::View::didInit();
  // shared_from_this needs a shared owner, so instances come from create. The tap handler holds
  // the overlay weakly, since the overlay itself owns the recognizer.
  auto self = std::static_pointer_cast<MoviePlayChatInputView>(shared_from_this());
  std::weak_ptr<MoviePlayChatInputView> weak = self;
  // The ground alone is dimmed: the box on it stays opaque.
  setBackgroundColor(gfx::Color(0, 0, 0, 0.6));

  auto tap = base::make<ui::TapGestureRecognizer>();
  tap->setDelegate(self);
  tap->addTarget(weak, [weak](ui::GestureRecognizer&) {
    if (auto overlay = weak.lock()) overlay->tapGesture();
  });
  addGestureRecognizer(tap);

  const gfx::Rect area = bounds();
  sendBox_ = SendMessageBoxLanscape::create(
      gfx::Rect(0, area.height(), area.width(), SendMessageBoxLanscape::barHeight()));
  sendBox_->setDelegate(self);
  addSubview(sendBox_);
}

void MoviePlayChatInputView::frameDidChange() {
  ui::View::frameDidChange();
  // An overlay sized after it was made keeps its closed box just below the visible area.
  if (!sendBox_ || sendBox_->getSendBoxState() != SendMessageBoxLanscape::kStateClosed) return;
  const gfx::Rect area = bounds();
  sendBox_->setFrame(gfx::Rect(0, area.height(), area.width(), SendMessageBoxLanscape::barHeight()));
}

// The local reference keeps the overlay alive: closing the box may already detach it from its
// superview. The second removal covers a box that was closed before, where switchToState returns
// at once.
void MoviePlayChatInputView::tapGesture() {
  auto keep = shared_from_this();
  if (sendBox_) sendBox_->switchToState(SendMessageBoxLanscape::kStateClosed);
  removeFromSuperview();
}

// Offset 0 would rest the bar on the bottom edge; negative values lift it. With an overlay 320
// high, -160 gives y = 320 - 45 - 160 = 115, so the 205-point box ends at 320; +45 gives y = 320,
// out of sight.
void MoviePlayChatInputView::didChangeStateWithOffset(SendMessageBoxLanscape& box, float offset) {
  (void)box;
  const gfx::Rect area = bounds();
  const gfx::Rect target(0, area.height() - SendMessageBoxLanscape::barHeight() + offset, area.width(),
                         SendMessageBoxLanscape::viewHeight());
  std::weak_ptr<SendMessageBoxLanscape> weakBox = sendBox_;
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  ui::View::animate(kAnimationDuration, 0, options, [weakBox, target] {
    if (auto moving = weakBox.lock()) moving->setFrame(target);
  });
}

void MoviePlayChatInputView::sendText(SendMessageBoxLanscape& box, const std::string& text) {
  (void)box;
  if (auto d = delegate()) d->sendChatMesaage(text);
}

bool MoviePlayChatInputView::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  (void)recognizer;
  const ui::View* hit = touch.view();
  return !(hit && sendBox_ && (hit == sendBox_.get() || hit->isDescendantOfView(sendBox_.get())));
}
