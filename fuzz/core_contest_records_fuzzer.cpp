// A contest data, zone list or player reply as the server sends it: never a crash; a
// converted activity has as many players as its "users" array has entries, every player has
// an entity, and a player's works for any mask never exceed the sum of its three counts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  auto activity = base::make<DMTelecomActivity>();
  const base::Value users = reply["telecomUsers"];
  activity->convertFromServerDictionary(users);
  const base::Value list = users["users"];
  if (activity->usersArray.size() != (list.isArray() ? list.count() : 0)) std::abort();
  for (const auto& user : activity->usersArray) {
    if (!user || !user->entity) std::abort();
    const long long all = static_cast<long long>(user->image_count) + user->video_count + user->music_count;
    const long long works = user->workCountForCapblility(0x1C00);
    // Large counts saturate instead of wrapping round.
    if (works != std::min(std::max(all, -(1LL << 31)), (1LL << 31) - 1)) std::abort();
  }
  reply["telecomZones"]["zones"].forEachItem([](const base::Value& entry) {
    auto zone = base::make<DMTelecomZone>();
    zone->convertFromServerDictionary(entry);
    auto fromZone = DMTelecomActivity::telecomActivityFromZone(zone);
    if (!fromZone || fromZone->state != 0 || fromZone->activity_id != zone->activity_id) std::abort();
  });
  return 0;
}
