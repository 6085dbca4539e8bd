/*
 * Turns a reply part of a campus waterfall page into a page record on disk, and records back into
 * the items the tiles show. Going out, each news item or post is reduced to a few display keys and
 * wrapped together with the item as sent. Coming back, the wrapper becomes a News, and the
 * presence of "cid" decides between news and post. Rewriting a part and reading a file both move
 * the same paging mark, so whichever ran last decides where the next older page begins. The
 * subpath must be set before files are saved, read or deleted.
 */
#include "UI/NovelThings/Controllers/NovelNewsPageCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PageFiles.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Controller/PageFileText.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

namespace {

// Passed with every caption and title that is measured. A post's stored title is the cut text
// itself, while a news title is stored whole.
constexpr int kNovelCaptionCut = 100;
// Two separate numberings follow: the Part values are compared with a part's own "type", the
// Object values with the "type" inside its "object_data".
constexpr int kNovelPartActivity = 56;
constexpr int kNovelPartLetterPaper = 28;
constexpr int kNovelObjectPicture = 3;
constexpr int kNovelObjectMusic = 4;
constexpr int kNovelObjectVideo = 5;
constexpr int kNovelObjectVoice = 6;

// A JSON object carried as text (or, leniently, as the object itself).
base::Value novelObject(const base::Value& value) {
  // Text that is no JSON object, and any other kind of value, gives an empty value; callers index
  // the result without checking it first.
  if (value.isDictionary()) return value;
  if (!value.isString()) return base::Value();
  base::Value parsed = base::Json::parse(value.string());
  return parsed.isDictionary() ? parsed : base::Value();
}

// An absent source key leaves the target key absent instead of storing an empty value. novelRecord
// relies on this, because it tests "cid" by presence.
void novelCopy(base::Value& to, std::string_view toKey, const base::Value& from, std::string_view fromKey) {
  const base::Value value = from[fromKey];
  if (value.isPresent()) to.set(toKey, value);
}

void novelCounts(base::Value& d, const base::Value& realtime) {
  if (!realtime.isPresent()) return;
  novelCopy(d, "commendationCount", realtime, "commendation_count");
  novelCopy(d, "commentCount", realtime, "comment_count");
  novelCopy(d, "shareCount", realtime, "share_count");
}

// Title and height are set together so that the height belongs to the stored text. A post with
// several text parts ends with the caption of the last one, as each call overwrites both keys.
void novelCaption(base::Value& d, const std::string& text) {
  const std::string caption = CampusSingleton::removeBeginAtStr(text, kNovelCaptionCut);
  d.set("title", base::Value(caption));
  d.set("titleLines", base::Value(TMPhotoQuiltViewCell::getLableHeight(caption)));
}

// The picture height at the column's width; "100" without a usable size.
void novelSize(base::Value& d, const base::Value& h, const base::Value& w) {
  // The height goes in first, but the pair comes back width first.
  const auto size = HomeFeedCache::scaledSize(h, w);
  d.set("news_w", base::Value(size.first));
  d.set("news_h", base::Value(size.second));
}

base::Value novelNewsDisplay(const base::Value& item) {
  base::Value d = base::Value::dictionary();
  novelCopy(d, "cid", item, "cid");
  novelCopy(d, "newsId", item, "id");
  // One flag picks both the size keys and the address suffix, so the tile's proportions fit the
  // picture that is loaded. With "sm_w" 286 the small size and "_sm" are used, with 285 the medium
  // size and "_md".
  const bool small = item["sm_w"].intValue() > 285;
  novelSize(d, item[small ? "sm_h" : "md_h"], item[small ? "sm_w" : "md_w"]);
  if (item["image"].isPresent()) {
    // The address stands between the first two double quotes.
    const std::string image = item["image"].stringValue();
    // For text such as <img src="a/b"> the address is a/b. Without a closing quote the rest of the
    // text is taken; without any quote the record gets no address at all.
    const auto first = image.find('"');
    if (first != std::string::npos) {
      const auto second = image.find('"', first + 1);
      const std::string address =
          image.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
      d.set("imageURLString", base::Value(address + (small ? "_sm" : "_md")));
    }
  }
  if (item["title"].isPresent()) {
    // The title is kept uncut, but its height is measured on the cut text, the same measure a post
    // caption gets.
    d.set("title", item["title"]);
    const std::string cut = CampusSingleton::removeBeginAtStr(item["title"].stringValue(), kNovelCaptionCut);
    d.set("titleLines", base::Value(TMPhotoQuiltViewCell::getLableHeight(cut)));
  }
  novelCopy(d, "time", item, "time");
  novelCopy(d, "summary", item, "summary");
  novelCounts(d, item["realtimeInfo"]);
  return d;
}

// Builds the display keys of a post. It never sets "cid", which is how novelRecord later knows the
// record for a post, and the id comes from the post's "message" key.
base::Value novelPostDisplay(const base::Value& post) {
  base::Value d = base::Value::dictionary();
  const base::Value c = post["content"];
  novelCopy(d, "newsId", post, "message");
  novelCopy(d, "time", c, "time");
  novelCopy(d, "avatar", c, "avatar");
  novelCopy(d, "name", c, "name");
  novelCopy(d, "publisher", c, "publisher");
  novelCounts(d, post["realtimeInfo"]);
  bool hasAttachment = false;
  bool pictureTaken = false;
  // Parts are walked in order and share one dictionary, so a later part overwrites what an earlier
  // one set, except where a check below keeps the first value.
  if (auto parts = c["content"].arrayRef()) {
    for (const auto& part : parts->items()) {
      const int type = part["type"].intValue();
      // The text of an activity part never becomes the caption, but the part is not skipped: its
      // object is still looked at below.
      if (part["message"].isPresent() && type != kNovelPartActivity) novelCaption(d, part["message"].stringValue());
      if (!part["object_data"].isPresent()) continue;
      // Set before the object is parsed, so a part whose object text cannot be read still counts
      // as an attachment and the post gets no default paper.
      hasAttachment = true;
      const base::Value object = novelObject(part["object_data"]);
      const base::Value meta = novelObject(object["meta_data"]);
      const int objectType = object["type"].intValue();
      const base::Value address = object["sub_uri"].isPresent() ? object["sub_uri"] : object["uri"];
      const base::Value h = meta["thumbnailHeight"];
      const base::Value w = meta["thumbnailWidth"];
      // Only the first picture gives the tile its address and size. Coming after a video, it
      // replaces the address the video had left.
      if (objectType == kNovelObjectPicture && !pictureTaken) {
        d.set("imageURLString", address);
        // A height of 0 is handed on as an absent value, which makes novelSize fall back to its
        // default height.
        novelSize(d, h.intValue() != 0 ? h : base::Value(), w);
        pictureTaken = true;
      } else if (objectType == kNovelObjectMusic || objectType == kNovelObjectVoice) {
        // The type is kept in the form it was sent; novelRecord turns it into a string.
        d.set("attachmentType", object["type"]);
      } else if (objectType == kNovelObjectVideo) {
        // The video's own address is only used while no earlier part has given one.
        if (!d["imageURLString"].isPresent()) d.set("imageURLString", address);
        novelSize(d, h.intValue() != 0 && h.intValue() != -1 ? h : base::Value(), w);
        d.set("attachmentType", object["type"]);
      }
      novelCopy(d, "local_uri", object, "local_uri");
      // The whole part is stored, not just its object, because novelRecord reaches the paper text
      // through "object_data" twice: first the part, then the text inside it.
      if (type == kNovelPartLetterPaper) {
        d.set("letterPaper", object);
        d.set("displayType", part["type"]);
        d.set("object_data", part);
      }
    }
  }
  // Only reached by posts in which no part carried "object_data", including posts with no parts at
  // all.
  if (!hasAttachment) {
    // A text-only post shows on the default letter paper.
    const base::Value paper = base::Value::dictionary(
        {{"fontSize", base::Value("14")}, {"name", base::Value("default0")}, {"textColor", base::Value("000000")}});
    d.set("letterPaper", paper);
    d.set("displayType", base::Value("28"));
    // Has the shape of a real letter paper part, with the paper written as JSON text, so that
    // novelRecord decodes both in the same way.
    d.set("object_data", base::Value::dictionary(
                             {{"type", base::Value("28")}, {"object_data", base::Value(base::Json::write(paper))}}));
  }
  return d;
}

// Builds the item from one wrapper: display values come from "DispalyData", while owner and
// message types come from the item as sent. A wrapper without a display dictionary gives null, and
// the caller leaves it out.
std::shared_ptr<News> novelRecord(const base::Value& wrapper) {
  const base::Value d = wrapper["DispalyData"];
  const base::Value s = wrapper["CampusSpace"];
  if (!d.isDictionary()) return nullptr;
  auto news = base::make<News>();
  news->newsId = d["newsId"].stringValue();
  if (d["displayType"].intValue() == News::kLetterPaperDisplay)
    news->letterPaper = DMLetterPager::convertJson(d["object_data"]["object_data"].stringValue());
  if (d["attachmentType"].isPresent()) news->attachmentType = d["attachmentType"].stringValue();
  if (d["displayType"].isPresent()) news->disPlayType = d["displayType"].intValue();
  // No "cid" means a post: it gets its author's details and keeps the item as sent. A news item
  // only gets its cid.
  if (!d["cid"].isPresent()) {
    news->message_type = s["message_type"].stringValue();
    news->space_type = s["space_type"].stringValue();
    news->newerFlag = s["content"]["flag"].stringValue();
    news->isQingAoZone = false;
    auto content = base::make<CampusSpaceContent>();
    content->avatar = d["avatar"].stringValue();
    content->name = d["name"].stringValue();
    content->publisher = d["publisher"].stringValue();
    content->time = d["time"].stringValue();
    news->spaceContent = content;
    // The complete post stays with the item, since the display keys hold only a part of it.
    news->novelSpaceDic = s;
  } else {
    news->cid = d["cid"].stringValue();
  }
  news->title = d["title"].stringValue();
  news->time = d["time"].stringValue();
  news->titleHeight = d["titleLines"].intValue();
  news->imageURL = d["imageURLString"].stringValue();
  news->setImageFromURL();
  // An absent or empty local address is not handed on, so the item then has only its remote
  // picture.
  if (d["local_uri"].isString() && !d["local_uri"].string().empty()) news->setLocalURL(d["local_uri"].string());
  // The record holds one size, already scaled to the column, so the small and medium fields both
  // get it and a reader may use either.
  news->md_h = news->sm_h = d["news_h"].stringValue();
  news->md_w = news->sm_w = d["news_w"].stringValue();
  news->summary = d["summary"].stringValue();
  auto counts = base::make<RealTimeInfo>();
  counts->commendation_count = d["commendationCount"].stringValue();
  counts->comment_count = d["commentCount"].stringValue();
  counts->share_count = d["shareCount"].stringValue();
  news->realtimeInfo = counts;
  news->owner = s["owner"].stringValue();
  return news;
}

}  // namespace

// Both ids become folder names, so both are checked before the path is built. User 12, kind 2 and
// last 57 give "/Caches/12/novel_news/2/57".
std::string NovelNewsPageCache::subpathFor(int pageKind, const std::string& last) {
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  if (!PersistentDirectory::isPlainId(user) || !PersistentDirectory::isPlainId(last)) return "";
  return base::format("/Caches/%@/%@/%d/%@", user, std::string(kFolderRoot), pageKind, last);
}

std::string NovelNewsPageCache::folder() const {
  if (subpath_.empty()) return "";
  return PersistentDirectory::createPathWithSubpath(subpath_, PersistentDirectory::kLibrary).value_or("");
}

bool NovelNewsPageCache::saveToFile(const base::Value& part, int number) {
  // The rewrite runs before the write and moves the paging mark, so paging goes on from this part
  // even when its file could not be written.
  const base::Value record = parserUIStruct(part);
  // A part that gave no record leaves the folder name empty, and no folder is created for it.
  const std::string dir = record.isDictionary() ? folder() : std::string();
  if (!pagefiles::write(dir, number, record)) {
    TLOG_INFO("%@", std::string(kSaveFailed));
    return false;
  }
  return true;
}

bool NovelNewsPageCache::readFile(int number, std::vector<std::shared_ptr<News>>& into) {
  if (subpath_.empty()) return false;
  // A page reads its files one after another: its folder is looked up once.
  if (readFolderOf_ != subpath_ || readFolder_.empty()) {
    // The looked-up folder is remembered together with its subpath, so setting another subpath
    // forces a new lookup. After a failed lookup nothing is remembered and the next read tries
    // again.
    const auto dir = PersistentDirectory::pathWithSubpath(subpath_, PersistentDirectory::kLibrary);
    if (!dir) return false;
    readFolder_ = *dir;
    readFolderOf_ = subpath_;
  }
  pagefiles::KeptFile file;
  auto bytes = pagefiles::read(readFolder_, number, &file);
  // A missing file is the normal end of the pages on disk; the page controller then asks the
  // server.
  if (!bytes) return false;
  // The next older page is the one after this file's, whether it came from the server now or
  // from an earlier visit.
  auto items = itemsOfText(*bytes, &beforeTime_, std::move(file));
  // Must come after itemsOfText, which reads from this buffer. The items hold the open file rather
  // than the text.
  pagefiles::recycle(std::move(*bytes));
  // Only this file's items were sorted. They go behind the items already listed, so pages read
  // earlier keep their rows.
  into.insert(into.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  return true;
}

// Leaves the paging mark and the remembered folder as they are. folder() creates the folder when
// it is missing, so it exists afterwards.
void NovelNewsPageCache::deleteOldData() const {
  const std::string dir = folder();
  pagefiles::deleteAll(dir);
}

base::Value NovelNewsPageCache::parserUIStruct(const base::Value& part) {
  if (!part.isDictionary()) return base::Value();
  // Works on a copy, so the caller's reply part keeps its lists as they were sent.
  base::Value record = part.copy();
  // A part without "before" leaves the old mark standing. The end of the list is therefore told by
  // noMoreData_, not by an empty mark.
  noMoreData_ = !part["before"].isPresent();
  if (!noMoreData_) beforeTime_ = part["before"].stringValue();
  // Entries that are no dictionaries are dropped, and a value that is no array gives an empty
  // list.
  const auto wrap = [](const base::Value& list, base::Value (*display)(const base::Value&)) {
    base::Value out = base::Value::array();
    if (auto items = list.arrayRef())
      for (const auto& item : items->items())
        if (item.isDictionary())
          out.append(base::Value::dictionary({{"CampusSpace", item}, {"DispalyData", display(item)}}));
    return out;
  };
  const base::Value news = wrap(part["news"], novelNewsDisplay);
  // "campusSpaceMessage" wins by being present, even when empty; "messages" is only looked at when
  // that key is absent.
  const base::Value posts =
      wrap(part["campusSpaceMessage"].isPresent() ? part["campusSpaceMessage"] : part["messages"], novelPostDisplay);
  // An empty result does not touch the copied key. Posts are stored under "campusSpaceMessage"
  // whichever key they came from, so reading needs to know only that one.
  if (news.count() > 0) record.set("news", news);
  if (posts.count() > 0) record.set("campusSpaceMessage", posts);
  return record;
}

std::vector<std::shared_ptr<News>> NovelNewsPageCache::parseNovelNewsData(const base::Value& record) {
  std::vector<std::shared_ptr<News>> items;
  // Posts are collected before news, and as the sort is stable, a post stands before a news item
  // of the same time.
  for (const char* key : {"campusSpaceMessage", "news"})
    if (auto list = record[key].arrayRef())
      for (const auto& wrapper : list->items())
        if (auto item = novelRecord(wrapper)) items.push_back(std::move(item));
  sortNewestFirst(items);
  return items;
}

std::vector<std::shared_ptr<News>> NovelNewsPageCache::parseNovelNewsText(std::string text, std::string* before,
                                                                          pagefiles::KeptFile file) {
  return itemsOfText(text, before, std::move(file));
}

std::vector<std::shared_ptr<News>> NovelNewsPageCache::itemsOfText(std::string& text, std::string* before,
                                                                   pagefiles::KeptFile file) {
  // The keys are named in the same order as in parseNovelNewsData, which keeps items of equal time
  // in the same order on both paths.
  pagefiletext::Page page = pagefiletext::read(text, std::move(file), pagefiletext::Rules::Waterfall,
                                               {"campusSpaceMessage", "news"}, {"before"});
  if (page.parsed) {
    // A record without a mark leaves the caller's value alone.
    if (before != nullptr && page.markPresent) *before = std::move(page.mark);
    sortNewestFirst(page.records);
    // The explicit move is needed: returning a member of a local object would otherwise copy the
    // list.
    return std::move(page.records);
  }
  std::vector<std::shared_ptr<News>> items;
  // The page reader did not accept the text, so it is parsed whole. This relies on the text still
  // being intact here.
  const base::Value record = base::Json::parse(text);
  if (!record.isDictionary()) return items;
  if (before != nullptr && record["before"].isPresent()) *before = record["before"].stringValue();
  return parseNovelNewsData(record);
}

// Sorts pairs of time and item and writes the items back by position. The list must hold no null
// entries, as each item's time is read.
void NovelNewsPageCache::sortNewestFirst(std::vector<std::shared_ptr<News>>& items) {
  // A time that is no number sorts as 0, so the order stays strict. Each time is read once.
  std::vector<std::pair<double, std::shared_ptr<News>>> keyed;
  keyed.reserve(items.size());
  for (auto& item : items) {
    // The time is read in its own statement before the item is moved into the pair; afterwards the
    // list entry is empty.
    const double t = base::Value(item->time).doubleValue();
    keyed.emplace_back(std::isfinite(t) ? t : 0.0, std::move(item));
  }
  const auto newer = [](const auto& a, const auto& b) { return a.first > b.first; };
  // A list already in order, which includes equal neighbours, skips the sort.
  if (!std::is_sorted(keyed.begin(), keyed.end(), newer)) std::stable_sort(keyed.begin(), keyed.end(), newer);
  for (std::size_t i = 0; i < keyed.size(); ++i) items[i] = std::move(keyed[i].second);
}
