/*
 * Serves the pages, comment walls and post walls of the sample activities' groups, and runs the
 * balloon game with its ranking. The constructor generates the walls from the fixture, and
 * install() then makes routes from the groups it found, so a group that was not seeded gets none.
 * Walls and pages are fixed after construction, while the games change with requests and are
 * guarded by lock_. Both kinds of wall end in wallPage(), which cuts one page out of a list that
 * must already be newest first. Posts kept elsewhere join a post wall at each request through a
 * callback.
 */
#include "tools/demo-server/ActivityPageService.h"

#include <algorithm>
#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {

DemoReply activityPageReply(base::Value body) { return DemoReply::json(base::Json::write(body)); }

// Objects are nested as text, so a reader must parse each level separately.
base::Value activityPageJsonText(const base::Value& object) { return base::Value(base::Json::write(object)); }

// A file item of a wall post: the object travels as JSON text, its metadata as text inside it.
base::Value activityPageFile(int type, const base::Value& uri, const base::Value& subUri, const base::Value& name,
                             const base::Value& width, const base::Value& height) {
  // Absent values for the second address and the name leave their keys out instead of writing
  // nulls; callers pass a default Value for that. The size is written even where it has no
  // meaning, as 0 by 0 for sounds.
  base::Value object = base::Value::dictionary({{"type", base::Value(type)}, {"uri", uri}});
  if (subUri.isPresent()) object.set("sub_uri", subUri);
  if (name.isPresent()) object.set("name", name);
  object.set("meta_data", activityPageJsonText(base::Value::dictionary(
                              {{"thumbnailWidth", width}, {"thumbnailHeight", height}})));
  return base::Value::dictionary({{"type", base::Value(7)}, {"object_data", activityPageJsonText(object)}});
}

// The content items of the i-th post of a post wall: the kinds follow one another in turn, and
// so do the texts, six of each, so that a text always comes with the same kind of post and the
// same pictures (the first for the photo post, the second and third for the two-photo post).
base::Value activityWallItems(const base::Value& wall, int i) {
  // The max with 1 keeps the modulo from dividing by zero when the wall has no texts;
  // seedPostWalls() checks the writers but not the texts.
  const base::Value text = wall["texts"][static_cast<std::size_t>(i) % std::max<std::size_t>(wall["texts"].count(), 1)];
  base::Value items = base::Value::array({base::Value::dictionary({{"type", base::Value(0)}, {"message", text}})});
  const base::Value pictures = wall["pictures"];
  // The number wraps round the list, so a wall with two pictures shows its first one again where
  // the third is asked for.
  const auto picture = [&](int n) {
    const base::Value p = pictures[static_cast<std::size_t>(n) % std::max<std::size_t>(pictures.count(), 1)];
    return activityPageFile(3, p["path"], p["path"], base::Value(), p["width"], p["height"]);
  };
  const base::Value video = wall["video"];
  switch (i % 6) {
    case 0:
      items.append(picture(0));
      break;
    case 1:
      // The video's cover goes into "sub_uri", where a picture repeats its own path.
      items.append(activityPageFile(5, video["uri"], video["cover"], base::Value("现场视频"), video["width"],
                                    video["height"]));
      break;
    case 2:
    case 3: {
      // Both sounds share this branch: remainder 2 takes "music" as type 4, remainder 3 takes
      // "voice" as type 6.
      const base::Value sound = wall[i % 6 == 2 ? "music" : "voice"];
      items.append(activityPageFile(i % 6 == 2 ? 4 : 6, sound["uri"], base::Value(), sound["name"], base::Value(0),
                                    base::Value(0)));
      break;
    }
    case 4:
      // The list is replaced, not extended: the text travels inside the letter item, and keeping
      // the plain text item as well would show it twice.
      items = base::Value::array({base::Value::dictionary(
          {{"type", base::Value(28)}, {"message", text}, {"object_data", activityPageJsonText(wall["letter_paper"])}})});
      break;
    default:
      // Reached for remainder 5, so post 5, 11 and so on carry two pictures.
      items.append(picture(1));
      items.append(picture(2));
      break;
  }
  return items;
}

// Empty text, signs and spaces all fail, so "-1" is not a number here. The plain comparison is
// also well defined for negative char values, which std::isdigit is not.
bool activityPageDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The callbacks are stored before anything is seeded but are not called here, so they may depend
// on services that become ready later. An unreadable fixture is treated as "{}" and leaves the
// service without seeded walls or games.
ActivityPageService::ActivityPageService(const std::string& fixtureFile, NameOf nameOf, KeptPostsOf keptPostsOf)
    : nameOf_(std::move(nameOf)), keptPostsOf_(std::move(keptPostsOf)) {
  const base::Value seed = base::Json::parse(base::FileUtil::readText(fixtureFile).value_or("{}"));
  pages_ = seed["page_posts"];
  // The sample students' finished games, so that the ranking has others to beat.
  seed["balloon_games"].forEachItem([&](const base::Value& g) {
    // A score below 0 marks a game still running, so negative fixture scores are raised to 0 to
    // keep these games finished. They draw ids from the same counter as live games, and so cannot
    // clash with them.
    games_.push_back({g["user_id"].stringValue(), nextGame_++, std::max(0, g["score"].intValue())});
  });
  seedPostWalls(seed["post_walls"]);
  // Each wall: its sample texts and writers taken in turn, one post a minute back in time.
  const base::Value walls = seed["comment_walls"];
  if (auto dic = walls.dictionaryRef()) {
    for (const auto& [group, wall] : *dic) {
      const base::Value texts = wall["texts"];
      const base::Value writers = wall["writers"];
      const int count = wall["count"].intValue();
      // Skipping before comments_[group] is touched matters: an entry there, even an empty one,
      // makes install() register a route for the group. The check also keeps the two modulos below
      // from dividing by zero.
      if (!texts.isArray() || texts.count() == 0 || !writers.isArray() || writers.count() == 0) continue;
      auto& posts = comments_[group];
      for (int i = 0; i < count; ++i) {
        // Writers and texts turn independently, so 3 writers and 4 texts give 12 different posts
        // before a pair repeats.
        const base::Value writer = writers[static_cast<std::size_t>(i) % writers.count()];
        // The long long factor keeps the product from overflowing on long walls.
        const std::string time = std::to_string(wall["newest"].longLongValue() - 60000LL * i);
        base::Value items = base::Value::array(
            {base::Value::dictionary({{"type", base::Value(0)},
                                      {"message", texts[static_cast<std::size_t>(i) % texts.count()]}})});
        // The id is the group followed by a falling number: for group "77" and a count of 3 the
        // posts are 77100003, 77100002 and 77100001. wallPage() finds its place by this id, so it
        // must be unique within the wall. Post walls count from 200000 instead, which keeps the
        // two ranges apart for up to 100000 comments.
        posts.push_back(base::Value::dictionary(
            {{"message", base::Value(group + std::to_string(100000 + count - i))},
             {"owner", base::Value(group)},
             {"message_type", base::Value(1706)},
             {"space_type", base::Value(12)},
             {"messageInfo", base::Value::dictionary()},
             {"realtimeInfo", base::Value::dictionary({{"commendation_count", base::Value(0)},
                                                       {"comment_count", base::Value(0)},
                                                       {"share_count", base::Value(0)}})},
             {"content", base::Value::dictionary({{"publisher", writer["id"]},
                                                  {"name", writer["name"]},
                                                  {"avatar", writer["avatar"]},
                                                  {"time", base::Value(time)},
                                                  {"update", base::Value(time)},
                                                  {"content", items}})}}));
      }
    }
  }
}

// Must run before install(), which registers a post wall route for each group entered here.
void ActivityPageService::seedPostWalls(const base::Value& walls) {
  auto dic = walls.dictionaryRef();
  if (!dic) return;
  for (const auto& [group, wall] : *dic) {
    const base::Value writers = wall["writers"];
    // A wall without writers gets no entry and therefore no route, while one with a count of 0
    // gets both and answers with an empty page.
    if (!writers.isArray() || writers.count() == 0) continue;
    const int count = wall["count"].intValue();
    auto& posts = postWalls_[group];
    for (int i = 0; i < count; ++i) {
      const base::Value writer = writers[static_cast<std::size_t>(i) % writers.count()];
      // Ten minutes apart, newest first.
      const std::string time = std::to_string(wall["newest"].longLongValue() - 600000LL * i);
      // The counters repeat with the index, so post 10 has 10 % 9 = 1 commendation, 10 % 4 = 2
      // comments and 10 % 3 = 1 share at each start.
      posts.push_back(base::Value::dictionary(
          {{"message", base::Value(group + std::to_string(200000 + count - i))},
           {"owner", base::Value(group)},
           {"enterprise_id", base::Value("1")},
           {"message_type", base::Value(1707)},
           {"space_type", base::Value(4)},
           {"realtimeInfo", base::Value::dictionary({{"commendation_count", base::Value(i % 9)},
                                                     {"comment_count", base::Value(i % 4)},
                                                     {"share_count", base::Value(i % 3)}})},
           {"content", base::Value::dictionary({{"publisher", writer["id"]},
                                                {"name", writer["name"]},
                                                {"avatar", writer["avatar"]},
                                                {"time", base::Value(time)},
                                                {"update", base::Value(time)},
                                                {"content", activityWallItems(wall, i)}})}}));
    }
  }
}

// Call it once the service is constructed: the page and wall routes are made from the data seeded
// there, and the handlers hold a raw this, so the service must outlive them.
void ActivityPageService::install(const Route& route) {
  using Params = DemoServer::Params;
  // Only the sample activities' groups: other groups' space pages belong to the services that
  // keep them, and the router takes the first route that matches.
  std::vector<std::string> pageGroups;
  // The names are copied into strings because the handlers need them long after this traversal,
  // and a string_view would not own its text.
  pages_.forEachEntry([&](std::string_view group, const base::Value&) { pageGroups.emplace_back(group); });
  for (const std::string& group : pageGroups) {
    route("GET", "/{uid}/campus/myspace/" + group + "/{activity}/{kind}",
          [this, group](const RecordedRequest& r, const Params& p) {
            // A page kind is a number: a post's comment page ("<post>/comment") is the space's.
            const std::string& kind = p.at("kind");
            // This test precedes the account check, so a path that is not a page is declined
            // whoever asks for it and does not get a 403 from here.
            if (!activityPageDigits(kind)) return DemoReply::decline();
            if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
            return pagePost(group, p.at("activity"), kind);
          });
  }
  route("POST", "/{uid}/campus/balloon/start", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? startGame(r.user) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/campus/balloon/{game}/end", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? endGame(r.user, p.at("game"), r.queryValue("score")) : DemoReply::statusOnly("403");
  });
  // The init-capture group = group gives each handler its own copy of the name. Just the key is
  // used here; commentPage() looks the posts up again at each request.
  for (const auto& [group, posts] : comments_) {
    route("GET", "/{uid}/campus/myspace/" + group + "/1706", [this, group = group](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? commentPage(r, group) : DemoReply::statusOnly("403");
    });
  }
  for (const auto& [group, posts] : postWalls_) {
    // postWallOf() is called inside the handler, not at registration, so posts kept since the
    // start show up at the next request.
    route("GET", "/{uid}/campus/myspace/" + group + "/1707", [this, group = group](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? wallPage(r, postWallOf(group)) : DemoReply::statusOnly("403");
    });
  }
  // Both paths return the same ranking; the {list} segment is accepted but not read.
  for (const char* path : {"/{uid}/campus/balloon", "/{uid}/campus/balloon/{list}"}) {
    route("GET", path, [this](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? games() : DemoReply::statusOnly("403");
    });
  }
}

void ActivityPageService::installFrom(const std::string& fixtureFile, const Route& route, NameOf nameOf,
                                      KeptPostsOf keptPostsOf) {
  auto service = std::make_shared<ActivityPageService>(fixtureFile, std::move(nameOf), std::move(keptPostsOf));
  // The handlers given to route share ownership of the service, which is what keeps their raw this
  // valid after this function returns. The reference to route is not kept, as install() finishes
  // with it before returning.
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

// The pages are nested by group, activity and kind. The kind is turned back into text for the
// lookup, so fixture keys need plain decimal form. The caller takes an empty result to mean that
// there is no such page.
std::string ActivityPageService::pageFolder(const std::string& groupId, const std::string& activityId,
                                            int kind) const {
  return pages_[groupId][activityId][std::to_string(kind)].stringValue();
}

DemoReply ActivityPageService::pagePost(const std::string& groupId, const std::string& activityId,
                                        const std::string& kind) const {
  if (!activityPageDigits(kind)) return DemoReply::statusOnly("404");
  const std::string folder = pageFolder(groupId, activityId, base::Value(kind).intValue());
  if (folder.empty()) return DemoReply::statusOnly("404");
  base::Value items = base::Value::array();
  items.append(base::Value::dictionary({{"type", base::Value(1)}, {"message", base::Value("活动页面")}}));
  // The page itself is not sent, just its folder, as the message of the second item; the first
  // item is a fixed title.
  items.append(base::Value::dictionary({{"type", base::Value(35)}, {"message", base::Value(folder)}}));
  base::Value post = base::Value::dictionary({{"id", base::Value(activityId + "-" + kind)},
                                              {"owner", base::Value(groupId)},
                                              {"message_type", base::Value(kind)},
                                              {"content", base::Value::dictionary({{"content", items}})}});
  return activityPageReply(base::Value::dictionary({{"status", base::Value("0")}, {"spacemessage", post}}));
}

DemoReply ActivityPageService::startGame(const std::string& userId) {
  // Held over the removal and the insertion, so two simultaneous starts cannot leave an account
  // with two running games.
  std::lock_guard<std::mutex> guard(lock_);
  // One running game an account: a new start abandons the earlier one.
  std::erase_if(games_, [&](const Game& g) { return g.userId == userId && g.score < 0; });
  // -1 marks the game as running until endGame() writes a real score. The id comes from a counter
  // that just goes up, so the id of an abandoned game is not given out again and ending it is
  // refused.
  games_.push_back({userId, nextGame_++, -1});
  return activityPageReply(base::Value::dictionary(
      {{"status", base::Value("0")}, {"balloon_id", base::Value(std::to_string(games_.back().id))}}));
}

DemoReply ActivityPageService::endGame(const std::string& userId, const std::string& gameId,
                                       const std::string& score) {
  std::lock_guard<std::mutex> guard(lock_);
  // The game must belong to the account and still be running, so a second end, another account's
  // game and an unknown id are all answered "3". Ids are compared as text, so "007" does not match
  // game 7 and a malformed id needs no parsing.
  auto game = std::find_if(games_.begin(), games_.end(), [&](const Game& g) {
    return g.userId == userId && g.score < 0 && std::to_string(g.id) == gameId;
  });
  if (game == games_.end()) return DemoReply::statusOnly("3");
  // Six digits at most, so the largest score is 999999 and fits an int. Anything else, such as
  // "-5", "1000000" or nothing at all, counts as 0. The value must not be negative, because that
  // would leave the game running.
  game->score = activityPageDigits(score) && score.size() < 7 ? base::Value(score).intValue() : 0;
  // The game just ended already has its score and is included. Starting from 0 means a running
  // game's -1 cannot become the best.
  int best = 0;
  for (const auto& g : games_)
    if (g.userId == userId) best = std::max(best, g.score);
  return activityPageReply(base::Value::dictionary({{"status", base::Value("0")},
                                                    {"score", base::Value(game->score)},
                                                    {"best", base::Value(best)}}));
}

DemoReply ActivityPageService::games() const {
  // Finished games are copied under the lock, and sorting and name lookups follow without it.
  // nameOf_ is code from outside, and calling it with the lock held could deadlock if it came back
  // here.
  std::vector<Game> finished;
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (const auto& g : games_)
      if (g.score >= 0) finished.push_back(g);
  }
  // The sort is stable, so equal scores stay in the order the games were started: 50, 80, 50
  // becomes 80, then the earlier 50, then the later one. Each finished game has its own row, so an
  // account can appear several times.
  std::stable_sort(finished.begin(), finished.end(), [](const Game& a, const Game& b) { return a.score > b.score; });
  base::Value list = base::Value::array();
  for (const auto& g : finished)
    list.append(base::Value::dictionary({{"user_id", base::Value(g.userId)},
                                         {"name", base::Value(nameOf_ ? nameOf_(g.userId) : std::string())},
                                         {"score", base::Value(g.score)}}));
  return activityPageReply(base::Value::dictionary({{"status", base::Value("0")}, {"balloons", list}}));
}

DemoReply ActivityPageService::commentPage(const RecordedRequest& r, const std::string& groupId) const {
  auto wall = comments_.find(groupId);
  // A group without a comment wall gets an empty last page instead of an error.
  return wallPage(r, wall == comments_.end() ? std::vector<base::Value>() : wall->second);
}

std::vector<base::Value> ActivityPageService::postWallOf(const std::string& groupId) const {
  // The group must be a key of postWalls_, since at() throws otherwise; the routes are registered
  // from those keys. The posts are copied because the kept ones are added and sorted in for this
  // request alone.
  std::vector<base::Value> posts = postWalls_.at(groupId);
  if (keptPostsOf_) {
    // What a user shared into the wall stays on it, run after run: the wall route is this
    // service's, so the posts the space keeps for the group are listed here with the samples.
    for (base::Value& post : keptPostsOf_(groupId))
      if (post["message_type"].intValue() == 1707) posts.push_back(std::move(post));
  }
  // Kept posts are appended at the end whatever their time, so the list has to be put back in
  // newest-first order before it is paged. On equal times the stable sort leaves a sample ahead of
  // a kept post.
  std::stable_sort(posts.begin(), posts.end(), [](const base::Value& a, const base::Value& b) {
    return a["content"]["time"].longLongValue() > b["content"]["time"].longLongValue();
  });
  return posts;
}

// Takes the list by value because it cuts it down to one page. The order is used as given, so
// callers must pass it newest first.
DemoReply ActivityPageService::wallPage(const RecordedRequest& r, std::vector<base::Value> posts) {
  const std::string before = r.queryValue("before");
  // Both a missing "before" and "0" ask for the first page. Otherwise it is the id of the last
  // post already seen, not a time.
  if (!before.empty() && before != "0") {
    auto at = std::find_if(posts.begin(), posts.end(),
                           [&](const base::Value& p) { return p["message"].stringValue() == before; });
    // The named post is removed along with those ahead of it: with posts A, B, C, D and "before"
    // at B, the page starts at C. An id that is not on the wall removes everything and gives an
    // empty last page.
    posts.erase(posts.begin(), at == posts.end() ? posts.end() : at + 1);
  }
  const long long asked = base::Value(r.queryValue("limit")).longLongValue();
  // A limit outside 1 to 100 is not clamped but replaced by 30, so 500 gives 30 posts and not 100.
  const std::size_t limit = asked > 0 && asked <= 100 ? static_cast<std::size_t>(asked) : 30;
  // Must be worked out before the list is shortened, or it would be true for each page. Exactly 30
  // posts at a limit of 30 are already the last page; with 31 the first page says false and the
  // next one brings the remaining post.
  const bool all = posts.size() <= limit;
  if (!all) posts.resize(limit);
  base::Value messages = base::Value::array();
  for (const auto& p : posts) messages.append(p);
  base::Value myspace = base::Value::dictionary({{"messages", messages}, {"all", base::Value(all)}});
  // Sent on the last page too, as long as it has a post; an empty page has no id to give.
  if (!posts.empty()) myspace.set("before", posts.back()["message"]);
  return activityPageReply(base::Value::dictionary({{"status", base::Value("0")}, {"myspace", myspace}}));
}

}  // namespace demo
