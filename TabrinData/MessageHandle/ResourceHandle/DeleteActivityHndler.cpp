/*
 * Lowers the stored count of the activity's kind when the server confirms a delete, then leaves
 * the row itself to the base class.
 */
#include "TabrinData/MessageHandle/ResourceHandle/DeleteActivityHndler.h"

#include "Platform/Base/StringUtil.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"

BASE_REGISTER_CLASS(DeleteActivityHndler, DeleteResourceHandler)

void DeleteActivityHndler::sentTaskSuccessed(const base::Value& result, int type) {
  // The id is the last piece of the request URL: one that ends in "/42" gives "42".
  const std::vector<std::string> pieces = base::split(result["VxUploadModule_url"].stringValue(), "/");
  const std::string activityId = pieces.empty() ? std::string() : pieces.back();
  // Kind and school group must both match, so the same kind in another group keeps its count.
  std::make_shared<BaseDAO>()->update(
      "UPDATE _activity_type SET _activity_type_count = _activity_type_count - 1 WHERE "
      "EXISTS (SELECT 1 FROM _activity WHERE _activity_id = :id AND "
      "_activity_type = _activity_type._activity_type_id AND "
      "_activity_school_group_id = _activity_type._activity_type_school_group_id)",
      base::Value::dictionary({{"id", activityId}}), kTaskMsgReadActivityKindCounts, false);
  DeleteResourceHandler::sentTaskSuccessed(result, type);
}
