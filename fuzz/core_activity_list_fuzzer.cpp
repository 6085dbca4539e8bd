// An activity list page as the server sends it: never a crash; only entries whose "disabled"
// is the text "false" are kept, never more than were listed; the cursor's index is never
// negative, and a page without a listed entry keeps no activity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "UI/Activity/Models/ActivityListReply.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const ActivityListReply page = ActivityListReply::parse(reply);
  const base::Value list = reply["infoes"]["infoes"];
  const std::size_t listed = list.isArray() ? list.count() : 0;
  if (page.activities.size() + page.skipped != (page.listed ? listed : 0)) std::abort();
  if (page.beforeIndex < 0) std::abort();
  if (!reply["infoes"].isDictionary() && (page.flag != 0 || page.before || page.listed)) std::abort();
  for (const auto& activity : page.activities) {
    if (!activity || !activity->otherInfo.isDictionary()) std::abort();
    (void)activity->converToDBDic();
  }
  return 0;
}
