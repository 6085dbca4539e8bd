// demo::FunTestService: the fun tests (fixtures/fun_tests.json), each a post of the tests'
// account whose cover and logo are files of the download host (files/tests/<id>/) and whose page
// (it answers through the app's bridge) is served from the API host over HTTPS (DemoServer's
// "/pages/tests/<id>/index.html"). Who
// took which test is kept for the run. Paths are below "/<id>", the signed-in account's own id
// (another id: "403"):
//
//   GET  "test/tests?after=1&limit=30"       the newest tests, at most `limit` (default 30)
//   GET  "test/tests?before=<ms>&limit=30"   the tests published before that time
//        both {"myspace": {"messages": [POST...], "before": the last one's time}} ("before"
//        only when the page has posts), newest first
//   GET  "test/<test>/conclusion?answer=<a>"  the conclusion for an answer such as "a-b-c" (the
//        letters the page's questions were answered with): the one of the most chosen letter,
//        the first of them on a tie, {"spacemessage": the test's post whose only content is the
//        conclusion text}; the caller has taken the test from then on. "19" an unknown test,
//        "6" an answer without one of the test's letters
//   POST "test/space/<owner>/<post>/comment"  a comment on a test's post (the space service's
//        comment body and reply); "404" for a post that is no test's
//
// POST is a space post ("message", "owner", "space_type" 0, "message_type" 0, "messageInfo",
// "realtimeInfo" {"commendation_count": how many took the test, "comment_count", "share_flag":
// "true" once the caller took it}, "content" {"publisher", "name", "avatar", "time", "update",
// "content": [the intro text (type 0), {"type": 34, "item": test id, "object_data": the JSON
// text {"title", "url": the page's full address on the API host, "logo", "cover"}}]}).
// The comments of the posts are the space service's: they are handed to it, unlisted, with
// their sample comments, and read through its comment pages.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class FunTestService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  struct Hooks {
    // The address the API host serves its web pages under ("https://127.0.0.1:<port>/pages"),
    // known once it has started.
    std::function<std::string()> pagesBase;
    // Hands posts in the space service's seed form over to it (for their comments).
    std::function<void(const base::Value& posts)> registerPosts;
    // The live counters of a post for `reader` (nil when the post is unknown).
    std::function<base::Value(const std::string& postId, const std::string& reader)> countersOf;
    // Files the request's comment on the post, answering as the space service does.
    std::function<DemoReply(const RecordedRequest& r, const std::string& postId)> commentOn;
  };

  static constexpr int kTestItem = 34;
  static constexpr long long kPageLimit = 30;

  // Reads the tests of `seedFile` (missing: none) and hands their posts to registerPosts.
  FunTestService(const std::string& seedFile, Hooks hooks);
  void install(const Route& route);

 private:
  struct Test {
    std::string id;
    std::string post;
    std::string title;
    std::string intro;
    long long time = 0;
    long long taken = 0;  // before the run
    std::map<std::string, std::string> conclusions;  // letter -> text
  };

  DemoReply list(const RecordedRequest& r) const;
  DemoReply conclusion(const RecordedRequest& r, const std::string& testId);
  // Under `mutex_`: the test's post as `reader` sees it; `text` replaces its content.
  base::Value postOf(const Test& test, const std::string& reader, const std::string& text = {}) const;
  base::Value contentOf(const Test& test, const base::Value& items) const;
  const Test* findByPost(const std::string& postId) const;
  // The conclusion letter of `answer` among `letters`; "" when it names none.
  static std::string letterOf(const std::string& answer, const std::map<std::string, std::string>& letters);

  Hooks hooks_;
  base::Value owner_;  // {"id", "name", "avatar"}
  std::vector<Test> tests_;  // newest first
  mutable std::mutex mutex_;
  std::map<std::string, std::set<std::string>> takers_;  // test -> users who took it in the run
};

}  // namespace demo
