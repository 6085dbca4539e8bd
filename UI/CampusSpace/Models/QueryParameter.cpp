/*
 * Builds the nested protobuf record by hand: both sizes are computed first, a buffer of exactly
 * that length is allocated, and the writers then fill it front to back.
 */
#include "UI/CampusSpace/Models/QueryParameter.h"

#include <vector>

#include "TabrinUtilities/PBFieldWriter.h"

BASE_REGISTER_CLASS(QueryParameter, base::Object)

namespace {
constexpr std::uint32_t kQueryEntryField = 1;
constexpr std::uint32_t kQueryGroupIdField = 1;
constexpr std::uint32_t kQueryTimeField = 2;
}  // namespace

QueryParameter::QueryParameter() = default;
QueryParameter::QueryParameter(std::int64_t groupId, std::int64_t time) : group_id_(groupId), time_(time) {}
QueryParameter::~QueryParameter() = default;

std::string QueryParameter::data() const {
  const auto groupId = static_cast<std::uint64_t>(group_id_);
  const auto time = static_cast<std::uint64_t>(time_);
  // At most 2 + 10 + 10 = 22, so the length always fits in one varint byte.
  const std::size_t inner = computeUInt64Size(kQueryGroupIdField, groupId) + computeUInt64Size(kQueryTimeField, time);
  // The outer length counts the tag, the length byte and the inner bytes: group 300 with time 1
  // gives inner (1 + 2) + (1 + 1) = 5 and total 1 + 1 + 5 = 7. The writes below must match these
  // sizes, since nothing checks the cursor against the buffer's end.
  const std::size_t total = computeTagSize(kQueryEntryField) + computeRawVarint64Size(inner) + inner;
  std::vector<std::uint8_t> bytes(total);
  std::uint8_t* cursor = bytes.data();
  writeRawVarint64(cursor, PBWireFormatMakeTag(kQueryEntryField, kPBWireTypeLengthDelimited));
  writeRawVarint64(cursor, inner);
  writeUInt64ToStream(cursor, kQueryGroupIdField, groupId);
  writeUInt64ToStream(cursor, kQueryTimeField, time);
  return std::string(bytes.begin(), bytes.end());
}
