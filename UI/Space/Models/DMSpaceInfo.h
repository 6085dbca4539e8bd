// The space summary of one user, as "_spaceinfo" keeps it: the name of the last user who liked
// the space and the counts of likes, groups, own posts, gifts and guest-book messages.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMSpaceInfo : public base::Object {
  BASE_DECLARE_CLASS(DMSpaceInfo)

 public:
  std::string user_id;
  std::string last_praise_name;
  std::int32_t praise_count = 0;
  std::int32_t group_count = 0;
  std::int32_t self_message_count = 0;
  std::int32_t gift_count = 0;
  std::int32_t leave_message_count = 0;

  // Fills the record from a "_spaceinfo" row; a missing or NULL count reads as 0.
  void convertFromDBDictionary(const base::Value& row);
};
