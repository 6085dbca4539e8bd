// A ball page reply or page file as the server (or a file on disk) may hold it, with its JSON
// carried inside text fields ("object_data", "meta_data"), a publish reply's post, and the
// lucky range text: the rewrite keeps every post once, its tile sizes are non-negative whole
// numbers, the file form reads back newest first, every record gives the post a tap opens, and
// a range that is read is never upside down.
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
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Controller/HomeFeedTileHeights.h"
#include "UI/Main/Model/News.h"
#include "UI/Xiuqiu/Models/XiuqiuLuckyNumber.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkBallRecords(const std::vector<std::shared_ptr<News>>& items) {
  double last = HUGE_VAL;
  for (const auto& item : items) {
    const double t = base::Value(item->time).doubleValue();
    const double key = std::isnan(t) ? -HUGE_VAL : t;
    if (key > last) std::abort();
    last = key;
    if (!HomeFeedItemOpener::postRecord(*item, HomeFeedItemOpener::PostKind::Personal)) std::abort();
    const double height = HomeFeedTileHeights::heightForItem(item, 50);
    if (std::isnan(height)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (const auto range = xiuqiu::parseLuckyRange(std::string(bytes)); range && range->begin > range->end) std::abort();

  const base::Value input = base::Json::parse(bytes);
  if (!input.isPresent()) return 0;
  HomeFeedCache cache(HomeFeedCache::kBallPage);
  const base::Value page = cache.parserUIStruct(input);
  if (page.isPresent()) {
    const base::Value infos = input["area"]["infos"];
    const base::Value wrapped = page["campusSpaceMessage"];
    if (wrapped.isPresent() && (!infos.isArray() || wrapped.count() > infos.count())) std::abort();
    fuzz::checkTileHeights(wrapped);
    // What would be written is read back as the file.
    const base::Value file = base::Json::parse(base::Json::write(page));
    checkBallRecords(cache.parseNovelNewsData(file));
  }
  checkBallRecords(cache.parseNovelNewsData(input));
  (void)HomeFeedCache::parsePersonSpaceData(input);
  (void)HomeFeedCache::parsePersonSpaceData(input["spacemessage"]);
  return 0;
}
