// What the authorisation page tells the engine that opened it, on the main thread. Each
// service uses its own calls; every call is optional.
#pragma once

#include <string>

#include "Platform/Base/Value.h"

class WeiboAuthorizeController;

class WeiboAuthorizeDelegate {
 public:
  virtual ~WeiboAuthorizeDelegate() = default;
  // Sina Weibo: the redirect's "code", or its error values ("error", "error_uri",
  // "error_code", "error_description", each when present).
  virtual void authorizeViewDidReceiveCode(WeiboAuthorizeController& page, const std::string& code) {
    (void)page;
    (void)code;
  }
  virtual void authorizeViewDidFail(WeiboAuthorizeController& page, const base::Value& errorInfo) {
    (void)page;
    (void)errorInfo;
  }
  // QQ: the whole text after the redirect's "#" (token, lifetime, state); or a redirect that
  // names a token but carries no fragment.
  virtual void authorizeDidSucceedWithAccessToken(WeiboAuthorizeController& page, const std::string& returnCode) {
    (void)page;
    (void)returnCode;
  }
  virtual void authorizeDidFail(WeiboAuthorizeController& page) { (void)page; }
  // Renren: 0 success (the page's response() holds "access_token" and "expires_in"), 2 cancelled.
  virtual void authDialog(WeiboAuthorizeController& page, int operateType) {
    (void)page;
    (void)operateType;
  }
};
