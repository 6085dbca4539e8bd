/*
 * Serves the player and sign-up lists of activities and the votes cast on the players, out of
 * memory. The constructor fills the lists once from a seed file; the routes set up by install then
 * read or change them under one mutex. Record ids fall from the front of each list to its back,
 * and paging works by comparing them with the request's bounds, so code that fills a list has to
 * keep that order. Votes are remembered per account and activity, apart from the players' totals.
 * Nothing is written back, so votes and removals last as long as the object.
 */
#include "tools/demo-server/ActivityPlayersService.h"

#include <algorithm>
#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {

// Players count up from here and sign-ups who are no players from the constant below. The two
// ranges stay apart for up to 6000 seeded players, as 40001 + 5999 = 46000.
constexpr int kFirstPlayerUserId = 40001;
constexpr int kFirstSignUpUserId = 46001;
constexpr long long kPlayerEntryTime = 1893456000000;  // the sign-ups all precede the voting


// True when the request must be refused: no user, the guest "0", or a user other than the one in
// the path. The guest is refused even on a path that names "0" itself.
bool playersGuestOrStranger(const RecordedRequest& r, const std::string& pathUser) {
  return r.user.empty() || r.user == "0" || r.user != pathUser;
}

}  // namespace

// Seeds in a fixed order: plain activities, events, listed players, sign-ups. One running user id
// passes through the first three steps, so adding players to an earlier step shifts the ids of the
// later ones. A file that can't be read leaves every list empty, and page, voteInfo, vote and
// remove then answer kUnknown.
ActivityPlayersService::ActivityPlayersService(const std::string& seedFile) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  const base::Value names = seed["names"];
  const base::Value avatars = seed["avatars"];
  const long long firstRecord = seed["first_record"].longLongValue();
  // A negative quota counts as 0, with which vote refuses every first vote for a player with
  // kNoVotesLeft.
  votesPerAccount_ = std::max(0, seed["votes_per_account"].intValue());
  int nextUser = kFirstPlayerUserId;
  auto counts = seed["activities"].dictionaryRef();
  // Without activities or names only the events are seeded; this exit skips the listed players and
  // the sign-ups too.
  if (!counts || names.count() == 0) {
    addEvents(seed["events"], nextUser);
    return;
  }
  for (const auto& [activity, count] : counts->entries()) {
    std::vector<Player>& list = players_[activity];
    const int n = std::max(0, count.intValue());
    for (int i = 0; i < n; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      Player p;
      p.record = firstRecord - i;
      p.userId = std::to_string(nextUser++);
      p.name = names[at % names.count()].stringValue();
      // Names repeat in rounds, and later rounds get a number to tell them apart: with 10 names,
      // player 10 (from 0) is the first name plus "2" and player 20 the first name plus "3".
      if (at >= names.count() && !p.name.empty()) p.name += std::to_string(at / names.count() + 1);
      if (avatars.count()) p.avatar = avatars[at % avatars.count()].stringValue();
      // Spreads the starting votes without randomness, so each run gives the same totals: player
      // 13 gets 481, player 14 gets 518 % 500 = 18.
      p.votes = static_cast<int>((at * 37) % 500);
      list.push_back(p);
    }
  }
  addEvents(seed["events"], nextUser);
  // The players of the other activities come after, so the official players keep their ids.
  const base::Value listedNames = seed["signup_names"];
  const long long firstListed = seed["first_listed_record"].longLongValue();
  if (auto listed = seed["listed_players"].dictionaryRef(); listed && listedNames.count()) {
    for (const auto& [activity, count] : listed->entries()) {
      std::vector<Player>& list = players_[activity];
      for (int i = 0; i < std::max(0, count.intValue()); ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        Player p;
        // Counts from the list's size, not from i, because the activity may already hold players
        // from the steps before: with 4 in place, the first one added gets firstListed - 4. Those
        // appended must still have lower records than those in front of them.
        p.record = firstListed - static_cast<long long>(list.size());
        p.userId = std::to_string(nextUser++);
        p.name = listedNames[(at * 3) % listedNames.count()].stringValue();
        if (avatars.count()) p.avatar = avatars[at % avatars.count()].stringValue();
        p.votes = static_cast<int>((at * 7) % 60);
        list.push_back(p);
      }
    }
  }
  seedSignUps(seed);
}

// Takes its players from the file one by one instead of generating them. User ids and avatars
// follow the file's order, records the order of entry. The finished list replaces one already
// seeded for the same activity, while the user ids spent on that one stay used.
void ActivityPlayersService::addEvents(const base::Value& events, int& nextUser) {
  auto byActivity = events.dictionaryRef();
  if (!byActivity) return;
  for (const auto& [activity, event] : byActivity->entries()) {
    std::vector<Player> list;
    event["players"].forEachItem([&](const base::Value& item) {
      Player p;
      p.userId = std::to_string(nextUser++);
      p.name = item["user_name"].stringValue();
      // Five pictures in turn, by the number of players read so far: the first gets 20001, the
      // fifth 20005, the sixth 20001 again.
      p.avatar = "/files/avatar_2000" + std::to_string(list.size() % 5 + 1) + ".jpg";
      p.votes = item["vote_count"].intValue();
      p.enterTime = item["enter_time"].description();
      if (item["promotion"].isPresent()) p.promotion = item["promotion"].description();
      if (item["depart_name"].isPresent()) p.department = item["depart_name"].stringValue();
      p.disabled = item["disabled"].description() == "true";
      list.push_back(std::move(p));
    });
    // Newest entry first, as the server lists its players.
    std::stable_sort(list.begin(), list.end(), [](const Player& a, const Player& b) {
      // Compares the times as numbers, since as text "9" would sort above "10". Players with equal
      // times keep the file's order, as the sort is stable.
      return base::Value(a.enterTime).longLongValue() > base::Value(b.enterTime).longLongValue();
    });
    const long long first = event["first_record"].longLongValue();
    // Records are given out only after the sort, so that the newest entry has the highest one, as
    // pageRange needs.
    for (std::size_t i = 0; i < list.size(); ++i) list[i].record = first - static_cast<long long>(i);
    players_[activity] = std::move(list);
    if (event["announced_time"].isPresent()) announcedTime_[activity] = event["announced_time"].description();
  }
}

// Has to run after all players are seeded, because it copies them. With 3 players and 5 sign-ups,
// the first three entries are those players and the last two are new users 46001 and 46002.
void ActivityPlayersService::seedSignUps(const base::Value& seed) {
  const base::Value names = seed["signup_names"];
  const base::Value avatars = seed["avatars"];
  const long long firstRecord = seed["first_signup_record"].longLongValue();
  auto counts = seed["signups"].dictionaryRef();
  if (!counts || names.count() == 0) return;
  int nextUser = kFirstSignUpUserId;
  for (const auto& [activity, count] : counts->entries()) {
    std::vector<Player>& list = signUps_[activity];
    const std::vector<Player>* players = players_.count(activity) ? &players_.at(activity) : nullptr;
    for (int i = 0; i < std::max(0, count.intValue()); ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      Player p;
      // The players signed up first.
      if (players && at < players->size()) {
        p = (*players)[at];
      } else {
        p.userId = std::to_string(nextUser++);
        p.name = names[at % names.count()].stringValue();
        if (at >= names.count()) p.name += std::to_string(at / names.count() + 1);
        if (avatars.count()) p.avatar = avatars[(at + 2) % avatars.count()].stringValue();
      }
      // A copied player gets a record of the sign-up list's own and no votes, so the same user has
      // different records in the two lists.
      p.record = firstRecord - i;
      p.votes = 0;
      list.push_back(p);
    }
  }
}

// The handlers hold a bare pointer to this service, so it must outlive them; installFrom takes
// care of that by sharing ownership.
void ActivityPlayersService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/activity/{group}/{activity}/compete/users", [this](const RecordedRequest& r, const Params& p) {
    if (playersGuestOrStranger(r, p.at("uid"))) return DemoReply::statusOnly(kNotAUser);
    return page(p.at("activity"), r);
  });
  // Declining comes before the account check, so a request without a type is passed on whoever
  // sends it.
  route("GET", "/{uid}/campus/activity/{group}/{activity}/users", [this](const RecordedRequest& r, const Params& p) {
    // Without a type it is the activity's member list, which the activities service keeps.
    if (r.queryValue("type").empty()) return DemoReply::decline();
    if (playersGuestOrStranger(r, p.at("uid"))) return DemoReply::statusOnly(kNotAUser);
    return users(p.at("activity"), static_cast<int>(r.queryNumber("type", -1)), r);
  });
  route("GET", "/{uid}/campus/activity/{school}/{activity}/voteinfo", [this](const RecordedRequest& r, const Params& p) {
    if (playersGuestOrStranger(r, p.at("uid"))) return DemoReply::statusOnly(kNotAUser);
    return voteInfo(r.user, p.at("activity"));
  });
  route("POST", "/{uid}/campus/activity/{school}/{activity}/vote/{record}", [this](const RecordedRequest& r, const Params& p) {
    if (playersGuestOrStranger(r, p.at("uid"))) return DemoReply::statusOnly(kNotAUser);
    return vote(r.user, p.at("activity"), base::Value(p.at("record")).longLongValue());
  });
  route("DELETE", "/{uid}/campus/activity/{activity}/{record}/player", [this](const RecordedRequest& r, const Params& p) {
    if (playersGuestOrStranger(r, p.at("uid"))) return DemoReply::statusOnly(kNotAUser);
    return remove(p.at("activity"), base::Value(p.at("record")).longLongValue());
  });
}

// Wraps each handler in one that also holds the shared pointer, so the service lives until the
// last route is gone. The caller's route is captured by reference, which is enough because install
// calls it before returning and doesn't store it.
void ActivityPlayersService::installFrom(const std::string& seedFile, const Route& route) {
  auto service = std::make_shared<ActivityPlayersService>(seedFile);
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

base::Value ActivityPlayersService::playerObject(const Player& p) {
  // Adds a minute per record within a thousand, so higher records look later: record 5012 adds 12
  // * 60000 = 720000. Records 1000 apart share a time.
  const std::string time = std::to_string(kPlayerEntryTime + p.record % 1000 * 60000);
  return base::Value::dictionary({{"id", std::to_string(p.record)},
                                  {"user_id", p.userId},
                                  {"user_name", p.name},
                                  {"avatar", p.avatar},
                                  {"depart_name", p.department},
                                  {"school_name", "塔柏大学"},
                                  {"time", time},
                                  {"enter_time", p.enterTime.empty() ? time : p.enterTime},
                                  {"promotion", p.promotion},
                                  {"vote_count", p.votes},
                                  {"disabled", p.disabled ? "true" : "false"}});
}

// Here "id" is the user's id and the record goes into "activity_record_id", whereas playerObject
// puts the record into "id".
base::Value ActivityPlayersService::userObject(const Player& p) {
  return base::Value::dictionary({{"id", p.userId},
                                  {"name", p.name},
                                  {"avatar", p.avatar},
                                  {"activity_record_id", std::to_string(p.record)},
                                  {"vote_count", p.votes}});
}

// Returns the half-open index range [first, last) of one page, relying on descending records. For
// records 105 to 101 and a limit of 2, before=103 gives 102 and 101, and after=102 gives 105 and
// 104, the newest and not those next to the bound. Bounds that exclude each other give an empty
// range.
std::pair<std::size_t, std::size_t> ActivityPlayersService::pageRange(const std::vector<Player>& all,
                                                                      const RecordedRequest& r,
                                                                      long long defaultLimit) {
  const long long limit = std::clamp<long long>(r.queryNumber("limit", defaultLimit), 1, kMaxLimit);
  const long long after = r.queryNumber("after", 0);
  const long long before = r.queryNumber("before", 0);
  // The players to list, newest first: below `before`, or above `after` (after=1: from the top).
  std::size_t first = 0;
  if (before > 0) {
    while (first < all.size() && all[first].record >= before) ++first;
  }
  std::size_t end = all.size();
  if (after > 1) {
    end = 0;
    while (end < all.size() && all[end].record > after) ++end;
  }
  std::size_t last = first;
  while (last < end && static_cast<long long>(last - first) < limit) ++last;
  return {first, last};
}

// "after" and "before" are the bounds for the client's next requests. An empty page hands back the
// "after" it was asked with, so polling goes on from the same place, and a "before" of 0, which
// pageRange takes as no bound.
base::Value ActivityPlayersService::pageList(const std::vector<Player>& all, std::size_t first, std::size_t last,
                                             long long after, base::Value users) {
  // Has to be read before users is moved into the dictionary.
  const bool any = users.count() > 0;
  base::Value list = base::Value::dictionary({{"users", std::move(users)}, {"all", last >= all.size()}});
  list.set("after", any ? all[first].record : after);
  list.set("before", any ? all[last - 1].record : 0LL);
  return list;
}

DemoReply ActivityPlayersService::page(const std::string& activity, const RecordedRequest& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = players_.find(activity);
  if (it == players_.end()) return DemoReply::statusOnly(kUnknown);
  const std::vector<Player>& all = it->second;
  const long long after = r.queryNumber("after", 0);
  const auto [first, last] = pageRange(all, r, kDefaultLimit);
  base::Value users = base::Value::array();
  for (std::size_t i = first; i < last; ++i) users.append(playerObject(all[i]));
  base::Value list = pageList(all, first, last, after, users);
  if (auto announced = announcedTime_.find(activity); announced != announcedTime_.end()) {
    list.set("announcedTime", announced->second);
  }
  return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"competeUsers", list}})));
}

DemoReply ActivityPlayersService::users(const std::string& activity, int type, const RecordedRequest& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (type != 0 && type != 1) return DemoReply::statusOnly(kUnknown);
  const auto& lists = type == 0 ? signUps_ : players_;
  auto it = lists.find(activity);
  if (it == lists.end()) {
    // An activity with the other list only has none of this kind yet.
    if (!signUps_.count(activity) && !players_.count(activity)) return DemoReply::decline();
  }
  // Static, so that the reference below can bind to an empty list that outlives the expression.
  static const std::vector<Player> kNone;
  const std::vector<Player>& all = it == lists.end() ? kNone : it->second;
  const long long after = r.queryNumber("after", 0);
  const auto [first, last] = pageRange(all, r, kUsersDefaultLimit);
  base::Value users = base::Value::array();
  for (std::size_t i = first; i < last; ++i) users.append(userObject(all[i]));
  base::Value list = pageList(all, first, last, after, users);
  list.set("activity_id", activity);
  return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"users", list}})));
}

DemoReply ActivityPlayersService::voteInfo(const std::string& user, const std::string& activity) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!players_.count(activity)) return DemoReply::statusOnly(kUnknown);
  // Looks up without inserting; an account with no entry has spent nothing. With a quota of 3 and
  // 2 votes cast, the rest is 1.
  auto used = votesOf_.find({user, activity});
  const int rest = votesPerAccount_ - (used == votesOf_.end() ? 0 : static_cast<int>(used->second.size()));
  return DemoReply::json(base::Json::write(base::Value::dictionary(
      {{"status", "0"}, {"userVoteInfoes", base::Value::dictionary({{"rest_vote_count", std::max(0, rest)}})}})));
}

DemoReply ActivityPlayersService::vote(const std::string& user, const std::string& activity, long long record) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = players_.find(activity);
  if (it == players_.end()) return DemoReply::statusOnly(kUnknown);
  auto player = std::find_if(it->second.begin(), it->second.end(), [record](const Player& p) { return p.record == record; });
  if (player == it->second.end()) return DemoReply::statusOnly(kUnknown);
  std::set<long long>& used = votesOf_[{user, activity}];
  // Tested before the quota, so a repeated vote is answered with kVotedAlready even when no votes
  // are left.
  if (used.count(record)) return DemoReply::statusOnly(kVotedAlready);
  if (static_cast<int>(used.size()) >= votesPerAccount_) return DemoReply::statusOnly(kNoVotesLeft);
  used.insert(record);
  ++player->votes;
  return DemoReply::json(base::Json::write(
      base::Value::dictionary({{"status", "0"}, {"response", std::to_string(player->votes)}})));
}

// The other players keep their records, so a client's page bounds still hold, even one equal to
// the removed record. The sign-up list has its own copies and is untouched, and votes cast for the
// player stay spent. An activity whose last player goes is still known and lists as empty.
DemoReply ActivityPlayersService::remove(const std::string& activity, long long record) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = players_.find(activity);
  if (it == players_.end()) return DemoReply::statusOnly(kUnknown);
  auto player = std::find_if(it->second.begin(), it->second.end(), [record](const Player& p) { return p.record == record; });
  if (player == it->second.end()) return DemoReply::statusOnly(kUnknown);
  it->second.erase(player);
  return DemoReply::statusOnly("0");
}

// Gives 0 both for an unknown activity and for an emptied one. It takes the mutex, which isn't
// recursive, so methods already holding it must not call this.
std::size_t ActivityPlayersService::playerCount(const std::string& activity) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = players_.find(activity);
  return it == players_.end() ? 0 : it->second.size();
}

}  // namespace demo
