// What the binding screen needs of the outside-account manager: start the in-app authorisation
// for a kind (1 QQ, 2 Sina Weibo, 3 Renren), which broadcasts 700004 with the kind as its
// result once the user has authorised, and then the account's data: {"open_id", "token",
// "expires_time"}. The manager registers itself with AccountBindController.
#pragma once

#include "Platform/Base/Value.h"

class ThirdPartyAuthoriser {
 public:
  virtual ~ThirdPartyAuthoriser() = default;
  virtual void authoriseForWeiboType(int type) = 0;
  virtual base::Value thirdPartyAccountInfoForWeiboType(int type) = 0;
};
