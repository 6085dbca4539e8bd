// The Sina Weibo engine (weibo type 2): the authorisation-code flow in the in-app page, the
// code exchanged for a token at "/oauth2/access_token", validity on the network clock, the
// user's profile from "/2/users/show.json", and per-user storage of the user id, the token,
// its expiry and the refresh token.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "UI/Weibo/Controllers/WeiboAuthorizeDelegate.h"
#include "UI/Weibo/Controllers/WeiboEngine.h"

class ThirdPartyProfile;

class SinaWeibo : public WeiboEngine, public WeiboAuthorizeDelegate {
  BASE_DECLARE_CLASS(SinaWeibo)

 public:
  static constexpr int kWeiboType = 2;
  static constexpr const char* kStorageKey = "weibo.sina";
  // The service's code for a user who refused the authorisation.
  static constexpr const char* kRefusedCode = "21330";

  SinaWeibo();
  ~SinaWeibo() override;
  // The current user's stored engine, or a new one.
  static std::shared_ptr<SinaWeibo> weiboEngine();

  bool isLoggedIn() const;
  bool isAuthorizeExpired() const;
  bool isAuthValid() const override;
  void logIn(const std::shared_ptr<ui::ViewController>& presenter) override;
  std::string accountId() const override { return userID_; }
  void requestProfile() override;
  std::shared_ptr<net::HttpRequest> postStatus(const std::string& text, const std::string& imagePath,
                                               PostDone done) override;
  const std::string& refreshToken() const { return refreshToken_; }

  // Authorisation page
  void authorizeViewDidReceiveCode(WeiboAuthorizeController& page, const std::string& code) override;
  void authorizeViewDidFail(WeiboAuthorizeController& page, const base::Value& errorInfo) override;

  // The token reply: false (nothing changed) without "access_token" or "uid".
  bool logInDidFinishWithAuthInfo(const base::Value& info, double now);
  // A "users/show.json" reply as a profile; null when it is not a user object.
  static std::shared_ptr<ThirdPartyProfile> profileFromUser(const base::Value& user);
  // Whether a "statuses/update.json" or "statuses/upload.json" reply is the new status.
  static bool postReplySucceeded(const base::Value& reply);

  std::string apiBase() const;  // the service's API base, ending in "/2/"

 protected:
  base::Value archive() const override;
  void unarchive(const base::Value& stored) override;

 private:
  void removeAuthData();

  std::string userID_;
  std::string refreshToken_;
  unsigned exchangeGeneration_ = 0;
};
