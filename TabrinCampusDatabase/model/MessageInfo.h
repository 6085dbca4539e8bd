// A personal message in memory while it is written and sent, and the conversions of personal
// messages into rows of "_personal_messages": from an outgoing message, from a server message
// (which messages are kept, how the content is split into text, files, emoji and extra items)
// and from a sync reply.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class ContentInfo;

class MessageInfo : public base::Object {
  BASE_DECLARE_CLASS(MessageInfo)

 public:
  bool direction = false;   // YES for a message the current user sends
  std::string messageId;    // a new UUID until the server's id replaces it
  std::string otherUserId;  // "0" when the message goes to a phone number
  std::string messageTime;  // milliseconds since 1970, decimal
  std::string messageType;  // "0" ordinary, "1" request or recommendation
  std::vector<std::shared_ptr<ContentInfo>> contentArray;
  std::string status;       // "1" waiting, "0" answered, "201" failed
  std::string mobile;       // receiver's number when otherUserId is "0"
  int pmFlag = 0;           // the conversation's flag; "?flag=%d" on the send URL when > 0

  // A new outgoing message: a new UUID, direction YES, status "1".
  static std::shared_ptr<MessageInfo> generateMessageInfo(
      const std::vector<std::shared_ptr<ContentInfo>>& contents, const std::string& friendId,
      const std::string& type, const std::string& time);
  // The same for a message to a phone number: other user "0", `mobile` the number. (Named apart
  // because its arguments have the same types as the one above.)
  static std::shared_ptr<MessageInfo> generateMessageInfoWithOtherMobile(
      const std::vector<std::shared_ptr<ContentInfo>>& contents, const std::string& type,
      const std::string& time, const std::string& otherMobile);

  // Message kind of a record: the first request kind (4, 5, 36-39), else 7 with files, else 0.
  static int getPMTypeByModel(const MessageInfo& message);
  // Row of an outgoing message; nil for null.
  static base::Value generateMessageInfoDictionary(const std::shared_ptr<MessageInfo>& message);
  // Message kind of a list of server items; `isRecommPM` is set for request messages.
  static int getPMTypeByDic(const base::Value& contents, bool* isRecommPM);
  // Row of a server message, or nil when it is not kept (enterprise_id other than "1").
  static base::Value parseSinglePM(const base::Value& message);
  // Rows of a sync reply {"pmessages": {"messages": [...]}}, deleted messages skipped.
  static base::Value parsePM(const base::Value& reply);
};
