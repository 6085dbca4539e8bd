/*
 * Copies one zone entry of a server reply into the record, key by key, through the text, number
 * and flag conversions shared with the player record, so a key missing from the reply resets its
 * field instead of keeping an older value.
 */
#include "UI/SingerCompetition/Models/DMTelecomZone.h"

#include "UI/SingerCompetition/Models/DMTelecomUser.h"

BASE_REGISTER_CLASS(DMTelecomZone, BaseDM)

void DMTelecomZone::convertFromServerDictionary(const base::Value& dic) {
  using namespace telecom_fields;
  zone_id = text(dic["id"]);
  activity_id = text(dic["activity_id"]);
  level = number(dic["level"]);
  area_name = text(dic["area_name"]);
  start_flag = flag(dic["start_flag"]);
  praise_count = number(dic["praise_count"]);
  round = number(dic["round"]);
  ad_pic = text(dic["ad_pic"]);
  lottery_pic = text(dic["lottery_pic"]);
  start_time = text(dic["start_time"]);
  end_time = text(dic["end_time"]);
  school_group_id = text(dic["school_group_id"]);
  city_id = text(dic["city_id"]);
  province_id = text(dic["province_id"]);
  comment_count = number(dic["comment_count"]);
}
