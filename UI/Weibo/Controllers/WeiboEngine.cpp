/*
 * Supplies what the service engines have in common: storing the authorisation, working out token
 * expiry, building addresses, showing the sign-in page and sending requests. Subclasses provide
 * archive() and unarchive(), which saveAuthorizeData and restore turn to and from JSON under the
 * current user's id. Posts go through sendPost to send, which brings every result back to the main
 * thread and drops it if the engine has gone. The sign-in page is held weakly, so the navigation
 * stack decides how long it lives.
 */
#include "UI/Weibo/Controllers/WeiboEngine.h"

#include <cmath>
#include <fstream>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/SecureStore.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/ImageCodec.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"

BASE_REGISTER_ABSTRACT_CLASS(WeiboEngine, base::Object)

WeiboEngine::WeiboEngine(int weiboType, std::string storageKey)
    : weiboType_(weiboType), storageKey_(std::move(storageKey)) {}

WeiboEngine::~WeiboEngine() = default;

namespace {

// The signed-in user's id, "" for a guest. Only the user id counts: right after an outside
// account's login the user has no student record yet, and the authorisation is stored then.
std::string userOfSession() {
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  // The id "0" is treated like an empty one, so both mean a guest and nothing is stored or read.
  return user.empty() || user == "0" ? std::string() : user;
}

}  // namespace

void WeiboEngine::saveAuthorizeData() const {
  const std::string user = userOfSession();
  if (user.empty()) return;
  if (!DMAccount::keyChain()->setPassword(storageKey_, user, base::Json::write(archive()))) {
    TLOG_WARN("the %@ authorisation was not stored", storageKey_);
  }
}

void WeiboEngine::restore() {
  const std::string user = userOfSession();
  if (user.empty()) return;
  const std::optional<std::string> stored = DMAccount::keyChain()->password(storageKey_, user);
  if (!stored) return;
  const base::Value fields = base::Json::parse(*stored);
  // Stored text that is not a JSON dictionary is ignored, and the engine's fields stay as they
  // were.
  if (fields.isDictionary()) unarchive(fields);
}

void WeiboEngine::closeAuthorizeView() {
  if (auto page = authorizeView_.lock()) page->close();
}

WeiboEngine::Lifetime WeiboEngine::lifetimeFrom(const base::Value& seconds, double now) {
  // An absent lifetime and a zero one differ: absent gives no expiry date at all, zero gives the
  // far future.
  if (seconds.isNil() || seconds.isNull()) return {std::nullopt, "0"};
  const std::int64_t n = seconds.integerValue();
  if (n <= 0) {
    // No usable lifetime: the service granted the token for ever.
    return {kDistantFuture, base::format("%lld", static_cast<long long>(kForeverSeconds * 1000))};
  }
  // Capping keeps the date and the text within the limit used for a token without end. For example
  // 3600 gives now + 3600 and "3600000", while 3000000000 is cut to 2147483647 and gives
  // "2147483647000".
  const std::int64_t capped = std::min<std::int64_t>(n, kForeverSeconds);
  return {now + static_cast<double>(capped), base::format("%lld", static_cast<long long>(capped * 1000))};
}

std::string WeiboEngine::serviceBase(std::string_view setting, std::string_view service) {
  std::string base = base::Settings::getString(setting);
  if (base.empty()) base = ApiURL::base() + "/outside/" + std::string(service);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

std::string WeiboEngine::redirectPage() {
  const std::string page = base::Settings::getString("outside_redirect_page");
  if (!page.empty()) {
    const auto url = net::Url::parse(page);
    // Both spellings of the IPv6 loopback are accepted, with and without brackets.
    const bool loopback = url && (url->host() == "127.0.0.1" || url->host() == "localhost" || url->host() == "[::1]" ||
                                  url->host() == "::1");
    if (url && (url->scheme() == "https" || (url->scheme() == "http" && loopback))) return page;
    TLOG_WARN("outside sign-in: the redirect page setting is not HTTPS; the API host's page is used");
  }
  return ApiURL::base() + "/outside/callback.html";
}

const std::string& WeiboEngine::beginAttempt() {
  // Sixteen random bytes become 32 hex characters. A new attempt replaces the old state, so
  // pendingState() no longer matches a redirect from an earlier attempt.
  pendingState_ = base::Crypto::hex(base::Crypto::randomBytes(16));
  return pendingState_;
}

std::string WeiboEngine::pictureTypeOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[16] = {};
  // A file shorter than 16 bytes is judged by the bytes it has, and one that cannot be opened
  // gives a count of 0.
  in.read(head, sizeof head);
  const auto read = static_cast<std::size_t>(in.gcount());
  switch (gfx::ImageCodec::detect(reinterpret_cast<const std::uint8_t*>(head), read)) {
    case gfx::ImageFormat::PNG: return "image/png";
    case gfx::ImageFormat::JPEG: return "image/jpeg";
    case gfx::ImageFormat::GIF: return "image/gif";
    default: return "";
  }
}

void WeiboEngine::sendPost(const std::shared_ptr<net::HttpRequest>& request, bool (*taken)(const base::Value& reply),
                             PostDone done) {
  // Copied so that the callback needs nothing from the engine itself.
  const std::string service = storageKey_;
  send(request, [service, taken, done](net::HttpRequest& answer, bool ok) {
    // The reply is parsed only after a 2xx answer. Such an answer still counts as a failure when
    // `taken` does not recognise the reply as a made post.
    const bool made = ok && taken(base::Json::parse(answer.responseString()));
    if (!made) TLOG_WARN("%@ post not made (HTTP %d)", service, answer.responseStatusCode());
    done(made);
  });
}

void WeiboEngine::addPicture(net::HttpRequest& request, const std::string& name, const std::string& path) {
  std::string type = pictureTypeOf(path);
  // The suffix is chosen while the type may still be empty, so JPEG and unrecognised files both
  // end in ".jpg". The part is named "picture" plus the suffix rather than after the local file.
  const char* suffix = type == "image/png" ? ".png" : type == "image/gif" ? ".gif" : ".jpg";
  if (type.empty()) type = "application/octet-stream";
  request.addFile(name, path, type, std::string("picture") + suffix);
}

std::string WeiboEngine::queryString(const base::Value& params) {
  std::string out;
  auto dictionary = params.dictionaryRef();
  // Anything but a dictionary gives an empty string.
  if (!dictionary) return out;
  for (const auto& [key, value] : *dictionary) {
    if (!out.empty()) out += '&';
    out += net::Url::encodeQueryValue(key) + "=" + net::Url::encodeQueryValue(value.stringValue());
  }
  return out;
}

void WeiboEngine::send(const std::shared_ptr<net::HttpRequest>& request, Done done) {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The request stores these callbacks, so a strong pointer to itself in them would keep it from
  // ever being freed.
  std::weak_ptr<net::HttpRequest> weakRequest = request;
  auto report = [weakSelf, weakRequest, done](bool ok) {
    // The strong pointer taken here keeps the request alive until the main-thread block has run,
    // because `done` receives it by reference.
    auto held = weakRequest.lock();
    base::DispatchQueue::main()->async([weakSelf, held, done, ok] {
      auto self = weakSelf.lock();
      // If the engine is destroyed before the answer arrives, `done` is never called.
      if (self && held) done(*held, ok);
    });
  };
  net::HttpRequest::Callbacks callbacks;
  callbacks.finished = [report](net::HttpRequest& r) {
    const int status = r.responseStatusCode();
    report(status >= 200 && status < 300);
  };
  callbacks.failed = [report](net::HttpRequest&) { report(false); };
  request->setCallbacks(std::move(callbacks));
  request->setTimeout(30);
  // Made on the first request and then reused, so a later change to the certificate setting does
  // not reach this engine.
  if (!client_) {
    // The services' own client: it never carries the app's session credentials.
    client_ = std::make_unique<net::HttpClient>();
    client_->setExtraCaFile(base::Settings::getString("extra_ca_file"));
  }
  client_->start(request);
}

void WeiboEngine::showAuthorizeView(const std::shared_ptr<WeiboAuthorizeController>& page,
                                    const std::shared_ptr<ui::ViewController>& presenter) {
  auto host = presenter ? presenter : rootViewController();
  auto nav = host ? host->navigationController() : nullptr;
  if (!nav) {
    TLOG_WARN("no navigation for the %@ authorisation page", storageKey_);
    return;
  }
  // Remembered only once there is a navigation to push on, so closeAuthorizeView acts on a page
  // that was really shown. Without one, the page is not shown and only the log tells of it.
  authorizeView_ = page;
  nav->pushViewController(page, true);
}
