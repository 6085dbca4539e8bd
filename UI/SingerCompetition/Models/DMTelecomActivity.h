// One contest zone with the first page of its players, from the "telecomUsers" object of a
// contest data reply. Conversions as DMTelecomUser's; the players list is always there after a
// conversion, empty when the reply lists nobody.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/BaseDM.h"

class DMTelecomUser;
class DMTelecomZone;

class DMTelecomActivity : public BaseDM {
  BASE_DECLARE_CLASS(DMTelecomActivity)

 public:
  // Bits of `state`: what the zone offers now.
  static constexpr std::int32_t kSignUpOpen = 1;
  static constexpr std::int32_t kVotingOpen = 2;
  static constexpr std::int32_t kResultsOut = 4;
  static constexpr std::int32_t kUserTakesPart = 8;

  std::string activity_id;
  std::string activity_group_id;
  std::string ad_pic;
  std::string lottery_pic;
  std::string comment_count;
  std::string area_name;  // may already end in "赛区"
  std::int32_t state = 0;
  std::int32_t level = 0;  // 1 school, 2 city, 3 province, 4 country
  std::int32_t activity_round = 0;
  bool all = false;  // no further page of players
  std::vector<std::shared_ptr<DMTelecomUser>> usersArray;

  void convertFromServerDictionary(const base::Value& dic);
  // The zone's activity id, pictures, level, name and round; nothing it offers yet (state 0)
  // and no players until the zone's data arrives.
  static std::shared_ptr<DMTelecomActivity> telecomActivityFromZone(const std::shared_ptr<DMTelecomZone>& zone);
};
