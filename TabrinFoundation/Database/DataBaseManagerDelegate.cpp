#include "TabrinFoundation/Database/DataBaseManagerDelegate.h"

#include "Platform/Base/Format.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinExtension.h"

DataBaseManagerDelegate::~DataBaseManagerDelegate() = default;

void DataBaseManagerDelegate::prepareTableMappingWithDTS(DataBaseManager& manager,
                                                         DatabaseTablesSingleton& dts) {
  base::Value tables =
      manager.query("SELECT * FROM sqlite_master WHERE type = 'table'", base::Value(), 0, true);
  if (!tables.isArray()) return;
  for (const auto& row : tables.arrayRef()->items()) {
    std::string name = row["name"].stringValue();
    if (name.empty() || name == "sqlite_sequence") continue;
    // The name comes from the schema itself; quoted as an identifier all the same.
    std::string quoted = "\"";
    for (char c : name) quoted += (c == '"') ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    base::Value info =
        manager.query(base::format("PRAGMA table_info(%@)", quoted), base::Value(), 0, true);
    base::Value columns = base::Value::array();
    if (info.isArray()) {
      for (const auto& col : info.arrayRef()->items()) columns.append(col["name"]);
    }
    if (columns.count() > 0) dts.setMap(name, columns);
  }
}

void DataBaseManagerDelegate::didConnectToDB(DataBaseManager&, TFDatabase& db) {
  for (const auto& extension : TabrinAppDelegate::extensionArray()) {
    if (extension) extension->updateDBOnLaunching(db);
  }
}
