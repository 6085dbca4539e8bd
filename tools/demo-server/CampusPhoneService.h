// demo::CampusPhoneService: the campus server's common phone numbers, in three categories
// (1 parcel services, 2 daily life on and around the campus, 3 banks, securities and
// insurance). On the API host, for a signed-in user:
//
//   GET "/{uid}/campus/phone?type=<1-3>&after=<ms>&limit=<n>"   the newest entries newer
//       than "after"; "&before=<ms>" in place of "after" the newest entries older than it.
//       {"status": "0", "phoneInfos": {"infos": [{"id", "name", "mobile", "type", "disabled",
//       "time", "update_time"}, ...], "after": <newest time listed>, "before": <oldest time
//       listed>, "all": <nothing older than the page>}}, newest first, "limit" 1-100 (20 by
//       default). An unknown category is answered {"status": "400"}.
#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class CampusPhoneService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kPattern = "/{uid}/campus/phone";
  static constexpr int kDefaultLimit = 20;
  static constexpr int kMaxLimit = 100;

  // `shiftMillis` moves the entries' times as demo::SampleTimes moves the fixtures' (0 keeps
  // them on the sample afternoon).
  static void installNew(const Route& route, long long shiftMillis = 0);
  // Every entry of a category, newest first (an empty list for an unknown one).
  static base::Value entriesOfType(int type, long long shiftMillis = 0);
};

}  // namespace demo
