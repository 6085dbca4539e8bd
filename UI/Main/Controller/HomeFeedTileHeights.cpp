/*
 * Works out a tile's height in one pass over a single News record and writes any corrected picture
 * height back into that record. The pointer overloads only resolve the object, answer 0 for null
 * or a foreign type, and hand over to the News& overload, which holds the rule. That overload
 * tries the letter-paper text first, then a fixed thumbnail height, then one of the two picture
 * size pairs.
 */
#include "UI/Main/Controller/HomeFeedTileHeights.h"

#include <string>
#include <typeinfo>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Value.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "UI/Main/View/TMQuiltView/TextView.h"

namespace {

News* newsOf(const std::shared_ptr<base::Object>& object) {
  // Nearly every tile is a News itself: its exact type is checked before the general cast.
  if (const base::Object* raw = object.get(); raw && typeid(*raw) == typeid(News)) return static_cast<News*>(object.get());
  return dynamic_cast<News*>(object.get());
}

// The corrected text of a picture taller than `limit`, made once for each limit.
const std::string& limitText(double limit) {
  // Each thread keeps its own text, so no lock is needed; the returned reference changes with the
  // next different limit, so callers copy it at once.
  thread_local double madeFor = -1;
  thread_local std::string text;
  if (madeFor != limit || text.empty()) {
    text = base::format("%f", limit);
    madeFor = limit;
  }
  return text;
}

}  // namespace

double HomeFeedTileHeights::heightForItem(const std::shared_ptr<base::Object>& object) {
  News* item = newsOf(object);
  if (!item) return 0;
  // An ordinary item adds 40 + 8 = 48 points, one of type "29" adds 70 + 8 = 78.
  return heightForItem(*item, (item->attachmentType == "29" ? kChannelFooter : kFooter) + kGap);
}

double HomeFeedTileHeights::heightForItem(const std::shared_ptr<base::Object>& object, double below) {
  News* item = newsOf(object);
  return item ? heightForItem(*item, below) : 0;
}

double HomeFeedTileHeights::heightForItem(const std::shared_ptr<News>& item, double below) {
  return item ? heightForItem(*item, below) : 0;
}

double HomeFeedTileHeights::heightForItem(News& item, double below) {
  const double limit = TMPhotoQuiltViewCell::maxMediaHeight();

  if (item.disPlayType == News::kLetterPaperDisplay) {
    double h = TextView::getViewHeight(item.title, kLetterPaperWidth, item.letterPaper);
    if (h > limit) h = limit;
    const double height = h + below;
    TLOG_TRACE("letter-paper tile %d high, item %s", static_cast<int>(height), item.newsId.c_str());
    return height;
  }

  const std::string& fixed = item.thumbnailHeight();
  // Empty and "0" both mean no fixed height, and the size fields below decide.
  if (!fixed.empty() && fixed != "0") {
    if (static_cast<double>(News::intOf(fixed)) > limit) item.setThumbnailHeight(limitText(limit));
    return News::intOf(item.thumbnailHeight()) + static_cast<double>(item.titleHeight) + below;
  }
  // md_h is used only when md_w is exactly 143 and sm_w is at most 143. It is a reference, so the
  // corrections below land in the item.
  std::string& field = (News::intOf(item.sm_w) > kPictureWidthMark || News::intOf(item.md_w) != kPictureWidthMark)
                           ? item.sm_h
                           : item.md_h;
  if (News::intOf(field) < 0) field = "100";
  if (static_cast<double>(News::intOf(field)) > limit) field = limitText(limit);
  // With a picture height of 120, a title of 30 and 48 below, the tile is 198 high.
  return News::intOf(field) + static_cast<double>(item.titleHeight) + below;
}
