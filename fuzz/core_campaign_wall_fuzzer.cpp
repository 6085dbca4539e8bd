// A campaign topic wall's inputs as the server may send them: the tile of a just-published post
// ("spacemessage") is always a campaign tile whose picture height is "100" or a whole number,
// and a topic page reply folds into a page record that reads back as many tiles as it wraps.
// Nothing touches the disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "UI/Activity/Controllers/GreenOlympicPageController.h"
#include "UI/Main/Model/News.h"
#include "UI/NovelThings/Controllers/NovelNewsPageCache.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool campaignWholeNumber(const std::string& text) {
  const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  const base::Value input = base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!input.isPresent()) return 0;

  for (const base::Value& post : {input, input["spacemessage"]}) {
    const auto tile = GreenOlympicPageController::parsePersonSpaceData(post);
    if (!tile || !tile->isQingAoZone) std::abort();
    if (!tile->sm_h.empty() && !campaignWholeNumber(tile->sm_h)) std::abort();
  }

  NovelNewsPageCache cache;  // no folder: nothing is written
  const base::Value record = cache.parserUIStruct(input["homePage"]);
  if (record.isPresent()) {
    const auto tiles = NovelNewsPageCache::parseNovelNewsData(base::Json::parse(base::Json::write(record)));
    std::size_t wrapped = 0;
    for (const char* key : {"campusSpaceMessage", "news"})
      if (auto list = record[key].arrayRef())
        for (const auto& wrapper : list->items()) wrapped += wrapper["DispalyData"].isDictionary() ? 1 : 0;
    if (tiles.size() != wrapped) std::abort();
  }
  return 0;
}
