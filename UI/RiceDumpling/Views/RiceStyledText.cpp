/*
 * Turns a server's loose HTML into the strict XHTML that the styled-text reader accepts, and
 * builds a styled text from it. xhtmlFromHTML() walks the text once, escaping what lies between
 * tags and rewriting the few tags it knows as line breaks or spans with a class. textFromHTML()
 * has the result parsed and then gives each class its style. The two halves share the class names:
 * a colour travels inside its name, made by colourClass(), and is read back from there when the
 * style sheet is filled.
 */
#include "UI/RiceDumpling/Views/RiceStyledText.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StyleSheet.h"
#include "Platform/Graphics/StyledNode.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Graphics/TextStyle.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TextTestStyleSheet.h"

namespace {

constexpr double kRiceFontSize = 16;

// The cast matters: bytes of UTF-8 text can be negative as char, which std::tolower does not
// allow. One byte stays one byte, so an offset found in a lowered copy also fits the original.
char riceLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool riceIsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// "&name;" or "&#123;" / "&#x1f;" at `at` (the ampersand).
bool riceIsEntityAt(std::string_view s, std::size_t at) {
  // Checks the shape only: "&#x1f;" passes with the three characters "x1f", while "&;" fails, as
  // does a name of more than ten characters. Whether the entity exists is settled by the caller.
  std::size_t i = at + 1;
  if (i < s.size() && s[i] == '#') ++i;
  const std::size_t start = i;
  while (i < s.size() && riceIsNameChar(s[i]) && i - start < 10) ++i;
  return i > start && i < s.size() && s[i] == ';';
}

void riceAppendText(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      // The reader knows XML's own entities only: an entity of HTML's set (or a character
      // reference) is written as the text it stands for, anything else as a plain "&".
      const std::size_t end = riceIsEntityAt(text, i) ? text.find(';', i) : std::string_view::npos;
      const std::string_view entity = end == std::string_view::npos ? std::string_view() : text.substr(i, end + 1 - i);
      const std::string decoded = entity.empty() ? std::string() : base::unescapeHtml(entity);
      if (entity.empty() || decoded == entity) {
        out += "&amp;";
      } else {
        // Escaped again because the decoded text may itself be markup: "&lt;" decodes to "<",
        // which would otherwise open a tag.
        out += base::escapeHtml(decoded);
        // Leaves i on the semicolon; the loop's own step moves past it.
        i = end;
      }
    } else if (const std::size_t skip = base::xmlIllegalLengthAt(text, i)) {
      i += skip - 1;  // a control character would make the reader refuse the whole text
    } else {
      out += c;
    }
  }
}

// The value of attribute `name` inside a tag's text (after its name); "" when absent.
std::string riceAttribute(std::string_view tag, std::string_view name) {
  // Names are searched for in this lowered copy, but values are cut from the original tag and keep
  // their case.
  std::string lower;
  lower.reserve(tag.size());
  for (char c : tag) lower += riceLower(c);
  std::size_t at = 0;
  while ((at = lower.find(name, at)) != std::string::npos) {
    // Keeps "color" from matching inside "bgcolor", where a "g" stands before it.
    const bool startsWord = at == 0 || !riceIsNameChar(lower[at - 1]);
    std::size_t i = at + name.size();
    // Moves on before any of the checks below, so that each retry searches further along and the
    // loop ends.
    at = i;
    if (!startsWord) continue;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i >= tag.size()) return {};
    const char quote = tag[i];
    if (quote == '"' || quote == '\'') {
      // A value whose closing quote is missing runs to the end of the tag.
      const std::size_t end = tag.find(quote, i + 1);
      return std::string(tag.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
    }
    std::size_t end = i;
    while (end < tag.size() && tag[end] != ' ' && tag[end] != '/') ++end;
    return std::string(tag.substr(i, end - i));
  }
  return {};
}

struct RiceOpenTag {
  std::string name;
};

}  // namespace

gfx::Font RiceStyledText::font() { return gfx::Font::boldSystemFont(kRiceFontSize); }

// Takes exactly "#" and six hex digits, and returns "" for anything else, such as "red" or "#f80".
// Lowering the digits lets "#FF8800" and "#ff8800" share the class "riceColour_ff8800".
std::string RiceStyledText::colourClass(std::string_view colour) {
  if (colour.size() != 7 || colour[0] != '#') return {};
  std::string out = "riceColour_";
  for (std::size_t i = 1; i < colour.size(); ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(colour[i]))) return {};
    out += riceLower(colour[i]);
  }
  return out;
}

std::string RiceStyledText::xhtmlFromHTML(std::string_view text) {
  // The reader takes UTF-8 only: broken sequences of the server's text become U+FFFD.
  const std::string valid = base::sanitizeUtf8(text);
  const std::string_view html = valid;
  std::string out;
  out.reserve(html.size() + 16);
  // Holds one entry for each "<span>" written and not yet closed. Whoever writes a span or its end
  // must change this list too, or the output is no longer well formed.
  std::vector<RiceOpenTag> open;
  std::size_t i = 0;
  while (i < html.size()) {
    const std::size_t lt = html.find('<', i);
    riceAppendText(out, html.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i));
    if (lt == std::string_view::npos) break;
    const std::size_t gt = html.find('>', lt + 1);
    if (gt == std::string_view::npos) {
      // A "<" with no ">" after it is plain text: "a < b" becomes "a &lt; b".
      riceAppendText(out, html.substr(lt));
      break;
    }
    std::string_view tag = html.substr(lt + 1, gt - lt - 1);
    i = gt + 1;
    bool closing = false;
    if (!tag.empty() && tag[0] == '/') {
      closing = true;
      tag.remove_prefix(1);
    }
    std::size_t n = 0;
    while (n < tag.size() && riceIsNameChar(tag[n])) ++n;
    std::string name;
    for (std::size_t k = 0; k < n; ++k) name += riceLower(tag[k]);
    if (name.empty()) continue;  // a comment, a declaration or a stray "<>"
    const bool selfClosing = !tag.empty() && tag.back() == '/';

    if (name == "script" || name == "style") {
      if (closing || selfClosing) continue;
      // Dropped with everything up to its end tag (or the end of the text).
      const std::string end = "</" + name;
      std::string lower;
      lower.reserve(html.size() - i);
      for (char c : html.substr(i)) lower += riceLower(c);
      const std::size_t stop = lower.find(end);
      if (stop == std::string::npos) break;
      // stop counts from i, where the lowered copy began, so i is added to get back to a place in
      // html.
      const std::size_t close = html.find('>', i + stop);
      if (close == std::string_view::npos) break;
      i = close + 1;
      continue;
    }
    if (name == "br") {
      out += "<br/>";
      continue;
    }
    if (name == "p" || name == "div") {
      // Only the end tag breaks the line: "<p>a</p><p>b</p>" gives "a<br/>b<br/>".
      if (closing) out += "<br/>";
      continue;
    }
    const bool spanned = name == "big" || name == "font" || name == "b" || name == "strong" || name == "a";
    // Other tags vanish while the text between them stays. A self-closing one would leave an entry
    // open that no end tag closes.
    if (!spanned || selfClosing) continue;
    if (closing) {
      // Closes the latest open tag of that name and any opened after it.
      std::size_t match = open.size();
      while (match > 0 && open[match - 1].name != name) --match;
      // An end tag that matches nothing open is dropped, as its "</span>" would have no partner.
      if (match == 0) continue;
      // match counts from 1, so the matching tag itself is closed as well. In
      // "<b>x<font>y</b>z</font>" the "</b>" finds match 1 with two tags open and writes two ends;
      // the later "</font>" then finds nothing.
      while (open.size() >= match) {
        out += "</span>";
        open.pop_back();
      }
      continue;
    }
    std::string cls;
    if (name == "big") cls = kBigClass;
    if (name == "b" || name == "strong") cls = kBoldClass;
    if (name == "font") cls = colourClass(riceAttribute(tag.substr(n), "color"));
    // A link, or a font without a usable colour, still gets a plain span, so that its end tag has
    // something to close.
    out += cls.empty() ? "<span>" : "<span class=\"" + cls + "\">";
    open.push_back({name});
  }
  // Closes what the text left open, since the reader needs every span ended.
  for (std::size_t k = 0; k < open.size(); ++k) out += "</span>";
  return out;
}

std::shared_ptr<gfx::StyledText> RiceStyledText::textFromHTML(std::string_view html, double width) {
  const std::string xhtml = xhtmlFromHTML(html);
  std::shared_ptr<gfx::StyledText> text = TTTabrinStyledTextLabel::textFromXHTML(xhtml);
  // If the reader gives no text, the unconverted input becomes a single text node, so there is
  // still a text to style and measure.
  if (!text) text = gfx::StyledText::make({gfx::StyledNode::makeText(std::string(html))});
  auto sheet = base::make<TextTestStyleSheet>();
  gfx::TextStyle big;
  big.font = gfx::Font::boldSystemFont(kBigFontSize);
  sheet->setStyle(kBigClass, big);
  gfx::TextStyle bold;
  bold.font = font();
  sheet->setStyle(kBoldClass, bold);
  // One entry per colour the text names.
  const std::string prefix = "riceColour_";
  for (std::size_t at = xhtml.find(prefix); at != std::string::npos; at = xhtml.find(prefix, at + 1)) {
    // Near the end of the text this may hold fewer than six digits; colourClass() then returns ""
    // and the entry is skipped.
    const std::string cls = xhtml.substr(at, prefix.size() + 6);
    // The text itself may spell the prefix: only a whole colour counts.
    if (cls != colourClass("#" + cls.substr(prefix.size())) || sheet->style(cls)) continue;
    // For "riceColour_ff8800" this reads 0xff8800, which splits into red 255, green 136 and blue
    // 0.
    const unsigned long rgb = std::strtoul(cls.substr(prefix.size()).c_str(), nullptr, 16);
    gfx::TextStyle coloured;
    coloured.color = gfx::Color::fromRGB255((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
    sheet->setStyle(cls, coloured);
  }
  text->setStyleSheet(sheet);
  text->setFont(font());
  text->setWidth(width);
  return text;
}
