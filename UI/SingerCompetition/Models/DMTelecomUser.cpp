/*
 * Converts a contest player from the server's dictionary and adds up the player's works by kind.
 * The telecom_fields helpers give absent values a fixed default, and the zone record's conversion
 * uses them too. The counts read during conversion are what workCountForCapblility sums later.
 */
#include "UI/SingerCompetition/Models/DMTelecomUser.h"

#include <algorithm>
#include <cstdint>

#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(DMTelecomUser, BaseDM)

namespace telecom_fields {

// The presence check comes first in all three helpers, so a missing key yields "", 0 or false
// without the value being converted.
std::string text(const base::Value& v) { return v.isPresent() ? v.stringValue() : std::string(); }
std::int32_t number(const base::Value& v) { return v.isPresent() ? v.intValue() : 0; }
bool flag(const base::Value& v) { return v.isPresent() && v.boolValue(); }

}  // namespace telecom_fields

void DMTelecomUser::convertFromServerDictionary(const base::Value& dic) {
  using namespace telecom_fields;
  activity_user_id = text(dic["activity_user_id"]);
  telecom_user_id = text(dic["telecom_user_id"]);
  show_name = text(dic["show_name"]);
  activity_id = text(dic["activity_id"]);
  area_name = text(dic["area_name"]);
  activity_type = number(dic["activity_type"]);
  gender = number(dic["gender"]);
  school_name = text(dic["school_name"]);
  depart_name = text(dic["depart_name"]);
  declaration = text(dic["declaration"]);
  music_name = text(dic["music_name"]);
  music_message_id = text(dic["music_message_id"]);
  enroll_time = text(dic["enroll_time"]);
  round = number(dic["round"]);
  activity_round = number(dic["activity_round"]);
  rank = number(dic["rank"]);
  vote_count = number(dic["vote_count"]);
  follow_count = number(dic["follow_count"]);
  leave_count = number(dic["leave_count"]);
  gift_count = number(dic["gift_count"]);
  image_count = number(dic["image_count"]);
  video_count = number(dic["video_count"]);
  music_count = number(dic["music_count"]);
  follow_flag = flag(dic["follow_flag"]);
  activity_vote_flag = flag(dic["activity_vote_flag"]);
  count1 = number(dic["count1"]);
  count2 = number(dic["count2"]);
  follow = flag(dic["follow"]);
  // A new UserInfo is made on each conversion, so entity is not null afterwards even when the
  // reply has no "entity" dictionary, and nothing remains from an earlier one.
  entity = base::make<UserInfo>();
  const base::Value user = dic["entity"];
  if (user.isDictionary()) entity->convertFromDictionary(user);
  // Must follow the entity conversion, since the nested user's id is the fallback when the reply
  // has no id of its own.
  if (telecom_user_id.empty()) telecom_user_id = entity->user_id;
}

// Capability is a bit mask: with music 3, video 2 and image 5, the music and photo bits together
// give 8, and a mask with none of the three bits gives 0.
std::int32_t DMTelecomUser::workCountForCapblility(std::int32_t capability) const {
  // The counts come from the server; their sum is kept within the type instead of wrapping.
  std::int64_t works = 0;
  if (capability & kMusicWorks) works += music_count;
  if (capability & kVideoWorks) works += video_count;
  if (capability & kPhotoWorks) works += image_count;
  // Three 32-bit counts cannot overflow the 64-bit sum. Two counts of 2000000000 add up to
  // 4000000000, which is returned as 2147483647.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(works, INT32_MIN, INT32_MAX));
}
