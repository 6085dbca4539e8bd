/*
 * Runs a game on top of posts that another service stores: it keeps ids, throwers and catchers,
 * and fetches the posts through hooks when a request needs them. The constructor reads the
 * fixture, spacePosts() turns it into seed posts for that store, and install() adds handlers that
 * capture this object. Ids are not removed when a post goes; readers skip or refuse an id whose
 * post no longer comes back. The mutex guards the id lists, catches, clock, id counter and random
 * generator, and is released before each hook call, so a hook may call back in.
 */
#include "tools/demo-server/BallTossService.h"

#include <algorithm>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DuelService.h"
#include "tools/demo-server/SpaceService.h"

namespace demo {

namespace {

// The two area names serve both as path segments and as the posts' message_type, so they must stay
// the text form of kBallMessageType and kCoupleMessageType.
constexpr const char* kBallArea = "14";
constexpr const char* kCoupleArea = "13";
constexpr const char* kCaughtInfo = "20";
constexpr const char* kNumberShownInfo = "19";
constexpr long long kFirstPageLimit = 10;
constexpr long long kMaxPageLimit = 50;
constexpr int kTextPart = 0;
constexpr int kFilePart = 7;

long long ballTimeOf(const base::Value& post) { return post["content"]["time"].longLongValue(); }

// A sample file of the fixture as the server's file part of `userId`: its meta data as text.
base::Value ballFilePart(const base::Value& file, const std::string& userId) {
  // Edits a copy, since the fixture value is kept as a member and read again by each spacePosts()
  // call.
  base::Value object = file.copy();
  object.removeKey("meta");
  object.set("user_id", base::Value(userId));
  // The meta data becomes JSON text inside an object that is itself written as JSON text, so a
  // reader has to parse twice to reach it.
  if (file["meta"].isDictionary()) object.set("meta_data", base::Value(base::Json::write(file["meta"])));
  return base::Value::dictionary(
      {{"type", base::Value("7")}, {"item", file["file_id"]}, {"object_data", base::Value(base::Json::write(object))}});
}

base::Value ballTextPart(const std::string& text, const std::string& userId) {
  return base::Value::dictionary(
      {{"type", base::Value("0")}, {"item", base::Value(userId)}, {"message", base::Value(text)}});
}

}  // namespace

// When the file cannot be read, the object still works: the range stays 1 to 100, there are no
// sample posts and the clock starts at 0.
BallTossService::BallTossService(const std::string& seedFile, Hooks hooks) : hooks_(std::move(hooks)) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  if (seed["range"].isString()) range_ = seed["range"].stringValue();
  const auto comma = range_.find(',');
  // "1,100" splits at the comma into 1 and 100. Without a comma, as in "7", substr() takes the
  // whole text and both ends become 7.
  rangeBegin_ = base::Value(range_.substr(0, comma)).longLongValue();
  rangeEnd_ = comma == std::string::npos ? rangeBegin_ : base::Value(range_.substr(comma + 1)).longLongValue();
  // std::uniform_int_distribution in catchBall() requires its lower bound not to exceed the upper
  // one, so "100,1" is turned round.
  if (rangeEnd_ < rangeBegin_) std::swap(rangeBegin_, rangeEnd_);
  enterpriseId_ = seed["enterprise_id"].stringValue();

  seedBalls_ = seed["balls"];
  seedBalls_.forEachItem([this](const base::Value& b) {
    Ball ball;
    ball.id = b["id"].stringValue();
    ball.thrower = b["thrower"].stringValue();
    // The same test stands in spacePosts(); the two must agree, or a listed ball would have no
    // post or a post no ball.
    if (ball.id.empty() || ball.thrower.empty()) return;
    b["catches"].forEachItem([&](const base::Value& c) { ball.catchers.insert(c["publisher"].stringValue()); });
    balls_.push_back(std::move(ball));
  });
  // Oldest first, as published ones join at the end.
  std::reverse(balls_.begin(), balls_.end());

  people_ = seed["people"];
  seedCouples_ = seed["couples"];
  long long latest = 0;
  seedBalls_.forEachItem([&](const base::Value& b) { latest = std::max(latest, b["time"].longLongValue()); });
  seedCouples_.forEachItem([&](const base::Value& c) {
    // The time counts before the entry is checked, so even a skipped couple keeps the clock behind
    // it from being reused.
    latest = std::max(latest, c["time"].longLongValue());
    auto ball = std::find_if(balls_.begin(), balls_.end(), [&](const Ball& b) { return b.id == c["ball"].stringValue(); });
    // A couple needs a ball that passed the checks above, because its partner's side is taken from
    // that ball's post.
    if (c["id"].stringValue().empty() || c["owner"].stringValue().empty() || ball == balls_.end()) return;
    couples_.push_back(c["id"].stringValue());
  });
  // New couple posts start one second after the latest sample: with a latest time of 5000 the
  // first gets 6000 and the next 7000, so they sort above the samples.
  clock_ = latest + 1000;
}

// Takes no lock: the fixture values, people_ and enterpriseId_ are written only in the
// constructor. Balls are built first because the couple posts copy parts from them.
base::Value BallTossService::spacePosts() const {
  base::Value posts = base::Value::array();
  seedBalls_.forEachItem([&](const base::Value& b) {
    const std::string id = b["id"].stringValue();
    const std::string thrower = b["thrower"].stringValue();
    if (id.empty() || thrower.empty()) return;
    base::Value parts = base::Value::array();
    if (b["photo"].isDictionary()) parts.append(ballFilePart(b["photo"], thrower));
    if (b["voice"].isDictionary()) parts.append(ballFilePart(b["voice"], thrower));
    parts.append(base::Value::dictionary({{"type", base::Value("40")}, {"item", b["lucky"]}}));
    if (b["mentions"].isArray()) {
      parts.append(base::Value::dictionary(
          {{"type", base::Value("23")},
           {"object_data", base::Value(base::Json::write(base::Value::dictionary({{"ids", b["mentions"]}})))}}));
    }
    parts.append(ballTextPart(b["text"].stringValue(), thrower));
    const base::Value who = hooks_.profileOf ? hooks_.profileOf(thrower) : base::Value();
    const base::Value time = b["time"];
    posts.append(base::Value::dictionary(
        {{"message", base::Value(id)},
         {"owner", base::Value(thrower)},
         {"space_type", base::Value("0")},
         {"message_type", base::Value(kBallArea)},
         {"enterprise_id", base::Value(enterpriseId_)},
         {"messageInfo", base::Value::dictionary(
                             {{kNumberShownInfo, base::Value(b["show_number"].boolValue() ? "true" : "false")}})},
         {"realtimeInfo", b["counters"].isDictionary() ? b["counters"] : base::Value::dictionary()},
         {"content", base::Value::dictionary({{"publisher", base::Value(thrower)},
                                              {"name", who["name"]},
                                              {"avatar", who["avatar"]},
                                              {"time", time},
                                              {"update", time},
                                              {"content", parts}})},
         {"comments", SpaceService::seedComments(b["catches"], hooks_.profileOf)}}));
  });
  // The hand-holding posts: the owner's entry, then the ball's as its thrower's.
  std::map<std::string, base::Value> ballPosts;
  // Indexed before any couple is appended, so a couple's "ball" can only resolve to a ball post.
  for (std::size_t i = 0; i < posts.count(); ++i) ballPosts[posts[i]["message"].stringValue()] = posts[i];
  seedCouples_.forEachItem([&](const base::Value& c) {
    auto ball = ballPosts.find(c["ball"].stringValue());
    const std::string owner = c["owner"].stringValue();
    if (ball == ballPosts.end() || owner.empty()) return;
    base::Value items = base::Value::array({ballTextPart(c["text"].stringValue(), owner)});
    if (c["photo"].isDictionary()) items.append(ballFilePart(c["photo"], owner));
    if (c["voice"].isDictionary()) items.append(ballFilePart(c["voice"], owner));
    const std::string thrower = ball->second["owner"].stringValue();
    // The owner's items come first and the thrower's follow, the same order breakBall() builds for
    // new posts.
    throwerItems(ball->second, thrower).forEachItem([&](const base::Value& item) { items.append(item); });
    base::Value post = couplePost(c["id"].stringValue(), owner, thrower, c["time"].stringValue(), items, c["counters"]);
    // Comments are set here and not in couplePost(), which breakBall() shares for posts that start
    // without seed comments.
    post.set("comments", SpaceService::seedComments(c["comments"], hooks_.profileOf));
    posts.append(post);
  });
  return posts;
}

base::Value BallTossService::userOf(const std::string& userId) const {
  const base::Value who = hooks_.profileOf ? hooks_.profileOf(userId) : base::Value();
  const base::Value traits = people_[userId];
  base::Value user = base::Value::dictionary({{"id", base::Value(userId)}, {"name", who["name"]}, {"avatar", who["avatar"]}});
  // All four keys are set for every user, with empty text where the fixture has no trait, so a
  // reader finds the same shape for an unknown person.
  for (const char* key : {"sex", "birthday", "constellation", "verifyState"})
    user.set(key, traits[key].isPresent() ? traits[key] : base::Value(""));
  return user;
}

// Works on seed posts and on posts fetched through postOf alike, as both are read at
// content.content. From a ball with parts of types 7, 40, 23 and 0, the parts 7 and 0 remain, in
// that order.
base::Value BallTossService::throwerItems(const base::Value& ball, const std::string& thrower) {
  base::Value kept = base::Value::array();
  // The lucky number and the mentions are the ball's own; the match shows the rest.
  ball["content"]["content"].forEachItem([&](const base::Value& item) {
    const int type = item["type"].intValue();
    if (type == kTextPart || type == kFilePart) kept.append(item);
  });
  return DuelService::entryItems(kept, thrower);
}

// Used for sample posts and for new ones. "otherUsers" holds the owner first and the partner
// second, and counters that are no dictionary become an empty one.
base::Value BallTossService::couplePost(const std::string& id, const std::string& owner, const std::string& partner,
                                        const std::string& time, const base::Value& items,
                                        const base::Value& counters) const {
  const base::Value ownerUser = userOf(owner);
  return base::Value::dictionary(
      {{"message", base::Value(id)},
       {"owner", base::Value(owner)},
       {"space_type", base::Value("0")},
       {"message_type", base::Value(kCoupleArea)},
       {"enterprise_id", base::Value(enterpriseId_)},
       {"messageInfo", base::Value::dictionary()},
       {"realtimeInfo", counters.isDictionary() ? counters : base::Value::dictionary()},
       {"content", base::Value::dictionary({{"publisher", base::Value(owner)},
                                            {"name", ownerUser["name"]},
                                            {"avatar", ownerUser["avatar"]},
                                            {"time", base::Value(time)},
                                            {"update", base::Value(time)},
                                            {"verifyState", ownerUser["verifyState"]},
                                            {"content", items}})},
       {"otherUsers", base::Value::array({ownerUser, userOf(partner)})}});
}

// Returns a copy, so callers can loop over it and call hooks without holding the lock while
// breakBall() appends.
std::vector<std::string> BallTossService::coupleIds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return couples_;
}

void BallTossService::install(const Route& route) {
  using Params = DemoServer::Params;
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  route("GET", "/{uid}/myspace/word", [this, own](const RecordedRequest& r, const Params& p) {
    // The type is tested before the account, so another type is declined to the other services
    // even under a foreign id, not answered "403" here.
    if (r.queryValue("type") != "2") return DemoReply::decline();
    return own(r, p) ? word(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/myspace/{area}/area", [this, own](const RecordedRequest& r, const Params& p) {
    const std::string& area = p.at("area");
    // As with the word route, foreign areas are declined before the account check; only areas 13
    // and 14 can give "403" here.
    if (area != kBallArea && area != kCoupleArea) return DemoReply::decline();
    if (!own(r, p)) return DemoReply::statusOnly("403");
    return area == kBallArea ? ballArea(r) : coupleArea(r);
  });
  route("POST", "/{uid}/myspace/{ball}/break", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? breakBall(r, p.at("ball")) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/myspace/{post}/breakinfo", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? coupleDetail(r, p.at("post")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/myspace/{owner}/{post}/comment", [this, own](const RecordedRequest& r, const Params& p) {
    // Unlike the other routes, a foreign id is declined here, which leaves the answer to the plain
    // comment path.
    if (!own(r, p)) return DemoReply::decline();
    return catchBall(r, p.at("post"));
  });
}

DemoReply BallTossService::word(const RecordedRequest&) const {
  return DemoReply::ok(base::Value::dictionary({{"wordMessage", base::Value::dictionary({{"message", base::Value(range_)}})}}));
}

base::Value BallTossService::withListedLikes(base::Value post) {
  // The hand-holding list shows a post's likes from its "messageInfo" kind 2; the detail reads
  // the live counter. Both tell the one count.
  if (post["message_type"].intValue() != kCoupleMessageType) return post;
  base::Value info = post["messageInfo"].isDictionary() ? post["messageInfo"].copy() : base::Value::dictionary();
  // The count is written as text, so 3 likes become "3". Other entries of messageInfo stay, as the
  // dictionary is extended and not replaced.
  info.set("2", base::Value(base::format("%lld", post["realtimeInfo"]["commendation_count"].longLongValue())));
  post.set("messageInfo", info);
  return post;
}

// Collects every matching post, then sorts, then cuts. With 12 posts and a limit of 10, the first
// page carries the tenth post's time as "before"; the request with that cursor finds the 2 older
// ones and returns no cursor.
DemoReply BallTossService::areaPage(const RecordedRequest& r, const std::vector<std::string>& ids,
                                    long long defaultLimit, bool markAll) const {
  const long long before = r.queryNumber("before", 0);
  // Clamped while still signed: a limit of 0 or -5 becomes 1 and 500 becomes 50. Casting first
  // would turn a negative number into a huge size.
  const auto limit = static_cast<std::size_t>(std::clamp(r.queryNumber("limit", defaultLimit), 1LL, kMaxPageLimit));
  std::vector<base::Value> posts;
  for (const std::string& id : ids) {
    base::Value post = hooks_.postOf ? hooks_.postOf(id, r.user) : base::Value();
    if (!post.isDictionary()) continue;  // deleted by its owner
    // Only a positive cursor filters, and strictly, so the post whose time is the cursor is not
    // listed again on the next page.
    if (before > 0 && ballTimeOf(post) >= before) continue;
    // Fills in the fixture's enterprise id for posts that come from the store without one; an
    // existing id is kept.
    if (!post["enterprise_id"].isPresent() && !enterpriseId_.empty()) post.set("enterprise_id", base::Value(enterpriseId_));
    posts.push_back(withListedLikes(std::move(post)));
  }
  // The sort is stable, so posts of equal time keep the order of `ids`.
  std::stable_sort(posts.begin(), posts.end(),
                   [](const base::Value& a, const base::Value& b) { return ballTimeOf(a) > ballTimeOf(b); });
  // Must be decided before resize(), which drops the surplus that shows there is another page.
  const bool more = posts.size() > limit;
  if (more) posts.resize(limit);
  base::Value infos = base::Value::array();
  for (const base::Value& post : posts) infos.append(post);
  base::Value area = base::Value::dictionary({{"infos", infos}});
  // back() is the last post of the cut page, and it exists because the limit is at least 1.
  if (more) area.set("before", base::Value(base::format("%lld", ballTimeOf(posts.back()))));
  if (!more && markAll) area.set("all", true);
  return DemoReply::ok(base::Value::dictionary({{"area", area}}));
}

DemoReply BallTossService::ballArea(const RecordedRequest& r) const {
  std::vector<std::string> ids;
  {
    // The ids are copied under the lock, and the posts are fetched by areaPage() after it is
    // released.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Ball& ball : balls_) ids.push_back(ball.id);
  }
  return areaPage(r, ids, kFirstPageLimit, false);
}

DemoReply BallTossService::coupleArea(const RecordedRequest& r) const {
  // The list's next pages come as "before=0" when the engine has no cursor: the newest page.
  return areaPage(r, coupleIds(), kFirstPageLimit, true);
}

DemoReply BallTossService::coupleDetail(const RecordedRequest& r, const std::string& postId) const {
  const std::vector<std::string> ids = coupleIds();
  // Membership is tested first, so the id of an existing post of another kind also gets "19".
  if (std::find(ids.begin(), ids.end(), postId) == ids.end()) return DemoReply::statusOnly("19");
  const base::Value post = hooks_.postOf ? hooks_.postOf(postId, r.user) : base::Value();
  if (!post.isDictionary()) return DemoReply::statusOnly("19");
  return DemoReply::ok(base::Value::dictionary({{"competeInfo", withListedLikes(post)}}));
}

// Checks the ball before the body, so an unknown or deleted ball gives "19" even when the body is
// unusable as well. The post is built here, handed to the store and read back for the reply.
DemoReply BallTossService::breakBall(const RecordedRequest& r, const std::string& ballId) {
  std::string thrower;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(balls_.begin(), balls_.end(), [&](const Ball& b) { return b.id == ballId; });
    // The thrower is copied out because the iterator may become invalid once the lock is released
    // and addPublished() grows the vector.
    if (it != balls_.end()) thrower = it->thrower;
  }
  const base::Value ball = thrower.empty() || !hooks_.postOf ? base::Value() : hooks_.postOf(ballId, thrower);
  if (!ball.isDictionary()) return DemoReply::statusOnly("19");
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body.isDictionary() || r.user == thrower) return DemoReply::statusOnly("6");
  // Without the hook the items are used as posted; with it, uploaded files are resolved before
  // entryItems() assigns them to the caller.
  const base::Value sent = hooks_.resolveItems ? hooks_.resolveItems(body["content"]["content"]) : body["content"]["content"];
  base::Value items = DuelService::entryItems(sent, r.user);
  throwerItems(ball, thrower).forEachItem([&](const base::Value& item) { items.append(item); });
  std::string id;
  long long time = 0;
  {
    // Id, time and list entry are taken in one locked step, so two simultaneous breaks get
    // different ids and times, such as 63501 and 63502. The id is listed before the post is
    // registered; until then areaPage() skips it when the hook returns no dictionary.
    std::lock_guard<std::mutex> lock(mutex_);
    id = base::format("%lld", nextId_++);
    time = clock_;
    clock_ += 1000;
    couples_.push_back(id);
  }
  if (hooks_.registerPosts)
    hooks_.registerPosts(base::Value::array(
        {couplePost(id, r.user, thrower, base::format("%lld", time), items, base::Value::dictionary())}));
  // Read back through the store, so the reply shows the post as the caller sees it, not as the
  // seed form built above.
  const base::Value post = hooks_.postOf ? hooks_.postOf(id, r.user) : base::Value();
  return DemoReply::ok(base::Value::dictionary({{"spacemessage", post}}));
}

// Reserves the catch under the lock, comments without it, then either releases the reservation or
// has it kept and pays the credits. A user is refused when found among the sample catchers or in
// catches_, so both sets have to be consulted.
DemoReply BallTossService::catchBall(const RecordedRequest& r, const std::string& postId) {
  long long floor = 0;
  long long won = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(balls_.begin(), balls_.end(), [&](const Ball& b) { return b.id == postId; });
    // Not a ball, or the thrower answering on his own ball: a plain comment.
    if (it == balls_.end() || it->thrower == r.user) return DemoReply::decline();
    // Taken at once, so that two catches of the same user at a time comment only once.
    if (it->catchers.count(r.user) != 0 || !catches_[postId].insert(r.user).second)
      return DemoReply::statusOnly(kCaughtAlready);
    // Both draws advance the shared generator, hence the lock. The bounds are inclusive: with the
    // default range the floor is 1 to 100, and the credits are 20 to 50. A refused comment still
    // uses up its draws, so a retry gets new numbers.
    floor = std::uniform_int_distribution<long long>(rangeBegin_, rangeEnd_)(random_);
    won = std::uniform_int_distribution<long long>(kMinCredits, kMaxCredits)(random_);
  }
  DemoReply reply = hooks_.commentWithFloor ? hooks_.commentWithFloor(r, postId, static_cast<int>(floor))
                                            : DemoReply::statusOnly("404");
  const base::Value body = base::Json::parse(reply.body);
  // Success is read from the reply's body: status "0" together with a post. A "0" without a post
  // counts as a refusal too.
  if (body["status"].stringValue() != "0" || !body["spacemessage"].isDictionary()) {
    // A comment refused (an empty one, a post gone): no catch, and the user may try again.
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the user is erased; the ball may be left with an empty set, which state() passes over.
    catches_[postId].erase(r.user);
    return reply;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    keeper_.changed();
  }
  // Called after the lock is released, because the callback goes through state(), which takes the
  // same non-recursive mutex.
  keeper_.keep([this] { return state(); });
  // Paid only after the comment was accepted, so a refused try earns nothing. Without the hook the
  // credits won are also given as the total.
  const long long total = hooks_.addCredits ? hooks_.addCredits(r.user, won) : won;
  base::Value message = body["spacemessage"].copy();
  base::Value info = message["messageInfo"].isDictionary() ? message["messageInfo"].copy() : base::Value::dictionary();
  // The mark goes into a copy of the reply's message; nothing here writes it to the stored post.
  info.set(kCaughtInfo, base::Value("true"));
  message.set("messageInfo", info);
  // Winning 35 on a balance of 100 gives now_credit 35 and all_credit 135.
  message.set("userCredit", base::Value::dictionary({{"now_credit", won}, {"all_credit", total}}));
  return DemoReply::ok(base::Value::dictionary({{"spacemessage", message}}));
}

// Counts the posts that still exist at the time of the call: owners A, B, A give A with 2 and B
// with 1.
std::vector<std::pair<std::string, long long>> BallTossService::coupleSenders() const {
  std::vector<std::pair<std::string, long long>> senders;
  for (const std::string& id : coupleIds()) {
    const base::Value post = hooks_.postOf ? hooks_.postOf(id, std::string()) : base::Value();
    if (!post.isDictionary()) continue;  // deleted by its owner
    const std::string owner = post["owner"].stringValue();
    auto it = std::find_if(senders.begin(), senders.end(), [&](const auto& s) { return s.first == owner; });
    if (it == senders.end()) {
      senders.emplace_back(owner, 1);
    } else {
      ++it->second;
    }
  }
  return senders;
}

std::vector<std::pair<std::string, long long>> BallTossService::coupleScores() const {
  std::vector<std::pair<std::string, long long>> scores;
  for (const std::string& id : coupleIds()) {
    const base::Value post = hooks_.postOf ? hooks_.postOf(id, std::string()) : base::Value();
    if (!post.isDictionary()) continue;
    const base::Value live = post["realtimeInfo"];
    // The three counters weigh the same: 3 likes, 2 comments and 1 share make 6. Zero scores are
    // listed too.
    scores.emplace_back(id, live["commendation_count"].longLongValue() + live["comment_count"].longLongValue() +
                                live["share_count"].longLongValue());
  }
  return scores;
}

// Holds only catches_. Sample catches are left out because the constructor reads them from the
// fixture again.
base::Value BallTossService::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value catches = base::Value::dictionary();
  for (const auto& [ball, users] : catches_) {
    if (users.empty()) continue;
    base::Value list = base::Value::array();
    for (const auto& user : users) list.append(base::Value(user));
    catches.set(ball, list);
  }
  return base::Value::dictionary({{"catches", catches}});
}

// Adds to the catches already held instead of replacing them, and a user listed twice counts once.
// Ball ids are not checked against balls_.
void BallTossService::restore(const base::Value& state) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto catches = state["catches"].dictionaryRef()) {
      for (const auto& [ball, users] : catches->entries()) {
        // `ball` is captured by an initializer because C++17 lambdas cannot capture a structured
        // binding directly.
        users.forEachItem([&, ball = ball](const base::Value& user) {
          if (user.isString() && !user.stringValue().empty()) catches_[ball].insert(user.stringValue());
        });
      }
    }
  }
  // Comes after the insertions, so that what was just restored counts as already kept and is not
  // written out again.
  keeper_.markKept();
}

// Ignores posts of other types and those without an id or publisher. The new entry has no sample
// catchers; earlier catches of the same id are found in catches_.
void BallTossService::addPublished(const base::Value& message) {
  if (message["message_type"].intValue() != kBallMessageType) return;
  Ball ball;
  ball.id = message["message"].stringValue();
  ball.thrower = message["content"]["publisher"].stringValue();
  if (ball.id.empty() || ball.thrower.empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // Appending keeps balls_ oldest first, the order the constructor set up by reversing the
  // fixture.
  balls_.push_back(std::move(ball));
}

}  // namespace demo
