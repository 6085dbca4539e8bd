// What the two campus-card tables share: rows are kept per search type ("1" the last quick
// query, "2" the last date-range query), and a reply's records replace the rows of their type.
// The table name and the search-type column come from the subclass; values are always bound.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class ZaZaRecordDAO : public BaseDAO {
 public:
  static constexpr const char* kQuickSearch = "1";
  static constexpr const char* kRangeSearch = "2";

  // Replaces the rows of `searchType` with `records` (an array of record dictionaries, each
  // stored with "searchType" added); queued on the database queue, announcing `type` once
  // written (at once for an empty array). Anything but an array is refused and changes
  // nothing: a reply without records keeps what is stored.
  bool save(const base::Value& records, const std::string& searchType, int type, bool wait);
  // The rows of one search type in table order (async: announced as `type`).
  base::Value rowsOfSearchType(const std::string& searchType, int type, bool wait);

 protected:
  ZaZaRecordDAO(std::string tableName, std::string searchTypeColumn);

 private:
  std::string searchTypeColumn_;
};
