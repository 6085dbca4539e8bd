/*
 * Supplies the group chat table name to the shared SpaceRows conversions; list replies go through
 * parseSingleSpace, so a listed line and a single one become rows in the same way.
 */
#include "TabrinData/DataModel/DMGroupChat.h"

#include "TabrinData/DataModel/SpaceRows.h"

BASE_REGISTER_CLASS(DMGroupChat, DMSpace)

base::Value DMGroupChat::parseSpace(const base::Value& reply) {
  return SpaceRows::parseMessages(reply, &DMGroupChat::parseSingleSpace);
}

base::Value DMGroupChat::parseSingleSpace(const base::Value& item) {
  return SpaceRows::parseGroupLine(item, kTableName);
}

base::Value DMGroupChat::generateGroupChatSpaceDictionary(const std::shared_ptr<DMSpace>& post, int status) {
  return SpaceRows::generateGroupLineDictionary(post.get(), status, kTableName);
}
