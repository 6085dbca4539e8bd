// demo::ChestService: the sign-in chest of consecutive logins. Each account is granted one
// chest per day, in the first credits action list it asks for that day; the chest stays in
// that list until it is opened, and it opens once. The days are counted: the first day an
// account asks is its first login day, each following day in a row one more, and a day missed
// starts the count again; the count picks the chest (copper below 3 days, silver from 3, gold
// from 7). With a keeper (setKeeper) what was granted
// and opened outlives the run, so a restart the same day grants nothing new. Paths are below "/<id>", the
// signed-in account's own id (another id is answered "403"):
//
//   GET "credit?after=1&limit=500"
//                      demo::SpaceProfileService's credits rules under "actions" "actions",
//                      with, while a chest waits, "loginTimes" (the consecutive login days,
//                      today's included), "chest_id", "chestType" (60 copper, 61 silver, 62
//                      gold) and "now_credit" (the chest's credits)
//   POST "credit/<chest>/chest"
//                      opens the account's waiting chest: {"status": "0", "response": the new
//                      balance}; "4" when it was opened already, "3" for a chest it was never
//                      granted
//
// Installed before demo::SpaceProfileService, whose list route it answers in place.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class SpaceProfileService;

class ChestService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // The credits service, looked up at each request (it may be made after this one).
  using Profiles = std::function<SpaceProfileService*()>;

  static constexpr int kCopper = 60;
  static constexpr int kSilver = 61;
  static constexpr int kGold = 62;

  explicit ChestService(Profiles profiles);
  // The routes point at this service, which must outlive them.
  void install(const Route& route);

  // Called with state() after each grant or opening, outside the service's lock.
  using Keeper = std::function<void(const base::Value& state)>;
  void setKeeper(Keeper keeper);
  // The chests by account, and back (a run later): {"<uid>": {"id", "type", "day", "opened",
  // "login_times"}}.
  base::Value state() const;
  void restore(const base::Value& state);
  // The day a grant belongs to (days since 1970-01-01, local time); tests set another clock.
  using Today = std::function<int()>;
  void setToday(Today today) { today_ = std::move(today); }

  // The chest kind for a count of consecutive login days, and the credits it holds.
  static int chestTypeFor(int loginTimes);
  static int creditsOf(int chestType);

 private:
  struct Chest {
    std::string id;
    int type = 0;
    int day = 0;
    bool opened = false;
    int loginTimes = 0;  // consecutive login days up to `day`
  };
  void keep();

  DemoReply actionList(const std::string& userId);
  DemoReply open(const std::string& userId, const std::string& chestId);

  Profiles profiles_;
  mutable std::mutex mutex_;
  std::map<std::string, Chest> chests_;  // by account
  Keeper keeper_;
  Today today_;
};

}  // namespace demo
