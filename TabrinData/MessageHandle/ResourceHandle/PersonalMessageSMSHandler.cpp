#include "TabrinData/MessageHandle/ResourceHandle/PersonalMessageSMSHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "TabrinCampusDatabase/DAO/PMSMSDAO.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(PersonalMessageSMSHandler, ResourceHandler)

namespace {

constexpr std::string_view kMessagePrefix = "_personal_messages_";

// The SMS table repeats the personal-message columns under its own name: each
// "_personal_messages_<field>" becomes "_personal_messages_sms_<field>". The parsed server
// rows name their fields bare ("message", "other"): the table object maps those to its own
// columns. Any other column goes.
base::Value smsRow(const base::Value& row) {
  base::Value out = base::Value::dictionary();
  if (auto dic = row.dictionaryRef()) {
    for (const auto& [key, value] : dic->entries()) {
      if (base::hasPrefix(key, kMessagePrefix)) {
        out.set(std::string(PMSMSDAO::kTableName) + "_" + key.substr(kMessagePrefix.size()), value);
      } else if (!base::hasPrefix(key, "_")) {
        out.set(key, value);
      }
    }
  }
  return out;
}

}  // namespace

void PersonalMessageSMSHandler::saveResultFromDic(const base::Value& dic, int type, bool) {
  base::Value rows = base::Value::array();
  if (auto list = MessageInfo::parsePM(dic).arrayRef()) {
    for (const auto& row : *list) rows.append(smsRow(row));
  }
  const base::Value after = dic["pmessages"]["after"];
  if (after.isPresent()) {
    base::UserDefaults::standard().setObject(
        base::format("%@PMSMSAfter", campusSingleton->currentUserID()), after);
  }
  PMSMSDAO().save(rows, type, false);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<PersonalMessageSMSHandler>(kTaskMsgSmsMessages, /*refresh=*/false),
}));

}  // namespace
