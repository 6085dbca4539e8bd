// What the row conversions of group, campus, chat, announcement and photo-wall posts share:
// reading a reply's message list, laying a server item's objects over it, walking the content
// list of an outgoing post, and the texts (JSON, the post text, the current time) that rows
// keep.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/RecordFields.h"

class BaseDAO;
class DMPersonalSpace;
class DMSpace;

class SpaceRows {
 public:
  // The current time in whole seconds since 1970 times 1000, formatted "%lld" (so it always
  // ends in "000").
  static std::string nowMillisText();

  // A new dictionary holding the item's keys with the keys of each named object laid over it,
  // in order; each object is looked up in the dictionary as it stands after the ones before
  // it. A non-dictionary item gives an empty dictionary.
  static base::Value overlay(const base::Value& item, std::initializer_list<std::string_view> keys);

  // True when the item's "delete" reads as a true boolean.
  static bool isDeleted(const base::Value& item);

  // The list of server items of a post: "content" of its "content" object.
  static base::Value serverItems(const base::Value& item);

  // "messages" of the reply's "myspace": nil when missing or empty; otherwise the rows that
  // `parse` makes of the elements that are dictionaries and not deleted, in order (possibly an
  // empty list).
  static base::Value parseMessages(const base::Value& reply,
                                   const std::function<base::Value(const base::Value&)>& parse);

  // The rows of the server comments of a post or news item on `table` ("_space_comments",
  // "_news_comments"): one per element of its "comments" that is a dictionary and not deleted,
  // in order, holding the comment's keys plus `<table>_message` (the item's "message"), the
  // text, the attachment and special-emoji lists (JSON texts), the answered user and status 0.
  static base::Value commentRows(const base::Value& item, std::string_view table);

  // The twin rows of group chat lines and announcements, on `table` ("_groups_chat" or
  // "_groups_announcement"): a server item (nil for one that is no dictionary), and a line
  // written on the device by the signed-in user (nil without a post).
  static base::Value parseGroupLine(const base::Value& item, std::string_view table);
  static base::Value generateGroupLineDictionary(const DMSpace* post, int status,
                                                 std::string_view table);

  // The text fields of a post table, each with its server key and its column: `top` at the
  // top level of a server item, `body` and `personalBody` inside its "content" object (the
  // latter held only by a personal post).
  struct PostFields {
    std::span<const RecordField<DMSpace>> top;
    std::span<const RecordField<DMSpace>> body;
    std::span<const RecordField<DMPersonalSpace>> personalBody;

    // Reads every field by server key from the item and its "content" object.
    void readServer(DMPersonalSpace& post, const base::Value& item) const;
    // Reads every field by column from a row.
    void readRow(DMPersonalSpace& post, const base::Value& row) const;
    // A new row with the post's non-empty fields by column (the personal ones only when the
    // post is a personal post).
    base::Value writeRow(const DMSpace& post) const;
  };

  // What the content list of a server post says, read by kind. The text comes from a first
  // pass by one of four rules; the other kinds are read only when listed in `kinds`: 7 file
  // (content dictionary, leaving out the file named by a cover slot), 12 title, 14 share
  // mark, 24 special emoji (emoji dictionary), 28 letter paper (content dictionary with the
  // text), 34 test result (when its message is not empty), 40 shared object, 41 cover slot
  // (its "item" names the cover file; the last one counts), 42 share message, 53 share link.
  enum class TextRule {
    LastText,      // the last text item's message ("" for one without)
    FirstText,     // the first text item's message as text ("" for one without)
    CampusChoice,  // the first non-empty text not ending in "...", else the last of those
    ChatLine,      // the last text item's message (nil for one without) or join line
  };
  struct ServerContent {
    base::Value text{""};              // "" when there is none (nil only by ChatLine)
    base::Value title{""};             // nil after a title item without a message
    base::Value files = base::Value::array();
    base::Value emojis = base::Value::array();
    bool shared = false;
    base::Value shareMessage;
    base::Value link;
    base::Value sharedObject;          // the last shared-object item itself
  };
  static ServerContent readServerContent(const base::Value& items, TextRule rule,
                                         std::initializer_list<int> kinds);

  // The content array of a post written on the device, walked by kind: the text of the last
  // text item, the content dictionaries of its file items and the emoji dictionaries of its
  // special-emoji items.
  struct Outgoing {
    std::string text;                               // "" when there is no text item
    base::Value attachments = base::Value::array();
    base::Value emojis = base::Value::array();
  };
  static Outgoing outgoingContent(const DMSpace& post);

  // The JSON text of a list or dictionary ("[]" for an empty list).
  static std::string jsonText(const base::Value& value);
  // The title, a line feed and the text when the title is not empty; otherwise the text.
  static std::string postText(const std::string& title, const std::string& text);

  // One ContentInfo per content dictionary, in order (an array of objects).
  static base::Value contentRecords(const base::Value& contentDictionaries);
  // One DMEmo per emoji dictionary (an array of objects).
  static base::Value emoRecordsFromDictionaries(const base::Value& emojiDictionaries);
  // One DMEmo per emoji text of a row (an array of objects, empty when none).
  static base::Value emoRecords(const std::string& emojiText);
  // The attachment rule of the row readers: a present column gives the records of its list,
  // or nil when it does not parse or is empty; an absent column leaves `current` as it is.
  static base::Value attachmentRecords(const base::Value& column, const base::Value& current);

  // The three counters read as integers from `dic` under `prefix` followed by
  // "commendation_count", "comment_count" and "share_count".
  static void readCounts(DMPersonalSpace& post, const base::Value& dic, std::string_view prefix);
  // A live-counter record made from the three counters, when the post has none yet.
  static void ensureRealtimeInfo(DMPersonalSpace& post);

  // Turns the pending row stored under `pendingId` into the server's copy of it, queued on the
  // database queue without waiting: the pending row is deleted (reporting nothing), then the
  // copy is saved, reporting `type`. Replacing rather than updating the key in place works
  // also when the server's row is already stored (a fetched list may have brought it). A copy
  // without an id of its own stays under the pending id.
  static void replacePendingRow(BaseDAO& dao, const std::string& pendingId, base::Value copy,
                                int type);

  // Sets `key` to the text unless it is empty.
  static void setText(base::Value& row, std::string_view key, const std::string& text);
};
