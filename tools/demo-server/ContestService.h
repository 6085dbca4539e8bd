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
//       (1/2 inviting fans, 3/4 helping a friend canvass, 5 the share after signing up, 6 the
//       sign-up tip, 7 forwarding a work)
//
// A player's page (Z the zone, P the player's user id; "65" when P is no player of Z):
//   GET "telecom/Z/user/P/realtimeinfo"   {"telecomUser": PLAYER}, "follow_flag" the reader's
//   GET "telecom/Z/user/messages/P?flag=F&activity_type=T&after=|before=&limit=L"  the
//       player's posts: flag 0 the photos and videos, any other flag every work (songs too)
//   GET "myspace/message/200/P?after=|before=&limit="  the same photos and videos of a singer
//       (type 207) player; "myspace/message/202/P..." the singer's fan messages (other types
//       and users go on to the space service)
//   GET "telecom/Z/user/message/204/P/leave?after=|before=&limit="  the fan messages of
//       another kind's player
//       all four {"myspace": {"messages": [POST...], "after", "before" (the newest and the
//       oldest time shown), "all"}}, newest first; "before" reads on below that time
//   POST "telecom/follow/P/follow?activity_id=Z"  follow, PUT the same: stop following; "0"
//       (the fans count moves by one, the reader joins or leaves the fans list; again: no change)
//   GET "telecom/follow/P/all?after=|before=&limit=&activity_id=Z"  {"followUsers": {"members":
//       [{"school_name", "entity": {"id", "name", "avatar"}}...], "after", "before", "all"}},
//       the latest fans first
//   GET "telecom/Z/user/P/giftlist?index=I&limit=L"  {"myspace": {"messages": [GIFT...],
//       "after" (the next index), "all", "total"}}: gifts newest first, one entry a giver and
//       gift ("messageInfo" "52" the count); support gifts given here join the list
//   GET "commodity/G/sum?message_id=M"  the festival item M of a player's gift list: {"scissorsInfo":
//       {"bgImg", "img", "sum", "desc"}} (other items go on)
//   PUT "telecom/Z/user/update?declaration=D"   the own declaration ("650" an empty one)
//   PUT "telecom/music/<post>/playcount"        one play more; "telecom/music/<post>/titlesong"
//       the own song becomes the title song ("music_message_id"); "404" for no such post;
//       deleting the title song hands the title to the newest song left
//   POST "campus/myspace/praise/space_message/<post>?version=1"  a like of a contest post:
//       {"creditCount": {"count": likes}}, "64" liked already (other posts go on)
//   DELETE "myspace/telecom/<post>?activity_id=Z"  the player's own post (or a fan message's
//       writer's): "657" for the player's last photo, "403" another's, "404" none
//   POST "telecom/Z/user/music[?music_name=N]"  the own work (photo 200/210, song 201/211,
//       video 205/212 by kind; the space-message body whose file items name "/<id>/file"
//       uploads): {"spacemessage": POST}; "6" for another type or no file; a first song is the
//       title song
//   POST "telecom/Z/user/P/personal"   a fan message (202, or 204 for other kinds), same reply
//   POST "telecom/Z/user/enroll" (singer zones) and "telecom/Z/user/enroll/other" (the others)
//       the sign-up body {"mobile", "declaration", "music", "photo", "video" (space messages),
//       "music_name"}: "0" and the account is a player of Z; "650" no declaration, "651" a
//       mobile that is none, "652" no photo or video, "653" no song (what the kind's
//       "signup_media" asks: 1 photo, 2 song, 4 video), "654" a player already (the sign-up
//       stands), "670" sign-up closed, "59" no zone (or the other kind's path); the new player
//       has the sign-up's posts, its song the title song
// A support gift (the POST above) also joins the receiver's gift list. The own profile's save
// that the sign-up sends (PUT "campus/student") is the accounts' own route.
//   POST "telecom/Z/user/pm"   canvass: "0"; "56" the zone has ended, "68" voting is not open,
//       "666" the player is out of this round, "660" within kCanvassIntervalSeconds of the
//       last, "65" not a player
//
// PLAYER: {"activity_user_id", "telecom_user_id", "entity": {"id", "name", "avatar"},
// "show_name", "activity_id", "area_name", "activity_type", "gender", "school_name",
// "depart_name", "declaration", "music_name", "music_message_id", "enroll_time", "round",
// "activity_round", "rank", "vote_count", "follow_count", "leave_count", "gift_count",
// "image_count", "video_count", "music_count", "follow_flag", "activity_vote_flag"}.
// POST: a space message {"message", "owner", "message_type", "space_type", "messageInfo",
// "realtimeInfo": {"commendation_count", "commendation_flag", ...}, "content": {"publisher",
// "name", "avatar", "time", "update", "content": [items]}}: a singer's posts are owned by the
// player, another kind's works by the kind's type ("208") and published by the player. Each
// player has sample photos, songs (the title song among them), a video now and then, fan
// messages, fans and gifts (fixtures "photos", "video", "tracks", "fans", "fan_messages").
// ZONE: {"id", "activity_id", "level", "area_name", "start_flag", "praise_count", "round",
// "ad_pic", "lottery_pic", "start_time", "end_time", "school_group_id", "city_id",
// "province_id", "comment_count"}. Pictures are paths on the download host.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
  // {"name", "avatar", "school_name"} of a sample account (nil when unknown): fans, givers and
  // the writers of fan messages.
  using ProfileOf = std::function<base::Value(const std::string& userId)>;
  // Posted content items in the server's form: the ids of uploaded files named by their file
  // objects (the space service keeps the uploads).
  using ResolveItems = std::function<base::Value(const base::Value& items)>;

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
  static constexpr const char* kBadRequest = "6";
  static constexpr const char* kNotYours = "403";
  static constexpr const char* kNotAPlayer = "65";
  static constexpr const char* kLikedAlready = "64";
  static constexpr const char* kLastPhoto = "657";
  static constexpr const char* kNoDeclaration = "650";
  static constexpr const char* kBadMobile = "651";
  static constexpr const char* kNoPhoto = "652";
  static constexpr const char* kNoSong = "653";
  static constexpr const char* kPlayerAlready = "654";
  static constexpr const char* kContestEnded = "56";
  static constexpr const char* kNotVoting = "68";
  static constexpr const char* kEliminated = "666";
  static constexpr const char* kCanvassTooSoon = "660";
  static constexpr int kCanvassIntervalSeconds = 600;

  ContestService(const std::string& seedFile, AddCredits addCredits, SchoolOf schoolOf, Clock clock = {});
  void setPeople(ProfileOf profileOf, ResolveItems resolveItems);
  void install(const Route& route);
  // Makes the service from `seedFile`, installs its routes, which keep it alive, and hands it back.
  static std::shared_ptr<ContestService> installFrom(const std::string& seedFile, AddCredits addCredits, SchoolOf schoolOf, ProfileOf profileOf,
                          ResolveItems resolveItems, const Route& route);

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
  DemoReply realtime(const std::string& user, const std::string& zone, const std::string& player);
  DemoReply posts(const std::string& user, const std::string& zone, const std::string& player, const RecordedRequest& r);
  // The singer paths "myspace/message/200|202/<owner>": declined for other types and users.
  DemoReply singerMessages(const std::string& user, int type, const std::string& owner, const RecordedRequest& r);
  DemoReply fanMessages(const std::string& user, const std::string& zone, const std::string& player,
                        const RecordedRequest& r);
  DemoReply follow(const std::string& user, const std::string& player, const std::string& zone, bool on);
  DemoReply fans(const std::string& player, const std::string& zone, const RecordedRequest& r);
  DemoReply giftList(const std::string& zone, const std::string& player, const RecordedRequest& r);
  DemoReply festivalItem(const std::string& gift, const RecordedRequest& r);
  DemoReply declare(const std::string& user, const std::string& zone, const RecordedRequest& r);
  DemoReply countPlay(const std::string& post);
  DemoReply titleSong(const std::string& user, const std::string& post);
  DemoReply like(const std::string& user, const std::string& post);
  DemoReply removePost(const std::string& user, const std::string& post);
  DemoReply publishWork(const std::string& user, const std::string& zone, const RecordedRequest& r);
  DemoReply publishFanMessage(const std::string& user, const std::string& zone, const std::string& owner,
                              const RecordedRequest& r);
  DemoReply enrol(const std::string& user, const std::string& zone, const RecordedRequest& r, bool singerPath);
  DemoReply canvass(const std::string& user, const std::string& zone);

  // A kind's sign-ups as its activity lists them for `user`: the zone its home opens for the
  // user (data() without a zone: the user's school zone when it has started, else the kind's
  // default zone), whether the user is a player there and how many players it has. Absent for
  // a kind without zones. The sign-up is the zone's enrolment: the activity only shows it.
  struct SignUps {
    std::string zone;
    bool entered = false;
    long long count = 0;
  };
  std::optional<SignUps> signUpsOf(const std::string& user, int type) const;

  bool isContestPost(const std::string& post) const;
  // The plays counted for a post (0 for none), for tests.
  int playsOf(const std::string& post) const;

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
  struct Post {
    base::Value message;  // POST without "realtimeInfo"
    std::string id;
    int type = 0;
    long long time = 0;
    int seededLikes = 0;
    int plays = 0;
    std::set<std::string> likers;
  };
  struct Fan {
    std::string userId;
    base::Value member;  // {"school_name", "entity"}
    long long time = 0;
  };
  struct GiftEntry {
    std::string id;  // the entry's message id
    std::string giver;
    base::Value giverProfile;  // {"name", "avatar"}
    base::Value gift;          // {"id", "name", "src", "type", "attribute"}
    int count = 0;
    long long time = 0;
  };
  struct Player {
    base::Value fields;  // PLAYER without rank and the counts
    std::string userId;
    std::string entryId;
    std::string name;
    long long enrollTime = 0;
    int votes = 0;
    int fans = 0;
    int gifts = 0;
    std::vector<Post> posts;  // works and photos, then fan messages, in no order
    std::vector<Fan> fanList;  // the latest first
    std::vector<GiftEntry> giftList;
  };
  // The message types of a kind's posts.
  struct Kinds {
    int photo, song, video, fanMessage;
  };

  const Zone* zoneLocked(const std::string& id) const;
  // The zone data() shows for `user` when the request names none (null when the kind has none).
  const Zone* homeZoneLocked(const std::string& user, int type) const;
  Player* playerLocked(const std::string& zone, const std::string& userId);
  // The post `id` of any player (and its player), or null.
  std::pair<Player*, Post*> postLocked(const std::string& id);
  static Kinds kindsOf(int type);
  void seedPlayer(Player& p, const Zone& zone, std::size_t at, const base::Value& seed, const base::Value& entry);
  Post makePost(const Zone& zone, const Player& p, int type, const std::string& publisher, const base::Value& profile,
                base::Value items, long long time);
  base::Value postJson(const Post& post, const std::string& reader) const;
  base::Value postPage(std::vector<const Post*> list, const RecordedRequest& r, const std::string& reader) const;
  base::Value giftJson(const Player& p, const GiftEntry& g) const;
  void addGift(Player& p, const std::string& giver, const base::Value& gift);
  base::Value profileLocked(const std::string& userId) const;
  // The title song becomes `song` (none: no title song), named `name` or else by its file.
  static void setTitleSong(Player& p, const Post* song, const std::string& name);
  base::Value resolved(const base::Value& items) const;
  base::Value playerJson(const Zone& zone, const Player& p, int rank, const std::string& reader = std::string()) const;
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
  std::map<std::pair<std::string, std::string>, std::chrono::steady_clock::time_point> lastCanvass_;
  ProfileOf profileOf_;
  ResolveItems resolveItems_;
  base::Value seed_;    // the sample media, fans and texts
  long long nextPostId_ = 7400001;
  long long clockMillis_ = 0;  // the time of the next post, a second after the last
};

}  // namespace demo
