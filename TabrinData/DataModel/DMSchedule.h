// One programme of a theater channel ("_schedule"): a video shown from start_time to end_time
// (milliseconds since 1970 as decimal text), with its programme arithmetic and the reminder a
// user can set for it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/DMObject.h"

class DMVideo;

class DMSchedule : public DMObject {
  BASE_DECLARE_CLASS(DMSchedule)

 public:
  static constexpr double kAlertLeadSeconds = 10;

  bool disabled = false;
  bool isOpen = false;
  bool alertFlag = false;  // stored only; isAlert() answers from the pending reminders
  std::string schedule_id;
  std::string user_id;
  std::shared_ptr<DMVideo> video;
  std::string start_time;
  std::string end_time;
  std::string time;
  std::string update_time;
  std::string channel_id;  // set by the theater table object, not by the conversions
  float cellHeiht = 0;

  void convertFromServiceDictionary(const base::Value& dic);
  void convertFromDBDictionary(const base::Value& row);
  base::Value jsonDictionary() const override;
  base::Value valueForKey(const std::string& key) const override;

  // A copy of the server programme with "channel_id" and "video_id" (of its "video") added.
  static base::Value parseServerDictionary(const base::Value& dic, const base::Value& channelId);

  // Length in seconds, and in whole minutes (nearest) as text.
  double getDuration() const;
  std::string getDurationStr() const;
  // NO when an existing programme overlaps this one; touching ends do not clash.
  bool isAvalidScheduleTime(const std::vector<std::shared_ptr<DMSchedule>>& existing) const;

  // Start minute after local midnight of `date`'s day (today when nil) -> length in minutes,
  // both as text, for the programmes that start within that day (later ones win a minute).
  static base::Value convertToTimeBarData(const std::vector<std::shared_ptr<DMSchedule>>& list,
                                          const base::Value& date);
  static base::Value convertSingelToTimeBarData(const DMSchedule& schedule, const base::Value& date);

  // Schedules a one-time reminder 10 seconds before the start. NO when that moment has passed
  // or there is no programme id to remind of (nothing is scheduled then).
  bool openAlert() const;
  // A reminder of the current user for this programme is pending.
  bool isAlert() const;
  void closeAler() const;
  static void closeAlertWithScheduleID(const std::string& scheduleId);
};
