// A group's realtime_info reply as the server sends it, read into the live counters record:
// never a crash, and a record only when the reply has "groupRealTimeInfo".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/Group/Models/GroupRealTimeInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value dic = reply["groupRealTimeInfo"];
  auto info = GroupRealTimeInfo::groupRealTimeInfoFromDict(dic);
  if ((info != nullptr) != dic.isPresent()) std::abort();
  return 0;
}
