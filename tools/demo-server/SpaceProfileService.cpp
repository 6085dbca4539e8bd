/*
 * Serves a user's space: profiles and covers, praise, crushes, credits and photo walls, held in
 * maps filled from a seed file. install() wraps each handler twice: the path's id must be the
 * signed-in user's, and after the handler returns the keeper gets its chance to save changed
 * credits. mutex_ guards praise, crushes, visits and credits and is not recursive, so methods that
 * lock it must not be called with it held. studentOf() takes no lock because some of its callers
 * already hold it.
 */
#include "tools/demo-server/SpaceProfileService.h"

#include <algorithm>
#include <mutex>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace space_profile_service {
namespace {

// A whole decimal number, or nullopt for anything else ("", "12a", "-").
std::optional<long long> wholeNumber(const std::string& text) {
  // At most 15 digits are accepted, which keeps stoll from throwing on overflow: "-5" gives -5,
  // while a lone "-" and a 16-digit number give nullopt.
  const std::string digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  if (digits.empty() || digits.size() > 15 || !base::isAsciiDigits(digits)) return std::nullopt;
  const long long n = std::stoll(digits);
  return text.front() == '-' ? -n : n;
}

long long timeOf(const base::Value& message) { return message["content"]["time"].longLongValue(); }

// Milliseconds of the next write: the wall clock, later than every sample and than the write
// before.
std::string nextTime() {
  // One `last` for the whole process, under a lock of its own. praise() and crush() call this with
  // mutex_ held, so nothing in here may take mutex_.
  static std::mutex mutex;
  static long long last = 0;
  std::lock_guard<std::mutex> lock(mutex);
  return base::format("%lld", nextWriteTime(last));
}

}  // namespace
}  // namespace space_profile_service

SpaceProfileService::SpaceProfileService(const std::string& seedFile, StudentOf studentOf, UpdateStudent updateStudent)
    : studentOf_(std::move(studentOf)), updateStudent_(std::move(updateStudent)) {
  const auto text = base::FileUtil::readText(seedFile);
  // Without a readable seed the service still starts, with its members at their defaults.
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  if (auto list = seed["students"].arrayRef()) {
    for (const auto& s : list->items()) {
      if (s["user_id"].isString()) students_[s["user_id"].stringValue()] = s.copy();
    }
  }
  if (auto praise = seed["praise"].dictionaryRef()) {
    for (const auto& [owner, p] : praise->entries()) {
      Praise& kept = praise_[owner];
      if (auto list = p["praisers"].arrayRef()) {
        // The seed's order is kept as the page order; praise() later puts new praisers in front,
        // so the seed has to list the newest first.
        for (const auto& who : list->items()) kept.praisers.emplace_back(who["id"].stringValue(), who["time"].stringValue());
      }
    }
  }
  if (auto list = seed["relations"].arrayRef()) {
    for (const auto& r : list->items()) {
      relations_.push_back({r["id"].longLongValue(), r["owner"].stringValue(), r["user_id"].stringValue(),
                            r["update"].stringValue()});
      // Ids made later must not meet a seeded one, so the counter stays above the highest: ids 3
      // and 7 leave it at 8 or more.
      nextRelation_ = std::max(nextRelation_, r["id"].longLongValue() + 1);
    }
  }
  if (seed["crush_limit"].isNumber()) crushLimit_ = seed["crush_limit"].intValue();
  if (auto credits = seed["credits"].dictionaryRef()) {
    for (const auto& [user, c] : credits->entries()) {
      Credits& kept = credits_[user];
      kept.balance = c["balance"].longLongValue();
      if (auto waiting = c["waiting"].dictionaryRef()) {
        for (const auto& [post, n] : waiting->entries()) kept.waiting[post] = n.longLongValue();
      }
    }
  }
  creditRules_ = seed["credit_rules"].isArray() ? seed["credit_rules"].copy() : base::Value::array();
  // Pairs a seed key with the map it fills; entries that are no array are skipped, and listOf()
  // then answers those owners with an empty list.
  for (const auto& [key, target] : {std::pair{"photo_walls", &photoWalls_}}) {
    if (auto lists = seed[key].dictionaryRef()) {
      for (const auto& [owner, list] : lists->entries()) {
        if (list.isArray()) (*target)[owner] = list.copy();
      }
    }
  }
}

void SpaceProfileService::install(const Route& install) {
  using Params = DemoServer::Params;
  // A changed balance is kept before the reply goes out (collecting is a GET).
  const auto route = [this, &install](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    // keep() runs after the handler has returned and so released mutex_; the state() it is given
    // takes that mutex itself and would deadlock otherwise. The stored handlers hold `this`, so
    // the service must outlive the routes.
    install(std::move(method), pattern, [this, handler = std::move(handler)](const RecordedRequest& r, const Params& p) {
      DemoReply reply = handler(r, p);
      keeper_.keep([this] { return state(); });
      return reply;
    });
  };
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  // Every path is the signed-in user's own ("/<id>/..."); another user's id is refused.
  auto mine = [own](auto handler) {
    // Refused before the handler runs, so the handlers below can take r.user as the owner of the
    // path.
    return [own, handler](const RecordedRequest& r, const Params& p) { return own(r, p) ? handler(r, p) : DemoReply::statusOnly("403"); };
  };
  route("GET", "/{uid}/campus/student/{user}", mine([this](const RecordedRequest&, const Params& p) {
    return profile(p.at("user"));
  }));
  route("GET", "/{uid}/campus/student/{user}/realtime", mine([this](const RecordedRequest& r, const Params& p) {
    return realtime(r, p.at("user"));
  }));
  route("POST", "/{uid}/statistics/visit/{user}", mine([this](const RecordedRequest&, const Params& p) {
    return visit(p.at("user"));
  }));
  route("PUT", "/{uid}/campus/student/cover", mine([this](const RecordedRequest& r, const Params&) {
    return uploadCover(r);
  }));
  // The praise paths are literal where the campus hall's pages have names of their own.
  route("POST", "/{uid}/campus/myspace/praise/space/{user}", mine([this](const RecordedRequest& r, const Params& p) {
    return praise(r, p.at("user"));
  }));
  route("GET", "/{uid}/campus/myspace/praise/user", mine([this](const RecordedRequest& r, const Params&) {
    return praisers(r);
  }));
  route("GET", "/{uid}/campus/relation", mine([this](const RecordedRequest& r, const Params&) { return relations(r); }));
  route("POST", "/{uid}/campus/relation/{user}", mine([this](const RecordedRequest& r, const Params& p) {
    return crush(r, p.at("user"));
  }));
  route("DELETE", "/{uid}/campus/relation/{relation}", mine([this](const RecordedRequest& r, const Params& p) {
    return withdraw(r, p.at("relation"));
  }));
  route("GET", "/{uid}/credit", mine([this](const RecordedRequest&, const Params&) { return creditRules(); }));
  route("GET", "/{uid}/myspace/user/message/credit", mine([this](const RecordedRequest& r, const Params&) {
    return waitingCredits(r);
  }));
  route("GET", "/{uid}/credit/receive/all", mine([this](const RecordedRequest& r, const Params&) { return collectAll(r); }));
  route("PUT", "/{uid}/myspace/top/homepage/{post}", mine([this](const RecordedRequest& r, const Params& p) {
    return promote(r, p.at("post"));
  }));
  route("GET", "/{uid}/campus/myspace/{user}/personal/1603", mine([this](const RecordedRequest& r, const Params& p) {
    return listOf(photoWalls_, p.at("user"), r);
  }));
}

// Looks in the seed first, then asks the callback, then falls back on the ranking; a result that
// is no dictionary means unknown. crush() and relations() get here through relationDictionary()
// with mutex_ held, so neither this method nor the two callbacks may take that lock, for instance
// by calling addCredits().
base::Value SpaceProfileService::studentOf(const std::string& userId) const {
  auto it = students_.find(userId);
  base::Value student = it != students_.end() ? it->second.copy() : studentOf_ ? studentOf_(userId) : base::Value();
  // A ranked student opens a space of their own, whose level the ranking's figures agree with.
  if (!student.isDictionary()) {
    if (auto ranked = ranked_.find(userId); ranked != ranked_.end()) {
      student = ranked->second.copy();
      student.set("user_id", base::Value(userId));
    }
  }
  if (!student.isDictionary() || !standingOf_) return student;
  if (const auto standing = standingOf_(userId)) {
    student = student.copy();
    student.set("level", base::Value(std::to_string(standing->first)));
    student.set("honorary_title", base::Value(standing->second));
  }
  return student;
}


// Goes in the order of the owners' ids and, for one owner, of the stored list; nothing is sorted
// by time here.
base::Value SpaceProfileService::photoWallPosts() const {
  base::Value posts = base::Value::array();
  for (const auto& [owner, list] : photoWalls_) list.forEachItem([&](const base::Value& photo) { posts.append(photo); });
  return posts;
}

DemoReply SpaceProfileService::profile(const std::string& userId) const {
  const base::Value student = studentOf(userId);
  if (!student.isDictionary()) return DemoReply::statusOnly("404");
  return DemoReply::ok(base::Value::dictionary({{"student", student}}));
}

DemoReply SpaceProfileService::realtime(const RecordedRequest& r, const std::string& userId) const {
  if (!knows(userId)) return DemoReply::statusOnly("404");
  // Counted before the lock, because admirerCount() takes mutex_ itself.
  const long long admirers = admirerCount(userId);
  std::lock_guard<std::mutex> lock(mutex_);
  bool praised = false;
  int count = 0;
  auto it = praise_.find(userId);
  if (it != praise_.end()) {
    count = it->second.count();
    for (const auto& [who, time] : it->second.praisers) praised = praised || who == r.user;
  }
  return DemoReply::ok(base::Value::dictionary({{"studentRealtimeInfo",
                                      base::Value::dictionary({{"user_id", base::Value(userId)},
                                                               {"praise_flag", praised},
                                                               {"praise_count", count},
                                                               {"relationed_count", admirers}})}}));
}

// A set of ids counts a person once who is both in the other book and among the crushes here: a
// and b there, b and c here make 3.
long long SpaceProfileService::admirerCount(const std::string& userId) const {
  // The book is read before this service's lock: its unlocks pay through this service.
  std::set<std::string> who = admirersOf_ ? admirersOf_(userId) : std::set<std::string>();
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Relation& rel : relations_)
    if (rel.userId == userId) who.insert(rel.owner);
  return static_cast<long long>(who.size());
}

bool SpaceProfileService::knows(const std::string& userId) const {
  return ranked_.count(userId) > 0 || studentOf(userId).isDictionary();
}

void SpaceProfileService::addRankedStudents(const base::Value& students) {
  std::vector<std::string> pool;  // who may have praised: the ranked students without an account
  students.forEachItem([&](const base::Value& s) {
    const std::string id = s["id"].stringValue();
    if (id.empty()) return;
    // The ranking's school_name is stored under the key the profiles use, so both kinds read alike
    // in praisers().
    ranked_[id] = base::Value::dictionary({{"name", s["name"]}, {"avatar", s["avatar"]}, {"school_short_name", s["school_name"]}});
    if (!(studentOf_ && studentOf_(id).isDictionary())) pool.push_back(id);
  });
  std::lock_guard<std::mutex> lock(mutex_);
  // The same praisers every run: the n after the owner in the pool's order, n from 3 to 20
  // (no more than a list page of 20 holds), an hour apart back from the seed's days.
  constexpr long long kNewest = 1399890000000LL, kHour = 3600000LL;
  long long place = 0;
  for (const auto& [id, entry] : ranked_) {
    // Counted also for owners that are skipped below, so a seeded list does not shift the praisers
    // of the owners after it.
    ++place;
    Praise& p = praise_[id];
    // Owners with praisers from the seed or an earlier call keep them.
    if (!p.praisers.empty()) continue;
    // Place 1 gives 3 + 7 = 10, place 2 gives 3 + 14 = 17, place 3 gives 3 + 21 % 18 = 6.
    const long long wanted = 3 + (place * 7) % 18;
    for (std::size_t k = 1; k <= pool.size() && static_cast<long long>(p.praisers.size()) < wanted; ++k) {
      // Walks the pool as a ring, each position at most once: with five in the pool, place 1 takes
      // indexes 2, 3, 4, 0, 1. A small pool therefore yields fewer praisers than wanted, and with
      // an empty one the loop does not start, so % never divides by zero.
      const std::string& who = pool[(static_cast<std::size_t>(place) + k) % pool.size()];
      if (who != id)
        p.praisers.emplace_back(who, base::format("%lld", kNewest - static_cast<long long>(p.praisers.size()) * kHour));
    }
  }
}

std::vector<std::pair<std::string, long long>> SpaceProfileService::praiseCounts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<std::string, long long>> counts;
  for (const auto& [owner, p] : praise_)
    if (p.count() > 0) counts.emplace_back(owner, p.count());
  return counts;
}

std::vector<std::pair<std::string, long long>> SpaceProfileService::creditBalances() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<std::string, long long>> balances;
  // Goes by the ranking, not by credits_: a ranked student without credits is listed with 0, an
  // account outside the ranking not at all.
  for (const auto& [id, entry] : ranked_) {
    auto it = credits_.find(id);
    balances.emplace_back(id, it == credits_.end() ? 0 : it->second.balance);
  }
  return balances;
}

int SpaceProfileService::praiseCount(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = praise_.find(userId);
  return it == praise_.end() ? 0 : it->second.count();
}

DemoReply SpaceProfileService::visit(const std::string& userId) {
  if (!studentOf(userId).isDictionary()) return DemoReply::statusOnly("404");
  std::lock_guard<std::mutex> lock(mutex_);
  ++visits_[userId];
  return DemoReply::statusOnly("0");
}

DemoReply SpaceProfileService::uploadCover(const RecordedRequest& r) {
  const RecordedPart* file = r.part("file");
  // A JPEG or PNG picture, told by its first bytes; anything else is no cover.
  const bool jpeg = file && file->content.rfind("\xff\xd8\xff", 0) == 0;
  const bool png = file && file->content.rfind("\x89PNG", 0) == 0;
  if (!jpeg && !png) return DemoReply::statusOnly("6");
  const std::string url = covers_.add(r.user, jpeg ? "jpg" : "png", file->content);
  // An empty URL means that the picture could not be stored, so the profile is left unchanged.
  if (url.empty()) return DemoReply::statusOnly("500");
  // Past the dictionary check below, updateStudent_ is known to be set, which is why the second
  // call needs no test.
  base::Value student = updateStudent_ ? updateStudent_(r.user, "coverUrl", base::Value(url)) : base::Value();
  if (!student.isDictionary()) return DemoReply::statusOnly("404");
  // An own picture replaces the stock wallpaper.
  student = updateStudent_(r.user, "coverResId", base::Value("0"));
  return DemoReply::ok(base::Value::dictionary({{"student", student}}));
}

DemoReply SpaceProfileService::praise(const RecordedRequest& r, const std::string& userId) {
  if (userId == r.user) return DemoReply::statusOnly("6");
  if (!knows(userId)) return DemoReply::statusOnly("404");
  std::lock_guard<std::mutex> lock(mutex_);
  Praise& p = praise_[userId];
  // Praising twice is no error: the first entry and its time stay and the same count is answered,
  // so a repeated request changes nothing.
  const bool again = std::any_of(p.praisers.begin(), p.praisers.end(), [&](const auto& who) { return who.first == r.user; });
  if (!again) p.praisers.insert(p.praisers.begin(), {r.user, space_profile_service::nextTime()});
  return DemoReply::ok(base::Value::dictionary({{"creditCount", base::Value::dictionary({{"count", p.count()}})}}));
}

DemoReply SpaceProfileService::praisers(const RecordedRequest& r) const {
  const long long limit = std::max(1LL, base::Value(r.queryValue("limit")).longLongValue());
  // Pages by "index" from 0, as the visitors' list does, so a further page never repeats the first.
  const long long index = std::max(0LL, base::Value(r.queryValue("index")).longLongValue());
  std::vector<std::pair<std::string, std::string>> shown;
  int sum = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = praise_.find(r.user);
    if (it != praise_.end()) {
      sum = it->second.count();
      const auto& all = it->second.praisers;
      const long long count = static_cast<long long>(all.size());
      // Testing the index against count / limit first bounds index * limit by count, so a huge
      // index cannot overflow. With 45 praisers and a limit of 20, index 2 shows the last five and
      // index 3 none.
      if (index <= count / limit) {
        const long long first = index * limit;
        for (long long i = first; i < count && i - first < limit; ++i) shown.push_back(all[static_cast<std::size_t>(i)]);
      }
    }
  }
  base::Value list = base::Value::array();
  // The page was copied under the lock; the lookups, with their callbacks, run after it is
  // released.
  for (const auto& [who, time] : shown) {
    base::Value s = studentOf(who);
    if (const auto ranked = ranked_.find(who); !s.isDictionary() && ranked != ranked_.end()) s = ranked->second;
    list.append(base::Value::dictionary({{"id", base::Value(who)},
                                         {"name", s["name"]},
                                         {"avatar", s["avatar"]},
                                         {"school_name", s["school_short_name"]},
                                         {"time", base::Value(time)}}));
  }
  return DemoReply::ok(base::Value::dictionary(
      {{"visitors", base::Value::dictionary({{"sum", sum}, {"visitors", list}})}}));
}

// Looks in one direction only; asking both ways tells a returned crush. Callers hold mutex_.
bool SpaceProfileService::hasCrush(const std::string& owner, const std::string& userId) const {
  return std::any_of(relations_.begin(), relations_.end(),
                     [&](const Relation& rel) { return rel.owner == owner && rel.userId == userId; });
}

// Callers hold mutex_, since the whole list of crushes is searched here.
base::Value SpaceProfileService::relationDictionary(const Relation& relation) const {
  const base::Value s = studentOf(relation.userId);
  // "2" when the crush is returned, "0" while it is one-sided.
  const bool mutual = hasCrush(relation.userId, relation.owner);
  // Counts all who have a crush on the same user, the relation's owner included.
  const auto count = std::count_if(relations_.begin(), relations_.end(),
                                   [&](const Relation& rel) { return rel.userId == relation.userId; });
  return base::Value::dictionary({{"id", relation.id},
                                  {"user_id", base::Value(relation.userId)},
                                  {"name", s["name"]},
                                  {"avatar", s["avatar"]},
                                  {"state", base::Value(mutual ? "2" : "0")},
                                  {"update", base::Value(relation.update)},
                                  {"count", base::Value(base::format("%lld", static_cast<long long>(count)))}});
}

// The checks run in a fixed order: oneself, an unknown user, a crush already there, then the
// limit. A duplicate is thus answered "4" even when the limit is reached.
DemoReply SpaceProfileService::crush(const RecordedRequest& r, const std::string& userId) {
  if (userId == r.user) return DemoReply::statusOnly("6");
  if (!studentOf(userId).isDictionary()) return DemoReply::statusOnly("404");
  std::lock_guard<std::mutex> lock(mutex_);
  if (hasCrush(r.user, userId)) return DemoReply::statusOnly("4");
  const auto own = std::count_if(relations_.begin(), relations_.end(), [&](const Relation& rel) { return rel.owner == r.user; });
  // With a limit of 5 the fifth crush is taken and the sixth refused; withdrawing one frees a
  // place.
  if (own >= crushLimit_) return DemoReply::statusOnly("58");
  relations_.push_back({nextRelation_++, r.user, userId, space_profile_service::nextTime()});
  return DemoReply::ok(base::Value::dictionary({{"relation", relationDictionary(relations_.back())}}));
}

// A malformed id, an unknown one and one that belongs to another account all get the same "404".
DemoReply SpaceProfileService::withdraw(const RecordedRequest& r, const std::string& relationId) {
  const auto id = space_profile_service::wholeNumber(relationId);
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(relations_.begin(), relations_.end(),
                         [&](const Relation& rel) { return id && rel.id == *id && rel.owner == r.user; });
  if (it == relations_.end()) return DemoReply::statusOnly("404");
  // A returned crush stays: the two should talk instead.
  if (hasCrush(it->userId, r.user)) return DemoReply::statusOnly("258");
  relations_.erase(it);
  return DemoReply::statusOnly("0");
}

DemoReply SpaceProfileService::relations(const RecordedRequest& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value list = base::Value::array();
  for (const auto& rel : relations_)
    if (rel.owner == r.user) list.append(relationDictionary(rel));
  return DemoReply::ok(base::Value::dictionary({{"relations", base::Value::dictionary({{"relations", list}})}}));
}

SpaceProfileService::Credits& SpaceProfileService::creditsOf(const std::string& userId) { return credits_[userId]; }

// The lock ends before keep(), as state() takes it again. An amount of 0 just reads the balance
// and marks nothing as changed; while balances are held, the fixed kHeldBalance is answered and no
// credits move.
long long SpaceProfileService::addCredits(const std::string& userId, long long credits) {
  long long balance = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (balancesHeld_) return kHeldBalance;
    Credits& kept = creditsOf(userId);
    kept.balance += credits;
    balance = kept.balance;
    if (credits != 0) creditsChanged(userId);
  }
  keeper_.keep([this] { return state(); });
  return balance;
}

void SpaceProfileService::holdBalances(bool held) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A repeated hold must stop here: it would overwrite the saved credits with those changed
    // since.
    if (held == balancesHeld_) return;
    balancesHeld_ = held;
    if (held) {
      heldCredits_ = credits_;
      heldTouched_ = creditsTouched_;
      return;
    }
    // Drops whatever collectAll() or promote() did to the credits during the hold.
    credits_ = std::move(heldCredits_);
    creditsTouched_ = std::move(heldTouched_);
  }
  keeper_.markKept();
}

// Callers hold mutex_. The touched set is what state() goes by, so a change that bypasses this
// method could be missing from the saved state.
void SpaceProfileService::creditsChanged(const std::string& userId) {
  creditsTouched_.insert(userId);
  keeper_.changed();
}

// Only touched accounts go in; the others take their figures from the seed again on the next run,
// so an edited seed still reaches them. Takes mutex_, so it must not be called with it held.
base::Value SpaceProfileService::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value out = base::Value::dictionary();
  for (const auto& userId : creditsTouched_) {
    auto it = credits_.find(userId);
    if (it == credits_.end()) continue;
    base::Value waiting = base::Value::dictionary();
    for (const auto& [post, n] : it->second.waiting) waiting.set(post, n);
    out.set(userId, base::Value::dictionary({{"balance", it->second.balance}, {"waiting", waiting}}));
  }
  return out;
}

// Lays saved credits over those of the seed; anything that is no dictionary is passed over and
// leaves the seed's figures.
void SpaceProfileService::restore(const base::Value& state) {
  auto kept = state.dictionaryRef();
  if (!kept) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [userId, saved] : kept->entries()) {
      if (userId.empty() || !saved.isDictionary()) continue;
      Credits& c = credits_[userId];
      c.balance = saved["balance"].longLongValue();
      // Replaced, not merged: posts already collected would otherwise come back from the seed with
      // their credits.
      c.waiting.clear();
      if (auto waiting = saved["waiting"].dictionaryRef()) {
        for (const auto& [post, n] : waiting->entries()) c.waiting[post] = n.longLongValue();
      }
      // A restored account counts as touched, or the next saved state would lack it.
      creditsTouched_.insert(userId);
    }
  }
  keeper_.markKept();
}

base::Value SpaceProfileService::creditActions() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return creditRules_.copy();
}

DemoReply SpaceProfileService::creditRules() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return DemoReply::ok(base::Value::dictionary({{"actions", base::Value::dictionary({{"actions", creditRules_.copy()}})}}));
}

DemoReply SpaceProfileService::waitingCredits(const RecordedRequest& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value list = base::Value::array();
  auto it = credits_.find(r.user);
  if (it != credits_.end()) {
    for (const auto& [post, n] : it->second.waiting) {
      list.append(base::Value::dictionary({{"message_id", base::Value(post)}, {"credit", n}}));
    }
  }
  return DemoReply::ok(base::Value::dictionary({{"messageCredits", base::Value::dictionary({{"messageCredits", list}})}}));
}

// The query's "credit" is a fee in percent of the waiting credits, 0 to 100.
DemoReply SpaceProfileService::collectAll(const RecordedRequest& r) {
  const auto fee = space_profile_service::wholeNumber(r.queryValue("credit"));
  if (!fee || *fee < 0 || *fee > 100) return DemoReply::statusOnly("6");
  std::lock_guard<std::mutex> lock(mutex_);
  Credits& c = creditsOf(r.user);
  long long sum = 0;
  for (const auto& [post, n] : c.waiting) sum += n;
  if (sum <= 0) return DemoReply::statusOnly("256");
  // The fee, rounded up, is paid from the balance before the credits come in.
  const long long charged = (sum * *fee + 99) / 100;
  if (c.balance < charged) return DemoReply::statusOnly("96");
  c.balance += sum - charged;
  c.waiting.clear();
  creditsChanged(r.user);
  return DemoReply::ok(base::Value::dictionary({{"response", c.balance}}));
}

DemoReply SpaceProfileService::promote(const RecordedRequest& r, const std::string& postId) {
  const auto cost = space_profile_service::wholeNumber(r.queryValue("credit"));
  if (!cost || *cost < 0 || postId.empty()) return DemoReply::statusOnly("6");
  std::lock_guard<std::mutex> lock(mutex_);
  Credits& c = creditsOf(r.user);
  if (c.balance < *cost) return DemoReply::statusOnly("96");
  c.balance -= *cost;
  creditsChanged(r.user);
  return DemoReply::ok(base::Value::dictionary({{"response", c.balance}}));
}

// Answers one owner's posts newest first, cut to the limit; a limit of 0 or less means no cut. An
// owner without a list gets an empty one with "all" true, not "404".
DemoReply SpaceProfileService::listOf(const std::map<std::string, base::Value>& lists, const std::string& userId,
                                      const RecordedRequest& r) const {
  const long long limit = base::Value(r.queryValue("limit")).longLongValue();
  std::vector<base::Value> items;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = lists.find(userId);
    // Copied out so that the sorting runs without the lock and does not reorder the stored list.
    if (it != lists.end() && it->second.isArray()) items = it->second.arrayRef()->items();
  }
  std::stable_sort(items.begin(), items.end(), [](const base::Value& a, const base::Value& b) { return space_profile_service::timeOf(a) > space_profile_service::timeOf(b); });
  const bool all = limit <= 0 || static_cast<long long>(items.size()) <= limit;
  if (!all) items.resize(static_cast<std::size_t>(limit));
  base::Value list = base::Value::array();
  for (const auto& item : items) list.append(item);
  base::Value myspace = base::Value::dictionary({{"messages", list}, {"all", all}});
  // "before" is the time of the oldest post shown and is absent for an empty list: times 5, 9, 7
  // with a limit of 2 give 9 and 7, "all" false and "before" "7".
  if (!items.empty()) myspace.set("before", base::Value(base::format("%lld", space_profile_service::timeOf(items.back()))));
  return DemoReply::ok(base::Value::dictionary({{"myspace", myspace}}));
}

}  // namespace demo
