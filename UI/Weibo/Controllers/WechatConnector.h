// The messaging app's side of a share: the app registers under its WeChat application id
// (the setting "wechat_app_id") with a description, and the messaging app hands its answers
// back as a URL of that id's scheme, which the application delegate passes here when the
// sender is the messaging app.
//
// This platform has no messaging app: its stand-in is a small web service whose address the
// setting "wechat_stand_in" names (the demo server's "/outside/wechat"). The app counts the
// messaging app as installed while the setting names one and the app is registered. sendReq() posts the media message
// there with a client of its own (never the app's credentials) and hands the stand-in's answer
// to the application as the messaging app would: the answer URL with the sender's identifier.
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
  static constexpr const char* kStandInSetting = "wechat_stand_in";
  // Scenes of a message.
  static constexpr int kSceneSession = 0;
  static constexpr int kSceneTimeline = 1;
  // The code handed over when the stand-in could not be reached or answered nonsense.
  static constexpr int kErrCodeSentFail = -1;

  // A web page shared as a media message.
  struct MediaMessage {
    std::string title;
    std::string description;
    std::string webpageUrl;
    std::string thumbData;  // PNG bytes; empty for none
    int scene = kSceneSession;
  };

  static bool isInstalled();
  // Sends the message to the stand-in; false (nothing sent) when none is named. Its answer
  // reaches the application delegate later on the main loop.
  static bool sendReq(const MediaMessage& message);
  // The code of a stand-in's reply {"errCode": <integer>}; nullopt for anything else.
  static std::optional<int> answerCode(const std::string& body);
  // "<app id>://sendmessage?errCode=<code>".
  static std::string answerURL(int errCode);

  // True when the URL is an answer to this app (its scheme is the registered id); a
  // send-message response then goes to the delegate.
  static bool handleOpenURL(const std::string& url, Delegate& delegate);
  // The send-message response a URL carries, if any (no delegate involved).
  static std::optional<SendMessageResponse> sendMessageResponse(const std::string& url);
};
