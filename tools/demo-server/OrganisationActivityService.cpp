/*
 * Generates each group's activities once, from a small seed, and serves them in pages from newest
 * to oldest. The constructor fills activities_, which nothing changes afterwards, so requests read
 * it without a lock. The route checks the account and passes the group to page, which finds its
 * starting point by creation time and copies entries up to the limit. The lists must stay newest
 * first, because that search and the "before" mark both rely on it.
 */
#include "tools/demo-server/OrganisationActivityService.h"

#include <algorithm>
#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {


}  // namespace

OrganisationActivityService::OrganisationActivityService(const std::string& fixtureFile) {
  const base::Value seed = base::Json::parse(base::FileUtil::readText(fixtureFile).value_or("{}"));
  const base::Value logos = seed["logos"];
  seed["groups"].forEachEntry([&](std::string_view key, const base::Value& group) {
    // One activity a day back in time from the newest, the names and logos taken in turn;
    // every fifth is a web-page activity.
    const base::Value names = group["names"];
    const int count = group["count"].intValue();
    // An empty names or logos list would make the modulo below divide by zero. Such a group gets
    // no entry, and activitiesOf then answers with an empty list.
    if (!names.isArray() || names.count() == 0 || !logos.isArray() || logos.count() == 0) return;
    auto& list = activities_[std::string(key)];
    for (int i = 0; i < count; ++i) {
      // The LL suffix matters: from i = 25 the product is 2160000000, more than a 32-bit int
      // holds.
      const long long created = group["newest"].longLongValue() - 86400000LL * i;
      // Numbers fall as the activities get older: key 1001 with count 12 gives 1001712 for the
      // newest (i = 0) and 1001701 for the oldest (i = 11).
      const std::string id = std::string(key) + std::to_string(700 + count - i);
      const base::Value logo = logos[static_cast<std::size_t>(i) % logos.count()];
      // The varied fields follow from i, so every run makes the same data: i = 4 gives type "4",
      // template "1" and user_sum "31" (28 % 40 + 3). An activity starts seven days after its
      // creation and ends a day later.
      list.push_back(base::Value::dictionary(
          {{"id", base::Value(id)},
           {"name", names[static_cast<std::size_t>(i) % names.count()]},
           {"group_id", base::Value(std::string(key))},
           {"school_group_id", group["school_group_id"]},
           {"type", base::Value(std::to_string(i % 5))},
           {"attribute", base::Value(9)},  // the hub's detail and sign-up items
           {"description", group["description"]},
           {"address", group["address"]},
           {"logo", logo},
           {"page_logo", logo},
           {"time", base::Value(std::to_string(created))},
           {"update_time", base::Value(std::to_string(created))},
           {"start_time", base::Value(std::to_string(created + 7 * 86400000LL))},
           {"end_time", base::Value(std::to_string(created + 8 * 86400000LL))},
           {"owner", group["owner"]},
           {"template", base::Value(i % 5 == 4 ? "1" : "0")},
           {"type_name", base::Value("社团")},
           {"state", base::Value("0")},
           {"disabled", base::Value("false")},
           {"realtimeInfo", base::Value::dictionary({{"user_sum", base::Value(std::to_string((i * 7) % 40 + 3))},
                                                     {"enter_flag", base::Value("false")},
                                                     {"disabled", base::Value("false")}})},
           {"community_group_id", base::Value(std::string(key))},
           {"community_name", group["name"]},
           {"community_verify", group["verify"]}}));
    }
  });
}

// The reference stays valid for the service's lifetime; an unknown group gets the shared static
// empty list.
const std::vector<base::Value>& OrganisationActivityService::activitiesOf(const std::string& groupId) const {
  static const std::vector<base::Value> none;
  const auto it = activities_.find(groupId);
  return it == activities_.end() ? none : it->second;
}

void OrganisationActivityService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/activity/{group}/community", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? page(r, p.at("group")) : DemoReply::statusOnly("403");
  });
}

std::shared_ptr<OrganisationActivityService> OrganisationActivityService::installFrom(const std::string& fixtureFile,
                                                                                      const Route& route) {
  auto service = std::make_shared<OrganisationActivityService>(fixtureFile);
  // route is captured by reference because install uses it only before returning. service is
  // captured by value in the handlers, which keeps it alive once this function ends.
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern,
          [service, handler](const RecordedRequest& r, const DemoServer::Params& p) { return handler(r, p); });
  });
  return service;
}

// Only "before" and "limit" are read; "after" has no effect, and without "before" the page starts
// at the newest activity.
DemoReply OrganisationActivityService::page(const RecordedRequest& r, const std::string& groupId) const {
  const auto& list = activitiesOf(groupId);
  const std::string before = r.queryValue("before");
  // Keeping the limit at 1 or more also guarantees that a page with activities left to show is not
  // empty.
  const long long limit = std::clamp(base::Value(r.queryValue("limit")).longLongValue(), 1LL, 50LL);
  auto from = list.begin();
  if (!before.empty()) {
    const long long mark = base::Value(before).longLongValue();
    // The first activity strictly older than the mark, so the previous page's last one is not
    // repeated. If none is older, the page is empty and "all" is "true".
    from = std::find_if(list.begin(), list.end(),
                        [mark](const base::Value& a) { return a["time"].longLongValue() < mark; });
  }
  base::Value infoes = base::Value::array();
  auto it = from;
  for (; it != list.end() && static_cast<long long>(infoes.count()) < limit; ++it) infoes.append(*it);
  base::Value body = base::Value::dictionary(
      {{"infoes", infoes}, {"all", base::Value(it == list.end() ? "true" : "false")}});
  // Being short of the end means the loop stopped at the limit, so infoes has at least one item to
  // index. With 5 activities and a limit of 2, the pages hold 2, 2 and 1, and only the first two
  // carry "before".
  if (it != list.end()) body.set("before", infoes[infoes.count() - 1]["time"]);
  return DemoReply::json(
      base::Json::write(base::Value::dictionary({{"status", base::Value("0")}, {"infoes", body}})));
}

}  // namespace demo
