// demo::SpaceProfileService: what a personal space page asks of the API host besides its posts,
// in memory for the run. It starts from fixtures/space_profiles.json (sample students beside
// the accounts, praises, crushes, credits, photo walls) and keeps
// what the clients change:
//
//   profiles   GET "/<id>/campus/student/<user>"           another's profile ({"student"})
//              GET "/<id>/campus/student/<user>/realtime"  {"studentRealtimeInfo": user_id,
//                                                          praise_flag, praise_count,
//                                                          relationed_count}
//              POST "/<id>/statistics/visit/<user>"        one visit counted
//              PUT "/<id>/campus/student/cover"            multipart, the "file" part a picture:
//                                                          kept and named by "coverUrl"
//   praise     POST "/<id>/campus/myspace/praise/space/<user>?version=1"
//                                                          {"creditCount": {"count"}}; a second
//                                                          praise keeps the count
//              GET "/<id>/campus/myspace/praise/user?limit=" the newest praisers of the own
//                                                          space ({"visitors": {"sum", "visitors"}})
//   crushes    POST "/<id>/campus/relation/<user>"         {"relation": {"id", ...}}; 4 when
//                                                          already, 58 at the limit
//              DELETE "/<id>/campus/relation/<relation>"   258 while the crush is mutual
//              GET "/<id>/campus/relation"                 the user's own crushes
//   friends    the friend list, friend requests and close-friend invitations are
//              demo::PersonalMessageService's
//   credits    GET "/<id>/credit"                          the credits rules (costs of actions)
//              (the summary "/<id>/credit/enter" is demo::CreditsService's, over this balance)
//              GET "/<id>/myspace/user/message/credit"     credits waiting per post
//              GET "/<id>/credit/receive/all?credit=<fee %>" collects them all: 256 when nothing
//                                                          waits, 96 when the balance cannot
//                                                          pay the fee
//              PUT "/<id>/myspace/top/homepage/<post>?credit=<cost>" 96 when the balance is short;
//                                                          "response" the new balance
//   lists      GET "/<id>/campus/myspace/<user>/personal/1603?after=&limit=" the photo wall
//              (the received gifts, "messages/8", are demo::GiftService's)
//
// Profiles of account holders come from the server (StudentOf), and their own profile writes go
// back through UpdateStudent, so "/<id>/campus/student" and this service always agree.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/KeptUploads.h"
#include "tools/demo-server/StateKeeper.h"

namespace demo {

class SpaceProfileService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // An account holder's profile (nil when the user holds no account).
  using StudentOf = std::function<base::Value(const std::string& userId)>;
  // Sets one field of an account holder's profile and answers the whole profile (nil: none).
  using UpdateStudent = std::function<base::Value(const std::string& userId, const std::string& key, base::Value value)>;

  static constexpr const char* kCoverFolder = "/files/cover/";

  // Reads the sample data from `seedFile` (missing: no sample students, nothing seeded).
  SpaceProfileService(const std::string& seedFile, StudentOf studentOf, UpdateStudent updateStudent);
  void install(const Route& route);

  // A sample student's profile, or an account holder's, or a ranked student's (their name,
  // avatar and school; nil for nobody).
  base::Value studentOf(const std::string& userId) const;
  // The bytes of an uploaded cover by its "coverUrl".
  std::optional<std::string> uploadedCover(const std::string& coverUrl) const { return covers_.bytes(coverUrl); }
  KeptUploads& covers() { return covers_; }
  // Adds credits earned elsewhere (a dig) to the user's balance; answers the new balance.
  long long addCredits(const std::string& userId, long long credits);
  // Called with state() after each change of a balance (or of the credits waiting on posts),
  // outside the service's lock: the credits outlive the run.
  void setKeeper(StateKeeper::Keeper keeper) { keeper_.set(std::move(keeper)); }
  // The accounts whose credits the run changed, and back a run later (writing nothing):
  // {"<uid>": {"balance", "waiting": {"<post>": credits}}}.
  base::Value state() const;
  void restore(const base::Value& state);
  // While held, addCredits() reads every balance as kHeldBalance and changes none, and what
  // the service's own writes do to the balances is undone at the release: the server plays its
  // journal of kept writes again over balances that are already those after them.
  static constexpr long long kHeldBalance = 1000000000000LL;
  void holdBalances(bool held);
  // The credits rules as "GET /<id>/credit" lists them under "actions" "actions" (a copy).
  base::Value creditActions() const;
  // A user's level and worn title as the credits service holds them (none: the profile's own),
  // which the profile shows ("level", "honorary_title"). Called with no lock of this service.
  using StandingOf = std::function<std::optional<std::pair<int, std::string>>(const std::string& userId)>;
  void setStandingOf(StandingOf standingOf) { standingOf_ = std::move(standingOf); }
  // How many praises the user's space has (its realtime "praise_count").
  int praiseCount(const std::string& userId) const;
  // Who secretly likes a user beside the crushes made from space pages (the crush book's
  // admirers). Called with no lock of this service.
  using AdmirersOf = std::function<std::set<std::string>(const std::string& userId)>;
  void setAdmirersOf(AdmirersOf admirersOf) { admirersOf_ = std::move(admirersOf); }
  // How many secretly like the user (its realtime "relationed_count"): the crushes made on the
  // user from space pages and the crush book's admirers, each person once, so the space's ♥
  // and the home's 暗恋 name one figure.
  long long admirerCount(const std::string& userId) const;
  // The students the rankings list, each {"id", "name", "avatar", "school_name"}; called before
  // the server serves. Their spaces answer their praises and can be praised, and each of them
  // the seed gives no praisers gets a fixed set drawn from these students who hold no account,
  // so that the praise ranking, counted by praiseCounts(), shows the figures their spaces show.
  void addRankedStudents(const base::Value& students);
  // Every praised space with its number of praisers, as (owner, count).
  std::vector<std::pair<std::string, long long>> praiseCounts() const;
  // The credits balance of every ranked student, as (user, balance): what each one's own
  // credits summary names as theirs to spend, so the credits ranking shows the students' own.
  std::vector<std::pair<std::string, long long>> creditBalances() const;
  // The sample photo walls' photos, each a post of its owner's campus space (message type
  // 1603), in the space service's seed form: a photo of an album opens as its post.
  base::Value photoWallPosts() const;

 private:
  // The praises of a space are its praisers: the count the home, the space and the list of
  // who liked show is the number of people listed, so the three never disagree.
  struct Praise {
    std::vector<std::pair<std::string, std::string>> praisers;  // (user id, time), newest first
    int count() const { return static_cast<int>(praisers.size()); }
  };
  struct Relation {
    long long id = 0;
    std::string owner;   // who has the crush
    std::string userId;  // on whom
    std::string update;
  };
  struct Credits {
    long long balance = 0;
    std::map<std::string, long long> waiting;  // post id -> credits to collect
  };

  // A user whose space the service answers: one with a profile, or a ranked student.
  bool knows(const std::string& userId) const;
  DemoReply profile(const std::string& userId) const;
  DemoReply realtime(const RecordedRequest& r, const std::string& userId) const;
  DemoReply visit(const std::string& userId);
  DemoReply uploadCover(const RecordedRequest& r);
  DemoReply praise(const RecordedRequest& r, const std::string& userId);
  DemoReply praisers(const RecordedRequest& r) const;
  DemoReply crush(const RecordedRequest& r, const std::string& userId);
  DemoReply withdraw(const RecordedRequest& r, const std::string& relationId);
  DemoReply relations(const RecordedRequest& r) const;
  DemoReply creditRules() const;
  DemoReply waitingCredits(const RecordedRequest& r) const;
  DemoReply collectAll(const RecordedRequest& r);
  DemoReply promote(const RecordedRequest& r, const std::string& postId);
  DemoReply listOf(const std::map<std::string, base::Value>& lists, const std::string& userId,
                   const RecordedRequest& r) const;

  // Under `mutex_`.
  base::Value relationDictionary(const Relation& relation) const;
  bool hasCrush(const std::string& owner, const std::string& userId) const;
  Credits& creditsOf(const std::string& userId);
  // Under `mutex_`: the account's credits changed.
  void creditsChanged(const std::string& userId);

  StudentOf studentOf_;
  UpdateStudent updateStudent_;
  StandingOf standingOf_;
  AdmirersOf admirersOf_;
  std::map<std::string, base::Value> students_;  // the sample students by user id
  // The ranked students by user id, as the praisers' list shows them ({"name", "avatar",
  // "school_short_name"}); written before the server serves, read-only after.
  std::map<std::string, base::Value> ranked_;
  mutable std::mutex mutex_;
  std::map<std::string, Praise> praise_;                     // space owner -> praises
  std::vector<Relation> relations_;
  int crushLimit_ = 3;
  long long nextRelation_ = 80101;
  std::map<std::string, Credits> credits_;
  std::set<std::string> creditsTouched_;  // accounts whose credits changed
  bool balancesHeld_ = false;
  std::map<std::string, Credits> heldCredits_;  // the balances when they were held
  std::set<std::string> heldTouched_;
  StateKeeper keeper_;
  base::Value creditRules_;
  std::map<std::string, base::Value> photoWalls_;  // owner -> server messages
  std::map<std::string, int> visits_;
  KeptUploads covers_{kCoverFolder};
};

}  // namespace demo
