// The demo server's support and ticket requests of any account and activity: the input picks
// the route (first byte), then gives the account (to the first newline) and the activity (the
// rest). Never a crash, every status is one the routes answer, and tickets never go below 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <unistd.h>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/ActivityActionService.h"

namespace {

demo::ActivityActionService& activityActions() {
  static demo::ActivityActionService* service = [] {
    const std::string seed = std::filesystem::temp_directory_path().string() + "/fuzz-activity-actions-" +
                             std::to_string(::getpid()) + ".json";
    base::FileUtil::writeFile(seed, R"({"activities": {
        "81001": {"praise": "lottery", "tickets": 3, "window": "open"},
        "81002": {"praise": "support", "tickets": 1, "window": "open", "supported": ["20002"]},
        "81003": {"praise": "support", "tickets": 2, "window": "not_started"},
        "81004": {"praise": "support", "tickets": -4, "window": "ended"}}})");
    auto* made = new demo::ActivityActionService(seed);
    base::FileUtil::removeItem(seed);
    return made;
  }();
  return *service;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  if (size == 0) return 0;
  demo::ActivityActionService& service = activityActions();
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t newline = input.find('\n');
  const std::string user(input.substr(0, newline == std::string_view::npos ? input.size() : newline));
  const std::string activity(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1));
  const bool grab = (data[0] & 1) != 0;
  const demo::DemoReply reply = grab ? service.grab(user, activity) : service.praise(user, activity);
  const base::Value body = base::Json::parse(reply.body);
  static const std::set<std::string> kPraise = {"0", "59"};
  static const std::set<std::string> kGrab = {"0", "4", "59", "72", "73", "446"};
  if (!(grab ? kGrab : kPraise).count(body["status"].stringValue())) std::abort();
  if (service.ticketsLeft(activity) < 0) std::abort();
  return 0;
}
