/*
 * Turns a list reply into rows and saves them, optionally replacing what the table held.
 */
#include "TabrinCampusDatabase/DAO/BreakAreaDao.h"

#include "TabrinData/DataModel/DMBreakSpace.h"

void BreakAreaDao::saveList(const base::Value& result, int type, bool refresh) {
  const base::Value rows = DMBreakSpace::parseBreakAreaData(result);
  // The count check keeps the stored rows when a refresh brings none.
  if (refresh && rows.count() > 0) excute("DELETE FROM _break_area", type, false);
  save(rows, type, false);
}
