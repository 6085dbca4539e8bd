// Builds the address of a carrier self-service hall page and asks the home to open it (700622).
// The page's one parameter "para" carries the account's area code, mobile number and the
// service wanted, encrypted with the carrier's RSA key (VXCrypto), Base64- and URL-encoded. The
// address identifies the user's carrier account: it is never logged, only the service code is.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Object.h"

class VXCrypto;

class JSZTManager : public base::Object {
  BASE_DECLARE_CLASS(JSZTManager)

 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  static constexpr const char* kAreaCode = "025";
  static constexpr const char* kRelationURL = "/ztWxCz/servlet/ProvidePortServlet";
  // Service codes.
  static constexpr int kBalance = 18;
  static constexpr int kFlow = 9;
  static constexpr int kTariffPlan = 20;
  static constexpr int kLastMonthBill = 22;
  static constexpr int kSchoolBroadband = 27;
  static constexpr int kBusiness = -100;

  JSZTManager();
  ~JSZTManager() override;

  // Nothing opens without an address (no key, no mobile number, no hall configured).
  void launchJSZTWithCode(int code);
  static std::optional<std::string> titleWithCode(int code);
  // The parameter set of a service, in a fixed order.
  Params paramsWithCode(int code) const;
  std::optional<std::string> buildURLWithParamDictionary(const Params& params);
  // Encrypt, Base64, percent-encode ("+" "/" "=" escaped); nothing when the encryption fails.
  std::optional<std::string> jsztEncode(const std::string& plain);
  // Made on first use, its key loaded from the certificate the settings name.
  VXCrypto& crypto();

  const std::string& areaCode() const { return areaCode_; }
  const std::string& phoneNumber() const { return phoneNumber_; }
  void setPhoneNumber(std::string number) { phoneNumber_ = std::move(number); }

 private:
  std::string areaCode_ = kAreaCode;
  std::string phoneNumber_;
  std::shared_ptr<VXCrypto> crypto_;
};
