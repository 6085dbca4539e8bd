#include "TabrinData/MessageHandle/ResourceHandle/PKAreaHandler.h"

#include "TabrinCampusDatabase/DAO/PKAreaDAO.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"

BASE_REGISTER_CLASS(PKAreaHandler, ResourceHandler)

PKAreaHandler::PKAreaHandler() : pkAreaDao(std::make_shared<PKAreaDAO>()) {}

PKAreaHandler::~PKAreaHandler() = default;

void PKAreaHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  const base::Value rows = DMPKSpace::parsePKAreaData(dic);
  if (refresh && rows.count() > 0) pkAreaDao->excute("DELETE FROM _pk_area", type, false);
  pkAreaDao->save(rows, type, false);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<PKAreaHandler>(kTaskMsgSaveDuelsRefresh, true),
    MessageRoutes::saveList<PKAreaHandler>(kTaskMsgSaveDuelsMore, false),
}));

}  // namespace
