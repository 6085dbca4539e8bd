// One page of an activity list as the server answers it: the envelope "infoes" with "flag",
// "all" ("true" once the list is complete), "before" (the next page's cursor: a time, or the
// popularity index) and the array "infoes" of activities. Only entries whose own "disabled" is
// exactly the text "false" are kept; a reply without the envelope is an empty page with flag 0.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class DMActivity;

class ActivityListReply {
 public:
  static ActivityListReply parse(const base::Value& reply);

  int flag = 0;
  bool complete = false;
  // The cursor's text when present, and its whole-number value (0 when absent or not one).
  std::optional<std::string> before;
  int beforeIndex = 0;
  // The array held at least one entry (enabled or not).
  bool listed = false;
  std::vector<std::shared_ptr<DMActivity>> activities;
  std::size_t skipped = 0;
};
