/*
 * Signs a user in to QQ in two steps, then acts with the result. logIn() opens the in-app page,
 * whose answer carries a token and its lifetime; a second request asks which open id the token
 * belongs to. Once both are known, the fields are set and saved and the delegate is told. Profile
 * requests and posts send the token, the open id and the application id. The sign-in and profile
 * replies arrive later, in handlers that hold the engine weakly and do nothing once it is gone.
 */
#include "UI/Weibo/Controllers/TencentEngine.h"

#include "Platform/Base/Crypto.h"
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

BASE_REGISTER_CLASS(TencentEngine, WeiboEngine)

namespace {

std::string qqServiceRoot() { return WeiboEngine::serviceBase("qq_base", "qq"); }

constexpr const char* kPermissions[] = {
    "get_user_info", "get_simple_userinfo", "add_idol",       "add_one_blog",     "add_pic_t",
    "add_share",     "add_topic",           "check_page_fans", "get_fanslist",    "get_idollist",
    "get_info",      "get_other_info",      "get_repost_list", "upload_pic",      "match_nick_tips_weibo",
};

}  // namespace

TencentEngine::TencentEngine() : WeiboEngine(kWeiboType, kStorageKey), appId_(base::Settings::serviceKey("qq_app_id")) {
  localAppId_ = appId_;
}
TencentEngine::~TencentEngine() = default;

std::shared_ptr<TencentEngine> TencentEngine::weiboEngine() {
  // Each call builds a separate engine and fills it through restore(), so a later change to one is
  // not seen in the fields of another obtained earlier.
  auto engine = base::make<TencentEngine>();
  engine->restore();
  return engine;
}

bool TencentEngine::isAuthValid() const {
  // The expiry is tested for presence before it is dereferenced. The comparison is strict: a token
  // taken with a lifetime of 0 is not valid even at that same moment.
  return !accessToken_.empty() && expirationDate_ && !openId_.empty() &&
         *expirationDate_ > TabrinNetClock::networkTime();
}

std::string TencentEngine::scope() {
  std::string out;
  for (const char* permission : kPermissions) {
    // The comma goes in front of each permission but the first, so the list neither starts nor
    // ends with one.
    if (!out.empty()) out += ',';
    out += permission;
  }
  return out;
}

void TencentEngine::logIn(const std::shared_ptr<ui::ViewController>& presenter) {
  if (appId_.empty()) {
    TLOG_ERROR("no QQ application id in the settings");
    return;
  }
  // A fresh state for every attempt: the redirect must bring back this one.
  const std::string state = beginAttempt();
  const std::string redirect = redirectPage();
  // The state and the redirect go out in this query and are also given to the page below. The two
  // copies must agree, or the page would be told to expect something other than what was
  // requested.
  const base::Value params = base::Value::dictionary({{"scope", base::Value(scope())},
                                                      {"redirect_uri", base::Value(redirect)},
                                                      {"client_id", base::Value(appId_)},
                                                      {"response_type", "token"},
                                                      {"state", base::Value(state)}});
  const std::string endpoint = qqServiceRoot() + "/moc2/authorize";
  auto page = base::make<WeiboAuthorizeController>(kWeiboType);
  page->setServerURL(endpoint);
  page->setAppRedirectURI(redirect);
  page->setExpectedState(state);
  page->setRequestURLString(endpoint + "?" + queryString(params));
  // The pointer is cast down to TencentEngine first, because WeiboAuthorizeDelegate is a second
  // base that a base object pointer does not convert to. It is passed as weak, so it does not keep
  // the engine alive.
  page->setAuthorizeDelegate(
      std::weak_ptr<WeiboAuthorizeDelegate>(std::static_pointer_cast<TencentEngine>(shared_from_this())));
  showAuthorizeView(page, presenter);
}

base::Value TencentEngine::createDicforAccesstoken(std::string_view text) {
  base::Value out = base::Value::dictionary();
  for (const std::string& pair : base::split(text, "&")) {
    // The first "=" splits the pair, so "k=a=b" gives k the value "a=b", and "k=" gives an empty
    // value. Nothing is percent-decoded at this point.
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos) continue;
    out.set(pair.substr(0, eq), base::Value(pair.substr(eq + 1)));
  }
  return out;
}

base::Value TencentEngine::openIdReply(std::string_view text) {
  const std::size_t open = text.find('{');
  const std::size_t close = text.rfind('}');
  // From callback( {"openid":"X"} ); the part kept is {"openid":"X"}, the + 1 keeping the closing
  // brace. A last "}" that stands before the first "{" counts as no object.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return base::Value();
  return base::Json::parse(text.substr(open, close - open + 1));
}

void TencentEngine::authorizeDidSucceedWithAccessToken(WeiboAuthorizeController&, const std::string& returnCode) {
  // The attempt ends before the answer is examined, so the early failure below leaves no sign-in
  // pending either.
  endAttempt();
  base::Value info = createDicforAccesstoken(returnCode);
  // A token without its lifetime cannot be judged valid later: the sign-in fails.
  if (info["access_token"].stringValue().empty() || !info["expires_in"].isPresent()) {
    if (auto delegate = this->delegate()) delegate->engineLogInDidFail(*this);
    return;
  }
  // Until this request is answered the engine keeps its earlier token, expiry and open id; a
  // failure on the way does not disturb them.
  auto request = net::HttpRequest::create(
      qqServiceRoot() + "/oauth2.0/me?" + queryString(base::Value::dictionary({{"access_token", info["access_token"]}})));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  send(request, [weakSelf, info](net::HttpRequest& answer, bool ok) {
    auto self = std::static_pointer_cast<TencentEngine>(weakSelf.lock());
    if (!self) return;
    auto delegate = self->delegate();
    // A failed request becomes the same nil value as a reply without an object, so one test below
    // covers both.
    const base::Value reply = ok ? openIdReply(answer.responseString()) : base::Value();
    // Without the open id the token names nobody: nothing is stored.
    if (!reply.isDictionary() || reply["openid"].stringValue().empty()) {
      if (delegate) delegate->engineLogInDidFail(*self);
      return;
    }
    // The captured info is const inside the handler, so the open id is added to a copy.
    base::Value taken = info.copy();
    taken.set("openid", base::Value(reply["openid"].stringValue()));
    // The order matters: fields first, then storage, then the delegate, which may at once ask for
    // isAuthValid() or requestProfile() and needs the new token and open id in place.
    self->saveAccessTokenInfo(taken, TabrinNetClock::networkTime());
    self->saveAuthorizeData();
    if (delegate) delegate->engineDidLogIn(*self);
  });
}

void TencentEngine::authorizeDidFail(WeiboAuthorizeController&) {
  endAttempt();
  if (auto delegate = this->delegate()) delegate->engineLogInDidFail(*this);
}

void TencentEngine::saveAccessTokenInfo(const base::Value& info, double now) {
  if (!info.isDictionary() || info["errorCode"].isPresent()) return;
  accessToken_ = info["access_token"].stringValue();
  // A negative lifetime counts as 0. With 3600 seconds, expiresTime_ becomes the text "3600000",
  // in milliseconds, while expirationDate_ is now + 3600, in seconds on the clock the caller
  // passed.
  const std::int64_t seconds = std::max<std::int64_t>(0, info["expires_in"].integerValue());
  expiresTime_ = base::format("%lld", static_cast<long long>(seconds) * 1000);
  expirationDate_ = now + static_cast<double>(seconds);
  if (info["openid"].isPresent()) openId_ = info["openid"].stringValue();
}

std::shared_ptr<ThirdPartyProfile> TencentEngine::profileFromUserInfo(const base::Value& info) {
  if (!info.isDictionary() || info["ret"].intValue() != 0) return nullptr;
  auto profile = base::make<ThirdPartyProfile>();
  profile->name = info["nickname"].stringValue();
  profile->avatar = info["figureurl_qq_2"].stringValue();
  profile->gender =
      info["gender"].stringValue() == "女" ? ThirdPartyProfile::kGenderFemale : ThirdPartyProfile::kGenderMale;
  return profile;
}

// While the engine lives, its delegate gets an answer either way: the profile, or null when the
// request failed or the reply was refused.
void TencentEngine::requestProfile() {
  const base::Value params = base::Value::dictionary({{"access_token", base::Value(accessToken_)},
                                                      {"oauth_consumer_key", base::Value(appId_)},
                                                      {"openid", base::Value(openId_)},
                                                      {"format", "json"}});
  auto request = net::HttpRequest::create(qqServiceRoot() + "/user/get_user_info?" + queryString(params));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  send(request, [weakSelf](net::HttpRequest& answer, bool ok) {
    auto self = std::static_pointer_cast<TencentEngine>(weakSelf.lock());
    if (!self) return;
    auto profile = ok ? profileFromUserInfo(base::Json::parse(answer.responseString())) : nullptr;
    if (auto delegate = self->delegate()) delegate->engineDidAnswerProfile(*self, profile);
  });
}

bool TencentEngine::postReplySucceeded(const base::Value& reply) {
  // A reply without a numeric "ret" counts as a failure, whatever intValue() would make of it.
  return reply.isDictionary() && reply["ret"].isNumber() && reply["ret"].intValue() == 0;
}

std::shared_ptr<net::HttpRequest> TencentEngine::postStatus(const std::string& text, const std::string& imagePath,
                                                            PostDone done) {
  // The picture decides both the endpoint and the extra "pic" field; the other fields are the same
  // either way. The request is returned once it has been given to sendPost(), so getting it back
  // says nothing about success.
  const bool withPicture = !imagePath.empty();
  auto request = net::HttpRequest::create(qqServiceRoot() + (withPicture ? "/t/add_pic_t" : "/t/add_t"));
  request->setMethod("POST");
  request->addPostValue("access_token", accessToken_);
  request->addPostValue("oauth_consumer_key", appId_);
  request->addPostValue("openid", openId_);
  request->addPostValue("format", "json");
  request->addPostValue("content", text);
  request->addPostValue("compatibleflag", "0x2|0x4|0x8|0x20");
  if (withPicture) addPicture(*request, "pic", imagePath);
  sendPost(request, &TencentEngine::postReplySucceeded, std::move(done));
  return request;
}

base::Value TencentEngine::archive() const {
  base::Value fields = base::Value::dictionary({{"accessToken", base::Value(accessToken_)},
                                                {"localAppId", base::Value(localAppId_)},
                                                {"openId", base::Value(openId_)},
                                                {"appId", base::Value(appId_)}});
  // A missing expiry is left out rather than written as 0; unarchive() then leaves it unset and
  // isAuthValid() answers no.
  if (expirationDate_) fields.set("expirationDate", base::Value(*expirationDate_));
  return fields;
}

void TencentEngine::unarchive(const base::Value& stored) {
  accessToken_ = stored["accessToken"].stringValue();
  openId_ = stored["openId"].stringValue();
  // The application ids come from the settings, whatever an older archive holds.
  expirationDate_.reset();
  // The reset above matters when the engine already held a token: without it, a record lacking a
  // numeric expiry would pair the restored token with the earlier date.
  if (stored["expirationDate"].isNumber()) expirationDate_ = stored["expirationDate"].doubleValue();
}
