/*
 * Shows and measures styled text. Markup is parsed into a tree of nodes, and setHtml copies the
 * style of the first classed element onto the label before handing the text over. The text object
 * carries its own width limit, so drawing and first-line measuring write the label's width into it
 * beforehand. The static height functions go through measure, which lays the text out in a
 * throwaway label.
 */
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"

#include <memory>
#include <utility>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StyleSheet.h"
#include "Platform/Graphics/StyledNode.h"
#include "Toolkit/TTStyledTextParser.h"
#include "UI/Common/Views/TTTabrinStyledTextParser.h"
#include "UI/Common/Views/TextTestStyleSheet.h"

BASE_REGISTER_CLASS(TTTabrinStyledTextLabel, TTStyledTextLabel)

namespace {

// The class of the first styled element, depth first.
std::string firstClass(const std::vector<std::shared_ptr<gfx::StyledNode>>& nodes) {
  for (const auto& node : nodes) {
    if (!node || !node->isElement()) continue;
    // An element's own class wins over its children's, and its children are searched before its
    // next sibling, so an unclassed wrapper around a classed span yields the span's class.
    if (!node->className.empty()) return node->className;
    std::string inner = firstClass(node->children);
    if (!inner.empty()) return inner;
  }
  return {};
}

}  // namespace

// Delegates so that a label made without a frame also goes through the style sheet check.
TTTabrinStyledTextLabel::TTTabrinStyledTextLabel() : TTTabrinStyledTextLabel(gfx::Rect()) {}

TTTabrinStyledTextLabel::TTTabrinStyledTextLabel(const gfx::Rect& frame) : TTStyledTextLabel(frame) {
  // The app's sheet goes in unless it already is the global one: row heights make a label for
  // every measure, and a sheet of its own each time would be built only to be thrown away.
  if (!std::dynamic_pointer_cast<TextTestStyleSheet>(gfx::StyleSheet::globalStyleSheet()))
    gfx::StyleSheet::setGlobalStyleSheet(base::make<TextTestStyleSheet>());
}

TTTabrinStyledTextLabel::~TTTabrinStyledTextLabel() = default;

std::shared_ptr<TTTabrinStyledTextLabel> TTTabrinStyledTextLabel::create(const gfx::Rect& frame) {
  return base::make<TTTabrinStyledTextLabel>(frame);
}

std::shared_ptr<gfx::StyledText> TTTabrinStyledTextLabel::textFromXHTML(std::string_view markup) {
  return textFromXHTML(markup, true, true);
}

std::shared_ptr<gfx::StyledText> TTTabrinStyledTextLabel::textFromXHTML(std::string_view markup, bool lineBreaks,
                                                                        bool urls) {
  // The app's parser, so that an <img> of an emoji or an app picture shows that picture.
  auto parser = base::make<TTTabrinStyledTextParser>();
  parser->parseLineBreaks = lineBreaks;
  parser->parseURLs = urls;
  if (!parser->parseXHTML(markup)) return nullptr;
  return gfx::StyledText::make(parser->rootNodes());
}

void TTTabrinStyledTextLabel::setHtml(const std::string& markup) {
  // The source is stored first, so html() returns it even when the markup fails to parse and
  // setText receives null.
  setContentStr(markup);
  auto text = textFromXHTML(markup);
  if (text) {
    const std::string cls = firstClass(text->rootNodes());
    if (const gfx::TextStyle* style =
            cls.empty() ? nullptr : gfx::StyleSheet::globalStyleSheet()->style(cls, 0)) {
      // Only the properties the style sets are copied; the others stay as the label had them.
      if (style->font) setFont(*style->font);
      if (style->color) setTextColor(*style->color);
      if (style->alignment) setTextAlignment(*style->alignment);
    }
  }
  setText(std::move(text));
}

std::string TTTabrinStyledTextLabel::plainText() const { return text() ? text()->plainText() : ""; }

void TTTabrinStyledTextLabel::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  const auto& styled = text();
  if (!styled) return;
  syncTextWidth();
  styled->setMaxWith(frame().width());
  styled->setMaxnumOfLines(maxnumOfLines());
  styled->draw(context, gfx::Point(rect.minX() + contentInset().left, rect.minY() + contentInset().top),
               fillColor());
}

double TTTabrinStyledTextLabel::calculateFirstLineWith() {
  const auto& styled = text();
  if (!styled) return 1;
  styled->setMaxWith(frame().width());
  styled->setWidth(frame().width());
  const double width = styled->calculateFirstLineWith();
  // The bare width is stored and the caller gets one more: a first line of 120 stores 120 and
  // returns 121. Without a text the result is 1 and nothing is stored.
  setFirstLineWith(width);
  return width + 1;
}

double TTTabrinStyledTextLabel::measure(std::shared_ptr<gfx::StyledText> text, double width,
                                        double fontSize, int maxLines) {
  auto label = create(gfx::Rect(0, 0, width, 0));
  label->setMaxnumOfLines(maxLines);
  label->setFont(gfx::Font::systemFont(fontSize));
  if (!text) return 0;
  label->setText(text);
  // Called for the layout it does on the text; the returned size is dropped and the height is read
  // from the text itself.
  label->sizeThatFits(label->bounds().size);
  return text->height();
}

double TTTabrinStyledTextLabel::getContentViewHeightWithContent(
    std::string_view content, double constraintWidth, double fontSize, int maxLines,
    bool isMePublish, const TTTabrinStyledText::Gifts& gifts) {
  // Empty content parses to null, which measure turns into 0. Line breaks count towards the
  // height, while links are not parsed.
  return measure(TTTabrinStyledText::textFromTabrinText(content, true, false, isMePublish, gifts),
                 constraintWidth, fontSize, maxLines);
}

double TTTabrinStyledTextLabel::getContentViewHeightWithXHTML(std::string_view xhtml,
                                                              double constraintWidth,
                                                              double fontSize, int maxLines) {
  // Malformed markup gives null and therefore a height of 0.
  return measure(textFromXHTML(xhtml), constraintWidth, fontSize, maxLines);
}
