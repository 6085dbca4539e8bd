/*
 * Stores fetched announcement pages and reads a group's newest text back. The short saveList digs
 * the group id and refresh flag out of the result and passes them to the long one, which parses
 * and writes on a low-priority queue. The block captures copies and makes its own DAO objects, so
 * it does not depend on the calling object staying alive.
 */
#include "TabrinCampusDatabase/DAO/GroupAnnouncementDao.h"

#include <memory>
#include <vector>

#include "Platform/Base/DispatchQueue.h"
#include "TabrinData/DataModel/DMGroupAnnouncement.h"

namespace {

// The third "/"-separated part from the end of the URL's path (before any "?"); "" when the
// URL has fewer parts.
std::string groupIdOfPageURL(const std::string& url) {
  // Without a "?" find() gives npos, and substr() then takes the whole URL.
  const std::string path = url.substr(0, url.find('?'));
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // "/group/57/spacemessage/2002" ends in the parts "57", "spacemessage", "2002", so "57" is
  // picked. A trailing slash would add an empty part and shift the pick to "spacemessage".
  return parts.size() >= 3 ? parts[parts.size() - 3] : std::string();
}

}  // namespace

void GroupAnnouncementDao::saveList(const base::Value& result, int type) {
  saveList(result, type, groupIdOfPageURL(result["VxUploadModule_url"].stringValue()),
           result["refresh_flag"].boolValue());
}

void GroupAnnouncementDao::saveList(const base::Value& result, int type, const std::string& groupId,
                                    bool refresh) {
  base::DispatchQueue::global(base::DispatchQueue::Priority::Low)
      ->async([result, type, groupId, refresh] {
        const base::Value rows = DMGroupAnnouncement::parseSpace(result);
        const bool hasRows = rows.count() > 0;
        if (refresh) {
          // Issued before the save, since afterwards it would take the new rows as well.
          std::make_shared<GroupAnnouncementDao>()->deleteByParam(
              base::Value::dictionary({{"_groups_announcement_owner", base::Value(groupId)}}),
              hasRows ? 0 : type, false);
        }
        if (hasRows) std::make_shared<GroupAnnouncementDao>()->save(rows, kAnnouncementsSavedType, false);
      });
}

base::Value GroupAnnouncementDao::getLastAnncouncementByGroupID(const std::string& groupId,
                                                                int type) {
  const base::Value rows =
      search(base::Value::dictionary({{"_groups_announcement_owner", base::Value(groupId)}}),
             "_groups_announcement_time", "DESC", type, true);
  if (rows.count() == 0) return base::Value();
  return rows[0]["_groups_announcement_text"];
}
