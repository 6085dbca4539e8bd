// Which friend request a result of 700305 answers: the outbox hands the request's URL back
// with the result ("…/friend/campus/<friend id>?from=n"), so a screen that sent requests can
// tell its own results from those of other screens.
#pragma once

#include <string>

namespace base {
class Value;
}

namespace friendrequest {

// The friend id in the result's request URL, unescaped; "" when the result names none.
std::string answeredFriendId(const base::Value& resultArg);

}  // namespace friendrequest
