// demo::NewsService: the campus news side of the API host, in memory for the run. It starts
// from the sample items of fixtures/news.json and keeps what the clients do to them:
//
//   reads    GET "/<id>/information/<news>?version=1"   {"newsContent": id, cid, title, content,
//                                                         addtime, allimg, realtimeInfo with the
//                                                         reader's "commendation_flag"}; 19 for an
//                                                         unknown item
//            GET "/<id>/information/<news>/comments?after=1&limit=N" (the newest page) or
//                "?before=<time>&limit=N" (older than that time), newest first, in
//                {"spacemessage": {"message", "before", "all" ("true" on the last page),
//                "comments"}}
//   writes   POST "/<id>/information/<news>/comment" (the comment composer's body; answered
//            with the stored comment), DELETE "/<id>/information/<news>/<comment>" (the
//            author's own only), POST "/<id>/information/praise/<news>" (one like a reader),
//            POST "/<id>/information/share/<news>" and ".../share/<news>/<hall>" (a share; one
//            to an outside service comes as the space's record, countOutsideShare)
//   dig      POST "/<id>/information/news/<news>/<cid>/dig?limit=N": 0 with "creditMessage"
//            (credits earned by the reader's first dig, the new total, and up to N other items
//            of the category on that first dig), 1 for a sample whose dig fails, 97 for an
//            item that cannot be dug, 19 for an unknown item
//
// Likes, comments and shares count in every later read.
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

class NewsService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // The commenter's name and avatar by user id ({"name", "avatar"}; nil for an unknown user).
  using ProfileOf = std::function<base::Value(const std::string& userId)>;
  // Adds credits earned by `userId` to the balance and answers the new balance.
  using AddCredits = std::function<long long(const std::string& userId, long long credits)>;

  static constexpr int kCommentsLimit = 20;

  // Reads the sample items of `seedFile` (missing: no news).
  NewsService(const std::string& seedFile, ProfileOf profileOf);
  void install(const Route& route);
  void setAddCredits(AddCredits addCredits);
  // More items in the seed file's form (other services' news: the channels, areas and
  // schools); an id already known is kept as it was. They answer every route; a dig still
  // recommends only the seed's own items.
  void addItems(const base::Value& items);

  // The feed form of an item ({"id", "cid", "title", "summary", "time", "image", sizes,
  // "realtimeInfo"}) as `viewer` reads it; nil for an unknown item.
  base::Value feedItem(const std::string& newsId, const std::string& viewer) const;
  // One share of the item to an outside service, counted as the in-app shares are (an
  // unknown item: nothing).
  void countOutsideShare(const std::string& newsId);

 private:
  struct Item {
    base::Value seed;
    std::set<std::string> likers;
    std::set<std::string> diggers;
    long long shares = 0;
    std::vector<base::Value> comments;  // in arrival order
  };

  void addItemsLocked(const base::Value& items, bool recommended);
  DemoReply detail(const RecordedRequest& r, const std::string& newsId) const;
  DemoReply commentPage(const RecordedRequest& r, const std::string& newsId) const;
  DemoReply comment(const RecordedRequest& r, const std::string& newsId);
  DemoReply deleteComment(const RecordedRequest& r, const std::string& newsId, const std::string& commentId);
  DemoReply like(const RecordedRequest& r, const std::string& newsId);
  DemoReply share(const RecordedRequest& r, const std::string& newsId);
  DemoReply dig(const RecordedRequest& r, const std::string& newsId);
  base::Value realtimeOf(const Item& item, const std::string& viewer) const;
  base::Value feedItemLocked(const Item& item, const std::string& viewer) const;
  static std::vector<base::Value> liveComments(const Item& item);

  ProfileOf profileOf_;
  AddCredits addCredits_;
  mutable std::mutex mutex_;
  std::map<std::string, Item> items_;
  std::vector<std::string> order_;  // as in the seed (the dig's recommendations)
  std::set<std::string> failingDigs_;
  long long digCredit_ = 5;
  std::map<std::string, long long> credits_;  // without addCredits
  long long clock_ = 1400001000000;  // the last write's time (DemoClock.h), later than every sample
  long long nextComment_ = 1;
};

}  // namespace demo
