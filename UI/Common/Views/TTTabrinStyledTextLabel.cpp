#include "UI/Common/Views/TTTabrinStyledTextLabel.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"

BASE_REGISTER_CLASS(TTTabrinStyledTextLabel, ui::Label)

namespace {

constexpr std::size_t kMaxMarkup = 64 * 1024;
constexpr int kMaxDepth = 64;

std::string attribute(const xmlNode* node, const char* name) {
  std::string out;
  if (xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name))) {
    out = reinterpret_cast<const char*>(value);
    xmlFree(value);
  }
  return out;
}

void walk(const xmlNode* node, int depth, TTTabrinStyledTextLabel::Styled& out) {
  if (depth > kMaxDepth) return;
  for (const xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->content) out.text += reinterpret_cast<const char*>(n->content);
    } else if (n->type == XML_ELEMENT_NODE) {
      const std::string name = reinterpret_cast<const char*>(n->name);
      if (name == "br") {
        out.text += "\n";
        continue;
      }
      if (out.styleClass.empty()) out.styleClass = attribute(n, "class");
      walk(n->children, depth + 1, out);
    }
  }
}

}  // namespace

TTTabrinStyledTextLabel::TTTabrinStyledTextLabel() { setNumberOfLines(0); }
TTTabrinStyledTextLabel::TTTabrinStyledTextLabel(const gfx::Rect& frame) : ui::Label(frame) {
  setNumberOfLines(0);
}
TTTabrinStyledTextLabel::~TTTabrinStyledTextLabel() = default;

std::shared_ptr<TTTabrinStyledTextLabel> TTTabrinStyledTextLabel::create(const gfx::Rect& frame) {
  return base::make<TTTabrinStyledTextLabel>(frame);
}

TTTabrinStyledTextLabel::Styled TTTabrinStyledTextLabel::parse(std::string_view markup) {
  Styled out;
  if (markup.size() > kMaxMarkup) return out;
  const std::string document = "<div>" + std::string(markup) + "</div>";
  xmlDoc* doc = xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return out;
  if (const xmlNode* root = xmlDocGetRootElement(doc)) {
    out.parsed = true;
    walk(root->children, 0, out);
  }
  xmlFreeDoc(doc);
  return out;
}

void TTTabrinStyledTextLabel::setHtml(const std::string& markup) {
  html_ = markup;
  const Styled styled = parse(markup);
  if (styled.styleClass == kDefaultTitleClass) {
    setFont(gfx::Font::systemFont(16));
    setTextColor(gfx::Color::fromRGB255(0x39, 0x39, 0x39));
    setTextAlignment(gfx::TextAlignment::Center);
  }
  setText(styled.text);
}
