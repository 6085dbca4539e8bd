#include "Platform/Kit/TextView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/TextEditing.h"

namespace ui {

BASE_REGISTER_CLASS(TextView, View)

TextView::TextView() : TextView(gfx::Rect()) {}
TextView::TextView(const gfx::Rect& frame) : View(frame) {
  setBackgroundColor(gfx::Color::white());
}
TextView::~TextView() = default;

std::shared_ptr<TextView> TextView::create(const gfx::Rect& frame) {
  return base::make<TextView>(frame);
}

void TextView::setText(std::string text) {
  text_ = base::sanitizeUtf8(text);
  selection_ = base::Utf16Range{base::utf16Length(text_), 0};
  setNeedsDisplay();
  textDidChange();
}

void TextView::setFont(const gfx::Font& font) {
  font_ = font;
  setNeedsDisplay();
}

void TextView::setTextColor(const gfx::Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void TextView::setTextAlignment(gfx::TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void TextView::setEditable(bool editable) {
  editable_ = editable;
  if (!editable && isFirstResponder()) resignFirstResponder();
}

void TextView::setContentOffset(const gfx::Point& offset) {
  gfx::Rect b = bounds();
  setBounds(gfx::Rect(offset, b.size));
}

void TextView::setSelectedRange(base::Utf16Range range) {
  auto clamped = text_editing::clampRange(text_, range);
  if (clamped == selection_) return;
  selection_ = clamped;
  if (auto d = delegate()) d->textViewDidChangeSelection(*this);
}

void TextView::post(const char* name) {
  base::NotificationCenter::defaultCenter().post(name, weak_from_this().lock());
}

bool TextView::replaceRange(base::Utf16Range range, const std::string& replacement) {
  if (!editable_) return false;
  auto keep = weak_from_this().lock();
  range = text_editing::clampRange(text_, range);
  if (auto d = delegate()) {
    if (!d->shouldChangeTextInRange(*this, range, replacement)) return false;
  }
  range = text_editing::clampRange(text_, range);
  text_ = text_editing::replaceRange(text_, range, replacement);
  selection_ = base::Utf16Range{range.location + base::utf16Length(replacement), 0};
  setNeedsDisplay();
  textDidChange();
  if (auto d = delegate()) {
    d->textViewDidChange(*this);
    d->textViewDidChangeSelection(*this);
  }
  post(kTextViewTextDidChangeNotification);
  return true;
}

bool TextView::insertText(const std::string& text) {
  std::string clean = base::sanitizeUtf8(text);
  if (clean.empty()) return false;
  return replaceRange(selection_, clean);
}

bool TextView::deleteBackward() {
  base::Utf16Range range = selection_.length > 0
                               ? selection_
                               : text_editing::rangeBeforeCaret(text_, selection_.location);
  if (range.length == 0) return false;
  return replaceRange(range, std::string());
}

bool TextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) {
    if (!d->textViewShouldBeginEditing(*this)) return false;
  }
  if (!View::becomeFirstResponder()) return false;
  editing_ = true;
  if (auto d = delegate()) d->textViewDidBeginEditing(*this);
  post(kTextViewTextDidBeginEditingNotification);
  return true;
}

bool TextView::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) {
    if (!d->textViewShouldEndEditing(*this)) return false;
  }
  if (!View::resignFirstResponder()) return false;
  editing_ = false;
  if (auto d = delegate()) d->textViewDidEndEditing(*this);
  post(kTextViewTextDidEndEditingNotification);
  return true;
}

gfx::TextLayout TextView::textLayout() const {
  gfx::TextLayoutOptions options;
  options.constraint = gfx::Size(std::max(1.0, bounds().width() - 2 * kTextInset), 0);
  options.lineBreakMode = gfx::LineBreakMode::WordWrap;
  options.alignment = alignment_;
  return gfx::TextMeasurer::current().layout(text_, font_, options);
}

gfx::Size TextView::contentSize() const {
  double height = text_.empty()
                      ? 0
                      : gfx::TextMeasurer::current()
                            .sizeOfText(text_, font_,
                                        gfx::Size(std::max(1.0, bounds().width() - 2 * kTextInset), 0))
                            .height;
  return gfx::Size(bounds().width(), std::ceil(height) + 2 * kTextInset);
}

gfx::Size TextView::sizeThatFits(const gfx::Size& size) const {
  double width = size.width > 0 ? size.width : bounds().width();
  double height = text_.empty() ? 0
                                : gfx::TextMeasurer::current()
                                      .sizeOfText(text_, font_,
                                                  gfx::Size(std::max(1.0, width - 2 * kTextInset), 0))
                                      .height;
  return gfx::Size(width, std::ceil(height) + 2 * kTextInset);
}

gfx::Rect TextView::caretRectForPosition(std::size_t position) const {
  auto& measurer = gfx::TextMeasurer::current();
  double lineHeight = measurer.lineHeight(font_);
  gfx::TextLayout layout = textLayout();
  position = std::min(position, base::utf16Length(text_));
  std::size_t byte = base::substringToIndex(text_, position).size();
  double x = 0, y = 0;
  if (layout.lineCount() > 0) {
    // The line holding the byte; at a line's end the caret stays on that line, except after
    // a hard line break, where it starts the next line.
    std::size_t index = layout.lineCount() - 1;
    for (std::size_t i = 0; i < layout.lineCount(); ++i) {
      const auto& line = layout.lines()[i];
      if (byte < line.end || (byte == line.end && i + 1 == layout.lineCount())) {
        index = i;
        break;
      }
    }
    const auto& line = layout.lines()[index];
    y = line.rect.minY();
    std::size_t from = std::min(line.start, byte);
    x = line.rect.minX() + measurer.widthOfRun(std::string_view(text_).substr(from, byte - from), font_);
    if (byte > 0 && text_[byte - 1] == '\n' && byte == text_.size()) {
      x = 0;
      y = line.rect.maxY();
    }
  }
  return gfx::Rect(kTextInset + x, kTextInset + y, 2, lineHeight);
}

void TextView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  if (text_.empty()) return;
  textLayout().draw(context, gfx::Point(kTextInset, kTextInset), textColor_);
}

}  // namespace ui
