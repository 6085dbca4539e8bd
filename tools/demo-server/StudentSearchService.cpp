/*
 * Answers a student search from two sources: the app's accounts, asked for again at each search,
 * and sample students read once from a fixture. A request's Base64 criteria are decoded into a
 * name and numbers indexed by field number. An account is first reshaped into a sample entry, so
 * one matching rule serves both sources. The page is cut only after all matches are collected,
 * because the reply also carries their total. The route handler captures the service, which must
 * outlive it, and the accounts callback is read without a lock, so it has to be set before
 * requests arrive.
 */
#include "tools/demo-server/StudentSearchService.h"

#include <algorithm>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"

namespace demo {

namespace {

// Indexed by the message's field number, so the order must follow the wire numbering. Slots 0 and
// 1 are null: there is no field 0, and the name is matched separately.
constexpr const char* kStudentSearchKeys[] = {nullptr,  nullptr,  "province_id", "city_id", "group_id", "depart_id",
                                              "year",   "gender", "birth_province_id", "birth_city_id", "type"};

// Reads seven bits per byte, lowest group first, until a byte without the high bit. Bytes AC 02
// give 0x2C + (2 << 7) = 300. What was read is gone from `bytes` even on failure.
bool readStudentSearchVarint(std::string_view& bytes, std::uint64_t& value) {
  value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (bytes.empty()) return false;
    const auto byte = static_cast<std::uint8_t>(bytes.front());
    bytes.remove_prefix(1);
    // Widened before the shift, which reaches 63 and would overflow an int.
    value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
    if (!(byte & 0x80)) return true;
  }
  // Ten bytes that all announce another one: no 64-bit number is that long.
  return false;
}

}  // namespace

// A tag holds the field number above three bits of wire type: 0x10 is field 2 as a varint, 0x0A is
// field 1 with a length. Empty input gives empty criteria, which match everybody, and a repeated
// field keeps its last value.
std::optional<StudentSearchService::Criteria> StudentSearchService::decode(std::string_view bytes) {
  Criteria criteria;
  while (!bytes.empty()) {
    std::uint64_t tag = 0;
    if (!readStudentSearchVarint(bytes, tag)) return std::nullopt;
    const std::uint64_t field = tag >> 3;
    if (field == 0) return std::nullopt;
    switch (tag & 7) {
      case 0: {
        std::uint64_t value = 0;
        if (!readStudentSearchVarint(bytes, value)) return std::nullopt;
        // The range check keeps the index inside `numbers`; other varint fields are read and
        // dropped.
        if (field >= 2 && field <= 10) criteria.numbers[field] = value;
        break;
      }
      case 2: {
        std::uint64_t length = 0;
        // The length is compared with what is left before it is used to cut the view.
        if (!readStudentSearchVarint(bytes, length) || length > bytes.size()) return std::nullopt;
        if (field == 1) criteria.name.assign(bytes.substr(0, length));
        bytes.remove_prefix(length);
        break;
      }
      default: return std::nullopt;
    }
  }
  return criteria;
}

// A file that cannot be read counts as "{}" and leaves no samples. Entries without a student
// object are dropped, since that object is what a match returns.
StudentSearchService::StudentSearchService(const std::string& fixturePath) {
  const base::Value doc = base::Json::parse(base::FileUtil::readText(fixturePath).value_or("{}"));
  const base::Value list = doc["students"];
  for (std::size_t i = 0; list.isArray() && i < list.count(); ++i)
    if (list[i]["student"].isDictionary()) samples_.push_back(list[i]);
  if (samples_.empty()) TLOG_ERROR("demo-server: no students to search in %@", fixturePath);
}

void StudentSearchService::install(const Route& route) {
  route("GET", "/{uid}/campus/student/search_new", [this](const RecordedRequest& r, const DemoServer::Params& p) {
    const std::string& uid = p.at("uid");
    const bool own = r.user.empty() ? uid == "0" : uid == r.user;
    return own ? search(r) : DemoReply::statusOnly("403");
  });
}

void StudentSearchService::setAccounts(Accounts accounts) { accounts_ = std::move(accounts); }

// The criteria are joined by "and": the name must fit, and so must each number that is not 0.
bool StudentSearchService::matches(const base::Value& entry, const Criteria& criteria) {
  const std::string name(base::trimAsciiSpace(criteria.name));
  if (!name.empty() && entry["student"]["name"].stringValue().find(name) == std::string::npos &&
      entry["mobile"].stringValue() != name)
    return false;
  for (int field = 2; field <= 10; ++field) {
    const std::uint64_t wanted = criteria.numbers[field];
    if (wanted != 0 && static_cast<std::uint64_t>(entry[kStudentSearchKeys[field]].longLongValue()) != wanted)
      return false;
  }
  return true;
}

std::vector<base::Value> StudentSearchService::find(const Criteria& criteria) const {
  std::vector<base::Value> found;
  for (const base::Value& sample : samples_)
    if (matches(sample, criteria)) found.push_back(sample["student"]);
  return found;
}

// The profile carries its school and its personal data as JSON texts, so both are parsed again
// here. Only the first school listed counts.
base::Value StudentSearchService::entryOf(const Account& account) const {
  const base::Value& student = account.student;
  const base::Value school = base::Json::parse(student["pdata"].stringValue())["sdatas"][0];
  const base::Value data = base::Json::parse(student["data"].stringValue());
  const base::Value sex = data["gender"].isPresent() ? data["gender"] : data["basicInfStudentSex"];
  const long long group = student["school_group_id"].longLongValue();
  base::Value entry = base::Value::dictionary({{"mobile", base::Value(account.mobile)},
                                               {"group_id", base::Value(group)},
                                               {"depart_id", base::Value(school["depart_server_id"].longLongValue())},
                                               {"year", base::Value(school["year"].longLongValue())},
                                               {"gender", base::Value(sex.longLongValue())},
                                               {"type", base::Value(school["type"].longLongValue())},
                                               {"student", student}});
  // Where the school is: as the sample students of the same school say.
  for (const base::Value& sample : samples_) {
    // An account without a school group gets no province or city.
    if (group == 0 || sample["group_id"].longLongValue() != group) continue;
    entry.set("province_id", sample["province_id"]);
    entry.set("city_id", sample["city_id"]);
    break;
  }
  return entry;
}

std::vector<base::Value> StudentSearchService::search(const Criteria& criteria) const {
  std::vector<base::Value> found;
  if (accounts_) {
    for (const Account& account : accounts_()) {
      if (!account.student.isDictionary()) continue;
      const base::Value entry = entryOf(account);
      if (matches(entry, criteria)) found.push_back(account.student);
    }
  }
  const std::vector<base::Value> samples = find(criteria);
  found.insert(found.end(), samples.begin(), samples.end());
  return found;
}

DemoReply StudentSearchService::search(const RecordedRequest& r) const {
  const auto bytes = base::Crypto::base64Decode(r.queryValue("parameter"));
  const auto criteria =
      bytes ? decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())) : std::nullopt;
  if (!criteria) return DemoReply::json("{\"status\":\"400\"}", 400);
  const std::vector<base::Value> found = search(*criteria);
  // With the index capped at a million and the size at 100, their product cannot overflow.
  const long long index = std::clamp(r.queryNumber("index", 0), 0LL, 1000000LL);
  long long size = r.queryNumber("limit", kDefaultPageSize);
  size = std::clamp(size <= 0 ? static_cast<long long>(kDefaultPageSize) : size, 1LL,
                    static_cast<long long>(kMaxPageSize));
  // With 45 matches and a size of 30, index 1 gives rows 30 to 44; index 2 starts at min(45, 60) =
  // 45 and gives an empty page with the sum still 45.
  const std::size_t from = static_cast<std::size_t>(std::min<long long>(
      static_cast<long long>(found.size()), index * size));
  const std::size_t to = std::min(found.size(), from + static_cast<std::size_t>(size));
  base::Value page = base::Value::array();
  for (std::size_t i = from; i < to; ++i) page.append(found[i]);
  return DemoReply::ok(base::Value::dictionary(
      {{"students", base::Value::dictionary(
                        {{"sum", base::Value(static_cast<long long>(found.size()))}, {"students", page}})}}));
}

}  // namespace demo
