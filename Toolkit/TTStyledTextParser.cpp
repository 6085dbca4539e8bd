/*
 * Turns plain text or XHTML-like markup into a tree of styled nodes. Both routes end in addNode(),
 * which hangs a node on the innermost open element or, when none is open, on the root list.
 * parseXHTML() walks a libxml2 tree and hands the text outside links to parseText(), so the line
 * break and link switches apply to markup too and must be set before parsing. Roots add up over
 * successive calls on one parser.
 */
#include "Toolkit/TTStyledTextParser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "Platform/Graphics/StyledNode.h"

BASE_REGISTER_CLASS(TTStyledTextParser, base::Object)

namespace {

constexpr std::size_t kMaxMarkup = 64 * 1024;
constexpr int kMaxDepth = 64;

// xmlGetProp() returns an allocated copy that has to go back through xmlFree(). A missing
// attribute and an empty one both read as "".
std::string attribute(const xmlNode* node, const char* name) {
  std::string out;
  if (xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name))) {
    out = reinterpret_cast<const char*>(value);
    xmlFree(value);
  }
  return out;
}

// Byte offset of the first "http://" or "https://" (ASCII letter case ignored), or npos.
std::size_t findLink(std::string_view text) {
  for (std::size_t i = 0; i + 7 <= text.size(); ++i) {
    auto starts = [&](std::string_view prefix) {
      if (i + prefix.size() > text.size()) return false;
      for (std::size_t k = 0; k < prefix.size(); ++k) {
        // Only the text side is lowered, so prefixes must be given in lower case. The cast keeps
        // bytes above 127 from reaching tolower() as negative values.
        if (std::tolower(static_cast<unsigned char>(text[i + k])) != prefix[k]) return false;
      }
      return true;
    };
    if (starts("http://") || starts("https://")) return i;
  }
  return std::string_view::npos;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A size attribute in points: its leading digits, 0 when it has none.
double sizeAttribute(const xmlNode* node, const char* name) {
  const std::string text = attribute(node, name);
  double points = 0;
  for (char c : text) {
    // Digits stop counting once the value is past 10000, which bounds the result: "123456" reads
    // 12345. "12px" reads 12 and "-5" reads 0.
    if (c < '0' || c > '9' || points > 10000) break;
    points = points * 10 + (c - '0');
  }
  return points;
}

}  // namespace

TTStyledTextParser::TTStyledTextParser() = default;
TTStyledTextParser::~TTStyledTextParser() = default;

void TTStyledTextParser::parseText(std::string_view text) {
  if (!parseLineBreaks) {
    parseLine(text);
    return;
  }
  // Empty lines add no text node, only their break: "a\n\nb" gives text, break, break, text.
  while (true) {
    const std::size_t newline = text.find('\n');
    parseLine(text.substr(0, newline));
    if (newline == std::string_view::npos) return;
    addNode(gfx::StyledNode::makeLineBreak());
    text.remove_prefix(newline + 1);
  }
}

void TTStyledTextParser::parseLine(std::string_view line) {
  if (!parseURLs) {
    if (!line.empty()) addNode(gfx::StyledNode::makeText(std::string(line)));
    return;
  }
  while (!line.empty()) {
    const std::size_t start = findLink(line);
    if (start == std::string_view::npos) {
      addNode(gfx::StyledNode::makeText(std::string(line)));
      return;
    }
    if (start > 0) addNode(gfx::StyledNode::makeText(std::string(line.substr(0, start))));
    std::size_t end = start;
    while (end < line.size() && !isBlank(line[end])) ++end;
    const std::string link(line.substr(start, end - start));
    addNode(gfx::StyledNode::makeLink(link, link));
    // A link holds at least its prefix, so end is past start and each round shortens the line. The
    // blank that ended the link stays and begins the next text node.
    line.remove_prefix(end);
  }
}

std::shared_ptr<gfx::StyledNode> TTStyledTextParser::imageNode(const std::string& reference, const gfx::Size& size) {
  return gfx::StyledNode::makeImage(reference, size);
}

void TTStyledTextParser::addNode(std::shared_ptr<gfx::StyledNode> node) {
  if (!node) return;
  if (!open_.empty()) {
    open_.back()->children.push_back(std::move(node));
  } else {
    roots_.push_back(std::move(node));
  }
}

void TTStyledTextParser::pushNode(std::shared_ptr<gfx::StyledNode> element) {
  if (!element) return;
  // Added before it is opened; in the other order the element would become its own child. A null
  // element opens nothing, so no popNode() may be made for it.
  addNode(element);
  open_.push_back(std::move(element));
}

void TTStyledTextParser::popNode() {
  if (!open_.empty()) open_.pop_back();
}

bool TTStyledTextParser::parseXHTML(std::string_view markup) {
  if (markup.size() > kMaxMarkup) return false;
  // Dialog and condition texts write HTML's bare "<br>" (and "<br >"); as XML that opens an
  // element that never closes and the whole text fails, so it is read as the line break it means.
  std::string body;
  body.reserve(markup.size());
  for (size_t i = 0; i < markup.size();) {
    if (markup[i] == '<' && i + 2 < markup.size() && (markup[i + 1] == 'b' || markup[i + 1] == 'B') &&
        (markup[i + 2] == 'r' || markup[i + 2] == 'R')) {
      size_t j = i + 3;
      while (j < markup.size() && markup[j] == ' ') ++j;
      // Only blanks may stand between the name and ">", so "<br/>" and a tag with attributes are
      // copied unchanged.
      if (j < markup.size() && markup[j] == '>') {
        body += "<br/>";
        i = j + 1;
        continue;
      }
    }
    body += markup[i++];
  }
  // The wrapper gives the parser the single root that XML demands, even for bare text or several
  // elements side by side. The walk starts at its children, so it makes no node itself.
  const std::string document = "<div>" + body + "</div>";
  // The size check above keeps the length well within int. Nodes are made only after the whole
  // document has parsed, so malformed markup adds none.
  xmlDoc* doc = xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return false;
  const xmlNode* root = xmlDocGetRootElement(doc);
  struct Walker {
    TTStyledTextParser& parser;
    void walk(const xmlNode* node, int depth) {
      // Content nested deeper than this is left out without failing the parse; the limit bounds
      // the recursion, since siblings are handled by the loop.
      if (depth > kMaxDepth) return;
      for (const xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
          if (n->content) parser.parseText(reinterpret_cast<const char*>(n->content));
          continue;
        }
        if (n->type != XML_ELEMENT_NODE) continue;
        const std::string name = reinterpret_cast<const char*>(n->name);
        if (name == "br") {
          parser.addNode(gfx::StyledNode::makeLineBreak());
        } else if (name == "img") {
          const std::string source = attribute(n, "src");
          if (!source.empty()) {
            parser.addNode(parser.imageNode(source, gfx::Size(sizeAttribute(n, "width"), sizeAttribute(n, "height"))));
          }
        } else if (name == "a") {
          const xmlNode* first = n->children;
          std::string text;
          // Only text directly inside the link counts: "x<b>y</b>" gives "x". It skips
          // parseText(), so it is not scanned for line breaks or links.
          for (const xmlNode* c = first; c; c = c->next) {
            if (c->type == XML_TEXT_NODE && c->content) text += reinterpret_cast<const char*>(c->content);
          }
          parser.addNode(gfx::StyledNode::makeLink(text, attribute(n, "href")));
        } else if (std::string cls = attribute(n, "class"); !cls.empty()) {
          parser.pushNode(gfx::StyledNode::makeElement(std::move(cls)));
          walk(n->children, depth + 1);
          parser.popNode();
        } else {
          walk(n->children, depth + 1);
        }
      }
    }
  };
  if (root) Walker{*this}.walk(root->children, 0);
  xmlFreeDoc(doc);
  // Also closes elements a caller had open before the call; the two early returns leave them open.
  // The nodes live on through their parents or the root list.
  open_.clear();
  return root != nullptr;
}
