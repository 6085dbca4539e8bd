/*
 * Grants each account a daily chest and pays its credits once when it is opened. Asking for the
 * action list is what grants a chest; opening then needs the id that list returned. The chests are
 * guarded by one mutex, which is released before the keeper is called and before credits are
 * added. state and restore carry the chests, with their day and login count, from one run to the
 * next.
 */
#include "tools/demo-server/ChestService.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>

#include "Platform/Base/Json.h"
#include "tools/demo-server/SpaceProfileService.h"

namespace demo {

namespace chest_service {
namespace {

DemoReply reply(base::Value body) { return DemoReply::json(base::Json::write(body)); }

// Chest ids are never reused, not even by another server in the same process: a client keeps
// what it knows of a chest by its id.
int nextChest() {
  static std::atomic<int> next{1};
  return next++;
}

int localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Days since 1970-01-01 of the local date (timegm reads the fields as they stand).
  local.tm_hour = 12;
  local.tm_min = local.tm_sec = 0;
  // Reading the local date as if it were UTC makes the number follow the local calendar. 2 January
  // 1970 at noon is 129600 seconds, which gives day 1 at whatever local hour it is called.
  return static_cast<int>(timegm(&local) / 86400);
}

}  // namespace
}  // namespace chest_service

// profiles must hold a callable function, since it is called without a test; the pointer it
// returns may be null.
ChestService::ChestService(Profiles profiles) : profiles_(std::move(profiles)), today_(chest_service::localToday) {}

void ChestService::setKeeper(Keeper keeper) {
  std::lock_guard<std::mutex> lock(mutex_);
  keeper_ = std::move(keeper);
}

base::Value ChestService::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value out = base::Value::dictionary();
  for (const auto& [user, chest] : chests_) {
    out.set(user, base::Value::dictionary({{"id", base::Value(chest.id)},
                                           {"type", base::Value(chest.type)},
                                           {"day", base::Value(chest.day)},
                                           {"opened", base::Value(chest.opened)},
                                           {"login_times", base::Value(chest.loginTimes)}}));
  }
  return out;
}

// Saved chests are merged over those already present, and accounts not named in the state keep
// theirs. The keeper is not called.
void ChestService::restore(const base::Value& state) {
  auto saved = state.dictionaryRef();
  if (!saved) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [user, value] : *saved) {
    Chest chest;
    chest.id = value["id"].stringValue();
    chest.type = value["type"].intValue();
    chest.day = value["day"].intValue();
    chest.opened = value["opened"].boolValue();
    // A granted chest stands for at least one login day, so a lower saved count is raised to 1.
    chest.loginTimes = std::max(1, value["login_times"].intValue());
    if (!chest.id.empty()) chests_[user] = chest;
  }
}

// Call this without holding mutex_: it locks here and again in state(), and a std::mutex cannot be
// locked twice by one thread. The keeper is copied first so that it runs unlocked and may call
// back into the service.
void ChestService::keep() {
  Keeper keeper;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    keeper = keeper_;
  }
  if (keeper) keeper(state());
}

void ChestService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/credit", [this](const RecordedRequest& r, const Params& p) {
    // The id in the path must be the signed-in account's, so nobody reads or opens another
    // account's chest.
    return p.at("uid") == r.user ? actionList(r.user) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/credit/{chest}/chest", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? open(r.user, p.at("chest")) : DemoReply::statusOnly("403");
  });
}

int ChestService::chestTypeFor(int loginTimes) {
  // The highest threshold is tested first: 2 days give copper, 3 to 6 silver, 7 and more gold.
  if (loginTimes >= 7) return kGold;
  if (loginTimes >= 3) return kSilver;
  return kCopper;
}

int ChestService::creditsOf(int chestType) {
  switch (chestType) {
    case kGold: return 50;
    case kSilver: return 20;
    default: return 10;
  }
}

DemoReply ChestService::actionList(const std::string& userId) {
  SpaceProfileService* profiles = profiles_();
  base::Value actions = base::Value::dictionary(
      {{"actions", profiles ? profiles->creditActions() : base::Value::array()}});
  bool granted = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const int today = today_();
    // An account seen for the first time gets a blank entry here, whose empty id means that no
    // chest was granted yet.
    Chest& chest = chests_[userId];
    // One chest a day: a new day's first list grants the next one, opened or not the last.
    if (chest.id.empty() || chest.day != today) {
      // The day after the last chest's goes on counting; a first day or a gap counts from one.
      chest.loginTimes = !chest.id.empty() && chest.day == today - 1 ? chest.loginTimes + 1 : 1;
      // The count above reads the previous id and day, so both may be overwritten only after it.
      // If the last chest was of day 100 with count 2, day 101 gives 3 and silver, while day 102
      // starts again at 1 and copper.
      chest.id = "chest-" + userId + "-" + std::to_string(today) + "-" + std::to_string(chest_service::nextChest());
      chest.type = chestTypeFor(chest.loginTimes);
      chest.day = today;
      chest.opened = false;
      granted = true;
    }
    // Until it is opened, the same chest is listed again on every request that day; afterwards
    // these four fields are left out.
    if (!chest.opened) {
      actions.set("loginTimes", base::Value(chest.loginTimes));
      actions.set("chest_id", base::Value(chest.id));
      actions.set("chestType", base::Value(chest.type));
      actions.set("now_credit", base::Value(creditsOf(chest.type)));
    }
  }
  // The flag carries the news out of the locked block, because keep() takes the lock itself.
  if (granted) keep();
  return chest_service::reply(base::Value::dictionary({{"status", "0"}, {"actions", actions}}));
}

DemoReply ChestService::open(const std::string& userId, const std::string& chestId) {
  int credits = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = chests_.find(userId);
    // Only the account's latest chest is known, so the id of one replaced by a new day's grant is
    // answered "3" too.
    if (it == chests_.end() || it->second.id != chestId) return DemoReply::statusOnly("3");
    if (it->second.opened) return DemoReply::statusOnly("4");
    // The test and the mark share one lock, so of two simultaneous requests only one gets past and
    // is paid.
    it->second.opened = true;
    credits = creditsOf(it->second.type);
  }
  keep();
  SpaceProfileService* profiles = profiles_();
  // Without a credits service the chest's own credits are reported as the balance.
  const long long balance = profiles ? profiles->addCredits(userId, credits) : credits;
  // The balance also as "all_credit", which every screen's count of credits follows.
  return chest_service::reply(base::Value::dictionary(
      {{"status", "0"}, {"response", base::Value(balance)}, {"all_credit", base::Value(balance)}}));
}

}  // namespace demo
