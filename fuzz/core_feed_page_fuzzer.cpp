// A home feed page reply, a page file, a topic list or a publish reply as the server (or a file
// on disk) may hold it: the rewrite keeps every item once, its tile sizes are non-negative
// whole numbers, the file form reads back without touching the disk, every item read back
// gives the records a tap would open, and topic rows become records.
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
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/Model/News.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The records each kind of tap builds from an item, whatever its post holds.
void buildRecords(const std::vector<std::shared_ptr<News>>& items) {
  for (const auto& item : items) {
    (void)HomeFeedItemOpener::newsRecord(*item);
    for (auto kind : {HomeFeedItemOpener::PostKind::Personal, HomeFeedItemOpener::PostKind::Campus,
                      HomeFeedItemOpener::PostKind::Reduced, HomeFeedItemOpener::PostKind::Topic})
      if (!HomeFeedItemOpener::postRecord(*item, kind)) std::abort();
    // The item keeps the record it made, and a second tap gets the same one.
    const auto duel = HomeFeedItemOpener::duelRecord(*item, item->message_type == "13");
    if (duel != std::shared_ptr<base::Object>(item->pkSpace) ||
        HomeFeedItemOpener::duelRecord(*item, false) != duel)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  // Captions are measured; the fake measurer keeps the system font caches out of the run.
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  const base::Value input =
      base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!input.isPresent()) return 0;

  // The featured page never writes the per-user "after" setting, so nothing leaves memory.
  HomeFeedCache cache(HomeFeedCache::kFeaturedPage);
  const base::Value page = cache.parserUIStruct(input);
  if (page.isPresent()) {
    const base::Value home = input["homePage"];
    for (const char* key : {"news", "campusSpaceMessage"}) {
      if (home[key].isArray() && home[key].count() > 0 &&
          page[key].count() > home[key].count())
        std::abort();
      fuzz::checkTileHeights(page[key]);
    }
    // What would be written is read back as the file.
    const base::Value file = base::Json::parse(base::Json::write(page));
    buildRecords(cache.parseNovelNewsData(file));
  }
  buildRecords(cache.parseNovelNewsData(input));
  HomeFeedCache latest(HomeFeedCache::kLatestPage);
  (void)latest.parseNovelNewsData(input);
  (void)HomeFeedCache::parsePersonSpaceData(input);

  const base::Value rows = DMTopic::parseSpaceTopic(input);
  if (rows.isPresent()) {
    // Rows as the table hands them back: every value as text.
    base::Value stored = base::Value::array();
    for (const auto& row : rows.arrayRef()->items()) {
      base::Value text = base::Value::dictionary();
      for (const auto& [key, value] : *row.dictionaryRef())
        text.set(key, base::Value(value.stringValue()));
      stored.append(text);
    }
    if (DMTopic::convertFromDBDicArr(stored).size() != rows.count()) std::abort();
  }
  return 0;
}
