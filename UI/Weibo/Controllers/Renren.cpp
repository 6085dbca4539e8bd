#include "UI/Weibo/Controllers/Renren.h"

#include <algorithm>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"
#include "UI/Weibo/Controllers/WeiboEngineDelegate.h"
#include "UI/Weibo/Models/ThirdPartyProfile.h"

BASE_REGISTER_CLASS(Renren, WeiboEngine)

namespace {

std::string serviceRoot() { return WeiboEngine::serviceBase("renren_base", "renren"); }

}  // namespace

Renren::Renren() : WeiboEngine(kWeiboType, kStorageKey) {}
Renren::~Renren() = default;

std::shared_ptr<Renren> Renren::weiboEngine() {
  auto engine = base::make<Renren>();
  engine->restore();
  return engine;
}

bool Renren::isAuthValid() const {
  return !accessToken_.empty() && expirationDate_ && !sessionKey_.empty() &&
         *expirationDate_ > TabrinNetClock::networkTime();
}

void Renren::logIn(const std::shared_ptr<ui::ViewController>& presenter) { authorizationWithPermisson({}, presenter); }

void Renren::authorizationWithPermisson(const std::vector<std::string>& permissions,
                                        const std::shared_ptr<ui::ViewController>& presenter) {
  const std::string appKey = base::Settings::serviceKey("renren_app_key");
  if (appKey.empty()) {
    TLOG_ERROR("no Renren application key in the settings");
    return;
  }
  permissions_ = permissions;
  // The token comes back only to the redirect page, with this attempt's state.
  const std::string state = beginAttempt();
  const std::string redirect = redirectPage();
  base::Value params = base::Value::dictionary({{"client_id", base::Value(appKey)},
                                                {"redirect_uri", base::Value(redirect)},
                                                {"response_type", "token"},
                                                {"display", "touch"},
                                                {"state", base::Value(state)}});
  if (!permissions.empty()) params.set("scope", base::Value(base::join(permissions, ",")));
  params.set("ua", base::Value(base::Settings::serviceKey("renren_auth_ua")));
  authorizeEndpoint_ = serviceRoot() + "/oauth/authorize";
  auto page = base::make<WeiboAuthorizeController>(kWeiboType);
  page->setServerURL(authorizeEndpoint_);
  page->setAppRedirectURI(redirect);
  page->setExpectedState(state);
  page->setRequestURLString(authorizeEndpoint_ + "?" + queryString(params));
  page->setAuthorizeDelegate(std::weak_ptr<WeiboAuthorizeDelegate>(std::static_pointer_cast<Renren>(shared_from_this())));
  showAuthorizeView(page, presenter);
}

void Renren::authDialog(WeiboAuthorizeController& page, int operateType) {
  if (page.serverURL() != authorizeEndpoint_) return;
  endAttempt();
  if (operateType != WeiboAuthorizeController::kOperateSuccess) return;  // a cancel: nobody is told
  const base::Value response = page.response();
  // The expiry is judged on the network clock, so it is set on it too.
  const Lifetime lifetime = lifetimeFrom(response["expires_in"], TabrinNetClock::networkTime());
  const std::string token = response["access_token"].stringValue();
  auto request = net::HttpRequest::create(
      serviceRoot() + "/renren_api/session_key?" +
      queryString(base::Value::dictionary({{"oauth_token", base::Value(token)}})));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  send(request, [weakSelf, token, lifetime](net::HttpRequest& answer, bool ok) {
    auto self = std::static_pointer_cast<Renren>(weakSelf.lock());
    if (!self) return;
    auto delegate = self->delegate();
    // Without the session's secret and key no call can be signed: the sign-in fails and the
    // engine keeps what it had.
    const base::Value reply = ok ? base::Json::parse(answer.responseString()) : base::Value();
    if (!reply.isDictionary()) {
      TLOG_WARN("Renren session key not had; the sign-in fails");
      if (delegate) delegate->engineLogInDidFail(*self);
      return;
    }
    self->accessToken_ = token;
    self->expiresTime_ = lifetime.millis;
    self->expirationDate_ = lifetime.expiration;
    self->takeSessionReply(reply);
    self->saveAuthorizeData();
    if (delegate) delegate->engineDidLogIn(*self);
  });
}

bool Renren::takeSessionReply(const base::Value& reply) {
  if (!reply.isDictionary()) return false;
  secret_ = reply.valueForKeyPath("renren_token.session_secret").stringValue();
  sessionKey_ = reply.valueForKeyPath("renren_token.session_key").stringValue();
  user_id_ = reply.valueForKeyPath("user.id").stringValue();
  return true;
}

std::string Renren::signature(const base::Value& params, const std::string& secret) {
  std::vector<std::string> names;
  if (auto dictionary = params.dictionaryRef()) {
    for (const auto& [key, value] : *dictionary) {
      if (value.isString()) names.push_back(key);
    }
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return base::asciiLowercase(a) < base::asciiLowercase(b);
  });
  std::string text;
  for (const auto& name : names) text += name + "=" + params[name].string();
  return base::Crypto::md5Hex(text + secret);
}

base::Value Renren::signedParams(base::Value params) const {
  if (params["method"].stringValue().empty()) {
    TLOG_WARN("API Method must be specified");
    return base::Value();
  }
  if (!isAuthValid()) {
    TLOG_WARN("Session is not valid! Request abort!!");
    return base::Value();
  }
  params.set("session_key", base::Value(sessionKey_));
  params.set("call_id", base::Value(base::format("%.0f", base::Clock::now())));
  params.set("api_key", base::Value(base::Settings::serviceKey("renren_app_key")));
  params.set("v", "3.0");
  params.set("format", "json");
  params.set("xn_ss", "1");
  params.set("sig", base::Value(signature(params, secret_)));
  return params;
}

std::shared_ptr<ThirdPartyProfile> Renren::profileFromUsers(const base::Value& users) {
  if (!users.isArray() || users.count() == 0) return nullptr;
  const base::Value user = users[std::size_t{0}];
  if (!user.isDictionary()) return nullptr;
  auto profile = base::make<ThirdPartyProfile>();
  profile->name = user["name"].stringValue();
  profile->avatar = user["headurl"].stringValue();
  const base::Value sex = user["sex"];
  if (sex.isPresent()) {
    const int value = sex.intValue();
    profile->gender = value == 1 ? ThirdPartyProfile::kGenderMale
                      : value == 0 ? ThirdPartyProfile::kGenderFemale
                                   : ThirdPartyProfile::kGenderUnknown;
  }
  return profile;
}

std::shared_ptr<net::HttpRequest> Renren::restRequest(const base::Value& params) const {
  const base::Value signedCall = signedParams(params);
  if (signedCall.isNil()) return nullptr;
  auto request = net::HttpRequest::create(serviceRoot() + "/restserver.do");
  request->setMethod("POST");
  if (auto dictionary = signedCall.dictionaryRef()) {
    for (const auto& [key, value] : *dictionary) request->addPostValue(key, value.string());
  }
  return request;
}

bool Renren::postReplySucceeded(const base::Value& reply) {
  return reply.isDictionary() && !reply["error_code"].isPresent();
}

std::shared_ptr<net::HttpRequest> Renren::postStatus(const std::string& text, const std::string& imagePath,
                                                     PostDone done) {
  const bool withPicture = !imagePath.empty();
  auto request = restRequest(withPicture ? base::Value::dictionary({{"method", "photos.upload"}, {"caption", base::Value(text)}})
                                         : base::Value::dictionary({{"method", "status.set"}, {"status", base::Value(text)}}));
  if (!request) return nullptr;
  if (withPicture) addPicture(*request, "upload", imagePath);
  sendPost(request, &Renren::postReplySucceeded, std::move(done));
  return request;
}

void Renren::requestProfile() {
  const base::Value params = base::Value::dictionary({{"method", "users.getInfo"}});
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  if (signedParams(params).isNil()) {
    // The call is not sent; the screen still hears that there is no profile.
    base::DispatchQueue::main()->async([weakSelf] {
      auto self = std::static_pointer_cast<Renren>(weakSelf.lock());
      if (self && self->delegate()) self->delegate()->engineDidAnswerProfile(*self, nullptr);
    });
    return;
  }
  send(restRequest(params), [weakSelf](net::HttpRequest& answer, bool ok) {
    auto self = std::static_pointer_cast<Renren>(weakSelf.lock());
    if (!self) return;
    // A failed call, the service's error or a reply without a user all answer "no profile".
    auto profile = ok ? profileFromUsers(base::Json::parse(answer.responseString())) : nullptr;
    if (auto delegate = self->delegate()) delegate->engineDidAnswerProfile(*self, profile);
  });
}

base::Value Renren::archive() const {
  base::Value fields = base::Value::dictionary({{"accessToken", base::Value(accessToken_)},
                                                {"sessionKey", base::Value(sessionKey_)},
                                                {"secret", base::Value(secret_)}});
  if (expirationDate_) fields.set("expirationDate", base::Value(*expirationDate_));
  return fields;
}

void Renren::unarchive(const base::Value& stored) {
  accessToken_ = stored["accessToken"].stringValue();
  sessionKey_ = stored["sessionKey"].stringValue();
  secret_ = stored["secret"].stringValue();
  expirationDate_.reset();
  if (stored["expirationDate"].isNumber()) expirationDate_ = stored["expirationDate"].doubleValue();
}
