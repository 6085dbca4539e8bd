/*
 * Turns server messages, posts and comments into database rows and records, and builds rows for
 * lines written on this device. A reply enters through parseMessages, which drops deleted messages
 * and hands the others to the caller's parser; readServerContent then sorts typed content items by
 * the text rule and the kinds asked for. Local posts go through outgoingContent instead, and
 * replacePendingRow swaps a pending row for its final copy. Files and emojis are stored as JSON
 * text in row columns, and the record helpers further down turn dictionaries or stored text into
 * objects.
 */
#include "TabrinData/DataModel/SpaceRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Base/BlockPool.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/DMPersonalSpace.h"

std::string SpaceRows::nowMillisText() {
  // Fractions of a second are dropped before scaling, so the text ends in 000: a clock of
  // 1700000000.75 gives "1700000000000".
  const auto seconds = static_cast<long long>(std::floor(base::Clock::now()));
  return base::format("%lld", seconds * 1000LL);
}

base::Value SpaceRows::overlay(const base::Value& item,
                               std::initializer_list<std::string_view> keys) {
  base::Value out = item.isDictionary() ? item.copy() : base::Value::dictionary();
  for (std::string_view key : keys) {
    // The key is looked up in the merged result, not in item, so a later key can find a dictionary
    // that an earlier one lifted. With key "content", {"a": 1, "content": {"b": 2}} gains "b" at
    // the top level beside "a".
    const base::Value inner = out[key];
    if (inner.isDictionary()) out.addEntriesFrom(inner);
  }
  return out;
}

bool SpaceRows::isDeleted(const base::Value& item) { return item["delete"].boolValue(); }

base::Value SpaceRows::serverItems(const base::Value& item) {
  // The list sits two levels down: the item's "content" dictionary holds it under a second
  // "content".
  return item["content"]["content"];
}

base::Value SpaceRows::parseMessages(
    const base::Value& reply, const std::function<base::Value(const base::Value&)>& parse) {
  const base::Value messages = reply["myspace"]["messages"];
  auto list = messages.arrayRef();
  // A missing or empty list answers nil, while a list whose messages are all skipped answers an
  // empty array, so the two cases stay distinguishable.
  if (!list || list->empty()) return base::Value();
  base::Value rows = base::Value::array();
  for (const auto& item : list->items()) {
    if (!item.isDictionary() || isDeleted(item)) continue;
    rows.append(parse(item));
  }
  return rows;
}

base::Value SpaceRows::parseGroupLine(const base::Value& item, std::string_view table) {
  if (!item.isDictionary()) return base::Value();
  const std::string prefix(table);
  // The row starts as the whole item with its content lifted, so bare server keys stay beside the
  // prefixed columns set below.
  base::Value row = overlay(item, {"content"});
  // A line's id, owner, text, time and status are single values: a list or dictionary the
  // server put under one of their names (bare or as the column) is no value for the column.
  for (const char* field : {"message", "owner", "text", "time", "status"}) {
    for (const std::string& key : {std::string(field), prefix + "_" + field}) {
      const base::Value v = row[key];
      if (v.isArray() || v.isDictionary()) row.removeKey(key);
    }
  }
  // The items come from the untouched item, where the nested path still holds; in row the
  // content's own entries have been merged into the top level.
  const auto content = readServerContent(serverItems(item), TextRule::ChatLine,
                                         {ContentInfo::kFile, ContentInfo::kSpecialEmo});
  row.set(prefix + "_attachment", jsonText(content.files));
  // The chat rule can give nil, when the deciding text item holds neither text nor number; the row
  // then keeps the text it brought from the item.
  if (content.text.isPresent()) row.set(prefix + "_text", content.text);
  row.set(prefix + "_special_emo", jsonText(content.emojis));
  return row;
}

// Builds the row from nothing but the post, the session and the caller's status, using prefixed
// columns alone. A null post gives nil. The time is the moment of this call, not one taken from
// the post.
base::Value SpaceRows::generateGroupLineDictionary(const DMSpace* post, int status,
                                                   std::string_view table) {
  if (!post) return base::Value();
  const std::string prefix(table);
  base::Value row = base::Value::dictionary();
  setText(row, prefix + "_message", post->messageId);
  setText(row, prefix + "_owner", post->owner);
  row.set(prefix + "_status", status);
  row.set(prefix + "_time", nowMillisText());
  const Outgoing outgoing = outgoingContent(*post);
  setText(row, prefix + "_text", outgoing.text);
  // This column and the next are set whatever the post holds, whereas setText leaves out a column
  // whose text is empty.
  row.set(prefix + "_attachment", jsonText(outgoing.attachments));
  row.set(prefix + "_special_emo", jsonText(outgoing.emojis));

  // Whoever the post names, a line written here is the signed-in user's.
  auto session = CampusSingleton::sharedInstance();
  const auto [name, avatar] = record_fields::currentNameAndAvatar();
  setText(row, prefix + "_publisher", session->currentUserID());
  setText(row, prefix + "_avatar", avatar);
  setText(row, prefix + "_name", name);
  row.set(prefix + "_delete", "false");
  return row;
}

namespace {

// The text means "join the group" and serves as the line's text for a joined-group item.
constexpr const char* kJoinedGroupLine = "加入小组";

bool endsWithEllipsis(const std::string& text) {
  // The length test comes first because size() - 3 would wrap around for a shorter text.
  return text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0;
}

// Picks one text from the items. For text items "Hi...", "Hi there" and "Bye", LastText and
// ChatLine give "Bye", FirstText gives "Hi..." and CampusChoice gives "Hi there". Without a
// matching item the result is an empty text.
base::Value chosenText(const std::vector<base::Value>& items, SpaceRows::TextRule rule) {
  base::Value text("");
  for (const auto& item : items) {
    const int kind = item["type"].intValue();
    base::Value message = item["message"];
    switch (rule) {
      case SpaceRows::TextRule::LastText:
        // A later text item without a message resets the result to empty instead of keeping the
        // earlier text.
        if (kind == ContentInfo::kText) text = message.isPresent() ? message : base::Value("");
        break;
      case SpaceRows::TextRule::FirstText:
        if (kind == ContentInfo::kText) return base::Value(std::move(message).stringValue());
        break;
      case SpaceRows::TextRule::ChatLine:
        // A list or dictionary under a text item's "message" is no text for the line.
        if (kind == ContentInfo::kText) text = message.isString() || message.isNumber() ? message : base::Value();
        // Text and joined-group items compete by position: whichever comes last decides the line.
        if (kind == ContentInfo::kJoinedGroup) text = base::Value(kJoinedGroupLine);
        break;
      case SpaceRows::TextRule::CampusChoice:
        // This break leaves the switch, not the loop, so an empty text is passed over and the next
        // item is tried.
        if (kind != ContentInfo::kText || message.stringValue().empty()) break;
        text = message;
        // A text ending in "..." is kept as a fallback while the search goes on for one that does
        // not. If all of them end that way, the last one is returned.
        if (!endsWithEllipsis(message.stringValue())) return text;
        break;
    }
  }
  return text;
}

}  // namespace

// Sorts the items into files, emojis, title and share parts. The kinds list filters those parts
// but not the text, which is chosen by rule alone. Anything but a list gives a default result.
SpaceRows::ServerContent SpaceRows::readServerContent(const base::Value& items, TextRule rule,
                                                      std::initializer_list<int> kinds) {
  ServerContent out;
  auto list = items.arrayRef();
  if (!list) return out;
  out.text = chosenText(list->items(), rule);
  const bool wantsCover =
      std::find(kinds.begin(), kinds.end(), ContentInfo::kCoverSlot) != kinds.end();
  std::string coverId;
  // The cover id needs a pass of its own, because a file item may stand before the cover item and
  // its parse already needs the id. Of several cover items the last wins; if the caller does not
  // ask for the cover kind, the id stays empty.
  for (const auto& item : list->items()) {
    if (wantsCover && item["type"].intValue() == ContentInfo::kCoverSlot)
      coverId = item["item"].stringValue();
  }
  for (const auto& item : list->items()) {
    const int kind = item["type"].intValue();
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
    const std::string objectData = item["object_data"].stringValue();
    const base::Value message = item["message"];
    switch (kind) {
      case ContentInfo::kFile:
        out.files.append(ContentInfo::parseContentFile(objectData, coverId));
        break;
      case ContentInfo::kTitle:
        out.title = message;
        break;
      case ContentInfo::kShareMarker:
        out.shared = true;
        break;
      case ContentInfo::kSpecialEmo:
        out.emojis.append(ContentInfo::parseContentEmo(objectData));
        break;
      case ContentInfo::kLetterPaper:
        // Letter paper takes in the chosen text, so out.text must be set before this loop runs.
        out.files.append(
            ContentInfo::convertLetterPaperDicToContentInfoDic(item, out.text.stringValue()));
        break;
      case ContentInfo::kTestResult:
        // A test result without a message adds no file entry.
        if (!message.stringValue().empty())
          out.files.append(ContentInfo::parseTestResult(message.stringValue()));
        break;
      case ContentInfo::kSharedObject:
        out.sharedObject = item;
        break;
      case ContentInfo::kShareMessage:
        out.shareMessage = message;
        break;
      case ContentInfo::kShareLink:
        out.link = message;
        break;
      default:
        break;
    }
  }
  return out;
}

void SpaceRows::PostFields::readServer(DMPersonalSpace& post, const base::Value& item) const {
  const base::Value body = item["content"];
  record_fields::read<DMSpace>(post, top, &RecordField<DMSpace>::serverKey, item);
  // The local body hides the member table of the same name, hence this->body. The top table reads
  // the item itself, the two body tables its "content".
  record_fields::read<DMSpace>(post, this->body, &RecordField<DMSpace>::serverKey, body);
  record_fields::read<DMPersonalSpace>(post, personalBody,
                                       &RecordField<DMPersonalSpace>::serverKey, body);
}

void SpaceRows::PostFields::readRow(DMPersonalSpace& post, const base::Value& row) const {
  // A row is flat, so all three tables read from the same dictionary, unlike the server form.
  record_fields::read<DMSpace>(post, top, &RecordField<DMSpace>::column, row);
  record_fields::read<DMSpace>(post, body, &RecordField<DMSpace>::column, row);
  record_fields::read<DMPersonalSpace>(post, personalBody, &RecordField<DMPersonalSpace>::column,
                                       row);
}

base::Value SpaceRows::PostFields::writeRow(const DMSpace& post) const {
  base::Value row = record_fields::write<DMSpace>(post, top, &RecordField<DMSpace>::column);
  // write takes the row by value and its result is dropped here, so this relies on a Value copy
  // sharing its dictionary with row.
  record_fields::write<DMSpace>(post, body, &RecordField<DMSpace>::column, row);
  // A post that is not a DMPersonalSpace has no such members, so its row goes without those
  // columns.
  if (const auto* personal = dynamic_cast<const DMPersonalSpace*>(&post)) {
    record_fields::write<DMPersonalSpace>(*personal, personalBody,
                                          &RecordField<DMPersonalSpace>::column, row);
  }
  return row;
}

SpaceRows::Outgoing SpaceRows::outgoingContent(const DMSpace& post) {
  Outgoing out;
  auto list = post.contentArray.arrayRef();
  if (!list) return out;
  for (const auto& element : list->items()) {
    auto item = element.objectAs<ContentInfo>();
    // Elements that are not ContentInfo records are skipped. Of several text items the last one
    // supplies the text.
    if (!item) continue;
    switch (item->contentKind()) {
      case ContentInfo::kText:
        out.text = item->contentMessage;
        break;
      case ContentInfo::kFile:
        out.attachments.append(ContentInfo::generateContentFileDic(*item));
        break;
      case ContentInfo::kSpecialEmo:
        out.emojis.append(ContentInfo::parseContentEmo(item->object_data));
        break;
      default:
        break;
    }
  }
  return out;
}

std::string SpaceRows::jsonText(const base::Value& value) { return base::Json::write(value); }

std::string SpaceRows::postText(const std::string& title, const std::string& text) {
  // Title "Trip" with text "Photos" gives two lines; with an empty text the result is "Trip"
  // followed by a line break.
  return title.empty() ? text : base::format("%@\n%@", title, text);
}

base::Value SpaceRows::contentRecords(const base::Value& contentDictionaries) {
  base::Value records = base::Value::array();
  if (auto list = contentDictionaries.arrayRef()) {
    for (const auto& dic : list->items()) {
      auto record = base::make<ContentInfo>();
      record->convertFromDic(dic);
      records.append(base::Value(record));
    }
  }
  return records;
}

base::Value SpaceRows::emoRecordsFromDictionaries(const base::Value& emojiDictionaries) {
  base::Value records = base::Value::array();
  if (auto list = emojiDictionaries.arrayRef()) {
    for (const auto& dic : list->items()) {
      // A dictionary that yields no emoji record is skipped, so the result can be shorter than the
      // input and positions need not match.
      if (auto emo = DMEmo::initFromDic(dic)) records.append(base::Value(emo));
    }
  }
  return records;
}

base::Value SpaceRows::emoRecords(const std::string& emojiText) {
  base::Value records = base::Value::array();
  for (const auto& emo : DMEmo::generateDMemoArray(emojiText)) records.append(base::Value(emo));
  return records;
}

base::Value SpaceRows::attachmentRecords(const base::Value& column, const base::Value& current) {
  // A missing column keeps the current records. A present column without attachments replaces them
  // with nil, not with an empty array, because the array is made at the first item.
  if (!column.isPresent()) return current;
  base::Value records;
  for (const auto& item : ContentInfo::parseAttachment(column.stringValue())) {
    if (records.isNil()) records = base::Value::array();
    records.append(base::Value(item));
  }
  return records;
}

// The prefix is joined to each name with no separator, so a column prefix must bring its own
// trailing underscore; an empty prefix reads the bare names.
void SpaceRows::readCounts(DMPersonalSpace& post, const base::Value& dic,
                           std::string_view prefix) {
  const std::string p(prefix);
  post.commendationCount = dic[p + "commendation_count"].intValue();
  post.commentCount = dic[p + "comment_count"].intValue();
  post.shareCount = dic[p + "share_count"].intValue();
}

void SpaceRows::ensureRealtimeInfo(DMPersonalSpace& post) {
  // The post's counts must be read before this call, since they are copied once. An info object
  // already there is left as it is, even if the counts have changed since.
  if (post.realtimeInfo()) return;
  // Every stored post read comes here (its record's counters made and freed with it, by the
  // hundred): a kept block, and the plain conversion, not the formatter.
  auto info = base::makePooled<RealTimeInfo>();
  info->commendation_count = std::to_string(post.commendationCount);
  info->share_count = std::to_string(post.shareCount);
  info->comment_count = std::to_string(post.commentCount);
  post.adoptRealtimeInfo(std::move(info));
}

void SpaceRows::setText(base::Value& row, std::string_view key, const std::string& text) {
  if (!text.empty()) row.set(key, base::Value(text));
}

// Replaces the row saved under pendingId with copy. The key's bare name is the column without the
// table name and underscore: for table "_video" and column "_video_id", substr(7) gives "id".
void SpaceRows::replacePendingRow(BaseDAO& dao, const std::string& pendingId, base::Value copy,
                                  int type) {
  const std::string table = dao.tableName();
  const std::string keyColumn = BaseDAO::getColumByTableName(table, 0);
  const std::string bareKey =
      keyColumn.size() > table.size() + 1 ? keyColumn.substr(table.size() + 1) : keyColumn;
  // A copy with no id under either name takes the pending id, so the saved row still has a key.
  if (copy.isDictionary() && copy[keyColumn].stringValue().empty() &&
      copy[bareKey].stringValue().empty()) {
    copy.set(keyColumn, pendingId);
  }
  // The old row goes first: the copy may carry the same id, and deleting after the save would
  // remove the new row.
  dao.deleteByPrimeKey(base::Value(pendingId), 0, false);
  dao.save(copy, type, false);
}

// Makes one row for each comment dictionary of the item that is not deleted. An item without a
// comment list gives an empty array, not nil.
base::Value SpaceRows::commentRows(const base::Value& item, std::string_view table) {
  const std::string prefix(table);
  base::Value rows = base::Value::array();
  auto comments = item["comments"].arrayRef();
  if (!comments) return rows;
  for (const base::Value& comment : comments->items()) {
    if (!comment.isDictionary() || isDeleted(comment)) continue;
    base::Value row = comment.copy();
    // Each row carries the parent item's message id, which ties the comment to its post.
    row.set(prefix + "_message", item["message"]);
    base::Value text;
    base::Value files = base::Value::array();
    base::Value emojis = base::Value::array();
    if (auto parts = comment["comment"].arrayRef()) {
      for (const base::Value& part : parts->items()) {
        if (!part.isDictionary()) continue;
        const std::string objectData = part["object_data"].stringValue();
        switch (part["type"].intValue()) {
          case ContentInfo::kText:
            text = part["message"];
            break;
          case ContentInfo::kFile:
            files.append(ContentInfo::parseContentFile(objectData));
            break;
          case ContentInfo::kUserCard: {
            // The card names the user being replied to. It is decoded from the raw value because
            // decodeJson takes both a JSON text and a ready dictionary; with several cards the
            // last one wins.
            const base::Value user = record_fields::decodeJson(part["object_data"]);
            row.set(prefix + "_reply_userid", user["id"]);
            row.set(prefix + "_reply_username", user["name"]);
            break;
          }
          case ContentInfo::kSpecialEmo:
            emojis.append(ContentInfo::parseContentEmo(objectData));
            break;
          default:
            break;
        }
      }
    }
    // Without a text part the column is not set here, while emojis and files are written even when
    // their lists are empty.
    if (text.isPresent()) row.set(prefix + "_content_message", text);
    row.set(prefix + "_special_emo", jsonText(emojis));
    row.set(prefix + "_attachment", jsonText(files));
    row.set(prefix + "_status", 0);
    rows.append(row);
  }
  return rows;
}
