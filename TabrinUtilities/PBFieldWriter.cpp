#include "TabrinUtilities/PBFieldWriter.h"

#include <cstring>

std::uint32_t PBWireFormatMakeTag(std::uint32_t fieldNumber, std::uint32_t wireType) {
  return (fieldNumber << 3) | wireType;
}

std::size_t computeRawVarint32Size(std::uint32_t value) {
  if (value < (1u << 7)) return 1;
  if (value < (1u << 14)) return 2;
  if (value < (1u << 21)) return 3;
  if (value < (1u << 28)) return 4;
  return 5;
}

std::size_t computeRawVarint64Size(std::uint64_t value) {
  std::size_t size = 1;
  while (size < 10 && value >= (std::uint64_t{1} << (7 * size))) ++size;
  return size;
}

std::size_t computeTagSize(std::uint32_t fieldNumber) {
  return computeRawVarint32Size(PBWireFormatMakeTag(fieldNumber, kPBWireTypeVarint));
}

std::size_t computeUInt64SizeNoTag(std::uint64_t value) { return computeRawVarint64Size(value); }

std::size_t computeUInt64Size(std::uint32_t fieldNumber, std::uint64_t value) {
  return computeTagSize(fieldNumber) + computeUInt64SizeNoTag(value);
}

std::size_t computeUInt32SizeNoTag(std::uint32_t value) { return computeRawVarint32Size(value); }

std::size_t computeUInt32Size(std::uint32_t fieldNumber, std::uint32_t value) {
  return computeTagSize(fieldNumber) + computeUInt32SizeNoTag(value);
}

std::size_t computeStringSizeNoTag(std::string_view text) {
  return computeRawVarint32Size(static_cast<std::uint32_t>(text.size())) + text.size();
}

std::size_t computeStringSize(std::uint32_t fieldNumber, std::string_view text) {
  return computeTagSize(fieldNumber) + computeStringSizeNoTag(text);
}

void writeRawVarint64(std::uint8_t*& cursor, std::uint64_t value) {
  const std::size_t size = computeRawVarint64Size(value);
  for (std::size_t i = 1; i < size; ++i) {
    *cursor++ = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  *cursor++ = static_cast<std::uint8_t>(value);
}

void writeUInt64ToStream(std::uint8_t*& cursor, std::uint32_t fieldNumber, std::uint64_t value) {
  writeRawVarint64(cursor, PBWireFormatMakeTag(fieldNumber, kPBWireTypeVarint));
  writeRawVarint64(cursor, value);
}

void writeInt32ToStream(std::uint8_t*& cursor, std::uint32_t fieldNumber, std::int32_t value) {
  writeRawVarint64(cursor, PBWireFormatMakeTag(fieldNumber, kPBWireTypeVarint));
  writeRawVarint64(cursor, static_cast<std::uint32_t>(value));
}

void writeStringToStream(std::uint8_t*& cursor, std::uint32_t fieldNumber, std::string_view text) {
  writeRawVarint64(cursor, PBWireFormatMakeTag(fieldNumber, kPBWireTypeLengthDelimited));
  writeRawVarint64(cursor, text.size());
  if (!text.empty()) std::memcpy(cursor, text.data(), text.size());
  cursor += text.size();
}
