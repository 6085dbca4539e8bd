/*
 * Builds news lists and post pages from one seed file when the service is constructed, then
 * answers paged GET requests from them. The lists and pages hold ids rather than content: a
 * request resolves each id from the stored posts or through the hooks, so counters are read for
 * the user who asks, and an id that a hook does not answer with a dictionary drops out of the
 * reply. News content is gathered separately and handed out through newsItems(). Lists and pages
 * are read without a lock, while the label settings that users save during the run stay under
 * mutex_.
 */
#include "tools/demo-server/NewsTrendingService.h"

#include <algorithm>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"

namespace demo {

namespace news_trending_service {
namespace {

constexpr long long kPostStep = 10 * 60 * 1000;  // between two posts of a page
constexpr long long kNewsStep = 30 * 60 * 1000;  // between two news items of a list
// Has to stay below 1000, like the other per-page count: a post's id is 9000000 + 1000 * page +
// index, so index 1001 of page 3 would get 9004001, the id of index 1 on page 4.
constexpr int kPostsPerKind = 45;                // a creation page of 30, then 15 older
constexpr int kPostsPerTopic = 25;               // a page of 20, then 5 older
constexpr std::size_t kMaxLimit = 50;
constexpr std::size_t kMaxLabels = 100;


DemoReply trendingReply(base::Value reply) {
  reply.set("status", base::Value("0"));
  return DemoReply::json(base::Json::write(reply));
}

// Wraps around the list: with 8 entries, index 9 gives entry 1. A caller that counts from 1 passes
// i - 1 to begin at the first entry. An empty list gives a nil value, which also avoids a
// remainder by zero.
base::Value pick(const base::Value& list, int index) {
  const std::size_t n = list.count();
  return n == 0 ? base::Value() : list[static_cast<std::size_t>(index) % n];
}

// A limit of 0 or below becomes 1 and one of 500 becomes 50, so a page loop has room for at least
// one item.
std::size_t limitOf(const RecordedRequest& r, std::size_t fallback) {
  const long long n = r.queryNumber("limit", static_cast<long long>(fallback));
  return static_cast<std::size_t>(std::clamp<long long>(n, 1, static_cast<long long>(kMaxLimit)));
}

// A file item of a post: its object as JSON text, with its size as JSON text inside.
base::Value fileItem(const std::string& fileId, int type, const base::Value& file, const std::string& userId) {
  // The metadata becomes text first and is then a string inside the object, which becomes text in
  // its turn: a client parses object_data, then meta_data within it. The width alone decides
  // whether both sizes are written, so a file with a width needs a height too.
  base::Value meta = base::Value::dictionary();
  if (file["width"].isPresent()) {
    meta.set("thumbnailWidth", file["width"]);
    meta.set("thumbnailHeight", file["height"]);
  }
  if (file["duration"].isPresent()) meta.set("duration", file["duration"]);
  base::Value object = base::Value::dictionary({{"file_id", base::Value(fileId)},
                                                {"uri", file["uri"]},
                                                {"type", base::Value(type)},
                                                {"user_id", base::Value(userId)},
                                                {"meta_data", base::Value(base::Json::write(meta))}});
  if (file["sub_uri"].isPresent()) object.set("sub_uri", file["sub_uri"]);
  if (file["name"].isPresent()) object.set("name", file["name"]);
  // The outer type is 7 whatever the file is; the file's own type (3 for a picture, 4 music, 5
  // video, 6 voice) is found only inside object_data.
  return base::Value::dictionary(
      {{"type", base::Value(7)}, {"item", base::Value(fileId)}, {"object_data", base::Value(base::Json::write(object))}});
}

base::Value textItem(int type, const std::string& text) {
  return base::Value::dictionary({{"type", base::Value(type)}, {"message", base::Value(text)}});
}

std::string text(const base::Value& v) { return v.isString() ? v.stringValue() : v.description(); }

}  // namespace
}  // namespace news_trending_service

// A missing or unusable seed, or one without authors or pictures, ends construction early with no
// pages or lists. Waterfall requests are then declined and news lists come back empty.
NewsTrendingService::NewsTrendingService(const std::string& seedFile, Hooks hooks) : hooks_(std::move(hooks)) {
  const base::Value seed = base::Json::parse(base::FileUtil::readText(seedFile).value_or("{}"));
  if (!seed.isDictionary() || seed["authors"].count() == 0 || seed["pictures"].count() == 0) return;
  defaultSettings_ = seed["settings"].isArray() ? seed["settings"] : base::Value::array();
  makeNews(seed);
  makeWaterfalls(seed);
  // waterfall() walks a page from its front and pages by time, so entries must run newest first.
  // Only pages_ is sorted here; the id lists in lists_ must already be filled in that order.
  for (auto& [key, entries] : pages_) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time > b.time; });
  }
}

// Builds one post whose content items depend on `kind`, and stores it in posts_ under an id
// derived from page and index. The same arguments give the same post on each run, since each
// choice comes from the index and page.
base::Value NewsTrendingService::makePost(const base::Value& seed, int page, int index, long long time,
                                          const std::string& kind, const std::string& owner, int spaceType,
                                          int messageType) {
  const std::string id = std::to_string(9000000LL + 1000LL * page + index);
  // Adding the page shifts the choice, so that equal indexes on neighbouring pages start at
  // different authors: index 1 takes entry 4 on page 3 and entry 5 on page 4, given a long enough
  // list.
  const base::Value& author = news_trending_service::pick(seed["authors"], index + page);
  const std::string user = author["user"].stringValue();
  const base::Value& texts = seed["texts"];
  const base::Value& picture = news_trending_service::pick(seed["pictures"], index + page);
  const std::string pictureId = base::format("w%@", id);
  const std::string stamp = std::to_string(time);
  base::Value items = base::Value::array();
  auto say = [&](const char* pool) { items.append(news_trending_service::textItem(0, news_trending_service::pick(texts[pool], index).stringValue())); };
  if (kind == "music" || kind == "video" || kind == "voice") {
    // This one number is the key of the text pool, the key of the sample file under "media" and
    // the item's file type, so the three must agree in the seed.
    const char* number = kind == "music" ? "4" : kind == "video" ? "5" : "6";
    say(number);
    items.append(news_trending_service::fileItem(base::format("m%@", id), base::Value(std::string(number)).intValue(), seed["media"][number], user));
    // Some music and voice posts carry a cover picture too.
    if (kind != "video" && index % 2 == 0) items.append(news_trending_service::fileItem(pictureId, 3, picture, user));
  } else if (kind == "letter") {
    say("28");
    const base::Value paper = base::Value::dictionary({{"name", news_trending_service::pick(seed["letter_papers"], index)},
                                                       {"textColor", base::Value("333333")},
                                                       {"fontSize", base::Value("16")}});
    // The letter's paper travels as JSON text in object_data, without the "item" id that file
    // items carry.
    items.append(base::Value::dictionary({{"type", base::Value(28)}, {"object_data", base::Value(base::Json::write(paper))}}));
  } else if (kind == "topic" || kind == "topic-cover") {
    items.append(news_trending_service::textItem(12, news_trending_service::pick(texts["topic"], index).stringValue()));
    items.append(news_trending_service::textItem(0, base::format("说说你的看法吧（%d）", index)));
    if (kind == "topic-cover") {
      const base::Value& cover = news_trending_service::pick(seed["covers"], index);
      // The cover is named by the type 41 item and described by the file item after it; both use
      // the seed's cover id, so they refer to the same file.
      items.append(base::Value::dictionary({{"type", base::Value(41)}, {"item", cover["item"]}}));
      items.append(news_trending_service::fileItem(cover["item"].stringValue(), 3, cover, user));
    }
  } else {
    // Words and picture are paired by using the bare index for both. Each pool wraps at its own
    // length, so they must be equally long: with 12 texts and 10 pictures, index 11 would join
    // text 11 to picture 1.
    const bool notice = kind == "campus" || kind == "handbook";
    say(notice ? "campus" : "3");
    if (kind == "contest-56") items.append(news_trending_service::textItem(56, seed["activities"]["contest"].stringValue()));
    // A photo post, and a campus notice, shows what its words tell of: the picture in the place
    // of its words.
    items.append(news_trending_service::fileItem(pictureId, 3, news_trending_service::pick(seed[notice ? "campus_pictures" : "pictures"], index), user));
  }
  // An empty `owner` makes the author the owner. The counters are starting values computed from
  // the index (index 4 gives 28 % 23 = 5 likes and 0 shares); waterfall() replaces them when the
  // countersOf hook supplies a dictionary.
  base::Value post = base::Value::dictionary(
      {{"message", base::Value(id)},
       {"owner", base::Value(owner.empty() ? user : owner)},
       {"message_type", base::Value(messageType)},
       {"space_type", base::Value(spaceType)},
       {"enterprise_id", base::Value("0")},
       {"messageInfo", base::Value::dictionary()},
       {"realtimeInfo", base::Value::dictionary({{"commendation_count", base::Value((index * 7) % 23)},
                                                 {"comment_count", base::Value(0)},
                                                 {"share_count", base::Value(index % 4)}})},
       {"content", base::Value::dictionary({{"publisher", base::Value(user)},
                                            {"name", author["name"]},
                                            {"avatar", author["avatar"]},
                                            {"time", base::Value(stamp)},
                                            {"update", base::Value(stamp)},
                                            {"flag", base::Value("0")},
                                            {"content", items}})}});
  posts_[id] = post;
  return post;
}

void NewsTrendingService::makeWaterfalls(const base::Value& seed) {
  const long long newest = seed["newest"].longLongValue();
  const std::string group = seed["school_group"].stringValue();
  const base::Value& activities = seed["activities"];
  // Makes a post and enters it on the page `key`. The id is computed here by the same formula as
  // in makePost(), and the two must stay equal because waterfall() looks the post up with
  // posts_.at(), which throws for an unknown id.
  auto addPost = [&](const std::string& key, int page, int i, const std::string& kind, const std::string& owner,
                     int spaceType, int messageType) {
    // Index 1 is the newest and each later one is 10 minutes older, so index 4 lies 30 minutes
    // back. The times on a page are distinct, which the time cursor of waterfall() relies on.
    const long long time = newest - news_trending_service::kPostStep * (i - 1);
    makePost(seed, page, i, time, kind, owner, spaceType, messageType);
    pages_[key].push_back({Entry::Kind::Post, std::to_string(9000000LL + 1000LL * page + i), time});
  };
  // The first page of the pictures holds one post of every other kind a tile opens.
  struct Special {
    const char* kind;  // "shared" for another service's post
    std::string id;    // shared: the post; otherwise the owner ("" the author)
    int spaceType;
    int messageType;
  };
  const std::vector<Special> specials = {
      {"campus", group, 4, 0},
      {"shared", news_trending_service::pick(seed["shared"]["duels"], 0).stringValue(), 0, 0},
      {"shared", news_trending_service::pick(seed["shared"]["couples"], 0).stringValue(), 0, 0},
      {"shared", news_trending_service::pick(seed["shared"]["balls"], 0).stringValue(), 0, 0},
      {"activity", news_trending_service::pick(activities["posts"], 0).stringValue(), 4, 1707},
      {"activity", news_trending_service::pick(activities["posts"], 1).stringValue(), 4, 1712},
      {"contest-56", "", 0, 200},
      {"contest", "", 0, 200},
      {"picture", "", 0, 6201},
      {"shared", news_trending_service::pick(seed["shared"]["duels"], 1).stringValue(), 0, 0},
  };
  const std::vector<std::pair<int, std::string>> mainKinds = {{3, "picture"}, {4, "music"}, {5, "video"}, {6, "voice"}, {28, "letter"}};
  for (const auto& [number, kind] : mainKinds) {
    const std::string key = base::format("home/%d", number);
    for (int i = 1; i <= news_trending_service::kPostsPerKind; ++i) {
      // The ten specials fill places 2 to 11 of the picture page, and place 1 stays an ordinary
      // picture. For i = 1 the cast wraps to a huge number, which the i >= 2 test keeps away from
      // the list.
      const std::size_t slot = static_cast<std::size_t>(i - 2);
      if (number == 3 && i >= 2 && slot < specials.size()) {
        const Special& s = specials[slot];
        if (std::string(s.kind) == "shared") {
          // Only the id and the place in time are kept for a shared post. It has no entry in
          // posts_, and waterfall() asks the postOf hook for it.
          pages_[key].push_back({Entry::Kind::Shared, s.id, newest - news_trending_service::kPostStep * (i - 1)});
        } else {
          addPost(key, number, i, s.kind, s.id, s.spaceType, s.messageType);
        }
        continue;
      }
      addPost(key, number, i, kind, "", 0, 0);
    }
  }
  for (int topic = 11; topic <= 19; ++topic) {
    const std::string key = base::format("homepage/%d", topic);
    for (int i = 1; i <= news_trending_service::kPostsPerTopic; ++i) {
      // Even places are pictures; places 1, 5, 9 and so on are topics with a cover, and 3, 7, 11
      // topics without one.
      if (i % 2 == 0) {
        addPost(key, topic, i, "picture", "", 0, 0);
      } else {
        addPost(key, topic, i, i % 4 == 1 ? "topic-cover" : "topic", "", 0, 15);
      }
    }
  }
  for (int area = 56; area <= 59; ++area) {
    const std::string key = base::format("homepage/%d", area);
    const base::Value& spec = seed["areas"][std::to_string(area)];
    int news = 0;
    for (int i = 1; i <= news_trending_service::kPostsPerTopic; ++i) {
      const long long time = newest - news_trending_service::kPostStep * (i - 1);
      // Places 2 and 5 of each five are picture posts and the other three are news, so 25 places
      // give 10 posts and 15 news items.
      if (i % 5 == 0 || i % 5 == 2) {
        addPost(key, area, i, "picture", "", 0, 0);
        continue;
      }
      ++news;
      // News items are numbered apart from the places: place 4 of area 56 is its third news item,
      // "56003". Channel ids are built the same way from the channel's cid, so a channel must not
      // share an area's number.
      const std::string id = base::format("%d%03d", area, news);
      addNewsItem(seed, id, spec["cid"].stringValue(), news_trending_service::pick(spec["titles"], news - 1).stringValue(),
                  news_trending_service::pick(spec["bodies"], news - 1), news,
                  news_trending_service::pick(spec["pictures"], news - 1), time);
      pages_[key].push_back({Entry::Kind::News, id, time});
    }
  }
  // Without a school group no handbook page is made, and the handbook route then answers its empty
  // page for any group.
  if (!group.empty()) {
    const std::string key = base::format("%@/%d", group, kFreshmanType);
    for (int i = 1; i <= news_trending_service::kPostsPerTopic; ++i) addPost(key, kFreshmanType, i, "handbook", group, 4, kFreshmanType);
  }
}

// Appends one news item to newsSeed_ and nothing else; the caller must enter the id in a list or
// page. `index` counts from 1 and settles the number of pictures, the sample comment and the
// starting counters.
void NewsTrendingService::addNewsItem(const base::Value& seed, const std::string& id, const std::string& cid,
                                      const std::string& title, const base::Value& paragraphs, int index,
                                      const base::Value& photographs, long long time) {
  // An item shows the photographs its title names ("pictures", beside its "titles"), the first
  // alone, or every fourth item up to three: each item its own, so no two stories share one.
  base::Value pictures = base::Value::array();
  // Indexes 1, 5, 9 and so on show up to three photographs, the others one, and never more than
  // are given. With none given the item has no pictures.
  const std::size_t count = std::min<std::size_t>(photographs.count(), index % 4 == 1 ? 3 : 1);
  for (std::size_t k = 0; k < count; ++k) {
    const std::string img = photographs[k].stringValue();
    // Photographs are named by "img" and looked up in the shared picture table. A name the table
    // lacks adds nothing, so an item can end up with fewer pictures than `count`. The entry is
    // copied before "sm_img" is set on it.
    seed["news_pictures"].forEachItem([&](const base::Value& p) {
      if (p["img"].stringValue() != img) return;
      base::Value picture = p.copy();
      picture.set("sm_img", base::Value(img + "_sm"));
      pictures.append(picture);
    });
  }
  base::Value comments = base::Value::array();
  // Items 1, 4, 7 and so on start with one comment, dated a minute after the item so that it never
  // precedes the news it answers.
  if (index % 3 == 1) {
    const base::Value& author = news_trending_service::pick(seed["authors"], index);
    comments.append(base::Value::dictionary({{"id", base::Value("nc" + id)},
                                             {"publisher", author["user"]},
                                             {"time", base::Value(std::to_string(time + 60000))},
                                             {"text", base::Value("写得真好，收藏了")}}));
  }
  // The article: its paragraphs, each opened by two ideographic spaces as the news pages set them.
  std::string body;
  paragraphs.forEachItem([&](const base::Value& paragraph) { body += "　　" + paragraph.stringValue(); });
  // An item without paragraphs still gets a body, made of its title as one sentence.
  if (body.empty()) body = "　　" + title + "。";
  newsSeed_.push_back(base::Value::dictionary(
      {{"id", base::Value(id)},
       {"cid", base::Value(cid)},
       {"title", base::Value(title)},
       {"summary", base::Value(base::format("%@，快来看看吧", title))},
       {"addtime", base::Value(base::DateFormatter::localStringFromMilliseconds(time))},
       {"content", base::Value(body)},
       {"allimg", pictures},
       {"counters", base::Value::dictionary({{"commendation_count", base::Value((index * 5) % 17)},
                                             {"share_count", base::Value(index % 3)}})},
       {"comments", comments}}));
}

void NewsTrendingService::makeNews(const base::Value& seed) {
  const long long newest = seed["newest"].longLongValue();
  seed["channels"].forEachEntry([&](std::string_view cidView, const base::Value& channel) {
    const std::string cid(cidView);
    const int number = base::Value(cid).intValue();
    NewsList& list = lists_[cid];
    for (int i = 1; i <= kChannelItems; ++i) {
      // The channels' newest items are a minute apart, 30 the newest.
      const long long time = newest - news_trending_service::kNewsStep * (i - 1) - 60000LL * (number - 30);
      // Once the titles run out they repeat with a part number, which keeps them apart: with 8
      // titles, item 9 is title 1 with number 1 and item 17 is title 1 with number 2. The minimum
      // of 1 avoids a division by zero for a channel without titles.
      const int titles = static_cast<int>(std::max<std::size_t>(channel["titles"].count(), 1));
      std::string title = news_trending_service::pick(channel["titles"], i - 1).stringValue();
      if (i > titles) title = base::format("%@（续%d）", title, (i - 1) / titles);
      const std::string id = base::format("%@%03d", cid, i);
      addNewsItem(seed, id, cid, title, news_trending_service::pick(channel["bodies"], i - 1), i,
                  news_trending_service::pick(channel["pictures"], i - 1), time);
      // Ids go in newest first, as each i is 30 minutes older than the one before. newsPage() and
      // heads() depend on this order, and nothing sorts these lists later.
      list.ids.push_back(id);
    }
  });
  int school = 0;
  seed["schools"].forEachEntry([&](std::string_view groupView, const base::Value& spec) {
    ++school;
    NewsList& list = lists_["school/" + std::string(groupView)];
    for (int i = 1; i <= kChannelItems; ++i) {
      const long long time = newest - news_trending_service::kNewsStep * (i - 1);
      // Each school has a block of 100 ids: item 1 of the first is 6310101, of the second 6310201.
      // More than 100 items a school would run into the next block.
      const std::string id = std::to_string(6310000 + 100 * school + i);
      addNewsItem(seed, id, "631", news_trending_service::pick(spec["titles"], i - 1).stringValue(),
                  news_trending_service::pick(spec["bodies"], i - 1), i, news_trending_service::pick(spec["pictures"], i - 1),
                  time);
      list.ids.push_back(id);
    }
  });
}

// Covers the posts made here; shared entries belong to other services and are not among them.
base::Value NewsTrendingService::spacePosts() const {
  base::Value out = base::Value::array();
  for (const auto& [id, post] : posts_) out.append(post);
  return out;
}

base::Value NewsTrendingService::newsItems() const {
  base::Value out = base::Value::array();
  for (const auto& item : newsSeed_) out.append(item);
  return out;
}

void NewsTrendingService::install(const Route& route) {
  using Params = DemoServer::Params;
  // The user id in the path must be the requesting user's own; the routes below answer 403
  // otherwise.
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  route("GET", "/{uid}/campus/myspace/home/{n}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? waterfall(r, "home/" + p.at("n")) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/campus/myspace/homepage/{n}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? waterfall(r, "homepage/" + p.at("n")) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/campus/myspace/{group}/1608", [this, own](const RecordedRequest& r, const Params& p) {
    if (!own(r, p)) return DemoReply::statusOnly("403");
    const std::string key = base::format("%@/%d", p.at("group"), kFreshmanType);
    // Another group's handbook is empty: one last page.
    if (!pages_.count(key)) {
      return news_trending_service::trendingReply(base::Value::dictionary(
          {{"homePage", base::Value::dictionary({{"news", base::Value::array()}, {"campusSpaceMessage", base::Value::array()}})}}));
    }
    return waterfall(r, key);
  });
  // Literal segments before demo::NewsService's "information/<news>".
  route("GET", "/{uid}/information/all", [this, own](const RecordedRequest& r, const Params& p) {
    if (!own(r, p)) return DemoReply::statusOnly("403");
    const std::string type = r.queryValue("type");
    // Digits alone are let through, so this route cannot reach a "school/" list, which has its own
    // route and reads older items only.
    if (!base::isAsciiDigits(type) || type.empty() || type.size() > 6) return DemoReply::statusOnly("400");
    return newsPage(r, type, false);
  });
  route("GET", "/{uid}/information/school/{group}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? newsPage(r, "school/" + p.at("group"), true) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/information/type", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? heads(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/information/setting", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? settings(r) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/information/{type}/setting", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? saveSettings(r, p.at("type")) : DemoReply::statusOnly("403");
  });
}

// Pages through one time line of posts and news. The limit covers both arrays together: the first
// 20 places of an area page, if all resolve, come back as 12 news items and 8 posts.
DemoReply NewsTrendingService::waterfall(const RecordedRequest& r, const std::string& key) const {
  const auto it = pages_.find(key);
  if (it == pages_.end()) return DemoReply::decline();
  const std::vector<Entry>& entries = it->second;
  const std::string before = r.queryValue("before");
  // At most 18 digits keeps the number within a long long, so std::stoll cannot overflow. A value
  // of 0 acts like no cursor at all and gives the first page.
  if (!before.empty() && (!base::isAsciiDigits(before) || before.size() > 18)) return DemoReply::statusOnly("400");
  const long long mark = before.empty() ? 0 : std::stoll(before);
  const std::size_t limit = news_trending_service::limitOf(r, 20);
  base::Value posts = base::Value::array();
  base::Value news = base::Value::array();
  std::size_t taken = 0;
  std::size_t next = 0;
  long long last = 0;
  for (; next < entries.size() && taken < limit; ++next) {
    const Entry& e = entries[next];
    // Strictly older than the cursor: the entry whose time was sent as "before" was already
    // delivered and must not come twice.
    if (mark != 0 && e.time >= mark) continue;
    const std::string stamp = std::to_string(e.time);
    if (e.kind == Entry::Kind::News) {
      base::Value item = hooks_.newsItem ? hooks_.newsItem(e.id, r.user) : base::Value();
      // An unresolved entry is passed over without counting towards the limit or moving `last`, so
      // the page fills up from the entries after it.
      if (!item.isDictionary()) continue;
      news.append(item);
    } else {
      base::Value post;
      if (e.kind == Entry::Kind::Post) {
        // The copy keeps one reader's counters out of the stored post, which other requests read
        // as well.
        post = posts_.at(e.id).deepCopy();
        const base::Value live = hooks_.countersOf ? hooks_.countersOf(e.id, r.user) : base::Value();
        if (live.isDictionary()) post.set("realtimeInfo", live);
      } else {
        post = hooks_.postOf ? hooks_.postOf(e.id, r.user) : base::Value();
        if (!post.isDictionary()) continue;
        // Another service's post takes its place in this page's time line.
        post = post.deepCopy();
        post["content"].set("time", base::Value(stamp));
      }
      posts.append(post);
    }
    ++taken;
    last = e.time;
  }
  base::Value page = base::Value::dictionary({{"news", news}, {"campusSpaceMessage", posts}});
  // "before" only while older items remain.
  const bool more = std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(next), entries.end(),
                                [&](const Entry& e) { return e.time < last; });
  if (taken > 0 && more) page.set("before", base::Value(std::to_string(last)));
  return news_trending_service::trendingReply(base::Value::dictionary({{"homePage", page}}));
}

// Pages by item id instead of time. Without `from`, or with "0", it gives the newest items; with
// an id it gives the older ones after it or, for to=top, items ahead of it. An unknown list or id
// gives an empty page, not an error.
DemoReply NewsTrendingService::newsPage(const RecordedRequest& r, const std::string& key, bool olderOnly) const {
  const std::string from = r.queryValue("from");
  const std::string to = r.queryValue("to");
  const std::size_t limit = news_trending_service::limitOf(r, from.empty() || from == "0" ? kFirstNewsPage : kNextNewsPage);
  const auto it = lists_.find(key);
  const std::vector<std::string> none;
  const std::vector<std::string>& ids = it == lists_.end() ? none : it->second.ids;
  std::vector<std::string> chosen;
  if (from.empty() || from == "0") {
    chosen.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(limit, ids.size())));
  } else {
    const auto at = std::find(ids.begin(), ids.end(), from);
    if (at != ids.end()) {
      if (olderOnly || to != "top") {
        // The end is capped by what is left after `from`: in a list of 40, position 9 with limit
        // 20 gives positions 10 to 29, and position 35 gives 36 to 39.
        const auto end = at + 1 + static_cast<std::ptrdiff_t>(std::min<std::size_t>(limit, static_cast<std::size_t>(ids.end() - at - 1)));
        chosen.assign(at + 1, end);
      } else {
        // The position of `from` is also the number of newer items. Position 5 gives positions 0
        // to 4, and position 0, already the newest, gives none.
        const std::size_t newer = static_cast<std::size_t>(at - ids.begin());
        chosen.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(limit, newer)));
      }
    }
  }
  base::Value items = base::Value::array();
  for (const auto& id : chosen) {
    const base::Value item = hooks_.newsItem ? hooks_.newsItem(id, r.user) : base::Value();
    if (item.isDictionary()) items.append(item);
  }
  // A first page comes wrapped; a page from an id as the JSON text of its items.
  if (from.empty() || from == "0") {
    return news_trending_service::trendingReply(base::Value::dictionary({{"newsWrap", base::Value::dictionary({{"news", items}})}}));
  }
  return news_trending_service::trendingReply(base::Value::dictionary({{"response", base::Value(base::Json::write(items))}}));
}

// Gives the newest item of each channel list. Schools share lists_ with the channels and are told
// apart by their key prefix.
DemoReply NewsTrendingService::heads(const RecordedRequest& r) const {
  base::Value items = base::Value::array();
  for (const auto& [key, list] : lists_) {
    if (key.rfind("school/", 0) == 0 || list.ids.empty()) continue;
    base::Value item = hooks_.newsItem ? hooks_.newsItem(list.ids.front(), r.user) : base::Value();
    if (!item.isDictionary()) continue;
    // The time goes out as a number here, so the item is copied before the change to leave the
    // hook's own value alone.
    item = item.deepCopy();
    item.set("time", base::Value(item["time"].longLongValue()));
    items.append(item);
  }
  return news_trending_service::trendingReply(base::Value::dictionary({{"newsWrap", base::Value::dictionary({{"news", items}})}}));
}

// Joins the defaults with what the reader saved, type by type: a saved type replaces all defaults
// of that type. The lock covers the whole join, since `mine` points into settings_.
DemoReply NewsTrendingService::settings(const RecordedRequest& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto mine = settings_.find(r.user);
  base::Value list = base::Value::array();
  defaultSettings_.forEachItem([&](const base::Value& s) {
    // The key counts even when its saved list is empty, so a reader who cleared a type does not
    // get its defaults back. text() lets a default's type be compared with the string keys whether
    // or not the seed wrote it as a string.
    if (mine == settings_.end() || !mine->second.count(news_trending_service::text(s["type"]))) list.append(s);
  });
  if (mine != settings_.end()) {
    for (const auto& [type, saved] : mine->second) saved.forEachItem([&](const base::Value& s) { list.append(s); });
  }
  return news_trending_service::trendingReply(base::Value::dictionary({{"settings", base::Value::dictionary({{"settings", list}})}}));
}

// Replaces the reader's whole label list for one type. An empty array is accepted and clears it; a
// body without a "settings" array, or with more than 100 entries, gets 400.
DemoReply NewsTrendingService::saveSettings(const RecordedRequest& r, const std::string& type) {
  if (type.empty() || type.size() > 6 || !base::isAsciiDigits(type)) return DemoReply::statusOnly("400");
  const base::Value body = base::Json::parse(r.sentBody());
  const auto given = body["settings"].arrayRef();
  if (!given || given->count() > news_trending_service::kMaxLabels) return DemoReply::statusOnly("400");
  base::Value kept = base::Value::array();
  // All tags are checked before anything is stored, so one bad tag rejects the request and leaves
  // the earlier list in place. The type is taken from the path, whatever the entry itself says.
  for (const auto& s : given->items()) {
    const base::Value tag = s["tag"];
    if (!tag.isString() || tag.stringValue().empty()) return DemoReply::statusOnly("400");
    kept.append(base::Value::dictionary({{"tag", tag}, {"type", base::Value(type)}}));
  }
  // Locked only for the store, as parsing and checking touch no shared state.
  std::lock_guard<std::mutex> lock(mutex_);
  settings_[r.user][type] = kept;
  return DemoReply::statusOnly("0");
}

}  // namespace demo
