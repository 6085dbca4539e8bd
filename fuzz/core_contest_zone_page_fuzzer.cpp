// A zones reply read as the zone lists read it: never a crash; a first page holds one row per
// entry of "telecomZones.zones", a next page adds as many, and telling whether the reply
// answers a request never fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/SingerCompetition/Controllers/ContestZoneList.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value zones = reply.valueForKeyPath("telecomZones.zones");
  const std::size_t entries = zones.isArray() ? zones.count() : 0;
  std::vector<std::shared_ptr<DMTelecomZone>> rows;
  (void)contest_zones::readZonePage(reply, true, rows);
  if (rows.size() != entries) std::abort();
  (void)contest_zones::readZonePage(reply, false, rows);
  if (rows.size() != 2 * entries) std::abort();
  (void)contest_zones::answersRequest(reply, "https://host/1/telecom/activity/zone/new?type=207&index=0&limit=30");
  (void)contest_zones::answersRequest(reply, "");
  return 0;
}
