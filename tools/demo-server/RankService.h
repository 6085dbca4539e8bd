// demo::RankService: the rankings of the sample students (fixtures/rank.json), read once and
// never changed but for the live kinds. Paths are below "/<id>", the signed-in account's own id (another id: "403"):
//
//   GET "campus/rank?index=I&limit=L&type=T"   page I (from 0) of kind T, L entries (default
//       10, at most 50): {"userranks": {"type": T, "sum": entries of the kind, "self_rank": the
//       caller's place from 1 (0: not ranked), "users": [USER...]}}, highest count first. Kinds:
//       1 gifts received, 5 the grab list of the week and 1500 of all time (with
//       "boy_count" and "girl_count", the boys and girls grabbed), 6 duels won; kinds set live
//       (setLiveUserKind: 0 praises received, the praisers each space lists; 3 credits, the
//       balances the students hold; 7 the senders of hand-holding posts) count as their service
//       counts now, only the seed's students; any other kind lists nobody.
//   GET "campus/rank/message?index=I&limit=L&type=2"   the hottest sample posts the same way:
//       {"messageRanks": {"type": 2, "sum", "self_rank" (the place of the caller's best post),
//       "messages": [the space service's post with "messageInfo" "12" its score...]}}; the
//       kinds set live (setLivePostKind: 8, the hand-holding posts) the same from their
//       service's scores; another kind lists no post.
//   GET "campus/rank?after=1&limit=30" (no "type")   the week's most praised students of all
//       schools, at most `limit` (default 30): {"userranks": {"users": [USER...]}}
//   GET "campus/rank/<school group>?after=1&limit=30"   the same for one school's students
//   GET "campus/myspace/photo_wall?after=1&limit=12", "?before=<c>&limit=12"   the photo wall,
//       newest first, `limit` users (default 12, at most 50) from the cursor on: {"photos":
//       {"photos": [{"id", "name", "avatar"}...], "before": the cursor of the next page}}, no
//       "before" on the last page (the cursor counts the users shown before it)
//   GET "campus/myspace/<school group>/photo_wall?..."   the same for one school's students
//
// USER is {"id", "name", "avatar", "school_name", "depart_name", "praiseNum" (the count, as
// text), "boy_count", "girl_count"}. The caller never needs to be among the entries.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class RankService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // A sample post as `reader` sees it, in the space service's form (nil when unknown).
  using PostOf = std::function<base::Value(const std::string& postId, const std::string& reader)>;

  static constexpr long long kRankLimit = 10;
  static constexpr long long kBoardLimit = 30;
  static constexpr long long kWallLimit = 12;
  static constexpr long long kMaxLimit = 50;
  static constexpr int kHotPosts = 2;

  // Reads the rankings of `seedFile` (missing: every list is empty).
  RankService(const std::string& seedFile, PostOf postOf);
  void install(const Route& route);
  // Entries counted by another service when asked: (user or post id, count), in any order.
  using LiveEntries = std::function<std::vector<std::pair<std::string, long long>>()>;
  void setLiveUserKind(int kind, LiveEntries entries);
  // The students the rankings know, each {"id", "name", "avatar", "school_name", "depart_name"}.
  base::Value students() const;
  void setLivePostKind(int kind, LiveEntries entries);

 private:
  struct Student {
    base::Value entry;  // {"id", "name", "avatar", "school_name", "depart_name"}
    std::string schoolGroup;
  };
  struct Entry {
    std::string id;  // a user, or a post of the hot list
    long long count = 0;
    int boys = 0;
    int girls = 0;
  };

  DemoReply rankPage(const RecordedRequest& r) const;
  DemoReply postPage(const RecordedRequest& r) const;
  DemoReply weekly(const RecordedRequest& r, const std::string& schoolGroup) const;
  DemoReply photoWall(const RecordedRequest& r, const std::string& schoolGroup) const;
  // The ranking entry of a user with its counts (nil for a user the sample has not).
  base::Value userEntry(const Entry& entry) const;
  bool inSchool(const std::string& userId, const std::string& schoolGroup) const;
  // The entries of a live kind, highest count first (equal counts keep their order).
  static std::vector<Entry> liveEntries(const LiveEntries& entries);

  PostOf postOf_;
  std::map<std::string, Student> students_;
  std::map<int, std::vector<Entry>> kinds_;
  std::vector<Entry> weekly_;
  std::vector<Entry> hotPosts_;
  std::vector<std::string> wall_;
  std::map<int, LiveEntries> liveUserKinds_;
  std::map<int, LiveEntries> livePostKinds_;
};

}  // namespace demo
