// JSON text <-> base::Value.
//
// Reading (simdjson underneath, through error codes only):
//   - parse() is strict like the phone's JSON reader with default options: the top level must be
//     an object or an array; anything else gives nil and an error text.
//   - parseFragment() accepts any top-level value ("12", "\"text\"", "null").
//   - JSON null becomes Value::null(), never nil, so "absent" and "null" stay distinct.
//   - Integers that fit in int64 stay integers ("-0" reads as the integer 0). Integers beyond
//     int64 (up to uint64 and beyond) become doubles, losing precision past 2^53. Numbers whose
//     exponent overflows a double ("1e400") fail the parse.
//   - Object members keep document order; a duplicate key keeps its first position and takes
//     the last value.
//   - Invalid UTF-8, truncated input, trailing garbage and empty input fail; a failure never
//     throws or crashes.
//
// Writing (our own): compact UTF-8, non-ASCII written raw, '"', '\\' and control characters
// escaped, doubles in the shortest form that reads back to the same double. A value that has no
// JSON form (an object, data, a date, NaN or infinity, text that is not valid UTF-8, nil inside
// a container, or nil itself) makes write() return "" with *ok = false; callers treat that as
// "no JSON form".
#pragma once

#include <string>
#include <string_view>

#include "Platform/Base/Value.h"

namespace base {

class Json {
 public:
  Json() = delete;

  static Value parse(std::string_view text, std::string* error = nullptr);
  // The same; a string whose buffer has at least kRoomToParseInPlace bytes of room beyond its
  // text (the HTTP client leaves that much behind every body it hands over) is parsed where it
  // is, without a padded copy of the whole text.
  static Value parse(const std::string& text, std::string* error = nullptr);
  static constexpr std::size_t kRoomToParseInPlace = 64;
  static Value parse(const char* text, std::string* error = nullptr) {
    return parse(std::string_view(text), error);
  }
  static Value parseFragment(std::string_view text, std::string* error = nullptr);
  // The value of one member of the document's root object, as parse() would give it, without
  // building the rest: for files of which a reader needs one part. Nil when the text does not
  // parse (error set), its root is no object, or the member is absent (error left empty).
  static Value parseMember(std::string_view text, std::string_view key, std::string* error = nullptr);

  static std::string write(const Value& value, bool* ok = nullptr);
  // The same with line breaks and two-space indentation, for logs and files people read.
  static std::string writePretty(const Value& value, bool* ok = nullptr);
};

}  // namespace base
