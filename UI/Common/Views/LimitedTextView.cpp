/*
 * Pairs a text input with a counter label and enforces the limit after the text has changed.
 * didInit builds both and observes the input's change notification, which leads to fixCount; that
 * either refreshes the counter or schedules cutText on the main loop. maxLength_ starts at 0, so
 * until setMaxLength raises it any typed text is cut to nothing.
 */
#include "UI/Common/Views/LimitedTextView.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PlaceholderTextView.h"

BASE_REGISTER_CLASS(LimitedTextView, ui::View)

namespace {
constexpr const char* kCutKey = "LimitedTextView.cutText";
}

LimitedTextView::LimitedTextView() = default;
LimitedTextView::LimitedTextView(const gfx::Rect& frame) : ui::View(frame) {}
LimitedTextView::~LimitedTextView() = default;

std::shared_ptr<LimitedTextView> LimitedTextView::create(const gfx::Rect& frame) {
  return base::make<LimitedTextView>(frame);
}

void LimitedTextView::didInit() {
  ui::View::didInit();
  const gfx::Size size = bounds().size;
  // For a height of 100 the input covers 5 to 80 and the counter 85 to 100.
  textView_ = ui::PlaceholderTextView::create(gfx::Rect(0, 5, size.width, size.height - 25));
  textView_->setBackgroundColor(gfx::Color::clear());
  addSubview(textView_);

  countLabel_ = ui::Label::create(gfx::Rect(5, size.height - 15, size.width - 10, 15));
  countLabel_->setTextAlignment(gfx::TextAlignment::Right);
  countLabel_->setFont(gfx::Font::systemFont(12));
  countLabel_->setTextColor(gfx::Color::gray());
  countLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(countLabel_);
  updateCount();

  std::weak_ptr<LimitedTextView> weak =
      std::static_pointer_cast<LimitedTextView>(shared_from_this());
  textToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, ui::kTextViewTextDidChangeNotification, textView_,
      [weak](const base::Notification&) {
        if (auto self = weak.lock()) self->fixCount();
      });
}

void LimitedTextView::setMaxLength(std::uint32_t maxLength) {
  maxLength_ = maxLength;
  fixCount();
}

void LimitedTextView::fixCount() {
  if (base::utf16Length(textView_->text()) > maxLength_) {
    // The scheduled cut holds the view until it has run.
    auto self = std::static_pointer_cast<LimitedTextView>(shared_from_this());
    base::MainLoop::current().performAfterDelay(
        std::weak_ptr<LimitedTextView>(self), 0, [self] { self->cutText(); }, kCutKey);
    return;
  }
  updateCount();
}

void LimitedTextView::cutText() {
  // Several edits may have queued a cut each; this run serves for them all. The length is measured
  // again below because the text can have changed since the scheduling.
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kCutKey);
  if (base::utf16Length(textView_->text()) > maxLength_) {
    // The result can be shorter than the limit: with 140, a surrogate pair in units 140 and 141 is
    // dropped whole and 139 units remain.
    textView_->setText(base::cutToUtf16Limit(textView_->text(), maxLength_));
  }
  updateCount();
}

void LimitedTextView::updateCount() {
  // Signed, since an unsigned difference would wrap for a text over the limit. Limit 140 with 12
  // units typed gives "128/140".
  const long long length = static_cast<long long>(base::utf16Length(textView_->text()));
  countLabel_->setText(base::format("%d/%d", static_cast<long long>(maxLength_) - length,
                                    static_cast<long long>(maxLength_)));
}
