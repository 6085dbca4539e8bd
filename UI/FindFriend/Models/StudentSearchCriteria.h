// The student search's criteria as the server reads them: a Protocol Buffers message (standard
// wire format, no length prefix) in standard Base64 with padding, written from the criteria
// dictionary of the search form. Fields, in this order, each written only when its key is
// present and not null (0 and "" are written):
//
//   1 "name" (UTF-8 text)            2 "province_id"    3 "city_id"    4 "group_id"
//   5 "depart_id"                    6 "year" (32-bit)  7 "gender" (32-bit)
//   8 "birth_province_id"            9 "birth_city_id" 10 "type" (32-bit)
//
// The id fields are 64-bit numbers read from texts (their leading digits; 0 when none).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace base {
class Value;
}

namespace StudentSearchCriteria {

// The message's bytes.
std::vector<std::uint8_t> encode(const base::Value& criteria);
// The Base64 text of encode().
std::string serializeQueryParamater(const base::Value& criteria);

}  // namespace StudentSearchCriteria
