// demo::ActivityPlayersService: the players of the sample official activities. Below "/<id>",
// the signed-in account's own id:
//
//   GET "campus/activity/<group>/<activity>/compete/users?after=1&limit=<m>"
//       the newest m players (80 when not given, at most 2000: a campus-wide event's board
//       asks for its whole list at once); "before=<r>" the m players listed after record r;
//       "after=<r>" (r > 1) those newer than record r:
//       {"status": "0", "competeUsers": {"after": <first record>, "before": <last record>,
//       "all": <the page reaches the end>, "announcedTime" (an event's last announcement),
//       "users": [{"id" (record), "user_id", "user_name", "avatar", "depart_name",
//       "school_name", "time", "enter_time", "promotion", "vote_count", "disabled"}...]}}
//   GET "campus/activity/<school>/<activity>/voteinfo"
//       {"status": "0", "userVoteInfoes": {"rest_vote_count": <votes left>}}
//   POST "campus/activity/<school>/<activity>/vote/<record>?type=1"
//       one vote: {"status": "0", "response": "<the player's new count>"}; no votes left "67",
//       this player already voted for "467", an unknown activity or player "59"
//   DELETE "campus/activity/<activity>/<record>/player"
//       removes the player; an unknown activity or player "59"
//   GET "campus/activity/<group>/<activity>/users?type=<0|1>&after=1&limit=<m>"
//       the sign-ups (type 0) or players (type 1) as the sign-up and player lists show them, 30
//       a page unless told, paged like the players above ("before=<r>"):
//       {"status": "0", "users": {"activity_id", "after", "before", "all", "users": [{"id"
//       (user), "name", "avatar", "activity_record_id", "vote_count"}...]}}; another type "59";
//       an activity with neither list is left to the routes after these (an activity created
//       during the run lists its sign-ups in demo::ActivityService)
//
// A guest ("0") or another account's path gets "4" everywhere. Votes and removals last the run.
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

class ActivityPlayersService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kNotAUser = "4";
  static constexpr const char* kUnknown = "59";
  static constexpr const char* kNoVotesLeft = "67";
  static constexpr const char* kVotedAlready = "467";
  static constexpr int kDefaultLimit = 80;
  static constexpr int kMaxLimit = 2000;
  static constexpr int kUsersDefaultLimit = 30;

  struct Player {
    long long record = 0;
    std::string userId;
    std::string name;
    std::string avatar;
    int votes = 0;
    std::string enterTime;  // milliseconds; the generated players' own "time" when empty
    std::string promotion = "0";
    std::string department = "体育学院";
    bool disabled = false;
  };

  explicit ActivityPlayersService(const std::string& seedFile);
  void install(const Route& route);
  static void installFrom(const std::string& seedFile, const Route& route);

  DemoReply page(const std::string& activity, const RecordedRequest& r) const;
  // type 0 sign-ups, 1 players.
  DemoReply users(const std::string& activity, int type, const RecordedRequest& r) const;
  DemoReply voteInfo(const std::string& user, const std::string& activity) const;
  DemoReply vote(const std::string& user, const std::string& activity, long long record);
  DemoReply remove(const std::string& activity, long long record);
  std::size_t playerCount(const std::string& activity) const;

 private:
  static base::Value playerObject(const Player& p);
  void addEvents(const base::Value& events, int& nextUser);
  static base::Value userObject(const Player& p);
  // The entries of a page, newest first: [first, last) of `all`.
  static std::pair<std::size_t, std::size_t> pageRange(const std::vector<Player>& all, const RecordedRequest& r,
                                                       long long defaultLimit);
  // The paging members of a page and its users.
  static base::Value pageList(const std::vector<Player>& all, std::size_t first, std::size_t last, long long after,
                              base::Value users);
  void seedSignUps(const base::Value& seed);

  mutable std::mutex mutex_;
  std::map<std::string, std::vector<Player>> players_;  // newest (highest record) first
  std::map<std::string, std::vector<Player>> signUps_;  // the same order
  std::map<std::pair<std::string, std::string>, std::set<long long>> votesOf_;  // (user, activity)
  std::map<std::string, std::string> announcedTime_;  // by event activity
  int votesPerAccount_ = 3;
};

}  // namespace demo
