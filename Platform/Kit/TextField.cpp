#include "Platform/Kit/TextField.h"

#include <algorithm>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/TextEditing.h"

namespace ui {

BASE_REGISTER_CLASS(TextField, Control)

TextField::TextField() : TextField(gfx::Rect()) {}
TextField::TextField(const gfx::Rect& frame) : Control(frame) {
  setOpaque(false);
  setContentVerticalAlignment(ContentVerticalAlignment::Center);
}
TextField::~TextField() = default;

std::shared_ptr<TextField> TextField::create(const gfx::Rect& frame) {
  return base::make<TextField>(frame);
}

void TextField::setText(std::string text) {
  text_ = base::sanitizeUtf8(text);
  std::size_t end = base::utf16Length(text_);
  selection_ = base::Utf16Range{end, 0};
  setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void TextField::setFont(const gfx::Font& font) {
  font_ = font;
  setNeedsDisplay();
}

void TextField::setTextColor(const gfx::Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void TextField::setTextAlignment(gfx::TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  clearButtonMode_ = mode;
  setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  setNeedsDisplay();
}

void TextField::setSelectedRange(base::Utf16Range range) {
  selection_ = text_editing::clampRange(text_, range);
}

void TextField::post(const char* name) {
  base::NotificationCenter::defaultCenter().post(name, weak_from_this().lock());
}

bool TextField::replaceSelection(base::Utf16Range range, const std::string& replacement) {
  auto keep = weak_from_this().lock();
  range = text_editing::clampRange(text_, range);
  if (auto d = delegate()) {
    if (!d->shouldChangeCharactersInRange(*this, range, replacement)) return false;
  }
  // The delegate may have set the text itself; edit what is there now.
  range = text_editing::clampRange(text_, range);
  text_ = text_editing::replaceRange(text_, range, replacement);
  selection_ = base::Utf16Range{range.location + base::utf16Length(replacement), 0};
  setNeedsDisplay();
  sendActionsForControlEvents(kControlEventEditingChanged);
  post(kTextFieldTextDidChangeNotification);
  return true;
}

bool TextField::insertText(const std::string& text) {
  if (text == "\n") {
    returnKey();
    return false;
  }
  std::string clean = base::sanitizeUtf8(text);
  if (clean.empty()) return false;
  return replaceSelection(selection_, clean);
}

bool TextField::deleteBackward() {
  base::Utf16Range range = selection_.length > 0
                               ? selection_
                               : text_editing::rangeBeforeCaret(text_, selection_.location);
  if (range.length == 0) return false;
  return replaceSelection(range, std::string());
}

bool TextField::returnKey() {
  auto keep = weak_from_this().lock();
  bool ok = true;
  if (auto d = delegate()) ok = d->textFieldShouldReturn(*this);
  if (!ok) return false;
  bool listened = allControlEvents() & kControlEventEditingDidEndOnExit;
  sendActionsForControlEvents(kControlEventEditingDidEndOnExit);
  if (listened) resignFirstResponder();
  return true;
}

bool TextField::clear() {
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) {
    if (!d->textFieldShouldClear(*this)) return false;
  }
  if (text_.empty()) return true;
  text_.clear();
  selection_ = base::Utf16Range{0, 0};
  setNeedsDisplay();
  sendActionsForControlEvents(kControlEventEditingChanged);
  post(kTextFieldTextDidChangeNotification);
  return true;
}

bool TextField::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) {
    if (!d->textFieldShouldBeginEditing(*this)) return false;
  }
  if (!Control::becomeFirstResponder()) return false;
  editing_ = true;
  if (clearsOnBeginEditing_) text_.clear();
  selection_ = base::Utf16Range{base::utf16Length(text_), 0};
  setNeedsDisplay();
  if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidBegin);
  post(kTextFieldTextDidBeginEditingNotification);
  return true;
}

bool TextField::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) {
    if (!d->textFieldShouldEndEditing(*this)) return false;
  }
  if (!Control::resignFirstResponder()) return false;
  editing_ = false;
  setNeedsDisplay();
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidEnd);
  post(kTextFieldTextDidEndEditingNotification);
  return true;
}

std::string TextField::displayText() const {
  if (!secure_) return text_;
  std::string out;
  std::size_t count = base::utf16Length(text_);
  for (std::size_t i = 0; i < count; ++i) out += "\u2022";
  return out;
}

bool TextField::isClearButtonVisible() const {
  switch (clearButtonMode_) {
    case TextFieldViewMode::Never:
      return false;
    case TextFieldViewMode::WhileEditing:
      return editing_ && !text_.empty();
    case TextFieldViewMode::UnlessEditing:
      return !editing_ && !text_.empty();
    case TextFieldViewMode::Always:
      return !text_.empty();
  }
  return false;
}

gfx::Rect TextField::clearButtonRectForBounds(const gfx::Rect& bounds) const {
  return gfx::Rect(bounds.maxX() - 5 - 19, bounds.minY() + (bounds.height() - 19) / 2, 19, 19);
}

gfx::Rect TextField::textRectForBounds(const gfx::Rect& bounds) const {
  double inset = borderStyle_ == TextBorderStyle::None ? 0 : 7;
  gfx::Rect r = bounds.insetBy(inset, 0);
  if (r.isNull()) r = gfx::Rect(bounds.origin, gfx::Size());
  if (isClearButtonVisible()) {
    r.size.width = std::max(0.0, clearButtonRectForBounds(bounds).minX() - r.minX());
  }
  return r;
}

gfx::Rect TextField::placeholderRectForBounds(const gfx::Rect& bounds) const {
  return textRectForBounds(bounds);
}

void TextField::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  gfx::Rect b = bounds();
  switch (borderStyle_) {
    case TextBorderStyle::None:
      break;
    case TextBorderStyle::Line:
      context.setStrokeColor(gfx::Color::black());
      context.setLineWidth(1);
      context.strokeRect(b.insetBy(0.5, 0.5));
      break;
    case TextBorderStyle::Bezel:
      context.setStrokeColor(gfx::Color::fromWhite(0.5));
      context.setLineWidth(1);
      context.strokeRect(b.insetBy(0.5, 0.5));
      break;
    case TextBorderStyle::RoundedRect:
      context.setFillColor(gfx::Color::white());
      context.beginPath();
      context.addRoundedRect(b.insetBy(0.5, 0.5), 5);
      context.fillPath();
      context.setStrokeColor(gfx::Color::fromWhite(0.8));
      context.setLineWidth(0.5);
      context.beginPath();
      context.addRoundedRect(b.insetBy(0.25, 0.25), 5);
      context.strokePath();
      break;
  }
  bool showPlaceholder = text_.empty();
  const std::string& shown = showPlaceholder ? placeholder_ : text_;
  std::string drawn = showPlaceholder ? shown : displayText();
  if (!drawn.empty()) {
    gfx::Rect area = showPlaceholder ? placeholderRectForBounds(b) : textRectForBounds(b);
    auto& measurer = gfx::TextMeasurer::current();
    gfx::TextLayoutOptions options;
    options.constraint = gfx::Size(area.width(), 0);
    options.lineBreakMode = gfx::LineBreakMode::TruncateTail;
    options.alignment = alignment_;
    options.maxLines = 1;
    options.multiline = false;
    gfx::TextLayout layout = measurer.layout(drawn, font_, options);
    double y = area.minY() + (area.height() - layout.size().height) / 2;
    if (contentVerticalAlignment() == ContentVerticalAlignment::Top) y = area.minY();
    if (contentVerticalAlignment() == ContentVerticalAlignment::Bottom) {
      y = area.maxY() - layout.size().height;
    }
    layout.draw(context, gfx::Point(area.minX(), y),
                showPlaceholder ? gfx::Color::fromWhite(0.7) : textColor_);
  }
  if (isClearButtonVisible()) {
    gfx::Rect c = clearButtonRectForBounds(b);
    context.setFillColor(gfx::Color::fromWhite(0.7));
    context.fillEllipseInRect(c);
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(1.5);
    gfx::Rect x = c.insetBy(6, 6);
    context.strokeLine(x.origin, gfx::Point(x.maxX(), x.maxY()));
    context.strokeLine(gfx::Point(x.maxX(), x.minY()), gfx::Point(x.minX(), x.maxY()));
  }
}

}  // namespace ui
