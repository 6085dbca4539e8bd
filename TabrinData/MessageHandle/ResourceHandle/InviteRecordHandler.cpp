/*
 * Records invitations sent to mobile numbers and stores the account's invitation list from the
 * server. A new invitation is just the mobile number as text: the same value gives the local row,
 * its contact name and the request body. A fetched list clears the user's old rows, gets its names
 * on a background queue and is saved on the main queue.
 */
#include "TabrinData/MessageHandle/ResourceHandle/InviteRecordHandler.h"

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/DispatchQueue.h"
#include "TabrinCampusDatabase/DAO/InviteRecoredDAO.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(InviteRecordHandler, ResourceHandler)

std::string InviteRecordHandler::contactName(const std::string& mobile) {
  // A number missing from the address book gives an empty name, not a failure.
  const auto person = base::AddressBook::findPersonWithMobile(mobile);
  return person ? person->name : std::string();
}

void InviteRecordHandler::saveToDataBase(const base::Value& resource, int) {
  const std::string mobile = resource.stringValue();
  // A record the account already has (perhaps of someone who joined) is never replaced.
  std::make_shared<InviteRecoredDAO>()->saveSentInvitation(CampusSingleton::sharedInstance()->currentUserID(), mobile,
                                                           contactName(mobile), kTaskMsgInviteRecordsStored);
}

void InviteRecordHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.tableName = kTableName;
}

base::Value InviteRecordHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(GenerateJson::generateInviteRecordJson(resource.stringValue()));
}

void InviteRecordHandler::saveResultFroArr(const base::Value& records, int, bool refresh) {
  // The user is read once, before any work is queued, so the delete and the new rows belong to the
  // same account even if the session changes meanwhile.
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  auto dao = std::make_shared<BaseDAO>(kTableName);
  // An empty list deletes nothing, so the stored records stay.
  if (refresh && records.count() > 0) {
    dao->deleteByParam(base::Value::dictionary({{"_invite_record_current_userId", user}}), 0, false);
  }
  // The address-book lookups may be slow: the rows are built off the main thread and saved
  // from it, after the delete above.
  base::DispatchQueue::global()->async([records, user, dao] {
    base::Value rows = base::Value::array();
    if (auto items = records.arrayRef()) {
      for (const auto& record : *items) {
        if (!record.isDictionary()) continue;
        // A copy is changed, so the caller's records keep their content.
        base::Value row = record.copy();
        row.set("current_userId", user);
        // Only the text "0" as id brings in the address-book name; a record with id "57" keeps the
        // name it came with.
        if (row["id"].isString() && row["id"].string() == "0") {
          row.set("name", contactName(row["mobile"].stringValue()));
        }
        rows.append(row);
      }
    }
    base::DispatchQueue::main()->async([rows, dao] {
      // With no usable records the save is skipped, and so is its report.
      if (rows.count() > 0) dao->save(rows, kTaskMsgInviteRecordsStored, false);
    });
  });
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<InviteRecordHandler>(kTaskMsgNewInviteRecord, [](int type, const base::Value& arg) {
      // The constructor sets neither method nor URL, so both are set here before the task is made.
      auto handler = base::make<InviteRecordHandler>();
      handler->setCommand("POST");
      handler->setUrl(ApiURL::user("/invite/record"));
      handler->handleCommonResource(arg, type);
    }),
    MessageRoutes::handler<InviteRecordHandler>(kTaskMsgSaveInviteRecords, [](int type, const base::Value& arg) {
      // This route passes true for refresh, so each non-empty list replaces the user's stored
      // records.
      base::make<InviteRecordHandler>()->saveResultFroArr(arg, type, true);
    }),
}));

}  // namespace
