/*
 * Loads a JSON file of visits once, in the constructor, into a map from space owner to (visitor
 * id, time) pairs, and answers from that map. The route set up by installNew leads to visitors,
 * which pages through the caller's own visits; visitCount and newestVisitor read the same map.
 * Names and avatars are looked up through studentOf_ for each reply, not stored with the visits.
 * Nothing sorts the lists, so the file must put the newest visit first.
 */
#include "tools/demo-server/VisitorService.h"

#include <algorithm>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

VisitorService::VisitorService(const std::string& seedFile, StudentOf studentOf) : studentOf_(std::move(studentOf)) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  auto visits = seed["visits"].dictionaryRef();
  if (!visits) return;
  for (const auto& [owner, list] : visits->entries()) {
    auto& kept = visits_[owner];
    list.forEachItem([&kept](const base::Value& visit) {
      kept.emplace_back(visit["id"].stringValue(), visit["time"].stringValue());
    });
  }
}

std::shared_ptr<VisitorService> VisitorService::installNew(const std::string& seedFile, StudentOf studentOf,
                                                           const Route& route) {
  auto service = std::make_shared<VisitorService>(seedFile, std::move(studentOf));
  // The handler's copy of the shared pointer keeps the service alive once this function returns. A
  // uid other than the caller's own is answered 403.
  route("GET", "/{uid}/campus/search/visitor", [service](const RecordedRequest& r, const DemoServer::Params& p) {
    return p.at("uid") == r.user ? service->visitors(r) : DemoReply::statusOnly("403");
  });
  return service;
}

long long VisitorService::visitCount(const std::string& owner) const {
  auto it = visits_.find(owner);
  return it == visits_.end() ? 0 : static_cast<long long>(it->second.size());
}

base::Value VisitorService::newestVisitor(const std::string& owner) const {
  auto it = visits_.find(owner);
  // An owner listed with no visits still has a map entry, so front() needs the second test.
  if (it == visits_.end() || it->second.empty()) return base::Value();
  const auto& [who, time] = it->second.front();
  const base::Value s = studentOf_ ? studentOf_(who) : base::Value();
  return base::Value::dictionary({{"avatar", s["avatar"]},
                                  {"enterprise_id", base::Value("1")},
                                  {"id", base::Value(who)},
                                  {"name", s["name"]},
                                  {"time", base::Value(time)}});
}

DemoReply VisitorService::visitors(const RecordedRequest& r) const {
  const std::string limitText = r.queryValue("limit");
  // A zero or negative limit becomes 1, which also keeps the division by limit below defined.
  const long long limit = limitText.empty() ? kDefaultLimit : std::max(1LL, base::Value(limitText).longLongValue());
  const long long index = std::max(0LL, base::Value(r.queryValue("index")).longLongValue());
  base::Value list = base::Value::array();
  long long sum = 0;
  auto it = visits_.find(r.user);
  if (it != visits_.end()) {
    const auto& all = it->second;
    sum = static_cast<long long>(all.size());
    // Pages far past the end stay empty without overflowing the offset.
    const long long first = index > sum / limit ? sum : index * limit;
    // With 45 visits and limit 20, index 2 starts at 40 and lists the last 5; index 3 exceeds 45 /
    // 20 = 2, so first is 45 and nothing is listed. Testing i < sum first means first + limit is
    // not computed for such a page, however large the limit.
    for (long long i = first; i < sum && i < first + limit; ++i) {
      const auto& [who, time] = all[static_cast<std::size_t>(i)];
      const base::Value s = studentOf_ ? studentOf_(who) : base::Value();
      list.append(base::Value::dictionary({{"id", base::Value(who)},
                                           {"name", s["name"]},
                                           {"avatar", s["avatar"]},
                                           {"time", base::Value(time)}}));
    }
  }
  return DemoReply::ok(base::Value::dictionary(
      {{"visitors", base::Value::dictionary({{"sum", base::Value(sum)}, {"visitors", list}})}}));
}

}  // namespace demo
