// MajorActivityUser: one player of a campus-wide event's board, as the server lists it; and
// MajorActivityBoard, the board a list reply makes: the players grouped by the calendar day
// they entered on (the device's zone), the days newest first, each day's players by votes.
// A day is its full date ("yyyyMMdd"), so 31 December comes after the 1 January that follows
// it and the same month-day of two years are two days; the screen shows only month and day.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class MajorActivityUser : public base::Object {
  BASE_DECLARE_CLASS(MajorActivityUser)

 public:
  std::string avatar;
  std::string depart_name;
  std::string disabled;    // "true": left out of the board
  std::string enter_time;  // milliseconds since 1970
  std::string the_id;      // the player record; votes go to it
  std::string promotion;
  std::string school_name;
  std::string time;
  std::string announce;  // the last announcement, milliseconds since 1970
  std::string user_id;
  std::string user_name;
  int vote_count = 0;
  std::string day;  // the entry day "yyyyMMdd"; "" without a usable entry time

  void convertUserDataFromServerDic(const base::Value& dic);

  int promotionValue() const;
  // The entry day's month and day ("MM", "dd"), for the day header.
  std::string enterMonth() const;
  std::string enterDayOfMonth() const;
  // A decimal millisecond count; nullopt when the text is not one.
  static std::optional<long long> millis(const std::string& text);
};

struct MajorActivityBoard {
  std::vector<std::string> dayArr;  // newest first
  std::map<std::string, std::vector<std::shared_ptr<MajorActivityUser>>> userArrOfDayDic;
  bool listed = false;  // the reply had a list of users

  // "competeUsers" → "users", with "competeUsers" → "announcedTime" (when present) replacing
  // every player's own; disabled players are dropped. Ties in votes keep the server's order.
  static MajorActivityBoard parse(const base::Value& reply);
  std::size_t playerCount() const;
};
