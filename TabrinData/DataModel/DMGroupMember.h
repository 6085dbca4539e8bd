// A group's member list to "_group_members" rows. The record has no fields of its own.
#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMGroupMember : public base::Object {
 public:
  // The rows of reply "gmembers"."members"; entries whose "disable" reads true are left out.
  static base::Value parseGroupMember(const base::Value& reply);
  // One membership entry: its own keys, overlaid by the member user's keys, with the user's
  // id moved to "_group_members_user_id".
  static base::Value parseSingleGroupMember(const base::Value& entry);
};
