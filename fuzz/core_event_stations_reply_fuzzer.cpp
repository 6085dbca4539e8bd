// An event's stations reply as the server may send it: the fold never lists more stations than
// the reply holds entries, never a disabled one, and a school-only station only for its own
// event type; the paging mark is the reply's as text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "UI/Activity/Controllers/MajorActivityStationController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!reply.isPresent()) return 0;
  const base::Value entries = reply["infoes"]["infoes"];
  for (const std::string type : {"202", ""}) {
    const auto page = MajorActivityStationController::foldStationsReply(reply, type);
    if (page.before != reply["infoes"]["before"].stringValue()) std::abort();
    if (page.hasEntries != (entries.isArray() && entries.count() > 0)) std::abort();
    if (page.stations.size() > (entries.isArray() ? entries.count() : 0)) std::abort();
    std::size_t kept = 0;
    entries.forEachItem([&](const base::Value& e) {
      if (!e.isDictionary() || e["disabled"].isTrueText()) return;
      if (e["only_school"].isTrueText() && e["type"].stringValue() != type) return;
      ++kept;
    });
    if (page.stations.size() != kept) std::abort();
    for (const auto& s : page.stations)
      if (!s) std::abort();
  }
  return 0;
}
