/*
 * Reads one stanza into plain strings and a push kind. parse builds a libxml2 tree, copies out the
 * sender and the texts of the root's direct children, then walks the whole tree for the kind, and
 * frees the tree before returning. userOf and bareOf work on the sender string alone.
 */
#include "TabrinData/XMPPHandler/PushStanza.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, int>, 13> kKinds{{
    {"ms", PushStanza::kSpaceMessage},
    {"pm", PushStanza::kPersonalMessage},
    {"bp", PushStanza::kBpPush},
    {"fr", PushStanza::kFriendEvent},
    {"ct", PushStanza::kCtPush},
    {"gm", PushStanza::kGmPush},
    {"gp", PushStanza::kGpPush},
    {"gr", PushStanza::kGrPush},
    {"rl", PushStanza::kRelationPush},
    {"body", PushStanza::kChatMessage},
    {"nt", PushStanza::kNotice},
    {"ss", PushStanza::kSmsStatusPush},
    {"ue", PushStanza::kUePush},
}};

// The view points into the tree, so it must not outlive the document.
std::string_view nameOf(const xmlNode* node) {
  return node->name ? std::string_view(reinterpret_cast<const char*>(node->name))
                    : std::string_view();
}

std::string textOf(const xmlNode* node) {
  std::string text;
  if (xmlChar* content = xmlNodeGetContent(node)) {
    text = reinterpret_cast<const char*>(content);
    xmlFree(content);
  }
  return text;
}

// Pre-order walk: the last matching element in document order wins. False when too deep.
bool walk(const xmlNode* node, int depth, int& kind) {
  // The root is depth 0 and the check also runs for an element without children, so 32 nested
  // levels pass and a 33rd fails.
  if (depth > PushStanza::kMaxDepth) return false;
  for (const xmlNode* child = node; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    // Names outside the table leave the earlier match standing: a body followed by an event
    // holding pm ends as kPersonalMessage.
    if (int k = PushStanza::kindOfElement(nameOf(child))) kind = k;
    if (!walk(child->children, depth + 1, kind)) return false;
  }
  return true;
}

}  // namespace

int PushStanza::kindOfElement(std::string_view name) {
  for (const auto& [element, kind] : kKinds)
    if (element == name) return kind;
  return 0;
}

std::string PushStanza::userOf(std::string_view jid, std::string_view domain) {
  const std::string_view bare = jid.substr(0, jid.find('/'));
  const std::size_t at = bare.find('@');
  // An empty user is refused here because the digit test below would accept it.
  if (at == 0 || at == std::string_view::npos || bare.substr(at + 1) != domain) return {};
  const std::string_view user = bare.substr(0, at);
  const bool digits = std::all_of(user.begin(), user.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? std::string(user) : std::string();
}

std::string PushStanza::bareOf(std::string_view jid) {
  return std::string(jid.substr(0, jid.find('/')));
}

PushStanza PushStanza::parse(std::string_view xml) {
  PushStanza out;
  // The size check also keeps the cast to int below in range.
  if (xml.empty() || xml.size() > kMaxBytes) return out;
  xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return out;
  const xmlNode* root = xmlDocGetRootElement(doc);
  if (root != nullptr) {
    out.rootName = std::string(nameOf(root));
    // xmlGetProp returns a copy that the caller must free.
    if (xmlChar* from = xmlGetProp(root, reinterpret_cast<const xmlChar*>("from"))) {
      out.from = reinterpret_cast<const char*>(from);
      xmlFree(from);
    }
    for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
      if (child->type != XML_ELEMENT_NODE) continue;
      // The flag makes the first event win and tells an empty one from none.
      if (!out.hasEvent && nameOf(child) == "event") {
        out.hasEvent = true;
        out.eventText = textOf(child);
      } else if (!out.hasBody && nameOf(child) == "body") {
        out.hasBody = true;
        out.bodyText = textOf(child);
      } else if (!out.hasShow && nameOf(child) == "show") {
        out.hasShow = true;
        out.showText = textOf(child);
      }
    }
    int kind = 0;
    // A stanza nested too deep keeps the fields filled above but stays invalid with kind 0, so
    // valid must be checked first.
    if (walk(root, 0, kind)) {
      out.kind = kind;
      out.valid = true;
    }
  }
  xmlFreeDoc(doc);
  return out;
}
