/*
 * Builds outgoing personal messages and flattens outgoing and received messages into rows with
 * "_personal_messages_" columns. A message to send is made by generateMessageInfo and turned into
 * a row by generateMessageInfoDictionary. A sync reply goes through parsePM, which hands each
 * message that is not deleted to parseSinglePM. Both ways reduce the content list to one message
 * kind by the same rule, and both use ContentInfo to convert files and emoji, which are stored as
 * JSON lists. Rows are marked with the user who is current at the time of the conversion.
 */
#include "TabrinCampusDatabase/model/MessageInfo.h"

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(MessageInfo, base::Object)

namespace {

bool isRequestKind(int kind) {
  // The range test relies on the four close-friend kinds being consecutive, 36 to 39. A new
  // request kind outside it needs its own comparison here.
  return kind == ContentInfo::kFriendRequest || kind == ContentInfo::kFriendRequestAccepted ||
         (kind >= ContentInfo::kCloseFriendRequest && kind <= ContentInfo::kCloseFriendClosed);
}

// Empty text never touches the row, so it neither creates a column nor erases a value set earlier.
void setText(base::Value& row, const char* column, const std::string& text) {
  if (!text.empty()) row.set(column, text);
}

std::string currentUserID() { return CampusSingleton::sharedInstance()->currentUserID(); }

}  // namespace

std::shared_ptr<MessageInfo> MessageInfo::generateMessageInfo(
    const std::vector<std::shared_ptr<ContentInfo>>& contents, const std::string& friendId,
    const std::string& type, const std::string& time) {
  auto message = base::make<MessageInfo>();
  message->messageId = base::Crypto::uuidString();
  message->otherUserId = friendId;
  message->messageType = type;
  message->messageTime = time;
  // Copies the list but shares the items, so a later change to an item by the caller also shows in
  // the message.
  message->contentArray = contents;
  message->direction = true;
  message->status = "1";
  return message;
}

std::shared_ptr<MessageInfo> MessageInfo::generateMessageInfoWithOtherMobile(
    const std::vector<std::shared_ptr<ContentInfo>>& contents, const std::string& type,
    const std::string& time, const std::string& otherMobile) {
  auto message = generateMessageInfo(contents, "0", type, time);
  message->mobile = otherMobile;
  return message;
}

// Must follow the same rule as getPMTypeByDic, so that sent and received messages get the same
// kind for the same content.
int MessageInfo::getPMTypeByModel(const MessageInfo& message) {
  int kind = ContentInfo::kText;
  for (const auto& item : message.contentArray) {
    if (!item) continue;
    const int itemKind = item->contentKind();
    if (isRequestKind(itemKind)) return itemKind;
    // A file does not end the search because a request may still follow: kinds 7, 0, 36 give 36,
    // while 0, 7, 0 give 7.
    if (itemKind == ContentInfo::kFile) kind = ContentInfo::kFile;
  }
  return kind;
}

base::Value MessageInfo::generateMessageInfoDictionary(const std::shared_ptr<MessageInfo>& message) {
  if (!message) return {};
  base::Value row = base::Value::dictionary();
  setText(row, "_personal_messages_message", message->messageId);
  setText(row, "_personal_messages_message_type", message->messageType);
  row.set("_personal_messages_delete", "false");
  row.set("_personal_messages_dir", message->direction ? "true" : "false");
  setText(row, "_personal_messages_other", message->otherUserId);
  row.set("_personal_messages_read", "true");
  setText(row, "_personal_messages_time", message->messageTime);

  // Both lists start as arrays and are written even when empty, so a message without files stores
  // "[]", which ContentInfo::parseAttachment answers without parsing.
  base::Value files = base::Value::array();
  base::Value emos = base::Value::array();
  for (const auto& item : message->contentArray) {
    if (!item) continue;
    switch (item->contentKind()) {
      case ContentInfo::kText:
        // With several text items the last one that is not empty stays in the row. parseSinglePM
        // differs here and keeps the first.
        setText(row, "_personal_messages_text", item->contentMessage);
        break;
      case ContentInfo::kFile:
        files.append(ContentInfo::generateContentFileDic(*item));
        break;
      case ContentInfo::kSpecialEmo:
        emos.append(ContentInfo::parseContentEmo(item->object_data));
        break;
      default:
        break;
    }
  }
  // The kind is taken from the whole list, so a request still shows in this column although the
  // switch above stores nothing for it.
  row.set("_personal_messages_content_type", base::format("%d", getPMTypeByModel(*message)));
  row.set("_personal_messages_attachment", base::Json::write(files));
  setText(row, "_personal_messages_status", message->status);
  setText(row, "_personal_messages_userId", currentUserID());
  // Set directly and not through setText, so the column is present even when the message has no
  // phone number.
  row.set("_personal_messages_mobile", message->mobile);
  row.set("_personal_messages_special_emo", base::Json::write(emos));
  return row;
}

int MessageInfo::getPMTypeByDic(const base::Value& contents, bool* isRecommPM) {
  // Cleared first so that the caller gets a defined answer on every path, also when `contents` is
  // not a list. The pointer may be null.
  if (isRecommPM) *isRecommPM = false;
  int kind = ContentInfo::kText;
  if (auto items = contents.arrayRef()) {
    for (const auto& item : *items) {
      const int itemKind = item["type"].intValue();
      if (isRequestKind(itemKind)) {
        if (isRecommPM) *isRecommPM = true;
        return itemKind;
      }
      if (itemKind == ContentInfo::kFile) kind = ContentInfo::kFile;
    }
  }
  return kind;
}

base::Value MessageInfo::parseSinglePM(const base::Value& message) {
  if (!message.isDictionary() || message["enterprise_id"].stringValue() != "1") return {};
  // Works on a copy, so the server's own keys stay in the row beside the new columns and the
  // caller's message keeps its keys.
  base::Value row = message.copy();
  const base::Value contents = message["content"];
  bool request = false;
  // The kind has to be known before the items are walked: a request forces the type to 1, and the
  // card case below depends on that type.
  const int kind = getPMTypeByDic(contents, &request);
  int type = message["message_type"].intValue();
  int source = 4;  // a phone contact unless the message says otherwise
  if (request) {
    type = 1;
    row.set("message_type", "1");
    source = 0;
  }
  if (row["delete"].isNil()) row.set("delete", "false");

  std::string text;
  base::Value files = base::Value::array();
  base::Value emos = base::Value::array();
  base::Value extras = base::Value::array();
  if (auto items = contents.arrayRef()) {
    for (const auto& item : *items) {
      switch (item["type"].intValue()) {
        case ContentInfo::kText:
          // The first text counts, but a title replaces it wherever it stands. Text "a", title
          // "b", text "c" gives "b", because the last text finds the variable already filled.
          if (text.empty()) text = item["message"].stringValue();
          break;
        case ContentInfo::kTitle:
          text = item["message"].stringValue();
          break;
        case ContentInfo::kFile:
          files.append(ContentInfo::parseContentFile(item["object_data"].stringValue()));
          break;
        case ContentInfo::kSpecialEmo:
          emos.append(ContentInfo::parseContentEmo(item["object_data"].stringValue()));
          break;
        case ContentInfo::kRecommendCard: {
          if (type != 1) break;  // a card outside a recommendation means nothing
          // Read before the card is parsed, so the source is taken from the message even when the
          // card turns out to be unreadable.
          source = message["mobile"].intValue();
          const base::Value card = base::Json::parse(item["object_data"].stringValue());
          if (!card.isDictionary()) break;
          const base::Value nick = card["nick"];
          // The nickname is preferred, and the plain name is used when the nickname is missing or
          // blank.
          const base::Value name = base::isBlank(nick.stringValue()) ? card["name"] : nick;
          row = CampusSingleton::addObject(name, "_personal_messages_recomm_name", row);
          row = CampusSingleton::addObject(card["avatar"], "_personal_messages_recomm_avatar", row);
          break;
        }
        default:
          // Kinds without a column of their own are kept in their server form, request items
          // included, so their content is not lost.
          extras.append(item);
          break;
      }
    }
  }
  row.set("_personal_messages_extra_contents", base::Json::write(extras));
  const base::Value entity = message["entity"];
  if (entity.isPresent()) {
    row = CampusSingleton::addObject(entity["name"], "_personal_messages_name", row);
    row = CampusSingleton::addObject(entity["avatar"], "_personal_messages_avatar", row);
  }
  // Ordinary messages get no source. For type 1, a request alone gives "0", a card in a message
  // whose "mobile" is 2 gives "2", and a message with neither gives "4".
  if (type == 1) row.set("_personal_messages_recomm_type", base::format("%d", source));
  row.set("_personal_messages_attachment", base::Json::write(files));
  row.set("_personal_messages_special_emo", base::Json::write(emos));
  setText(row, "_personal_messages_text", text);
  row.set("_personal_messages_content_type", base::format("%d", kind));
  setText(row, "_personal_messages_userId", currentUserID());
  return row;
}

base::Value MessageInfo::parsePM(const base::Value& reply) {
  base::Value rows = base::Value::array();
  if (auto messages = reply["pmessages"]["messages"].arrayRef()) {
    for (const auto& message : *messages) {
      // Deleted messages are dropped before any conversion, so they leave no entry in the result.
      if (message["delete"].boolValue()) continue;
      rows.append(parseSinglePM(message));
    }
  }
  return rows;
}
