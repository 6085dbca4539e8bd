// demo::DuelService: the duels of the sample accounts (fixtures/duels.json), kept in memory for
// the run. A duel is a post (message type 4000) of its owner (the left side) that one
// challenger answers with an entry of the same kind (the right side); other students then vote
// for a side and bet credits on one until the countdown ends. States: 1 waiting for a
// challenger, 2 running, 3 ended. The countdown runs on the server's clock: a waiting duel that
// nobody answers in time ends without challenger, a running one ends with its votes.
//
// Paths are below "/<id>", the signed-in account's own id (another id: "403"):
//
//   GET  "pk/0/area?after=1&limit=20"        the newest duels
//   GET  "pk/0/area?before=<time>&limit=20"  the duels older than that post time
//        both {"area": {"infos": [POST...]}}, newest first
//   GET  "pk/<duel>"                         {"competeInfo": POST}; "19" for an unknown duel
//   POST "pk/<duel>/<side>/vote"             a vote for the side's user: "0"
//   POST "pk/<duel>/<side>/bet?bet_score=N"  a bet of N credits on the side, charged from the
//        caller's balance: "0" with the new pot in "response"
//   POST "pk/<duel>/enter?bet_score=N"       the caller answers a waiting duel with the posted
//        body's items (files uploaded through the space service's "/<id>/file" named by their
//        file objects) and a stake of N credits: the duel runs for "duration_hours" from now;
//        "0" with {"competeInfo": POST}
//
// Refusals (the "status" of the reply): "6" a bad request (no positive bet_score, a side that is
// neither user of the duel, a body that is no post), "19" an unknown duel, "96" a balance that
// does not reach the amount (checked first for an answer), kNotRunning, kInDuel, kDoneAlready,
// kNotOpen and kOwnDuel below.
//
// POST is the duel post as the client reads it: "message", "owner" (the owner), "message_type"
// 4000, "messageInfo" {"1" state, "2" pot, "3" whom the caller voted for, "4" whom he bet on,
// "5" his amount, "6" and "7" the entry times (ms), "8" ms left}, "realtimeInfo" (the space
// service's live counters), "content" {"publisher", "name", "avatar", "time", "update",
// "content": [{type 25: the owner}, the owner's text (type 0, "item" its author) and files
// (type 7, "object_data" a file object whose "user_id" is its side's user), then the
// challenger's]}, "otherUsers" [{"id", "name", "avatar"} of both users] and "userVoteInfo"
// {user id: votes}.
//
// Comments, their deletes and the report go through the space service's paths: the duels are
// handed to it (unlisted, with their sample comments) when the service starts, and a duel
// published there ("/<id>/myspace/page?bet_score=N") joins the area through addPublished().
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class DuelService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  struct Hooks {
    // A student's {"name", "avatar"} (nil for an unknown user).
    std::function<base::Value(const std::string& userId)> profileOf;
    // Adds `credits` (negative: takes them) to the balance and answers the new balance.
    std::function<long long(const std::string& userId, long long credits)> addCredits;
    // Posted content items in the server's form (uploaded files named by their file objects).
    std::function<base::Value(const base::Value& items)> resolveItems;
    // Hands posts in the space service's seed form over to it (for their comments).
    std::function<void(const base::Value& posts)> registerPosts;
    // The live counters of a post for `reader` (nil when the post is unknown).
    std::function<base::Value(const std::string& postId, const std::string& reader)> countersOf;
    // Milliseconds since 1970; nothing: the system clock.
    std::function<long long()> now;
    // When the sample duels' countdowns ("ends_in_seconds") began, in milliseconds: the start
    // the samples are dated from, so that a restart does not wind them up again; 0: now.
    long long samplesStart = 0;
  };

  static constexpr const char* kNotRunning = "301";   // a vote or bet on a duel not running
  static constexpr const char* kInDuel = "302";       // the caller is one of the duel's users
  static constexpr const char* kDoneAlready = "303";  // the caller voted (bet) on it already
  static constexpr const char* kNotOpen = "304";      // an answer to a duel answered or ended
  static constexpr const char* kOwnDuel = "305";      // the owner answering his own duel
  static constexpr int kDuelMessageType = 4000;
  static constexpr int kPageLimit = 20;

  // Reads the sample duels of `seedFile` (missing: none) and hands them to registerPosts.
  DuelService(const std::string& seedFile, Hooks hooks);
  void install(const Route& route);
  // A duel post just published through the space service (its server form), with the owner's
  // stake already charged: it waits for a challenger from now on.
  void addPublished(const base::Value& message, long long stake);
  // The items of one side's entry of a two-sided post (the duels, the ball-toss game's
  // hand-holding posts): texts signed and files marked with `userId`, the duel owner's mark
  // left out.
  static base::Value entryItems(const base::Value& items, const std::string& userId);

 private:
  struct Duel {
    std::string id;
    std::string owner;
    std::string challenger;
    int state = 1;
    long long pot = 0;
    long long endMs = 0;  // server clock; 0: never
    std::string time;     // the post's time, ms
    std::string ownerEntry;
    std::string challengerEntry;
    base::Value ownerItems;  // server content items
    base::Value challengerItems;
    std::map<std::string, int> votes;                                // side -> votes
    std::map<std::string, std::string> votedFor;                     // voter -> side
    std::map<std::string, std::pair<std::string, long long>> bets;  // bettor -> side, credits
  };

  DemoReply area(const RecordedRequest& r);
  DemoReply detail(const RecordedRequest& r, const std::string& id);
  DemoReply vote(const RecordedRequest& r, const std::string& id, const std::string& side);
  DemoReply bet(const RecordedRequest& r, const std::string& id, const std::string& side);
  DemoReply enter(const RecordedRequest& r, const std::string& id);

  // Why `user` may not vote for or bet on `side` of `duel` (its state already brought up to
  // now): a status code, or nullptr when he may.
  static const char* refusalOfSide(const Duel* duel, const std::string& user, const std::string& side);
  long long now() const;
  // Under `mutex_`: the duel with its state brought up to `now` (nullptr: unknown).
  Duel* find(const std::string& id, long long now);
  // Under `mutex_`: the post as `reader` sees it.
  base::Value postOf(const Duel& duel, const std::string& reader, long long now) const;
  base::Value userOf(const std::string& userId) const;
  // The post's "content": the owner's mark, his entry and, `withChallenger`, the answer.
  base::Value contentOf(const Duel& duel, bool withChallenger) const;

  Hooks hooks_;
  long long durationMs_ = 24LL * 3600 * 1000;
  mutable std::mutex mutex_;
  std::map<std::string, Duel> duels_;
};

}  // namespace demo
