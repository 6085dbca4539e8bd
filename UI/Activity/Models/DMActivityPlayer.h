// One player of an official activity as the local players table holds it. Filled only from a
// stored "_activity_player" row; the activity id and the disabled flag stay in the table.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class TFResultSet;

class DMActivityPlayer : public base::Object {
  BASE_DECLARE_CLASS(DMActivityPlayer)

 public:
  std::string avatar;
  std::string depart_name;
  std::string record_id;  // the server's id of this entry: votes and removals name it
  std::string school_name;
  std::string time;       // as the server sent it
  std::string user_id;
  std::string user_name;
  std::int32_t vote_count = 0;
  std::string pinyin;     // sort, index and search key

  // Each field from its column; a missing value gives "" (or 0).
  void convertFromDBDictionary(const base::Value& row);
  // The columns a positional read takes, in order, for the SELECT that names them; and the
  // fields from the current row of such a SELECT, the same as from its row dictionary.
  static const std::string& storedColumnList();
  void convertFromColumns(const TFResultSet& row);
};
