/*
 * Follows the general delete for the local row and the stored pair, but sends a PUT with a body of
 * its own.
 */
#include "TabrinData/MessageHandle/ResourceHandle/DeleteGroupMemberHandler.h"

#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"

BASE_REGISTER_CLASS(DeleteGroupMemberHandler, DeleteResourceHandler)

void DeleteGroupMemberHandler::initWithTableName(const std::string& table, const base::Value& resource,
                                                 int refreshType, const std::string& url,
                                                 base::Value updateFilter, FinishOperation finishOperation) {
  DeleteResourceHandler::initWithTableName(table, resource, refreshType, url, std::move(updateFilter),
                                           std::move(finishOperation));
  // Replaces the "DELETE" that the base constructor set.
  setCommand("PUT");
}

// The resource is ignored: the body's id comes from setFriendId, which must therefore be called
// before handleCommonResource.
base::Value DeleteGroupMemberHandler::generateJson(const base::Value&) {
  return RequestBody::jsonText(GenerateJson::generateRecordListJsonById(base::Value::array({friendId_})));
}
