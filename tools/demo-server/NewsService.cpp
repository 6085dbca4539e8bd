/*
 * Serves news items with their comments, likes, shares and digs, all held in memory under mutex_.
 * The seed file and addItems both feed addItemsLocked, which builds one entry per id; the handlers
 * bound by install look the item up, change it and answer with counters computed afresh. Those
 * counters add the activity of the run to the seed's starting numbers. Only seeded items enter
 * order_, the list from which a dig draws its recommendations. Credits go through addCredits_ when
 * it is set and are otherwise summed in credits_.
 */
#include "tools/demo-server/NewsService.h"

#include <algorithm>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace news_service {
namespace {


// Takes the reply by value and adds the success status, so callers pass only their payload;
// failures go out through statusOnly instead.
DemoReply newsReply(base::Value reply) {
  reply.set("status", base::Value("0"));
  return DemoReply::json(base::Json::write(reply));
}

// A limit that is not positive gives the caller's fallback. There is no upper bound here.
std::size_t limitOf(const RecordedRequest& r, std::size_t fallback) {
  const long long n = base::Value(r.queryValue("limit")).longLongValue();
  return n > 0 ? static_cast<std::size_t>(n) : fallback;
}

// Comment times are stored as text but compared as numbers, because as text "9" would sort after
// "10".
long long timeOf(const base::Value& comment) { return comment["time"].longLongValue(); }

// The server form of a comment's text.
base::Value textItems(const std::string& text) {
  // A plain text becomes a list with one item of type 0, the form in which further items, such as
  // the mention added by comment, can follow.
  return base::Value::array({base::Value::dictionary({{"type", 0}, {"message", base::Value(text)}})});
}

}  // namespace
}  // namespace news_service

// Calls addItemsLocked without the lock, which is fine while no other thread can reach the object.
// profileOf_ is already set by then, as the seeded comments need it.
NewsService::NewsService(const std::string& seedFile, ProfileOf profileOf) : profileOf_(std::move(profileOf)) {
  const auto text = base::FileUtil::readText(seedFile);
  // Without a seed file the service starts empty, and addItems can still supply items.
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  const base::Value dig = seed["dig"];
  if (dig["credit"].isNumber()) digCredit_ = dig["credit"].longLongValue();
  dig["failing"].forEachItem([&](const base::Value& id) { failingDigs_.insert(id.stringValue()); });
  addItemsLocked(seed["news"], true);
}

// These items can be opened, liked and commented on by id, but the false keeps them out of the
// recommendations.
void NewsService::addItems(const base::Value& items) {
  std::lock_guard<std::mutex> lock(mutex_);
  addItemsLocked(items, false);
}

// Expects mutex_ to be held, except during construction. profileOf_ runs inside it, so that
// function must not call back into a locking method of this service.
void NewsService::addItemsLocked(const base::Value& items, bool recommended) {
  items.forEachItem([&](const base::Value& news) {
    const std::string id = news["id"].stringValue();
    // The first item with an id wins; a later duplicate is ignored and cannot wipe the comments
    // and likes gathered so far.
    if (id.empty() || items_.count(id)) return;
    Item item;
    item.seed = news;
    news["comments"].forEachItem([&](const base::Value& c) {
      const base::Value profile = profileOf_ ? profileOf_(c["publisher"].stringValue()) : base::Value();
      // Name and picture are looked up once and stored with the comment, so a later profile change
      // does not show in it.
      item.comments.push_back(base::Value::dictionary({{"id", c["id"]},
                                                       {"publisher", c["publisher"]},
                                                       {"name", profile["name"]},
                                                       {"avatar", profile["avatar"]},
                                                       {"verified", base::Value("0")},
                                                       {"time", base::Value(c["time"].stringValue())},
                                                       {"delete", false},
                                                       {"comment", news_service::textItems(c["text"].stringValue())}}));
    });
    items_[id] = std::move(item);
    // An id enters order_ only together with its entry in items_, and dig relies on this when it
    // calls at().
    if (recommended) order_.push_back(id);
  });
}

void NewsService::setAddCredits(AddCredits addCredits) {
  // dig reads addCredits_ under the same lock, so the function can be replaced while requests are
  // running.
  std::lock_guard<std::mutex> lock(mutex_);
  addCredits_ = std::move(addCredits);
}

void NewsService::install(const Route& route) {
  using Params = DemoServer::Params;
  // Each route compares the uid in its path with the signed-in user before the handler runs; the
  // handlers themselves do not repeat the test.
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  // Literal segments first: "praise", "share" and "news" name actions, not items.
  route("POST", "/{uid}/information/praise/{news}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? like(r, p.at("news")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/information/share/{news}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? share(r, p.at("news")) : DemoReply::statusOnly("403");
  });
  // The hall is not read: a share with one counts just like a share without.
  route("POST", "/{uid}/information/share/{news}/{hall}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? share(r, p.at("news")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/information/news/{news}/{cid}/dig", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? dig(r, p.at("news")) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/information/{news}/comments", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? commentPage(r, p.at("news")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/information/{news}/comment", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? comment(r, p.at("news")) : DemoReply::statusOnly("403");
  });
  route("DELETE", "/{uid}/information/{news}/{comment}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? deleteComment(r, p.at("news"), p.at("comment")) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/information/{news}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? detail(r, p.at("news")) : DemoReply::statusOnly("403");
  });
}

// Deleted comments stay stored with their flag set, so they are filtered out here. The rest come
// newest first, and equal times keep the order of writing.
std::vector<base::Value> NewsService::liveComments(const Item& item) {
  std::vector<base::Value> live;
  for (const auto& c : item.comments)
    if (!c["delete"].boolValue()) live.push_back(c);
  std::stable_sort(live.begin(), live.end(), [](const base::Value& a, const base::Value& b) { return news_service::timeOf(a) > news_service::timeOf(b); });
  return live;
}

// Called with mutex_ held. The likes are the seed's number plus the distinct users who liked
// during the run: 12 in the seed and 2 likers give 14. The comment count is taken from the live
// comments instead, so it falls when one is deleted.
base::Value NewsService::realtimeOf(const Item& item, const std::string& viewer) const {
  const base::Value counters = item.seed["counters"];
  const long long likes = counters["commendation_count"].longLongValue() + static_cast<long long>(item.likers.size());
  const long long shares = counters["share_count"].longLongValue() + item.shares;
  return base::Value::dictionary(
      {{"share_count", shares},
       {"comment_count", static_cast<long long>(liveComments(item).size())},
       {"commendation_count", likes},
       {"commendation_flag", base::Value(item.likers.count(viewer) ? "true" : "false")},
       {"share_flag", base::Value("false")}});
}

base::Value NewsService::feedItemLocked(const Item& item, const std::string& viewer) const {
  const base::Value& s = item.seed;
  base::Value out = base::Value::dictionary(
      {{"id", s["id"]}, {"cid", s["cid"]}, {"title", s["title"]}, {"summary", s["summary"]}});
  // The feed's time is the publication time in milliseconds.
  const auto published = base::DateFormatter::millisecondsFromLocalString(s["addtime"].stringValue());
  // A publication time that cannot be read is sent as 0.
  out.set("time", base::Value(base::format("%lld", static_cast<long long>(published.value_or(0)))));
  // Only the first picture is used, sent as an img tag in text form along with its sizes; an item
  // without pictures gets none of these keys.
  const base::Value picture = s["allimg"][std::size_t{0}];
  if (picture.isDictionary()) {
    out.set("image", base::Value(base::format("<img src=\"%@\">", picture["img"].stringValue())));
    for (const char* key : {"sm_w", "sm_h", "md_w", "md_h"}) out.set(key, picture[key]);
  }
  base::Value live = realtimeOf(item, viewer);
  // The feed form carries the three counts only, so the two flags are taken out again.
  live.removeKey("commendation_flag");
  live.removeKey("share_flag");
  out.set("realtimeInfo", live);
  return out;
}

// An unknown id gives an empty value rather than an error, which the caller has to check for.
base::Value NewsService::feedItem(const std::string& newsId, const std::string& viewer) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = items_.find(newsId);
  return it == items_.end() ? base::Value() : feedItemLocked(it->second, viewer);
}

DemoReply NewsService::detail(const RecordedRequest& r, const std::string& newsId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = items_.find(newsId);
  if (it == items_.end()) return DemoReply::statusOnly("19");
  const base::Value& s = it->second.seed;
  base::Value content = base::Value::dictionary({{"id", s["id"]},
                                                 {"cid", s["cid"]},
                                                 {"title", s["title"]},
                                                 {"content", s["content"]},
                                                 {"addtime", s["addtime"]},
                                                 {"allimg", s["allimg"].isArray() ? s["allimg"] : base::Value::array()},
                                                 {"realtimeInfo", realtimeOf(it->second, r.user)}});
  return news_service::newsReply(base::Value::dictionary({{"newsContent", content}}));
}

DemoReply NewsService::commentPage(const RecordedRequest& r, const std::string& newsId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = items_.find(newsId);
  if (it == items_.end()) return DemoReply::statusOnly("19");
  const std::vector<base::Value> live = liveComments(it->second);
  const std::string beforeText = r.queryValue("before");
  const long long before = base::Value(beforeText).longLongValue();
  std::vector<base::Value> older;
  // With times 30, 20 and 10 and a limit of 2, the first page holds 30 and 20 and returns 20 as
  // its cursor. The next request keeps only times below 20, so the last comment shown does not
  // come again.
  for (const auto& c : live)
    if (beforeText.empty() || news_service::timeOf(c) < before) older.push_back(c);
  const std::size_t limit = news_service::limitOf(r, kCommentsLimit);
  // Must be worked out before the resize, after which the size could no longer exceed the limit
  // and every page would claim to be the last.
  const bool all = older.size() <= limit;
  if (older.size() > limit) older.resize(limit);
  base::Value comments = base::Value::array();
  for (const auto& c : older) comments.append(c);
  base::Value page = base::Value::dictionary({{"message", base::Value(newsId)},
                                              {"all", base::Value(all ? "true" : "false")},
                                              {"comments", comments}});
  // An empty page has no last comment and therefore no cursor.
  if (!older.empty()) page.set("before", base::Value(older.back()["time"].stringValue()));
  return news_service::newsReply(base::Value::dictionary({{"spacemessage", page}}));
}

DemoReply NewsService::comment(const RecordedRequest& r, const std::string& newsId) {
  const base::Value body = base::Json::parse(r.sentBody());
  const base::Value written = body["comments"][0];
  // The body is checked before the item is looked up, so a request without a first comment gets
  // "6" even for an unknown news id.
  if (!written.isDictionary()) return DemoReply::statusOnly("6");
  // Fetched before the lock is taken, so profileOf_ does not run inside it here.
  const base::Value profile = profileOf_ ? profileOf_(r.user) : base::Value();
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = items_.find(newsId);
  if (it == items_.end()) return DemoReply::statusOnly("19");
  Item& item = it->second;
  base::Value items = written["comment"].isArray() ? written["comment"].copy() : base::Value::array();
  const std::string answered = written["rep_comm_id"].stringValue();
  // For an answer, an item of type 20 naming the author of the answered comment is appended; its
  // object_data is JSON written as text inside the outer JSON. An id that matches nothing leaves
  // the items as sent.
  for (const auto& c : item.comments) {
    if (answered.empty() || c["id"].stringValue() != answered) continue;
    items.append(base::Value::dictionary(
        {{"type", 20},
         {"item", c["publisher"]},
         {"object_data", base::Value(base::Json::write(base::Value::dictionary({{"id", c["publisher"]}, {"name", c["name"]}})))}}));
  }
  const long long now = nextWriteTime(clock_);
  // The number is offset by 100: a nextComment_ of 5 gives "nc105" and moves on to 6.
  base::Value made = base::Value::dictionary({{"id", base::Value(base::format("nc%lld", 100 + nextComment_++))},
                                              {"publisher", base::Value(r.user)},
                                              {"name", profile["name"]},
                                              {"avatar", profile["avatar"]},
                                              {"verified", base::Value("0")},
                                              {"time", base::Value(base::format("%lld", now))},
                                              {"delete", false},
                                              {"comment", items}});
  item.comments.push_back(made);
  // Built after the push, so the comment count already includes the new comment. Only that comment
  // is sent back, not the whole list.
  return news_service::newsReply(base::Value::dictionary(
      {{"spacemessage", base::Value::dictionary({{"message", base::Value(newsId)},
                                                 {"realtimeInfo", realtimeOf(item, r.user)},
                                                 {"comments", base::Value::array({made})}})}}));
}

DemoReply NewsService::deleteComment(const RecordedRequest& r, const std::string& newsId, const std::string& commentId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = items_.find(newsId);
  if (it == items_.end()) return DemoReply::statusOnly("19");
  for (auto& c : it->second.comments) {
    // A comment already deleted is passed over, so deleting it a second time ends in "404".
    if (c["id"].stringValue() != commentId || c["delete"].boolValue()) continue;
    if (c["publisher"].stringValue() != r.user) return DemoReply::statusOnly("403");
    // The flag is set on a fresh copy, so a reply that still holds the earlier value is not
    // altered.
    c = c.copy();
    c.set("delete", true);
    return DemoReply::statusOnly("0");
  }
  return DemoReply::statusOnly("404");
}

DemoReply NewsService::like(const RecordedRequest& r, const std::string& newsId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = items_.find(newsId);
  if (it == items_.end()) return DemoReply::statusOnly("19");
  // likers is a set, so liking twice leaves the count as it was and still answers with success.
  it->second.likers.insert(r.user);
  return news_service::newsReply(base::Value::dictionary({{"realtimeInfo", realtimeOf(it->second, r.user)}}));
}

DemoReply NewsService::share(const RecordedRequest& r, const std::string& newsId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = items_.find(newsId);
  if (it == items_.end()) return DemoReply::statusOnly("19");
  // Unlike likes, shares are not tied to a user: each call adds one.
  ++it->second.shares;
  return news_service::newsReply(base::Value::dictionary({{"realtimeInfo", realtimeOf(it->second, r.user)}}));
}

// Counts a share that did not come through the share routes; an unknown id is silently ignored.
void NewsService::countOutsideShare(const std::string& newsId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = items_.find(newsId);
  if (it != items_.end()) ++it->second.shares;
}

// The refusals come before the reader is recorded, so a failed dig does not use up the first one.
DemoReply NewsService::dig(const RecordedRequest& r, const std::string& newsId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = items_.find(newsId);
  if (it == items_.end()) return DemoReply::statusOnly("19");
  if (failingDigs_.count(newsId)) return DemoReply::statusOnly("1");
  Item& item = it->second;
  // An item whose seed says nothing about diggable can be dug; only an explicit false refuses it.
  if (item.seed["diggable"].isPresent() && !item.seed["diggable"].boolValue()) return DemoReply::statusOnly("97");
  // Only the first dig of a reader earns credits and recommendations.
  const bool first = item.diggers.insert(r.user).second;
  const long long earned = first ? digCredit_ : 0;
  // Runs even when nothing is earned, since adding 0 reads the balance. With a digCredit_ of 5 and
  // a balance of 20, the first dig reports 25 and 5, a second one 25 and 0. The call is made with
  // mutex_ held, so addCredits_ must not call back into this service.
  const long long total = addCredits_ ? addCredits_(r.user, earned) : (credits_[r.user] += earned);
  base::Value credit = base::Value::dictionary({{"all_credit", total}, {"now_credit", earned}});
  if (first) {
    base::Value news = base::Value::array();
    const std::size_t limit = news_service::limitOf(r, 4);
    const std::string cid = item.seed["cid"].stringValue();
    for (const auto& id : order_) {
      const Item& other = items_.at(id);
      // Recommends items with the same cid in seed order, leaving out the one just dug, until the
      // limit is reached (4 when the request gives none).
      if (id == newsId || other.seed["cid"].stringValue() != cid || news.count() >= limit) continue;
      news.append(feedItemLocked(other, r.user));
    }
    // The news key is left out when nothing was found, rather than sent as an empty list.
    if (news.count() > 0) credit.set("news", news);
  }
  return news_service::newsReply(base::Value::dictionary({{"creditMessage", credit}}));
}

}  // namespace demo
