/*
 * Builds a supporter list per activity from a seed file and serves it in pages. The constructor
 * fills one map, which the route handler and supportersOf then read; no method here writes to it
 * later, so the readers take no lock. Handlers from install point at the service, while those from
 * installFrom also own it.
 */
#include "tools/demo-server/ActivitySupportService.h"

#include <algorithm>
#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {

constexpr long long kSupportSpacingMillis = 15 * 60 * 1000;
constexpr int kFirstSupporterId = 30001;


}  // namespace

// An unreadable file, a seed without counts or one without names leaves the map empty, so a
// signed-in account then gets kUnknownActivity for each activity. The check on names also keeps
// the modulo below from dividing by zero.
ActivitySupportService::ActivitySupportService(const std::string& seedFile) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  const base::Value names = seed["names"];
  const base::Value avatars = seed["avatars"];
  const long long latest = seed["latest"].longLongValue();
  auto counts = seed["activities"].dictionaryRef();
  if (!counts || names.count() == 0) return;
  for (const auto& [activity, count] : counts->entries()) {
    // The entry is made even for a count of zero or less, so such an activity is known and answers
    // an empty first page.
    std::vector<base::Value>& list = supporters_[activity];
    const int n = std::max(0, count.intValue());
    for (int i = 0; i < n; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      // With 3 names, i = 4 takes names[1] and adds "2" (4 / 3 + 1).
      std::string name = names[at % names.count()].stringValue();
      // Past the end of the name list the names come round again, told apart by a number.
      if (at >= names.count()) name += std::to_string(at / names.count() + 1);
      base::Value entry = base::Value::dictionary({{"id", std::to_string(kFirstSupporterId + i)}, {"name", name}});
      if (avatars.count()) entry.set("avatar", avatars[at % avatars.count()]);
      // Times fall as i grows, so the list runs newest first: i = 2 lies 1800000 ms before latest.
      entry.set("time", std::to_string(latest - i * kSupportSpacingMillis));
      list.push_back(entry);
    }
  }
}

void ActivitySupportService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/activity/{activity}/praise/users", [this](const RecordedRequest& r, const Params& p) {
    return supporters(r.user, p.at("uid"), p.at("activity"), r.queryNumber("index", 0),
                      r.queryNumber("limit", kDefaultLimit));
  });
}

void ActivitySupportService::installFrom(const std::string& seedFile, const Route& route) {
  auto service = std::make_shared<ActivitySupportService>(seedFile);
  // Holding route by reference is enough because install calls it before returning; each handler
  // holds service by value, which keeps the object alive.
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

const std::vector<base::Value>& ActivitySupportService::supportersOf(const std::string& activityId) const {
  // Static, so the reference returned for an unknown activity stays valid.
  static const std::vector<base::Value> kNone;
  auto it = supporters_.find(activityId);
  return it == supporters_.end() ? kNone : it->second;
}

DemoReply ActivitySupportService::supporters(const std::string& userId, const std::string& pathUser,
                                             const std::string& activityId, long long index,
                                             long long limit) const {
  if (userId.empty() || userId == "0" || pathUser != userId) return DemoReply::statusOnly(kNotAUser);
  auto it = supporters_.find(activityId);
  if (it == supporters_.end()) return DemoReply::statusOnly(kUnknownActivity);
  const std::vector<base::Value>& all = it->second;
  // Clamped before the page start is computed: index 2 with limit 500 starts at 200, not 1000.
  limit = std::clamp<long long>(limit, 1, kMaxLimit);
  if (index < 0) index = 0;
  const long long first = index * limit;
  // The first page of an activity without supporters is an empty list; past the end is "6".
  if (first > 0 && first >= static_cast<long long>(all.size())) return DemoReply::statusOnly(kNoMore);
  base::Value page = base::Value::array();
  for (long long i = first; i < std::min<long long>(first + limit, static_cast<long long>(all.size())); ++i) {
    page.append(all[static_cast<std::size_t>(i)]);
  }
  base::Value body = base::Value::dictionary(
      {{"status", "0"},
       {"visitors", base::Value::dictionary({{"sum", static_cast<int>(all.size())}, {"visitors", page}})}});
  return DemoReply::json(base::Json::write(body));
}

}  // namespace demo
