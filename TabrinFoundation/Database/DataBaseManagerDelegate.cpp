#include "TabrinFoundation/Database/DataBaseManagerDelegate.h"

#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinExtension.h"

DataBaseManagerDelegate::~DataBaseManagerDelegate() = default;

void DataBaseManagerDelegate::prepareTableMappingWithDTS(DataBaseManager& manager,
                                                         DatabaseTablesSingleton& dts) {
  // Every table's columns in one statement, in declaration order: a start-up maps some fifty
  // tables, and a statement per table cost more than the rows themselves.
  base::Value tables = manager.query(
      [](TFDatabase& db) {
        base::Value map = base::Value::dictionary();
        auto rs = db.executeQuery(
            "SELECT m.name AS t, p.name AS c FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
            "WHERE m.type = 'table' AND m.name <> 'sqlite_sequence' ORDER BY m.name, p.cid");
        if (!rs) return map;
        std::string current;
        base::Value columns;
        while (rs->next()) {
          std::string table = rs->stringForColumn("t");
          if (table != current) {
            if (!current.empty()) map.set(current, columns);
            current = table;
            columns = base::Value::array();
          }
          columns.append(base::Value(rs->stringForColumn("c")));
        }
        if (!current.empty()) map.set(current, columns);
        return map;
      },
      0, true);
  if (!tables.isDictionary()) return;
  for (const auto& [name, columns] : *tables.dictionaryRef()) {
    if (!name.empty() && columns.count() > 0) dts.setMap(name, columns);
  }
}

void DataBaseManagerDelegate::didConnectToDB(DataBaseManager&, TFDatabase& db) {
  for (const auto& extension : TabrinAppDelegate::extensionArray()) {
    if (extension) extension->updateDBOnLaunching(db);
  }
}
