// GroupMemberCounts: one group, one member count. A list that shows groups' "members/limit"
// holds records of its own replies; when a group's details change (700162 with the record: the
// user joined it, or its limit was raised), the list takes that group's count and limit into
// every record it holds of the group, whichever copy of the record it is.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMGroup.h"

class GroupMemberCounts {
 public:
  // The changed group of a 700162 argument (a DMGroup), else nothing.
  static std::shared_ptr<DMGroup> changedGroup(const base::Value& arg) {
    auto group = arg.objectAs<DMGroup>();
    return group && !group->groupId.empty() ? group : nullptr;
  }
  // Copies `changed`'s member count and limit into the records of `rows` with its id; true when
  // the list holds the group (its rows then reload: one of them may be `changed` itself).
  static bool take(const std::vector<std::shared_ptr<DMGroup>>& rows, const DMGroup& changed) {
    bool held = false;
    for (const auto& row : rows) {
      if (!row || row->groupId != changed.groupId) continue;
      if (row.get() != &changed) {
        row->memberCount = changed.memberCount;
        if (!changed.max_member.empty()) row->max_member = changed.max_member;
      }
      held = true;
    }
    return held;
  }
};
