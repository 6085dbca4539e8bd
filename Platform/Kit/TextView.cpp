/*
 * Keeps two forms of the same text: the stored one, which edits and callers see, and the laid-out
 * one, in which each picture's run is swapped for a placeholder character. A text or finder change
 * goes through refreshPictures(), which rebuilds the pictures and the laid-out form, and only then
 * is the selection set, because widening it reads the new pictures. Positions come in as UTF-16
 * units, become bytes of the stored text, and pass through shownByte() before they meet a layout.
 * Measuring, caret placement and drawing make a fresh layout from the current bounds, font and
 * alignment.
 */
#include "Platform/Kit/TextView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/TextEditing.h"

namespace ui {

namespace {
// What a picture's run is laid out as: one ideograph, so that the picture takes a square of the
// font's size and lines break around it as around a character.
constexpr std::string_view kPicturePlaceholder = "\u56D7";

// UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them alone.
// "困" is E5 9B B0: offset 0 starts a character, offsets 1 and 2 do not. The end of the text counts
// as a boundary, so a run may finish there.
bool startsCharacter(std::string_view text, std::size_t byte) {
  return byte >= text.size() || (static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80;
}
}  // namespace

BASE_REGISTER_CLASS(TextView, View)

TextView::TextView() : TextView(gfx::Rect()) {}
TextView::TextView(const gfx::Rect& frame) : View(frame) {
  setBackgroundColor(gfx::Color::white());
}
TextView::~TextView() = default;

// Shared ownership matters: editing and focus changes lock weak_from_this() to keep the view alive
// during callbacks, and post() sends that pointer as the notification's object.
std::shared_ptr<TextView> TextView::create(const gfx::Rect& frame) {
  return base::make<TextView>(frame);
}

void TextView::setText(std::string text) {
  text_ = base::sanitizeUtf8(text);
  refreshPictures();
  selection_ = base::Utf16Range{base::utf16Length(text_), 0};
  setNeedsDisplay();
  textDidChange();
}

// Pictures and the laid-out string hold byte offsets only and do not depend on the font, so a
// redraw is enough.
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

// The flag changes first, so edits are refused even if the delegate declines to end editing and
// the view keeps focus.
void TextView::setEditable(bool editable) {
  editable_ = editable;
  if (!editable && isFirstResponder()) resignFirstResponder();
}

// The offset is stored as the bounds origin, which contentOffset() reads back; it is not limited
// to the content size.
void TextView::setContentOffset(const gfx::Point& offset) {
  gfx::Rect b = bounds();
  setBounds(gfx::Rect(offset, b.size));
}

void TextView::setInlinePictureFinder(InlinePictureFinder finder) {
  pictureFinder_ = std::move(finder);
  refreshPictures();
  // The text is unchanged, but a new picture may now cover a selection edge. The delegate is not
  // told of this move.
  selection_ = widenedOverPictures(selection_);
  setNeedsDisplay();
}

void TextView::refreshPictures() {
  pictures_.clear();
  if (pictureFinder_ && !text_.empty()) {
    std::vector<InlinePicture> found = pictureFinder_(text_);
    // Overlaps are checked against the last kept run only, which is enough once runs are ordered
    // by start. shownByte(), widenedOverPictures() and drawRect() rely on this order too.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    for (auto& picture : found) {
      if (!picture.image || picture.end <= picture.start || picture.end > text_.size()) continue;
      if (!startsCharacter(text_, picture.start) || !startsCharacter(text_, picture.end)) continue;
      if (!pictures_.empty() && picture.start < pictures_.back().end) continue;
      pictures_.push_back(std::move(picture));
    }
  }
  if (pictures_.empty()) {
    shown_ = text_;
    return;
  }
  shown_.clear();
  std::size_t from = 0;
  for (const auto& picture : pictures_) {
    shown_.append(text_, from, picture.start - from);
    shown_ += kPicturePlaceholder;
    from = picture.end;
  }
  shown_.append(text_, from, std::string::npos);
}

// Each picture wholly before the byte shifts it by the run's length minus the placeholder's 3
// bytes. In "a[困]b" with the code as a picture at bytes 1 to 6, byte 6 maps to 6 - 2 = 4, byte 3
// is first raised to 6 and also gives 4, and byte 1 stays 1. The shift is signed because a run
// shorter than the placeholder makes it negative.
std::size_t TextView::shownByte(std::size_t byte) const {
  std::ptrdiff_t shift = 0;
  for (const auto& picture : pictures_) {
    if (byte <= picture.start) break;
    if (byte < picture.end) byte = picture.end;
    shift += static_cast<std::ptrdiff_t>(picture.end - picture.start) -
             static_cast<std::ptrdiff_t>(kPicturePlaceholder.size());
  }
  return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(byte) - shift);
}

std::size_t TextView::utf16Of(std::size_t byte) const {
  return base::utf16Length(std::string_view(text_).substr(0, byte));
}

// A bare caret inside a run goes to the run's end, while a selection grows outward at both edges.
// In "a[困]b", where the picture covers UTF-16 units 1 to 4, caret {2, 0} becomes {4, 0} and
// selection {2, 1} becomes {1, 3}.
base::Utf16Range TextView::widenedOverPictures(base::Utf16Range range) const {
  if (pictures_.empty()) return range;
  std::size_t from = base::substringToIndex(text_, range.location).size();
  std::size_t to = base::substringToIndex(text_, range.location + range.length).size();
  const bool caret = from == to;
  for (const auto& picture : pictures_) {
    if (from > picture.start && from < picture.end) from = caret ? picture.end : picture.start;
    if (to > picture.start && to < picture.end) to = picture.end;
  }
  const std::size_t location = utf16Of(from);
  return base::Utf16Range{location, utf16Of(std::max(from, to)) - location};
}

std::vector<gfx::Rect> TextView::inlinePictureRects() const {
  return pictures_.empty() ? std::vector<gfx::Rect>() : inlinePictureRects(textLayout());
}

std::vector<gfx::Rect> TextView::inlinePictureRects(const gfx::TextLayout& layout) const {
  std::vector<gfx::Rect> rects;
  auto& measurer = gfx::TextMeasurer::current();
  const double advance = measurer.widthOfRun(kPicturePlaceholder, font_);
  // The square must fit both the placeholder's advance and the line height, and is centred in that
  // cell. With an advance of 12 and a line height of 15, the side is 12 and the picture sits 1.5
  // below the line's top.
  const double side = std::min(advance, measurer.lineHeight(font_));
  for (const auto& picture : pictures_) {
    const gfx::Rect caret = caretRectAt(layout, shownByte(picture.start));
    rects.emplace_back(caret.minX() + (advance - side) / 2, caret.minY() + (caret.height() - side) / 2, side, side);
  }
  return rects;
}

void TextView::setSelectedRange(base::Utf16Range range) {
  auto clamped = widenedOverPictures(text_editing::clampRange(text_, range));
  // An unchanged selection returns silently, so a delegate that sets the same range from its
  // callback does not loop.
  if (clamped == selection_) return;
  selection_ = clamped;
  if (auto d = delegate()) d->textViewDidChangeSelection(*this);
}

void TextView::post(const char* name) {
  base::NotificationCenter::defaultCenter().post(name, weak_from_this().lock());
}

bool TextView::replaceRange(base::Utf16Range range, const std::string& replacement) {
  if (!editable_) return false;
  // Delegate callbacks and observers may drop the last outside reference to the view; this one
  // holds it until the method ends.
  auto keep = weak_from_this().lock();
  range = text_editing::clampRange(text_, range);
  if (auto d = delegate()) {
    if (!d->shouldChangeTextInRange(*this, range, replacement)) return false;
  }
  // The delegate may have changed the text while being asked, so the range is fitted again to the
  // text as it is now.
  range = text_editing::clampRange(text_, range);
  text_ = text_editing::replaceRange(text_, range, replacement);
  refreshPictures();
  // An insertion can complete a picture's code around the caret. Typing "困" between "[" and "]"
  // leaves the caret at 2, inside the new run 0 to 3, and it is moved to 3.
  selection_ = widenedOverPictures(base::Utf16Range{range.location + base::utf16Length(replacement), 0});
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
  // Empty input does not delete the selection; deleteBackward() does that.
  if (clean.empty()) return false;
  return replaceRange(selection_, clean);
}

bool TextView::deleteBackward() {
  base::Utf16Range range = selection_.length > 0
                               ? selection_
                               : text_editing::rangeBeforeCaret(text_, selection_.location);
  // A picture just before the caret goes as one character.
  if (selection_.length == 0 && !pictures_.empty()) {
    // Picture ends are byte offsets, so the caret is converted before comparing. In "a[困]b" with
    // the caret at 4, the byte is 6, the picture's end, and the range becomes {1, 3}.
    const std::size_t caret = base::substringToIndex(text_, selection_.location).size();
    for (const auto& picture : pictures_) {
      if (picture.end != caret) continue;
      const std::size_t location = utf16Of(picture.start);
      range = base::Utf16Range{location, selection_.location - location};
    }
  }
  // At the start of the text there is nothing to remove, and the delegate is not asked.
  if (range.length == 0) return false;
  return replaceRange(range, std::string());
}

// The delegate can refuse before anything changes. The editing flag is set only once the base
// class accepts, so the delegate and observers already see isEditing() as true.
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

// Mirrors becomeFirstResponder(): a refusal by the delegate or the base class leaves the view
// editing, and the flag is cleared before anyone is told.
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
  // A view narrower than its insets would give a negative width: 10 - 16 = -6 is raised to 1.
  options.constraint = gfx::Size(std::max(1.0, bounds().width() - 2 * kTextInset), 0);
  options.lineBreakMode = gfx::LineBreakMode::WordWrap;
  options.alignment = alignment_;
  return gfx::TextMeasurer::current().layout(shown_, font_, options);
}

gfx::Size TextView::contentSize() const {
  double height = text_.empty()
                      ? 0
                      : gfx::TextMeasurer::current()
                            .sizeOfText(shown_, font_,
                                        gfx::Size(std::max(1.0, bounds().width() - 2 * kTextInset), 0))
                            .height;
  // Rounding up keeps the last line from being cut: a text height of 30.2 gives 31 + 16 = 47.
  // Empty text gives 16, the insets alone.
  return gfx::Size(bounds().width(), std::ceil(height) + 2 * kTextInset);
}

gfx::Size TextView::sizeThatFits(const gfx::Size& size) const {
  // A width of zero or less means the current bounds width; the proposed height is not used.
  double width = size.width > 0 ? size.width : bounds().width();
  double height = text_.empty() ? 0
                                : gfx::TextMeasurer::current()
                                      .sizeOfText(shown_, font_,
                                                  gfx::Size(std::max(1.0, width - 2 * kTextInset), 0))
                                      .height;
  return gfx::Size(width, std::ceil(height) + 2 * kTextInset);
}

gfx::Rect TextView::caretRectForPosition(std::size_t position) const {
  position = std::min(position, base::utf16Length(text_));
  return caretRectAt(textLayout(), shownByte(base::substringToIndex(text_, position).size()));
}

// The byte counts in the laid-out string, so callers convert with shownByte() first. An empty
// layout leaves the caret at the inset corner.
gfx::Rect TextView::caretRectAt(const gfx::TextLayout& layout, std::size_t byte) const {
  auto& measurer = gfx::TextMeasurer::current();
  double lineHeight = measurer.lineHeight(font_);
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
    // If the byte lies before this line's start, the measured run is empty and the caret sits at
    // the line's left edge; without the minimum the length would underflow.
    std::size_t from = std::min(line.start, byte);
    x = line.rect.minX() + measurer.widthOfRun(std::string_view(shown_).substr(from, byte - from), font_);
    // After a final line break the caret goes one line below: in "ab\n", byte 3 follows the break
    // and is the end of the text.
    if (byte > 0 && shown_[byte - 1] == '\n' && byte == shown_.size()) {
      x = 0;
      y = line.rect.maxY();
    }
  }
  return gfx::Rect(kTextInset + x, kTextInset + y, 2, lineHeight);
}

void TextView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  if (text_.empty()) return;
  const gfx::TextLayout layout = textLayout();
  if (pictures_.empty()) {
    layout.draw(context, gfx::Point(kTextInset, kTextInset), textColor_);
    return;
  }
  // Each line in pieces: the runs of text between the pictures, then the pictures over their
  // placeholders' places (the placeholders themselves are never drawn).
  auto& measurer = gfx::TextMeasurer::current();
  gfx::TextLayoutOptions oneLine;
  oneLine.multiline = false;
  const std::string_view shown = shown_;
  for (const auto& line : layout.lines()) {
    const std::size_t lineEnd = line.start + line.text.size();
    std::size_t from = line.start;
    auto drawRun = [&](std::size_t to) {
      if (to <= from) return;
      // Measuring from the line's start counts the placeholders already passed, so text after a
      // picture keeps its place in the layout.
      const double x = line.rect.minX() + measurer.widthOfRun(shown.substr(line.start, from - line.start), font_);
      measurer.layout(shown.substr(from, to - from), font_, oneLine)
          .draw(context, gfx::Point(kTextInset + x, kTextInset + line.rect.minY()), textColor_);
    };
    for (const auto& picture : pictures_) {
      const std::size_t at = shownByte(picture.start);
      // Skips pictures on other lines. For a line holding "a", a placeholder and "b", the picture
      // is at 1: "a" is drawn, the start jumps to 4, and the last call draws "b".
      if (at < from || at >= lineEnd) continue;
      drawRun(at);
      from = at + kPicturePlaceholder.size();
    }
    drawRun(lineEnd);
  }
  // There is one rectangle per picture in the same order, so one index serves both lists.
  const auto rects = inlinePictureRects(layout);
  for (std::size_t i = 0; i < rects.size() && i < pictures_.size(); ++i) context.drawImage(*pictures_[i].image, rects[i]);
}

}  // namespace ui
