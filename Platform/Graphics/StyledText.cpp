#include "Platform/Graphics/StyledText.h"

#include <glib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/PangoSupport.h"
#include "Platform/Graphics/StyleSheet.h"
#include "Platform/Graphics/StyledNode.h"
#include "Platform/Graphics/TextMeasurer.h"

namespace gfx {

BASE_REGISTER_CLASS(StyledText, base::Object)

namespace {

bool isWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x80 && c != ' ' && c != '\t' && c != '\n';
}

// The size of the first prefix a long run is laid out from (see Layout::firstLines).
constexpr std::size_t kFirstProbe = 256;

// The first character boundary of valid UTF-8 `text` at or after `from` that follows neither
// white space nor a mark (white space hangs at a line's end and a mark may cling to it, so a
// prefix ending in either measures apart from the whole); the text's size if there is none.
std::size_t prefixEnd(std::string_view text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    const char* last = g_utf8_find_prev_char(text.data(), text.data() + at);
    if (last == nullptr) continue;
    const gunichar cp = g_utf8_get_char(last);
    if (!g_unichar_isspace(cp) && !g_unichar_ismark(cp)) return at;
  }
  return text.size();
}

double alignmentFactor(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Center:
      return 0.5;
    case TextAlignment::Right:
      return 1;
    default:
      return 0;
  }
}

Rect fitted(const Rect& frame, Size picture) {
  if (picture.width <= 0 || picture.height <= 0) return frame;
  const double scale = std::min(frame.width() / picture.width, frame.height() / picture.height);
  const double w = picture.width * scale;
  const double h = picture.height * scale;
  return Rect(frame.minX() + (frame.width() - w) / 2, frame.minY() + (frame.height() - h) / 2, w, h);
}

}  // namespace

// One pass over the node list.
class StyledText::Layout {
 public:
  Layout(StyledText& text, TextMeasurer& measurer, const StyleSheet& sheet)
      : text_(text), m_(measurer), sheet_(sheet) {
    maxLines_ = text.maxnumOfLines_ >= 1 ? static_cast<int>(text.maxnumOfLines_) : INT_MAX;
    bounded_ = text.width_ > 0;
  }

  void run() {
    auto& nodes = text_.nodes_;
    for (std::size_t i = 0; i < nodes.size() && !stop_; ++i) {
      top_ = i;
      if (nodes[i]) place(*nodes[i], nullptr, text_.font_, std::nullopt);
      if (stop_) {
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i) + 1, nodes.end());
        text_.truncated_ = true;
      }
    }
    if (lineStart_ < frames_.size()) finishLine();
    // A float may reach below the last line.
    top_y_ = std::max(top_y_, floatBottom_);
    text_.height_ = std::ceil(top_y_ - 1e-6);
    text_.layoutWidth_ = widest_;
    text_.frames_ = std::move(frames_);
  }

 private:
  void place(StyledNode& node, StyledNode* element, const Font& font,
             const std::optional<Color>& color) {
    if (stop_) return;
    switch (node.kind()) {
      case StyledNode::Kind::Text:
      case StyledNode::Kind::Link: {
        std::string_view rest = node.text;
        while (!stop_) {
          const std::size_t newline = rest.find('\n');
          placeRun(rest.substr(0, newline), node, element, font, color);
          if (newline == std::string_view::npos) break;
          newLine();
          rest.remove_prefix(newline + 1);
        }
        break;
      }
      case StyledNode::Kind::LineBreak:
        newLine();
        break;
      case StyledNode::Kind::Image: {
        const Size size = node.imageSize;
        if (bounded_ && x_ > 0 && x_ + size.width > text_.width_) newLine();
        if (stop_) return;
        StyledFrame frame;
        frame.kind = StyledFrame::Kind::Image;
        frame.node = &node;
        frame.element = element;
        frame.topIndex = top_;
        frame.line = lines_;
        frame.rect = Rect(x_, 0, size.width, size.height);
        frames_.push_back(std::move(frame));
        x_ += size.width;
        break;
      }
      case StyledNode::Kind::Element: {
        const TextStyle* style = sheet_.style(node.className, 0);
        Font inner = style && style->font ? *style->font : font;
        std::optional<Color> innerColor = style && style->color ? style->color : color;
        if (style && style->floatLeft && bounded_) {
          placeFloat(node, *style, inner, innerColor);
          break;
        }
        if (style) x_ += style->margin.left + style->padding.left;
        for (const auto& child : node.children) {
          if (child) place(*child, &node, inner, innerColor);
          if (stop_) return;
        }
        if (style) x_ += style->padding.right + style->margin.right;
        break;
      }
    }
  }

  void placeRun(std::string_view run, StyledNode& node, StyledNode* element, const Font& font,
                const std::optional<Color>& color) {
    // A prefix measures as the whole run does only if the run is valid UTF-8 without control
    // characters (text that is shaped whole or measured as it stands either way).
    const bool prefixes =
        bounded_ && run.size() > kFirstProbe && PangoSupport::shapesAsMeasured(run, false);
    while (!run.empty() && !stop_) {
      std::size_t end = run.size();
      std::string shown;
      if (bounded_) {
        const double avail = text_.width_ - x_;
        if (avail <= 0.01) {
          newLine();
          continue;
        }
        // Only a first line that is not the layout's last tells where the run breaks: the last
        // line of a cut layout stands for the whole rest of the run.
        const TextLayout line = firstLines(run, prefixes, font, avail);
        if (line.lines().empty()) return;
        end = std::max<std::size_t>(line.lines().front().end, 1);
        shown = line.lines().front().text;
        if (shown.empty() && end < run.size()) {
          // Only spaces fit: they end the line, and a new line does not begin with them.
          run.remove_prefix(end);
          if (x_ > 0) newLine();
          continue;
        }
        const bool midWord = end < run.size() && isWordByte(run[end - 1]) && isWordByte(run[end]);
        // Nothing of the run fits after other content: it starts the next line.
        const bool overflows = m_.widthOfRun(shown, font) > avail + 0.01;
        if (x_ > 0 && (overflows || (end < run.size() && midWord))) {
          newLine();
          continue;
        }
      }
      if (!bounded_) shown = std::string(run);
      StyledFrame frame;
      frame.kind = StyledFrame::Kind::Text;
      frame.node = &node;
      frame.element = element;
      frame.topIndex = top_;
      frame.line = lines_;
      frame.text = shown;
      frame.font = font;
      frame.color = color;
      frame.link = node.kind() == StyledNode::Kind::Link;
      frame.rect = Rect(x_, 0, m_.widthOfRun(shown, font), m_.lineHeight(font));
      frames_.push_back(std::move(frame));
      if (end >= run.size()) {
        x_ += m_.widthOfRun(run, font);
        return;
      }
      newLine();
      run.remove_prefix(end);
    }
  }

  // The first line of `run` at `avail`, as a layout whose first line is not its last. Laying
  // out the whole rest of a long run for each of its lines costs the square of its length, so
  // a long run is laid out from a prefix, doubled until it holds two whole lines and the start
  // of a third with a few characters beyond it: line breaks, clusters and shaping look only
  // that far ahead, so the first line is the one the whole run gives.
  TextLayout firstLines(std::string_view run, bool prefixes, const Font& font, double avail) {
    TextLayoutOptions options;
    options.constraint = Size(avail, 0);
    options.maxLines = 2;
    if (!prefixes) return m_.layout(run, font, options);
    options.maxLines = 3;
    constexpr std::size_t kLookAhead = 32;
    for (std::size_t probe = kFirstProbe; probe < run.size(); probe *= 2) {
      const std::size_t cut = prefixEnd(run, probe);
      if (cut >= run.size()) break;
      TextLayout layout = m_.layout(run.substr(0, cut), font, options);
      if (layout.lines().size() >= 3 && layout.lines()[2].start + kLookAhead <= cut) return layout;
    }
    options.maxLines = 2;
    return m_.layout(run, font, options);
  }

  // A floated element: its content laid out as a block of its own (as narrow as its widest
  // line), put at the left edge of a line of its own inside its margin; the lines beside it
  // begin at its right margin until one begins below its bottom margin.
  void placeFloat(StyledNode& element, const TextStyle& style, const Font& font,
                  const std::optional<Color>& color) {
    if (x_ > lineLeft() || lineStart_ < frames_.size()) newLine();
    if (stop_) return;
    const double left = x_ + style.margin.left + style.padding.left;
    const double top = top_y_ + style.margin.top + style.padding.top;
    auto block = StyledText::make(element.children);
    block->setFont(font);
    block->setStyleSheet(text_.styleSheet());
    block->setWidth(std::max(1.0, text_.width_ - left - style.padding.right - style.margin.right));
    for (StyledFrame frame : block->frames()) {
      frame.rect = frame.rect.offsetBy(left, top);
      if (!frame.element) frame.element = &element;
      if (!frame.color) frame.color = color;
      frame.topIndex = top_;
      frame.line += lines_;
      frames_.push_back(std::move(frame));
    }
    // The block's frames are placed: the lines beside it leave them alone.
    lineStart_ = frames_.size();
    floatRight_ = left + block->layoutWidth() + style.padding.right + style.margin.right;
    floatBottom_ = top + block->height() + style.padding.bottom + style.margin.bottom;
    widest_ = std::max(widest_, left + block->layoutWidth());
    x_ = floatRight_;
  }

  // Where a new line begins: beside a float while the line starts above its bottom.
  double lineLeft() const { return top_y_ < floatBottom_ - 1e-6 ? floatRight_ : 0; }

  void finishLine() {
    double height = 0;
    double right = 0;
    for (std::size_t i = lineStart_; i < frames_.size(); ++i) {
      height = std::max(height, frames_[i].rect.height());
      right = std::max(right, frames_[i].rect.maxX());
    }
    if (lineStart_ == frames_.size()) height = m_.lineHeight(text_.font_);
    TextAlignment alignment = text_.alignment_;
    if (lineStart_ < frames_.size() && frames_[lineStart_].element) {
      const TextStyle* style = sheet_.style(frames_[lineStart_].element->className, 0);
      if (style && style->alignment) alignment = *style->alignment;
    }
    const double offset =
        bounded_ ? std::max(0.0, text_.width_ - right) * alignmentFactor(alignment) : 0;
    for (std::size_t i = lineStart_; i < frames_.size(); ++i) {
      Rect& r = frames_[i].rect;
      r = Rect(r.minX() + offset, top_y_ + height - r.height(), r.width(), r.height());
    }
    widest_ = std::max(widest_, right);
    top_y_ += height;
    lineStart_ = frames_.size();
  }

  // Ends the current line; stops the layout when the next one would pass the limit.
  void newLine() {
    finishLine();
    ++lines_;
    x_ = lineLeft();
    if (lines_ >= maxLines_) stop_ = true;
  }

  StyledText& text_;
  TextMeasurer& m_;
  const StyleSheet& sheet_;
  std::vector<StyledFrame> frames_;
  std::size_t lineStart_ = 0;
  std::size_t top_ = 0;
  int lines_ = 0;
  int maxLines_ = INT_MAX;
  bool bounded_ = false;
  bool stop_ = false;
  double x_ = 0;
  double top_y_ = 0;
  double widest_ = 0;
  double floatRight_ = 0;
  double floatBottom_ = 0;
};

StyledText::StyledText() = default;
StyledText::StyledText(std::vector<std::shared_ptr<StyledNode>> nodes) : nodes_(std::move(nodes)) {}
StyledText::~StyledText() = default;

std::shared_ptr<StyledText> StyledText::make(std::vector<std::shared_ptr<StyledNode>> nodes) {
  return base::make<StyledText>(std::move(nodes));
}

std::string StyledText::plainText() const {
  std::string out;
  for (const auto& node : nodes_) {
    if (node) out += node->plainText();
  }
  return out;
}

void StyledText::setWidth(double width) {
  if (width_ == width) return;
  width_ = width;
  needsLayout_ = true;
}

void StyledText::setFont(const Font& font) {
  if (font_ == font && font_.name() == font.name()) return;
  font_ = font;
  needsLayout_ = true;
}

void StyledText::setTextAlignment(TextAlignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  needsLayout_ = true;
}

void StyledText::setStyleSheet(std::shared_ptr<StyleSheet> sheet) {
  sheet_ = std::move(sheet);
  needsLayout_ = true;
}

std::shared_ptr<StyleSheet> StyledText::styleSheet() const {
  return sheet_ ? sheet_ : StyleSheet::globalStyleSheet();
}

void StyledText::setMaxnumOfLines(double lines) {
  if (maxnumOfLines_ == lines) return;
  maxnumOfLines_ = lines;
  needsLayout_ = true;
}

void StyledText::layoutIfNeeded() {
  if (!needsLayout_) return;
  needsLayout_ = false;
  layout();
}

double StyledText::height() {
  layoutIfNeeded();
  return height_;
}

double StyledText::layoutWidth() {
  layoutIfNeeded();
  return layoutWidth_;
}

const std::vector<StyledFrame>& StyledText::frames() {
  layoutIfNeeded();
  return frames_;
}

void StyledText::layout() {
  frames_.clear();
  height_ = 0;
  layoutWidth_ = 0;
  truncated_ = false;
  TextMeasurer& measurer = TextMeasurer::current();
  // One plain run: the measurer's own wrapping, so the height equals a plain label's.
  if (nodes_.size() == 1 && nodes_.front() && nodes_.front()->kind() == StyledNode::Kind::Text) {
    StyledNode& node = *nodes_.front();
    TextLayoutOptions options;
    options.constraint = Size(width_, 0);
    options.maxLines = maxnumOfLines_ >= 1 ? static_cast<int>(maxnumOfLines_) : 0;
    options.alignment = alignment_;
    const TextLayout laid = measurer.layout(node.text, font_, options);
    int index = 0;
    for (const TextLine& line : laid.lines()) {
      StyledFrame frame;
      frame.node = &node;
      frame.line = index++;
      frame.rect = line.rect;
      frame.text = line.text;
      frame.font = font_;
      frames_.push_back(std::move(frame));
    }
    height_ = std::ceil(laid.size().height - 1e-6);
    layoutWidth_ = laid.size().width;
    truncated_ = laid.isTruncated();
    return;
  }
  const auto sheet = styleSheet();
  Layout(*this, measurer, *sheet).run();
}

const StyledFrame* StyledText::hitTest(const Point& point) {
  for (const StyledFrame& frame : frames()) {
    if (frame.rect.contains(point)) return &frame;
  }
  return nullptr;
}

double StyledText::calculateFirstLineWith() {
  double sum = 0;
  bool oneLine = true;
  double left = 0;
  double right = 0;
  for (const StyledFrame& frame : frames()) {
    sum += frame.rect.width();
    if (sum > maxWith_) {
      firstLineWith_ = maxWith_;
      return maxWith_;
    }
    if (frame.line > 0) oneLine = false;
    left = &frame == &frames().front() ? frame.rect.minX() : std::min(left, frame.rect.minX());
    right = std::max(right, frame.rect.maxX());
  }
  // A line's frames leave out the blanks that end a run ("a " before a styled run): the line
  // is as wide as it reaches, so a box of that width holds it without wrapping.
  if (oneLine && !frames().empty()) sum = std::min(std::max(sum, right - left), maxWith_);
  firstLineWith_ = sum;
  return sum;
}

void StyledText::setElementState(const StyledNode* element, int state) {
  stateElement_ = state == 0 ? nullptr : element;
  elementState_ = state;
}

void StyledText::draw(GraphicsContext& context, Point origin, const Color& textColor) {
  layoutIfNeeded();
  const auto sheet = styleSheet();
  double drawn = 0;
  for (const StyledFrame& frame : frames_) {
    if (maxnumOfLines_ == 1) {
      if (drawn + frame.rect.width() > maxWith_) break;
      drawn += frame.rect.width();
    }
    const Rect rect = frame.rect.offsetBy(origin.x, origin.y);
    const TextStyle* style = nullptr;
    if (frame.element) {
      const int state = frame.element == stateElement_ ? elementState_ : 0;
      style = sheet->style(frame.element->className, state);
    }
    if (style && style->hasBox()) {
      const Rect box(rect.minX() + style->inset.left, rect.minY() + style->inset.top,
                     rect.width() - style->inset.left - style->inset.right,
                     rect.height() - style->inset.top - style->inset.bottom);
      if (style->shadowColor) {
        context.setFillColor(style->shadowColor->withAlpha(0.5));
        context.beginPath();
        context.addRoundedRect(box.offsetBy(style->shadowOffset.width, style->shadowOffset.height),
                               style->cornerRadius);
        context.fillPath();
      }
      context.beginPath();
      context.addRoundedRect(box, style->cornerRadius);
      if (style->fill) {
        context.setFillColor(*style->fill);
        context.fillPath();
      }
      if (style->borderColor && style->borderWidth > 0) {
        context.beginPath();
        context.addRoundedRect(box, style->cornerRadius);
        context.setStrokeColor(*style->borderColor);
        context.setLineWidth(style->borderWidth);
        context.strokePath();
      }
    }
    if (frame.kind == StyledFrame::Kind::Text) {
      Color color = textColor;
      if (frame.link) {
        color = sheet->linkTextColor();
      } else if (style && style->color) {
        color = *style->color;
      } else if (frame.color) {
        color = *frame.color;
      }
      context.drawTextLine(frame.text, rect.origin, frame.font, color);
    } else if (frame.node && frame.node->image) {
      context.save();
      context.clipToRect(rect);
      context.drawImage(*frame.node->image, fitted(rect, frame.node->image->size()));
      context.restore();
    } else if (host_) {
      StyledFrame placed = frame;
      placed.rect = rect;
      host_->refreshPartWithFrame(placed);
    }
  }
}

}  // namespace gfx
