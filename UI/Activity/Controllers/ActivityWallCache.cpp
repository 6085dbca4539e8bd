/*
 * Turns a server reply of wall posts into a page file kept per user and group, and turns such a
 * file back into records sorted newest first. On saving, each post is wrapped with a small display
 * dictionary (picture, size, title, counts) worked out beforehand, so reading back needs only that
 * list. Saving, reading and deleting share one folder, built from the two ids, and do nothing
 * unless both ids passed the plain-id check at construction. Parsing a reply also updates the
 * paging time held in the object.
 */
#include "UI/Activity/Controllers/ActivityWallCache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PageFiles.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Activity/Controllers/ActivityWallPost.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Controller/HomeFeedTileHeights.h"
#include "UI/Main/Controller/PageFileText.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

namespace {

constexpr int kWallCacheCaptionCut = 100;
// Compared with the type of the content part itself; the four values below are compared with the
// type of the object inside the part.
constexpr int kWallCacheLetterPaper = 28;
constexpr int kWallCachePicture = 3;
constexpr int kWallCacheMusic = 4;
constexpr int kWallCacheVideo = 5;
constexpr int kWallCacheVoice = 6;
// What a tile takes below its picture and title: the footer band and the gap to the next tile.
constexpr double kWallCacheBelow = 50;

// An absent source value leaves the key out altogether, so readers of the copy can still tell
// missing from empty or zero.
void wallCacheCopy(base::Value& to, std::string_view toKey, const base::Value& from, std::string_view fromKey) {
  const base::Value value = from[fromKey];
  if (value.isPresent()) to.set(toKey, value);
}

void wallCacheSize(base::Value& d, std::string height) {
  d.set("news_h", base::Value(std::move(height)));
  d.set("news_w", base::Value(HomeFeedCache::kDefaultWidth));
}

}  // namespace

// usable_ is worked out from the members because the parameters have already been moved from; it
// must therefore stay declared after both ids in the class.
ActivityWallCache::ActivityWallCache(std::string userId, std::string groupId)
    : userId_(std::move(userId)), groupId_(std::move(groupId)), usable_(isPlainId(userId_) && isPlainId(groupId_)) {}

bool ActivityWallCache::isPlainId(std::string_view id) { return PersistentDirectory::isPlainId(id); }

std::string ActivityWallCache::folderName() const { return std::string(kFolder) + "/" + userId_ + "/" + groupId_; }

// Builds the display dictionary for one post. A post without a content array still gets its
// avatar, counts, time and names. When several parts carry text, the last one gives the title.
base::Value ActivityWallCache::displayOf(const base::Value& m) {
  base::Value d = base::Value::dictionary();
  const base::Value c = m["content"];
  wallCacheCopy(d, "avatar", c, "avatar");
  const base::Value realtime = m["realtimeInfo"];
  if (realtime.isPresent()) {
    wallCacheCopy(d, "commendationCount", realtime, "commendation_count");
    wallCacheCopy(d, "commentCount", realtime, "comment_count");
    wallCacheCopy(d, "shareCount", realtime, "share_count");
  }
  wallCacheCopy(d, "newsId", m, "message");
  wallCacheCopy(d, "time", c, "time");
  wallCacheCopy(d, "name", c, "name");
  wallCacheCopy(d, "publisher", c, "publisher");

  auto parts = c["content"].arrayRef();
  if (!parts) return d;
  bool pictureTaken = false;
  for (const auto& part : parts->items()) {
    if (part["message"].isPresent()) {
      const std::string title = CampusSingleton::removeBeginAtStr(part["message"].stringValue(), kWallCacheCaptionCut);
      d.set("title", base::Value(title));
      // Measured on the cut title, not the full message, so that the measurement fits the text
      // stored beside it.
      d.set("titleLines", base::Value(TMPhotoQuiltViewCell::getLableHeight(title)));
    }
    if (!part["object_data"].isPresent()) continue;
    const base::Value o = ActivityWallPost::objectOf(part["object_data"]);
    const base::Value mt = ActivityWallPost::objectOf(o["meta_data"]);
    const base::Value h = mt["thumbnailHeight"];
    const base::Value w = mt["thumbnailWidth"];
    // Prefers sub_uri and falls back to uri when the object has none.
    const auto address = [&o] { return o["sub_uri"].isPresent() ? o["sub_uri"] : o["uri"]; };
    const int objectType = o["type"].intValue();
    // Only the first picture counts, and it replaces an address left by an earlier video. Without
    // a usable height or width the stored height is the text "100".
    if (objectType == kWallCachePicture && !pictureTaken) {
      d.set("imageURLString", address());
      wallCacheSize(d, h.intValue() != 0 && w.isPresent() ? ActivityWallPost::scaledHeight(h, w) : "100");
      pictureTaken = true;
    } else if (objectType == kWallCacheMusic || objectType == kWallCacheVoice) {
      d.set("attachmentType", o["type"]);
    } else if (objectType == kWallCacheVideo) {
      // A video's address only fills a gap: a picture met earlier keeps its place.
      if (!d["imageURLString"].isPresent()) d.set("imageURLString", address());
      const int height = h.intValue();
      wallCacheSize(d, height != 0 && height != -1 && w.isPresent() ? ActivityWallPost::scaledHeight(h, w) : "100");
      d.set("attachmentType", o["type"]);
    }
    // Tests the part's own type, so it applies in addition to whichever object branch ran above.
    // The whole part is kept under object_data, while letterPaper holds just the parsed object.
    if (part["type"].intValue() == kWallCacheLetterPaper) {
      d.set("letterPaper", o);
      d.set("displayType", part["type"]);
      d.set("object_data", part);
    }
  }
  return d;
}

// Works on a copy so the caller's reply does not gain the display list. A reply without a "before"
// value leaves beforeTime_ as it was. Entries that are not dictionaries are dropped: three
// messages with one of them a plain string give a list of two.
base::Value ActivityWallCache::parserUIStruct(const base::Value& reply) {
  if (!reply.isDictionary()) return base::Value();
  base::Value page = reply.copy();
  const base::Value myspace = reply["myspace"];
  if (myspace["before"].isPresent()) beforeTime_ = myspace["before"].stringValue();
  base::Value entries = base::Value::array();
  if (auto posts = myspace["messages"].arrayRef()) {
    for (const auto& m : posts->items()) {
      if (!m.isDictionary()) continue;
      entries.append(base::Value::dictionary({{"CampusSpace", m}, {"DispalyData", displayOf(m)}}));
    }
  }
  // With no entries the key is left out, and the page then yields no records.
  if (entries.count() > 0) page.set(kDisplayList, entries);
  return page;
}

bool ActivityWallCache::saveToFile(const base::Value& reply) {
  if (!usable_) return false;
  const std::string dir = PersistentDirectory::persistentDirectory(folderName());
  // Parsing comes before the folder check, so beforeTime_ moves on even when nothing can be
  // written.
  const base::Value page = parserUIStruct(reply);
  if (dir.empty() || !page.isDictionary()) return false;
  return pagefiles::write(dir, fileSaveNumber, page);
}

// Appends to the given vector without clearing it; only the newly read records are sorted among
// themselves. True means a file was read, even if it held no records.
bool ActivityWallCache::readFile(std::vector<std::shared_ptr<base::Object>>& into) const {
  if (!usable_) return false;
  if (readFolder_.empty()) readFolder_ = PersistentDirectory::persistentDirectoryPath(folderName());
  pagefiles::KeptFile file;
  auto bytes = pagefiles::read(readFolder_, fileReadNumber, &file);
  if (!bytes) return false;
  // The records come from the display list alone: the reply's own copy of the posts beside it
  // is not read.
  pagefiletext::Page page = pagefiletext::read(*bytes, std::move(file), pagefiletext::Rules::Feed, {kDisplayList}, {});
  if (page.parsed) {
    pagefiles::recycle(std::move(*bytes));
    HomeFeedCache::sortNewestFirst(page.records);
    for (auto& record : page.records) into.push_back(std::move(record));
    return true;
  }
  // Fallback when the text reader could not take the page: the list is parsed as JSON from the
  // same bytes, which is why they are recycled only afterwards.
  const base::Value list = base::Json::parseMember(*bytes, kDisplayList);
  pagefiles::recycle(std::move(*bytes));
  if (list.isArray()) {
    for (auto& record : recordsOf(list)) into.push_back(std::move(record));
  }
  return true;
}

std::vector<std::shared_ptr<News>> ActivityWallCache::parseMajorActivitysData(const base::Value& page) {
  return recordsOf(page[kDisplayList]);
}

// Wrappers that give no record are skipped, so the result can be shorter than the list.
std::vector<std::shared_ptr<News>> ActivityWallCache::recordsOf(const base::Value& list) {
  std::vector<std::shared_ptr<News>> records;
  if (auto entries = list.arrayRef()) {
    records.reserve(entries->count());
    for (const auto& wrapper : entries->items())
      if (auto news = HomeFeedCache::recordOf(wrapper)) records.push_back(std::move(news));
  }
  HomeFeedCache::sortNewestFirst(records);
  return records;
}

double ActivityWallCache::sortTime(const News& record) {
  const double t = base::Value(record.time).doubleValue();
  // NaN compares false with every number and would break a sort's ordering; minus infinity gives
  // such a record a fixed place, older than any real time.
  return std::isnan(t) ? -std::numeric_limits<double>::infinity() : t;
}

void ActivityWallCache::deleteOldData() const {
  // The folder name contains the ids as given, so this check must come before anything is deleted.
  if (!usable_) return;
  pagefiles::deleteAll(PersistentDirectory::persistentDirectoryPath(folderName()));
}

double ActivityWallCache::heightForRecord(const std::shared_ptr<base::Object>& record) {
  return HomeFeedTileHeights::heightForItem(record, kWallCacheBelow);
}
