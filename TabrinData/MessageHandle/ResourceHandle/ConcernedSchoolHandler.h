// Stores the schools a user follows in "_concerned_school". A school already there (same
// user, school and field) is replaced; nothing is deleted.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class ConcernedSchoolHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ConcernedSchoolHandler)

 public:
  // `dic` is one DMConcernedSchool or a list of them; `refresh` does not matter. The rows are
  // written without waiting and `type` is broadcast when done; nothing else writes nothing.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
};
