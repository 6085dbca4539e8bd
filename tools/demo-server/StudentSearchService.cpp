#include "tools/demo-server/StudentSearchService.h"

#include <algorithm>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"

namespace demo {

namespace {

constexpr const char* kStudentSearchKeys[] = {nullptr,  nullptr,  "province_id", "city_id", "group_id", "depart_id",
                                              "year",   "gender", "birth_province_id", "birth_city_id", "type"};

bool readStudentSearchVarint(std::string_view& bytes, std::uint64_t& value) {
  value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (bytes.empty()) return false;
    const auto byte = static_cast<std::uint8_t>(bytes.front());
    bytes.remove_prefix(1);
    value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

}  // namespace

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
        if (field >= 2 && field <= 10) criteria.numbers[field] = value;
        break;
      }
      case 2: {
        std::uint64_t length = 0;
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

std::vector<base::Value> StudentSearchService::find(const Criteria& criteria) const {
  std::vector<base::Value> found;
  for (const base::Value& sample : samples_) {
    const base::Value student = sample["student"];
    if (!criteria.name.empty() && student["name"].stringValue().find(criteria.name) == std::string::npos &&
        sample["mobile"].stringValue() != criteria.name)
      continue;
    bool matches = true;
    for (int field = 2; field <= 10 && matches; ++field) {
      const std::uint64_t wanted = criteria.numbers[field];
      matches = wanted == 0 || static_cast<std::uint64_t>(sample[kStudentSearchKeys[field]].longLongValue()) == wanted;
    }
    if (matches) found.push_back(student);
  }
  return found;
}

DemoReply StudentSearchService::search(const RecordedRequest& r) const {
  const auto bytes = base::Crypto::base64Decode(r.queryValue("parameter"));
  const auto criteria =
      bytes ? decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())) : std::nullopt;
  if (!criteria) return DemoReply::json("{\"status\":\"400\"}", 400);
  const std::vector<base::Value> found = find(*criteria);
  const long long index = std::clamp(r.queryNumber("index", 0), 0LL, 1000000LL);
  long long size = r.queryNumber("limit", kDefaultPageSize);
  size = std::clamp(size <= 0 ? static_cast<long long>(kDefaultPageSize) : size, 1LL,
                    static_cast<long long>(kMaxPageSize));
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
