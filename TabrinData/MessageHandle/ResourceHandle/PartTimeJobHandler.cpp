#include "TabrinData/MessageHandle/ResourceHandle/PartTimeJobHandler.h"

#include "TabrinCampusDatabase/DAO/PartTimeJobDAO.h"
#include "TabrinData/DataModel/DMPartTimeJob.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"

BASE_REGISTER_CLASS(PartTimeJobHandler, ResourceHandler)

PartTimeJobHandler::PartTimeJobHandler() : dao(std::make_shared<PartTimeJobDAO>()) {
  setCommand("GET");
}

PartTimeJobHandler::~PartTimeJobHandler() = default;

void PartTimeJobHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  const base::Value rows = DMPartTimeJob::parseInfo(dic);
  if (refresh && rows.count() > 0) {
    const base::Value city = rows[0]["_parttime_job_city"];
    if (city.isPresent())
      dao->deleteByParam(base::Value::dictionary({{"_parttime_job_city", city}}), 0, false);
  }
  dao->save(rows, type, false);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<PartTimeJobHandler>(kTaskMsgSaveJobList, false),
    MessageRoutes::saveList<PartTimeJobHandler>(kTaskMsgSaveJobDetail, false),
}));

}  // namespace
