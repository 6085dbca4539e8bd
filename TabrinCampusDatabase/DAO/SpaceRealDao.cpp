/*
 * Creates the post counters table; IF NOT EXISTS lets the call be repeated.
 */
#include "TabrinCampusDatabase/DAO/SpaceRealDao.h"

#include "TabrinFoundation/Database/TFDatabase.h"

bool SpaceRealDao::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }
