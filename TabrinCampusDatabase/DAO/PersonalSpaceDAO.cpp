#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"

bool PersonalSpaceDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }
