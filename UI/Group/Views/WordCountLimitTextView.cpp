/*
 * Cuts text that is over the limit after a change, except while an input-method candidate is being
 * composed. composing_ and markedRange_ carry that state: setMarkedText starts or updates it,
 * unmarkText ends it, and textViewDidChange reads it to decide whether to cut. The delegate
 * methods hand each event on to the limit delegate.
 */
#include "UI/Group/Views/WordCountLimitTextView.h"

BASE_REGISTER_CLASS(WordCountLimitTextView, ui::TextView)

WordCountLimitTextView::WordCountLimitTextView() = default;

WordCountLimitTextView::WordCountLimitTextView(const gfx::Rect& frame) : ui::TextView(frame) {}

WordCountLimitTextView::~WordCountLimitTextView() = default;

std::shared_ptr<WordCountLimitTextView> WordCountLimitTextView::create(const gfx::Rect& frame) {
  auto view = base::make<WordCountLimitTextView>(frame);
  // The delegate needs a shared pointer to the view, which does not exist yet inside a
  // constructor; hence the factory.
  view->setDelegate(std::weak_ptr<ui::TextViewDelegate>(view));
  return view;
}

void WordCountLimitTextView::setMarkedText(const std::string& candidate) {
  const base::Utf16Range target = composing_ ? markedRange_ : selectedRange();
  // Set before the edit below, so a change event raised by the edit sees a composition and does
  // not cut it.
  composing_ = true;
  markedRange_ = base::Utf16Range{target.location, 0};
  // The old candidate, or the selection, is selected so that the insertion replaces it.
  setSelectedRange(target);
  if (candidate.empty()) {
    if (target.length > 0) deleteBackward();
  } else if (insertText(candidate)) {
    markedRange_ = base::Utf16Range{target.location, base::utf16Length(base::sanitizeUtf8(candidate))};
  }
  // An empty candidate or a refused insertion leaves nothing marked, so the composition ends here.
  if (markedRange_.length == 0) unmarkText();
}

void WordCountLimitTextView::unmarkText() {
  if (!composing_) return;
  composing_ = false;
  markedRange_ = base::Utf16Range{0, 0};
  // The committed text is a change of its own: the limit applies now.
  textViewDidChange(*this);
}

bool WordCountLimitTextView::textViewShouldBeginEditing(ui::TextView&) {
  if (auto d = limitTextViewDelegate()) d->limitTextViewShouldBeginEditing(*this);
  return true;
}

bool WordCountLimitTextView::textViewShouldEndEditing(ui::TextView&) {
  if (auto d = limitTextViewDelegate()) d->limitTextViewShouldEndEditing(*this);
  return true;
}

void WordCountLimitTextView::textViewDidBeginEditing(ui::TextView&) {
  if (auto d = limitTextViewDelegate()) d->limitTextViewDidBeginEditing(*this);
}

void WordCountLimitTextView::textViewDidEndEditing(ui::TextView&) {
  if (auto d = limitTextViewDelegate()) d->limitTextViewDidEndEditing(*this);
}

bool WordCountLimitTextView::shouldChangeTextInRange(ui::TextView&, base::Utf16Range range,
                                                     const std::string& replacement) {
  if (auto d = limitTextViewDelegate()) d->limitTextViewShouldChangeTextInRange(*this, range, replacement);
  return true;
}

void WordCountLimitTextView::textViewDidChange(ui::TextView&) {
  // Keeps the view alive to the end, even if the limit delegate drops its last owner.
  auto keep = weak_from_this().lock();
  // A negative count means no limit, while the default 0 cuts everything. With a limit of 3, "ab"
  // plus a two-unit emoji is 4 units and is cut to "ab".
  if (!composing_ && limitCount_ >= 0 && base::utf16Length(text()) > static_cast<std::size_t>(limitCount_)) {
    // The cut snaps back out of a surrogate pair, so a character is never left half.
    setText(base::utf16Substring(text(), 0, static_cast<std::size_t>(limitCount_)));
    setSelectedRange(base::Utf16Range{base::utf16Length(text()), 0});
  }
  if (auto d = limitTextViewDelegate()) d->limitTextViewDidChange(*this);
}

void WordCountLimitTextView::textViewDidChangeSelection(ui::TextView&) {
  if (auto d = limitTextViewDelegate()) d->limitTextViewDidChangeSelection(*this);
}
