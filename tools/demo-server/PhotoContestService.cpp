/*
 * Loads the contest from a seed file once, then answers listing, entry, and vote requests from
 * memory. Seeds are rebuilt from the entrants on demand: spacePosts hands them out as they are,
 * while listing and info replies pass them through served, which prefers the live post from the
 * postOf hook and puts this service's own vote count on entries. Until setPostOf supplies that
 * hook, replies fall back to the seed's counters. Votes, the record of who voted on which day, and
 * the hook are shared between requests under one mutex. The group, activity and voting period are
 * fixed after construction and are read without it.
 */
#include "tools/demo-server/PhotoContestService.h"

#include <algorithm>
#include <chrono>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DemoClock.h"
#include "tools/demo-server/SpaceService.h"

namespace demo {

namespace {

// Divides a millisecond time into whole days; vote compares these day numbers.
constexpr long long kDayMs = 24LL * 3600 * 1000;
// Added before dividing by kDayMs, so that the day number changes at midnight in China, which is
// 16:00 UTC, and not at midnight UTC.
constexpr long long kChinaOffsetMs = 8LL * 3600 * 1000;

// True when the request must be refused: no user, the guest "0", or a user other than the one
// named in the path. The guest tests come first, so a path of "/0/..." sent by user "0" is refused
// although the two match.
bool guestOrStranger(const RecordedRequest& r, const std::string& pathUser) {
  return r.user.empty() || r.user == "0" || r.user != pathUser;
}

// A picture item of a post: the thumbnail is the picture's "_s" sibling where the sample files
// have one.
base::Value photoItem(const std::string& uri, const std::string& userId, int index) {
  std::string sub = uri;
  // The suffix goes before the last dot: "/contest/a.jpg" gives "/contest/a_s.jpg". A uri without
  // a dot, or outside the two sample folders, serves as its own thumbnail.
  const auto dot = sub.rfind('.');
  const bool hasSibling = uri.find("/contest/") != std::string::npos || uri.find("/ball/") != std::string::npos;
  if (dot != std::string::npos && hasSibling) sub.insert(dot, "_s");
  // These sizes are fixed for every picture; nothing is read from the picture itself.
  const base::Value meta = base::Value::dictionary(
      {{"thumbnailWidth", 180}, {"thumbnailHeight", 150}, {"srcWidth", 600}, {"srcHeight", 500}});
  // The nesting is text within text: meta_data is JSON written to a string inside the object, and
  // the object is itself written to a string as object_data. A reader has to parse twice to reach
  // the sizes, so keep both writes.
  const base::Value object = base::Value::dictionary({{"file_id", base::Value(base::format("pc%d", index))},
                                                      {"uri", base::Value(uri)},
                                                      {"sub_uri", base::Value(sub)},
                                                      {"type", 3},
                                                      {"user_id", base::Value(userId)},
                                                      {"meta_data", base::Value(base::Json::write(meta))}});
  return base::Value::dictionary({{"type", 7}, {"object_data", base::Value(base::Json::write(object))}});
}

}  // namespace

PhotoContestService::PhotoContestService(const std::string& seedFile, Hooks hooks) : hooks_(std::move(hooks)) {
  const auto file = base::FileUtil::readText(seedFile);
  // Without the file the group and activity stay empty and there are no entrants, so the routes
  // decline any non-empty group.
  if (!file) return;
  const base::Value seed = base::Json::parse(*file);
  group_ = seed["group"].stringValue();
  activity_ = seed["activity"].stringValue();
  voteStart_ = seed["vote_start_time"].stringValue();
  voteEnd_ = seed["vote_end_time"].stringValue();
  seed["entrants"].forEachItem([this](const base::Value& e) {
    Entrant entrant;
    entrant.userId = e["user_id"].stringValue();
    entrant.name = e["name"].stringValue();
    entrant.avatar = e["avatar"].stringValue();
    entrant.school = e["school_name"].stringValue();
    entrant.gender = e["gender"].stringValue();
    entrant.birthday = e["birthday"].stringValue();
    entrant.record = e["record"].stringValue();
    entrant.message = e["message"].stringValue();
    entrant.time = e["time"].stringValue();
    entrant.cover = e["cover"].stringValue();
    entrant.votes = e["votes"].intValue();
    // The posts have no times of their own here, so each gets one minute more than the one before
    // it, in fixture order. An entrant time of 1000000 gives 1060000 to the first post and 1120000
    // to the second. The later sort moves the posts but leaves these times alone.
    long long postTime = base::Value(entrant.time).longLongValue();
    e["posts"].forEachItem([&](const base::Value& p) {
      Post post;
      post.message = p["message"].stringValue();
      post.round = p["round"].stringValue();
      post.text = p["text"].stringValue();
      p["photos"].forEachItem([&](const base::Value& photo) { post.photos.push_back(photo.stringValue()); });
      post.time = base::format("%lld", postTime += 60000);
      entrant.posts.push_back(std::move(post));
    });
    // Newest first, by the message id as a number.
    std::sort(entrant.posts.begin(), entrant.posts.end(), [](const Post& a, const Post& b) {
      // As text, "9" would sort ahead of "10"; as numbers the larger id comes first. info and
      // spacePosts rely on this order and do not sort again.
      return base::Value(a.message).longLongValue() > base::Value(b.message).longLongValue();
    });
    // The fixture names each commenter beside the comment.
    std::map<std::string, base::Value> commenters;
    e["comments"].forEachItem([&](const base::Value& c) {
      // A commenter who appears several times keeps the name and avatar of the last comment.
      commenters[c["publisher"].stringValue()] = base::Value::dictionary({{"name", c["name"]}, {"avatar", c["avatar"]}});
    });
    // The lookup refers to the local map, so it may only be used while this entrant is being read.
    // A user missing from the map yields an empty value.
    const base::Value comments = SpaceService::seedComments(e["comments"], [&commenters](const std::string& user) {
      auto found = commenters.find(user);
      return found == commenters.end() ? base::Value() : found->second;
    });
    entrant.comments = comments;
    entrants_.push_back(std::move(entrant));
  });
}

void PhotoContestService::setPostOf(std::function<base::Value(const std::string&, const std::string&)> postOf) {
  // served reads this hook while its callers hold the same mutex, so the hook cannot be swapped in
  // the middle of a reply.
  std::lock_guard<std::mutex> lock(mutex_);
  hooks_.postOf = std::move(postOf);
}

// Both the voting day and the voting period take their time from here, so a nowMs hook moves them
// together.
long long PhotoContestService::now() const {
  if (hooks_.nowMs) return hooks_.nowMs();
  return wallClockMillis();
}

// Null when the user is no entrant. The pointer leads into entrants_, which gains no elements
// after construction, so it stays valid; callers hold the mutex while they use it, because votes
// can change.
const PhotoContestService::Entrant* PhotoContestService::entrantOf(const std::string& userId) const {
  for (const auto& e : entrants_)
    if (e.userId == userId) return &e;
  return nullptr;
}

// Builds the entry post afresh from the entrant, with the votes as they stand, so the caller must
// hold the mutex. The "39" it sets also tells served that a post is an entry.
base::Value PhotoContestService::entrySeed(const Entrant& e) const {
  base::Value items = base::Value::array();
  items.append(base::Value::dictionary({{"type", 0}, {"message", base::Value(e.name + "的参赛作品")}}));
  // The cover takes number 0, giving the file_id "pc0"; pictures of round posts count from 1.
  items.append(photoItem(e.cover, e.userId, 0));
  return base::Value::dictionary(
      {{"message", base::Value(e.message)},
       {"owner", base::Value(group_)},
       {"message_type", kContestMessageType},
       {"space_type", kActivitySpaceType},
       {"messageInfo", base::Value::dictionary({{"38", base::Value(base::format("%d", e.votes))},
                                                {"39", base::Value(e.record)},
                                                {"50", base::Value(e.birthday)},
                                                {"51", base::Value(e.gender)}})},
       {"realtimeInfo", base::Value::dictionary({{"commendation_count", 0},
                                                 {"comment_count", static_cast<int>(e.comments.count())},
                                                 {"share_count", 0}})},
       {"content", base::Value::dictionary({{"publisher", base::Value(e.userId)},
                                            {"name", base::Value(e.name)},
                                            {"avatar", base::Value(e.avatar)},
                                            {"school", base::Value::dictionary({{"school_name", base::Value(e.school)}})},
                                            {"time", base::Value(e.time)},
                                            {"update", base::Value(e.time)},
                                            {"content", items}})},
       {"comments", e.comments}});
}

// Builds a round post. It must not carry "39", or served would give it the entrant's vote count.
base::Value PhotoContestService::postSeed(const Entrant& e, const Post& p) const {
  base::Value items = base::Value::array();
  // A post without text starts directly with its pictures instead of an empty text item.
  if (!p.text.empty()) items.append(base::Value::dictionary({{"type", 0}, {"message", base::Value(p.text)}}));
  int index = 0;
  // The index is raised before use, so the pictures are "pc1", "pc2" and so on, starting again in
  // each post.
  for (const auto& photo : p.photos) items.append(photoItem(photo, e.userId, ++index));
  // Every post of an entrant carries the entrant's birthday and gender, as the entry does.
  base::Value info = base::Value::dictionary({{"50", base::Value(e.birthday)}, {"51", base::Value(e.gender)}});
  // The key is left out, not set to an empty string, when the post names no round.
  if (!p.round.empty()) info.set("41", base::Value(p.round));
  return base::Value::dictionary(
      {{"message", base::Value(p.message)},
       {"owner", base::Value(group_)},
       {"message_type", kContestMessageType},
       {"space_type", kActivitySpaceType},
       {"messageInfo", info},
       {"realtimeInfo", base::Value::dictionary({{"commendation_count", 0}, {"comment_count", 0}, {"share_count", 0}})},
       {"content", base::Value::dictionary({{"publisher", base::Value(e.userId)},
                                            {"name", base::Value(e.name)},
                                            {"avatar", base::Value(e.avatar)},
                                            {"school", base::Value::dictionary({{"school_name", base::Value(e.school)}})},
                                            {"time", base::Value(p.time)},
                                            {"update", base::Value(p.time)},
                                            {"content", items}})}});
}

// Each entry is followed by its own round posts. The vote counts are those at the time of the
// call; later votes do not reach the returned value.
base::Value PhotoContestService::spacePosts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value posts = base::Value::array();
  for (const auto& e : entrants_) {
    posts.append(entrySeed(e));
    for (const auto& p : e.posts) posts.append(postSeed(e, p));
  }
  return posts;
}

// Runs with mutex_ held, and so does the postOf hook it calls. The mutex is not recursive, so the
// hook must not call back into spacePosts, setPostOf or a request handler of this service, which
// would lock it again.
base::Value PhotoContestService::served(const base::Value& seed, const Entrant& e, const std::string& reader) const {
  const std::string id = seed["message"].stringValue();
  base::Value live = hooks_.postOf ? hooks_.postOf(id, reader) : base::Value();
  // A live post replaces the seed completely; the two are not merged. The copy keeps the changes
  // below out of the value they came from.
  base::Value post = live.isDictionary() ? live.copy() : seed.copy();
  // Comments have their own pages in the space service, so they are emptied here whichever source
  // the post came from.
  post.set("comments", base::Value());
  // The vote count is this service's; the space service only keeps the sample's.
  if (post["messageInfo"]["39"].isPresent()) {
    // Only entries get this far, since round posts have no "39". The inner dictionary is copied,
    // changed and put back, so "38" changes while its other keys stay.
    base::Value info = post["messageInfo"].copy();
    info.set("38", base::Value(base::format("%d", e.votes)));
    post.set("messageInfo", info);
  }
  return post;
}

// In each route the decline comes before the guest test. Turned round, a guest asking for another
// group would get "4" here, and the request would never reach the later routes. The handlers keep
// a plain pointer to this service, so it must outlive them.
void PhotoContestService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/myspace/{group}/beauty", [this](const RecordedRequest& r, const Params& p) {
    if (p.at("group") != group_) return DemoReply::decline();
    if (guestOrStranger(r, p.at("uid"))) return DemoReply::statusOnly(kNotAUser);
    return beauty(r);
  });
  route("GET", "/{uid}/campus/myspace/{type}/{group}/{publisher}/info", [this](const RecordedRequest& r, const Params& p) {
    // Path parts are text, so the numeric message type is turned into text for the comparison.
    if (p.at("group") != group_ || p.at("type") != std::to_string(kContestMessageType)) return DemoReply::decline();
    if (guestOrStranger(r, p.at("uid"))) return DemoReply::statusOnly(kNotAUser);
    return info(r, p.at("publisher"));
  });
  route("POST", "/{uid}/campus/activity/{group}/{activity}/vote/{record}", [this](const RecordedRequest& r, const Params& p) {
    if (p.at("group") != group_ || p.at("activity") != activity_ || r.queryValue("type") != "0")
      return DemoReply::decline();
    if (guestOrStranger(r, p.at("uid"))) return DemoReply::statusOnly(kNotAUser);
    return vote(r, p.at("record"));
  });
}

DemoReply PhotoContestService::beauty(const RecordedRequest& r) const {
  const std::string gender = r.queryValue("gender");
  const long long index = std::max(0LL, r.queryNumber("index", 0));
  long long limit = r.queryNumber("limit", kDefaultLimit);
  // A limit of zero or less means the default, not an empty page.
  if (limit <= 0) limit = kDefaultLimit;
  std::lock_guard<std::mutex> lock(mutex_);
  // The list is filtered before paging, so index counts entrants of the requested gender, not all
  // entrants.
  std::vector<const Entrant*> of;
  for (const auto& e : entrants_)
    if (e.gender == gender) of.push_back(&e);
  base::Value messages = base::Value::array();
  const auto first = static_cast<std::size_t>(std::min<long long>(index, static_cast<long long>(of.size())));
  // Both ends are held to the list size. With 20 matches and a limit of 15, index 0 covers 0 to 15
  // and replies "after" 15, "all" "false"; index 15 covers 15 to 20 and replies 20, "true". An
  // index of 40 gives an empty page, also with "all" "true".
  const auto last = static_cast<std::size_t>(std::min<long long>(index + limit, static_cast<long long>(of.size())));
  for (std::size_t i = first; i < last; ++i) messages.append(served(entrySeed(*of[i]), *of[i], r.user));
  return DemoReply::ok(base::Value::dictionary(
      {{"myspace", base::Value::dictionary({{"after", static_cast<long long>(last)},
                                            {"all", base::Value(last >= of.size() ? "true" : "false")},
                                            {"messages", messages}})}}));
}

DemoReply PhotoContestService::info(const RecordedRequest& r, const std::string& publisher) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Entrant* e = entrantOf(publisher);
  if (!e) return DemoReply::statusOnly(kUnknown);
  base::Value messages = base::Value::array();
  // The parent is read by its name in the query, whatever else the query holds.
  const auto parent = r.query.find("parentId");
  // The presence of the parameter decides, not its value: an empty parentId still asks for round
  // posts and is compared with the entry's id.
  if (parent == r.query.end()) {
    messages.append(served(entrySeed(*e), *e, r.user));
  } else if (parent->second == e->message) {
    for (const auto& p : e->posts) messages.append(served(postSeed(*e, p), *e, r.user));
  }
  return DemoReply::ok(base::Value::dictionary({{"myspace", base::Value::dictionary({{"messages", messages}})}}));
}

DemoReply PhotoContestService::vote(const RecordedRequest& r, const std::string& record) {
  // Held from the lookup to the increment, so two simultaneous votes by one account cannot both
  // pass the day test.
  std::lock_guard<std::mutex> lock(mutex_);
  auto e = std::find_if(entrants_.begin(), entrants_.end(), [&](const Entrant& x) { return x.record == record; });
  if (e == entrants_.end()) return DemoReply::statusOnly(kUnknown);
  // For example, 57,599,999 ms (15:59:59.999 UTC on the first day) plus the offset is 86,399,999,
  // which divides to day 0; one millisecond later it is day 1.
  const long long today = (now() + kChinaOffsetMs) / kDayMs;
  auto voted = votedOn_.find({r.user, record});
  // The key pairs voter and record, so an account may vote for several entrants on one day, but
  // once for each.
  if (voted != votedOn_.end() && voted->second == today) return DemoReply::statusOnly(kVotedToday);
  // Overwrites the earlier day, so the map keeps one element per voter and record however many
  // days pass.
  votedOn_[{r.user, record}] = today;
  ++e->votes;
  return DemoReply::ok(base::Value::dictionary({{"response", base::Value(base::format("%d", e->votes))}}));
}

// The wrapped handler runs first, without the mutex. The returned handler keeps a plain pointer to
// this service, which must outlive it.
DemoServer::Handler PhotoContestService::realtimeThrough(DemoServer::Handler handler) const {
  return [this, handler = std::move(handler)](const RecordedRequest& r, const DemoServer::Params& p) {
    DemoReply reply = handler(r, p);
    // Failed replies and other activities pass through untouched. count is tested before at, which
    // throws on a missing key. The slash before the activity id keeps a longer id with the same
    // ending from matching: "/181004/realtime_info" does not end with "/81004/realtime_info".
    if (reply.status != 200 || p.count("group") == 0 || p.at("group") != group_ ||
        !r.path.ends_with("/" + activity_ + "/realtime_info"))
      return reply;
    base::Value body = base::Json::parse(reply.body);
    base::Value live = body["realtimeInfo"];
    if (!live.isDictionary()) return reply;
    live = live.copy();
    // The period goes to every reader of the activity, guests included; the two fields set further
    // down are for entrants only.
    live.set("vote_start_time", base::Value(voteStart_));
    live.set("vote_end_time", base::Value(voteEnd_));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (const Entrant* own = entrantOf(r.user)) {
        // The entrant's item: "我的作品" (4) while the votes run, since the app takes no new
        // photos then; "加照片" (3) before and after.
        const long long t = now();
        // The start belongs to the period and the end does not: at exactly the end time the flag
        // is already "3". The time is read once, so both comparisons see the same moment.
        const bool voting = t >= base::Value(voteStart_).longLongValue() && t < base::Value(voteEnd_).longLongValue();
        live.set("show_message_flag", base::Value(voting ? "4" : "3"));
        live.set("vote_message_id", base::Value(own->message));
      }
    }
    body = body.copy();
    body.set("realtimeInfo", live);
    reply.body = base::Json::write(body);
    return reply;
  };
}

}  // namespace demo
