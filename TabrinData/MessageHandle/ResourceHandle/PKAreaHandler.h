// Stores the duel area (the list of open and running duels) from a save message; a refreshed
// first page replaces the whole table.
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class PKAreaDAO;

class PKAreaHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PKAreaHandler)

 public:
  static constexpr int kRefreshMessage = ::kTaskMsgSaveDuelsRefresh;
  static constexpr int kMoreMessage = ::kTaskMsgSaveDuelsMore;

  PKAreaHandler();
  ~PKAreaHandler() override;

  // Rows of DMPKSpace::parsePKAreaData; on refresh with rows the table is emptied first
  // (reported as `type` too), then the rows are saved and `type` is broadcast.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;

  std::shared_ptr<PKAreaDAO> pkAreaDao;
};
