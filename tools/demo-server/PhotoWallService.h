// demo::PhotoWallService: the users of the photo wall, from fixtures/photo_wall.json (each with
// a sex, a position near the sample campus, the time they joined and perhaps a voice), read
// once and never changed:
//
//   GET "/<id>/trac/person/avatar?sex=&after=1&limit=[&before=]"   the newest users of that
//       sex, newest first, `limit` of them (default 15), only those older than `before` (ms)
//       when it is given: {"usersNearBy": {"users": [...], "before": the last one's time}}
//       ("before" only when the page has users)
//   GET "/<id>/trac/person?sex=&lng=&lat=&limit="   the users of that sex nearest to the
//       position, nearest first, at most `limit` (default and ceiling 100), each with its
//       "distance" in whole metres: {"usersNearBy": {"users": [...]}}
//
// The caller is never listed. A sex other than 1 or 2, or a position that is no number,
// lists nobody. A user entry has "id", "name", "avatar", "school_name", "sex", "time",
// "distance" (nearby only) and "audio" when the user has a voice introduction.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class PhotoWallService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr long long kNewestLimit = 15;
  static constexpr long long kNearbyLimit = 100;

  // Reads the users from `seedFile` (missing: the wall is empty).
  explicit PhotoWallService(const std::string& seedFile);
  // A service that lives as long as the routes it installs.
  static void installNew(const std::string& seedFile, const Route& route);

  DemoReply newest(const RecordedRequest& r) const;
  DemoReply nearby(const RecordedRequest& r) const;
  // Great-circle distance in metres.
  static double metresBetween(double lat1, double lng1, double lat2, double lng2);

 private:
  struct User {
    base::Value entry;  // what the reply lists
    int sex = 0;
    long long time = 0;
    double lat = 0;
    double lng = 0;
  };
  std::vector<User> users_;  // newest first
};

}  // namespace demo
