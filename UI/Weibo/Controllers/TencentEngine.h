// The QQ engine (weibo type 1): the implicit (token) flow in the in-app page, the open id of
// the token from "/oauth2.0/me", validity on the network clock, the user's profile from
// "/user/get_user_info", and per-user storage of the token, its expiry, the open id and the
// application ids.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "UI/Weibo/Controllers/WeiboAuthorizeDelegate.h"
#include "UI/Weibo/Controllers/WeiboEngine.h"

class ThirdPartyProfile;

class TencentEngine : public WeiboEngine, public WeiboAuthorizeDelegate {
  BASE_DECLARE_CLASS(TencentEngine)

 public:
  static constexpr int kWeiboType = 1;
  static constexpr const char* kStorageKey = "weibo.tencent";

  TencentEngine();
  ~TencentEngine() override;
  static std::shared_ptr<TencentEngine> weiboEngine();

  bool isAuthValid() const override;
  bool isSessionValid() const { return isAuthValid(); }
  void logIn(const std::shared_ptr<ui::ViewController>& presenter) override;
  std::string accountId() const override { return openId_; }
  void requestProfile() override;
  std::shared_ptr<net::HttpRequest> postStatus(const std::string& text, const std::string& imagePath,
                                               PostDone done) override;

  // The permissions asked for, joined by ",".
  static std::string scope();
  // Authorisation page
  void authorizeDidSucceedWithAccessToken(WeiboAuthorizeController& page, const std::string& returnCode) override;
  void authorizeDidFail(WeiboAuthorizeController& page) override;

  // "a=1&b=2" as a dictionary; pairs without "=" are skipped.
  static base::Value createDicforAccesstoken(std::string_view text);
  // The JSON object inside the open-id reply's script callback (from the first "{" to the last
  // "}"); nil when there is none.
  static base::Value openIdReply(std::string_view text);
  // Takes the token, its lifetime and the open id; a dictionary with "errorCode" is ignored.
  void saveAccessTokenInfo(const base::Value& info, double now);
  // The "state" of the sign-in in progress ("" when none).
  // A "get_user_info" reply as a profile; null when the service reports an error.
  static std::shared_ptr<ThirdPartyProfile> profileFromUserInfo(const base::Value& info);
  // Whether an "add_t" or "add_pic_t" reply reports the post as made (return code 0).
  static bool postReplySucceeded(const base::Value& reply);

 protected:
  base::Value archive() const override;
  void unarchive(const base::Value& stored) override;

 private:
  std::string openId_;
  std::string appId_;
  std::string localAppId_;
};
