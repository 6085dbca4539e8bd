// A view that shows a styled text (gfx::StyledText): laid out at the label's width less its
// insets, with an optional line limit, drawn in the label's text colour, the whole text in the
// highlighted colour while the label is highlighted.
//
// Pictures the text cannot draw itself (paths on the download host) get one image view each,
// created the first time the text is drawn and reused by later drawings; a new text removes
// them. The picture is loaded from "<download host>/<path>"; its place stays empty until then.
//
// Touches: a touch that begins on an element whose class contains ":" (a mention) highlights it
// in the class's highlighted style and keeps the touch; lifting the finger runs the element's
// default action, and the highlight goes 0.5 s later (0.1 s after a move or a cancel, after
// which a lifted finger runs nothing). Every other touch is passed on to the next responder.
// With preHitTest on, a point over no laid-out part of the text is not the label's at all.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/View.h"

namespace gfx {
class StyledNode;
}
namespace ui {
class ImageView;
}

class TTStyledTextLabel : public ui::View, public gfx::StyledText::Host {
  BASE_DECLARE_CLASS(TTStyledTextLabel)

 public:
  TTStyledTextLabel();
  explicit TTStyledTextLabel(const gfx::Rect& frame);
  ~TTStyledTextLabel() override;

  const std::shared_ptr<gfx::StyledText>& text() const { return text_; }
  // Nothing when `text` is the one shown already.
  virtual void setText(std::shared_ptr<gfx::StyledText> text);

  const std::string& contentStr() const { return contentStr_; }
  void setContentStr(std::string content) { contentStr_ = std::move(content); }

  const gfx::Font& font() const { return font_; }
  void setFont(const gfx::Font& font);
  gfx::TextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(gfx::TextAlignment alignment);
  // Unset: the style sheet's text colour (taken and kept the first time it is asked).
  gfx::Color textColor();
  void setTextColor(const gfx::Color& color);
  std::optional<gfx::Color> highlightedTextColor() const { return highlightedTextColor_; }
  void setHighlightedTextColor(const gfx::Color& color) { highlightedTextColor_ = color; }
  bool highlighted() const { return highlighted_; }
  void setHighlighted(bool on);
  const gfx::EdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(const gfx::EdgeInsets& inset);

  double firstLineWith() const { return firstLineWith_; }
  void setFirstLineWith(double width) { firstLineWith_ = width; }
  double maxWith() const { return maxWith_; }
  void setMaxWith(double width) { maxWith_ = width; }
  double maxnumOfLines() const { return maxnumOfLines_; }
  void setMaxnumOfLines(double lines) { maxnumOfLines_ = lines; }
  bool preHitTest() const { return preHitTest_; }
  void setPreHitTest(bool on) { preHitTest_ = on; }

  // The element under the finger, while one is highlighted.
  const std::shared_ptr<gfx::StyledNode>& highlightedNode() const { return highlightedNode_; }
  // Null clears the highlight.
  void setHighlightedFrame(const gfx::StyledFrame* frame);
  // The image views placed for remote pictures, one per picture node.
  std::size_t remoteImageViewCount() const { return remoteViews_.size(); }

  void layoutSubviews() override;
  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  ui::View* hitTest(const gfx::Point& point) override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

  void touchesBegan(const ui::TouchSet& touches) override;
  void touchesMoved(const ui::TouchSet& touches) override;
  void touchesEnded(const ui::TouchSet& touches) override;
  void touchesCancelled(const ui::TouchSet& touches) override;

  void refreshPartWithFrame(const gfx::StyledFrame& frame) override;

 protected:
  void frameDidChange() override;
  // The fill colour a drawing uses: the highlighted text colour while highlighted (when set),
  // else the text colour.
  gfx::Color fillColor();
  // The text is laid out at the label's width less its insets (set before every measurement and
  // drawing, so a label drawn before any layout pass still wraps).
  void syncTextWidth() const;

 private:
  const gfx::StyledFrame* frameAt(const ui::TouchSet& touches);
  void clearHighlightAfter(double delay);
  void removeRemoteImageViews();

  std::string contentStr_;
  std::shared_ptr<gfx::StyledText> text_;
  std::optional<gfx::Color> textColor_;
  std::optional<gfx::Color> highlightedTextColor_;
  gfx::Font font_;
  gfx::TextAlignment textAlignment_ = gfx::TextAlignment::Left;
  gfx::EdgeInsets contentInset_;
  bool highlighted_ = false;
  std::shared_ptr<gfx::StyledNode> highlightedNode_;
  double firstLineWith_ = 0;
  double maxWith_ = 0;
  double maxnumOfLines_ = 0;
  bool traceEvent_ = false;
  bool preHitTest_ = false;
  struct RemoteImage {
    std::shared_ptr<gfx::StyledNode> node;  // held, so its address names it while the view lives
    std::shared_ptr<ui::ImageView> view;
  };
  std::map<const gfx::StyledNode*, RemoteImage> remoteViews_;
};
