/*
 * Parses message markup in one left-to-right pass: bracket codes become image nodes, @name(id)
 * becomes a mention node, and the rest goes through parseText. The positions of the open bracket,
 * @ and parenthesis carry the state, and consumed marks how far the text has been handed on. Nodes
 * appear in call order, so pending text has to be emitted ahead of the node that follows it.
 */
#include "UI/Common/Views/TTTabrinStyledTextParser.h"

#include "Platform/Base/StringUtil.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/TTStyledAtNode.h"
#include "UI/Common/Views/TTTabrinStyleImageNode.h"

BASE_REGISTER_CLASS(TTTabrinStyledTextParser, TTStyledTextParser)

namespace {

// Distances from opener to closer in UTF-16 units: 13 leaves at most 12 units inside the brackets,
// and 2 to 20 leaves 1 to 19 for a mention's name or id.
constexpr std::size_t kBracketLimit = 13;
constexpr std::size_t kMentionMin = 2;
constexpr std::size_t kMentionMax = 20;

}  // namespace

TTTabrinStyledTextParser::TTTabrinStyledTextParser() = default;
TTTabrinStyledTextParser::~TTTabrinStyledTextParser() = default;

void TTTabrinStyledTextParser::parseTabrinText(std::string_view text) { parseTabrinText(text, {}); }

void TTTabrinStyledTextParser::parseOneAt(const std::string& name, const std::string& userId) {
  auto node = base::make<TTStyledAtNode>();
  node->name = name;
  node->userId = userId;
  // What is parsed between push and pop belongs to the mention node; an unpaired push would draw
  // later text into it.
  pushNode(node);
  parseText("@" + name);
  popNode();
}

void TTTabrinStyledTextParser::parseTabrinText(std::string_view input,
                                               const std::vector<std::shared_ptr<DMEmo>>& gifts) {
  emoDictionary = CampusSingleton::sharedInstance()->emoDictionary();
  if (input.empty()) return;
  const std::u16string text = base::utf8ToUtf16(input);
  auto units = [&](std::size_t from, std::size_t to) {
    return base::utf16ToUtf8(std::u16string_view(text).substr(from, to - from));
  };
  std::size_t consumed = 0;  // C
  std::size_t start = 0;     // S
  // Where the open "[", "@" and "(" are; kNone while none is.
  constexpr std::size_t kNone = std::u16string::npos;
  std::size_t bracket = kNone, at = kNone, paren = kNone;
  auto emit = [&](std::size_t from, std::size_t to) {
    if (to > from) parseText(units(from, to));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u == u'[') {
      bracket = i;
      start = i;
    } else if (u == u']' && bracket != kNone) {
      const std::size_t b = bracket;
      if (i - b > kBracketLimit) {
        bracket = kNone;
      } else if (b + 1 < text.size() && text[b + 1] == u':') {
        const std::string name = b + 2 <= i ? units(b + 2, i) : std::string();
        // The first gift with exactly this name wins. Without a match the bracket stays open, so a
        // longer span may still match at a later "]".
        for (const auto& gift : gifts) {
          if (!gift || gift->name != name) continue;
          emit(consumed, start);
          consumed = i + 1;
          addNode(TTTabrinStyleImageNode::make(gift->src, gift));
          gift->type = 0;
          bracket = kNone;
          break;
        }
      } else {
        // The key includes both brackets. The verified mark's code is never looked up, so typing
        // it gives plain text.
        const std::string key = units(b, i + 1);
        const base::Value reference =
            emoDictionary.isDictionary() && key != kVerifiedMarkCode ? emoDictionary[key] : base::Value();
        if (reference.isPresent() && !reference.isNull()) {
          emit(consumed, start);
          consumed = i + 1;
          addNode(TTTabrinStyleImageNode::make(reference.stringValue()));
          bracket = kNone;
        }
      }
    } else if (u == u']') {
      // ordinary text
    } else if (u == u'@') {
      if (at == kNone) {
        at = i;
        start = i;
      }
    } else if (u == u'(') {
      if (at != kNone && i - at >= kMentionMin && i - at <= kMentionMax) {
        paren = i;
      } else {
        at = kNone;
        paren = kNone;
      }
    } else if (u == u')' && paren != kNone) {
      const std::size_t p = paren;
      if (i - p > kMentionMax || i - p < kMentionMin) {
        at = kNone;
        paren = kNone;
      } else {
        // For "@bob(12)" at is 0, p is 4 and i is 7, which gives the name "bob" and the id "12"
        // and moves consumed to 8.
        emit(consumed, start);
        consumed = i + 1;
        const std::string id = units(p + 1, i);
        const std::string name = units(at + 1, p);
        parseOneAt(CampusSingleton::displayNameWithUserID(base::Value(id), base::Value(name)), id);
        at = kNone;
        paren = kNone;
      }
    } else if (u == u')') {
      // ordinary text
    } else if (paren != kNone && (u < u'0' || u > u'9')) {
      // An ordinary character other than a digit drops the parenthesis but keeps the @, so a later
      // "(" can still complete the mention.
      paren = kNone;
    }
  }
  // Whatever follows the last node, unfinished codes included, comes out as text.
  emit(consumed, text.size());
}

std::shared_ptr<gfx::StyledNode> TTTabrinStyledTextParser::imageNode(const std::string& reference,
                                                                     const gfx::Size& size) {
  auto node = TTTabrinStyleImageNode::make(reference);
  // Both sides must be positive; 40 x 0 leaves the node at 25 x 25.
  if (size.width > 0 && size.height > 0) node->imageSize = size;
  return node;
}
