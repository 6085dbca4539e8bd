/*
 * Fills a contest zone record either from a server dictionary, players included, or from a zone
 * already at hand. Both ways give the same type, so a zone's record can stand in until its data
 * reply is converted.
 */
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"

#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"

BASE_REGISTER_CLASS(DMTelecomActivity, BaseDM)

void DMTelecomActivity::convertFromServerDictionary(const base::Value& dic) {
  using namespace telecom_fields;
  activity_id = text(dic["activity_id"]);
  activity_group_id = text(dic["activity_group_id"]);
  ad_pic = text(dic["ad_pic"]);
  lottery_pic = text(dic["lottery_pic"]);
  comment_count = text(dic["comment_count"]);
  area_name = text(dic["area_name"]);
  state = number(dic["state"]);
  level = number(dic["level"]);
  activity_round = number(dic["activity_round"]);
  all = flag(dic["all"]);
  // Converting into the same object again replaces the players instead of adding to them; the
  // scalar fields above are likewise overwritten, falling back to empty, 0 or false when a key is
  // absent.
  usersArray.clear();
  dic["users"].forEachItem([this](const base::Value& entry) {
    auto user = base::make<DMTelecomUser>();
    user->convertFromServerDictionary(entry);
    usersArray.push_back(std::move(user));
  });
}

std::shared_ptr<DMTelecomActivity> DMTelecomActivity::telecomActivityFromZone(
    const std::shared_ptr<DMTelecomZone>& zone) {
  auto activity = base::make<DMTelecomActivity>();
  // A null zone gives a record with default values, so the caller never gets a null pointer.
  if (!zone) return activity;
  activity->activity_id = zone->activity_id;
  activity->ad_pic = zone->ad_pic;
  activity->lottery_pic = zone->lottery_pic;
  activity->level = zone->level;
  activity->area_name = zone->area_name;
  activity->activity_round = zone->round;
  return activity;
}
