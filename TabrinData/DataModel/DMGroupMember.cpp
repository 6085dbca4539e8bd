/*
 * Flattens the membership entries of a reply into one row each, merging the nested user into the
 * entry.
 */
#include "TabrinData/DataModel/DMGroupMember.h"

base::Value DMGroupMember::parseGroupMember(const base::Value& reply) {
  base::Value rows = base::Value::array();
  if (auto list = reply.valueForKeyPath("gmembers.members").arrayRef()) {
    for (const auto& entry : *list) {
      if (!entry.isDictionary() || entry["disable"].boolValue()) continue;
      rows.append(parseSingleGroupMember(entry));
    }
  }
  return rows;
}

base::Value DMGroupMember::parseSingleGroupMember(const base::Value& entry) {
  if (!entry.isDictionary()) return {};
  base::Value row = entry.copy();
  if (entry["member"].isDictionary()) {
    base::Value user = entry["member"].copy();
    // The user's id must be moved before the merge, or it would replace the membership entry's own
    // "id".
    user.set("_group_members_user_id", user["id"]);
    user.removeKey("id");
    row.addEntriesFrom(user);
  }
  return row;
}
