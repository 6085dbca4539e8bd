/*
 * Serves a demo space from posts held in memory: install() binds URL patterns to handlers that
 * publish, comment, like, share, dig, page and delete. A post lives in posts_ under its id, order_
 * lists the ids the list replies walk through, and withRealtime() adds fresh counts and links to a
 * copy of the stored message before it is sent. Sample posts come from seed files; what users
 * change is saved by state() and brought back by restore(), which may run before or after the
 * seeds load. mutex_ guards this data and is not recursive, so the private helpers rely on the
 * caller's lock.
 */
#include "tools/demo-server/SpaceService.h"

#include <algorithm>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/CloudStorageService.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace space_service {
namespace {


// Puts the string "0" as "status" beside the payload at the top level, so a handler passes just
// its own key, such as "spacemessage" or "myspace". Refusals go out through DemoReply::statusOnly
// instead.
DemoReply spaceReply(base::Value reply) {
  reply.set("status", base::Value("0"));
  return DemoReply::json(base::Json::write(reply));
}

// The page size asked for: "all" (or nothing usable) takes everything.
std::size_t limitOf(const RecordedRequest& r, std::size_t fallback) {
  const std::string limit = r.queryValue("limit");
  // Cast to the unsigned size type, -1 becomes the largest value there is, so page() finds no list
  // longer than the limit and cuts nothing.
  if (limit == "all") return static_cast<std::size_t>(-1);
  const long long n = base::Value(limit).longLongValue();
  // Zero and negative numbers count as unusable: "limit=7" gives 7, while "limit=-3" gives the
  // fallback. A page therefore never has room for 0 items, which matters to the callers that treat
  // an empty page as the end of the list.
  return n > 0 ? static_cast<std::size_t>(n) : fallback;
}

// Reads the time of a post or of a comment, so that both can go through page(). A post keeps it
// under "content", a comment keeps it at its own top level, and the presence of a "content"
// dictionary decides which one is read.
long long timeOf(const base::Value& item) {
  const base::Value content = item["content"];
  return (content.isDictionary() ? content["time"] : item["time"]).longLongValue();
}

// Newest first, then cut by the paging mark: "before" keeps what is older than it; "after"
// (the first page) keeps everything. At most `limit` items.
std::vector<base::Value> page(std::vector<base::Value> items, const RecordedRequest& r, std::size_t limit) {
  // The sort is stable so that items with equal times keep the order in which the caller collected
  // them, and repeated requests show them alike.
  std::stable_sort(items.begin(), items.end(),
                   [](const base::Value& a, const base::Value& b) { return timeOf(a) > timeOf(b); });
  const std::string before = r.queryValue("before");
  if (!before.empty() && before != "0") {
    const long long mark = base::Value(before).longLongValue();
    // The item at the mark goes too, because the mark is the time of the last item already shown.
    // With times 50, 40 and 30, a first page of two ends at 40, and "before=40" then leaves 30
    // alone.
    items.erase(std::remove_if(items.begin(), items.end(), [mark](const base::Value& item) { return timeOf(item) >= mark; }),
                items.end());
  }
  if (items.size() > limit) items.resize(limit);
  return items;
}

base::Value listOf(const std::vector<base::Value>& items) {
  base::Value list = base::Value::array();
  for (const auto& item : items) list.append(item);
  return list;
}

}  // namespace
}  // namespace space_service

// A seed file that cannot be read leaves the service empty but working. addPosts() takes mutex_
// itself, so no lock is held here.
SpaceService::SpaceService(const std::string& seedFile, ProfileOf profileOf) : profileOf_(std::move(profileOf)) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  addPosts(base::Json::parse(*text)["posts"]);
}

// Turns the short comment form of the fixtures into the form that comment() stores: the text
// becomes a list with one item of type 0, and the name and avatar are looked up from the
// publisher.
base::Value SpaceService::seedComments(const base::Value& comments, const ProfileOf& profileOf) {
  base::Value out = base::Value::array();
  int ordinal = 0;
  comments.forEachItem([&](const base::Value& c) {
    ++ordinal;
    const std::string publisher = c["publisher"].stringValue();
    const base::Value who = profileOf ? profileOf(publisher) : base::Value();
    out.append(base::Value::dictionary(
        {{"id", c["id"]},
         {"publisher", base::Value(publisher)},
         {"name", who["name"]},
         {"avatar", who["avatar"]},
         {"verified", base::Value("0")},
         {"time", c["time"]},
         {"floor", c["floor"].isPresent() ? c["floor"] : base::Value(base::format("%d", ordinal))},
         {"delete", false},
         {"comment", base::Value::array({base::Value::dictionary({{"type", 0}, {"message", c["text"]}})})}}));
  });
  return out;
}

// Adds sample posts, which differ from users' posts in that Post::written is not set here: state()
// saves just their live part, and a deleted one must be remembered. With `listed` false a post can
// be opened by its id but stays out of order_, and so out of the lists.
void SpaceService::addPosts(const base::Value& posts, bool listed) {
  auto list = posts.arrayRef();
  if (!list) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const base::Value& item : list->items()) {
    const std::string id = item["message"].stringValue();
    // The first post with an id wins, so loading a second file with the same post does not reset
    // its likes and comments. An id in deleted_ is passed over as well, or a post the user deleted
    // would return with the next load.
    if (id.empty() || posts_.count(id) || deleted_.count(id)) continue;
    Post post;
    base::Value message = item.copy();
    // The comments move to post.comments, the one list that comment() and deleteComment() change,
    // so the message does not carry a second, seeded list into the replies.
    message.removeKey("comments");
    post.message = message;
    if (auto comments = item["comments"].arrayRef()) {
      for (const base::Value& c : comments->items()) post.comments.push_back(c);
    }
    post.listed = listed;
    // restore() ran before this sample was loaded and left its saved changes here. They replace
    // the seeded comments, and the id goes into touched_ so that the next state() still saves them
    // once the pending entry is gone.
    if (auto pending = pendingLive_.find(id); pending != pendingLive_.end()) {
      restoreLive(post, pending->second);
      touched_.insert(id);
      pendingLive_.erase(pending);
    }
    posts_[id] = std::move(post);
    if (listed) order_.push_back(id);
  }
}

// Gives the posts of one owner in one space type, in the order they were added and not by time.
// Topics and unlisted posts are left out.
std::vector<base::Value> SpaceService::postsOf(const std::string& owner, int spaceType) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<base::Value> out;
  for (const auto& id : order_) {
    // at() throws for an unknown id, so each id in order_ must have its entry in posts_. Code that
    // removes a post has to remove it from both under one lock, as deletePost() and restore() do.
    const Post& post = posts_.at(id);
    if (post.topic || !post.listed || post.message["owner"].stringValue() != owner) continue;
    if (post.message["space_type"].intValue() != spaceType) continue;
    out.push_back(withRealtime(post));
  }
  return out;
}

// A record of the messages as they were stored, without the live counts and full links that
// replies get. deletePost() does not take a message out of it, and restore() adds the posts it
// brings back.
std::vector<base::Value> SpaceService::writtenPosts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writtenPosts_;
}

std::vector<base::Value> SpaceService::writtenComments() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writtenComments_;
}

// Posts, comments and theater videos draw from this one counter, so no two of them made here share
// an id. It changes nextId_ without locking, so the caller holds mutex_.
std::string SpaceService::nextId() { return base::format("%lld", nextId_++); }

// Works out the counts at each reading instead of storing them. The likes and shares of the seed
// are a base to which those made here are added: 12 seeded likes and 2 likers give 14. The comment
// count has no such base and is the number of comments not marked deleted.
base::Value SpaceService::realtimeOf(const Post& post, const std::string& reader) const {
  int live = 0;
  for (const auto& c : post.comments)
    if (!c["delete"].boolValue()) ++live;
  const base::Value seeded = post.message["realtimeInfo"];
  auto flag = [&reader](const std::set<std::string>& who) {
    // The flags are the strings "true" and "false", not booleans. An empty reader gets "false" for
    // both.
    return base::Value(!reader.empty() && who.count(reader) ? "true" : "false");
  };
  return base::Value::dictionary(
      {{"commendation_count", seeded["commendation_count"].intValue() + static_cast<int>(post.likers.size())},
       {"comment_count", live},
       {"share_count", seeded["share_count"].intValue() + post.shares},
       {"commendation_flag", flag(post.likers)},
       {"share_flag", flag(post.sharers)}});
}

// The form in which posts leave the service. It works on a copy, since the counts and flags belong
// to one reader at one moment and must not settle in the stored message. The caller holds mutex_,
// and the standing and download-base hooks run under it, so they must not call a method here that
// locks.
base::Value SpaceService::withRealtime(const Post& post, const std::string& reader) const {
  base::Value message = post.message.copy();
  message.set("realtimeInfo", realtimeOf(post, reader));
  message.set("messageInfo", infoOf(post));
  return withFullLinks(message);
}

// Overlays the publisher's present standing on the stored messageInfo, so that a change of
// standing shows on old posts too. Without a hook, or when the hook knows no standing for the
// publisher, the stored value goes out as it is.
base::Value SpaceService::infoOf(const Post& post) const {
  const base::Value& info = post.message["messageInfo"];
  if (!standingOf_) return info;
  const auto standing = standingOf_(post.message["content"]["publisher"].stringValue());
  if (!standing) return info;
  base::Value out = info.isDictionary() ? info.copy() : base::Value::dictionary();
  out.set("9", base::Value(std::to_string(standing->first)));
  // An empty second part does not overwrite "10", so a value that the stored messageInfo already
  // has there remains.
  if (!standing->second.empty()) out.set("10", base::Value(standing->second));
  return out;
}

// Completes links at reading time, so the stored message keeps the short path and follows a later
// change of the download base.
base::Value SpaceService::withFullLinks(const base::Value& message) const {
  auto items = message["content"]["content"].arrayRef();
  if (!items || !downloadBase_) return message;
  base::Value resolved = base::Value::array();
  bool changed = false;
  for (const base::Value& item : items->items()) {
    const std::string link = item["message"].stringValue();
    // Just a path from the root is completed. "/a/b" gets the base in front; "/" alone,
    // "//host/x", which names a host already, and a full address stay as they are.
    if (item["type"].intValue() == kShareLinkItem && link.size() > 1 && link[0] == '/' && link[1] != '/') {
      base::Value full = item.copy();
      full.set("message", base::Value(downloadBase_() + link));
      resolved.append(full);
      changed = true;
    } else {
      resolved.append(item);
    }
  }
  // Messages without such a link are handed back as they came, which spares the three nested
  // copies below.
  if (!changed) return message;
  base::Value content = message["content"].copy();
  content.set("content", resolved);
  base::Value out = message.copy();
  out.set("content", content);
  return out;
}

// Adds what the seed file does not hold: more posts, the home marks, the rules for dig() and the
// answers for posts that are gone. Each part is optional, and an unreadable file changes nothing.
void SpaceService::loadDetails(const std::string& detailsFile) {
  const auto text = base::FileUtil::readText(detailsFile);
  if (!text) return;
  const base::Value details = base::Json::parse(*text);
  // The posts that other replies show (the home feed's tiles and topics), so that they open.
  addPosts(details["posts"]);
  // The lock comes after addPosts(), which takes the same mutex and would deadlock if it were held
  // already. The home marks need the posts to be there, so this order must stay.
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto home = details["home"].arrayRef()) {
    for (const base::Value& id : home->items()) {
      auto it = posts_.find(id.stringValue());
      if (it == posts_.end()) continue;
      base::Value message = it->second.message.copy();
      base::Value content = message["content"].copy();
      // dig() accepts just posts with this mark. Ids that name no held post are skipped above, so
      // the list may be longer than the set of loaded posts.
      content.set("home", true);
      message.set("content", content);
      it->second.message = message;
    }
  }
  const base::Value dig = details["dig"];
  // Without a number in the file, digCredit_ keeps the value it had.
  if (dig["credit"].isNumber()) digCredit_ = dig["credit"].longLongValue();
  if (auto failing = dig["failing"].arrayRef()) {
    for (const base::Value& id : failing->items()) failingDigs_.insert(id.stringValue());
  }
  if (auto recommend = dig["recommend"].dictionaryRef()) {
    for (const auto& [id, block] : recommend->entries()) recommendations_[id] = block.copy();
  }
  if (auto gone = details["gone"].dictionaryRef()) {
    for (const auto& [id, answer] : gone->entries()) gone_[id] = answer.stringValue();
  }
}

void SpaceService::setDownloadBase(DownloadBase downloadBase) {
  std::lock_guard<std::mutex> lock(mutex_);
  downloadBase_ = std::move(downloadBase);
}

void SpaceService::setAddCredits(AddCredits addCredits) {
  std::lock_guard<std::mutex> lock(mutex_);
  addCredits_ = std::move(addCredits);
}

// The hook is also told of restored posts, but restore() uses the hook that is set at that moment,
// so it has to be set first. The same goes for the group and duel hooks.
void SpaceService::setOwnPublished(Published published) {
  std::lock_guard<std::mutex> lock(mutex_);
  ownPublished_ = std::move(published);
}

void SpaceService::setGroupPublished(Published published) {
  std::lock_guard<std::mutex> lock(mutex_);
  groupPublished_ = std::move(published);
}

void SpaceService::setKeeper(Keeper keeper) { keeper_.set(std::move(keeper)); }

namespace space_service {
namespace {

// The ids come out in the sorted order of the set, so equal sets are saved as equal lists.
base::Value idList(const std::set<std::string>& ids) {
  base::Value list = base::Value::array();
  for (const auto& id : ids) list.append(base::Value(id));
  return list;
}

// The reverse of idList(). Empty ids are dropped and repeated ones fall together, so a damaged
// list cannot add a nameless liker or count one twice.
std::set<std::string> idSet(const base::Value& list) {
  std::set<std::string> ids;
  list.forEachItem([&](const base::Value& id) {
    if (!id.stringValue().empty()) ids.insert(id.stringValue());
  });
  return ids;
}

}  // namespace
}  // namespace space_service

// The part of a post that users change after it is made. restoreLive() reads the same five keys
// back, so a new live field has to be added in both.
base::Value SpaceService::liveStateOf(const Post& post) {
  base::Value comments = base::Value::array();
  for (const auto& c : post.comments) comments.append(c);
  return base::Value::dictionary({{"comments", comments},
                                  {"likers", space_service::idList(post.likers)},
                                  {"sharers", space_service::idList(post.sharers)},
                                  {"shares", post.shares},
                                  {"diggers", space_service::idList(post.diggers)}});
}

// Replaces the live part of a post instead of adding to it, so restoring over a seeded post does
// not double its comments. Without a saved comment list the present comments stay, but the likers,
// sharers, shares and diggers are overwritten in either case.
void SpaceService::restoreLive(Post& post, const base::Value& saved) {
  if (auto comments = saved["comments"].arrayRef()) {
    post.comments.clear();
    for (const base::Value& c : comments->items())
      if (c.isDictionary()) post.comments.push_back(c);
  }
  post.likers = space_service::idSet(saved["likers"]);
  post.sharers = space_service::idSet(saved["sharers"]);
  // A negative saved count becomes 0, so it cannot pull the share count below the seeded base.
  post.shares = std::max(0, saved["shares"].intValue());
  post.diggers = space_service::idSet(saved["diggers"]);
}

// Notes that the live part of a post changed; the caller holds mutex_. Just sample posts go into
// touched_, because state() saves a written post whole and would otherwise save it twice.
void SpaceService::touch(const std::string& postId) {
  auto it = posts_.find(postId);
  if (it != posts_.end() && !it->second.written) touched_.insert(postId);
  keeper_.changed();
}

// Builds what restore() needs. Users' posts are saved whole, in the order of order_, while sample
// posts are saved by id with their live part alone, since the seed files supply the rest. Reports,
// outside shares and the balances in credits_ are not part of it.
base::Value SpaceService::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value posts = base::Value::array();
  for (const auto& id : order_) {
    const Post& post = posts_.at(id);
    if (!post.written) continue;
    base::Value saved = liveStateOf(post);
    saved.set("message", post.message);
    saved.set("topic", post.topic);
    saved.set("listed", post.listed);
    saved.set("via", base::Value(post.via));
    saved.set("stake", post.stake);
    posts.append(saved);
  }
  base::Value changed = base::Value::dictionary();
  for (const auto& id : touched_) {
    if (auto it = posts_.find(id); it != posts_.end()) changed.set(id, liveStateOf(it->second));
  }
  // Restored changes whose sample post has not come (yet) stay kept.
  for (const auto& [id, saved] : pendingLive_) changed.set(id, saved);
  base::Value videos = base::Value::array();
  for (const auto& video : theaterVideos_) videos.append(video);
  return base::Value::dictionary({{"next_id", nextId_},
                                  {"clock", clock_},
                                  {"posts", posts},
                                  {"changed", changed},
                                  {"deleted", space_service::idList(deleted_)},
                                  {"theater_videos", videos}});
}

// Merges a saved state into what is already loaded. The deleted ids come first, so that changes to
// a deleted post are dropped; then the changes to samples, the written posts and the videos.
// Written posts whose id is already held are skipped.
void SpaceService::restore(const base::Value& state) {
  if (!state.isDictionary()) return;
  std::vector<std::pair<Post, Published>> told;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The counters move forward only. A counter at 100 with a saved 120 goes on from 120, and one
    // at 150 stays at 150, so ids and times already used do not come back.
    nextId_ = std::max(nextId_, state["next_id"].longLongValue());
    clock_ = std::max(clock_, state["clock"].longLongValue());
    for (const auto& id : space_service::idSet(state["deleted"])) {
      // The id stays in deleted_ after the post is erased, which also keeps out a sample that
      // addPosts() meets later.
      deleted_.insert(id);
      touched_.erase(id);
      posts_.erase(id);
      order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    }
    if (auto changed = state["changed"].dictionaryRef()) {
      for (const auto& [id, saved] : changed->entries()) {
        if (deleted_.count(id)) continue;
        auto it = posts_.find(id);
        if (it == posts_.end()) {
          // The sample is not loaded yet. Its changes wait here until addPosts() sees the id, and
          // state() goes on saving them meanwhile.
          pendingLive_[id] = saved.copy();
          continue;
        }
        restoreLive(it->second, saved);
        touched_.insert(id);
      }
    }
    state["posts"].forEachItem([&](const base::Value& saved) {
      const base::Value message = saved["message"];
      const std::string id = message["message"].stringValue();
      if (!message.isDictionary() || id.empty() || posts_.count(id)) return;
      Post post;
      post.message = message;
      post.topic = saved["topic"].boolValue();
      // A state without "listed" counts as listed.
      post.listed = !saved["listed"].isPresent() || saved["listed"].boolValue();
      post.written = true;
      post.via = saved["via"].stringValue();
      post.stake = saved["stake"].longLongValue();
      // This follows the fixed fields because liveStateOf() put comments and likes at the top
      // level of the same saved dictionary.
      restoreLive(post, saved);
      posts_[id] = post;
      if (post.listed) order_.push_back(id);
      writtenPosts_.push_back(message);
      // Ids below the kept counter are never given again, even when the counter was not kept.
      if (base::isAsciiDigits(id)) nextId_ = std::max(nextId_, base::Value(id).longLongValue() + 1);
      // Each told entry holds its own copy of the post and of the hook, so the calls after the
      // lock is released depend neither on posts_ nor on a hook being replaced.
      if (post.via == "own" && !post.topic && ownPublished_) told.emplace_back(post, ownPublished_);
      if (post.via == "group" && groupPublished_) told.emplace_back(post, groupPublished_);
      if (post.via == "duel" && duelPublished_) {
        const DuelPublished duel = duelPublished_;
        // The duel hook also takes the stake, so it is wrapped to fit the one-argument form the
        // other hooks have. The stake is captured by value because `post` ends with this step.
        const long long stake = post.stake;
        told.emplace_back(post, [duel, stake](const base::Value& m) { duel(m, stake); });
      }
    });
    state["theater_videos"].forEachItem([&](const base::Value& video) {
      if (video.isDictionary()) theaterVideos_.push_back(video);
    });
      // The messages are completed here, still under the lock that withRealtime() needs, and with
      // the publisher as the reader, as publish() does for a new post.
      for (auto& [post, hook] : told) post.message = withRealtime(post, post.message["content"]["publisher"].stringValue());
  }
  keeper_.markKept();
  // Outside the lock, as a new post tells them: the hooks may read this service.
  for (const auto& [post, hook] : told) hook(post.message);
}

// Passes the keeper a way to get the state. state() takes mutex_, so the callers in this file come
// here after their own lock has ended.
void SpaceService::keep() {
  keeper_.keep([this] { return state(); });
}

void SpaceService::setDuelPublished(DuelPublished duelPublished) {
  std::lock_guard<std::mutex> lock(mutex_);
  duelPublished_ = std::move(duelPublished);
}

// Gives a null value for an unknown post and for a topic. countersOf() below does answer for
// topics.
base::Value SpaceService::postOf(const std::string& postId, const std::string& reader) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = posts_.find(postId);
  return it == posts_.end() || it->second.topic ? base::Value() : withRealtime(it->second, reader);
}

base::Value SpaceService::countersOf(const std::string& postId, const std::string& reader) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = posts_.find(postId);
  return it == posts_.end() ? base::Value() : realtimeOf(it->second, reader);
}

std::vector<base::Value> SpaceService::reports() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return reports_;
}

std::vector<base::Value> SpaceService::outsideShares() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return outsideShares_;
}

// Binds the URL patterns to the handlers. Where two patterns fit the same path, the one with more
// fixed segments is installed first, and a new route has to keep to that.
void SpaceService::install(const Route& install) {
  using Params = DemoServer::Params;
  // Every write is kept before its reply goes out.
  const auto route = [this, &install](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    // Reads are installed as they are. Other methods are wrapped, and the wrapper saves after the
    // handler has returned, when the handler's lock is free again. The handlers therefore do not
    // call keep() themselves.
    if (method != "GET") {
      handler = [this, handler = std::move(handler)](const RecordedRequest& r, const Params& p) {
        DemoReply reply = handler(r, p);
        keep();
        return reply;
      };
    }
    install(std::move(method), pattern, std::move(handler));
  };
  // A write must name the signed-in user as {uid}, or it is answered with "403" before the handler
  // is reached. The read routes do not use this check, since users open each other's spaces.
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  // Literal segments first: "/myspace/personal" and "/myspace/page" before "/myspace/{post}".
  route("POST", "/{uid}/myspace/personal", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? publishOwn(r, false) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/myspace/page", [this, own](const RecordedRequest& r, const Params& p) {
    if (!own(r, p)) return DemoReply::statusOnly("403");
    // The page path serves three kinds of post, told apart by the query: a bet makes a duel,
    // "anonymous" makes a topic, and neither makes a plain post.
    if (!r.queryValue("bet_score").empty()) return duel(r);
    // Topics name their anonymity; Show posts of the home page do not.
    return publishOwn(r, !r.queryValue("anonymous").empty());
  });
  route("POST", "/{uid}/movie/video", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? theaterVideo(r) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/myspace/{owner}/personal", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? publish(r, p.at("owner"), 0, false) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/enterprise/1/group/{group}/spacemessage", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? publish(r, p.at("group"), 5, false) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/campus/myspace/{owner}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? publish(r, p.at("owner"), 4, false) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/myspace/share/{post}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? share(r, p.at("post"), std::string()) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/myspace/message/{post}/dig", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? dig(r, p.at("post")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/campus/myspace/praise/space_message/{post}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? like(r, p.at("post")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/campus/myspace/share/{first}/{second}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? shareToHall(r, p.at("first"), p.at("second")) : DemoReply::statusOnly("403");
  });
  // Before the hall comments' "/campus/myspace/{owner}/{post}".
  route("POST", "/{uid}/campus/myspace/newshare/{post}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? outsideShare(r, p.at("post")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/support/{kind}/{post}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? report(r, p.at("kind"), p.at("post")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/myspace/{owner}/{post}/comment", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? comment(r, p.at("post")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/enterprise/1/group/{group}/spacemessage/{post}/comment",
        [this, own](const RecordedRequest& r, const Params& p) {
          return own(r, p) ? comment(r, p.at("post")) : DemoReply::statusOnly("403");
        });
  route("POST", "/{uid}/campus/myspace/{owner}/{post}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? comment(r, p.at("post")) : DemoReply::statusOnly("403");
  });
  // The course photos: personal posts of message type 10.
  route("GET", "/{uid}/myspace/{owner}/messages/10", [this](const RecordedRequest& r, const Params& p) {
    return messagesOfType(r, kCoursePhotoMessageType, p.at("owner"));
  });
  route("GET", "/{uid}/myspace/message/{type}/{owner}", [this](const RecordedRequest& r, const Params& p) {
    return messagesOfType(r, base::Value(p.at("type")).intValue(), p.at("owner"));
  });
  route("GET", "/{uid}/myspace/{owner}/myspace", [this](const RecordedRequest& r, const Params& p) {
    return timeline(r, p.at("owner"));
  });
  // This and the "/myspace" list above have the same number of segments as the single post's
  // "/{uid}/myspace/{owner}/{post}" further down, which would otherwise read "spaceinfo" as a post
  // id.
  route("GET", "/{uid}/myspace/{owner}/spaceinfo", [this](const RecordedRequest&, const Params& p) {
    return summary(p.at("owner"));
  });
  route("GET", "/{uid}/myspace/{owner}/myspace/{post}/comment", [this](const RecordedRequest& r, const Params& p) {
    return commentPage(r, p.at("post"));
  });
  route("GET", "/{uid}/enterprise/1/group/{group}/spacemessage/{post}/comment",
        [this](const RecordedRequest& r, const Params& p) { return commentPage(r, p.at("post")); });
  route("GET", "/{uid}/campus/myspace/{owner}/{post}/comment", [this](const RecordedRequest& r, const Params& p) {
    return commentPage(r, p.at("post"));
  });
  route("GET", "/{uid}/myspace/{owner}/{post}", [this](const RecordedRequest& r, const Params& p) {
    return onePost(r, p.at("post"));
  });
  route("DELETE", "/{uid}/myspace/{post}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? deletePost(r, p.at("post")) : DemoReply::statusOnly("403");
  });
  route("DELETE", "/{uid}/myspace/{post}/{comment}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? deleteComment(r, p.at("post"), p.at("comment")) : DemoReply::statusOnly("403");
  });
  route("DELETE", "/{uid}/campus/myspace/{owner}/{post}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? deletePost(r, p.at("post")) : DemoReply::statusOnly("403");
  });
}

// Turns the items a client sent into the form that is stored. Entries that are not dictionaries
// are dropped, and the others are copied before anything is added. It reads fileObjectOf_, so the
// caller holds mutex_; resolveItems() is the form that locks for itself.
base::Value SpaceService::serverItems(const base::Value& items) const {
  base::Value out = base::Value::array();
  auto list = items.arrayRef();
  if (!list) return out;
  for (const base::Value& item : list->items()) {
    if (!item.isDictionary()) continue;
    base::Value copy = item.copy();
    // An uploaded file travels as its id; the server names it by its file object.
    if (item["type"].intValue() == 7 && item["item"].isPresent() && !item["object_data"].isPresent()) {
      base::Value object = fileObjectOf_ ? fileObjectOf_(item["item"].stringValue()) : base::Value();
      // Without a usable file object a small one is made from the id: an item "f1" of type 7 gets
      // an object_data text with "file_id" "f1". object_data is JSON written into a string, not a
      // nested dictionary.
      if (!object.isDictionary()) object = base::Value::dictionary({{"file_id", item["item"]}, {"type", 3}});
      copy.set("object_data", base::Value(base::Json::write(object)));
    }
    out.append(copy);
  }
  return out;
}

// Looks for an earlier copy of a guest-book message: same writer, same owner and same items. The
// result points into posts_, so it is good only while the caller holds mutex_.
const SpaceService::Post* SpaceService::heldGuestBookMessage(const std::string& writer, const std::string& owner,
                                                             const base::Value& items) const {
  // Items for which this check fails are not compared at all, and publish() then makes a new post
  // of them.
  if (!CloudStorageService::namesUploadOf(writer, items)) return nullptr;
  // File objects are taken off both sides before comparing, because they may be filled in
  // differently each time serverItems() runs, though the message is the same.
  const base::Value sent = CloudStorageService::withoutFileObjects(items);
  for (const auto& [id, post] : posts_) {
    const base::Value& m = post.message;
    if (post.written && m["message_type"].intValue() == kGuestBookMessageType && m["owner"].stringValue() == owner &&
        m["content"]["publisher"].stringValue() == writer &&
        CloudStorageService::withoutFileObjects(m["content"]["content"]) == sent)
      return &post;
  }
  return nullptr;
}

// The common way for new posts: own, group, hall, topic and duel posts differ just in their
// arguments. `via` and `stake` are stored with the post so that restore() can tell the matching
// hook again; publish() itself tells no hook, which is left to its callers.
DemoReply SpaceService::publish(const RecordedRequest& r, const std::string& owner, int spaceType, bool topic,
                                const std::string& via, long long stake) {
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body.isDictionary()) return DemoReply::statusOnly("6");
  if (topic && r.user == kMutedUser) return DemoReply::statusOnly("23");
  // The profile is looked up before the lock, so the profile hook does not run under mutex_.
  const base::Value profile = profileOf_ ? profileOf_(r.user) : base::Value();
  std::lock_guard<std::mutex> lock(mutex_);
  const base::Value items = serverItems(body["content"]["content"]);
  // A topic has type 15 whatever the body says, and that type also keeps it out of the timeline.
  const int messageType = topic ? 15 : body["message_type"].intValue();
  if (messageType == kGuestBookMessageType) {
    // The same message again (a client that lost the answer resends it at its next start): the
    // one it made answers it.
    if (const Post* held = heldGuestBookMessage(r.user, owner, items))
      return space_service::spaceReply(base::Value::dictionary({{"spacemessage", withRealtime(*held, r.user)}}));
  }
  const std::string id = nextId();
  const long long now = nextWriteTime(clock_);
  base::Value message = base::Value::dictionary(
      {{"message", base::Value(id)},
       {"owner", base::Value(owner)},
       {"message_type", messageType},
       {"space_type", body["space_type"].isPresent() ? body["space_type"].intValue() : spaceType},
       {"messageInfo", base::Value::dictionary()},
       {"content", base::Value::dictionary({{"publisher", base::Value(r.user)},
                                            {"name", profile["name"]},
                                            {"avatar", profile["avatar"]},
                                            {"time", base::Value(base::format("%lld", now))},
                                            {"update", base::Value(base::format("%lld", now))},
                                            {"content", items}})}});
  if (topic) message.set("anonymous", base::Value(r.queryValue("anonymous")));
  Post post;
  post.message = message;
  post.topic = topic;
  post.written = true;
  post.via = via;
  post.stake = stake;
  posts_[id] = post;
  keeper_.changed();
  order_.push_back(id);
  writtenPosts_.push_back(message);
  // The stored message stays bare; the counts and full links are added just for this reply.
  return space_service::spaceReply(base::Value::dictionary({{"spacemessage", withRealtime(post, r.user)}}));
}

// Publishes in the user's own space and tells the hook. Topics get an empty `via`, so neither this
// method nor restore() tells the hook about them.
DemoReply SpaceService::publishOwn(const RecordedRequest& r, bool topic) {
  DemoReply reply = publish(r, r.user, 0, topic, topic ? std::string() : std::string("own"));
  Published published;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    published = ownPublished_;
  }
  if (!published || topic) return reply;
  // The message is read back from the reply, so the hook gets the same form the client gets, and a
  // refused post, which has no "spacemessage" dictionary, is not told. The hook is copied under
  // the lock but called without it, so it may read this service.
  const base::Value message = base::Json::parse(reply.body)["spacemessage"];
  if (message.isDictionary()) published(message);
  return reply;
}

// Takes the stake and then publishes the post that carries it. With a balance of 50, a bet of 60
// is answered with "96" and nothing is taken; a bet of 20 leaves 30.
DemoReply SpaceService::duel(const RecordedRequest& r) {
  const long long bet = base::Value(r.queryValue("bet_score")).longLongValue();
  if (bet <= 0) return DemoReply::statusOnly("6");
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A change of 0 reads the balance through the same hook. Checking and taking share one lock,
    // so two duels at once cannot both spend the same credits.
    const long long balance = addCredits_ ? addCredits_(r.user, 0) : credits_[r.user];
    if (balance < bet) return DemoReply::statusOnly("96");
    if (addCredits_) {
      addCredits_(r.user, -bet);
    } else {
      credits_[r.user] -= bet;
    }
  }
  // The block above has ended, since publish() takes mutex_ itself.
  DemoReply reply = publish(r, r.user, 0, false, "duel", bet);
  DuelPublished published;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    published = duelPublished_;
  }
  const base::Value message = base::Json::parse(reply.body)["spacemessage"];
  if (published && message.isDictionary()) published(message, bet);
  return reply;
}

DemoReply SpaceService::theaterVideo(const RecordedRequest& r) {
  // The upload's form carries the record as JSON; a body that is not JSON still stores a video.
  base::Value sent = base::Json::parse(r.sentBody())["json"];
  // The record may arrive as a dictionary or as JSON text inside the JSON; the text form needs
  // this second parse.
  if (sent.isString()) sent = base::Json::parse(sent.stringValue());
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value video = base::Value::dictionary({{"id", base::Value(nextId())},
                                               {"user_id", base::Value(r.user)},
                                               {"name", sent["name"]},
                                               {"descrip", sent["descrip"]}});
  theaterVideos_.push_back(video);
  keeper_.changed();
  return space_service::spaceReply(base::Value::dictionary({{"video", video}}));
}

std::vector<base::Value> SpaceService::theaterVideos() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return theaterVideos_;
}

// Unlike the comment routes, which install() wraps, a direct call has no wrapper that saves, so it
// saves here. commentWithFloor() does the same.
DemoReply SpaceService::commentOn(const RecordedRequest& r, const std::string& postId) {
  DemoReply reply = comment(r, postId);
  keep();
  return reply;
}

DemoReply SpaceService::commentWithFloor(const RecordedRequest& r, const std::string& postId, int floor) {
  DemoReply reply = comment(r, postId, floor);
  keep();
  return reply;
}

// Adds the first entry of "comments" to a post; further entries are not read. A floor above 0 is
// used as given, otherwise the floor follows from the number of comments.
DemoReply SpaceService::comment(const RecordedRequest& r, const std::string& postId, int floor) {
  const base::Value body = base::Json::parse(r.sentBody());
  const base::Value written = body["comments"][0];
  if (!written.isDictionary()) return DemoReply::statusOnly("6");
  const base::Value profile = profileOf_ ? profileOf_(r.user) : base::Value();
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = posts_.find(postId);
  if (it == posts_.end()) return DemoReply::statusOnly("404");
  Post& post = it->second;
  base::Value items = serverItems(written["comment"]);
  const std::string answered = written["rep_comm_id"].stringValue();
  for (const auto& c : post.comments) {
    // When the comment answers another one, an item of type 20 naming that comment's publisher is
    // added, so the reader sees who is answered. An id that matches no comment adds nothing, and
    // the comment is still made.
    if (answered.empty() || c["id"].stringValue() != answered) continue;
    items.append(base::Value::dictionary(
        {{"type", 20},
         {"item", c["publisher"]},
         {"object_data", base::Value(base::Json::write(base::Value::dictionary(
                             {{"id", c["publisher"]}, {"name", c["name"]}})))}}));
  }
  const long long now = nextWriteTime(clock_);
  base::Value made = base::Value::dictionary(
      {{"id", base::Value(nextId())},
       {"publisher", base::Value(r.user)},
       {"name", profile["name"]},
       {"avatar", profile["avatar"]},
       {"verified", base::Value("0")},
       {"time", base::Value(base::format("%lld", now))},
       {"floor", base::Value(base::format("%d", floor > 0 ? floor : static_cast<int>(post.comments.size()) + 1))},
       {"delete", false},
       {"comment", items}});
  post.comments.push_back(made);
  writtenComments_.push_back(made);
  touch(postId);
  // The reply is built after the comment is added, so its comment_count already includes it. It
  // carries the new comment alone, not the whole thread.
  return space_service::spaceReply(base::Value::dictionary(
      {{"spacemessage", base::Value::dictionary({{"message", base::Value(postId)},
                                                 {"messageInfo", infoOf(post)},
                                                 {"realtimeInfo", realtimeOf(post, r.user)},
                                                 {"comments", base::Value::array({made})}})}}));
}

// timeline() and summary() both use this test, so the number of posts in the summary agrees with
// what the timeline lists. Only posts of space type 0 pass; group and hall posts do not.
bool SpaceService::inTimeline(const Post& post) {
  const int type = post.message["message_type"].intValue();
  // Guest-book messages, topics and course photos have lists of their own.
  if (post.topic || type == 12 || type == 15 || type == kCoursePhotoMessageType) return false;
  return post.message["space_type"].intValue() == 0;
}

DemoReply SpaceService::timeline(const RecordedRequest& r, const std::string& owner) {
  // A closed space ("visible" 0) shows its posts to its owner only.
  const base::Value profile = profileOf_ ? profileOf_(owner) : base::Value();
  // A profile without "visible" counts as open.
  if (owner != r.user && profile["visible"].isPresent() && profile["visible"].intValue() == 0) return DemoReply::statusOnly("61");
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<base::Value> items;
  for (const auto& id : order_) {
    const Post& post = posts_.at(id);
    if (post.message["owner"].stringValue() != owner || !inTimeline(post)) continue;
    items.push_back(withRealtime(post, r.user));
  }
  const auto shown = space_service::page(items, r, space_service::limitOf(r, kPageLimit));
  base::Value myspace = base::Value::dictionary({{"messages", space_service::listOf(shown)}});
  // The time of the last post shown is the mark the client sends back as "before" for the next
  // page.
  if (!shown.empty()) myspace.set("before", base::Value(base::format("%lld", space_service::timeOf(shown.back()))));
  // The end of the timeline: nothing older than this page is left.
  const long long oldest = shown.empty() ? 0 : space_service::timeOf(shown.back());
  // The test runs over the whole list, not over the page. With times 50, 40 and 30 and a limit of
  // 2, the page ends at 40 and 30 is older, so "all" is false; the next page ends at 30 and "all"
  // is true.
  myspace.set("all", shown.empty() || std::none_of(items.begin(), items.end(), [oldest](const base::Value& item) {
                       return space_service::timeOf(item) < oldest;
                     }));
  return space_service::spaceReply(base::Value::dictionary({{"myspace", myspace}}));
}

// The same paging as the timeline, for one message type. It does not look at the space type and
// sends no "all" mark.
DemoReply SpaceService::messagesOfType(const RecordedRequest& r, int type, const std::string& owner) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<base::Value> items;
  for (const auto& id : order_) {
    const Post& post = posts_.at(id);
    if (post.topic || post.message["owner"].stringValue() != owner) continue;
    if (post.message["message_type"].intValue() != type) continue;
    items.push_back(withRealtime(post, r.user));
  }
  const auto shown = space_service::page(items, r, space_service::limitOf(r, kPageLimit));
  base::Value myspace = base::Value::dictionary({{"messages", space_service::listOf(shown)}});
  if (!shown.empty()) myspace.set("before", base::Value(base::format("%lld", space_service::timeOf(shown.back()))));
  return space_service::spaceReply(base::Value::dictionary({{"myspace", myspace}}));
}

// Answers for a post that cannot be shown. An entry in gone_ other than "delete" is sent as the
// status itself; "delete" and ids without an entry both answer as a deleted post with status "0".
DemoReply SpaceService::goneReply(const std::string& postId) const {
  auto gone = gone_.find(postId);
  if (gone != gone_.end() && gone->second != "delete") return DemoReply::statusOnly(gone->second);
  return space_service::spaceReply(base::Value::dictionary(
      {{"spacemessage", base::Value::dictionary({{"message", base::Value(postId)}, {"delete", true}})}}));
}

DemoReply SpaceService::onePost(const RecordedRequest& r, const std::string& postId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = posts_.find(postId);
  if (it == posts_.end() || it->second.topic) return goneReply(postId);
  return space_service::spaceReply(base::Value::dictionary({{"spacemessage", withRealtime(it->second, r.user)}}));
}

// Pages through the comments that are not deleted. Topics are allowed here, though onePost()
// answers them as gone.
DemoReply SpaceService::commentPage(const RecordedRequest& r, const std::string& postId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = posts_.find(postId);
  if (it == posts_.end()) return goneReply(postId);
  const Post& post = it->second;
  std::vector<base::Value> live;
  // "after" (above 1) keeps what is newer than its mark; "after=1" is the first page.
  const long long after = base::Value(r.queryValue("after")).longLongValue();
  for (const auto& c : post.comments)
    if (!c["delete"].boolValue() && (after <= 1 || space_service::timeOf(c) > after)) live.push_back(c);
  // page() returns the newest comments first, which lets the limit keep the latest ones: with
  // times 10, 20 and 30 and a limit of 2, the page holds 30 and 20, and later reads 20, 30.
  std::vector<base::Value> shown = space_service::page(live, r, space_service::limitOf(r, 20));
  // Nothing older than this page is left: the thread has been read to its start.
  const long long oldest = shown.empty() ? 0 : space_service::timeOf(shown.back());
  const bool all = shown.empty() || std::none_of(live.begin(), live.end(), [oldest](const base::Value& c) {
                     return space_service::timeOf(c) < oldest;
                   });
  // The page lists its comments oldest first, as the thread reads.
  std::reverse(shown.begin(), shown.end());
  base::Value spacemessage = base::Value::dictionary({{"message", base::Value(postId)},
                                                      {"space_type", post.message["space_type"].intValue()},
                                                      {"messageInfo", infoOf(post)},
                                                      {"realtimeInfo", realtimeOf(post, r.user)},
                                                      {"comments", space_service::listOf(shown)},
                                                      {"all", all}});
  if (!shown.empty()) spacemessage.set("before", base::Value(base::format("%lld", space_service::timeOf(shown.front()))));
  return space_service::spaceReply(base::Value::dictionary({{"spacemessage", spacemessage}}));
}

DemoReply SpaceService::summary(const std::string& owner) {
  const base::Value profile = profileOf_ ? profileOf_(owner) : base::Value();
  if (!profile.isDictionary()) return DemoReply::statusOnly("61");
  // The hook is copied under one lock, called without it, and the counting takes the lock again,
  // so the hook may use this service.
  OwnerCountsOf ownerCountsOf;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ownerCountsOf = ownerCountsOf_;
  }
  const OwnerCounts counts = ownerCountsOf ? ownerCountsOf(owner) : OwnerCounts{};
  std::lock_guard<std::mutex> lock(mutex_);
  // What the owner's timeline and guest book list, no more: the posts of the space's other
  // lists (course photos, topics, the services' own posts) count nowhere here.
  int own = 0;
  int guestBook = 0;
  for (const auto& id : order_) {
    const Post& post = posts_.at(id);
    if (post.topic || post.message["owner"].stringValue() != owner) continue;
    if (post.message["message_type"].intValue() == 12) {
      ++guestBook;
    } else if (inTimeline(post)) {
      ++own;
    }
  }
  return space_service::spaceReply(base::Value::dictionary(
      {{"spaceInfo", base::Value::dictionary({{"user_id", base::Value(owner)},
                                              {"last_praise_name", base::Value("演示同学乙")},
                                              {"praise_count", counts.praises},
                                              {"group_count", 2},
                                              {"self_message_count", own},
                                              {"gift_count", counts.gifts},
                                              {"leave_message_count", guestBook}})}}));
}

// Both the writer and the owner of the space may delete a post.
DemoReply SpaceService::deletePost(const RecordedRequest& r, const std::string& postId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = posts_.find(postId);
  // Not a post of this service (a photo, a campus post of the fixtures): as the fixtures answer.
  if (it == posts_.end()) return DemoReply::statusOnly("0");
  const base::Value& message = it->second.message;
  if (message["content"]["publisher"].stringValue() != r.user && message["owner"].stringValue() != r.user) {
    return DemoReply::statusOnly("403");
  }
  // A written post is no longer kept; a sample one is kept gone.
  if (!it->second.written) deleted_.insert(postId);
  // The id has to leave touched_, posts_ and order_ together, or the list methods would look up a
  // post that is gone. `message` refers into the entry being erased, so the rights are checked
  // before this.
  touched_.erase(postId);
  posts_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), postId), order_.end());
  keeper_.changed();
  return DemoReply::statusOnly("0");
}

DemoReply SpaceService::deleteComment(const RecordedRequest& r, const std::string& postId,
                                      const std::string& commentId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = posts_.find(postId);
  if (it == posts_.end()) return DemoReply::statusOnly("0");
  // The owner of the space may delete any comment on the post, others just their own.
  const bool ownsPost = it->second.message["owner"].stringValue() == r.user;
  for (auto& c : it->second.comments) {
    if (c["id"].stringValue() != commentId) continue;
    if (!ownsPost && c["publisher"].stringValue() != r.user) return DemoReply::statusOnly("403");
    // The entry is replaced by a marked copy instead of being removed. That keeps the floors of
    // later comments right, and leaves alone the value that comment() also put into
    // writtenComments_.
    c = c.copy();
    c.set("delete", true);
    touch(postId);
    return DemoReply::statusOnly("0");
  }
  return DemoReply::statusOnly("404");
}

DemoReply SpaceService::like(const RecordedRequest& r, const std::string& postId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = posts_.find(postId);
  if (it == posts_.end()) return DemoReply::statusOnly("19");
  // A second like of the same user keeps the count.
  it->second.likers.insert(r.user);
  touch(postId);
  return space_service::spaceReply(base::Value::dictionary({{"realtimeInfo", realtimeOf(it->second, r.user)}}));
}

DemoReply SpaceService::shareToHall(const RecordedRequest& r, const std::string& first, const std::string& second) {
  // The hall path names the post and the hall; either may come first.
  bool firstIsPost = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    firstIsPost = posts_.count(first) > 0;
  }
  // The lock has ended, since share() takes it again. When neither id is a post, share() gets the
  // second one and answers "19".
  return firstIsPost ? share(r, first, second) : share(r, second, first);
}

// Describes the shared post inside the new one, so the new post can show it without looking it up.
// It expects a message from withRealtime(), because the counts are read from "realtimeInfo".
base::Value SpaceService::sharedPostInfo(const base::Value& original) {
  const base::Value content = original["content"];
  const base::Value counts = original["realtimeInfo"];
  // The time becomes text whether it was stored as a string or as a number, as it may be in a seed
  // file.
  const auto text = [](const base::Value& v) { return base::Value(v.isString() ? v.stringValue() : v.description()); };
  return base::Value::dictionary({{"24", counts["comment_count"].intValue()},
                                  {"25", counts["commendation_count"].intValue()},
                                  {"26", counts["share_count"].intValue()},
                                  {"27", content["name"]},
                                  {"28", content["avatar"]},
                                  {"29", content["publisher"]},
                                  {"30", original["owner"]},
                                  {"31", original["message"]},
                                  {"32", text(content["time"])},
                                  {"36", original["space_type"].intValue()},
                                  {"37", original["message_type"].intValue()}});
}

// Counts the share on the original and makes a new post of the sharer, in the named hall or, with
// an empty `hall`, in the sharer's own space.
DemoReply SpaceService::share(const RecordedRequest& r, const std::string& postId, const std::string& hall) {
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body.isDictionary()) return DemoReply::statusOnly("6");
  const base::Value profile = profileOf_ ? profileOf_(r.user) : base::Value();
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = posts_.find(postId);
  if (it == posts_.end()) return DemoReply::statusOnly("19");
  Post& original = it->second;
  // Each share raises the count, also a repeated one by the same user, while sharers keeps a user
  // once and just drives the share flag.
  ++original.shares;
  original.sharers.insert(r.user);
  touch(postId);
  // The sharer's new post: the share document's text, the original's files and the share
  // marker that names the original.
  base::Value items = serverItems(body["content"]["content"]);
  if (auto parts = original.message["content"]["content"].arrayRef()) {
    for (const base::Value& part : parts->items())
      if (part["type"].intValue() == 7) items.append(part);
  }
  const base::Value from = original.message["content"];
  items.append(base::Value::dictionary(
      {{"type", 14},
       {"item", base::Value(postId)},
       {"object_data", base::Value(base::Json::write(base::Value::dictionary({{"message", base::Value(postId)},
                                                                             {"publisher", from["publisher"]},
                                                                             {"name", from["name"]},
                                                                             {"avatar", from["avatar"]}})))}}));
  const std::string id = nextId();
  const long long now = nextWriteTime(clock_);
  base::Value message = base::Value::dictionary(
      {{"message", base::Value(id)},
       {"owner", base::Value(hall.empty() ? r.user : hall)},
       {"message_type", original.message["message_type"].intValue()},
       {"space_type", hall.empty() ? 0 : 4},
       {"messageInfo", sharedPostInfo(withRealtime(original, r.user))},
       {"content", base::Value::dictionary({{"publisher", base::Value(r.user)},
                                            {"name", profile["name"]},
                                            {"avatar", profile["avatar"]},
                                            {"time", base::Value(base::format("%lld", now))},
                                            {"update", base::Value(base::format("%lld", now))},
                                            {"content", items}})}});
  // `via` is not set here, so restore() brings the post back without telling a publishing hook.
  Post post;
  post.message = message;
  post.written = true;
  posts_[id] = post;
  order_.push_back(id);
  writtenPosts_.push_back(message);
  keeper_.changed();
  return space_service::spaceReply(base::Value::dictionary({{"spacemessage", withRealtime(post, r.user)},
                                             {"realtimeInfo", realtimeOf(original, r.user)}}));
}

// Records a share made to somewhere outside the space. It makes no post, and the answer is "0"
// also when the id is not known.
DemoReply SpaceService::outsideShare(const RecordedRequest& r, const std::string& postId) {
  const std::string type = r.queryValue("type");
  {
    std::lock_guard<std::mutex> lock(mutex_);
    outsideShares_.push_back(base::Value::dictionary({{"user", base::Value(r.user)},
                                                      {"message", base::Value(postId)},
                                                      {"type", base::Value(type)},
                                                      {"share_value", base::Value(r.queryValue("share_value"))}}));
    // Type "2" is not looked up among the posts, so a post that happens to have the same id is not
    // counted by mistake.
    auto it = type == "2" ? posts_.end() : posts_.find(postId);
    if (it != posts_.end()) {
      ++it->second.shares;
      it->second.sharers.insert(r.user);
      touch(postId);
      return DemoReply::statusOnly("0");
    }
  }
  // A news item's share is the news service's to count, so its page reads it on the next open.
  if (type == "2" && otherShared_) otherShared_(postId);
  return DemoReply::statusOnly("0");
}

// Reports are just collected for reports(); the post itself is neither checked nor changed.
DemoReply SpaceService::report(const RecordedRequest& r, const std::string& kind, const std::string& postId) {
  std::lock_guard<std::mutex> lock(mutex_);
  reports_.push_back(base::Value::dictionary(
      {{"user", base::Value(r.user)}, {"kind", base::Value(kind)}, {"message", base::Value(postId)}}));
  return DemoReply::json(base::Json::write(
      base::Value::dictionary({{"status", base::Value("0")}, {"msg", base::Value("举报成功")}})));
}

// Gives the user credits for digging a post marked as "home". An id in failingDigs_ is answered
// with "1" before that mark is checked, so a failure can be shown on a post without it.
DemoReply SpaceService::dig(const RecordedRequest& r, const std::string& postId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = posts_.find(postId);
  if (it == posts_.end() || it->second.topic) return DemoReply::statusOnly("19");
  if (failingDigs_.count(postId)) return DemoReply::statusOnly("1");
  Post& post = it->second;
  if (!post.message["content"]["home"].boolValue()) return DemoReply::statusOnly("97");
  // Only the first dig of a user earns credits; a second one answers 0 credits.
  const bool first = post.diggers.insert(r.user).second;
  if (first) touch(postId);
  const long long earned = first ? digCredit_ : 0;
  long long total = 0;
  if (addCredits_) {
    // The hook is called with 0 as well, for the present total. With a dig credit of 5 and a
    // balance of 20, the first dig answers 5 and 25, the second 0 and 25. It runs under mutex_, so
    // it must not call a method here that locks.
    total = addCredits_(r.user, earned);
  } else {
    total = credits_[r.user] += earned;
  }
  base::Value credit = base::Value::dictionary({{"all_credit", total}, {"now_credit", earned}});
  auto recommended = recommendations_.find(postId);
  // Recommendations go out with a user's first dig of the post only. A block gives either posts or
  // news, and the posts come first when it has both.
  if (first && recommended != recommendations_.end()) {
    const base::Value& block = recommended->second;
    if (auto ids = block["messages"].arrayRef()) {
      base::Value messages = base::Value::array();
      std::size_t limit = space_service::limitOf(r, 4);
      for (const base::Value& id : ids->items()) {
        auto found = posts_.find(id.stringValue());
        // Unknown posts and topics are passed over without using up the limit, so the posts behind
        // them can still fill it.
        if (found == posts_.end() || found->second.topic || messages.count() >= limit) continue;
        messages.append(withRealtime(found->second, r.user));
      }
      credit.set("messages", messages);
    } else if (block["news"].isArray()) {
      credit.set("news", block["news"]);
    }
  }
  return space_service::spaceReply(base::Value::dictionary({{"creditMessage", credit}}));
}

void SpaceService::setFileObjectOf(FileObjectOf fileObjectOf) {
  std::lock_guard<std::mutex> lock(mutex_);
  fileObjectOf_ = std::move(fileObjectOf);
}

void SpaceService::setStandingOf(StandingOf standingOf) {
  std::lock_guard<std::mutex> lock(mutex_);
  standingOf_ = std::move(standingOf);
}

void SpaceService::setOwnerCountsOf(OwnerCountsOf ownerCountsOf) {
  std::lock_guard<std::mutex> lock(mutex_);
  ownerCountsOf_ = std::move(ownerCountsOf);
}

// The locked form of serverItems(), for use from outside the class; the methods here that already
// hold mutex_ call serverItems() directly.
base::Value SpaceService::resolveItems(const base::Value& items) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return serverItems(items);
}

// Publishes a group post with space type 5 and "group" as its `via`, so restore() tells the group
// hook of it again. Like commentOn() it saves by itself, after the hook has been told and with no
// lock held.
DemoReply SpaceService::publishGroupPost(const RecordedRequest& r, const std::string& groupId) {
  DemoReply reply = publish(r, groupId, 5, false, "group");
  Published published;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    published = groupPublished_;
  }
  const base::Value message = base::Json::parse(reply.body)["spacemessage"];
  if (published && message.isDictionary()) published(message);
  keep();
  return reply;
}

}  // namespace demo
