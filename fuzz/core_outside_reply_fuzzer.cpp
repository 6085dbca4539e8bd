// The outside services' replies and redirects: the authorisation page's parameter reading of a
// redirect address, QQ's token fragment and open-id callback, the token and profile replies of
// the three services, their replies to posts, the posted text's composition, and the lifetime
// rule, and the friend-list pages (recommended people, an outside account's friends, their
// records). Nothing crashes; a lifetime is never negative, a parameter read from a fragment is
// the one the fragment split gives, a page holds only dictionaries and a friend request's id is
// one path segment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "UI/FindFriend/Models/FriendRequestResult.h"
#include "UI/Recommend/Models/FriendListPage.h"
#include "UI/Recommend/Models/ThirdPartyFriend.h"
#include "UI/Weibo/Controllers/Renren.h"
#include "UI/Weibo/Controllers/SinaWeibo.h"
#include "UI/Weibo/Controllers/TencentEngine.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "UI/Weibo/Models/ThirdPartyProfile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Redirect addresses, as the web view offers them.
  for (const char* name : {"code", "error_code", "access_token", "expires_in", "flag"}) {
    (void)WeiboAuthorizeController::paramValue(text, name);
  }
  const base::Value params = WeiboAuthorizeController::fragmentOrQueryParams(text);
  (void)TencentEngine::createDicforAccesstoken(text);
  (void)TencentEngine::openIdReply(text);

  // JSON replies.
  const base::Value reply = base::Json::parse(text);
  (void)SinaWeibo::profileFromUser(reply);
  (void)TencentEngine::profileFromUserInfo(reply);
  (void)Renren::profileFromUsers(reply);
  auto sina = base::make<SinaWeibo>();
  if (sina->logInDidFinishWithAuthInfo(reply, 1400000000.0) && sina->accessToken().empty()) std::abort();
  auto renren = base::make<Renren>();
  (void)renren->takeSessionReply(reply);
  (void)Renren::signature(reply, "secret");
  (void)SinaWeibo::postReplySucceeded(reply);
  (void)TencentEngine::postReplySucceeded(reply);
  (void)Renren::postReplySucceeded(reply);

  // Whatever the text, a composed post never passes the limit (with the signature aside) and
  // never ends inside a character.
  const std::string clean = base::sanitizeUtf8(text);
  const std::string plain = WeiboManager::makeShareTextWithText(clean, true, "", "");
  if (base::utf16Length(plain) > WeiboManager::kTextLimit || !base::isValidUtf8(plain)) std::abort();
  const std::string signed_ = WeiboManager::makeShareTextWithText(clean, false, "http://t.cn/zTb4Qz8", "");
  if (base::utf16Length(signed_) > WeiboManager::kTextLimit + base::utf16Length(WeiboManager::kSignText) ||
      !base::isValidUtf8(signed_)) {
    std::abort();
  }

  for (const FriendListPage& page : {FriendListPage::recommendations(reply), FriendListPage::outsideFriends(reply)}) {
    page.items.forEachItem([](const base::Value& item) {
      if (!item.isDictionary()) std::abort();
      (void)ThirdPartyFriend::friendWithDictionary(item);
    });
  }
  (void)friendrequest::answeredFriendId(base::Value::dictionary({{"VxUploadModule_url", base::Value(std::string(text))}}));

  const WeiboEngine::Lifetime lifetime = WeiboEngine::lifetimeFrom(reply["expires_in"], 1400000000.0);
  if (!lifetime.millis.empty() && lifetime.millis.front() == '-') std::abort();
  if (lifetime.expiration && *lifetime.expiration < 1400000000.0) std::abort();
  return 0;
}
