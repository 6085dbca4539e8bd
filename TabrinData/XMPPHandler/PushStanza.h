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

#include "TabrinFoundation/Global/MessageTypes.h"

class PushStanza {
 public:
  // The task message of each push kind.
  static constexpr int kSpaceMessage = kTaskMsgSpaceMessagePush;        // "ms"
  static constexpr int kPersonalMessage = kTaskMsgPersonalMessagePush;  // "pm"
  static constexpr int kBpPush = kTaskMsgBpPush;                        // "bp"
  static constexpr int kFriendEvent = kTaskMsgFriendEventPush;          // "fr"
  static constexpr int kCtPush = kTaskMsgCtPush;                        // "ct"
  static constexpr int kGmPush = kTaskMsgGmPush;                        // "gm"
  static constexpr int kGpPush = kTaskMsgGpPush;                        // "gp"
  static constexpr int kGrPush = kTaskMsgGrPush;                        // "gr"
  static constexpr int kRelationPush = kTaskMsgRelationPush;            // "rl"
  static constexpr int kChatMessage = kTaskMsgChatMessagePush;          // "body"
  static constexpr int kNotice = kTaskMsgNoticePush;                    // "nt"
  static constexpr int kSmsStatusPush = kTaskMsgSmsStatusPush;          // "ss"
  static constexpr int kUePush = kTaskMsgUePush;                        // "ue"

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
  // The user id of a sender whose bare JID is "<digits>@<domain>", any resource
  // ("123@tabrin/res" in "tabrin" -> "123"); empty for every other JID, so an account of
  // another server, or one named by anything but digits, is no user of ours.
  static std::string userOf(std::string_view jid, std::string_view domain);
  // The JID without its resource ("123@tabrin/res" -> "123@tabrin").
  static std::string bareOf(std::string_view jid);
};
