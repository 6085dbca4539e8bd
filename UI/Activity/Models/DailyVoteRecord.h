// The entrants of one activity's photo contest the user has already used today's vote on, as
// the server told it (status 75). One small JSON file per user, activity and day keeps them:
//   Library/Caches/<user>/activity_beauty/<activity>/<yyyy-MM-dd>
// named by today's date on the network clock, written whole after every addition:
//   {"day":"2014-05-13","ids":["39",40]}
// The ids keep the form (text or number) the server gave them in; an entrant counts as voted
// when an id of the same text is kept.
//
// The set knows the day it belongs to. Whenever it is asked or added to on another network day
// it sweeps the folder and reads that day's file again, so yesterday's votes never block today.
//
// The user and activity ids name folders: an id that is no plain id makes no folder and sweeps
// nothing (the set then lives only in memory). A missing, unreadable or foreign file is an
// empty set; a file that cannot be written is simply not kept.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"

class DailyVoteRecord {
 public:
  static constexpr const char* kFolderName = "activity_beauty";
  static constexpr const char* kDayPattern = "yyyy-MM-dd";

  DailyVoteRecord(std::string userId, std::string activityId);

  // The network clock's day, as the files are named.
  static std::string today();
  // "/Caches/<user>/activity_beauty/<activity>" below Library, or "" for an id that may not
  // name a folder.
  std::string voteSubpath() const;
  // The folder, created when `create` is set; "" when it may not or cannot be made.
  std::string folderForVoteSet(bool create) const;
  // Today's file in the folder ("" as above).
  std::string pathForVoteSet(bool create) const;

  // Removes every file below the folder that is not today's (folders stay).
  void clearHistoryVoteSet();
  // Reads today's file into the set (empty without one) and takes today as the set's day.
  void resotreVoteSet();
  // Writes the whole set to today's file; false when it could not be kept.
  bool storeVoteSet();

  bool isVotedWithRecordID(const base::Value& recordId);
  // Adds the id (a text or a number) and stores the set.
  void markVotedWithRecordID(const base::Value& recordId);

  const std::string& day() const { return day_; }
  const std::vector<base::Value>& recordIds() const { return ids_; }

  // The ids of a vote file's text that belongs to `day`: nothing for text that does not
  // parse, has another day or no id list; list items that are neither text nor number are
  // skipped, as are repeats.
  static std::vector<base::Value> parseVoteFile(std::string_view text, std::string_view day);
  // The text form of a set for `day`.
  static std::string writeVoteFile(const std::vector<base::Value>& ids, std::string_view day);

 private:
  static bool isRecordId(const base::Value& value);
  // On another network day than the set's: sweep, then read that day's file.
  void followNetworkDay();
  bool add(const base::Value& recordId);

  std::string userId_;
  std::string activityId_;
  std::string day_;
  std::vector<base::Value> ids_;
  std::set<std::string> keys_;
};
