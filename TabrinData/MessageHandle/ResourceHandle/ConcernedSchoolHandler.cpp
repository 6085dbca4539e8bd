#include "TabrinData/MessageHandle/ResourceHandle/ConcernedSchoolHandler.h"

#include <memory>

#include "TabrinCampusDatabase/DAO/ConcernedSchoolDAO.h"
#include "TabrinData/DataModel/DMConcernedSchool.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"

BASE_REGISTER_CLASS(ConcernedSchoolHandler, ResourceHandler)

void ConcernedSchoolHandler::saveResultFromDic(const base::Value& dic, int type, bool) {
  const base::Value rows = DMConcernedSchool::parseData(dic);
  if (rows.count() == 0) return;
  std::make_shared<ConcernedSchoolDAO>()->save(rows, type, false);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<ConcernedSchoolHandler>(kTaskMsgSaveConcernedSchools, /*refresh=*/true),
}));

}  // namespace
