// A record's text field read by its field name, through a RecordField table whose serverKey
// slot holds the field names (the records that answer DMObject::valueForKey use it).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "TabrinData/DataModel/RecordFields.h"

namespace record_fields {

// True when the table names the field; `out` then holds its text (nil when empty).
template <class T>
bool textNamed(const T& record, std::span<const RecordField<T>> names, std::string_view name,
               base::Value& out) {
  for (const RecordField<T>& f : names) {
    if (f.serverKey == nullptr || name != f.serverKey) continue;
    const std::string& s = record.*(f.member);
    out = s.empty() ? base::Value() : base::Value(s);
    return true;
  }
  return false;
}

}  // namespace record_fields
