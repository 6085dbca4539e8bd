// A ball page reply or page file as the server (or a file on disk) may hold it, with its JSON
// carried inside text fields ("object_data", "meta_data"), a publish reply's post, and the
// lucky range text: the rewrite keeps every post once, its tile sizes are non-negative whole
// numbers, the file form reads back newest first, every record gives the post a tap opens, the
// page file's text reader gives what the record reader gives for the same text parsed, and a
// range that is read is never upside down.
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
#include "UI/Main/Controller/PageFileText.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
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

bool sameRecord(const News& a, const News& b) {
  const auto content = [](const News& n) {
    return n.spaceContent ? n.spaceContent->avatar + "/" + n.spaceContent->name + "/" + n.spaceContent->publisher +
                                "/" + n.spaceContent->time
                          : std::string("-");
  };
  return a.newsId == b.newsId && a.cid == b.cid && a.title == b.title && a.time == b.time && a.image() == b.image() &&
         a.imageURL == b.imageURL && a.md_h == b.md_h && a.md_w == b.md_w && a.sm_h == b.sm_h && a.sm_w == b.sm_w &&
         a.summary == b.summary && a.localURL() == b.localURL() && a.owner == b.owner && a.message_type == b.message_type &&
         a.space_type == b.space_type && a.newerFlag == b.newerFlag && a.attachmentType == b.attachmentType &&
         a.disPlayType == b.disPlayType && a.titleHeight == b.titleHeight && a.isLongPic == b.isLongPic &&
         a.pk_status == b.pk_status && a.pkChallengerImgURLString() == b.pkChallengerImgURLString() &&
         content(a) == content(b) && (a.letterPaper == nullptr) == (b.letterPaper == nullptr) &&
         (a.realtimeInfo == nullptr) == (b.realtimeInfo == nullptr) &&
         (!a.realtimeInfo || (a.realtimeInfo->commendation_count == b.realtimeInfo->commendation_count &&
                              a.realtimeInfo->comment_count == b.realtimeInfo->comment_count &&
                              a.realtimeInfo->share_count == b.realtimeInfo->share_count)) &&
         // A channel's record keeps its channel, a new object on either road.
         (a.novelSpaceDic.value().isObject() ? b.novelSpaceDic.value().isObject()
                                             : a.novelSpaceDic.value() == b.novelSpaceDic.value());
}

// The text reader against the record reader over the same text parsed.
void checkTextRoad(std::string text) {
  const base::Value file = base::Json::parse(text);
  const pagefiletext::Page page =
      pagefiletext::read(text, pagefiletext::Rules::Feed, {"campusSpaceMessage", "news"}, {"area", "before"});
  if (!page.parsed) return;  // left to the parse
  if (page.object != file.isDictionary()) std::abort();
  if (!page.object) return;
  // The featured page reads both lists in file order, through the record reader.
  HomeFeedCache inFileOrder(HomeFeedCache::kFeaturedPage);
  const auto fromFile = inFileOrder.parseNovelNewsData(file);
  if (fromFile.size() != page.records.size()) std::abort();
  for (std::size_t i = 0; i < fromFile.size(); ++i)
    if (!sameRecord(*page.records[i], *fromFile[i])) std::abort();
  const base::Value mark = file["area"]["before"];
  if (page.markPresent != mark.isPresent() || (page.markPresent && page.mark != mark.stringValue())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (const auto range = xiuqiu::parseLuckyRange(std::string(bytes)); range && range->begin > range->end) std::abort();

  checkTextRoad(std::string(bytes));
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
    checkTextRoad(base::Json::write(page));
  }
  checkBallRecords(cache.parseNovelNewsData(input));
  (void)HomeFeedCache::parsePersonSpaceData(input);
  (void)HomeFeedCache::parsePersonSpaceData(input["spacemessage"]);
  return 0;
}
