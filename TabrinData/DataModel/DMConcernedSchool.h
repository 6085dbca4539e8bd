// A school the signed-in user follows in the campus hall (type 0), or the school the server
// recommends (type 1), kept in "_concerned_school". Its field names are the server keys and,
// after "_concerned_school_", the column names.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMConcernedSchool : public base::Object {
  BASE_DECLARE_CLASS(DMConcernedSchool)

 public:
  static constexpr const char* kTableName = "_concerned_school";

  std::string user_id;
  std::string group_id;
  std::string school_name;
  int student_count = 0;
  std::string province_name;
  int message_count = 0;
  int type = 0;
  int field = 0;

  void convertFromDic(const base::Value& row);

  // By field name. A name that is no field is logged at trace level and changes nothing;
  // reading one gives nil (so does an empty text).
  void setValue(const base::Value& value, const std::string& key);
  base::Value valueForKey(const std::string& key) const;

  // The recommended school first (type 1), then the followed ones (type 0), all with field 0
  // and the current user; an array of DMConcernedSchool objects.
  static base::Value parseServerDictionary(const base::Value& reply);
  // The school's "_concerned_school" row, from the table's live column list.
  static base::Value parseSingleData(const std::shared_ptr<DMConcernedSchool>& school);
  // One school, or a non-empty list whose last element is a school: their rows; else [].
  static base::Value parseData(const base::Value& schools);
  // One DMConcernedSchool object per row, in order.
  static base::Value parseDBArray(const base::Value& rows);
};
