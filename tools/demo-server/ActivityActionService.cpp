/*
 * Answers praise and grab requests for the sample activities out of one in-memory map that the
 * constructor fills from the seed. The routes check that the path's account is the signed-in one
 * and then call praise() or grab(), which test and change the activity under a single mutex, so
 * two simultaneous requests cannot both join or both take the last ticket. A lottery's prize is
 * worked out under that lock but reported through the drawn hook after it is released. Nothing is
 * written back to the seed, so supporters and tickets last as long as the service object.
 */
#include "tools/demo-server/ActivityActionService.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace demo {

namespace {

// Leaves "response" out of the body altogether when the text is empty, which is how grab() sends
// its bare refusals.
DemoReply activityActionReply(const char* status, const std::string& response = {}) {
  base::Value body = base::Value::dictionary({{"status", status}});
  if (!response.empty()) body.set("response", base::Value(response));
  return DemoReply::json(base::Json::write(body));
}

}  // namespace

// A seed that cannot be read leaves the map empty, and each activity is then answered as unknown.
ActivityActionService::ActivityActionService(const std::string& seedFile) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  if (auto list = seed["activities"].dictionaryRef()) {
    for (const auto& [id, a] : list->entries()) {
      Activity& kept = activities_[id];
      kept.lottery = a["praise"].stringValue() == "lottery";
      a["prizes"].forEachItem([&kept](const base::Value& prize) { kept.prizes.push_back(prize.stringValue()); });
      // A negative count is stored as 0, so ticketsLeft() does not report less than none.
      kept.tickets = std::max(0, a["tickets"].intValue());
      // Without a "window" entry the struct's default "open" stays, and grab() lets the request
      // through.
      if (a["window"].isPresent()) kept.window = a["window"].stringValue();
      if (auto supported = a["supported"].arrayRef()) {
        // Accounts seeded here count as having joined already: their first praise() gets "59", and
        // no prize is drawn for them.
        for (const auto& user : supported->items()) kept.supporters.insert(user.stringValue());
      }
    }
  }
}

void ActivityActionService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("POST", "/{uid}/campus/activity/praise/{activity}", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? praise(r.user, p.at("activity")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/campus/activity/grab/{activity}", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? grab(r.user, p.at("activity")) : DemoReply::statusOnly("403");
  });
}

std::shared_ptr<ActivityActionService> ActivityActionService::installFrom(const std::string& seedFile, const Route& route) {
  auto service = std::make_shared<ActivityActionService>(seedFile);
  // The outer lambda borrows route, which is enough because install() calls it before returning.
  // The inner handler outlives this call, so it holds the shared_ptr; the raw this inside handler
  // stays valid as long as the route exists.
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
  return service;
}

void ActivityActionService::setDrawn(Drawn drawn) {
  std::lock_guard<std::mutex> lock(mutex_);
  drawn_ = std::move(drawn);
}

std::string ActivityActionService::prizeFor(const Activity& activity, const std::string& userId,
                                            const std::string& activityId) {
  if (!activity.lottery || activity.prizes.empty()) return {};
  // A stable pick (FNV-1a of the account and the activity): the same prize at every draw.
  std::uint32_t hash = 2166136261u;
  // The "/" keeps pairs such as "1" with "23" and "12" with "3" from hashing the same text. The
  // cast to unsigned char stops bytes above 0x7f from being sign-extended where char is signed,
  // which would give another prize on another platform.
  for (const char c : userId + "/" + activityId) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // With 3 prizes a hash of 10 picks index 1. Adding, removing or reordering prizes in the seed
  // can therefore change what an account draws.
  return activity.prizes[hash % activity.prizes.size()];
}

DemoReply ActivityActionService::praise(const std::string& userId, const std::string& activityId) {
  std::string prize;
  Drawn drawn;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = activities_.find(activityId);
    if (it == activities_.end()) return activityActionReply(kAlreadyOrMissing, "亲,活动不存在或者已被删除!");
    Activity& activity = it->second;
    // The insert is both the test and the record: second is false for an account already in the
    // set. It comes before the draw, so an account joins once even if the lottery has no prizes.
    if (!activity.supporters.insert(userId).second) {
      return activityActionReply(kAlreadyOrMissing,
                                 activity.lottery ? "你已经参与过抽奖了,请留意活动公告" : "你已经支持过这个活动了");
    }
    if (!activity.lottery) return activityActionReply(kOk, "支持成功,谢谢你的支持!");
    prize = prizeFor(activity, userId, activityId);
    // The hook is copied under the lock because setDrawn() may replace it meanwhile. Calling the
    // copy after unlocking lets it use this service again without deadlocking on the non-recursive
    // mutex.
    drawn = drawn_;
  }
  // The draw is at once: its result reaches the account before the reply does.
  if (drawn && !prize.empty()) drawn(userId, activityId, prize);
  return activityActionReply(kOk, prize.empty() ? "参与抽奖成功,祝你好运!" : "参与抽奖成功,已开奖,结果请看系统提醒!");
}

DemoReply ActivityActionService::grab(const std::string& userId, const std::string& activityId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = activities_.find(activityId);
  if (it == activities_.end()) return activityActionReply(kAlreadyOrMissing);
  Activity& activity = it->second;
  // The window is tested before the held ticket, so an account with a ticket gets "73" once the
  // activity has ended, not "446".
  if (activity.window == "not_started") return activityActionReply(kNotStarted);
  if (activity.window == "ended") return activityActionReply(kEnded);
  if (activity.ticketOf.count(userId)) return activityActionReply(kHoldsTicket);
  if (activity.tickets <= 0) return activityActionReply(kRefused);
  --activity.tickets;
  // Tickets are not handed back, so the map's size plus one is a fresh number: with two holders
  // the next one gets 3.
  const int number = static_cast<int>(activity.ticketOf.size()) + 1;
  activity.ticketOf[userId] = number;
  return activityActionReply(kOk, "抢票成功,你的票号是 " + activityId + "-" + std::to_string(number));
}

int ActivityActionService::ticketsLeft(const std::string& activityId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = activities_.find(activityId);
  return it == activities_.end() ? 0 : it->second.tickets;
}

bool ActivityActionService::hasSupported(const std::string& userId, const std::string& activityId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = activities_.find(activityId);
  return it != activities_.end() && it->second.supporters.count(userId) > 0;
}

}  // namespace demo
