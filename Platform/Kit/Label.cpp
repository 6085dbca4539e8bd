/*
 * Draws read-only text by laying it out once and reusing that layout until something it depends on
 * changes. Drawing runs from drawRect through drawTextInRect to keptLayoutForRect, which picks the
 * font with effectiveFont and lays the text out when the kept layout no longer matches. Setters
 * that affect the layout drop it and then ask for a redraw. Setters for colours, shadow,
 * highlighting and the enabled state only ask for the redraw, because those are applied while
 * drawing.
 */
#include "Platform/Kit/Label.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Graphics/TextMeasurer.h"

namespace ui {

BASE_REGISTER_CLASS(Label, View)

Label::Label() : Label(gfx::Rect()) {}

Label::Label(const gfx::Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
  setBackgroundColor(gfx::Color::clear());
}

// The layout of the last drawing and what it was made for: the rect, the bounds' width (the
// shrunk font depends on it) and the measurer (tests swap it).
struct Label::KeptLayout {
  gfx::Rect rect;
  double boundsWidth = 0;
  std::shared_ptr<gfx::TextMeasurer> measurer;
  gfx::TextLayout layout;
};

// Defined here because KeptLayout is incomplete in the header, and the unique_ptr needs the whole
// type to delete it.
Label::~Label() = default;

// keptLayoutForRect compares only the rect, the bounds' width and the measurer, so a setter that
// changes any other input of the layout must call this or the old text stays on screen.
void Label::forgetLayout() { keptLayout_.reset(); }

std::shared_ptr<Label> Label::create(const gfx::Rect& frame) { return base::make<Label>(frame); }

void Label::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  forgetLayout();
  setNeedsDisplay();
}

void Label::setFont(const gfx::Font& font) {
  font_ = font;
  forgetLayout();
  setNeedsDisplay();
}

void Label::setTextColor(const gfx::Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void Label::setHighlightedTextColor(const gfx::Color& color) {
  highlightedTextColor_ = color;
  hasHighlightedTextColor_ = true;
  setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  setNeedsDisplay();
}

void Label::setTextAlignment(gfx::TextAlignment alignment) {
  alignment_ = alignment;
  forgetLayout();
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  // Negative counts become 0, which means as many lines as the rect holds.
  numberOfLines_ = std::max(0, lines);
  forgetLayout();
  setNeedsDisplay();
}

void Label::setLineBreakMode(gfx::LineBreakMode mode) {
  lineBreakMode_ = mode;
  forgetLayout();
  setNeedsDisplay();
}

void Label::setShadowColor(const gfx::Color& color) {
  shadowColor_ = color;
  setNeedsDisplay();
}

void Label::setShadowOffset(const gfx::Size& offset) {
  shadowOffset_ = offset;
  setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool on) {
  adjustsFontSize_ = on;
  forgetLayout();
  setNeedsDisplay();
}

void Label::setMinimumFontSize(double size) {
  minimumFontSize_ = std::max(0.0, size);
  forgetLayout();
  setNeedsDisplay();
}

gfx::Font Label::effectiveFont() const {
  if (!adjustsFontSize_ || numberOfLines_ != 1 || text_.empty()) return font_;
  double available = bounds().width();
  auto& measurer = gfx::TextMeasurer::current();
  double natural = measurer.widthOfRun(text_, font_);
  // Past this line natural > available > 0, so the division below cannot be by zero.
  if (available <= 0 || natural <= available) return font_;
  // With no minimum set, the floor is half the font's size: 8.5 for a 17 pt font.
  double floorSize = minimumFontSize_ > 0 ? minimumFontSize_ : font_.pointSize() / 2;
  // Start from the proportional guess and step down until it fits.
  double size = std::floor(font_.pointSize() * available / natural * 2) / 2;
  size = std::min(size, font_.pointSize());
  // For 17 pt text 200 wide in 150, the guess is floor(17 * 150 / 200 * 2) / 2 = 12.5. Widths need
  // not scale exactly with the size, so the guess is measured and 12 is tried next if it is still
  // too wide.
  while (size > floorSize && measurer.widthOfRun(text_, font_.withSize(size)) > available) {
    size -= 0.5;
  }
  // The last step can pass below the floor (10.5 to 10 with a floor of 10.2), so the floor is
  // applied again. Text may still be too wide at this size.
  return font_.withSize(std::max(size, floorSize));
}

gfx::Size Label::sizeThatFits(const gfx::Size& size) const {
  if (text_.empty()) return gfx::Size();
  auto& measurer = gfx::TextMeasurer::current();
  // Uses the unshrunk font and ignores the given width.
  if (numberOfLines_ == 1) return measurer.sizeOfText(text_, font_);
  return measurer.sizeOfText(text_, font_, gfx::Size(size.width > 0 ? size.width : 0, 0),
                             lineBreakMode_, numberOfLines_);
}

gfx::TextLayout Label::layoutForRect(const gfx::Rect& rect) const {
  return keptLayoutForRect(rect);
}

// The returned reference points into keptLayout_, so it holds only until the next rebuild or
// forgetLayout. layoutForRect hands out a copy instead.
const gfx::TextLayout& Label::keptLayoutForRect(const gfx::Rect& rect) const {
  std::shared_ptr<gfx::TextMeasurer> current = gfx::TextMeasurer::currentShared();
  const double boundsWidth = bounds().width();
  if (keptLayout_ && keptLayout_->rect == rect && keptLayout_->boundsWidth == boundsWidth &&
      keptLayout_->measurer == current) {
    return keptLayout_->layout;
  }
  auto& measurer = *current;
  gfx::Font font = effectiveFont();
  gfx::TextLayoutOptions options;
  options.constraint = gfx::Size(rect.width(), 0);
  options.lineBreakMode = lineBreakMode_;
  options.alignment = alignment_;
  // Only the lines that fit the rect are shown.
  double lineHeight = measurer.lineHeight(font);
  // The 1e-9 keeps a height that is an exact multiple of the line height from losing a line to
  // rounding. A height of 50 with 20-point lines gives 2, and a rect lower than one line still
  // gives 1.
  int fitting = lineHeight > 0 ? std::max(1, int(std::floor(rect.height() / lineHeight + 1e-9)))
                               : 1;
  options.maxLines = numberOfLines_ == 0 ? fitting : std::min(numberOfLines_, fitting);
  options.multiline = numberOfLines_ != 1;
  if (numberOfLines_ == 1) options.maxLines = 1;
  gfx::TextLayout layout = measurer.layout(text_, font, options);
  keptLayout_ = std::make_unique<KeptLayout>(
      KeptLayout{rect, boundsWidth, std::move(current), std::move(layout)});
  return keptLayout_->layout;
}

void Label::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  // Lays out for the whole bounds, not the rect passed in, so a partial redraw neither moves nor
  // rewraps the text.
  drawTextInRect(context, bounds());
}

void Label::drawTextInRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  if (text_.empty()) return;
  const gfx::TextLayout& layout = keptLayoutForRect(rect);
  gfx::Point origin(rect.minX(), rect.minY() + (rect.height() - layout.size().height) / 2);
  gfx::Color color = highlighted_ && hasHighlightedTextColor_ ? highlightedTextColor_ : textColor_;
  // Only the text is dimmed; the shadow below keeps its own colour.
  if (!enabled_) color = color.withAlpha(color.alpha() * 0.44);
  if (!shadowColor_.isClear()) {
    layout.draw(context, gfx::Point(origin.x + shadowOffset_.width, origin.y + shadowOffset_.height),
                shadowColor_);
  }
  layout.draw(context, origin, color);
}

}  // namespace ui
