#include "UI/JSZT/Manager/JSZTManager.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/JSZT/Crypto/JSZTBase64.h"
#include "UI/JSZT/Crypto/VXCrypto.h"

BASE_REGISTER_CLASS(JSZTManager, base::Object)

JSZTManager::JSZTManager() {
  if (auto account = DMAccount::currentAccount()) phoneNumber_ = account->phoneNumber().value_or("");
}

JSZTManager::~JSZTManager() = default;

std::optional<std::string> JSZTManager::titleWithCode(int code) {
  switch (code) {
    case kFlow:
      return "流量查询";
    case kBalance:
      return "实时话费";
    case kTariffPlan:
      return "套餐查询";
    case kLastMonthBill:
      return "上月账单";
    case kSchoolBroadband:
      return "校园宽带";
    case kBusiness:
      return "业务办理";
    default:
      return std::nullopt;
  }
}

JSZTManager::Params JSZTManager::paramsWithCode(int code) const {
  Params params{{"areaCode", areaCode_},
                {"accNbr", phoneNumber_},
                {"ztInterSource", "ios"},
                {"proId", base::Settings::getString("jszt_pro_id")},
                {"type", code == kBusiness ? std::string("business1") : std::to_string(code)}};
  if (code == kSchoolBroadband) params.emplace_back("familyId", "2");
  return params;
}

VXCrypto& JSZTManager::crypto() {
  if (!crypto_) {
    crypto_ = base::make<VXCrypto>();
    crypto_->extractPublicKeyFromCertificateFile(base::Settings::getString("jszt_certificate"));
  }
  return *crypto_;
}

std::optional<std::string> JSZTManager::jsztEncode(const std::string& plain) {
  const auto cipher = crypto().encryptTextWithPublicKey(plain);
  if (!cipher) return std::nullopt;
  const std::string text = JSZTBase64::JSZTBase64Encoding(*cipher);
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    if (c == '+') {
      out += "%2B";
    } else if (c == '/') {
      out += "%2F";
    } else if (c == '=') {
      out += "%3D";
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> JSZTManager::buildURLWithParamDictionary(const Params& params) {
  const std::string base = base::Settings::getString("jszt_base_url");
  const bool web = base::hasPrefix(base, "http://") || base::hasPrefix(base, "https://");
  if (!web || base.find("://") + 3 >= base.size()) return std::nullopt;
  std::string plain;
  for (const auto& [key, value] : params) {
    if (!plain.empty()) plain += '&';
    plain += key + "=" + value;
  }
  const auto encoded = jsztEncode(plain);
  if (!encoded) return std::nullopt;
  return base + kRelationURL + "?para=" + *encoded;
}

void JSZTManager::launchJSZTWithCode(int code) {
  // The hall cannot tell whose account is meant without a mobile number: nothing opens.
  if (phoneNumber_.empty()) {
    TLOG_INFO("carrier hall: service %d needs a mobile number; the account has none", code);
    return;
  }
  const auto url = buildURLWithParamDictionary(paramsWithCode(code));
  if (!url) {
    TLOG_WARN("carrier hall: no address for service %d", code);
    return;
  }
  TLOG_INFO("carrier hall: opening service %d", code);
  base::Value page = base::Value::dictionary({{"url", *url}});
  if (const auto title = titleWithCode(code)) page.set("title", *title);
  Global::sendMessageToControllers(kTaskMsgOpenWebPage, 0, page);
}
