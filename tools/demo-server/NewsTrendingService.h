// demo::NewsTrendingService: the waterfall pages of posts and news, the news channels, the
// schools' news, the channel heads and the label settings, for the run. Sample data:
// fixtures/news_trending.json. Paths are below "/<id>", the signed-in account's own id
// (another id is answered "403"):
//
//   GET "campus/myspace/home/<n>?after=1&v=2&limit=30" | "?after=1&limit=20" | "?before=<b>&v=2&limit=30"
//   GET "campus/myspace/homepage/<n>?after=1&limit=20" | "?&before=<b>&limit=20"
//   GET "campus/myspace/<group>/1608?after=1&limit=20" | "?before=<b>&limit=30"
//       a waterfall page, newest first: {"status": "0", "homePage": {"before" (the time of the
//       page's oldest item; absent on the last page), "news", "campusSpaceMessage"}}; "before"
//       keeps what is older than that time. Every page has at least two pages.
//         home/3   picture posts; on its first page also a campus-hall post (0, space 4 of
//                  group 1001), the duels 74026 and 74021 (4000), the hand-holding post 63401
//                  (13), the ball 63101 (14), activity posts 1707 and 1712 (space 4, owners
//                  the activities 81001 and 81006), contest posts 200 with a type-56 entry
//                  naming the activity 81003 and without one, and a 6201 post
//         home/4 music, home/5 video, home/6 voice, home/28 letter-paper text posts
//         homepage/11–19  topics (15) with a cover (type 41 + its picture) and without, and
//                  picture posts
//         homepage/56–59  news items of the areas (cid 442, 470, 435, 453; ids 56001–59015)
//                  and picture posts
//         1001/1608  the sample school's freshman-handbook posts (space 4, owner 1001);
//                  another group's handbook is one empty last page
//       Post ids are 9000000 + 1000 × page + i (home/3: 9003001 …; 1608: 10608001 …); every
//       post opens through the space service (and takes comments and likes there). Another
//       number of home/homepage is declined. "400" for a "before" that is not a number.
//   GET "information/all?type=<cid>&from=0&to=top&version=2&limit=17"   the channel's newest 17
//       {"status": "0", "newsWrap": {"news": [...]}}; cid 30–34, 33 items each, ids
//       <cid>001 (newest) … <cid>033, e.g. 30001–30033
//   GET "information/all?type=<cid>&from=<id>&to=down&limit=16"   the 16 older than <id>:
//       {"status": "0", "response": "<the items as JSON text>"}; empty past the oldest;
//       "to=top" with an id: the items newer than it
//   GET "information/school/<group>?from=0&to=top&version=1&limit=17" and "?from=<id>&to=top&limit=16"
//       a school's news (cid 631) in the same two shapes; a from id always pages older. Group
//       1001 (演示大学) ids 6310101–6310133, group 1101 (北京演示中学, the school picker's
//       81101) ids 6310201–6310233; any other group has none
//   GET "information/type"   the heads: the newest item of each channel 30–34 with a numeric
//       "time", in {"status": "0", "newsWrap": {"news": [...]}} (30001 is the newest)
//   GET "information/setting"   {"status": "0", "settings": {"settings": [{"tag", "type"}]}}:
//       the caller's labels of every channel (the fixture's until the caller saves a channel)
//   POST "information/<type>/setting"  body {"settings": [{"tag", "type"}]}: the caller's labels
//       of that channel from now on (the run); "400" for a body that is not that
//
// News pictures: the "/files/news/..." photographs of "news_pictures" on the download host, each
// also in "_md" and "_sm" (drawn by make-artwork --demo-files); an item shows those its title
// names in "pictures" beside "titles" (none where the list is empty); post pictures are the
// feed's and the activities'. Its article is the paragraphs under "bodies", beside "titles"
// (one for each title; an item of a channel's later rounds, "（续n）", tells its title's again).
//
// Every news item is a demo::NewsService item, so "information/<id>?version=1", its comments,
// likes and shares answer it. The notices that name articles are fixtures': "1" (everyone, type
// 111) names 6310101 of "631", 20002's s24 (type 3) 30001 of "30" and s26 (type 111) 6310102.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class NewsTrendingService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  struct Hooks {
    // A post another service keeps (duels, hand-holding posts, balls) as `reader` sees it; nil
    // when unknown.
    std::function<base::Value(const std::string& postId, const std::string& reader)> postOf;
    // The live counters of a post ({"commendation_count", ...}); nil when unknown.
    std::function<base::Value(const std::string& postId, const std::string& reader)> countersOf;
    // The list form of a news item as `reader` sees it; nil when unknown.
    std::function<base::Value(const std::string& newsId, const std::string& reader)> newsItem;
  };

  static constexpr int kFirstNewsPage = 17;
  static constexpr int kNextNewsPage = 16;
  static constexpr int kChannelItems = 33;
  static constexpr int kFreshmanType = 1608;

  // Reads the sample data of `seedFile` (missing: empty pages and lists).
  NewsTrendingService(const std::string& seedFile, Hooks hooks);
  void install(const Route& route);

  // The posts made for the waterfall pages, in the space service's seed form (they open,
  // take comments and likes there).
  base::Value spacePosts() const;
  // The news items of the channels, areas and schools, in demo::NewsService's seed form.
  base::Value newsItems() const;

 private:
  // One entry of a waterfall page: a post of ours, a post of another service, or a news item.
  struct Entry {
    enum class Kind { Post, Shared, News } kind = Kind::Post;
    std::string id;
    long long time = 0;
  };
  struct NewsList {
    std::vector<std::string> ids;  // newest first
  };

  void makeWaterfalls(const base::Value& seed);
  void makeNews(const base::Value& seed);
  base::Value makePost(const base::Value& seed, int page, int index, long long time, const std::string& kind,
                       const std::string& owner, int spaceType, int messageType);
  void addNewsItem(const base::Value& seed, const std::string& id, const std::string& cid,
                   const std::string& title, const base::Value& paragraphs, int index, const base::Value& photographs,
                   long long time);

  DemoReply waterfall(const RecordedRequest& r, const std::string& key) const;
  DemoReply newsPage(const RecordedRequest& r, const std::string& key, bool olderOnly) const;
  DemoReply heads(const RecordedRequest& r) const;
  DemoReply settings(const RecordedRequest& r) const;
  DemoReply saveSettings(const RecordedRequest& r, const std::string& type);

  Hooks hooks_;
  std::map<std::string, std::vector<Entry>> pages_;  // "home/3", "homepage/12", "1608"
  std::map<std::string, base::Value> posts_;         // ours, by id
  std::vector<base::Value> newsSeed_;                // NewsService seed form
  std::map<std::string, NewsList> lists_;            // "30".."34", "school/1001"
  base::Value defaultSettings_;
  mutable std::mutex mutex_;
  std::map<std::string, std::map<std::string, base::Value>> settings_;  // user -> type -> list
};

}  // namespace demo
