#include "UI/Weibo/Controllers/WechatConnector.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"

namespace wechat_connector {

struct Registration {
  std::string appId;
  std::string description;
};

Registration& registration() {
  static auto* r = new Registration();
  return *r;
}

// The URL when its scheme is the registered application id.
std::optional<net::Url> answerToThisApp(const std::string& url) {
  const std::string& id = registration().appId;
  auto parsed = net::Url::parse(url);
  if (id.empty() || !parsed || !base::equalsIgnoringAsciiCase(parsed->scheme(), id)) return std::nullopt;
  return parsed;
}

}  // namespace wechat_connector

bool WechatConnector::registerApp(const std::string& appId, const std::string& description) {
  if (appId.empty()) return false;
  wechat_connector::registration() = {appId, description};
  return true;
}

const std::string& WechatConnector::registeredAppId() { return wechat_connector::registration().appId; }

const std::string& WechatConnector::registeredDescription() { return wechat_connector::registration().description; }

std::optional<WechatConnector::SendMessageResponse> WechatConnector::sendMessageResponse(const std::string& url) {
  auto parsed = wechat_connector::answerToThisApp(url);
  if (!parsed || parsed->host() != "sendmessage") return std::nullopt;
  auto code = parsed->queryValue("errCode");
  auto number = code ? base::scanInt(*code) : std::nullopt;
  if (!number) return std::nullopt;
  return SendMessageResponse{*number};
}

bool WechatConnector::handleOpenURL(const std::string& url, Delegate& delegate) {
  if (!wechat_connector::answerToThisApp(url)) {
    TLOG_DEBUG("not an answer of the messaging app to this app");
    return false;
  }
  if (auto response = sendMessageResponse(url)) delegate.onResp(*response);
  return true;
}
