/*
 * Binds the shared SpaceRows conversions to the announcement table: parseSpace has the reply's
 * messages converted through parseSingleSpace, and both that method and the one for outgoing posts
 * pass kTableName, which tells SpaceRows the table.
 */
#include "TabrinData/DataModel/DMGroupAnnouncement.h"

#include "TabrinData/DataModel/SpaceRows.h"

BASE_REGISTER_CLASS(DMGroupAnnouncement, DMSpace)

base::Value DMGroupAnnouncement::parseSpace(const base::Value& reply) {
  return SpaceRows::parseMessages(reply, &DMGroupAnnouncement::parseSingleSpace);
}

base::Value DMGroupAnnouncement::parseSingleSpace(const base::Value& item) {
  return SpaceRows::parseGroupLine(item, kTableName);
}

base::Value DMGroupAnnouncement::generateGroupAnnouncementSpaceDictionary(
    const std::shared_ptr<DMSpace>& post, int status) {
  return SpaceRows::generateGroupLineDictionary(post.get(), status, kTableName);
}
