/*
 * Suggests people to a user from a fixed list of sample students. The constructor turns each
 * sample into a finished person with a reason type, and page() picks a run of them that depends on
 * the index and on the state number the client sends back. Nothing is remembered between requests:
 * the state travels in the reply, so the same request gets the same page.
 */
#include "tools/demo-server/RecommendService.h"

#include <algorithm>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"

namespace demo {

namespace {

constexpr long long kRecommendHomeSchool = 1001;
constexpr long long kRecommendHomeDepartment = 10011;
constexpr long long kRecommendHomeProvince = 32;

std::string recommendProvinceName(long long id) {
  switch (id) {
    case 11: return "北京";
    case 32: return "江苏";
    case 44: return "广东";
    case 51: return "四川";
  }
  return "";
}

// The pdata field is JSON held as text inside the student, so it needs a parse of its own; the
// name comes from its first school record.
std::string recommendSchoolName(const base::Value& student) {
  const base::Value pdata = base::Json::parse(student["pdata"].stringValue());
  return pdata["sdatas"][0]["school_name"].stringValue();
}

}  // namespace

RecommendService::RecommendService(const std::string& fixturePath) {
  const base::Value doc = base::Json::parse(base::FileUtil::readText(fixturePath).value_or("{}"));
  const base::Value list = doc["students"];
  for (std::size_t i = 0; list.isArray() && i < list.count(); ++i) {
    const base::Value sample = list[i];
    const base::Value student = sample["student"];
    if (!student.isDictionary()) continue;
    // The closest match wins: school 1001 with department 10011 gives 4, the same school with
    // another department 3, another school in province 32 gives 5, and the rest keep 2.
    int type = 2;
    if (sample["group_id"].longLongValue() == kRecommendHomeSchool) {
      type = sample["depart_id"].longLongValue() == kRecommendHomeDepartment ? 4 : 3;
    } else if (sample["province_id"].longLongValue() == kRecommendHomeProvince) {
      type = 5;
    }
    // Only type 2 has a count, running from 1 to 5 with the sample's position: position 7 gives 3.
    people_.push_back(base::Value::dictionary({
        {"id", student["user_id"]},
        {"name", student["name"]},
        {"avatar", student["avatar"]},
        {"type", type},
        {"school_name", recommendSchoolName(student)},
        {"province", recommendProvinceName(sample["province_id"].longLongValue())},
        {"count", type == 2 ? static_cast<long long>(1 + i % 5) : 0LL},
    }));
  }
  if (people_.empty()) TLOG_ERROR("demo-server: no people to recommend in %@", fixturePath);
}

void RecommendService::installFrom(const std::string& fixturePath, const Route& route) {
  // The handler's copy of the shared pointer keeps the service alive as long as the route.
  auto service = std::make_shared<const RecommendService>(fixturePath);
  route("GET", "/{uid}/campus/student/recommend/user", [service](const RecordedRequest& r, const DemoServer::Params& p) {
    const std::string& uid = p.at("uid");
    const bool own = r.user.empty() ? uid == "0" : uid == r.user;
    if (!own) return DemoReply::statusOnly("403");
    return DemoReply::ok(service->page(r.queryNumber("index", 0), r.queryNumber("limit", kPageSize),
                              r.queryNumber("state", -1), uid));
  });
}

base::Value RecommendService::page(long long index, long long limit, long long state,
                                   const std::string& caller) const {
  std::vector<const base::Value*> pool;
  for (const base::Value& person : people_)
    if (person["id"].stringValue() != caller) pool.push_back(&person);
  // The state starts at 1 and wraps to 1 after 1000000, which keeps the sum below small.
  const long long next = state < 0 ? 1 : (state % 1000000) + 1;
  const long long size = std::clamp<long long>(limit, 0, kPageSize);
  base::Value students = base::Value::array();
  if (!pool.empty()) {
    // With 16 people and index 1, a first request starts at 5 + 3 = 8, and the next, sending state
    // 1, at 5 + 6 = 11.
    const long long n = static_cast<long long>(pool.size());
    // Steps coprime with 16 samples walk the pool without repeating a person on a page.
    const long long start = ((std::clamp<long long>(index, 0, 1000) * 5 + next * 3) % n + n) % n;
    // The run wraps at the end of the pool and is never longer than it, so no entry comes twice on
    // a page.
    for (long long i = 0; i < std::min(size, n); ++i) students.append(pool[static_cast<std::size_t>((start + i) % n)]->deepCopy());
  }
  base::Value reply = base::Value::dictionary(
      {{"recommends", base::Value::dictionary({{"state", next}, {"students", students}})}});
  if (state < 0) reply.set("response", kGreeting);
  return reply;
}

}  // namespace demo
