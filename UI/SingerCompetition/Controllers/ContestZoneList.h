// What the two zone lists (zone switching, a zone still to start) share: reading one page of a
// "telecomZones" reply into the rows, and telling whether a reply answers the request a screen
// sent last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class BaseTabrinController;
class DMTelecomZone;
class LoadMoreFooteredView;
class LoadMoreTableFooterDelegate;
namespace gfx {
struct Rect;
}  // namespace gfx

namespace contest_zones {

struct ZonePage {
  bool all = false;  // the list has been read to its end
  int index = 0;     // the index of the next page
};

// The zone table of `screen` (its data source and delegate, `footerDelegate` pulling its
// footer): no scroll indicator or separators, clear, the footer styled for the page. The
// screen adds it and keeps it as its load-more table.
std::shared_ptr<LoadMoreFooteredView> makeZoneTable(const std::shared_ptr<BaseTabrinController>& screen,
                                                    std::weak_ptr<LoadMoreTableFooterDelegate> footerDelegate,
                                                    const gfx::Rect& frame);

// A first page replaces the rows, a next page is added after them.
ZonePage readZonePage(const base::Value& reply, bool firstPage, std::vector<std::shared_ptr<DMTelecomZone>>& rows);

// The reply (or failure) of `sent`: the exact request when the reply names it, otherwise the
// request's URL key.
bool answersRequest(const base::Value& reply, const std::string& sent);

}  // namespace contest_zones
