#include "TabrinCampusDatabase/DAO/TopicDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"

bool TopicDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }
