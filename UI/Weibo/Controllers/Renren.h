// The Renren engine (weibo type 3): the token flow in the in-app page, the session key and
// secret of the token from "/renren_api/session_key", validity on the network clock, signed
// REST calls to "/restserver.do" (the user's profile through "users.getInfo"), and per-user
// storage of the token, its expiry, the session key and the secret.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Weibo/Controllers/WeiboAuthorizeDelegate.h"
#include "UI/Weibo/Controllers/WeiboEngine.h"

class ThirdPartyProfile;

class Renren : public WeiboEngine, public WeiboAuthorizeDelegate {
  BASE_DECLARE_CLASS(Renren)

 public:
  static constexpr int kWeiboType = 3;
  static constexpr const char* kStorageKey = "weibo.renren";

  Renren();
  ~Renren() override;
  static std::shared_ptr<Renren> weiboEngine();

  bool isAuthValid() const override;
  bool isSessionValid() const { return isAuthValid(); }
  void logIn(const std::shared_ptr<ui::ViewController>& presenter) override;
  void authorizationWithPermisson(const std::vector<std::string>& permissions,
                                  const std::shared_ptr<ui::ViewController>& presenter);
  std::string accountId() const override { return user_id_; }
  void requestProfile() override;
  std::shared_ptr<net::HttpRequest> postStatus(const std::string& text, const std::string& imagePath,
                                               PostDone done) override;
  const std::string& sessionKey() const { return sessionKey_; }

  // Authorisation page
  void authDialog(WeiboAuthorizeController& page, int operateType) override;

  // The session-key reply: secret, session key and user id when it is a dictionary (false,
  // nothing changed, otherwise).
  bool takeSessionReply(const base::Value& reply);
  // The REST signature: MD5 (lower-case hex) of every parameter as name=value, sorted by name
  // without regard to case and joined without separators, followed by the secret.
  static std::string signature(const base::Value& params, const std::string& secret);
  // The common arguments and the signature added to a call's parameters; nil when the call
  // has no "method" or the session is not valid.
  base::Value signedParams(base::Value params) const;
  // A "users.getInfo" reply as a profile; null unless it is a non-empty array of users.
  static std::shared_ptr<ThirdPartyProfile> profileFromUsers(const base::Value& users);
  // Whether a "status.set" or "photos.upload" reply carries no error.
  static bool postReplySucceeded(const base::Value& reply);

 protected:
  base::Value archive() const override;
  void unarchive(const base::Value& stored) override;

 private:
  // A signed POST to the REST endpoint; null when the call cannot be signed.
  std::shared_ptr<net::HttpRequest> restRequest(const base::Value& params) const;
  std::string secret_;
  std::string sessionKey_;
  std::string user_id_;
  std::vector<std::string> permissions_;
  std::string authorizeEndpoint_;
};
