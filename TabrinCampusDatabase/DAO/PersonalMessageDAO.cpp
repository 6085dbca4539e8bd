#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"

namespace {

const char* const kStatements[] = {
    "CREATE TABLE IF NOT EXISTS _personal_messages(_personal_messages_message TEXT, "
    "_personal_messages_message_type TEXT, _personal_messages_content_type TEXT, "
    "_personal_messages_text TEXT, _personal_messages_delete TEXT, _personal_messages_dir TEXT, "
    "_personal_messages_other TEXT, _personal_messages_read TEXT, "
    "_personal_messages_attachment TEXT, _personal_messages_time TEXT, "
    "_personal_messages_userId TEXT, _personal_messages_name TEXT, "
    "_personal_messages_avatar TEXT, _personal_messages_mobile TEXT, "
    "_personal_messages_recomm_type INTEGER, _personal_messages_recomm_name TEXT, "
    "_personal_messages_recomm_avatar TEXT, _personal_messages_status TEXT, "
    "_personal_messages_extra_contents TEXT, _personal_messages_special_emo TEXT, "
    "_extend1 TEXT, _extend2 TEXT, _extend3 TEXT, "
    "PRIMARY KEY (_personal_messages_message, _personal_messages_message_type))",
    "CREATE INDEX IF NOT EXISTS pm_otherId_index ON _personal_messages(_personal_messages_other)",
    "CREATE TABLE IF NOT EXISTS _personal_messages_sms(_personal_messages_sms_message TEXT "
    "PRIMARY KEY, _personal_messages_sms_message_type TEXT, "
    "_personal_messages_sms_content_type TEXT, _personal_messages_sms_text TEXT, "
    "_personal_messages_sms_delete TEXT, _personal_messages_sms_dir TEXT, "
    "_personal_messages_sms_other TEXT, _personal_messages_sms_read TEXT, "
    "_personal_messages_sms_attachment TEXT, _personal_messages_sms_time TEXT, "
    "_personal_messages_sms_userId TEXT, _personal_messages_sms_mobile TEXT, "
    "_personal_messages_sms_status TEXT, _personal_messages_sms_special_emo TEXT, "
    "_extend1 TEXT, _extend2 TEXT, _extend3 TEXT)",
};

}  // namespace

void PersonalMessageDAO::createTables(TFDatabase& db) {
  for (const char* sql : kStatements) {
    if (!db.executeUpdate(sql)) TLOG_ERROR("personal message schema: %@", db.lastErrorMessage());
  }
  auto tables = DatabaseTablesSingleton::sharedInstance();
  for (const char* table : {"_personal_messages", "_personal_messages_sms"}) {
    base::Value columns = base::Value::array();
    if (auto info = db.queryRows(base::format("PRAGMA table_info(%@)", table)).arrayRef()) {
      for (const auto& column : *info) columns.append(column["name"]);
    }
    tables->setMap(table, columns);
  }
}
