/*
 * Queries stored activities and turns server activities into table rows. Both school queries
 * compare end times with the current time in the text form made by currentMillisecondsText(), and
 * saveList() passes its input through parseDicFromSeverToDBDic() before saving. Results are
 * reported under the caller's type number, which saveList() hands to just one of its writes.
 */
#include "TabrinCampusDatabase/DAO/ActivityDAO.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinData/DataModel/DMActivityType.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

// Owner and live-counter entries flattened into columns.
const std::pair<const char*, const char*> kOwnerColumns[] = {
    {"avatar", "_activity_avatar"},
    {"enterprise_id", "_activity_owner_enterprise_id"},
    {"id", "_activity_owner_id"},
    {"name", "_activity_owner_name"},
};
const std::pair<const char*, const char*> kRealtimeColumns[] = {
    {"user_sum", "_activity_user_sum"},
    {"enter_flag", "_activity_enter_flag"},
    {"disabled", "_activity_disabled"},
};

}  // namespace

std::string ActivityDAO::currentMillisecondsText() {
  // A clock value of 1700000000.5 seconds becomes "1700000000500.000000" and is cut to
  // "1700000000500". Fractions of a millisecond are dropped, not rounded. The fixed width matters
  // where times are compared as text, since equal lengths make text order match number order.
  return base::format("%f", base::Clock::now() * 1000.0).substr(0, 13);
}

base::Value ActivityDAO::searchActiveByType(const std::shared_ptr<DMActivityType>& activityType,
                                            int type, bool /*wait*/) {
  // No query is started without a record, so no report of the type comes from this call.
  if (!activityType) return {};
  return searchWithSQL(
      "SELECT * FROM _activity WHERE _activity_school_group_id = :school AND _activity_type = "
      ":category AND _activity_end_time >= :now AND _activity_disabled = 'false' ORDER BY "
      "_activity_time DESC",
      base::Value::dictionary({{"school", base::Value(activityType->schoolGroupId)},
                               {"category", base::Value(activityType->typeId)},
                               {"now", base::Value(currentMillisecondsText())}}),
      type, false);
}

base::Value ActivityDAO::searchLastActivityByGroup(const std::string& schoolGroupId, int type,
                                                   bool wait) {
  // If the school has no running activity, max() yields NULL, which equals nothing, and the result
  // is empty.
  return searchWithSQL(
      "SELECT * FROM _activity WHERE _activity_update_time = (SELECT max(_activity_update_time) "
      "FROM _activity WHERE _activity_school_group_id = :school AND _activity_end_time >= :now)",
      base::Value::dictionary({{"school", base::Value(schoolGroupId)},
                               {"now", base::Value(currentMillisecondsText())}}),
      type, wait);
}

void ActivityDAO::saveList(const base::Value& list, const std::string& groupId, int type,
                           bool refresh) {
  const bool hasRows = list.isArray() && list.count() > 0;
  if (refresh) {
    // The delete comes before the save, or it would remove the new rows too. It carries the
    // caller's type only when no save follows: a refresh with two rows deletes under 0 and saves
    // under the type, while a refresh with an empty page deletes under the type.
    deleteByParam(base::Value::dictionary({{"_activity_community_group_id", base::Value(groupId)}}),
                  hasRows ? 0 : type, false);
  }
  if (hasRows) save(parseDicFromSeverToDBDic(list), type, false);
}

base::Value ActivityDAO::searchOneActive(const std::string& activityId, int type, bool wait) {
  if (base::isBlank(activityId)) return {};
  return search(base::Value::dictionary({{"_activity_id", base::Value(activityId)}}), type, wait);
}

base::Value ActivityDAO::parseDicFromSeverToDBDic(const base::Value& list) {
  base::Value rows = base::Value::array();
  if (auto items = list.arrayRef()) {
    for (const auto& activity : *items) {
      // Entries that are not dictionaries are skipped, so there can be fewer rows than list items.
      if (!activity.isDictionary()) continue;
      // The copy keeps the caller's activity intact, and the nested objects are still read from
      // that original after they are removed from the row. An owner of {"id": "7"} thus ends up as
      // "_activity_owner_id" with "7".
      base::Value row = activity.copy();
      row.removeKey("owner");
      row.removeKey("realtimeInfo");
      for (const auto& [key, column] : kOwnerColumns)
        CampusSingleton::addObject(activity["owner"][key], column, row);
      for (const auto& [key, column] : kRealtimeColumns)
        CampusSingleton::addObject(activity["realtimeInfo"][key], column, row);
      rows.append(row);
    }
  }
  return rows;
}
