// The Protocol Buffers field writer against protoc's own encoding of the same fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "TabrinUtilities/PBFieldWriter.h"

namespace pb_field_writer_test {
namespace {

// Encodes the same messages twice, once with the field writer and once with the protoc
// command-line tool, and expects equal bytes. A field is a pair of closures, one giving its size
// and one writing it. The sizes are summed first to allocate the buffer, then the writers move one
// shared cursor through it. The fixture gives protoc a temporary directory for this schema, the
// text input and the binary output, so field numbers and types used in the cases must match the
// schema. A second test checks varint sizes alone and needs no protoc.
constexpr const char* kProto = R"(syntax = "proto2";
package q;
message Search {
  optional string name = 1;
  optional uint64 province_id = 2;
  optional uint64 city_id = 3;
  optional uint64 group_id = 4;
  optional uint64 depart_id = 5;
  optional uint32 year = 6;
  optional uint32 gender = 7;
  optional uint64 birth_province_id = 8;
  optional uint64 birth_city_id = 9;
  optional uint32 type = 10;
  optional uint64 wide_tag = 16;
  optional string note = 2000;
}
message Pair {
  optional uint64 group = 1;
  optional uint64 time = 2;
}
message Stats {
  repeated Pair pair = 1;
}
)";

// One field as the caller writes it: its size and its writer.
struct Field {
  std::function<std::size_t()> size;
  std::function<void(std::uint8_t*&)> write;
};

// Number and value are captured by copy, so the closures stay valid after this call returns and
// the case table runs them.
Field u64(std::uint32_t number, std::uint64_t value) {
  return {[=] { return computeUInt64Size(number, value); },
          [=](std::uint8_t*& c) { writeUInt64ToStream(c, number, value); }};
}
// The size is taken from the value cast to unsigned while the writer gets it signed. The cases
// pass values from 0 to 2147483647, where both readings are the same number.
Field i32(std::uint32_t number, std::int32_t value) {
  return {[=] { return computeUInt32Size(number, static_cast<std::uint32_t>(value)); },
          [=](std::uint8_t*& c) { writeInt32ToStream(c, number, value); }};
}
Field str(std::uint32_t number, std::string value) {
  return {[=] { return computeStringSize(number, value); },
          [=](std::uint8_t*& c) { writeStringToStream(c, number, value); }};
}
// A (group, time) pair of the statistics query: field 1, length-delimited, one length byte.
Field pair(std::uint64_t group, std::uint64_t time) {
  // The inner length must be known before the first inner byte is written. For group 1 and time
  // 1400000000000 it is 2 + 7 = 9, each part counting its one-byte tag.
  const std::size_t inner = computeUInt64Size(1, group) + computeUInt64Size(2, time);
  // One length byte is enough: two one-byte tags and two varints of at most 10 bytes make 22,
  // below the 128 where a second byte starts.
  return {[=] { return computeTagSize(1) + 1 + inner; },
          [=](std::uint8_t*& c) {
            writeRawVarint64(c, PBWireFormatMakeTag(1, kPBWireTypeLengthDelimited));
            writeRawVarint64(c, inner);
            writeUInt64ToStream(c, 1, group);
            writeUInt64ToStream(c, 2, time);
          }};
}

std::vector<std::uint8_t> ours(const std::vector<Field>& fields) {
  std::size_t size = 0;
  for (const auto& f : fields) size += f.size();
  std::vector<std::uint8_t> buffer(size);
  std::uint8_t* cursor = buffer.data();
  for (const auto& f : fields) f.write(cursor);
  // The buffer has no slack, so a size that differs from what its writer produced leaves the
  // cursor off the end.
  EXPECT_EQ(cursor, buffer.data() + buffer.size()) << "sizes and writers disagree";
  return buffer;
}

class PBFieldWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/pbwriter-test-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The unnamed stream closes at the end of the statement, which flushes the schema before
    // protoc reads it.
    std::ofstream(dir_ + "/q.proto") << kProto;
  }
  void TearDown() override { base::FileUtil::removeItem(dir_); }

  // protoc's bytes for a message given in text format.
  std::vector<std::uint8_t> reference(const std::string& message, const std::string& text) {
    std::ofstream(dir_ + "/in.txt") << text;
    const std::string cmd = "protoc --proto_path='" + dir_ + "' --encode=q." + message + " '" + dir_ +
                            "/q.proto' < '" + dir_ + "/in.txt' > '" + dir_ + "/out.bin'";
    // EXPECT is used because ASSERT macros return without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir_ + "/out.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string dir_;
};

TEST_F(PBFieldWriterTest, BytesEqualTheReferenceEncoder) {
  struct Case {
    std::string message;
    std::string text;
    std::vector<Field> fields;
  };
  // Fields are listed by ascending number, the order protoc writes them in. Explicit zeros and
  // empty strings are still encoded, because proto2 optional fields track presence. Field 16 is
  // the first whose tag takes two bytes (16 << 3 = 128), and 1 << 28 and 1 << 35 are the first
  // values needing five and six.
  const std::vector<Case> cases = {
      {"Search", "province_id: 150", {u64(2, 150)}},
      {"Search", "name: \"ab\"", {str(1, "ab")}},
      {"Search", "name: \"\"", {str(1, "")}},
      {"Search", "name: \"\\344\\270\\255\\346\\226\\207\"", {str(1, "中文")}},
      {"Search", "name: \"" + std::string(200, 'x') + "\"", {str(1, std::string(200, 'x'))}},
      {"Search", "wide_tag: 1", {u64(16, 1)}},
      {"Search", "note: \"n\"", {str(2000, "n")}},
      {"Search", "group_id: 18446744073709551615", {u64(4, UINT64_MAX)}},
      {"Search", "depart_id: 9223372036854775808", {u64(5, 1ull << 63)}},
      {"Search", "city_id: 268435456 birth_city_id: 34359738368",
       {u64(3, 1ull << 28), u64(9, 1ull << 35)}},
      {"Search",
       "name: \"Li\" province_id: 11 city_id: 1101 group_id: 5001 depart_id: 70 year: 2014 "
       "gender: 1 birth_province_id: 44 birth_city_id: 4401 type: 0",
       {str(1, "Li"), u64(2, 11), u64(3, 1101), u64(4, 5001), u64(5, 70), i32(6, 2014), i32(7, 1),
        u64(8, 44), u64(9, 4401), i32(10, 0)}},
      {"Search", "year: 2147483647", {i32(6, 2147483647)}},
      {"Stats", "pair { group: 1 time: 1400000000000 } pair { group: 300 time: 0 }",
       {pair(1, 1400000000000ull), pair(300, 0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ours(c.fields), reference(c.message, c.text));
  }
}

TEST(PBFieldWriterSizes, VarintThresholds) {
  for (int bits = 0; bits < 64; ++bits) {
    // 1 << bits has bits + 1 significant bits at seven per byte: 128 (bits = 7) takes 2 bytes, 127
    // takes 1. Zero still takes one byte, hence the special case for v - 1 when bits is 0.
    const std::uint64_t v = std::uint64_t{1} << bits;
    EXPECT_EQ(computeRawVarint64Size(v), static_cast<std::size_t>(bits / 7 + 1)) << bits;
    EXPECT_EQ(computeRawVarint64Size(v - 1), static_cast<std::size_t>(bits == 0 ? 1 : (bits - 1) / 7 + 1)) << bits;
    if (bits < 32) {
      EXPECT_EQ(computeRawVarint32Size(static_cast<std::uint32_t>(v)), computeRawVarint64Size(v));
    }
  }
  EXPECT_EQ(computeRawVarint32Size(UINT32_MAX), 5u);
  EXPECT_EQ(computeRawVarint64Size(UINT64_MAX), 10u);
}

}  // namespace
}  // namespace pb_field_writer_test
