// The app market's readings of outside input: the sign-on reply's record becomes a hand-off
// URL only when it has both values, and that URL is the scheme and standard Base64 of the
// two-element array; a reply's apps read as rows become records without throwing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/MyCampus/AppMarket/Controllers/AppMarketController.h"
#include "UI/MyCampus/AppMarket/Models/DMApp.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const base::Value input = base::Json::parse(bytes);
  if (!input.isPresent()) return 0;

  const std::string url = AppMarketController::handOffURL("cn.edu.campus.yanhu", input);
  if (!url.empty()) {
    const std::string prefix = "cn.edu.campus.yanhu://";
    if (url.rfind(prefix, 0) != 0) std::abort();
    const auto decoded = base::Crypto::base64Decode(url.substr(prefix.size()));
    if (!decoded) std::abort();
    const base::Value record = base::Json::parse(std::string(decoded->begin(), decoded->end()));
    if (!record.isArray() || record.count() != 2) std::abort();
  }

  // The apps of a list reply, as rows keyed by their columns.
  base::Value rows = base::Value::array();
  input["appInfos"]["infos"].forEachItem([&rows](const base::Value& app) {
    if (!app.isDictionary()) return;
    base::Value row = base::Value::dictionary();
    for (const char* key : {"id", "name", "type", "desc", "icon", "link", "package_name", "app_flag"})
      row.set(std::string("_appMarkert_") + key, app[key]);
    rows.append(row);
  });
  for (const auto& app : DMApp::convertFromDBArr(rows)) {
    (void)app->hasWebLink();
    (void)app->isWebApp();
  }
  return 0;
}
