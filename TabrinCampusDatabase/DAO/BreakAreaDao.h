// The table object of "_break_area", the list of hand-holding posts.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class BreakAreaDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_break_area";
  BreakAreaDao() : BaseDAO(kTableName) {}

  // Saves the rows of a hand-holding list reply (DMBreakSpace::parseBreakAreaData); with
  // `refresh` and rows, the table is emptied first. Both steps report `type`, so a refreshed
  // page with rows reports it twice; an empty reply saves nothing and still reports it.
  void saveList(const base::Value& result, int type, bool refresh);
};
