// One page of a paged people list as the server sends it: the recommended people of 700303
// ("recommends": {"index", "all", "students"}) and the friends of a linked outside account of
// 700636 ("authUserInfos": {"index", "all", "infos"}). Only dictionaries become items, each a
// copy of its own that the list may change (a sent friend request marks its person).
#pragma once

#include <string>

#include "Platform/Base/Value.h"

struct FriendListPage {
  int index = 0;      // the "index" to send with the next request
  bool all = false;   // no further pages
  base::Value items = base::Value::array();

  static FriendListPage recommendations(const base::Value& reply);
  static FriendListPage outsideFriends(const base::Value& reply);
};
