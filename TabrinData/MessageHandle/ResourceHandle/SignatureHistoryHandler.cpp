#include "TabrinData/MessageHandle/ResourceHandle/SignatureHistoryHandler.h"

#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(SignatureHistoryHandler, ResourceHandler)

SignatureHistoryHandler::SignatureHistoryHandler()
    : spaceDao(std::make_shared<PersonalSpaceDAO>()) {}

SignatureHistoryHandler::~SignatureHistoryHandler() = default;

void SignatureHistoryHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  const base::Value rows = DMPersonalSpace::parseSpace(dic);
  if (refresh && rows.count() > 0) {
    spaceDao->deleteByParam(
        base::Value::dictionary(
            {{"_space_personal_owner", base::Value(rows[0]["owner"].stringValue())},
             {"_space_personal_message_type", base::Value(kSignatureMessageType)}}),
        0, false);
  }
  spaceDao->save(rows, type, false);
}
