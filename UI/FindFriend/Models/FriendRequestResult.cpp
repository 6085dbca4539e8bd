/*
 * Extracts the friend id from the request URL in a result, giving "" when the URL does not fit.
 */
#include "UI/FindFriend/Models/FriendRequestResult.h"

#include <string_view>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

namespace friendrequest {

std::string answeredFriendId(const base::Value& resultArg) {
  static constexpr std::string_view kSegment = "/friend/campus/";
  const base::Value url = resultArg[UpLoadResource::kKeyURL];
  if (!url.isString()) return {};
  const std::string text = url.stringValue();
  std::string_view path = text;
  // Cut first, so a slash in the query cannot matter.
  path = path.substr(0, path.find_first_of("?#"));
  const auto at = path.rfind(kSegment);
  if (at == std::string_view::npos) return {};
  std::string_view id = path.substr(at + kSegment.size());
  if (id.find('/') != std::string_view::npos) return {};
  // Unescaped last: an escaped slash (%2F) inside the id passes the check above.
  return base::unescapePercent(id);
}

}  // namespace friendrequest
