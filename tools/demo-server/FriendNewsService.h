// demo::FriendNewsService: what the sample users' friends did, for the run:
//
//   GET "/<id>/myspace/friendfresh?after=<time>&limit=N"   the newest N news newer than <time>
//   GET "/<id>/myspace/friendfresh?before=<time>&limit=N"  the newest N news older than <time>
//
// Both answer {"status": "0", "myspace": {"messages": [...], "after": newest time of the
// page, "before": oldest time of the page, "all": no older news left}}, newest first; an
// empty page carries no "before". The probe of the home ("?after=<newest stored>&limit=1")
// is the first form. Every kind of news is in the sample feed: personal, hall and photo posts,
// shares, signatures, gifts, hand-holding posts, duels and their answers, new avatars, groups
// and activities, with the sample pictures of fixtures/files. News added during the run
// (addNews: the posts the users publish into their own spaces) come first in every other
// user's feed; the writer's own feed leaves them out.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class FriendNewsService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr int kDefaultLimit = 20;
  static constexpr int kMaxLimit = 100;
  // The sample feed: this many news, one minute apart, the newest at kNewestTime.
  static constexpr int kSampleCount = 240;
  static constexpr long long kNewestTime = 1400000000000LL;
  static constexpr long long kStep = 60000;
  // The message types of the sample feed, in the order they repeat.
  // The sample a share sample of `index` shares.
  static int sharedSampleOf(int index);
  static const std::vector<int>& sampleKinds();

  // `shiftMillis` moves the sample feed's times as demo::SampleTimes moves the fixtures' (0
  // keeps the newest at kNewestTime).
  explicit FriendNewsService(long long shiftMillis = 0);
  void install(const Route& route);

  // A news item (a space message in the feed's shape) newer than every other.
  void addNews(base::Value message);
  // The whole feed, newest first (for tests).
  std::vector<base::Value> news() const;

  // The sample message of the feed's `index`-th item (0 newest), its time moved by `shiftMillis`.
  static base::Value sampleMessage(int index, long long shiftMillis = 0);

 private:
  DemoReply page(const RecordedRequest& r) const;

  mutable std::mutex mutex_;
  std::vector<base::Value> news_;  // newest first
  std::size_t addedCount_ = 0;     // the first ones were added during the run
};

}  // namespace demo
