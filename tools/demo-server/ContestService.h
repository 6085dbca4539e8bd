// demo::ContestService: the sponsored campus contest of the sample accounts (fixtures/
// contest.json), kept in memory for the run. Two contest kinds: type 207, the singer contest
// (template 2), and type 208 on a sister template. Zones of four levels (1 school, 2 city,
// 3 province, 4 country) are each an activity of their own, started or not, with their state
// bits (1 sign-up open, 2 voting open, 4 results out; 8 is added for an account that takes
// part). Players are made from the fixture's names; the sample accounts of "entries" take part
// in their zones. Votes and gifts change the players' totals for the run. Paths are below
// "/<id>", the signed-in account's own id (another id or a guest: "4"):
//
//   GET "telecom/activity/data?type=T[&activity_id=Z]&index=I&limit=L[&query_flag=1]"
//       {"telecomUsers": {the zone's "activity_id", "activity_group_id", "ad_pic", "lottery_pic",
//       "comment_count", "area_name", "state", "level", "activity_round", and "all", "index"
//       (the next page), "total", "users": [PLAYER...]}}: page I of the zone's players, most
//       votes first (with query_flag 1, the newest players: latest sign-ups first). Without an
//       activity the account's own school zone of the kind when it has started, else the kind's default zone; "59"
//       for a zone that is not one; a kind without zones has no "telecomUsers".
//   GET "telecom/activity/<zone>/users?type=T&index=I&limit=L"     the most followed first
//   GET "telecom/activity/<zone>/votelist?type=T&index=I&limit=L"  the sign-up order
//       both {"telecomUsers": {"users", "all", "index", "total"}}
//   GET "telecom/activity/search?name=N&type=T"   the players of the kind whose name holds N:
//       {"telecomUsers": {"users", "all": true, "total"}}
//   GET "telecom/activity/zone/new?type=T[&province_id=P|&city_id=C]&index=I&limit=L"
//       the kind's zones (of the province or the city), highest level first:
//       {"telecomZones": {"zones": [ZONE...], "all", "index", "total"}}
//   GET "telecom/activity/<zone>/activitys?type=T&index=I&limit=L"  the zones below a zone
//       (the same form); "59" for no zone
//   GET "telecom/activity/province?type=T"  {"provinces": {"provinces": [{"id", "name"}...]}}
//   GET "telecom/activity/<province>/citys?type=T"  {"citys": {"cities": [{"id", "name"}...]}}
//       the places that hold zones of the kind
//   GET "commodity/<zone>/gift"   the zone's two support gifts {"commoditys": {"commodityList":
//       [{"title_id", "name", "type", "credit", "praise_count" (votes it is worth), "src"}...]}}
//   POST "commodity/gift/<gift>/to/<user>?credit=C&activity_id=Z[&count_type=K]"  a support
//       gift (other gifts and activities go on to the gift service): "98" a credit that is not
//       the price, "404" a receiver that is no player of the zone, "96" too few credits, else
//       "0" with the credits left in "response"; the player gains the gift's votes
//   POST "campus/activity/0/<zone>/vote/<player>?type=1"  a free vote (the player's
//       activity_user_id; other activities go on to the activities' own vote): "0" with the new
//       total in "response"; "475" within kVoteIntervalSeconds of the account's last vote in
//       that zone; "66" voting is not open; "59" no such zone or player
//   GET "telecom/<zone>/user/enroll"   "0" when the account may sign up, else a code with the
//       reason in "response" (670 sign-up closed, 671 signed up already, 59 no zone)
//   GET "telecom/<zone>/user/type?_activity_id=&_user_id=&_list_type="  {"response": the
//       zone's template}
//   GET "telecom/message/<type>?flag=F"  {"response": the kind's text of that flag, with
//       "{name}" and, for the texts to one friend, "{friend_name}"}; "404" for another flag
//
// PLAYER: {"activity_user_id", "telecom_user_id", "entity": {"id", "name", "avatar"},
// "show_name", "activity_id", "area_name", "activity_type", "gender", "school_name",
// "depart_name", "declaration", "music_name", "music_message_id", "enroll_time", "round",
// "activity_round", "rank", "vote_count", "follow_count", "leave_count", "gift_count",
// "image_count", "video_count", "music_count", "follow_flag", "activity_vote_flag"}.
// ZONE: {"id", "activity_id", "level", "area_name", "start_flag", "praise_count", "round",
// "ad_pic", "lottery_pic", "start_time", "end_time", "school_group_id", "city_id",
// "province_id", "comment_count"}. Pictures are paths on the download host.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class ContestService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // Adds `credits` (negative: spends) to the user's balance and answers the new balance; 0 reads.
  using AddCredits = std::function<long long(const std::string& userId, long long credits)>;
  // The school group of a sample account ("" when unknown).
  using SchoolOf = std::function<std::string(const std::string& userId)>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr const char* kNotAUser = "4";
  static constexpr const char* kNoSuchZone = "59";
  static constexpr const char* kWrongPrice = "98";
  static constexpr const char* kNoCredits = "96";
  static constexpr const char* kNoSuchPlayer = "404";
  static constexpr const char* kTooOften = "475";
  static constexpr const char* kVotingClosed = "66";
  static constexpr const char* kSignUpClosed = "670";
  static constexpr const char* kSignedUpAlready = "671";
  static constexpr int kVoteIntervalSeconds = 60;

  ContestService(const std::string& seedFile, AddCredits addCredits, SchoolOf schoolOf, Clock clock = {});
  void install(const Route& route);
  // Makes the service from `seedFile` and installs its routes, which keep it alive.
  static void installFrom(const std::string& seedFile, AddCredits addCredits, SchoolOf schoolOf, const Route& route);

  // ---- the answers (also read by tests) ----
  DemoReply data(const std::string& user, const RecordedRequest& r);
  DemoReply players(const std::string& zone, const RecordedRequest& r, bool popular);
  DemoReply search(const RecordedRequest& r);
  DemoReply zones(const RecordedRequest& r);
  DemoReply lowerZones(const std::string& zone, const RecordedRequest& r);
  DemoReply provinces(const RecordedRequest& r) const;
  DemoReply cities(const std::string& province, const RecordedRequest& r) const;
  DemoReply gifts(const std::string& zone) const;
  DemoReply give(const std::string& user, const std::string& gift, const std::string& receiver,
                 const RecordedRequest& r);
  DemoReply vote(const std::string& user, const std::string& zone, const std::string& player);
  DemoReply enrolCheck(const std::string& user, const std::string& zone) const;
  DemoReply templateOf(const std::string& zone) const;
  DemoReply message(int type, const RecordedRequest& r) const;

  bool isZone(const std::string& zone) const;
  bool isGift(const std::string& gift) const;

 private:
  struct Zone {
    base::Value fields;  // ZONE, as listed
    std::string id;
    int type = 0;
    int level = 0;
    int state = 0;
    bool started = false;
    bool isDefault = false;
    std::string province, city, school;
  };
  struct Player {
    base::Value fields;  // PLAYER without rank
    std::string userId;
    std::string entryId;
    std::string name;
    long long enrollTime = 0;
    int votes = 0;
    int fans = 0;
    int gifts = 0;
  };

  const Zone* zoneLocked(const std::string& id) const;
  base::Value playerJson(const Zone& zone, const Player& p, int rank) const;
  base::Value page(const Zone& zone, std::vector<const Player*> list, const RecordedRequest& r, int defaultLimit,
                   bool withZone, const std::string& user) const;
  base::Value zonePage(const std::vector<const Zone*>& list, const RecordedRequest& r) const;
  std::vector<const Player*> byVotes(const std::string& zone) const;
  bool takesPart(const std::string& user, const std::string& zone) const;

  AddCredits addCredits_;
  SchoolOf schoolOf_;
  Clock clock_;
  mutable std::mutex mutex_;
  std::vector<Zone> zones_;
  std::map<std::string, std::vector<Player>> players_;  // by zone, in sign-up order
  std::map<int, base::Value> kinds_;                    // type -> {"template", "show_name", "messages"}
  base::Value provinces_;
  base::Value cities_;
  base::Value gifts_;  // the support gifts, flower first
  std::map<std::pair<std::string, std::string>, std::chrono::steady_clock::time_point> lastVote_;
};

}  // namespace demo
