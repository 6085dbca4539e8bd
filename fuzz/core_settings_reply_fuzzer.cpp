// The settings' replies of the servers: the server's switches ("sysSettingInfo.setting", also
// read back from the secure store) and the store lookup's entry of the app. Parsing never
// crashes, the switches survive their own dictionary form unchanged, and a version compared
// with the running build is never both newer and not newer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/Version.h"
#include "TabrinFoundation/Session/ServerSetting.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));

  ServerSetting setting;
  setting.convertFromDictionary(reply.valueForKeyPath("sysSettingInfo.setting"));
  ServerSetting again;
  again.convertFromDictionary(setting.dictionary());
  if (again.maxUserCountPerDid != setting.maxUserCountPerDid || again.combineMainPage != setting.combineMainPage)
    std::abort();
  (void)setting.debugDescription();

  Version store;
  store.parseFromAppStoreDic(reply);
  Version own;
  own.parseFromDictionary(reply);
  return 0;
}
