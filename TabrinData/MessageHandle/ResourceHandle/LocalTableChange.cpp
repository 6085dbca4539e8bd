/*
 * Packs a row change into the text of a task's argument and, once a result brings that task back,
 * unpacks and applies it. Both steps need the same Keys: with the other set, apply finds no values
 * and returns false. Each check in apply comes before the write it guards, so a false return means
 * no write was queued.
 */
#include "TabrinData/MessageHandle/ResourceHandle/LocalTableChange.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/BaseDAO.h"

namespace {

// Numbers and booleans count as filled, so a where of 0 still selects by key, while null, "", {}
// and [] are empty.
bool isEmpty(const base::Value& v) {
  if (!v.isPresent()) return true;
  if (v.isDictionary() || v.isArray()) return v.count() == 0;
  return v.isString() && v.string().empty();
}

}  // namespace

std::string LocalTableChange::make(const Keys& keys, const std::string& tableName,
                                   const base::Value& where, const base::Value& values,
                                   int refreshType) {
  if (tableName.empty() || !values.isPresent()) return {};
  base::Value change = base::Value::dictionary(
      {{keys.refreshType, base::format("%d", refreshType)}, {keys.values, values}});
  if (where.isPresent()) change.set(keys.where, where);
  return base::Json::write(change);
}

bool LocalTableChange::apply(const Keys& keys, const base::Value& result, bool saveWithoutWhere) {
  const base::Value task = result["key_task"];
  const std::string table = task["_task_table_name"].stringValue();
  if (table.empty()) return false;
  const base::Value change = base::Json::parse(task["_task_argument"].stringValue());
  if (!change.isDictionary()) return false;
  const base::Value values = change[keys.values];
  const base::Value where = change[keys.where];
  const int refreshType = change[keys.refreshType].intValue();

  BaseDAO dao(table);
  if (!isEmpty(where)) {
    if (!values.isDictionary() || values.count() == 0) return false;
    dao.updateByPrimeKeyValue(values, where, refreshType, false);
    return true;
  }
  // A where of {} lands here too, and is treated like no where at all.
  if (!saveWithoutWhere || !values.isDictionary() || values.count() == 0) return false;
  dao.save(values, refreshType, false);
  return true;
}
