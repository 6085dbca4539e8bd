// The starting marks of lists that sync incrementally ("_syn_server"): one row per list URL
// (less the API base) with its newest mark and a query that finds rows while the local copy
// of the list exists.
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class SynServerDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_syn_server";
  SynServerDAO() : BaseDAO(kTableName) {}

  // The mark the next request of the list starts from: the stored one while its verification
  // query finds rows, else "1".
  std::string searchSynAfterWithURL(const std::string& url);
  // Stores the row by its reduced URL, inserting or updating only the columns it carries;
  // asynchronous, or with wait (off the main thread only, as DataBaseManager::update) written
  // before it returns.
  void save(const base::Value& row, int type, bool wait);

  // The URL without a leading API base.
  static std::string reduceURL(const std::string& url);
};
