/*
 * Turns a table's column array into three entries under the table's name: the list without empty
 * names, "a,b" and ":a,:b". setMap builds all three before locking and stores them under one lock.
 * A separate mutex guards the shared pointer, because the map's own mutex lives inside the object
 * that pointer refers to.
 */
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"

#include "TabrinFoundation/Database/DataBaseManager.h"

namespace {
std::mutex g_instanceMutex;
std::shared_ptr<DatabaseTablesSingleton> g_tables;
}  // namespace

std::shared_ptr<DatabaseTablesSingleton> DatabaseTablesSingleton::sharedInstance() {
  // The map is complete only once the database is: a reader waits for an opening under way.
  DataBaseManager::waitUntilOpen();
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_tables) g_tables = std::make_shared<DatabaseTablesSingleton>();
  return g_tables;
}

void DatabaseTablesSingleton::releaseInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  // Whoever still holds the pointer keeps the old map alive; the next sharedInstance() starts an
  // empty one.
  g_tables.reset();
}

void DatabaseTablesSingleton::setMap(const std::string& table, const base::Value& columns) {
  if (table.empty() || !columns.isArray() || columns.count() == 0) return;
  base::Value list = base::Value::array();
  std::string joined;
  std::string dicJoined;
  for (const auto& c : columns.arrayRef()->items()) {
    std::string name = c.stringValue();
    if (name.empty()) continue;
    if (!joined.empty()) {
      joined += ",";
      dicJoined += ",";
    }
    joined += name;
    dicJoined += ":" + name;
    list.append(base::Value(name));
  }
  // An array holding only empty names stops here, so an earlier mapping of the table stays.
  if (list.count() == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  tablesMap_.set(table, list);
  insertSQLMap_.set(table, base::Value(joined));
  insertDicMap_.set(table, base::Value(dicJoined));
}

base::Value DatabaseTablesSingleton::TablesMap() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tablesMap_.deepCopy();
}

base::Value DatabaseTablesSingleton::TablesInsertSQLMap() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return insertSQLMap_.copy();
}

base::Value DatabaseTablesSingleton::TablesInsertDicMap() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return insertDicMap_.copy();
}

std::vector<std::string> DatabaseTablesSingleton::columnsOf(std::string_view table) const {
  std::vector<std::string> out;
  std::lock_guard<std::mutex> lock(mutex_);
  // An unmapped table gives no array here, hence the empty result.
  base::Value list = tablesMap_[table];
  if (!list.isArray()) return out;
  for (const auto& c : list.arrayRef()->items()) out.push_back(c.string());
  return out;
}

bool DatabaseTablesSingleton::hasColumn(std::string_view table, std::string_view column) const {
  // columnsOf takes mutex_ itself, and std::mutex is not recursive, so this method must not hold
  // it. Names are compared with their case.
  for (const auto& c : columnsOf(table)) {
    if (c == column) return true;
  }
  return false;
}
