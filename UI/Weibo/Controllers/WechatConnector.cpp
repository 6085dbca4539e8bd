#include "UI/Weibo/Controllers/WechatConnector.h"

#include <cstdint>
#include <memory>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/Application.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Url.h"

namespace wechat_connector {

struct Registration {
  std::string appId;
  std::string description;
};

Registration& registration() {
  // Allocated once and not deleted, so the references given out by registeredAppId() and
  // registeredDescription() stay valid even while static objects are destroyed at exit.
  static auto* r = new Registration();
  return *r;
}

// The URL when its scheme is the registered application id.
std::optional<net::Url> answerToThisApp(const std::string& url) {
  const std::string& id = registration().appId;
  auto parsed = net::Url::parse(url);
  // Schemes are compared without regard to case, so "WXab" matches a registered "wxAB". The
  // empty-id test refuses every URL until an app is registered.
  if (id.empty() || !parsed || !base::equalsIgnoringAsciiCase(parsed->scheme(), id)) return std::nullopt;
  return parsed;
}

std::string standInBase() {
  // Trailing slashes go because sendReq() appends "/sendmessage"; a setting of slashes alone ends
  // up empty and so counts as none.
  std::string base = base::Settings::getString(WechatConnector::kStandInSetting);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

// The stand-in's own client: it never carries the app's session credentials. It is made
// again when the authority it trusts changes (a new demo server).
net::HttpClient& standInClient() {
  struct Held {
    std::unique_ptr<net::HttpClient> client;
    std::string caFile;
  };
  static auto* held = new Held();
  const std::string caFile = base::Settings::getString("extra_ca_file");
  // The client test is needed beside the file comparison: on first use both file names can be
  // empty and equal while no client exists yet.
  if (!held->client || held->caFile != caFile) {
    held->client = std::make_unique<net::HttpClient>();
    held->client->setExtraCaFile(caFile);
    held->caFile = caFile;
  }
  return *held->client;
}

void handOver(int errCode) {
  // Queued rather than called directly, so the application does not handle the URL from inside a
  // network callback. The registered id is read when the block runs.
  base::DispatchQueue::main()->async([errCode] {
    ui::Application::sharedApplication().handOffURL(WechatConnector::answerURL(errCode),
                                                    WechatConnector::kSourceApplication);
  });
}

}  // namespace wechat_connector

// The answers come back only to a registered app.
bool WechatConnector::isInstalled() { return !wechat_connector::standInBase().empty() && !registeredAppId().empty(); }

std::string WechatConnector::answerURL(int errCode) {
  return base::format("%@://sendmessage?errCode=%d", registeredAppId(), errCode);
}

std::optional<int> WechatConnector::answerCode(const std::string& body) {
  const base::Value reply = base::Json::parse(body);
  if (!reply.isDictionary()) return std::nullopt;
  const base::Value code = reply["errCode"];
  if (!code.isInteger()) return std::nullopt;
  const std::int64_t value = code.integerValue();
  // Without the range test a code of 4294967296 would be cut down to 0, which means sent.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

bool WechatConnector::sendReq(const MediaMessage& message) {
  const std::string base = wechat_connector::standInBase();
  if (base.empty()) return false;
  auto request = net::HttpRequest::create(base + "/sendmessage");
  request->setMethod("POST");
  request->addPostValue("scene", base::format("%d", message.scene));
  request->addPostValue("title", message.title);
  request->addPostValue("description", message.description);
  request->addPostValue("webpageUrl", message.webpageUrl);
  if (!message.thumbData.empty()) request->addData("thumb", message.thumbData, "image/png", "thumb.png");
  net::HttpRequest::Callbacks callbacks;
  callbacks.finished = [](net::HttpRequest& r) {
    const int status = r.responseStatusCode();
    std::optional<int> code;
    // The body is read for a code only on a 2xx status, so an error reply that happens to hold one
    // still ends as kErrCodeSentFail.
    if (status >= 200 && status < 300) code = answerCode(r.responseString());
    if (!code) TLOG_WARN("the messaging app's stand-in answered %d without a code", status);
    wechat_connector::handOver(code.value_or(kErrCodeSentFail));
  };
  callbacks.failed = [](net::HttpRequest&) {
    TLOG_WARN("the messaging app's stand-in is not reachable");
    wechat_connector::handOver(kErrCodeSentFail);
  };
  request->setCallbacks(std::move(callbacks));
  request->setTimeout(30);
  wechat_connector::standInClient().start(request);
  // True means the request was started, not that the message arrived; the outcome comes through
  // handOver().
  return true;
}

bool WechatConnector::registerApp(const std::string& appId, const std::string& description) {
  if (appId.empty()) return false;
  // A later call replaces both values, and answers to the earlier id are then no longer
  // recognised.
  wechat_connector::registration() = {appId, description};
  return true;
}

const std::string& WechatConnector::registeredAppId() { return wechat_connector::registration().appId; }

const std::string& WechatConnector::registeredDescription() { return wechat_connector::registration().description; }

std::optional<WechatConnector::SendMessageResponse> WechatConnector::sendMessageResponse(const std::string& url) {
  auto parsed = wechat_connector::answerToThisApp(url);
  if (!parsed || parsed->host() != "sendmessage") return std::nullopt;
  auto code = parsed->queryValue("errCode");
  // A missing code and an unreadable one both end as nullopt, so neither can pass for 0, the code
  // for sent.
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
