// A post in a user's personal space as a timeline shows it: the post base plus the author's
// name and avatar, text, times, month, counters with their live-counter record, the share and
// home marks, and the author's school, department and verification state.
//
// Three forms: the server JSON of one space message (convertFromServerDictionary, or the list
// parsers below that turn messages straight into rows), a "_space_personal" row
// (convertFromSpaceDBDic / convertFromTypeSpace) and the record itself.
//
// The base of the group and campus posts, the duel and hand-holding posts, the home-feed topic
// and the photo-contest entry. Descendants that read server JSON themselves override
// convertFromServerDictionary and do all of it; a descendant with a title field of its own
// overrides takeTitle.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Database/RowEntry.h"

class MContent;
class RealTimeInfo;
class UserInfo;

class DMPersonalSpace : public DMSpace {
  BASE_DECLARE_CLASS(DMPersonalSpace)

 public:
  DMPersonalSpace();
  ~DMPersonalSpace() override;

  // --- fields, in declaration order (content and time through accessors) ---
  bool isShared = false;
  bool isHome = false;
  std::string name;
  std::string avatar;
  std::string update;
  std::string month;               // "yyyy-MM"
  int commendationCount = 0;
  int commentCount = 0;
  int shareCount = 0;
  std::string status;              // local sending state ("1" while waiting in the outbox)
  std::string publiserVerifyState;
  std::string commendationFlag;
  std::string shareFlag;
  std::string shareMessage;
  int newerFlag = 0;
  std::string publisherDepartName;
  std::string publisherSchoolName;

  std::string content() const override { return content_; }
  void setContent(std::string content) { content_ = std::move(content); }
  std::string time() const override { return time_; }
  void setTime(std::string time) { time_ = std::move(time); }
  // The live counters; the setter keeps a copy of its own.
  const std::shared_ptr<RealTimeInfo>& realtimeInfo() const { return realtimeInfo_; }
  void setRealtimeInfo(const std::shared_ptr<RealTimeInfo>& info);
  // The same for a record that nobody else holds (one just made): kept as it is, not copied.
  void adoptRealtimeInfo(std::shared_ptr<RealTimeInfo> info) { realtimeInfo_ = std::move(info); }

  // --- conversions ---
  // Fills the record from the server JSON of one space message.
  virtual void convertFromServerDictionary(const base::Value& dic);
  // Sets spaceType; for kind 0 also reads the "_space_personal" row.
  virtual void convertFromSpaceDBDic(const base::Value& row, int spaceType);
  // Fills the record from a "_space_personal" row.
  virtual void convertFromTypeSpace(const base::Value& row);
  // The "_space_personal" columns a row conversion reads, each with its place in
  // storedColumnNames(): a reader standing on a statement finds each column's position once for
  // all its rows and answers by that place.
  enum class StoredColumn : std::uint8_t {
    Message, Owner, Publisher, Name, Avatar, Content, Time, Update, Month, Status, ShareFlag,
    ShareMessage, SpecialEmo, MessageType, SpaceType, Attachment, IsShared, CommendationCount,
    CommentCount, ShareCount, Home, MessageInfo, ExtendInfo, None
  };
  // The column names, by StoredColumn (None excluded).
  static std::span<const std::string_view> storedColumnNames();
  // A row read column by column (a statement standing on it).
  class Columns {
   public:
    virtual ~Columns() = default;
    // The column's value: nil for NULL or a column the row lacks.
    virtual base::Value value(StoredColumn column) const = 0;
    // The column's text as value(column).stringValue() gives it, into `out`; whether the
    // column has a value (isPresent()). A reader that holds the text copies it once, with no
    // Value between.
    virtual bool text(StoredColumn column, std::string& out) const;
    // The column's text parsed as JSON (base::Json::parse); nullopt when text() would find no
    // value. A reader may answer a text met again from its last parse.
    virtual std::optional<base::Value> json(StoredColumn column) const;

   protected:
    // What text() answers for a column whose value is `found`.
    static bool textOf(base::Value found, std::string& out);
  };
  // The same from a row read column by column.
  void convertFromTypeSpaceColumns(const Columns& column);
  // One record per row (kind 0), in order.
  static std::vector<std::shared_ptr<DMPersonalSpace>> convertFromSpaceDBDicArr(
      const base::Value& rows);

  // --- derived values ---
  std::shared_ptr<MContent> convertToMContent() const;
  std::shared_ptr<UserInfo> publisherInfo() const;
  std::string displayName() const;
  bool isSHowLuckyNumber() const;
  base::Value getTheLuckyNumber() const;

  void copyFieldsTo(DMSpace& target) const override;

  // --- list parsers: server JSON -> row dictionaries ---
  // A timeline reply ({"myspace": {"messages": [...]}}) -> rows in order (deleted messages
  // skipped; duel and hand-holding posts through their parsers); nil without messages.
  static base::Value parseSpace(const base::Value& reply);

  // One row of parseSpace() as the entries its dictionary would hold, in the dictionary's
  // order, without the dictionary: a list save reads the columns it wants from these and
  // nothing is built per post but the few values the parse adds. The keys and the texts stand
  // in the reply (or are the parser's own), so a row is read while the reply lives, in the call
  // that is handed it.
  class ParsedRow {
   public:
    using Entries = std::vector<RowEntry>;
    ParsedRow() = default;
    // Not copied: the entries view texts the row keeps.
    ParsedRow(const ParsedRow&) = delete;
    ParsedRow& operator=(const ParsedRow&) = delete;
    const Entries& entries() const { return entries_; }
    // The value under `key`; nil without one.
    base::Value operator[](std::string_view key) const;
    // The row as parseSpace() gives it.
    base::Value dictionary() const;

    // Filling, as a dictionary's set() does: an existing key keeps its place, nil removes it.
    void clear() {
      entries_.clear();
      texts_.clear();
      lengths_ = 0;
    }
    void set(std::string_view key, base::Value value);
    // The entries of a dictionary laid over the row, in its order. Its texts are read where
    // they stand, as its keys are: the dictionary lives while the row is read.
    void addEntriesFrom(const base::Value& dictionary);

   private:
    // Whether the row may hold a key of this length: a key whose length no entry has is new
    // without a search (most of the keys a row is made of differ in length).
    static std::uint64_t lengthBit(std::string_view key) { return std::uint64_t{1} << (key.size() % 64); }
    bool mayHold(std::string_view key) const { return (lengths_ & lengthBit(key)) != 0; }
    // `entry` holding `value`: a text by view, kept in texts_ when it is the row's own.
    void place(RowEntry& entry, base::Value value);

    Entries entries_;
    std::deque<std::string> texts_;  // the texts set() was handed, kept until clear()
    std::uint64_t lengths_ = 0;      // a bit per key length met (kept when an entry goes)
  };
  // parseSpace()'s rows one at a time, in order; `row` is called for each.
  template <class F>
  static void forEachParsedRow(const base::Value& reply, F&& row) {
    using Visitor = std::remove_reference_t<F>;
    visitParsedRows(reply, const_cast<void*>(static_cast<const void*>(&row)),
                    [](void* context, const ParsedRow& parsed) { (*static_cast<Visitor*>(context))(parsed); });
  }
  static void visitParsedRows(const base::Value& reply, void* context, void (*row)(void*, const ParsedRow&));
  // One plain post -> its "_space_personal" row dictionary (never nil).
  static base::Value parseSingleSpace(const base::Value& message);
  // One duel post (message kind 4000) -> a row fitting "_space_personal" and "_pk_area"; nil
  // without a duel-owner item (kind 25).
  static base::Value parsePKSpace(const base::Value& message);
  // One hand-holding post (message kind 13) -> a row fitting "_space_personal" and
  // "_break_area"; nil without "owner".
  static base::Value parseBreakSpace(const base::Value& message);

  static constexpr int kDuelMessageType = 4000;
  static constexpr int kHandHoldingMessageType = 13;
  static constexpr int kNoTitleMessageType = 15;

 protected:
  // A descendant with a title field takes the post's title here and answers true; the text
  // then stays without the title. The personal post has none and answers false.
  virtual bool takeTitle(const std::string& title);

 private:
  friend struct DMPersonalSpaceFields;  // the conversion tables name the private fields

  std::string content_;
  std::string time_;
  std::shared_ptr<RealTimeInfo> realtimeInfo_;
};
