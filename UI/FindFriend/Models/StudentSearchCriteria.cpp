/*
 * Turns the criteria dictionary into a Protocol Buffers message and wraps its bytes in Base64. One
 * field table is walked twice, first to add up the encoded sizes and then to write the fields into
 * a buffer of that total.
 */
#include "UI/FindFriend/Models/StudentSearchCriteria.h"

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Value.h"
#include "TabrinUtilities/PBFieldWriter.h"

namespace StudentSearchCriteria {

namespace {

enum class Kind { Text, Wide, Narrow };

struct Field {
  std::uint32_t number;
  const char* key;
  Kind kind;
};

// The order of the entries is the order on the wire. The kind picks the conversion, so an id has
// to be Wide to keep values above 32 bits.
constexpr Field kFields[] = {
    {1, "name", Kind::Text},          {2, "province_id", Kind::Wide},        {3, "city_id", Kind::Wide},
    {4, "group_id", Kind::Wide},      {5, "depart_id", Kind::Wide},          {6, "year", Kind::Narrow},
    {7, "gender", Kind::Narrow},      {8, "birth_province_id", Kind::Wide},  {9, "birth_city_id", Kind::Wide},
    {10, "type", Kind::Narrow},
};

}  // namespace

std::vector<std::uint8_t> encode(const base::Value& criteria) {
  // Sizes first, so the buffer is exactly the message.
  std::size_t size = 0;
  for (const Field& f : kFields) {
    const base::Value v = criteria[f.key];
    // This test has to match the one in the writing loop: a field counted but not written leaves
    // stray zero bytes at the end, and one written but not counted runs past the buffer.
    if (!v.isPresent()) continue;
    switch (f.kind) {
      case Kind::Text: size += computeStringSize(f.number, v.stringValue()); break;
      case Kind::Wide: size += computeUInt64Size(f.number, static_cast<std::uint64_t>(v.longLongValue())); break;
      case Kind::Narrow: size += computeUInt32Size(f.number, static_cast<std::uint32_t>(v.intValue())); break;
    }
  }
  std::vector<std::uint8_t> bytes(size);
  // The loop does not move the cursor itself; the write functions do. A year of 2012, for example,
  // takes three bytes: tag 30, then DC 0F in hexadecimal.
  std::uint8_t* cursor = bytes.data();
  for (const Field& f : kFields) {
    const base::Value v = criteria[f.key];
    if (!v.isPresent()) continue;
    const std::string text = v.stringValue();
    switch (f.kind) {
      case Kind::Text:
        TLOG_TRACE("<TRACE>(%d): key = %@, value = %@", __LINE__, f.key, text);
        writeStringToStream(cursor, f.number, text);
        break;
      case Kind::Wide: {
        const long long value = v.longLongValue();
        TLOG_TRACE("<TRACE>(%d): key = %@, value = %@, llong = %lld", __LINE__, f.key, text, value);
        writeUInt64ToStream(cursor, f.number, static_cast<std::uint64_t>(value));
        break;
      }
      case Kind::Narrow: {
        const int value = v.intValue();
        TLOG_TRACE("<TRACE>(%d): key = %@, value = %@, int = %d", __LINE__, f.key, text, value);
        writeInt32ToStream(cursor, f.number, value);
        break;
      }
    }
  }
  return bytes;
}

std::string serializeQueryParamater(const base::Value& criteria) {
  return base::Crypto::base64Encode(encode(criteria));
}

}  // namespace StudentSearchCriteria
