/*
 * Looks up one student by user id, as the bare row or joined with friendship and relation rows.
 */
#include "TabrinCampusDatabase/DAO/StudentDAO.h"

base::Value StudentDAO::searchStudentById(const std::string& userId, int type, bool wait) {
  if (userId.empty()) return base::Value();
  return search(base::Value::dictionary({{"_student_user_id", base::Value(userId)}}), type, wait);
}

base::Value StudentDAO::searchStudentWithRelations(const std::string& userId, const std::string& me,
                                                   int type, bool wait) {
  if (userId.empty()) return base::Value();
  // The state tests stand in the ON clauses, not in WHERE, so a student without a matching friends
  // or relation row still comes back, with those columns null.
  return searchWithSQL(
      "SELECT * FROM _student "
      "LEFT JOIN _friends ON _friends_user = :me AND _friends_friend = _student_user_id "
      "AND _friends_fstate = '2' AND _friends_ustate = '2' "
      "LEFT JOIN _relation ON _relation_user_id = _student_user_id "
      "AND _relation_state IN ('1', '0') "
      "WHERE _student_user_id = :user",
      base::Value::dictionary({{"me", base::Value(me)}, {"user", base::Value(userId)}}), type, wait);
}
