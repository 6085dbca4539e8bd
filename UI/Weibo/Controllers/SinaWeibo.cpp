/*
 * Signs a user in to Sina Weibo with an OAuth 2 authorisation code, keeps the token, and uses it
 * to read the profile and post statuses. logIn opens the web page, its code goes to
 * authorizeViewDidReceiveCode, and logInDidFinishWithAuthInfo fills the token, user id and expiry
 * that the validity tests read. archive and unarchive carry these fields to and from a stored
 * value. Network callbacks hold the engine weakly and report sign-in and profile results through
 * the delegate, so an answer that outlives the engine is dropped.
 */
#include "UI/Weibo/Controllers/SinaWeibo.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"
#include "UI/Weibo/Controllers/WeiboEngineDelegate.h"
#include "UI/Weibo/Models/ThirdPartyProfile.h"

BASE_REGISTER_CLASS(SinaWeibo, WeiboEngine)

namespace {

// The sign-in addresses hang directly off this root, while apiBase adds "/2/" for the data calls.
std::string sinaServiceRoot() { return WeiboEngine::serviceBase("sina_weibo_base", "sina"); }

}  // namespace

SinaWeibo::SinaWeibo() : WeiboEngine(kWeiboType, kStorageKey) {}
SinaWeibo::~SinaWeibo() = default;

std::shared_ptr<SinaWeibo> SinaWeibo::weiboEngine() {
  auto engine = base::make<SinaWeibo>();
  engine->restore();
  return engine;
}

std::string SinaWeibo::apiBase() const { return sinaServiceRoot() + "/2/"; }

// Tells only that a complete set of sign-in data is held, not that it is still good; isAuthValid
// adds the expiry test.
bool SinaWeibo::isLoggedIn() const { return !userID_.empty() && !accessToken_.empty() && expirationDate_.has_value(); }

bool SinaWeibo::isAuthorizeExpired() const {
  // A missing date counts as expired. The time comes from the network clock, the same one the
  // expiry was worked out from, so a wrongly set device clock does not shift the result.
  return !expirationDate_ || TabrinNetClock::networkTime() > *expirationDate_;
}

bool SinaWeibo::isAuthValid() const { return isLoggedIn() && !isAuthorizeExpired(); }

void SinaWeibo::removeAuthData() {
  accessToken_.clear();
  userID_.clear();
  expirationDate_.reset();
}

void SinaWeibo::logIn(const std::shared_ptr<ui::ViewController>& presenter) {
  const std::string appKey = base::Settings::serviceKey("sina_weibo_app_key");
  // Tested before the old data is removed, so a missing key leaves an existing sign-in untouched.
  if (appKey.empty()) {
    TLOG_ERROR("no Sina Weibo application key in the settings");
    return;
  }
  removeAuthData();
  // The code comes back only to the redirect page, with this attempt's state.
  const std::string state = beginAttempt();
  const std::string redirect = redirectPage();
  const base::Value params = base::Value::dictionary({{"client_id", base::Value(appKey)},
                                                      {"response_type", "code"},
                                                      {"redirect_uri", base::Value(redirect)},
                                                      {"display", "mobile"},
                                                      {"state", base::Value(state)}});
  auto page = base::make<WeiboAuthorizeController>(kWeiboType);
  page->setServerURL(apiBase());
  page->setAppRedirectURI(redirect);
  page->setExpectedState(state);
  page->setRequestURLString(sinaServiceRoot() + "/oauth2/authorize?" + queryString(params));
  // The page gets a weak delegate and so does not keep the engine alive.
  page->setAuthorizeDelegate(std::weak_ptr<WeiboAuthorizeDelegate>(std::static_pointer_cast<SinaWeibo>(shared_from_this())));
  showAuthorizeView(page, presenter);
}

void SinaWeibo::authorizeViewDidReceiveCode(WeiboAuthorizeController&, const std::string& code) {
  auto request = net::HttpRequest::create(sinaServiceRoot() + "/oauth2/access_token");
  request->setMethod("POST");
  request->addPostValue("client_id", base::Settings::serviceKey("sina_weibo_app_key"));
  request->addPostValue("client_secret", base::Settings::serviceKey("sina_weibo_app_secret"));
  request->addPostValue("grant_type", "authorization_code");
  // OAuth requires the same redirect address here as in the authorisation request; logIn takes it
  // from the same method.
  request->addPostValue("redirect_uri", redirectPage());
  request->addPostValue("code", code);
  // Only the newest exchange counts.
  const unsigned generation = ++exchangeGeneration_;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  send(request, [weakSelf, generation](net::HttpRequest& answer, bool ok) {
    auto self = std::static_pointer_cast<SinaWeibo>(weakSelf.lock());
    if (!self || generation != self->exchangeGeneration_) return;
    auto delegate = self->delegate();
    if (!ok) {
      TLOG_WARN("Sina Weibo token exchange failed (HTTP %d)", answer.responseStatusCode());
      if (delegate) delegate->engineLogInDidFail(*self);
      return;
    }
    if (!self->logInDidFinishWithAuthInfo(base::Json::parse(answer.responseString()), TabrinNetClock::networkTime())) return;
    // Saved before the delegate is told, so whatever the delegate starts next finds the stored
    // data up to date.
    self->saveAuthorizeData();
    if (delegate) delegate->engineDidLogIn(*self);
  });
}

void SinaWeibo::authorizeViewDidFail(WeiboAuthorizeController&, const base::Value& errorInfo) {
  // A refusal is a cancel: nobody is told.
  if (errorInfo["error_code"].stringValue() == kRefusedCode) return;
  TLOG_WARN("Sina Weibo authorisation refused: %@", errorInfo["error_code"]);
  if (auto delegate = this->delegate()) delegate->engineLogInDidFail(*this);
}

// Checks everything it requires before the first assignment, so a reply without a token or user id
// leaves the fields as they were. The time is a parameter because the reply's lifetime is counted
// from it to get an absolute expiry.
bool SinaWeibo::logInDidFinishWithAuthInfo(const base::Value& info, double now) {
  if (!info.isDictionary()) return false;
  const std::string token = info["access_token"].stringValue();
  const std::string uid = info["uid"].stringValue();
  if (token.empty() || uid.empty()) return false;
  const Lifetime lifetime = lifetimeFrom(info["remind_in"], now);
  accessToken_ = token;
  userID_ = uid;
  refreshToken_ = info["refresh_token"].stringValue();
  expirationDate_ = lifetime.expiration;
  expiresTime_ = lifetime.millis;
  return true;
}

// Null stands for failure and is passed on as such by requestProfile. An error reply is also a
// dictionary, so the error_code test is what keeps it from becoming a profile with empty fields.
std::shared_ptr<ThirdPartyProfile> SinaWeibo::profileFromUser(const base::Value& user) {
  if (!user.isDictionary() || user["error_code"].isPresent()) return nullptr;
  auto profile = base::make<ThirdPartyProfile>();
  profile->name = user["name"].stringValue();
  profile->avatar = user["avatar_large"].stringValue();
  const std::string gender = user["gender"].stringValue();
  // Values other than "m" and "f", a missing one included, become unknown.
  profile->gender = gender == "m"   ? ThirdPartyProfile::kGenderMale
                    : gender == "f" ? ThirdPartyProfile::kGenderFemale
                                    : ThirdPartyProfile::kGenderUnknown;
  return profile;
}

// Both outcomes reach the delegate through engineDidAnswerProfile, with a null profile for
// failure.
void SinaWeibo::requestProfile() {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  if (!isAuthValid()) {
    // No request without a valid token; the answer still comes, later, as a failure.
    base::DispatchQueue::main()->async([weakSelf] {
      auto self = std::static_pointer_cast<SinaWeibo>(weakSelf.lock());
      if (!self) return;
      TLOG_WARN("Sina Weibo token expired (21315)");
      if (auto delegate = self->delegate()) delegate->engineDidAnswerProfile(*self, nullptr);
    });
    return;
  }
  const base::Value params =
      base::Value::dictionary({{"uid", base::Value(userID_)}, {"access_token", base::Value(accessToken_)}});
  auto request = net::HttpRequest::create(apiBase() + "users/show.json?" + queryString(params));
  send(request, [weakSelf](net::HttpRequest& answer, bool ok) {
    auto self = std::static_pointer_cast<SinaWeibo>(weakSelf.lock());
    if (!self) return;
    auto profile = ok ? profileFromUser(base::Json::parse(answer.responseString())) : nullptr;
    if (auto delegate = self->delegate()) delegate->engineDidAnswerProfile(*self, profile);
  });
}

// Judges the body of the reply, not the HTTP status: an id without an error_code is a success,
// while an empty dictionary fails for want of an id.
bool SinaWeibo::postReplySucceeded(const base::Value& reply) {
  return reply.isDictionary() && !reply["error_code"].isPresent() && reply["id"].isPresent();
}

// Sends the token as it stands, without testing its validity; SharePadController, for one, asks
// for that before it posts.
std::shared_ptr<net::HttpRequest> SinaWeibo::postStatus(const std::string& text, const std::string& imagePath,
                                                        PostDone done) {
  // A file that is no picture goes as a plain status.
  const bool withPicture = !imagePath.empty() && !pictureTypeOf(imagePath).empty();
  // The picture decides the endpoint as well as the extra form field, so both must follow the same
  // flag.
  auto request = net::HttpRequest::create(apiBase() + (withPicture ? "statuses/upload.json" : "statuses/update.json"));
  request->setMethod("POST");
  request->addPostValue("access_token", accessToken_);
  request->addPostValue("status", text);
  if (withPicture) addPicture(*request, "pic", imagePath);
  sendPost(request, &SinaWeibo::postReplySucceeded, std::move(done));
  return request;
}

base::Value SinaWeibo::archive() const {
  base::Value fields = base::Value::dictionary({{"accessToken", base::Value(accessToken_)},
                                                {"userID", base::Value(userID_)},
                                                {"refreshToken", base::Value(refreshToken_)}});
  // Left out when unset, so that unarchive can tell "no expiry" from a date of zero.
  if (expirationDate_) fields.set("expirationDate", base::Value(*expirationDate_));
  return fields;
}

// The keys must stay the same as in archive, or sign-ins already stored would read back as empty.
void SinaWeibo::unarchive(const base::Value& stored) {
  accessToken_ = stored["accessToken"].stringValue();
  userID_ = stored["userID"].stringValue();
  refreshToken_ = stored["refreshToken"].stringValue();
  // Reset first, so a stored value without a numeric date leaves none behind and isLoggedIn is
  // false.
  expirationDate_.reset();
  if (stored["expirationDate"].isNumber()) expirationDate_ = stored["expirationDate"].doubleValue();
}
