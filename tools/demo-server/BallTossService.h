// demo::BallTossService: the ball-toss game of the sample accounts (fixtures/ball_toss.json),
// kept in memory for the run. A student throws a ball post (message type 14) with a photo, a
// text, a lucky number and maybe a voice clip and mentions; every other student may catch it
// once, which draws a floor within the lucky range and wins credits.
//
// Paths are below "/<id>", the signed-in account's own id (another id: "403"):
//
//   GET  "myspace/word?type=2"              the lucky range {"wordMessage": {"message": "1,100"}};
//        any other type is declined, so demo::CampaignService and
//        demo::OrganisationMineService answer it as before
//   GET  "myspace/14/area?after=1&limit=10" the newest balls
//   GET  "myspace/14/area?before=<b>&limit=30"  the balls older than the cursor
//        both {"area": {"infos": [BALL...], "before": cursor}}, newest first; "before" (the
//        time of the page's last ball) is absent on the last page
//   POST "myspace/<owner>/<ball>/comment"   on a ball of somebody else: the catch. The first one
//        of a user comments with the drawn floor and adds the credits won (kMinCredits ..
//        kMaxCredits) to his balance: "0" with {"spacemessage": {"message", "messageInfo" {"20":
//        "true"}, "realtimeInfo", "comments": [the comment, "floor" the number drawn],
//        "userCredit": {"now_credit": credits won, "all_credit": the new balance}}};
//        kCaughtAlready for a second catch. The thrower's own comments, and comments on
//        other posts, are declined to the space service's plain comment.
//   GET  "myspace/13/area?after=1&limit=10" the newest hand-holding posts
//   GET  "myspace/13/area?before=<b>&limit=10" (the app sends "before=0", which the request
//        engine fills with the last cursor) the older ones
//        both {"area": {"infos": [COUPLE...], "before": cursor}}, newest first; the last page
//        has no "before" and "all" true, so that the engine asks no further page
//   POST "myspace/<ball>/break"             the caller's hand-holding post on a ball: the
//        posted body's items (files uploaded through the space service's "/<id>/file") are
//        the caller's (the owner's) side, the ball's photo, voice clip and text its thrower's
//        (the partner's); "0" with {"spacemessage": COUPLE}, listed first from now on. "19" for
//        an unknown ball, "6" for a body that is no post or the thrower answering his own ball
//   GET  "myspace/<post>/breakinfo"         {"competeInfo": COUPLE}; "19" for an unknown post
//
// A ball is thrown through the space service's own-space publish paths ("/<id>/myspace/page",
// "/<id>/myspace/personal") with "message_type" 14, told here through addPublished(), and
// joins the area at the top. BALL is the space service's post (its live counters as the reader
// sees them): "message", "owner", "space_type", "message_type" "14", "enterprise_id",
// "messageInfo" {"19": "true" when the lucky number may be shown}, "realtimeInfo", "content"
// {"publisher", "name", "avatar", "time", "update", "content": [photo (type 7, a file object of
// type 3 with its thumbnail sizes), voice clip (type 7, a file object of type 6 with its
// duration), lucky number (type 40, "item"), mentions (type 23, {"ids": [...]}), text (type 0)]}.
// The sample balls are handed to the space service (unlisted, with their earlier catches as
// comments), so their detail, comments, likes and shares are the space service's.
//
// COUPLE is a post of message type 13 of its owner with both sides as the app reads two-sided
// posts: "message", "owner", "message_type" "13", "space_type", "enterprise_id",
// "messageInfo", "realtimeInfo" (the space service's live counters), "content" {"publisher"
// (the owner), "name", "avatar", "time", "update", "verifyState", "content": [the owner's text
// (type 0, "item" the owner) and files (type 7, their "user_id" the owner), then the
// partner's]}, "otherUsers" [{"id", "name", "avatar", "sex", "birthday", "constellation",
// "verifyState"} of the owner and of the partner]. The sample posts and the new ones are
// handed to the space service (unlisted), whose paths serve them: the comment pages
// "myspace/<owner>/myspace/<post>/comment?limit=20&after=1" (and "before=0"), new comments
// "myspace/<owner>/<post>/comment", likes "campus/myspace/praise/space_message/<post>?version=1"
// and shares "myspace/share/<post>".
//
// The rankings (demo::RankService) count their kinds 7 and 8 from coupleSenders() and
// coupleScores() when asked.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/StateKeeper.h"

namespace demo {

class BallTossService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  struct Hooks {
    // A student's {"name", "avatar"} (nil for an unknown user).
    std::function<base::Value(const std::string& userId)> profileOf;
    // Adds `credits` to the balance and answers the new balance.
    std::function<long long(const std::string& userId, long long credits)> addCredits;
    // A post of the space service as `reader` sees it (nil when it is gone).
    std::function<base::Value(const std::string& postId, const std::string& reader)> postOf;
    // The space service's comment of the caller on a post, with the given floor.
    std::function<DemoReply(const RecordedRequest& r, const std::string& postId, int floor)> commentWithFloor;
    // Posted content items in the server's form (uploaded files named by their file objects).
    std::function<base::Value(const base::Value& items)> resolveItems;
    // Hands posts in the space service's seed form over to it (for comments, likes, shares).
    std::function<void(const base::Value& posts)> registerPosts;
  };

  static constexpr const char* kCaughtAlready = "472";
  static constexpr int kBallMessageType = 14;
  static constexpr int kCoupleMessageType = 13;
  static constexpr long long kMinCredits = 20;
  static constexpr long long kMaxCredits = 50;

  // Reads the sample balls of `seedFile` (missing: none).
  BallTossService(const std::string& seedFile, Hooks hooks);
  // Install before the space service: its "myspace/{owner}/{post}" paths would take the area.
  void install(const Route& route);
  // The sample posts in the space service's seed form, with their comments (the profiles are
  // read now: call it once the students are known).
  base::Value spacePosts() const;
  // A post just published through the space service (its server form); balls join the area.
  void addPublished(const base::Value& message);
  // For the rankings: the owners of hand-holding posts with the number each sent, and the
  // posts with their scores (likes, comments and shares together); in no particular order.
  std::vector<std::pair<std::string, long long>> coupleSenders() const;
  std::vector<std::pair<std::string, long long>> coupleScores() const;

  // The catches of the run, which outlive it on a state file (the ball posts and their comments
  // are the space's, which keeps them): {"catches": {ball id: [user ids]}}. restore takes a state
  // of that shape (anything else is skipped) and writes nothing; a ball restored later (a
  // published one, restored by the space) finds its catches too.
  base::Value state() const;
  void restore(const base::Value& state);
  void setKeeper(StateKeeper::Keeper keeper) { keeper_.set(std::move(keeper)); }

 private:
  struct Ball {
    std::string id;
    std::string thrower;
    std::set<std::string> catchers;
  };

  DemoReply coupleArea(const RecordedRequest& r) const;
  DemoReply breakBall(const RecordedRequest& r, const std::string& ballId);
  DemoReply coupleDetail(const RecordedRequest& r, const std::string& postId) const;
  // A hand-holding post in the space service's seed form.
  base::Value couplePost(const std::string& id, const std::string& owner, const std::string& partner,
                         const std::string& time, const base::Value& items, const base::Value& counters) const;
  // {"id", "name", "avatar", "sex", "birthday", "constellation", "verifyState"}.
  base::Value userOf(const std::string& userId) const;
  // The thrower's photo, voice clip and text of a ball post, in the server's form.
  static base::Value throwerItems(const base::Value& ball, const std::string& thrower);
  std::vector<std::string> coupleIds() const;
  // A hand-holding post with its live like count also under "messageInfo" kind 2, where the
  // list reads it; any other post unchanged.
  static base::Value withListedLikes(base::Value post);

  DemoReply word(const RecordedRequest& r) const;
  DemoReply ballArea(const RecordedRequest& r) const;
  DemoReply catchBall(const RecordedRequest& r, const std::string& postId);
  // The posts of `ids` as `reader` sees them, newest first from the request's "before" on,
  // as {"area": {"infos", "before"}}; `markAll`: "all" true on the last page.
  DemoReply areaPage(const RecordedRequest& r, const std::vector<std::string>& ids, long long defaultLimit,
                     bool markAll) const;

  Hooks hooks_;
  std::string range_ = "1,100";
  long long rangeBegin_ = 1;
  long long rangeEnd_ = 100;
  std::string enterpriseId_;
  base::Value seedBalls_;  // the fixture's balls, made posts once the students are known
  base::Value seedCouples_;  // the fixture's hand-holding posts, the same
  base::Value people_;       // user id -> {"sex", "birthday", "constellation", "verifyState"}
  mutable std::mutex mutex_;
  std::vector<Ball> balls_;  // oldest first
  // The run's catches (and those of earlier runs), by ball id: a ball's catchers are its
  // sample catches and these.
  std::map<std::string, std::set<std::string>> catches_;
  StateKeeper keeper_;
  std::vector<std::string> couples_;  // the hand-holding posts' ids (the pages sort by time)
  long long clock_ = 0;          // ms of the next hand-holding post, later than every sample
  long long nextId_ = 63501;
  std::mt19937_64 random_{0x63ba11};
};

}  // namespace demo
