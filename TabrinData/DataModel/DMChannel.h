// A theater channel that a user or a group runs ("_channel"): name, cover, description,
// owner, counters, the live stream's path and its programmes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/DMObject.h"

class DMSchedule;
class UserInfo;

class DMChannel : public DMObject {
  BASE_DECLARE_CLASS(DMChannel)

 public:
  bool disabled = false;
  std::string channel_id;
  std::string group_id;
  std::shared_ptr<UserInfo> owner;
  std::string channel_name;
  std::string cover;  // the cover picture's URL, or the local file of a new cover being sent
  std::string channel_description;
  int member_count = 0;
  int popular = 0;
  std::string channel_url;
  std::vector<std::shared_ptr<DMSchedule>> schedule_list;
  std::string time;
  std::string update_time;

  // Without an "owner" object the previous owner stays.
  void convertFromServiceDictionary(const base::Value& dic);
  // Always a new owner from the three owner columns.
  void convertFromDBDictionary(const base::Value& row);
  base::Value jsonDictionary() const override;
  base::Value valueForKey(const std::string& key) const override;
  // The live stream: the download host's base URL, channel_url as it stands, "/index.m3u8".
  std::string hlsURL() const;

  // A copy of the server channel with the owner's "owner_id", "owner_name", "owner_avatar"
  // and "_channel_hot" (plus "_channel_hot_schedule_id" of a hot channel's first programme).
  static base::Value parseServerDictionary(const base::Value& dic, bool hot);
  // The edited fields of a channel as a partial "_channel" row.
  static base::Value updateChangeDic(const DMChannel& channel);

  // Records from what the theater table object reads: a channel dictionary (a "_channel"
  // row, optionally joined, with "schedule_list": programme rows each with its "video" row).
  static std::shared_ptr<DMChannel> channelWithDAODictionary(const base::Value& dic);
  static std::shared_ptr<DMSchedule> scheduleWithDAODictionary(const base::Value& dic);
};
