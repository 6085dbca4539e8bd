/*
 * Answers the two school statistics routes from a fixed table of sample schools. A request's
 * parameter goes from Base64 to bytes to entries through a small protobuf reader, and visit()
 * turns the group ids into school dictionaries; one flag picks hall or activity counts. The reader
 * is strict: one malformed entry refuses the whole parameter instead of being dropped. The table
 * is constant and requests store nothing, so no lock is needed.
 */
#include "tools/demo-server/SchoolStatsService.h"

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace demo {

namespace {

struct SampleSchool {
  std::int64_t groupId;
  const char* name;
  const char* province;
  int students;
  int messages;    // unread in the hall
  int activities;  // running activities
};

// The sample account's own school is 1001; the others are there to be followed.
constexpr SampleSchool kSchools[] = {
    {1001, "演示大学", "江苏", 12034, 27, 5},
    {1002, "示范学院", "江苏", 8650, 12, 3},
    {1003, "北京演示大学", "北京", 15320, 41, 9},
    {37, "苏州演示学院", "江苏", 6120, 8, 2},
    {150, "北京演示师范大学", "北京", 9870, 15, 4},
    {300, "无锡演示职业技术学校", "江苏", 2310, 3, 1},
    // A group id past 32 bits.
    {5000003343, "南京演示艺术学院", "江苏", 4120, 6, 2},
};
constexpr std::int64_t kRecommended = 1003;

const SampleSchool* sampleSchool(std::int64_t groupId) {
  for (const auto& s : kSchools)
    if (s.groupId == groupId) return &s;
  return nullptr;
}

// message_count carries whichever count the flag picks: 1001 gets 27 for the hall and 5 for
// activities. The id is sent as text, and an unknown one is still answered, so the reply has one
// school per entry.
base::Value schoolJson(std::int64_t groupId, bool activities) {
  base::Value school = base::Value::dictionary({{"group_id", base::Value(std::to_string(groupId))}});
  if (const SampleSchool* s = sampleSchool(groupId)) {
    school.set("school_name", base::Value(s->name));
    school.set("province_name", base::Value(s->province));
    school.set("student_count", base::Value(s->students));
    school.set("message_count", base::Value(activities ? s->activities : s->messages));
  } else {
    school.set("student_count", base::Value(0));
    school.set("message_count", base::Value(0));
  }
  return school;
}

// A base-128 varint of at most ten bytes, the tenth holding only the top bit.
bool readVarint(std::string_view bytes, std::size_t& at, std::uint64_t& value) {
  // Each byte gives seven bits, lowest first, and its top bit says that another follows: AC 02 is
  // 44 + (2 << 7) = 300. `at` moves past the bytes read, even on failure.
  value = 0;
  for (int i = 0; i < 10; ++i) {
    if (at >= bytes.size()) return false;
    const auto byte = static_cast<std::uint8_t>(bytes[at++]);
    if (i == 9 && byte > 1) return false;
    value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
    if (!(byte & 0x80)) return true;
  }
  return false;
}

// Keys are field << 3 | wire type, 0 being a varint. The bytes 08 E9 07 10 05 give group 1001 and
// time 5. A repeated field keeps its last value, and hasGroup lets a group id of 0 count as given.
std::optional<SchoolStatsService::Entry> decodeEntry(std::string_view bytes) {
  SchoolStatsService::Entry entry;
  bool hasGroup = false;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::uint64_t key = 0;
    std::uint64_t value = 0;
    if (!readVarint(bytes, at, key) || !readVarint(bytes, at, value)) return std::nullopt;
    if (key == ((1u << 3) | 0)) {
      entry.groupId = static_cast<std::int64_t>(value);
      hasGroup = true;
    } else if (key == ((2u << 3) | 0)) {
      entry.time = static_cast<std::int64_t>(value);
    } else {
      return std::nullopt;
    }
  }
  if (!hasGroup) return std::nullopt;
  return entry;
}

}  // namespace

SchoolStatsService::SchoolStatsService() = default;

// Empty input is a valid message without entries and gives an empty list, not nullopt.
std::optional<std::vector<SchoolStatsService::Entry>> SchoolStatsService::decodeEntries(std::string_view bytes) {
  std::vector<Entry> entries;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::uint64_t key = 0;
    std::uint64_t length = 0;
    if (!readVarint(bytes, at, key) || key != ((1u << 3) | 2)) return std::nullopt;
    // Comparing with the bytes left, rather than adding length to `at`, cannot overflow for a huge
    // length.
    if (!readVarint(bytes, at, length) || length > bytes.size() - at) return std::nullopt;
    auto entry = decodeEntry(bytes.substr(at, static_cast<std::size_t>(length)));
    if (!entry) return std::nullopt;
    entries.push_back(*entry);
    at += static_cast<std::size_t>(length);
  }
  return entries;
}

std::optional<std::vector<SchoolStatsService::Entry>> SchoolStatsService::decodeParameter(std::string_view base64) {
  const auto bytes = base::Crypto::base64Decode(base64);
  if (!bytes) return std::nullopt;
  return decodeEntries(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void SchoolStatsService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/myspace/school/visit",
        [](const RecordedRequest& r, const Params&) { return visit(r, false); });
  route("GET", "/{uid}/campus/activity/school/visit",
        [](const RecordedRequest& r, const Params&) { return visit(r, true); });
}

DemoReply SchoolStatsService::visit(const RecordedRequest& r, bool activities) {
  // The recommendation is in both kinds of good reply; schoolList is set only when a parameter
  // came, even one that names no school.
  base::Value list = base::Value::dictionary({{"recommendSchool", schoolJson(kRecommended, activities)}});
  if (r.query.count("parameter")) {
    const auto entries = decodeParameter(r.queryValue("parameter"));
    if (!entries) {
      return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", base::Value("6")}})));
    }
    base::Value schools = base::Value::array();
    for (const auto& entry : *entries) schools.append(schoolJson(entry.groupId, activities));
    list.set("schoolList", schools);
  }
  return DemoReply::json(
      base::Json::write(base::Value::dictionary({{"status", base::Value("0")}, {"ssList", list}})));
}

}  // namespace demo
