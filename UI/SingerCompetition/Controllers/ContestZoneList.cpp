/*
 * Holds the stateless steps of a zone list: building its table, turning a reply into DMTelecomZone
 * rows, and matching a reply to the last request. The caller owns the rows and the sent URL, so a
 * reply should pass answersRequest before readZonePage changes anything.
 */
#include "UI/SingerCompetition/Controllers/ContestZoneList.h"

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Color.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"

namespace contest_zones {

std::shared_ptr<LoadMoreFooteredView> makeZoneTable(const std::shared_ptr<BaseTabrinController>& screen,
                                                    std::weak_ptr<LoadMoreTableFooterDelegate> footerDelegate,
                                                    const gfx::Rect& frame) {
  auto table = LoadMoreFooteredView::create(frame);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(screen));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(screen));
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::move(footerDelegate));
  return table;
}

ZonePage readZonePage(const base::Value& reply, bool firstPage, std::vector<std::shared_ptr<DMTelecomZone>>& rows) {
  // The rows go before the reply is looked at, so a first page without a zones array leaves the
  // list empty.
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
  // With nothing sent no reply can match; otherwise an empty URL key would equal the empty string.
  if (sent.empty()) return false;
  const base::Value exact = reply[UpLoadResource::kKeyRequestURL];
  // A reply that names its exact request is settled here, without falling back to the looser key.
  if (exact.isPresent()) return exact.stringValue() == sent;
  const std::string key = reply[UpLoadResource::kKeyURL].stringValue();
  // The key may lack the paging part, so on this path different pages of one list can match alike.
  return key == sent || key == PagingTable::withoutPagingPart(sent);
}

}  // namespace contest_zones
