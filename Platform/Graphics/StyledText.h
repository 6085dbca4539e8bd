// A styled text: a list of StyledNode (runs, line breaks, links, pictures, styled elements),
// laid out line by line at a width, measured and drawn from the same layout.
//
//   auto text = gfx::StyledText::make({gfx::StyledNode::makeText("hi "), picture, mention});
//   text->setFont(gfx::Font::systemFont(14));
//   text->setWidth(200);
//   text->setMaxnumOfLines(2);          // 0: no limit
//   double h = text->height();          // the layout's height, rounded up to a whole point
//   text->draw(context, {10, 10}, gfx::Color::black());
//
// Layout. A text that is one plain run is laid out by the text measurer in one step. Otherwise
// runs are placed left to right and wrap at word boundaries (a word that does not fit after
// other content moves to the next line; a word wider than a line breaks between characters),
// a line break or "\n" ends a line, a picture that does not fit after other content starts a
// new line. Parts of a line sit on its bottom edge; a line is as tall as its tallest part. An
// element's style (its class in the style sheet, state 0) gives the font and colour of its
// runs and the room its margin and padding take. With a line limit, layout stops where a line
// past the limit would begin, and the node list is cut behind the top-level node where it
// stopped (the text keeps the shorter list).
//
// Drawing. Text without a colour of its own takes the colour passed to draw(); links take the
// style sheet's link colour. A picture is drawn fitted into its frame; a picture node without a
// picture asks the text's host (whichLable) to show it over the frame. With a limit of one
// line, frames are drawn in order while their summed width stays within maxWith.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/TextTypes.h"

namespace gfx {

class GraphicsContext;
class StyleSheet;
class StyledNode;

// One laid-out part: a run of text on one line (a text or link node, or part of one), or a
// picture. An element that wraps over lines has a part on each line.
struct StyledFrame {
  enum class Kind { Text, Image };
  Kind kind = Kind::Text;
  StyledNode* node = nullptr;     // the text, link or image node
  StyledNode* element = nullptr;  // the innermost element around it, or null
  std::size_t topIndex = 0;       // index of the top-level node it belongs to
  int line = 0;
  Rect rect;
  std::string text;
  Font font;
  std::optional<Color> color;  // the element style's colour, when it gives one
  bool link = false;
};

class StyledText : public base::Object {
  BASE_DECLARE_CLASS(StyledText)

 public:
  // The view that shows the text: places the pictures the text cannot draw itself.
  class Host {
   public:
    virtual ~Host() = default;
    // `frame` is in the coordinates the text was drawn in.
    virtual void refreshPartWithFrame(const StyledFrame& frame) = 0;
  };

  StyledText();
  explicit StyledText(std::vector<std::shared_ptr<StyledNode>> nodes);
  ~StyledText() override;
  static std::shared_ptr<StyledText> make(std::vector<std::shared_ptr<StyledNode>> nodes);

  const std::vector<std::shared_ptr<StyledNode>>& rootNodes() const { return nodes_; }
  // Every node's text in order (a line break is "\n").
  std::string plainText() const;

  double width() const { return width_; }
  void setWidth(double width);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  // Null: the global style sheet.
  void setStyleSheet(std::shared_ptr<StyleSheet> sheet);
  std::shared_ptr<StyleSheet> styleSheet() const;

  double maxnumOfLines() const { return maxnumOfLines_; }
  void setMaxnumOfLines(double lines);
  double maxWith() const { return maxWith_; }
  void setMaxWith(double width) { maxWith_ = width; }
  double firstLineWith() const { return firstLineWith_; }
  void setFirstLineWith(double width) { firstLineWith_ = width; }
  Host* whichLable() const { return host_; }
  void setWhichLable(Host* host) { host_ = host; }

  void setNeedsLayout() { needsLayout_ = true; }
  void layoutIfNeeded();
  // The laid-out height rounded up to a whole point (0 for no nodes).
  double height();
  // The widest line.
  double layoutWidth();
  const std::vector<StyledFrame>& frames();
  // True when the last layout stopped at the line limit.
  bool isTruncated() const { return truncated_; }

  // The frame under `point` (layout coordinates), or null.
  const StyledFrame* hitTest(const Point& point);
  // The summed width of the laid-out frames, or maxWith once the sum passes it.
  double calculateFirstLineWith();

  // Draws `element`'s frames in the given control state of its class (1: highlighted).
  void setElementState(const StyledNode* element, int state);

  void draw(GraphicsContext& context, Point origin, const Color& textColor);

 private:
  class Layout;
  void layout();

  std::vector<std::shared_ptr<StyledNode>> nodes_;
  std::shared_ptr<StyleSheet> sheet_;
  double width_ = 0;
  Font font_;
  TextAlignment alignment_ = TextAlignment::Left;
  double maxnumOfLines_ = 0;
  double maxWith_ = 0;
  double firstLineWith_ = 0;
  Host* host_ = nullptr;

  bool needsLayout_ = true;
  std::vector<StyledFrame> frames_;
  double height_ = 0;
  double layoutWidth_ = 0;
  bool truncated_ = false;
  const StyledNode* stateElement_ = nullptr;
  int elementState_ = 0;
};

}  // namespace gfx
