#include "TabrinFoundation/Database/DataBaseManagerDelegate.h"

#include <map>
#include <string>
#include <string_view>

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
  // tables, and a statement per table cost more than the rows themselves. The table-valued
  // pragma takes its table from the outer row, so each table's columns come together and in
  // column order without a sort in SQLite (sorting the rows cost about a fifth of the
  // statement); the tables are put in name order here, and a table seen again is added to.
  base::Value tables = manager.query(
      [](TFDatabase& db) {
        std::map<std::string, base::Value, std::less<>> byName;
        auto rs = db.executeQuery(
            "SELECT m.name AS t, p.name AS c FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
            "WHERE m.type = 'table' AND m.name <> 'sqlite_sequence'");
        base::Value* columns = nullptr;
        std::string current;
        while (rs && rs->next()) {
          const std::string_view table = rs->textForColumnIndex(0);
          if (!columns || table != current) {
            current = std::string(table);
            auto [at, added] = byName.try_emplace(current, base::Value::array());
            columns = &at->second;
          }
          columns->append(base::Value(std::string(rs->textForColumnIndex(1))));
        }
        base::Value map = base::Value::dictionary();
        for (auto& [name, list] : byName) map.set(name, std::move(list));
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
