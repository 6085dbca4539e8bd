#include "tools/demo-server/GroupCategoryService.h"

#include "Platform/Base/Json.h"
#include "tools/demo-server/GroupService.h"

namespace demo {

GroupCategoryService::GroupCategoryService(const GroupService& groups) : groups_(groups) {}

void GroupCategoryService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/group/tag", [this](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) {
      return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "403"}})));
    }
    return list();
  });
}

DemoReply GroupCategoryService::list() const {
  base::Value list = base::Value::array();
  groups_.categories().forEachItem([&](const base::Value& tag) {
    base::Value entry = base::Value::dictionary(
        {{"id", tag["id"].stringValue()}, {"name", tag["name"].stringValue()}, {"logo", tag["logo"].stringValue()}});
    entry.set("disabled", base::Value(tag["disabled"].boolValue()));
    list.append(entry);
  });
  return DemoReply::json(base::Json::write(base::Value::dictionary(
      {{"status", "0"}, {"groupOwnTags", base::Value::dictionary({{"list", list}, {"all", base::Value(true)}})}})));
}

}  // namespace demo
