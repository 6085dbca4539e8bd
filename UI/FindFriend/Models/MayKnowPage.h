// One page of people the user may know, as the server answers the random recommendation
// request: {"recommends": {"state": n, "students": [person objects]}, "response": text}. The
// state is opaque: the screen only sends it back with its next request. A reply without
// "recommends" gives no people and state 0; entries that are no objects are left out, and each
// person is kept as the server sent it (a copy of its own, so a list may mark it later).
#pragma once

#include <string>
#include <vector>

#include "Platform/Base/Value.h"

struct MayKnowPage {
  static MayKnowPage parse(const base::Value& reply);

  int state = 0;
  std::vector<base::Value> students;
  // The server's message shown above the rows; empty when there is none.
  std::string response;
};
