/*
 * Implements a one-line text input whose selection counts UTF-16 units of the stored UTF-8 text.
 * Typing and deleting meet in replaceSelection, which asks the delegate, changes text and caret,
 * then sends the control event and the notification, in that order; clear follows the same order
 * with its own delegate question. Gaining and losing first responder switch editing_, which
 * decides whether the caret is drawn, how a long line is shown and, in some modes, whether the
 * clear button appears. Drawing and hit testing share the same rectangle methods, so what is seen
 * and what is tapped agree.
 */
#include "Platform/Kit/TextField.h"

#include <algorithm>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/TextEditing.h"

namespace ui {

BASE_REGISTER_CLASS(TextField, Control)

namespace {
constexpr double kCaretWidth = 2;
const gfx::Color kCaretColor(0.26, 0.46, 0.96, 1);
// Room around the clear button that still counts as a tap on it.
constexpr double kClearButtonSlop = 5;
// The least width a finger's tap on the button needs: the 19-point mark alone is missed, and
// a tap just beside it would put the caret at the end instead of clearing.
constexpr double kClearButtonTargetWidth = 44;
}  // namespace

TextField::TextField() : TextField(gfx::Rect()) {}
TextField::TextField(const gfx::Rect& frame) : Control(frame) {
  setOpaque(false);
  setContentVerticalAlignment(ContentVerticalAlignment::Center);
}
TextField::~TextField() = default;

std::shared_ptr<TextField> TextField::create(const gfx::Rect& frame) {
  return base::make<TextField>(frame);
}

// Replaces the text without asking the delegate or sending events. The caret moves to the end
// because the old selection may lie beyond the new text.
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
  setNeedsDisplay();  // the caret moves
}

// Locking the weak pointer yields a null sender, not an exception, when no shared pointer owns the
// field.
void TextField::post(const char* name) {
  base::NotificationCenter::defaultCenter().post(name, weak_from_this().lock());
}

// Returns false only when the delegate refuses. The local keep holds the field alive throughout,
// since the delegate, an action or a notification observer may release the last other reference.
bool TextField::replaceSelection(base::Utf16Range range, const std::string& replacement) {
  auto keep = weak_from_this().lock();
  range = text_editing::clampRange(text_, range);
  if (auto d = delegate()) {
    if (!d->shouldChangeCharactersInRange(*this, range, replacement)) return false;
  }
  // The delegate may have set the text itself; edit what is there now.
  range = text_editing::clampRange(text_, range);
  // If the field held "hello" with the caret at 5 and the delegate set "hi", the second clamp has
  // moved the range to 2, so the insertion lands at the end of the new text.
  text_ = text_editing::replaceRange(text_, range, replacement);
  // The caret lands after the inserted text: replacing 2 units at 1 in "abcd" with "xyz" gives
  // "axyzd" and a caret at 4.
  selection_ = base::Utf16Range{range.location + base::utf16Length(replacement), 0};
  setNeedsDisplay();
  sendActionsForControlEvents(kControlEventEditingChanged);
  post(kTextFieldTextDidChangeNotification);
  return true;
}

bool TextField::insertText(const std::string& text) {
  // Only a string that is exactly one newline counts as the return key. The result is false
  // because returnKey's outcome is not a text change.
  if (text == "\n") {
    returnKey();
    return false;
  }
  std::string clean = base::sanitizeUtf8(text);
  if (clean.empty()) return false;
  return replaceSelection(selection_, clean);
}

// A selection is removed as a whole; otherwise the character before the caret goes. With the caret
// at the start it returns false without asking the delegate.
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
  // Read before the event is sent, because a handler may add or remove targets. The keyboard focus
  // is given up only if someone listened for this event; true as the result means just that the
  // delegate agreed.
  bool listened = allControlEvents() & kControlEventEditingDidEndOnExit;
  sendActionsForControlEvents(kControlEventEditingDidEndOnExit);
  if (listened) resignFirstResponder();
  return true;
}

// The delegate is asked even when the field is empty, but an empty field then returns true without
// an event or notification, as nothing changed.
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

// Being first responder already counts as success and repeats no callbacks. The delegate can
// refuse before anything changes; editing_ and the selection are set before the did-begin
// callbacks, so those see the field in its editing state.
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
  // Counted after the possible clearing, so the caret is at 0 in an emptied field and at the end
  // otherwise.
  selection_ = base::Utf16Range{base::utf16Length(text_), 0};
  setNeedsDisplay();
  if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidBegin);
  post(kTextFieldTextDidBeginEditingNotification);
  return true;
}

// Returns true when the field was not first responder. If the delegate or the base class refuses,
// editing_ stays true and no did-end callback is made.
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
  // One bullet per UTF-16 unit, not per visible character, keeps selection offsets valid in the
  // masked string: an emoji of two units shows as two bullets.
  for (std::size_t i = 0; i < count; ++i) out += "\u2022";
  return out;
}

// In each mode an empty field has no clear button.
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

// A 19-point square, 5 points in from the right edge and centred vertically: in a 200 by 30 field
// it sits at x 176, y 5.5.
gfx::Rect TextField::clearButtonRectForBounds(const gfx::Rect& bounds) const {
  return gfx::Rect(bounds.maxX() - 5 - 19, bounds.minY() + (bounds.height() - 19) / 2, 19, 19);
}

// Any border style costs 7 points on each side, and a visible clear button ends the text at its
// left edge. A bordered field 200 wide gives text from 7 to 193, or from 7 to 176 with the button.
// The width is held at 0 or more in very narrow fields.
gfx::Rect TextField::textRectForBounds(const gfx::Rect& bounds) const {
  double inset = borderStyle_ == TextBorderStyle::None ? 0 : 7;
  gfx::Rect r = bounds.insetBy(inset, 0);
  if (r.isNull()) r = gfx::Rect(bounds.origin, gfx::Size());
  if (isClearButtonVisible()) {
    r.size.width = std::max(0.0, clearButtonRectForBounds(bounds).minX() - r.minX());
  }
  return r;
}

gfx::Rect TextField::editingRectForBounds(const gfx::Rect& bounds) const {
  return textRectForBounds(bounds);
}

double TextField::lineTop(const gfx::Rect& area, double height) const {
  switch (contentVerticalAlignment()) {
    case ContentVerticalAlignment::Top:
      return area.minY();
    case ContentVerticalAlignment::Bottom:
      return area.maxY() - height;
    default:
      // A line taller than the area sticks out equally above and below.
      return area.minY() + (area.height() - height) / 2;
  }
}

// Works out where the line starts and where the caret falls; drawRect and caretRect both use it,
// so text and caret scroll together. The caret's offset is first measured from the start of the
// line and made absolute at the end.
TextField::EditingLine TextField::editingLine(const gfx::Rect& area) const {
  auto& measurer = gfx::TextMeasurer::current();
  const std::string shown = displayText();
  // The caret sits after the selection's UTF-16 units; secure entry draws one bullet a unit.
  const std::size_t caret = selection_.location + selection_.length;
  const std::string before = base::substringToIndex(shown, caret);
  const double width = measurer.widthOfRun(shown, font_);
  EditingLine line;
  line.caretX = measurer.widthOfRun(before, font_);
  const double room = area.width();
  if (width + kCaretWidth <= room) {
    // The line fits: it is placed by the alignment, as at rest.
    double shift = 0;
    if (alignment_ == gfx::TextAlignment::Center) shift = (room - width) / 2;
    // Right alignment leaves the caret's 2 points free, so a caret at the end of the line still
    // fits.
    if (alignment_ == gfx::TextAlignment::Right) shift = room - width - kCaretWidth;
    line.textX = area.minX() + shift;
  } else {
    // Too long: scrolled just enough that the caret is inside the area (typing at the end
    // keeps the end in view).
    const double scroll =
        std::clamp(line.caretX + kCaretWidth - room, 0.0, width + kCaretWidth - room);
    line.textX = area.minX() - scroll;
  }
  line.caretX += line.textX;
  return line;
}

// Gives an empty rectangle at the origin while the field is not being edited.
gfx::Rect TextField::caretRect() const {
  if (!editing_) return gfx::Rect(0, 0, 0, 0);
  const gfx::Rect area = editingRectForBounds(bounds());
  const double height = gfx::TextMeasurer::current().lineHeight(font_);
  const EditingLine line = editingLine(area);
  return gfx::Rect(line.caretX, lineTop(area, height), kCaretWidth, height);
}

gfx::Rect TextField::clearButtonTouchRect() const {
  const gfx::Rect b = bounds();
  const gfx::Rect button = clearButtonRectForBounds(b);
  // The slop on both sides, up to the field's edge: a subclass that moves the button keeps
  // what lies right of it (its own views) out of the button's reach.
  const double right = std::min(b.maxX(), button.maxX() + kClearButtonSlop);
  // In a 200-wide field the button spans 176 to 195, so right is 200 and left is the smaller of
  // 171 and 156: a target 44 wide. A narrower field limits it at its own left edge. The height is
  // the whole field's.
  const double left = std::max(b.minX(), std::min(button.minX() - kClearButtonSlop, right - kClearButtonTargetWidth));
  return gfx::Rect(left, b.minY(), right - left, b.height());
}

bool TextField::beginTracking(const gfx::Point& point) {
  clearButtonPressed_ = isClearButtonVisible() && clearButtonTouchRect().contains(point);
  return true;
}

void TextField::endTracking(const gfx::Point& point) {
  // The flag is copied and reset before clear runs, so delegate code called from there finds no
  // press pending. Visibility is checked again because the text or editing state can change during
  // the touch.
  const bool pressed = clearButtonPressed_;
  clearButtonPressed_ = false;
  // Only a tap that began and ended on the visible button clears.
  if (pressed && isClearButtonVisible() && clearButtonTouchRect().contains(point)) clear();
}

void TextField::cancelTracking() { clearButtonPressed_ = false; }

// A hint a user reads before typing: the lightest grey that reads at 4.5:1 on the pale grounds
// fields lie on (white and the pages' light grey), still lighter than typed text.
gfx::Color TextField::placeholderColor() { return gfx::Color::fromRGB255(111, 111, 111); }

gfx::Rect TextField::placeholderRectForBounds(const gfx::Rect& bounds) const {
  return textRectForBounds(bounds);
}

// Paints back to front: border, text or placeholder, caret, clear button. The whole field is drawn
// whatever part was asked for.
void TextField::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  gfx::Rect b = bounds();
  switch (borderStyle_) {
    case TextBorderStyle::None:
      break;
    case TextBorderStyle::Line:
      context.setStrokeColor(gfx::Color::black());
      context.setLineWidth(1);
      // A stroke is centred on its path, so moving in by half the line width keeps the 1-point
      // line inside the bounds; the rounded border does the same with 0.25 for its 0.5 line.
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
  // Depends on the text alone, so the placeholder stays visible during editing until something is
  // typed.
  const bool showPlaceholder = text_.empty();
  auto& measurer = gfx::TextMeasurer::current();
  if (showPlaceholder || !editing_) {
    // At rest (and the placeholder always): one line ending in "…" when it is too long.
    std::string drawn = showPlaceholder ? placeholder_ : displayText();
    if (!drawn.empty()) {
      gfx::Rect area = showPlaceholder ? placeholderRectForBounds(b) : textRectForBounds(b);
      gfx::TextLayoutOptions options;
      options.constraint = gfx::Size(area.width(), 0);
      options.lineBreakMode = gfx::LineBreakMode::TruncateTail;
      options.alignment = alignment_;
      options.maxLines = 1;
      options.multiline = false;
      gfx::TextLayout layout = measurer.layout(drawn, font_, options);
      layout.draw(context, gfx::Point(area.minX(), lineTop(area, layout.size().height)),
                  showPlaceholder ? placeholderColor() : textColor_);
    }
  } else {
    // While editing: the whole line, scrolled so that the caret stays in view, clipped to
    // the text area.
    const gfx::Rect area = editingRectForBounds(b);
    gfx::TextLayoutOptions options;
    options.lineBreakMode = gfx::LineBreakMode::Clip;
    options.maxLines = 1;
    options.multiline = false;
    gfx::TextLayout layout = measurer.layout(displayText(), font_, options);
    const EditingLine line = editingLine(area);
    // The clip must end before the caret and the clear button are drawn, since the button lies
    // outside the text area. The clip covers the field's full height, so only the sides of the
    // line are cut.
    context.save();
    context.clipToRect(gfx::Rect(area.minX(), b.minY(), area.width(), b.height()));
    layout.draw(context, gfx::Point(line.textX, lineTop(area, layout.size().height)), textColor_);
    context.restore();
  }
  if (editing_) {
    context.setFillColor(kCaretColor);
    context.fillRect(caretRect());
  }
  if (isClearButtonVisible()) {
    gfx::Rect c = clearButtonRectForBounds(b);
    context.setFillColor(gfx::Color::fromWhite(0.7));
    context.fillEllipseInRect(c);
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(1.5);
    // Leaves a 7-point square inside the 19-point disc, whose two diagonals form the cross.
    gfx::Rect x = c.insetBy(6, 6);
    context.strokeLine(x.origin, gfx::Point(x.maxX(), x.maxY()));
    context.strokeLine(gfx::Point(x.maxX(), x.minY()), gfx::Point(x.minX(), x.maxY()));
  }
}

}  // namespace ui
