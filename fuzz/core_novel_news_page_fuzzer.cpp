// A waterfall page's reply part or page file as the server (or a file on disk) may hold it:
// the record keeps every post and news item once, its tile sizes are non-negative whole
// numbers, the record written and read back gives as many items as it wraps, and items come out
// newest first; the page file's reader gives what the record reader gives for the same text.
// The same bytes, and every news item's "image", also go through the reader of the
// picture source in stored markup, whose answer is never longer than the markup. Nothing
// touches the disk.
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
#include "TabrinData/DataModel/DMLetterPager.h"
#include "Toolkit/MarkupPictureSource.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/NovelThings/Controllers/NovelNewsPageCache.h"
#include "fuzz/FuzzSupport.h"

namespace {

void novelSource(std::string_view markup) {
  if (MarkupPictureSource::lastSource(markup).size() > markup.size()) std::abort();
}

std::size_t novelWrapped(const base::Value& record, const char* key, bool built) {
  std::size_t count = 0;
  if (auto list = record[key].arrayRef())
    for (const auto& wrapper : list->items())
      if (wrapper["DispalyData"].isDictionary()) {
        const std::string h = wrapper["DispalyData"]["news_h"].stringValue();
        if (built && wrapper["DispalyData"]["news_h"].isPresent() &&
            (h.empty() || h.find_first_not_of("0123456789") != std::string::npos))
          std::abort();
        ++count;
      }
  return count;
}

void novelNewestFirst(const base::Value& record, bool built) {
  const auto items = NovelNewsPageCache::parseNovelNewsData(record);
  if (items.size() != novelWrapped(record, "campusSpaceMessage", built) + novelWrapped(record, "news", built)) std::abort();
  for (std::size_t i = 1; i < items.size(); ++i) {
    const double a = base::Value(items[i - 1]->time).doubleValue();
    const double b = base::Value(items[i]->time).doubleValue();
    if (std::isfinite(a) && std::isfinite(b) && a < b) std::abort();
  }
}

// The file reader gives what the record reader gives for the same text parsed: the same items in
// the same order with the same fields and posts, and the same paging mark.
void novelSameFromText(std::string text) {
  std::string before = "-";
  const auto fromText = NovelNewsPageCache::parseNovelNewsText(text, &before);
  const base::Value record = base::Json::parse(text);
  std::string beforeOfRecord = "-";
  std::vector<std::shared_ptr<News>> fromRecord;
  if (record.isDictionary()) {
    if (record["before"].isPresent()) beforeOfRecord = record["before"].stringValue();
    fromRecord = NovelNewsPageCache::parseNovelNewsData(record);
  }
  if (before != beforeOfRecord || fromText.size() != fromRecord.size()) std::abort();
  for (std::size_t i = 0; i < fromText.size(); ++i) {
    const News& a = *fromText[i];
    const News& b = *fromRecord[i];
    if (a.newsId != b.newsId || a.cid != b.cid || a.title != b.title || a.time != b.time || a.image() != b.image() ||
        a.md_h != b.md_h || a.md_w != b.md_w || a.summary != b.summary || a.localURL() != b.localURL() ||
        a.owner != b.owner || a.message_type != b.message_type || a.space_type != b.space_type ||
        a.newerFlag != b.newerFlag || a.attachmentType != b.attachmentType || a.disPlayType != b.disPlayType ||
        a.titleHeight != b.titleHeight || (a.spaceContent == nullptr) != (b.spaceContent == nullptr) ||
        (a.letterPaper == nullptr) != (b.letterPaper == nullptr) ||
        a.realtimeInfo->commendation_count != b.realtimeInfo->commendation_count)
      std::abort();
    if (a.letterPaper && (a.letterPaper->name != b.letterPaper->name || a.letterPaper->fontsize != b.letterPaper->fontsize))
      std::abort();
    if (!(a.novelSpaceDic.value() == b.novelSpaceDic.value())) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  novelSource(bytes);
  const base::Value input = base::Json::parse(bytes);
  if (!input.isPresent()) return 0;
  for (const base::Value& part : {input, input["homePage"]})
    if (auto news = part["news"].arrayRef())
      for (const auto& item : news->items())
        if (item["image"].isString()) novelSource(item["image"].string());

  NovelNewsPageCache cache;  // no folder: nothing is written
  for (const base::Value& part : {input, input["myspace"], input["homePage"]}) {
    const base::Value record = cache.parserUIStruct(part);
    if (!record.isPresent()) continue;
    const base::Value posts = part["campusSpaceMessage"].isPresent() ? part["campusSpaceMessage"] : part["messages"];
    if (posts.isArray() && posts.count() > 0 && record["campusSpaceMessage"].count() > posts.count()) std::abort();
    novelNewestFirst(base::Json::parse(base::Json::write(record)), true);
    novelSameFromText(base::Json::write(record));
  }
  novelNewestFirst(input, false);
  novelSameFromText(std::string(bytes));
  return 0;
}
