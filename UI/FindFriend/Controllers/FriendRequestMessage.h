#pragma once
// The friend request every add-friend screen sends from what the request popup hands back
// ({"content", "file", "closedFriend"}): one place builds the message so the screens cannot drift
// apart in what the server receives.

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"

namespace friendrequest {

// The greeting, then the recorded voice note when the popup carries one.
ContentInfo::List contentItems(const base::Value& popupData);

// The 700305 argument: {"friendId", "arg": the request as a message}, and "recommType" when the
// request answers a recommendation (empty: left out).
base::Value addFriendArgument(const std::string& friendId, const ContentInfo::List& items,
                              const std::string& recommType = std::string());

// The 700469 argument asking the server to text a close friend about the request.
base::Value closeFriendSmsArgument(const std::string& friendId);

}  // namespace friendrequest
