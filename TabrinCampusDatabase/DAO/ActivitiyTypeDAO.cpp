/*
 * Reads a school's category rows and builds such rows from server counts. The builder walks the
 * fixed category table rather than the reply, so the row order never varies and counts under
 * unknown ids are ignored. It stores nothing itself; saving the rows is up to the caller.
 */
#include "TabrinCampusDatabase/DAO/ActivitiyTypeDAO.h"

#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

// The fixed categories, in the order the activity main page lists them.
const std::pair<const char*, const char*> kCategories[] = {
    {"0", "sport"}, {"1", "music"}, {"2", "game"}, {"3", "club"}, {"4", "trip"}, {"5", "chat"},
};

}  // namespace

base::Value ActivitiyTypeDAO::searchActiveTypeCountByGroup(const std::string& schoolGroupId,
                                                           int type, bool /*wait*/) {
  return search(
      base::Value::dictionary({{"_activity_type_school_group_id", base::Value(schoolGroupId)}}),
      "_activity_type_id", "ASC", type, false);
}

base::Value ActivitiyTypeDAO::parseDicFromSeverToDBDic(const base::Value& counts,
                                                       const base::Value& activity) {
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  base::Value rows = base::Value::array();
  for (const auto& [id, name] : kCategories) {
    base::Value row = base::Value::dictionary({{"currentUserId", base::Value(user)}});
    CampusSingleton::addObject(activity["group_id"], "group_id", row);
    CampusSingleton::addObject(activity["school_group_id"], "school_group_id", row);
    const base::Value count = counts[id];
    // With counts of {"1": "4"}, music gets "4" and the other five rows get "0", so a category
    // without activities still has a row.
    row.set("count", count.isPresent() ? count : base::Value("0"));
    row.set("id", id);
    row.set("name", name);
    rows.append(row);
  }
  return rows;
}
