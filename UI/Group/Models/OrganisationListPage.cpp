/*
 * Accepts a list reply only if it matches the last request, and builds the nested query that a
 * type request carries.
 */
#include "UI/Group/Models/OrganisationListPage.h"

#include "TabrinData/DataModel/DMGroup.h"
#include "Toolkit/StringExtends.h"
#include "UI/Group/Models/GroupResultURL.h"

OrganisationListPage::OrganisationListPage(const base::Value& reply, const std::string& lastRequest) {
  if (!reply.isDictionary() || lastRequest.empty()) return;
  const base::Value address = reply["VxUploadModule_url"];
  if (!address.isString() && !address.isObject()) return;
  const std::string url = address.description();
  // The empty URL is ruled out because every string starts with it, which would make such a reply
  // count as ours.
  ours_ = !url.empty() && lastRequest.starts_with(url);
  if (ours_) groups_ = GroupResultURL::groupsOfListReply(reply);
}

std::string OrganisationListPage::tagParameter(int index, int pageSize, const std::string& typeName) {
  return "index=" + std::to_string(index) + "&pageSize=" + std::to_string(pageSize) +
         "&q=" + StringExtends::urlencode(typeName);
}
