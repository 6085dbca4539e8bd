// One entry of the relation table "_relation": a secret crush of the current user on another
// user ("0" not returned, "1" mutual) or an admirer revealed by unlocking ("2").
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMRelation : public base::Object {
  BASE_DECLARE_CLASS(DMRelation)

 public:
  std::string relation_id;  // "id" / "_relation_id"
  std::string avatar;       // "avatar" / "_relation_avatar"
  std::string name;         // "name" / "_relation_name"
  std::string state;        // "state" / "_relation_state"
  std::string update;       // "update" / "_relation_update": ms since 1970
  std::string user_id;      // "user_id" / "_relation_user_id": the other user
  std::string count;        // "count" / "_relation_count"
  std::string all_credit;   // "all_credit" / "_relation_all_credit"

  // The eight fields from a server relation dictionary; a missing key leaves its field empty.
  void convertFromDic(const base::Value& dic);
  // The eight fields from a "_relation" row.
  void convertFromDBDic(const base::Value& row);
  // The session's display name for the other user.
  std::string displayName() const;
};
