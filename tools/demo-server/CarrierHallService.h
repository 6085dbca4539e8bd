// demo::CarrierHallService: the stand-in of the carrier's web self-service hall, on the download
// host (plain HTTP, as the carrier's hall is reached):
//
//   GET "/outside/jszt/ztWxCz/servlet/ProvidePortServlet?para=<Base64 of RSA blocks>"
//       decrypts "para" with the hall's private key (PKCS #1 v1.5, block by block) into
//       "key=value&..." and shows the account's page of the service "type" (18 charges, 9 data,
//       20 tariff plan, 22 last month's bill, 27 campus broadband, "business1" other business,
//       whose 办理 links come back with "&order=<0-2>" and the page saying what was ordered).
//       A parameter that does not decrypt, or lacks the account, the area code, the app's
//       product number kProductId or a known service, gets the hall's error page (400).
//
// The hall's RSA key pair (1024 bits) is made when the service is; writeCertificate() puts the
// self-signed certificate (DER) where the app is told to read it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/TestCertificates.h"

namespace demo {

class CarrierHallService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kPrefix = "/outside/jszt";
  static constexpr const char* kServletPath = "/outside/jszt/ztWxCz/servlet/ProvidePortServlet";
  static constexpr const char* kProductId = "58936";
  static constexpr int kKeyBits = 1024;

  CarrierHallService();
  // False when the key pair could not be made (then every request gets the error page).
  bool ready() const { return !keys_.privateKeyPem.empty(); }
  void install(const Route& download);
  bool writeCertificate(const std::string& path) const;
  const std::string& certificateDer() const { return keys_.certificateDer; }

  // The plain text of a "para" value (its Base64 already un-escaped); nothing when it does not
  // decrypt.
  std::optional<std::string> decrypt(const std::string& para) const;
  // "a=1&b=2" as a map (a later key wins).
  static std::map<std::string, std::string> parseParameters(const std::string& text);
  // The page of a service for the parameters; nothing for an unusable set. `para` is the page's
  // own "para", which the other business's 办理 links carry back with "order".
  static std::optional<std::string> pageFor(const std::map<std::string, std::string>& params,
                                            const std::string& para = std::string());

 private:
  RsaCertificate keys_;
};

}  // namespace demo
