// Stores the part-time job list of a city (and a job filled in by the detail screen) from a
// save message; rows accumulate per city, replaced by job id.
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class PartTimeJobDAO;

class PartTimeJobHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PartTimeJobHandler)

 public:
  static constexpr int kJobListMessage = ::kTaskMsgSaveJobList;
  static constexpr int kJobDetailMessage = ::kTaskMsgSaveJobDetail;

  PartTimeJobHandler();
  ~PartTimeJobHandler() override;

  // Rows of DMPartTimeJob::parseInfo; on refresh the stored rows of the first row's city go
  // first. `type` is broadcast when the save is done.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;

  std::shared_ptr<PartTimeJobDAO> dao;
};
