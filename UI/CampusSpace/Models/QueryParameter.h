// One entry of the school statistics query: a school's group id and a time mark (0 for the own
// school, 1 for a followed one). data() gives the entry's bytes as one occurrence of field 1,
// length-delimited, holding {1: group_id varint, 2: time varint}; both inner fields are always
// written, also when 0, and a negative value is written as its unsigned 64 bits (ten bytes).
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Base/Object.h"

class QueryParameter : public base::Object {
  BASE_DECLARE_CLASS(QueryParameter)

 public:
  QueryParameter();
  QueryParameter(std::int64_t groupId, std::int64_t time);
  ~QueryParameter() override;

  std::int64_t group_id() const { return group_id_; }
  void setGroup_id(std::int64_t groupId) { group_id_ = groupId; }
  std::int64_t time() const { return time_; }
  void setTime(std::int64_t time) { time_ = time; }

  // The entry's wire bytes: 0x0A, L, 0x08, varint group_id, 0x10, varint time.
  std::string data() const;

 private:
  std::int64_t group_id_ = 0;
  std::int64_t time_ = 0;
};
