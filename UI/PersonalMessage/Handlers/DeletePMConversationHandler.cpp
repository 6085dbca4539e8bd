#include "UI/PersonalMessage/Handlers/DeletePMConversationHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DeletePMConversationHandler, DeleteResourceHandler)

namespace {
std::string resultURL(const base::Value& result) { return result["VxUploadModule_url"].stringValue(); }
}  // namespace

DeletePMConversationHandler::DeletePMConversationHandler() = default;

void DeletePMConversationHandler::saveToDataBase(const base::Value&, int) {
  Global::sendMessageToControllers(kTaskMsgConversationDeleteDone, 0, base::Value());
}

std::string DeletePMConversationHandler::getDeleteSql(const std::string& table, const std::string&) const {
  // The party and the account are bound; only this table's own column names are written in.
  return base::format("DELETE FROM %@ WHERE %@_userId = :user AND %@_other = :other "
                      "AND (:other != '0' OR %@_mobile = :mobile)",
                      table, table, table, table);
}

void DeletePMConversationHandler::sentTaskSuccessed(const base::Value& result, int) {
  const std::optional<DeletePair> pair = pairForURL(resultURL(result));
  if (!pair) return;
  const std::string otherId = pair->resourceId;
  std::string table = getTableName(result);
  if (table.empty()) table = tableName();
  if (table == PersonalMessageDAO::kTableName) {
    auto dao = std::make_shared<PersonalMessageDAO>();
    const base::Value params = base::Value::dictionary(
        {{"user", base::Value(campusSingleton->currentUserID())},
         {"other", base::Value(otherId)},
         {"mobile", base::Value(pair->updateFilter["mobile"].stringValue())}});
    dao->update(getDeleteSql(table, otherId), params, pair->refreshType, false);
  }
  if (pair->finishOperation) pair->finishOperation(true, otherId);
  base::Value marks = campusSingleton->deletingPmConversation();
  if (marks.isDictionary()) marks.removeKey(otherId);
}

void DeletePMConversationHandler::sentTaskFailedwithData(const base::Value& result, int type) {
  DeleteResourceHandler::sentTaskFailedwithData(result, type);
  const std::optional<DeletePair> pair = pairForURL(resultURL(result));
  if (!pair) return;
  base::Value marks = campusSingleton->deletingPmConversation();
  // The failure step above has broadcast 100037 already; the list reads the mark then.
  if (marks.isDictionary()) marks.set(pair->resourceId, base::Value(203));
}
