#include "tools/demo-server/ChestService.h"

#include <atomic>
#include <memory>

#include "Platform/Base/Json.h"
#include "tools/demo-server/SpaceProfileService.h"

namespace demo {

namespace {

DemoReply reply(base::Value body) { return DemoReply::json(base::Json::write(body)); }

// Chest ids are never reused, not even by another server in the same process: a client keeps
// what it knows of a chest by its id.
int nextChest() {
  static std::atomic<int> next{1};
  return next++;
}

DemoReply status(const char* code) { return reply(base::Value::dictionary({{"status", code}})); }

}  // namespace

ChestService::ChestService(Profiles profiles) : profiles_(std::move(profiles)) {}

void ChestService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/credit", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? actionList(r.user) : status("403");
  });
  route("POST", "/{uid}/credit/{chest}/chest", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? open(r.user, p.at("chest")) : status("403");
  });
}

void ChestService::installFrom(Profiles profiles, const Route& route) {
  auto service = std::make_shared<ChestService>(std::move(profiles));
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

int ChestService::chestTypeFor(int loginTimes) {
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
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto [it, granted] = chests_.try_emplace(userId);
    if (granted) {
      it->second.id = "chest-" + userId + "-" + std::to_string(nextChest());
      it->second.type = chestTypeFor(kLoginTimes);
    }
    const Chest& chest = it->second;
    if (!chest.opened) {
      actions.set("loginTimes", base::Value(kLoginTimes));
      actions.set("chest_id", base::Value(chest.id));
      actions.set("chestType", base::Value(chest.type));
      actions.set("now_credit", base::Value(creditsOf(chest.type)));
    }
  }
  return reply(base::Value::dictionary({{"status", "0"}, {"actions", actions}}));
}

DemoReply ChestService::open(const std::string& userId, const std::string& chestId) {
  int credits = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = chests_.find(userId);
    if (it == chests_.end() || it->second.id != chestId) return status("3");
    if (it->second.opened) return status("4");
    it->second.opened = true;
    credits = creditsOf(it->second.type);
  }
  SpaceProfileService* profiles = profiles_();
  const long long balance = profiles ? profiles->addCredits(userId, credits) : credits;
  return reply(base::Value::dictionary({{"status", "0"}, {"response", base::Value(balance)}}));
}

}  // namespace demo
