/*
 * Serves a set of tests read from a seed file: it lists them as posts, works out a conclusion from
 * a reader's answers and passes comments on. The constructor loads and sorts tests_ and hands the
 * posts to a hook; after that the methods here only read tests_. What changes during the run is
 * takers_, which conclusion() fills and postOf() reads for the counters, both under mutex_.
 * Comments and their counts live behind the hooks, so a missing hook means default counters or a
 * refusal.
 */
#include "tools/demo-server/FunTestService.h"

#include <algorithm>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"

namespace demo {

namespace {

constexpr int kFunTestTextItem = 0;

// Times and floor numbers go out as decimal strings, not as JSON numbers.
std::string funTestDecimal(long long n) { return base::format("%lld", n); }

}  // namespace

// With an unreadable seed file there are no tests and no posts are registered: the list is then an
// empty page and any conclusion answers "19".
FunTestService::FunTestService(const std::string& seedFile, Hooks hooks) : hooks_(std::move(hooks)) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  owner_ = seed["owner"].isDictionary() ? seed["owner"].copy() : base::Value::dictionary();
  base::Value spacePosts = base::Value::array();
  seed["tests"].forEachItem([&](const base::Value& t) {
    Test test;
    test.id = t["id"].stringValue();
    test.post = t["post"].stringValue();
    // A test without an id or a post id cannot be addressed by the routes. This return leaves only
    // the lambda, so the remaining tests still load.
    if (test.id.empty() || test.post.empty()) return;
    test.title = t["title"].stringValue();
    test.intro = t["intro"].stringValue();
    test.time = t["time"].longLongValue();
    test.taken = t["taken"].longLongValue();
    // The keys kept here are the letters that letterOf() accepts as answers.
    t["conclusions"].forEachEntry([&](std::string_view letter, const base::Value& conclusion) {
      test.conclusions[std::string(letter)] = conclusion.stringValue();
    });
    base::Value comments = base::Value::array();
    // Starts again for each test and is raised before use, so the first comment is on floor "1".
    int floor = 0;
    t["comments"].forEachItem([&](const base::Value& c) {
      comments.append(base::Value::dictionary(
          {{"id", c["id"]},
           {"publisher", c["publisher"]},
           {"name", c["name"]},
           {"avatar", c["avatar"]},
           {"verified", base::Value("0")},
           {"time", c["time"]},
           {"floor", base::Value(funTestDecimal(++floor))},
           {"delete", false},
           {"comment", base::Value::array({base::Value::dictionary({{"type", kFunTestTextItem}, {"message", c["text"]}})})}}));
    });
    // The space service keeps the comments; the page's address is completed when listed.
    base::Value post = postOf(test, "");
    post.set("comments", comments);
    spacePosts.append(post);
    // Comes last because the move empties `test`, which postOf() has read above.
    tests_.push_back(std::move(test));
  });
  // list() walks this order to fill its pages and to find the next cursor. The stable sort leaves
  // tests of equal time in the seed file's order.
  std::stable_sort(tests_.begin(), tests_.end(), [](const Test& a, const Test& b) { return a.time > b.time; });
  if (hooks_.registerPosts) hooks_.registerPosts(spacePosts);
}

void FunTestService::install(const Route& route) {
  using Params = DemoServer::Params;
  // The user id in the path must be the requesting user's own. p.at() needs a {uid} in the
  // pattern, which each route below has.
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  route("GET", "/{uid}/test/tests", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? list(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/test/{test}/conclusion", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? conclusion(r, p.at("test")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/test/space/{owner}/{post}/comment", [this, own](const RecordedRequest& r, const Params& p) {
    if (!own(r, p)) return DemoReply::statusOnly("403");
    const Test* test = findByPost(p.at("post"));
    if (!test || !hooks_.commentOn) return DemoReply::statusOnly("404");
    return hooks_.commentOn(r, test->post);
  });
}

// Takes no lock, since tests_ keeps its contents after the constructor; the returned pointer stays
// valid for the same reason.
const FunTestService::Test* FunTestService::findByPost(const std::string& postId) const {
  for (const Test& t : tests_)
    if (t.post == postId) return &t;
  return nullptr;
}

base::Value FunTestService::contentOf(const Test& test, const base::Value& items) const {
  const std::string time = funTestDecimal(test.time);
  return base::Value::dictionary({{"publisher", owner_["id"]},
                                  {"name", owner_["name"]},
                                  {"avatar", owner_["avatar"]},
                                  {"time", base::Value(time)},
                                  {"update", base::Value(time)},
                                  {"content", items}});
}

// Without `text` the post shows the test: its intro and an item linking to its page. With `text`,
// as conclusion() calls it, that text is the only item. Callers serving requests must hold mutex_,
// because takers_ is read here. The hooks therefore run under that lock and must not call back
// into list() or conclusion(), which would lock it again.
base::Value FunTestService::postOf(const Test& test, const std::string& reader, const std::string& text) const {
  base::Value items = base::Value::array();
  if (!text.empty()) {
    items.append(base::Value::dictionary({{"type", kFunTestTextItem}, {"message", base::Value(text)}}));
  } else {
    const std::string folder = "/tests/" + test.id + "/";
    // The posts handed to the space service at the start, before the host has its port, name
    // the page by its path alone.
    const std::string base = reader.empty() || !hooks_.pagesBase ? std::string() : hooks_.pagesBase();
    const base::Value data = base::Value::dictionary({{"title", base::Value(test.title)},
                                                      {"url", base::Value(base + folder + "index.html")},
                                                      {"logo", base::Value(folder + "logo.jpg")},
                                                      {"cover", base::Value(folder + "cover.jpg")}});
    items.append(base::Value::dictionary({{"type", kFunTestTextItem}, {"message", base::Value(test.intro)}}));
    items.append(base::Value::dictionary({{"type", kTestItem},
                                          {"item", base::Value(test.id)},
                                          {"object_data", base::Value(base::Json::write(data))}}));
  }
  base::Value counters = hooks_.countersOf && !reader.empty() ? hooks_.countersOf(test.post, reader) : base::Value();
  // Copied before the two set() calls below, so that they work on this reply's own counters.
  // Without usable counters from the hook the post starts with no comments.
  counters = counters.isDictionary() ? counters.copy() : base::Value::dictionary({{"comment_count", 0}});
  auto takers = takers_.find(test.id);
  const bool took = takers != takers_.end() && takers->second.count(reader);
  // The seed's number plus the takers recorded in this run: 120 in the seed and two takers give
  // 122. share_flag then tells whether this reader is one of them.
  counters.set("commendation_count", test.taken + (takers == takers_.end() ? 0 : static_cast<long long>(takers->second.size())));
  counters.set("share_flag", base::Value(took ? "true" : "false"));
  return base::Value::dictionary({{"message", base::Value(test.post)},
                                  {"owner", owner_["id"]},
                                  {"space_type", 0},
                                  {"message_type", 0},
                                  {"messageInfo", base::Value::dictionary()},
                                  {"realtimeInfo", counters},
                                  {"content", contentOf(test, items)}});
}

// Pages back in time. With tests at 300, 200 and 100 and a limit of 2, the first page holds 300
// and 200 and says before "200"; asking with that gives 100, and asking with "100" gives an empty
// page without a cursor.
DemoReply FunTestService::list(const RecordedRequest& r) const {
  const long long before = r.queryNumber("before", 0);
  const long long limit = std::clamp(r.queryNumber("limit", kPageLimit), 1LL, kPageLimit);
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value messages = base::Value::array();
  long long last = 0;
  for (const Test& t : tests_) {
    if (static_cast<long long>(messages.count()) >= limit) break;
    if (before > 0 && t.time >= before) continue;
    messages.append(postOf(t, r.user));
    last = t.time;
  }
  base::Value page = base::Value::dictionary({{"messages", messages}});
  if (last > 0) page.set("before", base::Value(funTestDecimal(last)));
  return DemoReply::ok(base::Value::dictionary({{"myspace", page}}));
}

// Counts the letters of an answer such as "A-B-B-A". Here A leads first, B overtakes it with its
// second vote, and the last A only draws level, so the result is B. The result is empty when no
// part is a known letter.
std::string FunTestService::letterOf(const std::string& answer, const std::map<std::string, std::string>& letters) {
  std::map<std::string, int> votes;
  std::string best;
  for (const std::string& part : base::split(answer, "-")) {
    const std::string letter = base::trimWhitespace(part);
    // Skipping letters without a conclusion ensures that a non-empty result is a key of `letters`;
    // conclusion() relies on this when it calls at().
    if (!letters.count(letter)) continue;
    // The first letter to reach the highest count wins a tie.
    if (++votes[letter] > (best.empty() ? 0 : votes[best])) best = letter;
  }
  return best;
}

DemoReply FunTestService::conclusion(const RecordedRequest& r, const std::string& testId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto test = std::find_if(tests_.begin(), tests_.end(), [&](const Test& t) { return t.id == testId; });
  if (test == tests_.end()) return DemoReply::statusOnly("19");
  const std::string letter = letterOf(r.queryValue("answer"), test->conclusions);
  if (letter.empty()) return DemoReply::statusOnly("6");
  // Recorded before the post is built, so the reply already counts this reader and carries
  // share_flag "true". The two refusals above return earlier and record nobody.
  takers_[test->id].insert(r.user);
  return DemoReply::ok(base::Value::dictionary({{"spacemessage", postOf(*test, r.user, test->conclusions.at(letter))}}));
}

}  // namespace demo
