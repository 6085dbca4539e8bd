/*
 * Converts personal-space posts between server JSON, database rows and records. Field tables drive
 * the record conversions and the copying, so a field's server key and its column are named in one
 * place. The list parsers skip the record: each message becomes a ParsedRow, which views texts
 * inside the reply and is handed to a visitor, or is turned into a dictionary. Duel and
 * hand-holding posts take a detour through a dictionary of their own. One ParsedRow is cleared and
 * refilled for message after message, so a visitor must finish with it before returning.
 */
#include "UI/Space/Models/DMPersonalSpace.h"

#include <iterator>
#include <span>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(DMPersonalSpace, DMSpace)

// The text and integer fields with their keys in the server JSON and their columns in
// "_space_personal". Each conversion walks these tables.
struct DMPersonalSpaceFields {
  using Column = DMPersonalSpace::StoredColumn;
  // A field with a null serverKey keeps its value when server JSON is read, and one with
  // Column::None keeps it when a row is read.
  struct Text {
    std::string DMPersonalSpace::*member;
    const char* serverKey;  // null: not read from the server JSON
    Column column;          // None: not read from the row
  };
  struct Integer {
    int DMPersonalSpace::*member;
    const char* serverKey;  // in "realtimeInfo"
    Column column;
  };

  // The row's columns, in the order of StoredColumn.
  static constexpr std::string_view kColumnNames[] = {
      "_space_personal_message",           "_space_personal_owner",
      "_space_personal_publisher",         "_space_personal_name",
      "_space_personal_avatar",            "_space_personal_content",
      "_space_personal_time",              "_space_personal_update",
      "_space_personal_month",             "_space_personal_status",
      "_space_personal_share_flage",       "_space_personal_share_message",
      "_space_personal_special_emo",       "_space_personal_message_type",
      "_space_personal_space_type",        "_space_personal_attachment",
      "_space_personal_isShared",          "_space_personal_commendation_count",
      "_space_personal_comment_count",     "_space_personal_share_count",
      "_space_personal_home",              "_space_personal_messageInfo",
      "_space_personal_extend_info",
  };
  // Compares the number of names only, not their order. A column's enum value is its index here,
  // so a new one must go to the same position in both lists, or the columns after it are read
  // under the wrong names.
  static_assert(std::size(kColumnNames) == static_cast<std::size_t>(Column::None));

  // Top level of a space message.
  static constexpr Text kMessage[] = {
      {&DMPersonalSpace::messageId, "message", Column::Message},
      {&DMPersonalSpace::owner, "owner", Column::Owner},
  };
  // Inside its "content" object (or only in the row).
  static constexpr Text kContent[] = {
      {&DMPersonalSpace::publisher, "publisher", Column::Publisher},
      {&DMPersonalSpace::name, "name", Column::Name},
      {&DMPersonalSpace::avatar, "avatar", Column::Avatar},
      {&DMPersonalSpace::publiserVerifyState, "verifyState", Column::None},
      {&DMPersonalSpace::content_, nullptr, Column::Content},
      {&DMPersonalSpace::time_, "time", Column::Time},
      {&DMPersonalSpace::update, "update", Column::Update},
      {&DMPersonalSpace::month, nullptr, Column::Month},
      {&DMPersonalSpace::status, nullptr, Column::Status},
      {&DMPersonalSpace::shareFlag, nullptr, Column::ShareFlag},
      {&DMPersonalSpace::shareMessage, nullptr, Column::ShareMessage},
  };
  // Inside "school" of "content".
  static constexpr Text kSchool[] = {
      {&DMPersonalSpace::publisherDepartName, "depart_name", Column::None},
      {&DMPersonalSpace::publisherSchoolName, "school_name", Column::None},
  };
  static constexpr Integer kCounters[] = {
      {&DMPersonalSpace::commendationCount, "commendation_count", Column::CommendationCount},
      {&DMPersonalSpace::commentCount, "comment_count", Column::CommentCount},
      {&DMPersonalSpace::shareCount, "share_count", Column::ShareCount},
  };
  // Every text field a copy carries (the base fields are copied by the base).
  static constexpr std::string DMPersonalSpace::*kCopiedTexts[] = {
      &DMPersonalSpace::name,          &DMPersonalSpace::avatar,
      &DMPersonalSpace::content_,      &DMPersonalSpace::time_,
      &DMPersonalSpace::update,        &DMPersonalSpace::month,
      &DMPersonalSpace::status,        &DMPersonalSpace::commendationFlag,
      &DMPersonalSpace::shareFlag,     &DMPersonalSpace::shareMessage,
      &DMPersonalSpace::publisherSchoolName, &DMPersonalSpace::publisherDepartName,
      &DMPersonalSpace::publiserVerifyState,
  };

  // `key` is a pointer to the member of Text that holds the key name, which lets one loop serve
  // any key set kept in the tables.
  static void readTexts(DMPersonalSpace& space, std::span<const Text> fields,
                        const char* Text::*key, const base::Value& dic) {
    // A missing key (or the JSON null) clears the field.
    for (const Text& field : fields)
      if (const char* name = field.*key) space.*(field.member) = dic[name].stringValue();
  }
  static void readCounters(DMPersonalSpace& space, const char* Integer::*key,
                           const base::Value& dic) {
    for (const Integer& field : kCounters) space.*(field.member) = dic[field.*key].intValue();
  }
};

namespace {

using Fields = DMPersonalSpaceFields;

// The month of a time in milliseconds since 1970 (a number or decimal text), "yyyy-MM" in the
// device's zone; a missing time gives the month of the first instant of 1970.
std::string monthOfTime(const base::Value& milliseconds) {
  // The cache keeps a pattern's formatter for good: found once, not once a post.
  static const std::shared_ptr<base::DateFormatter> month = base::DateFormatter::cached("yyyy-MM");
  // The formatter takes seconds, hence the division. 2678400000 ms is 2678400 s, or 31 days:
  // midnight of 1 February 1970 in UTC, so "1970-02" there but "1970-01" in a zone west of it.
  return month->stringFromDate(milliseconds.doubleValue() / 1000.0);
}

// The list of server items of a space message ("content" of its "content" object).
base::Value serverItems(const base::Value& message) {
  return message.valueForKeyPath("content.content");
}

int itemKind(const base::Value& item) { return item["type"].intValue(); }

// A new row: the message's keys, then those of its "realtimeInfo" `info` (nil to leave them
// out), then those of its "content" `body`.
void rowFromMessage(const base::Value& message, const base::Value& info, const base::Value& body,
                    DMPersonalSpace::ParsedRow& row) {
  // The order decides which value wins when a key occurs twice: "content" beats "realtimeInfo",
  // and both beat the message's top level. The clear comes first because the row is used again
  // from message to message.
  row.clear();
  row.addEntriesFrom(message);
  row.addEntriesFrom(info);
  row.addEntriesFrom(body);
}

base::Value rowFromMessage(const base::Value& message, bool withRealtimeInfo) {
  // Works on a copy, so the entries added below do not end up in the reply. A message that is no
  // dictionary starts an empty row.
  base::Value row = message.isDictionary() ? message.copy() : base::Value::dictionary();
  const base::Value info = withRealtimeInfo ? message["realtimeInfo"] : base::Value();
  const base::Value content = message["content"];
  // Room for the entries laid over it and the dozen or so columns the parsers add, so the row
  // is not moved as it grows.
  constexpr std::size_t kAddedColumns = 12;
  // An upper estimate, as keys found in more than one source are counted twice: 10 message keys, 3
  // counters and 12 content keys reserve 10 + 3 + 12 + 12 = 37.
  row.dictionaryRef()->reserve(row.count() + (info.isDictionary() ? info.count() : 0) +
                               (content.isDictionary() ? content.count() : 0) + kAddedColumns);
  if (info.isDictionary()) row.addEntriesFrom(info);
  if (content.isDictionary()) row.addEntriesFrom(content);
  return row;
}

// The two-sided posts (duel and hand-holding): the owner's entry in the row, the other
// participant's in the extension. `duel` selects the duel rules for the participants' user
// dictionaries. nil without an owner.
base::Value parseTwoSidedPost(const base::Value& message, bool duel) {
  // From here on `row` holds the merged keys, so "owner", "publisher" and "time" read below are
  // those of "content" wherever it has them.
  base::Value row = rowFromMessage(message, true);
  const base::Value items = serverItems(message);
  std::string entryOwner;
  // A duel names its owner in the first item of kind 25; a hand-holding post has it under "owner".
  // This id decides below which side a text or a file belongs to.
  if (duel) {
    if (auto list = items.arrayRef()) {
      for (const auto& item : list->items()) {
        if (itemKind(item) == 25) {
          entryOwner = item["item"].stringValue();
          break;
        }
      }
    }
  } else {
    entryOwner = row["owner"].stringValue();
  }
  // Without an id no item could be assigned to a side, so the post gives nil and visitParsedRows
  // passes over it.
  if (entryOwner.empty()) return base::Value();

  // Both texts start as "" and not nil, so a post without text items still gets an empty "content"
  // and an empty "challenger_message". A text item that lacks "message" makes its side nil, and a
  // nil other text is left out of the extension.
  base::Value ownerText("");
  base::Value otherText("");
  base::Value ownerFiles = base::Value::array();
  base::Value otherFiles = base::Value::array();
  base::Value emoji = base::Value::array();
  bool shared = false;
  if (auto list = items.arrayRef()) {
    for (const auto& item : list->items()) {
      // Texts are assigned, so the last one of a side stays, while files and emoji are collected.
      // With entry owner "7", a text "Go" of item "7" and a text "No" of item "8" give "content" =
      // "Go" and "challenger_message" = "No".
      switch (itemKind(item)) {
        case ContentInfo::kText:
          (item["item"].stringValue() == entryOwner ? ownerText : otherText) = item["message"];
          break;
        case ContentInfo::kFile: {
          base::Value file = ContentInfo::parseContentFile(item["object_data"].stringValue());
          (file["user_id"].stringValue() == entryOwner ? ownerFiles : otherFiles).append(file);
          break;
        }
        case ContentInfo::kShareMarker:
          shared = true;
          break;
        case ContentInfo::kSpecialEmo:
          emoji.append(ContentInfo::parseContentEmo(item["object_data"].stringValue()));
          break;
        default:
          break;
      }
    }
  }
  row.set("attachment", base::Value(SpaceRows::jsonText(ownerFiles)));
  row.set("isShared", base::Value(shared));
  row.set("special_emo", base::Value(SpaceRows::jsonText(emoji)));
  // Replaces the item list that merging "content" left under this same key; `items` was taken from
  // the message and is not affected.
  row.set("content", ownerText);
  row.set("month", base::Value(monthOfTime(row["time"])));

  base::Value extension = base::Value::dictionary({{"pk_owner", base::Value(entryOwner)}});
  if (otherFiles.count() > 0) extension.set("challenger_contentArray", otherFiles);
  if (!otherText.isNil()) extension.set("challenger_message", otherText);

  // Read before the loop below lays a user's entries over the row, so the comparison uses the same
  // id for each user.
  const std::string postOwner = row["owner"].stringValue();
  // In a duel the name and avatar merged from "content" stay only when the post's owner is also
  // its publisher.
  if (duel && postOwner != row["publisher"].stringValue()) {
    row.removeKey("name");
    row.removeKey("avatar");
  }
  // With post owner "7" and users "7", "8", "9", a duel stores user "8" and stops there. A
  // hand-holding post lays the entries of "7" over the row and ends with "9", because each further
  // user replaces "otherUser".
  if (auto users = row["otherUsers"].arrayRef()) {
    for (const auto& user : users->items()) {
      if (user["id"].stringValue() != postOwner) {
        extension.set("otherUser", user);
        if (duel) break;
      } else if (!duel) {
        row.addEntriesFrom(user);
      }
    }
  }
  if (row["userVoteInfo"].isPresent()) extension.set("userVoteInfo", row["userVoteInfo"]);
  // Written after the user loop, since "otherUser" is part of the extension and the text would not
  // pick up later changes.
  row.set("extend_info", base::Value(SpaceRows::jsonText(extension)));
  if (row["messageInfo"].isPresent())
    row.set("messageInfo", base::Value(SpaceRows::jsonText(row["messageInfo"])));
  return row;
}

}  // namespace

DMPersonalSpace::DMPersonalSpace() = default;
DMPersonalSpace::~DMPersonalSpace() = default;

// The copy keeps two records from sharing one counter object, which copyFieldsTo relies on. Null
// clears the record's counters.
void DMPersonalSpace::setRealtimeInfo(const std::shared_ptr<RealTimeInfo>& info) {
  realtimeInfo_ = info ? info->copy() : nullptr;
}

// Reads the plain fields first, then the typed items, then settles title and text. messageType has
// to be set before the title step, which tests it.
void DMPersonalSpace::convertFromServerDictionary(const base::Value& dic) {
  spaceType = dic["space_type"].intValue();
  messageType = dic["message_type"].intValue();
  const base::Value body = dic["content"];
  Fields::readTexts(*this, Fields::kMessage, &Fields::Text::serverKey, dic);
  Fields::readTexts(*this, Fields::kContent, &Fields::Text::serverKey, body);
  Fields::readTexts(*this, Fields::kSchool, &Fields::Text::serverKey, body["school"]);
  isHome = body["home"].boolValue();
  Fields::readCounters(*this, &Fields::Integer::serverKey, dic["realtimeInfo"]);
  SpaceRows::ensureRealtimeInfo(*this);

  const base::Value items = body["content"];
  // fillSingleSpace reads the same items with FirstText and takes kShareMessage where this list
  // has kCoverSlot. A change to one path does not carry over to the other.
  const auto server = SpaceRows::readServerContent(
      items, SpaceRows::TextRule::LastText,
      {ContentInfo::kFile, ContentInfo::kTitle, ContentInfo::kShareMarker,
       ContentInfo::kSpecialEmo, ContentInfo::kLetterPaper, ContentInfo::kTestResult,
       ContentInfo::kSharedObject, ContentInfo::kCoverSlot, ContentInfo::kShareLink});
  isShared = server.shared;
  emoArray = SpaceRows::emoRecordsFromDictionaries(server.emojis);
  contentArray = SpaceRows::contentRecords(server.files);
  messageInfo = dic["messageInfo"];

  base::Value extension = base::Value::dictionary();
  // A shared post keeps its whole item list under one key. Otherwise the shared object's entries
  // go straight into the top level of the extension, where getTheLuckyNumber looks for "item".
  if (isShared && items.isArray()) {
    extension.set("sharedContents", items);
  } else if (server.sharedObject.isDictionary()) {
    extension.addEntriesFrom(server.sharedObject);
  }
  const base::Value& link = server.link;
  const base::Value& title = server.title;
  // Set after the shared object's entries, so link and title win over entries with the same keys.
  if (!link.isNil()) extension.set("shareLink", link);
  if (!title.isNil()) extension.set("contentTitle", title);
  extendInfo = extension;
  std::string text = server.text.stringValue();

  const std::string titleText = title.stringValue();
  // takeTitle stands first so that it runs for every post, an empty title included; a descendant's
  // title field is therefore always updated. The title joins the text only if nobody took it, it
  // is not empty, the type is not kNoTitleMessageType and there is no link: "Trip" and "Sunny"
  // become "Trip\nSunny".
  if (!takeTitle(titleText) && !titleText.empty() && messageType != kNoTitleMessageType &&
      link.isNil()) {
    text = base::format("%@\n%@", titleText, text);
  }
  content_ = text;
}

// For a kind other than 0 nothing but spaceType changes. For kind 0 the row conversion then sets
// spaceType again from the row's own column.
void DMPersonalSpace::convertFromSpaceDBDic(const base::Value& row, int kind) {
  spaceType = kind;
  if (kind == 0) convertFromTypeSpace(row);
}

std::span<const std::string_view> DMPersonalSpace::storedColumnNames() { return Fields::kColumnNames; }

bool DMPersonalSpace::Columns::text(StoredColumn column, std::string& out) const {
  return textOf(value(column), out);
}

// nullopt means that the column has no value, which the caller can tell apart from a text that was
// parsed, whatever the parse gave.
std::optional<base::Value> DMPersonalSpace::Columns::json(StoredColumn column) const {
  std::string found;
  if (!text(column, found)) return std::nullopt;
  return base::Json::parse(found);
}

// Presence is noted before the move, which may leave `found` empty. `out` is written in either
// case, so a missing column does not leave an old text in it.
bool DMPersonalSpace::Columns::textOf(base::Value found, std::string& out) {
  const bool present = found.isPresent();
  out = std::move(found).stringValue();
  return present;
}

void DMPersonalSpace::convertFromTypeSpace(const base::Value& row) {
  // Keeps only a reference to the row, which is enough as the adapter lives no longer than the
  // call it is passed to.
  struct RowColumns final : Columns {
    explicit RowColumns(const base::Value& row) : row(row) {}
    base::Value value(StoredColumn column) const override {
      // StoredColumn::None would index past the end of the names, so callers filter it out first.
      return row[Fields::kColumnNames[static_cast<std::size_t>(column)]];
    }
    const base::Value& row;
  };
  convertFromTypeSpaceColumns(RowColumns(row));
}

void DMPersonalSpace::convertFromTypeSpaceColumns(const Columns& column) {
  using C = StoredColumn;
  // A missing column (or NULL) clears the field.
  const auto readTexts = [&](std::span<const Fields::Text> fields) {
    // The answer of text() is ignored on purpose: it has written the field even when the column is
    // missing.
    for (const Fields::Text& field : fields)
      if (field.column != C::None) column.text(field.column, this->*(field.member));
  };
  readTexts(Fields::kMessage);
  readTexts(Fields::kContent);
  // One buffer serves two columns in turn; each text() call overwrites it, so the emoji text must
  // be used before the attachment is read.
  std::string text;
  column.text(C::SpecialEmo, text);
  emoArray = SpaceRows::emoRecords(text);
  messageType = column.value(C::MessageType).intValue();
  spaceType = column.value(C::SpaceType).intValue();
  // A missing attachment column leaves contentArray as it was. A column that is there but yields
  // no items sets it to nil, since the array is created with the first item.
  if (column.text(C::Attachment, text)) {
    base::Value records;
    for (const auto& item : ContentInfo::parseAttachment(text)) {
      if (records.isNil()) records = base::Value::array();
      records.append(base::Value(item));
    }
    contentArray = records;
  }
  isShared = column.value(C::IsShared).boolValue();
  for (const Fields::Integer& field : Fields::kCounters) this->*(field.member) = column.value(field.column).intValue();
  SpaceRows::ensureRealtimeInfo(*this);
  isHome = column.value(C::Home).boolValue();
  // The two JSON columns differ when missing: messageInfo keeps its earlier value, while
  // extendInfo is reset to nil.
  if (auto info = column.json(C::MessageInfo)) messageInfo = std::move(*info);
  auto extension = column.json(C::ExtendInfo);
  extendInfo = extension ? std::move(*extension) : base::Value();
}

std::vector<std::shared_ptr<DMPersonalSpace>> DMPersonalSpace::convertFromSpaceDBDicArr(
    const base::Value& rows) {
  // Rows that are no array give an empty vector; otherwise the result has one record per row, so
  // indexes match.
  std::vector<std::shared_ptr<DMPersonalSpace>> spaces;
  if (auto list = rows.arrayRef()) {
    for (const auto& row : list->items()) {
      auto space = base::make<DMPersonalSpace>();
      space->convertFromSpaceDBDic(row, 0);
      spaces.push_back(std::move(space));
    }
  }
  return spaces;
}

std::shared_ptr<MContent> DMPersonalSpace::convertToMContent() const {
  auto cell = base::make<MContent>();
  cell->content = content_;
  cell->attachmentArr = contentArray;
  cell->status = status;
  cell->time = time_;
  cell->contentId = messageId;
  return cell;
}

std::shared_ptr<UserInfo> DMPersonalSpace::publisherInfo() const {
  return UserInfo::userInfoWithUserID(owner, name, avatar);
}

// An empty id or name is passed as nil rather than as an empty text.
std::string DMPersonalSpace::displayName() const {
  return CampusSingleton::displayNameWithUserID(owner.empty() ? base::Value() : base::Value(owner),
                                                name.empty() ? base::Value() : base::Value(name));
}

bool DMPersonalSpace::isSHowLuckyNumber() const { return messageInfoForType(19).isTrueText(); }

base::Value DMPersonalSpace::getTheLuckyNumber() const { return extendInfo["item"]; }

// A target that is not a DMPersonalSpace receives the base fields only. A field added to the class
// must also be added to kCopiedTexts, to kCounters or to the lines here, or copies lose it.
void DMPersonalSpace::copyFieldsTo(DMSpace& target) const {
  DMSpace::copyFieldsTo(target);
  auto* copy = dynamic_cast<DMPersonalSpace*>(&target);
  if (!copy) return;
  for (auto member : Fields::kCopiedTexts) copy->*member = this->*member;
  for (const auto& field : Fields::kCounters) copy->*(field.member) = this->*(field.member);
  copy->isShared = isShared;
  copy->isHome = isHome;
  copy->newerFlag = newerFlag;
  // Goes through the setter and not adoptRealtimeInfo, so the copy gets a counter object of its
  // own.
  copy->setRealtimeInfo(realtimeInfo_);
}

bool DMPersonalSpace::takeTitle(const std::string&) { return false; }

// ---- list parsers ----

base::Value DMPersonalSpace::ParsedRow::operator[](std::string_view key) const {
  // A clear bit proves that no entry has a key of this length; a set bit only permits the search.
  // "time" and "name" share bit 4, and so would a key of 68 characters (68 % 64 = 4), so the keys
  // themselves must still be compared.
  if (!mayHold(key)) return base::Value();
  for (const RowEntry& entry : entries_) {
    if (entry.key == key) return entry.get();
  }
  return base::Value();
}

base::Value DMPersonalSpace::ParsedRow::dictionary() const {
  base::Value row = base::Value::dictionary();
  row.dictionaryRef()->reserve(entries_.size());
  for (const RowEntry& entry : entries_) row.set(entry.key, entry.get());
  return row;
}

// Gives an entry its new content, for a fresh entry as well as for one being replaced.
// entry.isText still tells the old kind until the last line, which is why it is set last.
void DMPersonalSpace::ParsedRow::place(RowEntry& entry, base::Value value) {
  const bool text = value.isString();
  if (text) {
    // The entry views the string inside texts_. A deque does not move its elements when it grows
    // at the end, so earlier views stay valid; a vector would move them. A replaced text stays in
    // texts_ until clear().
    entry.text = texts_.emplace_back(std::move(value).stringValue());
    if (!entry.isText) entry.value = base::Value();
  } else {
    entry.text = {};
    entry.value = std::move(value);
  }
  entry.isText = text;
}

void DMPersonalSpace::ParsedRow::set(std::string_view key, base::Value value) {
  if (mayHold(key)) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->key != key) continue;
      if (value.isNil()) {
        // The length bit stays set, as other keys may have the same length. That costs a needless
        // search at worst.
        entries_.erase(it);
      } else {
        place(*it, std::move(value));  // replacing keeps the place
      }
      return;
    }
  }
  if (value.isNil()) return;
  RowEntry& entry = entries_.emplace_back();
  // The key is stored as a view, so the caller's key must outlive the row's use; the parsers here
  // pass string literals.
  entry.key = key;
  place(entry, std::move(value));
  lengths_ |= lengthBit(key);
}

void DMPersonalSpace::ParsedRow::addEntriesFrom(const base::Value& dictionary) {
  // A reply's keys and texts live as long as the reply (a parsed reply's visited text stands in
  // its tree), so a text is taken by view; any other value may be handed out only for the
  // visit, so it is copied. A dictionary's keys are its own once each: laid over an empty row
  // they need no looking up.
  const auto fill = [](RowEntry& entry, const base::Value& value) {
    entry.isText = value.isString();
    if (entry.isText) {
      entry.text = value.stringView();
    } else {
      entry.value = value;
    }
  };
  const auto add = [&](std::string_view key, const base::Value& value) {
    RowEntry& entry = entries_.emplace_back();
    entry.key = key;
    fill(entry, value);
    lengths_ |= lengthBit(key);
  };
  // rowFromMessage clears the row first, so the message itself takes this quick path, and the
  // dictionaries laid over it are looked up key by key.
  if (entries_.empty()) {
    dictionary.forEachEntry(add);
    return;
  }
  dictionary.forEachEntry([&](std::string_view key, const base::Value& value) {
    if (mayHold(key)) {
      for (RowEntry& entry : entries_) {
        if (entry.key != key) continue;
        // Replacing keeps the place (a visited value is never nil).
        if (!entry.isText) entry.value = base::Value();
        entry.text = {};
        fill(entry, value);
        return;
      }
    }
    // Reached when no entry has a key of this length and also when the search found no equal key.
    add(key, value);
  });
}

namespace {

// The JSON text of a plain post's extension: its shared contents, shared object, link and title.
std::string extensionText(const SpaceRows::ServerContent& server, const base::Value& items) {
  const auto write = [&] {
    base::Value extension = base::Value::dictionary();
    if (server.shared && items.isArray()) extension.set("sharedContents", items);
    if (server.sharedObject.isDictionary()) extension.addEntriesFrom(server.sharedObject);
    if (!server.link.isNil()) extension.set("shareLink", server.link);
    if (!server.title.isNil()) extension.set("contentTitle", server.title);
    return SpaceRows::jsonText(extension);
  };
  // Only an extension made of nothing but a title text can be reused, because that text depends on
  // the title alone. A missing or non-text title is written anew each time.
  const bool titleOnly = !(server.shared && items.isArray()) && !server.sharedObject.isDictionary() &&
                         server.link.isNil() && server.title.isString();
  if (!titleOnly) return write();
  // Most posts carry a title text only (most often ""), the same post after post: its text is
  // written again only for a title other than the last one's.
  thread_local std::string lastTitle;
  // Kept per thread, so parsing on several threads needs no lock. The titles "", "", "Trip", ""
  // cause three writes: the second is answered from the first, but the last is written again since
  // only one title is remembered.
  thread_local std::string lastText;
  thread_local bool written = false;
  // `written` covers the first call: lastTitle starts as "" and would match an empty title before
  // any text exists.
  if (!written || lastTitle != server.title.stringView()) {
    lastText = write();
    lastTitle.assign(server.title.stringView());
    written = true;
  }
  return lastText;
}

// A plain post's row (parseSingleSpace) into `row`.
void fillSingleSpace(const base::Value& message, DMPersonalSpace::ParsedRow& row) {
  // The members the row is made of, each looked up once.
  const base::Value info = message["realtimeInfo"];
  const base::Value body = message["content"];
  const bool hasRealtimeInfo = info.isPresent();
  rowFromMessage(message, hasRealtimeInfo ? info : base::Value(), body, row);
  // The comment count inside "content" is used only when the message has no "realtimeInfo".
  if (!hasRealtimeInfo && body["count"].isPresent()) row.set("_space_personal_comment_count", body["count"]);

  const base::Value items = body["content"];
  auto server = SpaceRows::readServerContent(
      items, SpaceRows::TextRule::FirstText,
      {ContentInfo::kFile, ContentInfo::kTitle, ContentInfo::kShareMarker,
       ContentInfo::kSpecialEmo, ContentInfo::kLetterPaper, ContentInfo::kTestResult,
       ContentInfo::kSharedObject, ContentInfo::kShareMessage, ContentInfo::kShareLink});
  // Moved out since the text is rebuilt or stored below; title and link stay references into
  // `server`, which lives to the end of the function.
  base::Value text = std::move(server.text);
  const base::Value& title = server.title;
  const base::Value& link = server.link;
  if (!server.shareMessage.isNil())
    row.set("_space_personal_share_message", server.shareMessage);

  row.set("_space_personal_extend_info", base::Value(extensionText(server, items)));

  row.set("_space_personal_attachment", base::Value(SpaceRows::jsonText(server.files)));
  row.set("_space_personal_isShared", base::Value(server.shared));
  row.set("_space_personal_special_emo", base::Value(SpaceRows::jsonText(server.emojis)));
  if (message["messageInfo"].isPresent())
    row.set("_space_personal_messageInfo",
            base::Value(SpaceRows::jsonText(message["messageInfo"])));

  const std::string titleText = title.stringValue();
  // A post with a link keeps its text alone; its title is then found only in the extension.
  if (!titleText.empty() && link.isNil())
    text = base::Value(base::format("%@\n%@", titleText, text.string()));
  row.set("_space_personal_content", std::move(text));
  // Read from the merged row, so a "time" in "content" counts before one at the top level.
  row.set("_space_personal_month", base::Value(monthOfTime(row["time"])));
}

}  // namespace

void DMPersonalSpace::visitParsedRows(const base::Value& reply, void* context,
                                      void (*visit)(void*, const ParsedRow&)) {
  const base::Value messages = reply.valueForKeyPath("myspace.messages");
  if (!messages.isArray() || messages.count() == 0) return;
  // Declared outside the loop so that its storage is used again; both branches below clear it
  // before filling it.
  ParsedRow row;
  for (const auto& message : messages.arrayRef()->items()) {
    if (message["delete"].boolValue()) continue;
    const int kind = message["message_type"].intValue();
    if (kind == kDuelMessageType || kind == kHandHoldingMessageType) {
      // The two-sided posts are made as dictionaries; a post without its owner gives no row.
      const base::Value whole = kind == kDuelMessageType ? parsePKSpace(message) : parseBreakSpace(message);
      if (whole.isNil()) continue;
      row.clear();
      // The row now views keys and texts held by `whole`, so the visit has to happen in this
      // block, before `whole` goes.
      row.addEntriesFrom(whole);
      visit(context, row);
      continue;
    }
    fillSingleSpace(message, row);
    visit(context, row);
  }
}

base::Value DMPersonalSpace::parseSpace(const base::Value& reply) {
  const base::Value messages = reply.valueForKeyPath("myspace.messages");
  // No messages gives nil, while a reply whose messages are all deleted or dropped gives an empty
  // array.
  if (!messages.isArray() || messages.count() == 0) return base::Value();
  base::Value rows = base::Value::array();
  forEachParsedRow(reply, [&rows](const ParsedRow& row) { rows.append(row.dictionary()); });
  return rows;
}

base::Value DMPersonalSpace::parseSingleSpace(const base::Value& message) {
  ParsedRow row;
  fillSingleSpace(message, row);
  // The dictionary is built while `row` and `message` still hold the texts that the entries view.
  return row.dictionary();
}

base::Value DMPersonalSpace::parsePKSpace(const base::Value& message) {
  // The flag selects the duel rules: the owner comes from the kind 25 item and the first other
  // user is taken.
  return parseTwoSidedPost(message, true);
}

base::Value DMPersonalSpace::parseBreakSpace(const base::Value& message) {
  return parseTwoSidedPost(message, false);
}
