#include "UI/NovelThings/Controllers/NovelNewsPageCache.h"

#include <simdjson.h>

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
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

namespace {

constexpr int kNovelCaptionCut = 100;
constexpr int kNovelPartActivity = 56;
constexpr int kNovelPartLetterPaper = 28;
constexpr int kNovelObjectPicture = 3;
constexpr int kNovelObjectMusic = 4;
constexpr int kNovelObjectVideo = 5;
constexpr int kNovelObjectVoice = 6;
constexpr const char* kNovelColumnWidth = "143";

// A JSON object carried as text (or, leniently, as the object itself).
base::Value novelObject(const base::Value& value) {
  if (value.isDictionary()) return value;
  if (!value.isString()) return base::Value();
  base::Value parsed = base::Json::parse(value.string());
  return parsed.isDictionary() ? parsed : base::Value();
}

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

void novelCaption(base::Value& d, const std::string& text) {
  const std::string caption = CampusSingleton::removeBeginAtStr(text, kNovelCaptionCut);
  d.set("title", base::Value(caption));
  d.set("titleLines", base::Value(TMPhotoQuiltViewCell::getLableHeight(caption)));
}

// The picture height at the column's width; "100" without a usable size.
void novelSize(base::Value& d, const base::Value& h, const base::Value& w) {
  const auto size = HomeFeedCache::scaledSize(h, w);
  d.set("news_w", base::Value(size.first));
  d.set("news_h", base::Value(size.second));
}

base::Value novelNewsDisplay(const base::Value& item) {
  base::Value d = base::Value::dictionary();
  novelCopy(d, "cid", item, "cid");
  novelCopy(d, "newsId", item, "id");
  const bool small = item["sm_w"].intValue() > 285;
  novelSize(d, item[small ? "sm_h" : "md_h"], item[small ? "sm_w" : "md_w"]);
  if (item["image"].isPresent()) {
    // The address stands between the first two double quotes.
    const std::string image = item["image"].stringValue();
    const auto first = image.find('"');
    if (first != std::string::npos) {
      const auto second = image.find('"', first + 1);
      const std::string address =
          image.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
      d.set("imageURLString", base::Value(address + (small ? "_sm" : "_md")));
    }
  }
  if (item["title"].isPresent()) {
    d.set("title", item["title"]);
    const std::string cut = CampusSingleton::removeBeginAtStr(item["title"].stringValue(), kNovelCaptionCut);
    d.set("titleLines", base::Value(TMPhotoQuiltViewCell::getLableHeight(cut)));
  }
  novelCopy(d, "time", item, "time");
  novelCopy(d, "summary", item, "summary");
  novelCounts(d, item["realtimeInfo"]);
  return d;
}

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
  if (auto parts = c["content"].arrayRef()) {
    for (const auto& part : parts->items()) {
      const int type = part["type"].intValue();
      if (part["message"].isPresent() && type != kNovelPartActivity) novelCaption(d, part["message"].stringValue());
      if (!part["object_data"].isPresent()) continue;
      hasAttachment = true;
      const base::Value object = novelObject(part["object_data"]);
      const base::Value meta = novelObject(object["meta_data"]);
      const int objectType = object["type"].intValue();
      const base::Value address = object["sub_uri"].isPresent() ? object["sub_uri"] : object["uri"];
      const base::Value h = meta["thumbnailHeight"];
      const base::Value w = meta["thumbnailWidth"];
      if (objectType == kNovelObjectPicture && !pictureTaken) {
        d.set("imageURLString", address);
        novelSize(d, h.intValue() != 0 ? h : base::Value(), w);
        pictureTaken = true;
      } else if (objectType == kNovelObjectMusic || objectType == kNovelObjectVoice) {
        d.set("attachmentType", object["type"]);
      } else if (objectType == kNovelObjectVideo) {
        if (!d["imageURLString"].isPresent()) d.set("imageURLString", address);
        novelSize(d, h.intValue() != 0 && h.intValue() != -1 ? h : base::Value(), w);
        d.set("attachmentType", object["type"]);
      }
      novelCopy(d, "local_uri", object, "local_uri");
      if (type == kNovelPartLetterPaper) {
        d.set("letterPaper", object);
        d.set("displayType", part["type"]);
        d.set("object_data", part);
      }
    }
  }
  if (!hasAttachment) {
    // A text-only post shows on the default letter paper.
    const base::Value paper = base::Value::dictionary(
        {{"fontSize", base::Value("14")}, {"name", base::Value("default0")}, {"textColor", base::Value("000000")}});
    d.set("letterPaper", paper);
    d.set("displayType", base::Value("28"));
    d.set("object_data", base::Value::dictionary(
                             {{"type", base::Value("28")}, {"object_data", base::Value(base::Json::write(paper))}}));
  }
  return d;
}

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
    news->novelSpaceDic = s;
  } else {
    news->cid = d["cid"].stringValue();
  }
  news->title = d["title"].stringValue();
  news->time = d["time"].stringValue();
  news->titleHeight = d["titleLines"].intValue();
  news->image = news->imageURL = d["imageURLString"].stringValue();
  if (d["local_uri"].isString() && !d["local_uri"].string().empty()) news->localURL = d["local_uri"].string();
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

// ---- the page file read straight from its parsed text -------------------------------------
//
// A page file is read on every visit and every load-more, for every item, while only a tapped
// item needs its post as a value: the display keys are taken from simdjson's document as the
// record reader above takes them from the record, and each post stays in the file's text until
// it is asked for (NovelFilePosts). The answers are those of parseNovelNewsData over
// base::Json::parse of the same text; a text simdjson refuses takes that road itself, which also
// reads integers beyond 64 bits.

namespace dom = simdjson::dom;

// Keeps the parser's buffers between files; one grown for a large file is dropped after it.
constexpr std::size_t kNovelKeepParser = 2u << 20;

dom::parser& novelParser() {
  thread_local dom::parser parser;
  return parser;
}

// A scalar of the document as the record reader sees it (a nil or null one as nil); containers
// are present but read as no scalar.
base::Value novelScalar(dom::element e) {
  switch (e.type()) {
    case dom::element_type::STRING: return base::Value(std::string_view(e.get_string().value_unsafe()));
    case dom::element_type::INT64: return base::Value(static_cast<long long>(e.get_int64().value_unsafe()));
    // As in base::Json: an integer beyond int64 reads as a double.
    case dom::element_type::UINT64: return base::Value(static_cast<double>(e.get_uint64().value_unsafe()));
    case dom::element_type::DOUBLE: return base::Value(e.get_double().value_unsafe());
    case dom::element_type::BOOL: return base::Value(e.get_bool().value_unsafe());
    default: return base::Value();
  }
}

// A member found in an object: `e` is valid only when `found`.
struct NovelMember {
  dom::element e;
  bool found = false;

  bool isPresent() const { return found && e.type() != dom::element_type::NULL_VALUE; }
  bool isObject() const { return found && e.type() == dom::element_type::OBJECT; }
  std::string stringValue() const {
    if (!found) return {};
    if (e.type() == dom::element_type::STRING) return std::string(e.get_string().value_unsafe());
    return novelScalar(e).stringValue();
  }
  int intValue() const { return found ? novelScalar(e).intValue() : 0; }
};

// The last member named `key` (a repeated key keeps its last value, as in base::Json).
NovelMember novelMember(dom::element object, std::string_view key) {
  NovelMember out;
  if (object.type() != dom::element_type::OBJECT) return out;
  for (const dom::key_value_pair field : dom::object(object.get_object().value_unsafe())) {
    if (field.key == key) out = {field.value, true};
  }
  return out;
}

// The display keys a record item is read from.
enum NovelKey : std::uint8_t {
  kNewsId, kDisplayType, kObjectData, kAttachmentType, kCid, kAvatar, kName, kPublisher, kTime,
  kTitle, kTitleLines, kImageURL, kLocalURI, kNewsH, kNewsW, kSummary, kCommendations, kComments,
  kShares, kNovelKeys
};

constexpr std::pair<std::string_view, NovelKey> kNovelKeyNames[] = {
    {"newsId", kNewsId}, {"displayType", kDisplayType}, {"object_data", kObjectData},
    {"attachmentType", kAttachmentType}, {"cid", kCid}, {"avatar", kAvatar}, {"name", kName},
    {"publisher", kPublisher}, {"time", kTime}, {"title", kTitle}, {"titleLines", kTitleLines},
    {"imageURLString", kImageURL}, {"local_uri", kLocalURI}, {"news_h", kNewsH},
    {"news_w", kNewsW}, {"summary", kSummary}, {"commendationCount", kCommendations},
    {"commentCount", kComments}, {"shareCount", kShares}};

// Looked up by length and last letter first: a record item has some fifteen display keys, and
// this runs for each.
NovelKey novelKey(std::string_view key) {
  if (key.empty()) return kNovelKeys;
  const char last = key.back();
  for (const auto& [name, k] : kNovelKeyNames)
    if (name.size() == key.size() && name.back() == last && name == key) return k;
  return kNovelKeys;
}

// The posts of one page file, kept as its text and read as values the first time any of them is
// asked for; one parse serves every item of the file. A place is an item's position in its
// list, doubled, plus 1 for the "news" list.
class NovelFilePosts : public News::PostSource {
 public:
  // The file's text, once its items have been read from it.
  void keep(std::string text) { text_ = std::move(text); }

  static std::uint32_t placeOf(std::size_t index, bool news) {
    return static_cast<std::uint32_t>(index * 2 + (news ? 1 : 0));
  }

  base::Value post(std::uint32_t place) const override {
    if (!parsed_) {
      record_ = base::Json::parse(text_);
      parsed_ = true;
      std::string().swap(text_);
    }
    return record_[(place & 1) != 0 ? "news" : "campusSpaceMessage"][static_cast<std::size_t>(place / 2)]["CampusSpace"];
  }

 private:
  mutable std::string text_;
  mutable base::Value record_;
  mutable bool parsed_ = false;
};

// The papers of one file's letter-paper posts: most carry the same paper text, which is read
// once; every item still gets a paper of its own.
class NovelPapers {
 public:
  std::shared_ptr<DMLetterPager> paperFor(const std::string& text) {
    if (!last_ || text != lastText_) {
      last_ = DMLetterPager::convertJson(text);
      lastText_ = text;
      return last_;
    }
    auto paper = base::make<DMLetterPager>();
    paper->name = last_->name;
    paper->fontsize = last_->fontsize;
    paper->colorvalue = last_->colorvalue;
    return paper;
  }

 private:
  std::string lastText_;
  std::shared_ptr<DMLetterPager> last_;
};

// The few keys of a post the record reader takes from it, in one pass (a repeated key keeps its
// last value).
struct NovelPostKeys {
  NovelMember messageType;
  NovelMember spaceType;
  NovelMember content;
  NovelMember owner;

  explicit NovelPostKeys(const NovelMember& post) {
    if (!post.isObject()) return;
    for (const dom::key_value_pair field : dom::object(post.e.get_object().value_unsafe())) {
      if (field.key == "message_type") messageType = {field.value, true};
      else if (field.key == "space_type") spaceType = {field.value, true};
      else if (field.key == "content") content = {field.value, true};
      else if (field.key == "owner") owner = {field.value, true};
    }
  }
};

std::shared_ptr<News> novelRecordFromDocument(dom::element wrapper, const std::shared_ptr<NovelFilePosts>& posts,
                                              std::uint32_t place, NovelPapers& papers) {
  NovelMember display;
  NovelMember s;
  if (wrapper.type() == dom::element_type::OBJECT) {
    for (const dom::key_value_pair field : dom::object(wrapper.get_object().value_unsafe())) {
      if (field.key == "DispalyData") display = {field.value, true};
      else if (field.key == "CampusSpace") s = {field.value, true};
    }
  }
  if (!display.isObject()) return nullptr;
  NovelMember d[kNovelKeys];
  for (const dom::key_value_pair field : dom::object(display.e.get_object().value_unsafe())) {
    const NovelKey k = novelKey(field.key);
    if (k != kNovelKeys) d[k] = {field.value, true};
  }
  auto news = base::make<News>();
  news->newsId = d[kNewsId].stringValue();
  if (d[kDisplayType].intValue() == News::kLetterPaperDisplay) {
    const NovelMember paper = d[kObjectData].isObject() ? novelMember(d[kObjectData].e, "object_data") : NovelMember();
    news->letterPaper = papers.paperFor(paper.stringValue());
  }
  if (d[kAttachmentType].isPresent()) news->attachmentType = d[kAttachmentType].stringValue();
  if (d[kDisplayType].isPresent()) news->disPlayType = d[kDisplayType].intValue();
  const NovelPostKeys post(s);
  if (!d[kCid].isPresent()) {
    news->message_type = post.messageType.stringValue();
    news->space_type = post.spaceType.stringValue();
    news->newerFlag = post.content.isObject() ? novelMember(post.content.e, "flag").stringValue() : std::string();
    news->isQingAoZone = false;
    auto c = base::make<CampusSpaceContent>();
    c->avatar = d[kAvatar].stringValue();
    c->name = d[kName].stringValue();
    c->publisher = d[kPublisher].stringValue();
    c->time = d[kTime].stringValue();
    news->spaceContent = std::move(c);
    if (s.found) news->novelSpaceDic.setSource(posts, place);
  } else {
    news->cid = d[kCid].stringValue();
  }
  news->title = d[kTitle].stringValue();
  news->time = d[kTime].stringValue();
  news->titleHeight = d[kTitleLines].intValue();
  news->imageURL = d[kImageURL].stringValue();
  news->image = news->imageURL;
  if (d[kLocalURI].found && d[kLocalURI].e.type() == dom::element_type::STRING &&
      !d[kLocalURI].e.get_string().value_unsafe().empty())
    news->localURL = d[kLocalURI].stringValue();
  news->md_h = d[kNewsH].stringValue();
  news->sm_h = news->md_h;
  news->md_w = d[kNewsW].stringValue();
  news->sm_w = news->md_w;
  news->summary = d[kSummary].stringValue();
  auto counts = base::make<RealTimeInfo>();
  counts->commendation_count = d[kCommendations].stringValue();
  counts->comment_count = d[kComments].stringValue();
  counts->share_count = d[kShares].stringValue();
  news->realtimeInfo = std::move(counts);
  news->owner = post.owner.stringValue();
  return news;
}

// The items of a page file's text, read from simdjson's document; false when simdjson refuses
// the text (the caller then reads it through base::Json).
bool novelItemsFromDocument(std::string& text, std::vector<std::shared_ptr<News>>& items, std::string* before) {
  dom::parser& parser = novelParser();
  dom::element root;
  bool read = false;
  {
    const simdjson::padded_string padded(text);
    read = parser.parse(padded).get(root) == simdjson::SUCCESS;
  }
  if (read && root.type() == dom::element_type::OBJECT) {
    NovelMember lists[2];
    NovelMember mark;
    for (const dom::key_value_pair field : dom::object(root.get_object().value_unsafe())) {
      if (field.key == "campusSpaceMessage") lists[0] = {field.value, true};
      else if (field.key == "news") lists[1] = {field.value, true};
      else if (field.key == "before") mark = {field.value, true};
    }
    if (before != nullptr && mark.isPresent()) *before = mark.stringValue();
    std::shared_ptr<NovelFilePosts> posts;
    NovelPapers papers;
    std::size_t count = 0;
    for (const NovelMember& list : lists)
      if (list.found && list.e.type() == dom::element_type::ARRAY) count += list.e.get_array().value_unsafe().size();
    items.reserve(items.size() + count);
    for (int list = 0; list < 2; ++list) {
      if (!lists[list].found || lists[list].e.type() != dom::element_type::ARRAY) continue;
      if (!posts) posts = std::make_shared<NovelFilePosts>();
      const dom::array wrappers = lists[list].e.get_array().value_unsafe();
      std::size_t index = 0;
      for (const dom::element wrapper : wrappers) {
        if (auto item = novelRecordFromDocument(wrapper, posts, NovelFilePosts::placeOf(index, list == 1), papers))
          items.push_back(std::move(item));
        ++index;
      }
    }
    // The text stays only for the posts that may be read from it.
    if (posts) posts->keep(std::move(text));
  }
  if (parser.capacity() > kNovelKeepParser) parser = dom::parser();
  return read;
}

}  // namespace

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
  const base::Value record = parserUIStruct(part);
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
    const auto dir = PersistentDirectory::pathWithSubpath(subpath_, PersistentDirectory::kLibrary);
    if (!dir) return false;
    readFolder_ = *dir;
    readFolderOf_ = subpath_;
  }
  auto bytes = pagefiles::read(readFolder_, number);
  if (!bytes) return false;
  // The next older page is the one after this file's, whether it came from the server now or
  // from an earlier visit.
  auto items = parseNovelNewsText(std::move(*bytes), &beforeTime_);
  into.insert(into.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  return true;
}

void NovelNewsPageCache::deleteOldData() const {
  const std::string dir = folder();
  pagefiles::deleteAll(dir);
}

base::Value NovelNewsPageCache::parserUIStruct(const base::Value& part) {
  if (!part.isDictionary()) return base::Value();
  base::Value record = part.copy();
  noMoreData_ = !part["before"].isPresent();
  if (!noMoreData_) beforeTime_ = part["before"].stringValue();
  const auto wrap = [](const base::Value& list, base::Value (*display)(const base::Value&)) {
    base::Value out = base::Value::array();
    if (auto items = list.arrayRef())
      for (const auto& item : items->items())
        if (item.isDictionary())
          out.append(base::Value::dictionary({{"CampusSpace", item}, {"DispalyData", display(item)}}));
    return out;
  };
  const base::Value news = wrap(part["news"], novelNewsDisplay);
  const base::Value posts =
      wrap(part["campusSpaceMessage"].isPresent() ? part["campusSpaceMessage"] : part["messages"], novelPostDisplay);
  if (news.count() > 0) record.set("news", news);
  if (posts.count() > 0) record.set("campusSpaceMessage", posts);
  return record;
}

std::vector<std::shared_ptr<News>> NovelNewsPageCache::parseNovelNewsData(const base::Value& record) {
  std::vector<std::shared_ptr<News>> items;
  for (const char* key : {"campusSpaceMessage", "news"})
    if (auto list = record[key].arrayRef())
      for (const auto& wrapper : list->items())
        if (auto item = novelRecord(wrapper)) items.push_back(std::move(item));
  sortNewestFirst(items);
  return items;
}

std::vector<std::shared_ptr<News>> NovelNewsPageCache::parseNovelNewsText(std::string text, std::string* before) {
  std::vector<std::shared_ptr<News>> items;
  if (novelItemsFromDocument(text, items, before)) {
    sortNewestFirst(items);
    return items;
  }
  const base::Value record = base::Json::parse(text);
  if (!record.isDictionary()) return items;
  if (before != nullptr && record["before"].isPresent()) *before = record["before"].stringValue();
  return parseNovelNewsData(record);
}

void NovelNewsPageCache::sortNewestFirst(std::vector<std::shared_ptr<News>>& items) {
  // A time that is no number sorts as 0, so the order stays strict. Each time is read once.
  std::vector<std::pair<double, std::shared_ptr<News>>> keyed;
  keyed.reserve(items.size());
  for (auto& item : items) {
    const double t = base::Value(item->time).doubleValue();
    keyed.emplace_back(std::isfinite(t) ? t : 0.0, std::move(item));
  }
  const auto newer = [](const auto& a, const auto& b) { return a.first > b.first; };
  if (!std::is_sorted(keyed.begin(), keyed.end(), newer)) std::stable_sort(keyed.begin(), keyed.end(), newer);
  for (std::size_t i = 0; i < keyed.size(); ++i) items[i] = std::move(keyed[i].second);
}
