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

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TabrinData/DataModel/DMSpace.h"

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

  // --- conversions ---
  // Fills the record from the server JSON of one space message.
  virtual void convertFromServerDictionary(const base::Value& dic);
  // Sets spaceType; for kind 0 also reads the "_space_personal" row.
  virtual void convertFromSpaceDBDic(const base::Value& row, int spaceType);
  // Fills the record from a "_space_personal" row.
  virtual void convertFromTypeSpace(const base::Value& row);
  // The same from a row read column by column (a statement standing on it): `column` answers a
  // "_space_personal" column's value by its name, nil for NULL or a column the row lacks.
  void convertFromTypeSpaceColumns(const std::function<base::Value(std::string_view column)>& column);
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
