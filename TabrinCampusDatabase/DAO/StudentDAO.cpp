#include "TabrinCampusDatabase/DAO/StudentDAO.h"

base::Value StudentDAO::searchStudentById(const std::string& userId, int type, bool wait) {
  if (userId.empty()) return base::Value();
  return search(base::Value::dictionary({{"_student_user_id", base::Value(userId)}}), type, wait);
}
