/*
 * Runs a small two-state machine, rolling or stopped, on top of the alert base. didInit() builds
 * the picture with its ball, labels and button, then starts a repeating timer whose ticks write a
 * fresh number into the label. The ball switches between the states through actionStopTimer(), and
 * actionDone() reads the number back from the label and delivers it. `timer_` and `isLoading_`
 * have to change together: startTimer() sets both, but stopTimer() drops only the timer, so its
 * callers clear the flag.
 */
#include "UI/Xiuqiu/Views/XiuqiuNumberView.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Touch.h"
#include "UI/Xiuqiu/Models/XiuqiuLuckyNumber.h"
#include "UI/Xiuqiu/Views/XiuqiuNumberViewDelegate.h"

BASE_REGISTER_CLASS(XiuqiuNumberView, BaseAlertView)

namespace {

constexpr double kNumberViewBallSide = 120;
constexpr double kNumberViewLabelSide = 80;
constexpr double kNumberViewButtonWidth = 120;
constexpr double kNumberViewButtonHeight = 32;

// The number on the label, read by its leading integer as the label's text is; no digits give 0.
int numberViewLeadingInteger(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

XiuqiuNumberView::XiuqiuNumberView() = default;
XiuqiuNumberView::XiuqiuNumberView(const gfx::Rect& frame, int begin, int end)
    : BaseAlertView(frame), beginN_(begin), endN_(end) {}
// Ends the repeating timer with the view, so that it isn't left scheduled.
XiuqiuNumberView::~XiuqiuNumberView() { stopTimer(); }

// The handlers and the timer need a weak pointer from shared_from_this(), which works only once a
// shared_ptr owns the view; that rules out doing this work in the constructor. The labels and
// buttons don't exist before this call, so no action or tick may come earlier.
void XiuqiuNumberView::didInit() {
  BaseAlertView::didInit();
  const double w = bounds().width();
  setBackgroundColor(gfx::Color::clear());
  layer().setCornerRadius(6);
  setClipsToBounds(true);

  // Keeps the proportion 434 by 529 at any width: a width of 217 gives a height of 264.5.
  mainImage_ = ui::ImageView::create(gfx::Rect(0, 0, w, w * 529 / 434));
  mainImage_->setImage(gfx::Image::named("activity_XiuQiu_number_bg.jpg"));
  mainImage_->setBackgroundColor(gfx::Color::clear());
  mainImage_->setUserInteractionEnabled(true);
  addSubview(mainImage_);
  setAlert(mainImage_);
  const double pictureHeight = mainImage_->frame().height();

  std::weak_ptr<XiuqiuNumberView> weak = std::static_pointer_cast<XiuqiuNumberView>(shared_from_this());
  // Ball and number share one horizontal centre, 6 right of the middle. For a width of 300 the
  // ball starts at 96 and the label at 116, and both are centred on 156. The label is added after
  // the ball and so lies over it.
  ballButton_ = ui::Button::create(ui::ButtonType::Custom,
                                   gfx::Rect((w - kNumberViewBallSide) / 2 + 6, 50, kNumberViewBallSide, kNumberViewBallSide));
  ballButton_->setBackgroundColor(gfx::Color::clear());
  ballButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto view = weak.lock()) view->actionStopTimer();
  }, ui::kControlEventTouchUpInside);
  mainImage_->addSubview(ballButton_);

  numberLabel_ = ui::Label::create(
      gfx::Rect((w - kNumberViewLabelSide) / 2 + 6, 74, kNumberViewLabelSide, kNumberViewLabelSide));
  numberLabel_->setText("0");
  numberLabel_->setFont(gfx::Font::boldSystemFont(38));
  numberLabel_->setTextAlignment(gfx::TextAlignment::Center);
  numberLabel_->setTextColor(gfx::Color::white());
  numberLabel_->setBackgroundColor(gfx::Color::clear());
  numberLabel_->layer().setCornerRadius(30);
  mainImage_->addSubview(numberLabel_);

  // The lower parts hang from the picture's bottom edge: the tip starts 115 above it, the divider
  // 79 and the button 62, so the button ends 30 above the edge.
  tipsLabel_ = ui::Label::create(gfx::Rect(0, pictureHeight - 115, w, 30));
  tipsLabel_->setText(kRollingTip);
  tipsLabel_->setFont(gfx::Font::systemFont(14));
  tipsLabel_->setTextAlignment(gfx::TextAlignment::Center);
  tipsLabel_->setTextColor(gfx::Color::black());
  tipsLabel_->setBackgroundColor(gfx::Color::clear());
  mainImage_->addSubview(tipsLabel_);

  auto divider = ui::ImageView::create(gfx::Rect(4, tipsLabel_->frame().maxY() + 6, w - 8, 2));
  if (auto line = gfx::Image::named("activity_break_line_image")) {
    // The line's faded ends stay as drawn; a picture too narrow for them simply stretches.
    const double cap = std::min(20.0, std::max(0.0, (line->size().width - 1) / 2));
    // Half of the width less one leaves at least one point in the middle to stretch: a width of 11
    // gives caps of 5, a width of 50 the full 20.
    divider->setImage(line->resizable(gfx::EdgeInsets(0, cap, 0, cap)));
  }
  mainImage_->addSubview(divider);

  doneBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                gfx::Rect((w - kNumberViewButtonWidth) / 2, divider->frame().maxY() + 15,
                                          kNumberViewButtonWidth, kNumberViewButtonHeight));
  doneBtn_->setTitle("确定", ui::kControlStateNormal);
  doneBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  doneBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  doneBtn_->setBackgroundImage(gfx::Image::named("find_friend_search"), ui::kControlStateNormal);
  doneBtn_->setBackgroundColor(gfx::Color::clear());
  // Disabled while the number rolls; actionStopTimer() enables it once a number stands still.
  doneBtn_->setEnabled(false);
  doneBtn_->setAdjustsImageWhenHighlighted(true);
  doneBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto view = weak.lock()) view->actionDone();
  }, ui::kControlEventTouchUpInside);
  mainImage_->addSubview(doneBtn_);

  // The number rolls from the start, before the pop-up shows.
  if (!timer_) startTimer();
}

// Asks the timer itself, whereas isLoading() returns the flag.
bool XiuqiuNumberView::isRolling() const { return timer_ && timer_->isValid(); }

// An earlier timer is invalidated first, otherwise two would tick into the same label. The tick
// holds the view weakly, so a running roll doesn't keep the pop-up alive.
void XiuqiuNumberView::startTimer() {
  if (timer_) timer_->invalidate();
  std::weak_ptr<XiuqiuNumberView> weak = std::static_pointer_cast<XiuqiuNumberView>(shared_from_this());
  timer_ = base::Timer::scheduled(kTickInterval, true, [weak] {
    if (auto view = weak.lock()) view->xxx();
  }, weak);
  isLoading_ = true;
}

// May be called repeatedly, as the closing paths do: without a timer it returns at once.
void XiuqiuNumberView::stopTimer() {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
}

// The label is where the drawn number is kept; no field holds it, so its text must stay readable
// as a number.
void XiuqiuNumberView::xxx() {
  numberLabel_->setText(base::format("%d", xiuqiu::drawLuckyNumber({beginN_, endN_})));
}

// Branches on `isLoading_`, not on the timer. When stopping, the timer goes first and the tip is
// built afterwards, so the tip quotes the number that actionDone() will read.
void XiuqiuNumberView::actionStopTimer() {
  if (isLoading_) {
    isLoading_ = false;
    stopTimer();
    doneBtn_->setEnabled(true);
    tipsLabel_->setText(base::format(kStoppedTipFormat, numberLabel_->text()));
    return;
  }
  startTimer();
  tipsLabel_->setText(kRollingTip);
  doneBtn_->setEnabled(false);
}

// Outside the range nothing happens at all and the pop-up stays open. With a range of 1 to 50, the
// label's initial "0" is refused this way.
void XiuqiuNumberView::actionDone() {
  const int number = numberViewLeadingInteger(numberLabel_->text());
  if (number < beginN_ || number > endN_) return;
  // The delegate may drop its last hold on the pop-up; it still dismisses itself afterwards.
  auto keep = shared_from_this();
  // The roll is ended and the button disabled before the delegate is told, so one pop-up doesn't
  // deliver twice through the button. If the delegate is already gone, the pop-up still closes.
  stopTimer();
  isLoading_ = false;
  doneBtn_->setEnabled(false);
  if (auto delegate = delegate_.lock()) delegate->getMyXiuQiuNumber(number);
  dismissView();
}

// True lets the recognizer have the touch, false keeps it away. The picture's frame is tested
// first and covers what lies on it; the checks after it go by the touched view: this pop-up, a
// direct child of an image view, or a button is refused.
bool XiuqiuNumberView::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  (void)recognizer;
  const gfx::Point p = touch.locationInView(this);
  if (mainImage_ && mainImage_->frame().contains(p)) return false;
  ui::View* touched = touch.view();
  if (!touched) return true;
  if (dynamic_cast<XiuqiuNumberView*>(touched)) return false;
  if (touched->superview() && dynamic_cast<ui::ImageView*>(touched->superview())) return false;
  if (dynamic_cast<ui::Button*>(touched)) return false;
  return true;
}

// The base runs first because the test below looks at the state it leaves; if the pop-up is still
// up, the roll goes on.
void XiuqiuNumberView::cancelView(ui::GestureRecognizer& recognizer) {
  BaseAlertView::cancelView(recognizer);
  // Closed from outside: no number goes anywhere and the roll ends with the pop-up.
  if (!superview() || !BaseAlertView::isShow()) {
    stopTimer();
    isLoading_ = false;
  }
}

// A null superview means removal, so the roll also ends when the pop-up is taken down without
// cancelView() or actionDone().
void XiuqiuNumberView::willMoveToSuperview(ui::View* newSuperview) {
  BaseAlertView::willMoveToSuperview(newSuperview);
  if (!newSuperview) {
    stopTimer();
    isLoading_ = false;
  }
}
