// The messaging app's side of a share: the app registers under its WeChat application id
// (the setting "wechat_app_id") with a description, and the messaging app hands its answers
// back as a URL of that id's scheme, which the application delegate passes here when the
// sender is the messaging app. This platform has no messaging app to share to
// (isInstalled() is false); the answers' path is the one it would take.
//
// An answer URL: "<app id>://sendmessage?errCode=<code>", a send-message response with the
// code (0 sent, -2 cancelled by the user, -4 authorisation refused, -5 a version that cannot
// take it, others failed). Other URLs of the scheme are taken but answer nothing.
#pragma once

#include <optional>
#include <string>

class WechatConnector {
 public:
  // The identifier of the messaging app as the sender of a handed-off URL.
  static constexpr const char* kSourceApplication = "com.tencent.xin";
  static constexpr const char* kAppIdSetting = "wechat_app_id";

  struct SendMessageResponse {
    int errCode = 0;
  };
  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual void onResp(const SendMessageResponse& response) = 0;
  };

  // Registers the app; false (nothing registered) for an empty id.
  static bool registerApp(const std::string& appId, const std::string& description);
  static const std::string& registeredAppId();
  static const std::string& registeredDescription();
  static bool isInstalled() { return false; }

  // True when the URL is an answer to this app (its scheme is the registered id); a
  // send-message response then goes to the delegate.
  static bool handleOpenURL(const std::string& url, Delegate& delegate);
  // The send-message response a URL carries, if any (no delegate involved).
  static std::optional<SendMessageResponse> sendMessageResponse(const std::string& url);
};
