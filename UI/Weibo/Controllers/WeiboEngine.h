// The part every outside-service engine shares: the weibo type (1 QQ, 2 Sina Weibo, 3 Renren),
// the token and its lifetime, the screen whose navigation shows the authorisation page, the
// service's addresses (settings, the demo server's stand-ins by default), the HTTP client of
// the service's own requests (never carrying the app's credentials), and the per-user storage
// of the authorisation in the secure store: one item per engine kind and user id, whose
// secret is the engine's stored fields as JSON. Nothing is stored or read for a guest.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace net {
class HttpClient;
class HttpRequest;
}  // namespace net
namespace ui {
class ViewController;
}
class WeiboAuthorizeController;
class WeiboEngineDelegate;

class WeiboEngine : public base::Object {
  BASE_DECLARE_CLASS(WeiboEngine)

 public:
  // The largest 32-bit signed number of seconds, the lifetime of a token granted for ever.
  static constexpr std::int64_t kForeverSeconds = 2147483647;
  // The expiry of such a token (the first day of the year 4001).
  static constexpr double kDistantFuture = 64092211200.0;

  WeiboEngine(int weiboType, std::string storageKey);
  ~WeiboEngine() override;

  int weiboType() const { return weiboType_; }
  // "weibo.tencent", "weibo.sina", "weibo.renren": the secure-store service of the engine.
  const std::string& storageKey() const { return storageKey_; }

  void setDelegate(std::weak_ptr<WeiboEngineDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<WeiboEngineDelegate> delegate() const { return delegate_.lock(); }
  // The screen whose navigation controller gets the authorisation page.
  void setRootViewController(std::weak_ptr<ui::ViewController> root) { root_ = std::move(root); }
  std::shared_ptr<ui::ViewController> rootViewController() const { return root_.lock(); }

  // ---- the engine interface of the manager ----
  virtual bool isAuthValid() const = 0;
  // Shows the service's authorisation page on `presenter`'s navigation (the root screen's
  // when null).
  virtual void logIn(const std::shared_ptr<ui::ViewController>& presenter) = 0;
  // The account's id at the service ("" when unknown).
  virtual std::string accountId() const = 0;
  virtual void requestProfile() = 0;
  // Posts a status, with the picture at `imagePath` when one is given. `done` runs once, on the
  // main thread, with whether the service took the post (false for its error reply and for a
  // transport failure). Null when nothing could be sent (then `done` never runs).
  using PostDone = std::function<void(bool ok)>;
  virtual std::shared_ptr<net::HttpRequest> postStatus(const std::string& text, const std::string& imagePath,
                                                       PostDone done) = 0;

  // The state of the running sign-in attempt ("" when none): the redirect must bring it back.
  const std::string& pendingState() const { return pendingState_; }

  const std::string& accessToken() const { return accessToken_; }
  // The lifetime granted at the last authorisation in this run, milliseconds as decimal text;
  // "" after a restart (it is not stored).
  const std::string& expiresTime() const { return expiresTime_; }
  // Seconds since 1970; nullopt when none; kDistantFuture for a token granted for ever.
  std::optional<double> expirationDate() const { return expirationDate_; }

  // Stores the engine's fields for the current user (nothing for a guest).
  void saveAuthorizeData() const;
  // Reads them back (nothing for a guest or when none are stored).
  void restore();
  // Closes the authorisation page this engine showed, if it is still up.
  void closeAuthorizeView();

  // ---- shared rules ----
  // A lifetime in seconds as the services give it, read into an expiry after `now` and the
  // lifetime text: absent -> no date and "0"; 0 or not a number -> kDistantFuture and
  // kForeverSeconds * 1000; otherwise now + seconds and seconds * 1000.
  struct Lifetime {
    std::optional<double> expiration;
    std::string millis;
  };
  static Lifetime lifetimeFrom(const base::Value& seconds, double now);
  // The service's address: the setting when set, else the demo server's stand-in
  // (<api base>/outside/<service>).
  static std::string serviceBase(std::string_view setting, std::string_view service);
  // The page the services redirect to after an authorisation, which carries its code or token:
  // the "outside_redirect_page" setting when it is HTTPS or plain HTTP on this machine's
  // loopback, else (unset, or plain HTTP anywhere else, which anyone on the way could read)
  // the API host's "/outside/callback.html" (HTTPS).
  static std::string redirectPage();
  // The MIME type of the picture file at `path` by its first bytes; "" when it is no picture
  // (or cannot be read).
  static std::string pictureTypeOf(const std::string& path);
  // name=value pairs, percent-encoded, joined by "&", in the dictionary's order.
  static std::string queryString(const base::Value& params);

 protected:
  // The stored fields, and reading them back.
  virtual base::Value archive() const = 0;
  virtual void unarchive(const base::Value& stored) = 0;

  // Sends a request with the engine's client; `done` runs on the main thread while the engine
  // lives, with true for an answer of 2xx.
  using Done = std::function<void(net::HttpRequest& request, bool ok)>;
  void send(const std::shared_ptr<net::HttpRequest>& request, Done done);
  // Sends a post; `done` gets whether the answer was 2xx and `taken` reads its reply as made.
  void sendPost(const std::shared_ptr<net::HttpRequest>& request, bool (*taken)(const base::Value& reply), PostDone done);
  // Adds the picture file as the part `name` of a multipart form.
  static void addPicture(net::HttpRequest& request, const std::string& name, const std::string& path);
  // Pushes the authorisation page on the presenter's (or the root's) navigation.
  void showAuthorizeView(const std::shared_ptr<WeiboAuthorizeController>& page,
                         const std::shared_ptr<ui::ViewController>& presenter);

  // A fresh state for a new attempt (kept as pendingState()), and the attempt's end.
  const std::string& beginAttempt();
  void endAttempt() { pendingState_.clear(); }

  std::string accessToken_;
  std::string expiresTime_;
  std::optional<double> expirationDate_;

 private:
  int weiboType_ = 0;
  std::string storageKey_;
  std::weak_ptr<WeiboEngineDelegate> delegate_;
  std::weak_ptr<ui::ViewController> root_;
  std::weak_ptr<WeiboAuthorizeController> authorizeView_;
  std::string pendingState_;
  std::unique_ptr<net::HttpClient> client_;
};
