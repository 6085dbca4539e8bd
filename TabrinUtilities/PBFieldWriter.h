// Sizes and writers of single Protocol Buffers fields (base-128 varints and length-delimited
// fields) for the small query messages two screens send. A caller adds up the sizes of its
// fields, allocates exactly that many bytes, then writes the fields in order through a cursor
// that every writer advances. The writers do not check the space left: the size sum does.
//
//   std::size_t size = computeUInt64Size(1, groupId) + computeStringSize(2, name);
//   std::vector<std::uint8_t> buffer(size);
//   std::uint8_t* cursor = buffer.data();
//   writeUInt64ToStream(cursor, 1, groupId);
//   writeStringToStream(cursor, 2, name);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr int kPBWireTypeVarint = 0;
inline constexpr int kPBWireTypeLengthDelimited = 2;

std::uint32_t PBWireFormatMakeTag(std::uint32_t fieldNumber, std::uint32_t wireType);
std::size_t computeRawVarint32Size(std::uint32_t value);
std::size_t computeRawVarint64Size(std::uint64_t value);
std::size_t computeTagSize(std::uint32_t fieldNumber);
std::size_t computeUInt64SizeNoTag(std::uint64_t value);
std::size_t computeUInt64Size(std::uint32_t fieldNumber, std::uint64_t value);
std::size_t computeUInt32SizeNoTag(std::uint32_t value);
std::size_t computeUInt32Size(std::uint32_t fieldNumber, std::uint32_t value);
std::size_t computeStringSizeNoTag(std::string_view text);
std::size_t computeStringSize(std::uint32_t fieldNumber, std::string_view text);

// A varint of the value's bits, without tag (also the length byte of a nested message).
void writeRawVarint64(std::uint8_t*& cursor, std::uint64_t value);
void writeUInt64ToStream(std::uint8_t*& cursor, std::uint32_t fieldNumber, std::uint64_t value);
// The value's 32 bits as a varint (a negative value takes five bytes).
void writeInt32ToStream(std::uint8_t*& cursor, std::uint32_t fieldNumber, std::int32_t value);
void writeStringToStream(std::uint8_t*& cursor, std::uint32_t fieldNumber, std::string_view text);
