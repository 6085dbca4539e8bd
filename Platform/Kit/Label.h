// ui::Label: read-only text. Measurement (sizeThatFits) and drawing both go through
// gfx::TextMeasurer::current(), so a height computed by a list's class-side rule and the
// label that later shows the text agree exactly.
//
// Defaults follow the phone: system font 17, black text, left aligned, one line, tail
// truncation, clear background, no user interaction.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/View.h"

namespace gfx {
class TextLayout;
}

namespace ui {

class Label : public View {
  BASE_DECLARE_CLASS(Label)

 public:
  Label();
  explicit Label(const gfx::Rect& frame);
  ~Label() override;

  static std::shared_ptr<Label> create(const gfx::Rect& frame = gfx::Rect());

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const gfx::Font& font() const { return font_; }
  void setFont(const gfx::Font& font);
  const gfx::Color& textColor() const { return textColor_; }
  void setTextColor(const gfx::Color& color);
  // Used while highlighted when set; otherwise the text colour is kept.
  const gfx::Color& highlightedTextColor() const { return highlightedTextColor_; }
  void setHighlightedTextColor(const gfx::Color& color);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  gfx::TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(gfx::TextAlignment alignment);
  // 0 = as many lines as the bounds hold.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  gfx::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(gfx::LineBreakMode mode);
  // A shadow is drawn when its colour is not clear.
  const gfx::Color& shadowColor() const { return shadowColor_; }
  void setShadowColor(const gfx::Color& color);
  gfx::Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(const gfx::Size& offset);

  // One-line labels whose text is wider than the bounds shrink the font, in 0.5 pt steps,
  // down to minimumFontSize (the font is never changed, only the drawing size).
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool on);
  double minimumFontSize() const { return minimumFontSize_; }
  void setMinimumFontSize(double size);
  // The font the text is drawn with at the current width (after shrinking).
  gfx::Font effectiveFont() const;

  // One line: the natural size of the text. Several lines: wrapped at size.width (<= 0:
  // unbounded), at most numberOfLines lines. An empty text is 0 x 0.
  gfx::Size sizeThatFits(const gfx::Size& size) const override;

  // The laid-out text for `rect` (what drawTextInRect draws). The label keeps the last one
  // until its text, font, width or text attributes change.
  gfx::TextLayout layoutForRect(const gfx::Rect& rect) const;

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
  // Draws the text vertically centred in `rect`; subclasses inset the rect.
  virtual void drawTextInRect(gfx::GraphicsContext& context, const gfx::Rect& rect);

 private:
  std::string text_;
  gfx::Font font_ = gfx::Font::systemFont(17);
  gfx::Color textColor_ = gfx::Color::black();
  gfx::Color highlightedTextColor_;
  bool hasHighlightedTextColor_ = false;
  bool highlighted_ = false;
  bool enabled_ = true;
  gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
  int numberOfLines_ = 1;
  gfx::LineBreakMode lineBreakMode_ = gfx::LineBreakMode::TruncateTail;
  gfx::Color shadowColor_;
  gfx::Size shadowOffset_{0, -1};
  bool adjustsFontSize_ = false;
  double minimumFontSize_ = 0;

  struct KeptLayout;
  const gfx::TextLayout& keptLayoutForRect(const gfx::Rect& rect) const;
  void forgetLayout();
  mutable std::unique_ptr<KeptLayout> keptLayout_;
};

}  // namespace ui
