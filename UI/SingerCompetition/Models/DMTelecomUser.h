// One contestant ("player") of a contest zone, as the contest data, search, list and
// real-time replies give it: the counters and flags that lists, the vote screen and the
// player page show. Fields are named after the server's keys. A text field takes the value as
// it stands (a number as its text, absent: ""); a number takes the integer value of a number
// or a numeric text (absent: 0); a flag the boolean value (absent: false). Converting sets
// every field, so nothing of an earlier object stays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/BaseDM.h"

class UserInfo;

class DMTelecomUser : public BaseDM {
  BASE_DECLARE_CLASS(DMTelecomUser)

 public:
  // The capability bits that count as works (the template table's 0x400, 0x800, 0x1000).
  static constexpr std::int32_t kPhotoWorks = 0x400;
  static constexpr std::int32_t kMusicWorks = 0x800;
  static constexpr std::int32_t kVideoWorks = 0x1000;

  std::string activity_user_id;  // the entry in the contest; votes name the player by it
  std::string telecom_user_id;   // the platform user id; the entity's id when the reply has none
  std::shared_ptr<UserInfo> entity;  // always set after a conversion
  std::string show_name;
  std::string activity_id;
  std::string area_name;
  std::int32_t activity_type = 0;
  std::int32_t gender = 0;  // 1 male, 2 female
  std::string school_name;
  std::string depart_name;
  std::string declaration;
  std::string music_name;
  std::string music_message_id;
  std::string enroll_time;  // milliseconds since 1970, as text
  std::int32_t round = 0;
  std::int32_t activity_round = 0;
  std::int32_t rank = 0;
  std::int32_t vote_count = 0;
  std::int32_t follow_count = 0;
  std::int32_t leave_count = 0;
  std::int32_t gift_count = 0;
  std::int32_t image_count = 0;
  std::int32_t video_count = 0;
  std::int32_t music_count = 0;
  bool follow_flag = false;
  bool activity_vote_flag = false;
  std::int32_t count1 = 0;
  std::int32_t count2 = 0;
  bool follow = false;

  void convertFromServerDictionary(const base::Value& dic);
  // The player's works of the kinds the template's mask allows: songs, videos and photos.
  std::int32_t workCountForCapblility(std::int32_t capability) const;
};

// The conversions the three contest records share.
namespace telecom_fields {
std::string text(const base::Value& v);
std::int32_t number(const base::Value& v);
bool flag(const base::Value& v);
}  // namespace telecom_fields
