// An activity wall's page reply, a page file read back, or a publish reply, as the server (or a
// file on disk) may hold them: the page keeps one display entry per post, every tile height is
// a whole number that the height rule turns into a finite height, the written
// form reads back into as many records, newest first, and a publish reply gives a record.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "UI/Activity/Controllers/ActivityWallCache.h"
#include "UI/Activity/Controllers/ActivityWallPost.h"
#include "UI/Main/Model/News.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkRecords(const std::vector<std::shared_ptr<News>>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const double h = ActivityWallCache::heightForRecord(records[i]);
    if (!std::isfinite(h)) std::abort();
    if (i > 0 && ActivityWallCache::sortTime(*records[i - 1]) < ActivityWallCache::sortTime(*records[i])) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  const base::Value input = base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!input.isPresent()) return 0;

  // The folder is never reached: these ids make no cache.
  ActivityWallCache cache("..", "..");
  if (cache.usable() || cache.saveToFile(input)) std::abort();
  const base::Value page = cache.parserUIStruct(input);
  if (page.isPresent()) {
    const base::Value entries = page["campusSpaceMessage"];
    std::size_t posts = 0;
    if (auto list = input["myspace"]["messages"].arrayRef())
      posts = static_cast<std::size_t>(std::count_if(list->items().begin(), list->items().end(),
                                                     [](const base::Value& m) { return m.isDictionary(); }));
    // Without posts the reply is kept as it came (whatever it holds under that key).
    if (posts > 0 && entries.count() != posts) std::abort();
    if (auto list = posts > 0 ? entries.arrayRef() : nullptr) {
      for (const auto& e : list->items()) {
        const base::Value h = e["DispalyData"]["news_h"];
        if (!h.isPresent()) continue;
        const std::string text = h.stringValue();
        if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) std::abort();
      }
    }
    const auto records = ActivityWallCache::parseMajorActivitysData(base::Json::parse(base::Json::write(page)));
    if (posts > 0 && records.size() != posts) std::abort();
    checkRecords(records);
  }
  checkRecords(ActivityWallCache::parseMajorActivitysData(input));
  // A publish reply's post is not sorted with others: only its height is checked.
  auto published = ActivityWallPost::parsePersonSpaceData(input["spacemessage"]);
  if (!published) std::abort();
  checkRecords({published});
  return 0;
}
