// What the organisation page reads from the replies it sees: the live figures of the
// realtime_info reply (counts as decimal text, "member_flag", "announcement"), the tab titles
// they give, and the parts of a reply's request path that name its group.
#pragma once

#include <cstddef>
#include <string>

#include "Platform/Base/Value.h"

class GroupDetailLiveFigures {
 public:
  // A copy of the reply's "groupRealTimeInfo" (an empty dictionary when it is not one).
  static base::Value figuresOfReply(const base::Value& reply);
  // The name of tab 0, 1 or 2, followed by "(count)" when the figures hold a non-empty count
  // for it ("message_count", "activity_count", "member_count").
  static std::string tabTitle(int tab, const std::string& name, const base::Value& figures);
  // A part of a URL's path counted from the end (1 the last), the query left out; "" when the
  // path is shorter.
  static std::string pathPartFromEnd(const std::string& url, std::size_t fromEnd);
};
