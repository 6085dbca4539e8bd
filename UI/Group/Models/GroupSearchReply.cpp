/*
 * Unpacks a search reply in the constructor, which stops at the first level of the wrong shape;
 * fields read before that keep their values, the others their defaults.
 */
#include "UI/Group/Models/GroupSearchReply.h"

#include "TabrinData/DataModel/DMGroup.h"
#include "Toolkit/URLComponents.h"

GroupSearchReply::GroupSearchReply(const base::Value& reply) {
  if (!reply.isDictionary()) return;
  const base::Value address = reply["VxUploadModule_url"];
  if (address.isString()) key_ = URLComponents(address.stringValue()).paramaterValueForKey("key").value_or(std::string());
  const base::Value page = reply["groups"];
  if (!page.isDictionary()) return;
  all_ = page["all"].boolValue();
  const base::Value list = page["groups"];
  if (!list.isArray() || list.count() == 0) return;
  // Set from the server's list before conversion: a page of only disabled groups gives true with
  // groups_ empty.
  hasGroups_ = true;
  const base::Value groups = DMGroup::convertFromServerDicArr(list);
  for (std::size_t i = 0; groups.isArray() && i < groups.count(); ++i) {
    if (auto group = groups[i].objectAs<DMGroup>()) groups_.push_back(std::move(group));
  }
}
