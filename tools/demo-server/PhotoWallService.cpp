/*
 * Reads the photo wall's users into a list sorted newest first, then answers two queries from it:
 * one pages through the list by time, the other ranks it by distance from a position. Both filter
 * by sex, leave out the caller and copy the stored entries into the reply. Nothing changes the
 * list after construction, so the queries take no lock.
 */
#include "tools/demo-server/PhotoWallService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {

base::Value photoWallReply(base::Value users, const base::Value& before) {
  base::Value page = base::Value::dictionary({{"users", std::move(users)}});
  // The key is left out when there is nothing to page from, as for an empty page or the nearby
  // list.
  if (before.isPresent()) page.set("before", before);
  return base::Value::dictionary({{"usersNearBy", std::move(page)}});
}

// A decimal number of the query, or NaN.
double photoWallCoordinate(const std::string& text) {
  // strtod would read empty text as 0 and stop at its end, which the test below would accept as a
  // real coordinate.
  if (text.empty()) return std::nan("");
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text has to be a finite number: "30.5" passes, while "30.5x" and "inf" give NaN.
  return end && *end == '\0' && std::isfinite(value) ? value : std::nan("");
}

}  // namespace

PhotoWallService::PhotoWallService(const std::string& seedFile) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  base::Json::parse(*text)["users"].forEachItem([this](const base::Value& u) {
    User user;
    // Sex, time and position are kept beside the entry as plain numbers for filtering and sorting.
    // The position is not put in the entry, so replies do not reveal it.
    user.sex = u["sex"].intValue();
    user.time = u["time"].longLongValue();
    user.lat = u["lat"].doubleValue();
    user.lng = u["lng"].doubleValue();
    user.entry = base::Value::dictionary({{"id", u["id"]},
                                          {"name", u["name"]},
                                          {"avatar", u["avatar"]},
                                          {"school_name", u["school_name"]},
                                          {"sex", u["sex"]},
                                          {"time", u["time"]}});
    if (u["audio"].isPresent()) user.entry.set("audio", u["audio"]);
    users_.push_back(std::move(user));
  });
  // newest depends on this order for its paging. Users with equal times stay in file order.
  std::stable_sort(users_.begin(), users_.end(), [](const User& a, const User& b) { return a.time > b.time; });
}

void PhotoWallService::installNew(const std::string& seedFile, const Route& route) {
  // Both handlers share ownership, so the service lives until the last of them is destroyed.
  auto service = std::make_shared<PhotoWallService>(seedFile);
  route("GET", "/{uid}/trac/person/avatar", [service](const RecordedRequest& r, const DemoServer::Params& p) {
    return p.at("uid") == r.user ? service->newest(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/trac/person", [service](const RecordedRequest& r, const DemoServer::Params& p) {
    return p.at("uid") == r.user ? service->nearby(r) : DemoReply::statusOnly("403");
  });
}

DemoReply PhotoWallService::newest(const RecordedRequest& r) const {
  const long long sex = r.queryNumber("sex", 0);
  // A limit of zero or less becomes 1; there is no upper bound here, unlike in nearby.
  const long long limit = std::max(1LL, r.queryNumber("limit", kNewestLimit));
  // Presence is noted separately, because a missing "before" also reads as 0 and would otherwise
  // shut out every user with a positive time.
  const bool paged = !r.queryValue("before").empty();
  const long long before = r.queryNumber("before", 0);
  base::Value list = base::Value::array();
  base::Value last;
  for (const User& u : users_) {
    if (static_cast<long long>(list.count()) >= limit) break;
    if (u.sex != sex || u.entry["id"].stringValue() == r.user) continue;
    // Strictly older, so the last user of one page does not open the next. With times 500, 400,
    // 300 and a limit of 2, the first page lists 500 and 400 and replies "before" 400; the next
    // lists 300.
    if (paged && u.time >= before) continue;
    list.append(u.entry.copy());
    last = u.entry["time"];
  }
  return DemoReply::ok(photoWallReply(std::move(list), last));
}

DemoReply PhotoWallService::nearby(const RecordedRequest& r) const {
  const long long sex = r.queryNumber("sex", 0);
  // Held to 1 to 100: a limit of 0 gives 1, and 500 gives 100.
  const long long limit = std::clamp(r.queryNumber("limit", kNearbyLimit), 1LL, kNearbyLimit);
  const double lat = photoWallCoordinate(r.queryValue("lat"));
  const double lng = photoWallCoordinate(r.queryValue("lng"));
  std::vector<std::pair<double, const User*>> found;
  // If either coordinate is NaN nothing is collected, and the reply is an ordinary one with an
  // empty list.
  if (!std::isnan(lat) && !std::isnan(lng)) {
    for (const User& u : users_) {
      if (u.sex != sex || u.entry["id"].stringValue() == r.user) continue;
      found.emplace_back(metresBetween(lat, lng, u.lat, u.lng), &u);
    }
  }
  // Compares distances only; users equally far away stay newest first.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  base::Value list = base::Value::array();
  for (const auto& [metres, user] : found) {
    if (static_cast<long long>(list.count()) >= limit) break;
    // The distance belongs to this request alone, so it is set on a copy and not on the shared
    // entry.
    base::Value entry = user->entry.copy();
    // Rounded after sorting, so 10.3 and 10.4 metres both show as 10 but keep their true order.
    entry.set("distance", base::Value(static_cast<long long>(std::llround(metres))));
    list.append(std::move(entry));
  }
  return DemoReply::ok(photoWallReply(std::move(list), base::Value()));
}

// The haversine formula on a sphere, with arguments in degrees. One degree of latitude comes to
// about 111,195 metres. Longitudes 359 degrees apart count as 1 degree apart, since the squared
// sine is the same.
double PhotoWallService::metresBetween(double lat1, double lng1, double lat2, double lng2) {
  constexpr double kEarthRadius = 6371000;
  constexpr double kRad = 3.14159265358979323846 / 180;
  const double dLat = (lat2 - lat1) * kRad;
  const double dLng = (lng2 - lng1) * kRad;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
  // Rounding can push the root slightly above 1 for opposite points, where asin would return NaN
  // and upset the sort in nearby.
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace demo
