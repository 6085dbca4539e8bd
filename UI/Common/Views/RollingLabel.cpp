/*
 * Moves a line of text across the view with two labels that take turns. commit draws labels from a
 * small pool, places them and, for a wide text, schedules startTimer; the timer then calls
 * refresh, which shifts both frames and swaps the two when the front one has left the view. reset
 * ends all of that and must come before any new layout, which is why commit begins with it.
 */
#include "UI/Common/Views/RollingLabel.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(RollingLabel, ui::View)

namespace {
// Names the delayed start, so that reset can cancel it.
constexpr const char* kStartKey = "RollingLabel.startTimer";
}

RollingLabel::RollingLabel() = default;
RollingLabel::RollingLabel(const gfx::Rect& frame) : ui::View(frame) {}
RollingLabel::~RollingLabel() { stopTimer(); }

std::shared_ptr<RollingLabel> RollingLabel::create(const gfx::Rect& frame) {
  return base::make<RollingLabel>(frame);
}

void RollingLabel::didInit() {
  ui::View::didInit();
  for (auto& label : labels_) {
    label = ui::Label::create(gfx::Rect());
    label->setFont(font_);
    addSubview(label);
  }
  reset();
}

void RollingLabel::configureLabelWithBlock(const std::function<void(ui::Label&)>& block) {
  if (!block) return;
  for (auto& label : labels_) block(*label);
}

void RollingLabel::setText(const std::string& text) {
  // Setting the same text again returns here, so a running ticker keeps its position.
  if (text == text_) return;
  text_ = text;
  for (auto& label : labels_) label->setText(text_);
  commit();
}

void RollingLabel::setFont(const gfx::Font& font) {
  if (font == font_) return;
  font_ = font;
  for (auto& label : labels_) label->setFont(font_);
}

void RollingLabel::reset() {
  stopTimer();
  // Without this, a start still pending for the old text would set the new one moving too early,
  // or move it at all.
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kStartKey);
  topIndex_ = -1;
  for (auto& label : labels_) {
    // The index climbs from -1 to 1, leaving both labels in the pool and hidden.
    labelPool_[++topIndex_] = label.get();
    label->setHidden(true);
  }
  preLabel_ = nullptr;
  nextLabel_ = nullptr;
}

ui::Label* RollingLabel::deque() {
  // An empty pool gives null. After a reset two calls succeed, which is all that commit needs.
  if (topIndex_ < 0) return nullptr;
  ui::Label* label = labelPool_[topIndex_--];
  label->setHidden(false);
  return label;
}

void RollingLabel::enque(ui::Label* label) {
  // Index 1 means the pool already holds both labels; a further one would run past the array.
  if (!label || topIndex_ >= 1) return;
  labelPool_[++topIndex_] = label;
  label->setHidden(true);
}

void RollingLabel::commit() {
  reset();
  if (text_.empty()) return;
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(text_, font_);
  // The frame includes the 120-point tail, which becomes the gap between the copies. A 300-point
  // text in a 200-point view gives frames 420 wide, at x 0 and x 420.
  gfx::Rect r(0, (h - text.height) / 2, text.width + kTail, text.height);
  preLabel_ = deque();
  preLabel_->setFrame(r);
  // A text exactly as wide as the view still fits and stands still.
  if (w < text.width) {
    r.origin.x = r.width();
    nextLabel_ = deque();
    nextLabel_->setFrame(r);
    std::weak_ptr<RollingLabel> weak = std::static_pointer_cast<RollingLabel>(shared_from_this());
    base::MainLoop::current().performAfterDelay(weak, kStartDelay, [weak] {
      if (auto self = weak.lock()) self->startTimer();
    }, kStartKey);
  }
}

void RollingLabel::refresh() {
  if (!preLabel_ || !nextLabel_) return;
  auto step = [](ui::Label* label) {
    gfx::Rect f = label->frame();
    f.origin.x -= 1;
    label->setFrame(f);
  };
  step(nextLabel_);
  step(preLabel_);
  const gfx::Rect pre = preLabel_->frame();
  // In the example of 420-point frames, 420 steps (21 s) bring the front copy's right edge to 0
  // and the other copy to x 0. The front copy then moves to x 420 and the two swap roles, so the
  // picture repeats without a jump.
  if (pre.maxX() <= 0) {
    const gfx::Rect next = nextLabel_->frame();
    preLabel_->setFrame(gfx::Rect(next.maxX(), pre.minY(), pre.width(), pre.height()));
    std::swap(preLabel_, nextLabel_);
  }
}

void RollingLabel::startTimer() {
  // A second timer beside the first would double the speed.
  stopTimer();
  std::weak_ptr<RollingLabel> weak = std::static_pointer_cast<RollingLabel>(shared_from_this());
  timer_ = base::Timer::scheduled(kStepInterval, true, [weak] {
    if (auto self = weak.lock()) self->refresh();
  }, weak);
}

void RollingLabel::stopTimer() {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
}

bool RollingLabel::isScrolling() const { return timer_ != nullptr; }
