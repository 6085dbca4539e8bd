// One entry of a contest zone list (by country, province, city or school), started or not.
// Conversions as DMTelecomUser's. The zone is addressed by its activity id.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/BaseDM.h"

class DMTelecomZone : public BaseDM {
  BASE_DECLARE_CLASS(DMTelecomZone)

 public:
  std::string zone_id;  // server "id"
  std::string activity_id;
  std::int32_t level = 0;  // 1 school, 2 city, 3 province, 4 country
  std::string area_name;
  bool start_flag = false;  // started zones open the contest home, the others their own screen
  std::int32_t praise_count = 0;
  std::int32_t round = 0;
  std::string ad_pic;
  std::string lottery_pic;
  std::string start_time;
  std::string end_time;
  std::string school_group_id;
  std::string city_id;
  std::string province_id;
  std::int32_t comment_count = 0;

  void convertFromServerDictionary(const base::Value& dic);
};
