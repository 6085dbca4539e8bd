// demo::AppMarketService: the campus app market of the API host.
//
//   GET "/{uid}/campus/application?flag=2&after=1&limit=500"
//       {"status": "0", "appInfos": {"infos": [app, ...]}}: the market's apps, study apps
//       (type "1") and others (type "2"), web apps (app_flag "2"), an app whose link is only
//       text, one disabled app and the partner app (package_name kPartnerScheme). Icons are
//       pictures of the download host ("/files/apps/<name>.jpg"); web links are pages of the
//       download host ("/apps/<name>.html").
//   GET "/{uid}/campus/rsauser"
//       {"status": "0", "campusStudent": {"userInfo": {...}, "sign": "<hex>"}}: the signed
//       sign-on record the partner app takes. The signature is HMAC-SHA1 of the compact JSON
//       of userInfo under a key made at random for the run (verify() checks one).
//
// Both answer only the signed-in user's own path (403 otherwise).
#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class AppMarketService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  using StudentOf = std::function<base::Value(const std::string& userId)>;

  static constexpr const char* kPartnerScheme = "cn.edu.campus.yanhu";

  using DownloadBase = std::function<std::string()>;

  AppMarketService(StudentOf studentOf, DownloadBase downloadBase);
  // `route` adds API routes, `download` routes of the download host (the web apps' pages).
  void install(const Route& route, const Route& download);

  // The app objects of the list reply, web links under `downloadBase`.
  static base::Value apps(const std::string& downloadBase);
  // The sign-on record of a user ({"userInfo", "sign"}); nil for an unknown user.
  base::Value recordOf(const std::string& userId) const;
  // Whether `sign` is this run's signature of `userInfo`.
  bool verify(const base::Value& userInfo, const std::string& sign) const;

 private:
  std::string signatureOf(const base::Value& userInfo) const;

  StudentOf studentOf_;
  DownloadBase downloadBase_;
  std::string key_;
};

}  // namespace demo
