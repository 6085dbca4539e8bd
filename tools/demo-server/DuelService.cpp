/*
 * Runs two-sided duels in memory: the constructor loads the samples, addPublished() adds new ones,
 * and the routes set up by install() list them, show them and change them. Requests reach a duel
 * through find(), which first ends it if its time is up, so the checks that follow see the current
 * state; postOf() then builds the reply for one reader. The duel map is guarded by one mutex, and
 * the hooks for profiles, counters and credits are called while it is held. Such a hook must not
 * call back into this service, because the mutex is not recursive.
 */
#include "tools/demo-server/DuelService.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DemoClock.h"
#include "tools/demo-server/SpaceService.h"

namespace demo {

namespace duel_service {
namespace {

constexpr int kTextItem = 0;
constexpr int kFileItem = 7;
// contentOf() puts this mark in front of a post's items and entryItems() strips it from incoming
// ones, so a post carries it once.
constexpr int kDuelOwnerItem = 25;

// A sample file of the fixture as the server's file object of `userId`: its meta data as text.
base::Value duelFileObject(const base::Value& file, const std::string& userId) {
  // The edits go to a copy. For user "u1", {"file_id": "f1", "meta": {"w": 2}} becomes {"file_id":
  // "f1", "user_id": "u1", "meta_data": "{\"w\":2}"}; a "meta" that is no dictionary is dropped.
  base::Value object = file.copy();
  object.removeKey("meta");
  object.set("user_id", base::Value(userId));
  if (file["meta"].isDictionary()) object.set("meta_data", base::Value(base::Json::write(file["meta"])));
  return object;
}

// One side's entry of the fixture as content items: its text, then its files.
base::Value duelSampleEntry(const base::Value& text, const base::Value& files, const std::string& userId) {
  base::Value items = base::Value::array();
  // An empty text gives no item, so a side with neither text nor files has an empty entry.
  if (!text.stringValue().empty()) {
    items.append(base::Value::dictionary(
        {{"type", kTextItem}, {"item", base::Value(userId)}, {"message", base::Value(text.stringValue())}}));
  }
  if (auto list = files.arrayRef()) {
    for (const base::Value& file : list->items()) {
      // The file object travels as JSON text inside the item, so its meta data ends up encoded
      // twice.
      items.append(base::Value::dictionary(
          {{"type", kFileItem},
           {"item", file["file_id"]},
           {"object_data", base::Value(base::Json::write(duelFileObject(file, userId)))}}));
    }
  }
  return items;
}

// Anything but an array adds nothing.
void appendAll(base::Value& to, const base::Value& items) {
  if (auto list = items.arrayRef()) {
    for (const base::Value& item : list->items()) to.append(item);
  }
}

}  // namespace
}  // namespace duel_service

// A seed file that cannot be read ends the constructor at once: no duels, registerPosts is not
// called and the duration stays at its default of 24 hours. No lock is taken, so the object must
// not be shared before the constructor returns.
DuelService::DuelService(const std::string& seedFile, Hooks hooks) : hooks_(std::move(hooks)) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  if (seed["duration_hours"].isNumber()) durationMs_ = seed["duration_hours"].longLongValue() * 3600 * 1000;
  // Countdowns are stored as absolute end times: with a start of 1000000, "ends_in_seconds" 90
  // gives an endMs of 1090000.
  const long long start = hooks_.samplesStart > 0 ? hooks_.samplesStart : now();
  base::Value spacePosts = base::Value::array();
  if (auto list = seed["duels"].arrayRef()) {
    for (const base::Value& d : list->items()) {
      Duel duel;
      duel.id = d["id"].stringValue();
      duel.owner = d["owner"].stringValue();
      duel.challenger = d["challenger"].stringValue();
      // The id is the map key and the owner's id names a side in votes and bets, so an entry
      // lacking either is skipped.
      if (duel.id.empty() || duel.owner.empty()) continue;
      duel.state = d["state"].intValue();
      duel.pot = d["pot"].longLongValue();
      duel.time = d["time"].stringValue();
      duel.ownerEntry = duel.time;
      duel.challengerEntry = d["challenger_time"].stringValue();
      // Without this number endMs stays 0 and find() never ends the duel.
      if (d["ends_in_seconds"].isNumber()) duel.endMs = start + d["ends_in_seconds"].longLongValue() * 1000;
      duel.ownerItems = duel_service::duelSampleEntry(d["owner_text"], d["owner_files"], duel.owner);
      duel.challengerItems = duel.challenger.empty()
                                 ? base::Value::array()
                                 : duel_service::duelSampleEntry(d["challenger_text"], d["challenger_files"], duel.challenger);
      // The vote counts are taken as given, not counted from "voters", so a sample can have more
      // votes than named voters. The pot is likewise read on its own, not summed from the bets.
      d["votes"].forEachEntry([&](std::string_view side, const base::Value& n) { duel.votes[std::string(side)] = n.intValue(); });
      d["voters"].forEachEntry(
          [&](std::string_view voter, const base::Value& side) { duel.votedFor[std::string(voter)] = side.stringValue(); });
      // Each bet is a pair in an array: the side's user id, then the credits.
      d["bets"].forEachEntry([&](std::string_view bettor, const base::Value& b) {
        duel.bets[std::string(bettor)] = {b[0].stringValue(), b[1].longLongValue()};
      });

      // The space service keeps the duel's comments and counters.
      const base::Value comments = SpaceService::seedComments(d["comments"], hooks_.profileOf);
      // The space service gets the owner's side only; the answer is added by postOf() when the
      // duel is read here.
      spacePosts.append(base::Value::dictionary(
          {{"message", base::Value(duel.id)},
           {"owner", base::Value(duel.owner)},
           {"message_type", kDuelMessageType},
           {"space_type", 0},
           {"messageInfo", base::Value::dictionary()},
           {"realtimeInfo", d["counters"].isDictionary() ? d["counters"] : base::Value::dictionary()},
           {"content", contentOf(duel, false)},
           {"comments", comments}}));
      // This comes last because the move empties `duel`, which the post above still reads.
      // std::move itself is only a cast, so the key is intact when the map looks it up. A repeated
      // id replaces the earlier duel.
      duels_[duel.id] = std::move(duel);
    }
  }
  if (hooks_.registerPosts) hooks_.registerPosts(spacePosts);
}

long long DuelService::now() const {
  if (hooks_.now) return hooks_.now();
  return wallClockMillis();
}

// The id is set even when there is no profile; name and avatar then come from a nil value.
base::Value DuelService::userOf(const std::string& userId) const {
  const base::Value profile = hooks_.profileOf ? hooks_.profileOf(userId) : base::Value();
  return base::Value::dictionary({{"id", base::Value(userId)}, {"name", profile["name"]}, {"avatar", profile["avatar"]}});
}

// The items keep a fixed order: owner's mark, owner's entry, challenger's entry. "time" and
// "update" both carry the post's time, so an answer does not change them.
base::Value DuelService::contentOf(const Duel& duel, bool withChallenger) const {
  const base::Value owner = userOf(duel.owner);
  base::Value items = base::Value::array({base::Value::dictionary({{"type", duel_service::kDuelOwnerItem}, {"item", base::Value(duel.owner)}})});
  duel_service::appendAll(items, duel.ownerItems);
  if (withChallenger) duel_service::appendAll(items, duel.challengerItems);
  return base::Value::dictionary({{"publisher", base::Value(duel.owner)},
                                  {"name", owner["name"]},
                                  {"avatar", owner["avatar"]},
                                  {"time", base::Value(duel.time)},
                                  {"update", base::Value(duel.time)},
                                  {"content", items}});
}

// Whatever user the client wrote into a text or file is overwritten with `userId`, so an entry
// cannot be signed with another's id. Items of types 25, 0, 7 and 3 come out as 0, 7 and 3, the
// last one unchanged.
base::Value DuelService::entryItems(const base::Value& items, const std::string& userId) {
  base::Value out = base::Value::array();
  auto list = items.arrayRef();
  if (!list) return out;
  for (const base::Value& item : list->items()) {
    if (!item.isDictionary()) continue;
    const int type = item["type"].intValue();
    // The client tells the two entries apart by the author of a text and the uploader of a file.
    if (type == duel_service::kTextItem) {
      base::Value text = item.copy();
      text.set("item", base::Value(userId));
      out.append(text);
    } else if (type == duel_service::kFileItem) {
      base::Value object = base::Json::parse(item["object_data"].stringValue());
      // A file whose object_data does not parse to a dictionary cannot be marked with its user, so
      // the item is dropped.
      if (!object.isDictionary()) continue;
      object = object.copy();
      object.set("user_id", base::Value(userId));
      base::Value file = item.copy();
      file.set("object_data", base::Value(base::Json::write(object)));
      out.append(file);
    } else if (type != duel_service::kDuelOwnerItem) {
      // Other types carry no side and pass through as they are.
      out.append(item);
    }
  }
  return out;
}

// No timer ends a duel; the state changes when somebody looks, so code that reads `state` has to
// come through here first. The end is inclusive: with an endMs of 5000 the duel is over at 5000.
// The pointer leads into the map and is for use under the lock only.
DuelService::Duel* DuelService::find(const std::string& id, long long now) {
  auto it = duels_.find(id);
  if (it == duels_.end()) return nullptr;
  Duel& duel = it->second;
  // Time is up: a waiting duel ends without challenger, a running one with its votes.
  if ((duel.state == 1 || duel.state == 2) && duel.endMs > 0 && now >= duel.endMs) duel.state = 3;
  return &duel;
}

// Numbers go out as decimal strings. `now` should be the moment given to find(), so that the state
// and the time left agree.
base::Value DuelService::postOf(const Duel& duel, const std::string& reader, long long now) const {
  base::Value info = base::Value::dictionary({{"1", base::Value(std::to_string(duel.state))}, {"2", base::Value(std::to_string(duel.pot))}});
  // Keys "3" to "5" depend on the reader and are left out when he has not voted or bet.
  auto voted = duel.votedFor.find(reader);
  if (voted != duel.votedFor.end()) info.set("3", base::Value(voted->second));
  auto bet = duel.bets.find(reader);
  if (bet != duel.bets.end()) {
    info.set("4", base::Value(bet->second.first));
    info.set("5", base::Value(std::to_string(bet->second.second)));
  }
  info.set("6", base::Value(duel.ownerEntry));
  if (!duel.challengerEntry.empty()) info.set("7", base::Value(duel.challengerEntry));
  const bool counting = (duel.state == 1 || duel.state == 2) && duel.endMs > 0;
  // With an endMs of 5000 and a now of 3500 this is "1500". An ended duel and one without a
  // countdown both report "0".
  info.set("8", base::Value(std::to_string(counting ? std::max(0LL, duel.endMs - now) : 0)));

  base::Value users = base::Value::array({userOf(duel.owner)});
  base::Value votes = base::Value::dictionary();
  // The count is checked first because at() throws for a side that has no votes entry yet.
  votes.set(duel.owner, base::Value(std::to_string(duel.votes.count(duel.owner) ? duel.votes.at(duel.owner) : 0)));
  if (!duel.challenger.empty()) {
    users.append(userOf(duel.challenger));
    votes.set(duel.challenger,
              base::Value(std::to_string(duel.votes.count(duel.challenger) ? duel.votes.at(duel.challenger) : 0)));
  }
  base::Value counters = hooks_.countersOf ? hooks_.countersOf(duel.id, reader) : base::Value();
  // Without live counters the post still carries a dictionary with a comment count of zero.
  if (!counters.isDictionary()) counters = base::Value::dictionary({{"comment_count", 0}});
  return base::Value::dictionary({{"message", base::Value(duel.id)},
                                  {"owner", base::Value(duel.owner)},
                                  {"message_type", kDuelMessageType},
                                  {"space_type", 0},
                                  {"messageInfo", info},
                                  {"realtimeInfo", counters},
                                  {"content", contentOf(duel, true)},
                                  {"otherUsers", users},
                                  {"userVoteInfo", votes}});
}

// The handlers capture `this`, so the service must outlive the routes. Each pattern has to contain
// {uid}, since the ownership check reads it with at(), which throws when it is missing.
void DuelService::install(const Route& route) {
  using Params = DemoServer::Params;
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  // The zone is matched but not used: every zone lists the same duels.
  route("GET", "/{uid}/pk/{zone}/area", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? area(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/pk/{duel}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? detail(r, p.at("duel")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/pk/{duel}/enter", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? enter(r, p.at("duel")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/pk/{duel}/{side}/vote", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? vote(r, p.at("duel"), p.at("side")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/pk/{duel}/{side}/bet", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? bet(r, p.at("duel"), p.at("side")) : DemoReply::statusOnly("403");
  });
}

// Time is read once, so all posts of a page are judged at the same moment. A limit below 1 counts
// as 1.
DemoReply DuelService::area(const RecordedRequest& r) {
  const long long before = r.queryNumber("before", 0);
  const long long limit = std::max(1LL, r.queryNumber("limit", kPageLimit));
  const long long t = now();
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Duel*> shown;
  for (auto& [id, duel] : duels_) {
    const long long time = base::Value(duel.time).longLongValue();
    // The bound is exclusive: before=500 leaves out a post of time 500, so the last time of one
    // page can be passed on to get the next.
    if (before > 0 && time >= before) continue;
    // The id comes from the map itself, so the result is not null; the call is made to bring the
    // state up to date.
    shown.push_back(find(id, t));
  }
  // Times are stored as text and compared as numbers, since "999" would sort after "1000" as text.
  // Duels of equal time keep the map's order, by id.
  std::stable_sort(shown.begin(), shown.end(), [](const Duel* a, const Duel* b) {
    return base::Value(a->time).longLongValue() > base::Value(b->time).longLongValue();
  });
  // The cut follows the sort, otherwise the page would hold the first ids rather than the newest
  // duels.
  if (shown.size() > static_cast<std::size_t>(limit)) shown.resize(static_cast<std::size_t>(limit));
  base::Value infos = base::Value::array();
  for (const Duel* duel : shown) infos.append(postOf(*duel, r.user, t));
  return DemoReply::ok(base::Value::dictionary({{"area", base::Value::dictionary({{"infos", infos}})}}));
}

DemoReply DuelService::detail(const RecordedRequest& r, const std::string& id) {
  const long long t = now();
  std::lock_guard<std::mutex> lock(mutex_);
  // Even a plain read can move the duel to state 3.
  const Duel* duel = find(id, t);
  if (!duel) return DemoReply::statusOnly("19");
  return DemoReply::ok(base::Value::dictionary({{"competeInfo", postOf(*duel, r.user, t)}}));
}

// The order decides which code is answered: for a waiting duel a stranger's id as side gives "6",
// while the owner's id gives kNotRunning.
const char* DuelService::refusalOfSide(const Duel* duel, const std::string& user, const std::string& side) {
  if (!duel) return "19";
  // A waiting duel's challenger is the empty string, so without the first test an empty side would
  // match it.
  if (side.empty() || (side != duel->owner && side != duel->challenger)) return "6";
  if (duel->state != 2) return kNotRunning;
  if (user == duel->owner || user == duel->challenger) return kInDuel;
  return nullptr;
}

DemoReply DuelService::vote(const RecordedRequest& r, const std::string& id, const std::string& side) {
  std::lock_guard<std::mutex> lock(mutex_);
  Duel* duel = find(id, now());
  if (const char* refused = refusalOfSide(duel, r.user, side)) return DemoReply::statusOnly(refused);
  // A vote is final: a second one is refused, even for the same side.
  if (duel->votedFor.count(r.user)) return DemoReply::statusOnly(kDoneAlready);
  duel->votedFor[r.user] = side;
  // Count and voter change together under the lock, so each accepted vote counts once. A side
  // without an entry starts from 0.
  ++duel->votes[side];
  return DemoReply::statusOnly("0");
}

// Every refusal comes before the charge, so a refused bet costs nothing. Voting and betting are
// tracked apart, so a user may do both, and on different sides.
DemoReply DuelService::bet(const RecordedRequest& r, const std::string& id, const std::string& side) {
  const long long amount = r.queryNumber("bet_score", 0);
  if (amount <= 0) return DemoReply::statusOnly("6");
  std::lock_guard<std::mutex> lock(mutex_);
  Duel* duel = find(id, now());
  if (const char* refused = refusalOfSide(duel, r.user, side)) return DemoReply::statusOnly(refused);
  if (duel->bets.count(r.user)) return DemoReply::statusOnly(kDoneAlready);
  // Adding 0 credits is how the balance is read. Without the hook nobody can pay, and the charge
  // below relies on this test for the hook being there.
  if (!hooks_.addCredits || hooks_.addCredits(r.user, 0) < amount) return DemoReply::statusOnly("96");
  hooks_.addCredits(r.user, -amount);
  duel->bets[r.user] = {side, amount};
  duel->pot += amount;
  // The answer is the new pot, not the balance: a pot of 100 and a bet of 30 give 130.
  return DemoReply::ok(base::Value::dictionary({{"response", duel->pot}}));
}

DemoReply DuelService::enter(const RecordedRequest& r, const std::string& id) {
  const long long stake = r.queryNumber("bet_score", 0);
  if (stake <= 0) return DemoReply::statusOnly("6");
  // The balance first: a stake the user cannot pay is refused whatever the duel.
  if (!hooks_.addCredits || hooks_.addCredits(r.user, 0) < stake) return DemoReply::statusOnly("96");
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body.isDictionary()) return DemoReply::statusOnly("6");
  // The items are resolved before the lock is taken, so the other requests do not wait for it.
  const base::Value resolved = hooks_.resolveItems ? hooks_.resolveItems(body["content"]["content"]) : body["content"]["content"];
  const long long t = now();
  std::lock_guard<std::mutex> lock(mutex_);
  Duel* duel = find(id, t);
  if (!duel) return DemoReply::statusOnly("19");
  if (r.user == duel->owner) return DemoReply::statusOnly(kOwnDuel);
  // find() has already ended a waiting duel whose time ran out, so a late answer is refused here
  // too.
  if (duel->state != 1) return DemoReply::statusOnly(kNotOpen);
  // The stake is taken after the last refusal. The state check and the change to 2 happen under
  // one lock, so of two challengers at once only the first is charged and let in.
  hooks_.addCredits(r.user, -stake);
  duel->challenger = r.user;
  duel->challengerItems = entryItems(resolved, r.user);
  duel->challengerEntry = std::to_string(t);
  duel->state = 2;
  // The countdown starts afresh: what was left of the waiting time is replaced by the full
  // duration.
  duel->endMs = t + durationMs_;
  duel->pot += stake;
  duel->votes[r.user] = 0;
  return DemoReply::ok(base::Value::dictionary({{"competeInfo", postOf(*duel, r.user, t)}}));
}

// Posts of other types are ignored, so any published message may be passed in. The duel keeps the
// default state 1, and the stake becomes its first pot without being charged here.
void DuelService::addPublished(const base::Value& message, long long stake) {
  if (message["message_type"].intValue() != kDuelMessageType) return;
  const base::Value content = message["content"];
  Duel duel;
  duel.id = message["message"].stringValue();
  duel.owner = content["publisher"].stringValue();
  if (duel.id.empty() || duel.owner.empty()) return;
  duel.pot = stake;
  duel.time = content["time"].stringValue();
  duel.ownerEntry = duel.time;
  // The posted content may already hold the owner's mark; it is stripped because contentOf() adds
  // its own.
  duel.ownerItems = entryItems(content["content"], duel.owner);
  duel.challengerItems = base::Value::array();
  // The wait is measured from the server's clock now, not from the time written in the post.
  duel.endMs = now() + durationMs_;
  std::lock_guard<std::mutex> lock(mutex_);
  duels_[duel.id] = std::move(duel);
}

}  // namespace demo
