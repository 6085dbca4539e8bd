#include "UI/SingerCompetition/Controllers/ContestZoneList.h"

#include "Platform/Base/Object.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"

namespace contest_zones {

ZonePage readZonePage(const base::Value& reply, bool firstPage, std::vector<std::shared_ptr<DMTelecomZone>>& rows) {
  if (firstPage) rows.clear();
  const base::Value zones = reply.valueForKeyPath("telecomZones.zones");
  if (zones.isArray()) {
    zones.forEachItem([&rows](const base::Value& dic) {
      auto zone = base::make<DMTelecomZone>();
      zone->convertFromServerDictionary(dic);
      rows.push_back(zone);
    });
  }
  return {reply.valueForKeyPath("telecomZones.all").boolValue(), reply.valueForKeyPath("telecomZones.index").intValue()};
}

bool answersRequest(const base::Value& reply, const std::string& sent) {
  if (sent.empty()) return false;
  const base::Value exact = reply[UpLoadResource::kKeyRequestURL];
  if (exact.isPresent()) return exact.stringValue() == sent;
  const std::string key = reply[UpLoadResource::kKeyURL].stringValue();
  return key == sent || key == PagingTable::withoutPagingPart(sent);
}

}  // namespace contest_zones
