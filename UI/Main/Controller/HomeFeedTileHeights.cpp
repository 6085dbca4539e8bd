#include "UI/Main/Controller/HomeFeedTileHeights.h"

#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Value.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "UI/Main/View/TMQuiltView/TextView.h"

double HomeFeedTileHeights::heightForItem(const std::shared_ptr<base::Object>& object) {
  auto item = std::dynamic_pointer_cast<News>(object);
  if (!item) return 0;
  return heightForItem(object, (item->attachmentType == "29" ? kChannelFooter : kFooter) + kGap);
}

double HomeFeedTileHeights::heightForItem(const std::shared_ptr<base::Object>& object, double below) {
  auto item = std::dynamic_pointer_cast<News>(object);
  if (!item) return 0;
  const double limit = TMPhotoQuiltViewCell::maxMediaHeight();

  if (item->disPlayType == News::kLetterPaperDisplay) {
    double h = TextView::getViewHeight(item->title, kLetterPaperWidth, item->letterPaper);
    if (h > limit) h = limit;
    const double height = h + below;
    TLOG_TRACE("letter-paper tile %d high, item %s", static_cast<int>(height), item->newsId.c_str());
    return height;
  }

  std::string* field = nullptr;
  if (!item->thumbnailHeight.empty() && item->thumbnailHeight != "0") {
    field = &item->thumbnailHeight;
  } else {
    field = (News::intOf(item->sm_w) > kPictureWidthMark || News::intOf(item->md_w) != kPictureWidthMark)
                ? &item->sm_h
                : &item->md_h;
    if (News::intOf(*field) < 0) *field = "100";
  }
  if (static_cast<double>(News::intOf(*field)) > limit) *field = base::format("%f", limit);
  return News::intOf(*field) + static_cast<double>(item->titleHeight) + below;
}
