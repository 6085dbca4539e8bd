/*
 * Turns a feed reply into a page file whose items already carry what a tile shows, and turns such
 * files back into News records. On saving, parserUIStruct wraps each item under "CampusSpace"
 * beside a display record under "DispalyData"; on reading, pagefiletext does the work, or
 * parseNovelNewsData and recordOf if it cannot. Those keys must be spelled alike on both sides.
 * Captions are measured while saving, so that reading can reuse the heights, and beforeTime_ is
 * updated on both roads. parsePersonSpaceData skips the file and builds a record straight from a
 * post.
 */
#include "UI/Main/Controller/HomeFeedCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <simdjson.h>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PageFiles.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Main/Controller/PageFileText.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

namespace {

constexpr int kCaptionCut = 100;
constexpr int kDuelMessageType = 4000;
constexpr int kHandHoldingMessageType = 13;
constexpr int kPartText = 0;
constexpr int kPartDuelUser = 25;
constexpr int kPartLetterPaper = 28;
constexpr int kPartChannel = 29;
constexpr int kPartTitledObject = 33;
constexpr int kPartCaptionIsText = 53;
constexpr int kPartActivity = 56;
constexpr int kPartFile = 7;
constexpr int kObjectPicture = 3;
constexpr int kObjectMusic = 4;
constexpr int kObjectVideo = 5;
constexpr int kObjectVoice = 6;
// Compared with the height after scaling to the tile's width, or with the source height when the
// thumbnail's size is not known.
constexpr int kLongPictureHeight = 1000;

// A JSON object carried as text (or, leniently, as the object itself).
base::Value decoded(const base::Value& value) {
  // The result is either a dictionary or an absent value, so text that does not parse and text
  // that holds a list look the same to callers.
  if (value.isDictionary()) return value;
  if (!value.isString()) return base::Value();
  base::Value parsed = base::Json::parse(value.string());
  return parsed.isDictionary() ? parsed : base::Value();
}

// The few members of a carried JSON object that a tile reads, taken from simdjson's parse of
// its text without building the whole object: every post carries two or three such texts, and
// a tree for each cost twice the parse. Each member reads as it would in the object parsed by
// base::Json (a repeated key keeps its last value, null stays null); an absent one is nil.
// False when the text is not for this road (it does not parse, or a member asked for is itself
// a list or an object, or it is longer than a carried object is, which would leave the thread's
// parser grown): the caller reads the object the base::Value way.
constexpr std::size_t kCarriedTextMost = 16 * 1024;

template <std::size_t N>
bool readCarried(std::string_view text, const std::array<std::string_view, N>& keys,
                 std::array<base::Value, N>& members) {
  namespace dom = simdjson::dom;
  if (text.size() > kCarriedTextMost) return false;
  struct Reader {
    dom::parser parser;
    std::string buffer;  // the text with simdjson's padding after it
  };
  // One parser for each thread needs no lock and keeps its memory between posts. The elements
  // below point into its document and hold only until the next parse on this thread, so nothing
  // may keep them longer.
  thread_local Reader reader;
  // The parse is told not to make a padded copy of its own (the `false`), so simdjson may read
  // past the end of the text by its padding. The room is reserved before the assignment, which
  // leaves the capacity in place.
  reader.buffer.reserve(text.size() + simdjson::SIMDJSON_PADDING);
  reader.buffer.assign(text);
  dom::element root;
  if (reader.parser.parse(reader.buffer.data(), reader.buffer.size(), false).get(root) != simdjson::SUCCESS)
    return false;
  if (root.type() != dom::element_type::OBJECT) return true;  // no dictionary: every member nil
  std::array<dom::element, N> found;
  // A default-made element has no document behind it; `has` records which ones were really found,
  // and has to be checked before an element's type is read.
  std::array<bool, N> has{};
  // The walk goes on after a match so that a later duplicate overwrites the earlier one:
  // {"uri":"a","uri":"b"} yields "b".
  for (const dom::key_value_pair field : dom::object(root.get_object().value_unsafe())) {
    for (std::size_t k = 0; k < N; ++k) {
      if (field.key == keys[k]) {
        found[k] = field.value;
        has[k] = true;
      }
    }
  }
  for (std::size_t k = 0; k < N; ++k) {
    if (!has[k]) continue;
    const dom::element e = found[k];
    switch (e.type()) {
      case dom::element_type::STRING: members[k] = base::Value(std::string_view(e.get_string().value_unsafe())); break;
      case dom::element_type::INT64: members[k] = base::Value(static_cast<long long>(e.get_int64().value_unsafe())); break;
      // As in base::Json: an integer beyond int64 reads as a double.
      case dom::element_type::UINT64: members[k] = base::Value(static_cast<double>(e.get_uint64().value_unsafe())); break;
      case dom::element_type::DOUBLE: members[k] = base::Value(e.get_double().value_unsafe()); break;
      case dom::element_type::BOOL: members[k] = base::Value(e.get_bool().value_unsafe()); break;
      case dom::element_type::NULL_VALUE: members[k] = base::Value::null(); break;
      default: return false;
    }
  }
  return true;
}

// The members `keys` of a JSON object carried as text (or, leniently, as the object itself).
template <std::size_t N>
std::array<base::Value, N> carriedMembers(const base::Value& value, const std::array<std::string_view, N>& keys) {
  std::array<base::Value, N> members;
  if (value.isString() && readCarried(value.stringView(), keys, members)) return members;
  // readCarried may have filled some members before it met one it could not take, so they are
  // wiped before the slower road begins.
  members = {};
  const base::Value object = decoded(value);
  for (std::size_t k = 0; k < N; ++k) members[k] = object[keys[k]];
  return members;
}

// A page rewritten on every refresh brings mostly the same titles back, and laying a text out
// is the dearest part of a tile: each distinct text is measured once while the same measurer
// stays current (a new one, as tests set, starts afresh). Bounded; emptied when full.
constexpr std::size_t kMeasuredKept = 4096;

// Looks the height up under the lock, measures without it, then stores the result under the lock
// again. Other threads are not held up by a slow layout; at worst two of them measure the same
// text and the first stored height stays.
std::int32_t measured(const std::string& text) {
  struct Memo {
    std::mutex mutex;
    std::weak_ptr<gfx::TextMeasurer> measurer;
    std::unordered_map<std::string, std::int32_t> heights;
  };
  static Memo* memo = new Memo();  // never destroyed: measuring may happen during exit
  if (text.empty()) return TMPhotoQuiltViewCell::getLableHeight(text);
  const std::shared_ptr<gfx::TextMeasurer> current = gfx::TextMeasurer::currentShared();
  {
    std::lock_guard<std::mutex> guard(memo->mutex);
    // A weak pointer is compared rather than a bare address: once the old measurer is gone it
    // locks to null, so a new one that happens to get the same address is not taken for it.
    if (memo->measurer.lock() != current) {
      memo->heights.clear();
      memo->measurer = current;
    } else if (const auto kept = memo->heights.find(text); kept != memo->heights.end()) {
      return kept->second;
    }
  }
  const std::int32_t height = TMPhotoQuiltViewCell::getLableHeight(text);
  std::lock_guard<std::mutex> guard(memo->mutex);
  // The measurer may have been replaced while the text was being laid out; the height is then
  // returned but not kept, so that it does not mix with those of the new one.
  if (memo->measurer.lock() == current) {
    if (memo->heights.size() >= kMeasuredKept) memo->heights.clear();
    memo->heights.emplace(text, height);
  }
  return height;
}

// The caption of a tile: the text after a leading @-mention, at most 100 characters.
std::string cut(const std::string& text) {
  return CampusSingleton::removeBeginAtStr(text, kCaptionCut);
}

// The tile's title and the text its height is measured from. A post may retitle its tile more
// than once: only the text that stays is measured (see displayOfPost), so the height is a
// placeholder until then.
void setCaption(base::Value& display, base::Value caption, std::string measureText,
                std::optional<std::string>& toMeasure) {
  display.set("title", std::move(caption));
  display.set("titleLines", base::Value(0));
  toMeasure = std::move(measureText);
}

// An absent source leaves the target key untouched instead of writing an empty value, so later
// isPresent tests on the display record still tell what the item really had.
void copyIfPresent(base::Value& to, std::string_view toKey, const base::Value& from,
                   std::string_view fromKey) {
  base::Value value = from[fromKey];
  if (value.isPresent()) to.set(toKey, std::move(value));
}

// The pair is width first, height second, as scaledSize returns it, although scaledSize takes the
// height first.
void setSize(base::Value& display, std::pair<std::string, std::string> size) {
  display.set("news_w", base::Value(std::move(size.first)));
  display.set("news_h", base::Value(std::move(size.second)));
}

// A new display record, with room for the keys a tile's record mostly has.
base::Value newDisplay() {
  base::Value d = base::Value::dictionary();
  d.dictionaryRef()->reserve(16);
  return d;
}

// The names change here from the server's underscores to the display record's own, which
// readCommon looks up. Without realtime data no count is written.
void copyCounts(base::Value& display, const base::Value& realtime) {
  if (!realtime.isPresent()) return;
  copyIfPresent(display, "commendationCount", realtime, "commendation_count");
  copyIfPresent(display, "commentCount", realtime, "comment_count");
  copyIfPresent(display, "shareCount", realtime, "share_count");
}

base::Value displayOfNews(const base::Value& item) {
  base::Value d = newDisplay();
  // This key later marks the record as news: recordOf takes an item with a cid as news and one
  // without as a post.
  copyIfPresent(d, "cid", item, "cid");
  copyIfPresent(d, "newsId", item, "id");
  std::string suffix;
  // Size and address suffix are chosen together so that the tile has the shape of the picture it
  // loads. A small picture 200 wide takes the md size and "_md"; one of 286 or more keeps the sm
  // size and "_sm".
  if (item["sm_w"].intValue() < 286) {
    setSize(d, HomeFeedCache::scaledSize(item["md_h"], item["md_w"]));
    suffix = "_md";
  } else {
    setSize(d, HomeFeedCache::scaledSize(item["sm_h"], item["sm_w"]));
    suffix = "_sm";
  }
  if (item["image"].isPresent()) {
    // The address stands between the first two double quotes of the text.
    const std::string image = item["image"].stringValue();
    // For the text <img src="a.jpg"> and the small size the address becomes a.jpg_sm. Without a
    // closing quote the rest of the text is used, and without any quote no address is set.
    const auto first = image.find('"');
    if (first != std::string::npos) {
      const auto second = image.find('"', first + 1);
      const std::string address = image.substr(
          first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
      d.set("imageURLString", base::Value(address + suffix));
    }
  }
  copyCounts(d, item["realtimeInfo"]);
  if (item["title"].isPresent()) {
    const std::string title = item["title"].stringValue();
    d.set("title", item["title"]);
    // Despite its name the key holds the caption's measured height, which readCommon puts into
    // titleHeight. The whole title is stored, but only its cut form is measured.
    d.set("titleLines", base::Value(measured(cut(title))));
  }
  copyIfPresent(d, "time", item, "time");
  copyIfPresent(d, "summary", item, "summary");
  return d;
}

// `lastTextTitles`: every part with a text retitles the tile (the ball page's rule); otherwise
// the first text that may give a title keeps it.
base::Value displayOfPost(const base::Value& post, bool lastTextTitles) {
  base::Value d = newDisplay();
  const base::Value c = post["content"];
  copyIfPresent(d, "avatar", c, "avatar");
  copyCounts(d, post["realtimeInfo"]);
  copyIfPresent(d, "newsId", post, "message");
  copyIfPresent(d, "time", c, "time");
  copyIfPresent(d, "name", c, "name");
  copyIfPresent(d, "publisher", c, "publisher");

  const int messageType = post["message_type"].intValue();
  const bool duel = messageType == kDuelMessageType;
  const base::Value parts = c["content"];
  std::string duelId;
  bool hasDuelId = false;
  // The first duel-user part names the user whose text and picture lead the tile. This has to be
  // known before the main loop, since parts that stand earlier in the list are compared with it
  // too.
  if (duel) {
    if (auto list = parts.arrayRef()) {
      for (const auto& part : list->items()) {
        if (part["type"].intValue() == kPartDuelUser) {
          duelId = part["item"].stringValue();
          hasDuelId = true;
          break;
        }
      }
    }
  }
  const std::string publisher = c["publisher"].stringValue();

  // These flags carry over from part to part, so the order of the parts decides which picture and
  // which caption stay.
  bool ownerPictureTaken = false;
  bool duelPictureTaken = false;
  bool captionIsText = false;
  bool hasPlainText = false;
  std::string plainText;
  std::optional<std::string> toMeasure;
  auto list = parts.arrayRef();
  if (!list) return d;
  for (const auto& part : list->items()) {
    const int type = part["type"].intValue();
    if (const base::Value text = part["message"]; text.isPresent()) {
      const std::string message = text.stringValue();
      const std::string item = part["item"].stringValue();
      // Whether this text may title the tile. In a hand-holding post a part whose item is the
      // publisher may, whatever its type; in a duel a part of anyone but the duel user may not;
      // otherwise all but activity parts may. With duel user "7", a text whose item is "9" is
      // passed over.
      bool gives = false;
      if (part["item"].isPresent() && item == publisher &&
          messageType == kHandHoldingMessageType) {
        gives = true;
      } else if (duel && item != duelId) {
        gives = false;
      } else {
        gives = type != kPartActivity;
      }
      if (lastTextTitles || (gives && !d["title"].isPresent())) {
        const std::string caption = cut(message);
        setCaption(d, base::Value(caption), caption, toMeasure);
      }
      if (type == kPartText) {
        plainText = message;
        hasPlainText = true;
      }
      if (type == kPartCaptionIsText) captionIsText = true;
    }
    // Once a type 53 text and a plain text have both been seen, in either order, the latest plain
    // text becomes the title, uncut. The test runs again for each later part, so it also overrides
    // a caption set just above.
    if (captionIsText && hasPlainText) setCaption(d, base::Value(plainText), plainText, toMeasure);
    if (type == kPartChannel) {
      // The default size is used for a channel, and the whole part is kept: recordOf recognises
      // the channel by the part's type, and readChannel decodes the object carried inside it.
      d.set("news_h", base::Value(HomeFeedCache::kDefaultHeight));
      d.set("news_w", base::Value(HomeFeedCache::kDefaultWidth));
      d.set("attachmentType", part["type"]);
      d.set("object_data", part);
    }
    const base::Value objectData = part["object_data"];
    if (!objectData.isPresent()) continue;
    // The carried object is read once, for the members a tile takes (a letter paper keeps it
    // whole); its picture sizes, carried as a text of their own inside it, only for a picture or
    // a video.
    enum { kType, kUserId, kSubUri, kUri, kLocalUri, kMetaData, kHeight, kWidth, kTitle, kCover };
    static constexpr std::array<std::string_view, 10> kObjectKeys = {
        "type", "user_id", "sub_uri", "uri", "local_uri", "meta_data", "height", "width", "title", "cover"};
    const auto object = carriedMembers(objectData, kObjectKeys);
    const int objectType = object[kType].intValue();
    // The sub_uri is preferred, and the plain uri serves only when there is none.
    const auto address = [&object] { return object[kSubUri].isPresent() ? object[kSubUri] : object[kUri]; };
    enum { kThumbnailHeight, kThumbnailWidth, kSourceHeight };
    static constexpr std::array<std::string_view, 3> kMetaKeys = {"thumbnailHeight", "thumbnailWidth", "srcHeight"};
    const auto metaOf = [&object] { return carriedMembers(object[kMetaData], kMetaKeys); };
    if (objectType == kObjectPicture) {
      // In a duel, pictures are sorted by their user: the duel user's goes to imageURLString, the
      // other side's to pkChallengerImgURLString. Outside a duel this is false and the picture
      // goes to imageURLString.
      const bool duelUsers = duel && hasDuelId && object[kUserId].stringValue() == duelId;
      // One picture is taken for each side. With duel user "7" and pictures by "7", "9" and "7",
      // the first two are used and the third is skipped, along with everything else in its part.
      if (duelUsers ? duelPictureTaken : ownerPictureTaken) continue;
      d.set(duel && !duelUsers ? "pkChallengerImgURLString" : "imageURLString", address());
      // The duel user's picture has the last word on the tile's size: if the other side's comes
      // first its size is overwritten, and if it comes second it no longer changes anything.
      if (!duelPictureTaken) {
        const auto meta = metaOf();
        if (meta[kThumbnailHeight].intValue() != 0 && meta[kThumbnailWidth].isPresent()) {
          const auto size = HomeFeedCache::scaledSize(meta[kThumbnailHeight], meta[kThumbnailWidth]);
          setSize(d, size);
          // The scaled height decides: a thumbnail 800 high and 100 wide scales to 1144, over
          // 1000, and counts as long.
          d.set("news_long_pic",
                base::Value(base::Value(size.second).intValue() > kLongPictureHeight ? "1" : "0"));
        } else {
          setSize(d, HomeFeedCache::scaledSize(base::Value(), base::Value()));
          // Without a thumbnail size the unscaled source height is the only hint, and it does not
          // replace a verdict reached from an earlier picture.
          if (!d["news_long_pic"].isPresent())
            d.set("news_long_pic",
                  base::Value(meta[kSourceHeight].intValue() > kLongPictureHeight ? "1" : "0"));
        }
      }
      (duelUsers ? duelPictureTaken : ownerPictureTaken) = true;
    } else if (objectType == kObjectMusic || objectType == kObjectVoice) {
      d.set("attachmentType", object[kType]);
    } else if (objectType == kObjectVideo) {
      // A picture found earlier keeps its place; the video's own address only fills a gap.
      if (!d["imageURLString"].isPresent()) d.set("imageURLString", address());
      const auto meta = metaOf();
      const int height = meta[kThumbnailHeight].intValue();
      // A height of 0 or -1 is taken as unknown and leads to the default size.
      if (meta[kThumbnailHeight].isPresent() && height != 0 && height != -1 &&
          meta[kThumbnailWidth].isPresent()) {
        setSize(d, HomeFeedCache::scaledSize(meta[kThumbnailHeight], meta[kThumbnailWidth]));
      } else {
        setSize(d, HomeFeedCache::scaledSize(base::Value(), base::Value()));
      }
      d.set("attachmentType", object[kType]);
    }
    if (object[kLocalUri].isPresent()) d.set("local_uri", object[kLocalUri]);
    if (type == kPartLetterPaper) {
      // The letter paper keeps its object whole. The displayType set next is what makes recordOf
      // read the object_data of the kept part as a letter.
      d.set("letterPaper", decoded(objectData));
      d.set("displayType", part["type"]);
      d.set("object_data", part);
    } else if (type == kPartTitledObject) {
      // A titled object brings its own size, title and cover, and each one that is present
      // replaces what earlier parts had set. The title is stored whole while only its cut form is
      // measured.
      if (object[kHeight].intValue() != 0 && object[kWidth].isPresent()) {
        setSize(d, HomeFeedCache::scaledSize(object[kHeight], object[kWidth]));
      } else {
        setSize(d, HomeFeedCache::scaledSize(base::Value(), base::Value()));
      }
      if (object[kTitle].isPresent()) {
        const base::Value title = object[kTitle];
        setCaption(d, title, cut(title.stringValue()), toMeasure);
      }
      if (object[kCover].isPresent()) d.set("imageURLString", object[kCover]);
    }
  }
  // Replaces the 0 that setCaption left. A post whose parts gave no caption has nothing to measure
  // and gets no height.
  if (toMeasure) d.set("titleLines", base::Value(measured(*toMeasure)));
  copyIfPresent(d, "flag", c, "flag");
  return d;
}

std::shared_ptr<RealTimeInfo> countsOf(const base::Value& commendation, const base::Value& comment,
                                       const base::Value& share) {
  auto info = base::make<RealTimeInfo>();
  info->commendation_count = commendation.stringValue();
  info->comment_count = comment.stringValue();
  info->share_count = share.stringValue();
  return info;
}

// The fields every record of a page file takes from its display keys.
void readCommon(News& news, const base::Value& d, const base::Value& s) {
  news.isLongPic = d["news_long_pic"].stringValue() == "1";
  news.time = d["time"].stringValue();
  news.titleHeight = d["titleLines"].intValue();
  news.imageURL = d["imageURLString"].stringValue();
  // The call takes no argument, so the address has to be in imageURL before it.
  news.setImageFromURL();
  if (d["local_uri"].isString() && !d["local_uri"].string().empty())
    news.setLocalURL(d["local_uri"].string());
  news.setPkChallengerImgURLString(d["pkChallengerImgURLString"].stringValue());
  // The display record holds one size, already scaled, so both the middle and the small fields get
  // it.
  news.md_h = news.sm_h = d["news_h"].stringValue();
  news.md_w = news.sm_w = d["news_w"].stringValue();
  news.summary = d["summary"].stringValue();
  news.realtimeInfo = countsOf(d["commendationCount"], d["commentCount"], d["shareCount"]);
  news.owner = s["owner"].stringValue();
}

// A channel post: the tile shows the channel and its first programme.
void readChannel(News& news, const base::Value& d, const base::Value& s) {
  auto channel = base::make<DMChannel>();
  // The outer object_data is the part kept by displayOfPost, the inner one the channel carried in
  // that part. If it cannot be decoded, the channel is converted from an empty dictionary and the
  // tile still gets a record.
  const base::Value json = decoded(d["object_data"]["object_data"]);
  channel->convertFromServiceDictionary(json.isPresent() ? json : base::Value::dictionary());
  if (auto list = json["schedule_list"].arrayRef(); list && !list->empty()) {
    std::vector<std::shared_ptr<DMSchedule>> schedules;
    for (const auto& element : list->items()) {
      auto schedule = base::make<DMSchedule>();
      schedule->convertFromServiceDictionary(element);
      auto video = base::make<DMVideo>();
      video->convertFromServiceDictionary(element["video"]);
      schedule->video = video;
      schedules.push_back(std::move(schedule));
    }
    channel->schedule_list = std::move(schedules);
  }
  news.md_h = news.sm_h = d["news_h"].stringValue();
  news.md_w = news.sm_w = d["news_w"].stringValue();
  auto content = base::make<CampusSpaceContent>();
  content->avatar = channel->cover;
  content->name = channel->channel_name;
  content->publisher = channel->channel_id;
  // Title, picture and time come from the first programme alone; a channel without programmes
  // leaves them at their defaults.
  if (!channel->schedule_list.empty()) {
    const auto& first = channel->schedule_list.front();
    content->time = first->time;
    news.time = first->time;
    if (first->video) {
      news.title = first->video->name;
      news.imageURL = first->video->cover;
      news.setImageFromURL();
    }
    auto info = base::make<RealTimeInfo>();
    // For a channel this field carries the start of the first programme as text, not a count.
    // start_time is in milliseconds, so 1500000 becomes 1500 seconds before formatting.
    info->commendation_count = base::DateFormatter::cached("MM-dd  HH:mm")
                                   ->stringFromDate(base::Value(first->start_time).doubleValue() / 1000.0);
    news.realtimeInfo = info;
  }
  news.spaceContent = content;
  // Here the field holds the channel object itself, whereas recordOf stores the post's dictionary
  // in it for other posts.
  news.novelSpaceDic = base::Value(std::static_pointer_cast<base::Object>(channel));
  news.setPkChallengerImgURLString(d["pkChallengerImgURLString"].stringValue());
  news.summary = d["summary"].stringValue();
  news.owner = s["owner"].stringValue();
  // The title comes from the programme and not from the display record, so its height was not
  // measured on saving and has to be measured here.
  news.titleHeight = measured(news.title);
}

}  // namespace

// Rebuilds one record from a wrapped item. Without a display record it returns null, which
// parseNovelNewsData leaves out of its list.
std::shared_ptr<News> HomeFeedCache::recordOf(const base::Value& wrapper) {
  const base::Value d = wrapper["DispalyData"];
  const base::Value s = wrapper["CampusSpace"];
  if (!d.isDictionary()) return nullptr;
  auto news = base::make<News>();
  news->newsId = d["newsId"].stringValue();
  if (d["displayType"].intValue() == News::kLetterPaperDisplay)
    news->letterPaper = DMLetterPager::convertJson(d["object_data"]["object_data"].stringValue());
  if (d["flag"].isPresent()) news->newerFlag = d["flag"].stringValue();
  if (d["attachmentType"].isPresent()) news->attachmentType = d["attachmentType"].stringValue();
  if (d["displayType"].isPresent()) news->disPlayType = d["displayType"].intValue();
  if (!d["cid"].isPresent()) {
    news->message_type = s["message_type"].stringValue();
    news->space_type = s["space_type"].stringValue();
    // A channel fills its record by itself and returns early; going on to readCommon would
    // overwrite the programme's time, picture and title height with display values.
    if (d["object_data"].isDictionary() && d["object_data"]["type"].intValue() == kPartChannel) {
      readChannel(*news, d, s);
      return news;
    }
    const base::Value info = s["messageInfo"]["1"];
    if (info.isPresent()) news->pk_status = info.intValue();
    auto content = base::make<CampusSpaceContent>();
    content->avatar = d["avatar"].stringValue();
    content->name = d["name"].stringValue();
    content->publisher = d["publisher"].stringValue();
    content->time = d["time"].stringValue();
    news->title = d["title"].stringValue();
    news->spaceContent = content;
    news->novelSpaceDic = s;
  } else {
    news->cid = d["cid"].stringValue();
    news->title = d["title"].stringValue();
  }
  readCommon(*news, d, s);
  return news;
}

HomeFeedCache::HomeFeedCache(int pageType) : pageType_(pageType) {}

// Scales a height to the tile's width of 143 and rounds down: height 300 and width 200 give 214.5,
// so "214". Width and height come back as text, and anything that cannot be scaled gives the
// default pair.
std::pair<std::string, std::string> HomeFeedCache::scaledSize(const base::Value& h,
                                                              const base::Value& w) {
  const std::pair<std::string, std::string> fallback{kDefaultWidth, kDefaultHeight};
  if (!h.isPresent() || !w.isPresent()) return fallback;
  const double width = w.doubleValue();
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // widths.
  if (!(width > 0)) return fallback;
  const double scaled = h.doubleValue() * 143.0 / width;
  // Converting a double that does not fit into the integer type is undefined, so infinite, NaN and
  // huge results are caught before the cast below.
  if (!std::isfinite(scaled) || scaled > 1e9) return fallback;
  // A negative size is 0, and is not converted: a huge one does not fit in an integer.
  const long long height = scaled > 0 ? static_cast<long long>(std::floor(scaled)) : 0;
  return {kDefaultWidth, std::to_string(height)};
}

// The folder depends on the user, so accounts on one device do not read each other's pages. User
// "42" gets "42/main_page/new" for the latest page, "xiu_qiu/42" for the ball page and
// "42/main_page/hot" for any other type.
std::string HomeFeedCache::folderName() const {
  const std::string user =
      base::AppFolders::safeFileName(CampusSingleton::sharedInstance()->currentUserID());
  if (pageType_ == kBallPage) return "xiu_qiu/" + user;
  return user + "/main_page/" + (pageType_ == kLatestPage ? "new" : "hot");
}

std::string HomeFeedCache::folder() const {
  return PersistentDirectory::persistentDirectory(folderName());
}

// False means that the reply held no page, there was no folder, or the write failed. The paging
// marks are taken from the reply before the write, so they have moved on even if the file was not
// written.
bool HomeFeedCache::saveToFile(const base::Value& reply, int number) {
  const base::Value page = parserUIStruct(reply);
  if (!page.isDictionary()) return false;
  const std::string dir = folder();
  if (dir.empty()) return false;
  return pagefiles::write(dir, number, page);
}

// True means that a file was found and read, not that it held records: a file without usable
// content also returns true and adds nothing. New records go behind those already in `into`.
bool HomeFeedCache::readFile(int number, std::vector<std::shared_ptr<News>>& into) {
  // The first start reads before anything was written: nothing to make for that.
  const std::string dir = PersistentDirectory::persistentDirectoryPath(folderName());
  if (dir.empty()) return false;
  pagefiles::KeptFile kept;
  auto bytes = pagefiles::read(dir, number, &kept);
  if (!bytes) return false;
  const bool ball = pageType_ == kBallPage;
  // The ball page keeps its "before" mark inside "area", the other pages at the top level. The
  // lists are named in the order parseNovelNewsData uses, so both roads give the same sequence.
  pagefiletext::Page page = ball ? pagefiletext::read(*bytes, std::move(kept), pagefiletext::Rules::Feed,
                                                      {"campusSpaceMessage", "news"}, {"area", "before"})
                                 : pagefiletext::read(*bytes, std::move(kept), pagefiletext::Rules::Feed,
                                                      {"campusSpaceMessage", "news"}, {"before"});
  if (page.parsed) {
    pagefiles::recycle(std::move(*bytes));
    // Settling comes before the append, so only this page is sorted and records from pages read
    // earlier keep their places.
    settle(page.records, page.markPresent ? std::move(page.mark) : std::string());
    into.insert(into.end(), std::make_move_iterator(page.records.begin()), std::make_move_iterator(page.records.end()));
    return true;
  }
  // Reached when the direct reader did not manage the text. The parse has to come before the
  // recycling, which gives the bytes away.
  const base::Value file = base::Json::parse(*bytes);
  pagefiles::recycle(std::move(*bytes));
  if (file.isDictionary()) {
    auto records = parseNovelNewsData(file);
    into.insert(into.end(), records.begin(), records.end());
  }
  return true;
}

void HomeFeedCache::deleteOldData() const {
  const std::string dir = folder();
  pagefiles::deleteAll(dir);
}

// Returns the page to be written, or an absent value when the reply has no page of the expected
// form. It works on a copy, so the reply keeps its own lists, and it also takes the paging marks
// along the way.
base::Value HomeFeedCache::parserUIStruct(const base::Value& reply) {
  const auto wrap = [](const base::Value& item, base::Value display) {
    auto wrapper = std::make_shared<base::ValueDictionary>();
    wrapper->reserve(2);
    wrapper->set("CampusSpace", item);
    wrapper->set("DispalyData", std::move(display));
    return base::Value(std::move(wrapper));
  };
  if (pageType_ == kBallPage) {
    if (!reply.isDictionary()) return base::Value();
    base::Value page = reply.copy();
    const base::Value area = reply["area"];
    beforeTime_ = area["before"].stringValue();
    base::Value posts = base::Value::array();
    if (auto list = area["infos"].arrayRef())
      for (const auto& item : list->items())
        if (item.isDictionary()) posts.append(wrap(item, displayOfPost(item, true)));
    // The page's posts are only those of the area, wrapped here: a list of the reply's own
    // under that key would be read back from the file as posts already wrapped.
    if (posts.count() > 0) {
      page.set("campusSpaceMessage", posts);
    } else {
      page.removeKey("campusSpaceMessage");
    }
    return page;
  }
  const base::Value homePage = reply["homePage"];
  if (!homePage.isDictionary()) return base::Value();
  base::Value page = homePage.copy();
  if (page["before"].isPresent()) beforeTime_ = page["before"].stringValue();
  if (page["after"].isPresent()) {
    afterTime_ = page["after"].stringValue();
    // The latest page also stores its mark with the user's data, where it outlives this object; on
    // the other pages it stays in afterTime_.
    if (pageType_ == kLatestPage)
      CampusSingleton::sharedInstance()->saveCurrentUserData(page["after"], "homepageNewAfter");
  }
  base::Value news = base::Value::array();
  if (auto list = page["news"].arrayRef())
    for (const auto& item : list->items())
      if (item.isDictionary()) news.append(wrap(item, displayOfNews(item)));
  base::Value posts = base::Value::array();
  if (auto list = page["campusSpaceMessage"].arrayRef())
    for (const auto& item : list->items())
      if (item.isDictionary()) posts.append(wrap(item, displayOfPost(item, false)));
  // A list is replaced only when at least one item was wrapped; otherwise the copied page keeps
  // what it had under that key.
  if (news.count() > 0) page.set("news", news);
  if (posts.count() > 0) page.set("campusSpaceMessage", posts);
  return page;
}

std::vector<std::shared_ptr<News>> HomeFeedCache::parseNovelNewsData(const base::Value& file) {
  std::vector<std::shared_ptr<News>> records;
  // Posts come before news. This order remains visible on a page that is not sorted, and between
  // records with equal times on one that is.
  for (const char* key : {"campusSpaceMessage", "news"}) {
    if (auto list = file[key].arrayRef())
      for (const auto& wrapper : list->items())
        if (auto news = recordOf(wrapper)) records.push_back(std::move(news));
  }
  settle(records, (pageType_ == kBallPage ? file["area"] : file)["before"].stringValue());
  return records;
}

// An empty page returns before the mark is touched, so beforeTime_ keeps its value. Only the
// latest and the ball page are sorted; any other type keeps the order of the file.
void HomeFeedCache::settle(std::vector<std::shared_ptr<News>>& records, std::string before) {
  if (records.empty()) return;
  if (pageType_ == kLatestPage || pageType_ == kBallPage) sortNewestFirst(records);
  beforeTime_ = std::move(before);
}

void HomeFeedCache::sortNewestFirst(std::vector<std::shared_ptr<News>>& records) {
  // Each time is read once; NaN would break the strict order the sort needs.
  std::vector<std::pair<double, std::shared_ptr<News>>> timed;
  timed.reserve(records.size());
  for (auto& record : records) {
    const double t = base::Value(record->time).doubleValue();
    // A time that reads as NaN becomes minus infinity, which places the record last. The record is
    // moved out of the list here and put back by the final loop.
    timed.emplace_back(std::isnan(t) ? -HUGE_VAL : t, std::move(record));
  }
  const auto newer = [](const auto& a, const auto& b) { return a.first > b.first; };
  // A page already in order skips the sort. The stable form keeps equal times in their sequence:
  // 5, 9, 5 becomes 9, then the first 5, then the second.
  if (!std::is_sorted(timed.begin(), timed.end(), newer)) std::stable_sort(timed.begin(), timed.end(), newer);
  for (std::size_t i = 0; i < timed.size(); ++i) records[i] = std::move(timed[i].second);
}

// Builds a record directly from a post, without a display record. Name, avatar and publisher are
// taken from the session instead of the post, so it suits only posts of the signed-in user.
std::shared_ptr<News> HomeFeedCache::parsePersonSpaceData(const base::Value& p) {
  auto news = base::make<News>();
  news->setEnterprise_id(p["enterprise_id"].stringValue());
  news->message_type = p["message_type"].stringValue();
  news->owner = p["owner"].stringValue();
  news->space_type = p["space_type"].stringValue();
  news->newsId = p["message"].stringValue();
  const base::Value info = p["messageInfo"]["1"];
  if (info.isPresent()) news->pk_status = info.intValue();
  news->novelSpaceDic = p;

  auto content = base::make<CampusSpaceContent>();
  const base::Value body = p["content"];
  content->time = body["time"].stringValue();
  content->setUpdate(body["update"].stringValue());
  base::Value detail = base::Value::array();
  std::string caption;
  std::string picture;
  bool pictureFound = false;
  if (auto parts = body["content"].arrayRef()) {
    for (const auto& part : parts->items()) {
      detail.append(part);
      const int type = part["type"].intValue();
      // Each plain text replaces the one before, so the last one becomes the title.
      if (type == kPartText && part["message"].isPresent()) caption = cut(part["message"].stringValue());
      if (type == kPartFile) {
        // The file's description is JSON carried as text, and its meta_data is a further JSON text
        // inside that, hence the two decodings. If either fails, the lookups find nothing and
        // scaledSize gives its default.
        const base::Value object = decoded(part["object_data"]);
        const base::Value meta = decoded(object["meta_data"]);
        const int objectType = object["type"].intValue();
        if (objectType == kObjectPicture || objectType == kObjectVideo) {
          const auto size = scaledSize(meta["thumbnailHeight"], meta["thumbnailWidth"]);
          news->sm_w = news->md_w = "143.0";
          news->sm_h = news->md_h = size.second;
          // The first picture or video that has a sub_uri supplies the address; later ones do not
          // replace it.
          if (!pictureFound && object["sub_uri"].isPresent()) {
            picture = object["sub_uri"].stringValue();
            pictureFound = true;
          }
        }
        if (objectType == kObjectMusic || objectType == kObjectVideo || objectType == kObjectVoice)
          news->attachmentType = base::format("%d", objectType);
        if (object["local_uri"].isString() && !object["local_uri"].string().empty())
          news->setLocalURL(object["local_uri"].string());
      } else if (type == kPartLetterPaper) {
        news->disPlayType = News::kLetterPaperDisplay;
        news->letterPaper = DMLetterPager::convertJson(part["object_data"].stringValue());
      }
    }
  }
  content->setDetailContentArr(std::move(detail));
  if (body["flag"].isPresent()) news->newerFlag = body["flag"].stringValue();

  auto session = CampusSingleton::sharedInstance();
  content->name = session->account()["name"].stringValue();
  content->avatar = session->student()["avatar"].stringValue();
  content->publisher = session->student()["user_id"].stringValue();
  news->title = caption;
  news->titleHeight = measured(caption);
  // The stored address is only the part after the host. Without a picture the field stays empty,
  // since the host alone would look like an address.
  news->imageURL = pictureFound ? base::Settings::getString("download_host") + picture : "";
  news->spaceContent = content;
  const base::Value realtime = p["realtimeInfo"];
  news->realtimeInfo = countsOf(realtime["commendation_count"], realtime["comment_count"],
                                realtime["share_count"]);
  news->time = content->time;
  return news;
}
