// What the push channel reads of one received stanza (outside input): the element name and
// sender, the text of the `event` child (a push's JSON payload), of the `body` child (chat) and
// of the `show` child (presence), and the push kind named by the last element, in document
// order, whose name is in the kind table.
//
//   PushStanza s = PushStanza::parse(xml);
//   if (s.valid && s.kind == PushStanza::kPersonalMessage) ...
//
// The text is parsed without network access and without expanding entities declared in it;
// texts over kMaxBytes, or nested deeper than kMaxDepth, are refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class PushStanza {
 public:
  // Task-message numbers of the push kinds.
  static constexpr int kSpaceMessage = 700552;      // "ms"
  static constexpr int kPersonalMessage = 700553;   // "pm"
  static constexpr int kBpPush = 700554;            // "bp"
  static constexpr int kFriendEvent = 700555;       // "fr"
  static constexpr int kCtPush = 700558;            // "ct"
  static constexpr int kGmPush = 700559;            // "gm"
  static constexpr int kGpPush = 700560;            // "gp"
  static constexpr int kGrPush = 700561;            // "gr"
  static constexpr int kRelationPush = 700562;      // "rl"
  static constexpr int kChatMessage = 700563;       // "body"
  static constexpr int kNotice = 700564;            // "nt"
  static constexpr int kSmsStatusPush = 700565;     // "ss"
  static constexpr int kUePush = 700567;            // "ue"

  static constexpr std::size_t kMaxBytes = 256 * 1024;
  static constexpr int kMaxDepth = 32;

  bool valid = false;      // well-formed XML within the limits
  std::string rootName;    // "message", "presence", ...
  std::string from;        // the root's "from" attribute
  bool hasEvent = false;
  std::string eventText;   // text of the root's first `event` child
  bool hasBody = false;
  std::string bodyText;    // text of the root's first `body` child
  bool hasShow = false;
  std::string showText;    // text of the root's first `show` child
  int kind = 0;            // 0 when no element of the table occurs

  static PushStanza parse(std::string_view xml);
  // The kind of an element name; 0 for names outside the table.
  static int kindOfElement(std::string_view name);
  // The user part of a JID ("123@tabrin/res" -> "123"); the whole text when it has no "@".
  static std::string userOf(std::string_view jid);
  // The JID without its resource ("123@tabrin/res" -> "123@tabrin").
  static std::string bareOf(std::string_view jid);
};
