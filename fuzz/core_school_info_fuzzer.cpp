// The school-info reply ("schoolInfo") as the school record reads it: decoding never crashes,
// the record survives the session's copy of it unchanged, and its introduction test agrees with
// the copy's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/CampusSpace/Models/SchoolInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  auto info = SchoolInfo::infoWithDictionary(reply["schoolInfo"]);
  if (!info) return 0;
  auto again = SchoolInfo::infoWithDictionary(info->encodeObject());
  if (!again || again->school_id != info->school_id || again->desc != info->desc ||
      again->bg_img != info->bg_img || again->street_img != info->street_img ||
      again->hasDescription() != info->hasDescription())
    std::abort();
  return 0;
}
