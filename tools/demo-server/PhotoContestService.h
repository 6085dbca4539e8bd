// demo::PhotoContestService: the photo contest of the sample activity 81004 (group 91004,
// "“最美校园”摄影大赛", fixtures/photo_contest.json; its activity record carries the photo-contest
// attribute, and no sample activity has a voting period of its own, so this service gives it
// one), kept in memory for the run. Each entrant has
// one entry post (message type 1712, space type 4, owner the group) whose "messageInfo" carries
// "38" the vote count, "39" the entrant's contest record id, "50" the birthday, "51" the gender
// (1 male, 2 female), and round posts that name their round under "41" (one sample post has
// none: it belongs to the first round). Paths are below "/<id>", the signed-in account's own id
// (a guest or another account's path: "4"):
//
//   GET  "campus/myspace/91004/beauty?gender=G&index=I&limit=L&key=K"
//        the entrants of gender G in sign-up order from the I-th on, at most L (15 unless told):
//        {"myspace": {"after": the index of the next page, "all": "true"|"false", "messages":
//        [ENTRY...]}}; "key" is the client's refresh mark and changes nothing
//   GET  "campus/myspace/1712/91004/<publisher>/info"   {"myspace": {"messages": [ENTRY]}}
//   GET  "campus/myspace/1712/91004/<publisher>/info?parentId=<entry message>"
//        the entrant's round posts, newest first: {"myspace": {"messages": [POST...]}}; a parent
//        that is not the publisher's entry lists none; "59" for a publisher who is no entrant
//   POST "campus/activity/91004/81004/vote/<record>?type=0"   a vote for an entrant: "0" with the
//        new count in "response"; "75" when the account voted for that entrant on the same
//        day (China time); "59" for a record that is no entrant. Other activities and vote
//        types go on to the routes after these.
// The activity's "realtime_info" gains the voting period ("vote_start_time", "vote_end_time")
// and, for an entrant, "show_message_flag" with "vote_message_id" his entry post
// (realtimeThrough): "4" ("我的作品") while the voting period runs, when the app refuses new
// photos, else "3" ("加照片").
//
// Entry and round posts are handed to the space service, unlisted, with their sample comments;
// their comment pages ("/<id>/campus/myspace/91004/<entry>/comment") and comment writes are the
// space service's, and the replies here carry its live counters.
//
// Sample ids: girls 20002 (record 72001, entry 94001, rounds 2/1/none), 20011 (72002, 94002),
// 20013 (72003, 94003), 20014 (72004, 94004); boys 20001 (72101, 94005), 20012 (72102, 94006),
// 20005 (72103, 94007, no round posts).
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

class PhotoContestService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  struct Hooks {
    // A post in the server's form as `reader` sees it, with its live counters (nil when the
    // post is unknown). Without it the posts go out without counters.
    std::function<base::Value(const std::string& postId, const std::string& reader)> postOf;
    // Milliseconds since 1970 now; the system clock when unset.
    std::function<long long()> nowMs;
  };

  static constexpr const char* kNotAUser = "4";
  static constexpr const char* kUnknown = "59";
  static constexpr const char* kVotedToday = "75";
  static constexpr int kContestMessageType = 1712;
  static constexpr int kActivitySpaceType = 4;
  static constexpr long long kDefaultLimit = 15;

  // Reads `seedFile` (missing: a contest without entrants).
  PhotoContestService(const std::string& seedFile, Hooks hooks = {});
  void install(const Route& route);
  // Set once the space service exists (the routes are installed before it).
  void setPostOf(std::function<base::Value(const std::string& postId, const std::string& reader)> postOf);

  // The entry and round posts in the space service's seed form, with their sample comments.
  base::Value spacePosts() const;
  // Wraps the activities' "realtime_info" handler: the contest activity's reply gains the
  // voting period and the reader's own entry.
  DemoServer::Handler realtimeThrough(DemoServer::Handler handler) const;

  const std::string& groupId() const { return group_; }
  const std::string& activityId() const { return activity_; }

 private:
  struct Post {
    std::string message;
    std::string round;  // "" when the post names none
    std::string text;
    std::vector<std::string> photos;
    std::string time;
  };
  struct Entrant {
    std::string userId;
    std::string name;
    std::string avatar;
    std::string school;
    std::string gender;
    std::string birthday;
    std::string record;
    std::string message;
    std::string time;
    std::string cover;
    int votes = 0;
    std::vector<Post> posts;  // newest first
    base::Value comments;     // the space service's seed form
  };

  DemoReply beauty(const RecordedRequest& r) const;
  DemoReply info(const RecordedRequest& r, const std::string& publisher) const;
  DemoReply vote(const RecordedRequest& r, const std::string& record);
  long long now() const;
  const Entrant* entrantOf(const std::string& userId) const;
  base::Value entrySeed(const Entrant& e) const;
  base::Value postSeed(const Entrant& e, const Post& p) const;
  // The seed post as it goes out: the space service's form with the live vote count.
  base::Value served(const base::Value& seed, const Entrant& e, const std::string& reader) const;

  Hooks hooks_;
  std::string group_;
  std::string activity_;
  std::string voteStart_;
  std::string voteEnd_;
  mutable std::mutex mutex_;
  std::vector<Entrant> entrants_;  // sign-up order
  // (voter, record) -> the day (China time, days since 1970) of the voter's last vote.
  std::map<std::pair<std::string, std::string>, long long> votedOn_;
};

}  // namespace demo
