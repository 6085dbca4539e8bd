/*
 * Reads one list reply into a page record, converting the entries that pass the "disabled" test
 * and counting the rest. The flag and the cursor are read before the array, so they survive when
 * the array is missing or empty.
 */
#include "UI/Activity/Models/ActivityListReply.h"

#include <algorithm>
#include <climits>

#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMActivity.h"

ActivityListReply ActivityListReply::parse(const base::Value& reply) {
  ActivityListReply page;
  const base::Value envelope = reply["infoes"];
  if (!envelope.isDictionary()) return page;
  // Clamping comes before the narrowing cast, so 5000000000 becomes INT_MAX and not some unrelated
  // number.
  page.flag = static_cast<int>(std::clamp<std::int64_t>(envelope["flag"].integerValue(), INT_MIN, INT_MAX));
  page.complete = envelope["all"].stringValue() == "true";
  const base::Value before = envelope["before"];
  if (before.isPresent()) {
    page.before = before.description();
    page.beforeIndex = static_cast<int>(std::clamp<std::int64_t>(before.integerValue(), 0, INT_MAX));
  }
  const base::Value list = envelope["infoes"];
  if (!list.isArray() || list.count() == 0) return page;
  // Set before filtering, so a page whose entries were all skipped can be told from an empty one.
  page.listed = true;
  list.forEachItem([&](const base::Value& element) {
    const base::Value disabled = element["disabled"];
    if (!element.isDictionary() || !disabled.isString() || disabled.stringValue() != "false") {
      TLOG_TRACE("<TRACE>(%d): disabled = %@", __LINE__, disabled.description());
      ++page.skipped;
      return;
    }
    auto activity = base::make<DMActivity>();
    activity->convertFromServerDictionary(element);
    page.activities.push_back(std::move(activity));
  });
  return page;
}
