// A news detail reply as the server sends it: its "newsContent" object merged into the item's
// record and copied for the disk without the viewer's flags, and the header's readings of it
// (the picture's height from the record's sizes, the body text). Whatever the shapes, the merge
// keeps the record's texts well formed, the copy never holds a flag, the picture height is a
// positive finite number, and the copy's name is refused for any id that is not a plain token.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMNews.h"
#include "UI/DigPost/Controllers/ItemedNewsDetailChildController.h"
#include "UI/DigPost/Controllers/NewsDetailBaseChildController.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value content = reply["newsContent"];
  if (!content.isDictionary()) return 0;

  const base::Value copy = NewsDetailBaseChildController::copyWithoutFlags(content);
  if (copy["realtimeInfo"]["commendation_flag"].isPresent() || copy["realtimeInfo"]["share_flag"].isPresent()) {
    if (content["realtimeInfo"].isDictionary()) std::abort();
  }
  (void)base::Json::write(copy);

  auto news = base::make<DMNews>();
  NewsDetailBaseChildController::fillRecord(*news, content);
  if (!news->realtimeInfo) std::abort();
  for (const std::string* count : {&news->realtimeInfo->share_count, &news->realtimeInfo->comment_count,
                                   &news->realtimeInfo->commendation_count}) {
    if (count->empty()) std::abort();
  }
  const double height = ItemedNewsDetailChildController::pictureHeight(320, *news);
  if (!std::isfinite(height) || height <= 0) std::abort();
  (void)ItemedNewsDetailChildController::bodyText(content["content"].stringValue());

  const std::string id = content["id"].stringValue();
  const std::string path = NewsDetailBaseChildController::cacheFilePath(id);
  if (!path.empty()) {
    for (char c : id) {
      const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (!plain) std::abort();
    }
  }
  return 0;
}
