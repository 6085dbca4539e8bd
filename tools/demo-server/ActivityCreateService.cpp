/*
 * Turns an uploaded activity object into a stored one, charges the account for it and keeps its
 * owner and players in memory. create() refuses bad input first, then takes the credits and the
 * new id in one locked step, and after that fills in the object through completed() and passes it
 * to the published hook. The hooks run without the mutex, so they may call back into the service.
 * addPlayers() depends on the owner recorded by create(), so it accepts just the ids handed out
 * here.
 */
#include "tools/demo-server/ActivityCreateService.h"

#include <memory>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace {

// The activity object of a creation: the multipart form's "json" part, or a plain body holding
// {"json": activity}.
base::Value createdActivityObject(const RecordedRequest& request) {
  // The object may arrive bare, wrapped in a "json" key, or as JSON text inside that key, so it is
  // unwrapped and then parsed a second time if it is still a string. Whatever is not a dictionary
  // in the end comes back as a default Value, which create() answers with "4".
  const RecordedPart* part = request.part("json");
  base::Value sent = base::Json::parse(part ? part->content : request.sentBody());
  if (sent["json"].isPresent()) sent = sent["json"].copy();
  if (sent.isString()) sent = base::Json::parse(sent.stringValue());
  return sent.isDictionary() ? sent : base::Value();
}

}  // namespace

void ActivityCreateService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("POST", "/{uid}/campus/activity", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? create(r) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/campus/activity/{activity}/player", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? addPlayers(r.user, p.at("activity"), r.sentBody()) : DemoReply::statusOnly("403");
  });
}

void ActivityCreateService::installNew(const Route& route, Hooks hooks) {
  auto service = std::make_shared<ActivityCreateService>(std::move(hooks));
  // route is borrowed just for the duration of install(), while each registered handler keeps a
  // shared_ptr to the service. The last route to go therefore destroys it.
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

DemoReply ActivityCreateService::create(const RecordedRequest& request) {
  base::Value activity = createdActivityObject(request);
  if (!activity.isDictionary()) return DemoReply::statusOnly("4");
  // This runs before the charge, so a refused text costs nothing. The match is a plain substring
  // search, and the first word found in name, description, address order is the one reported.
  for (const char* key : {"name", "description", "address"}) {
    const std::string text = activity[key].stringValue();
    for (const char* word : kRefusedWords) {
      if (text.find(word) != std::string::npos) {
        return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "1002"}, {"response", word}})));
      }
    }
  }
  const long long charge = request.queryNumber("credit", 0);
  std::string id;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    long long& spent = spent_[request.user];
    // Comparing with what is left, not with spent + charge, cannot overflow for a huge "credit".
    // With 50000 spent, a charge of 10000 passes and 10001 gets "96". A negative charge is refused
    // because it would add credits.
    if (charge < 0 || charge > kStartCredits - spent) return DemoReply::statusOnly("96");
    spent += charge;
    // The id is taken in the same locked step as the payment, so simultaneous creations get
    // different ids and a refused one uses none up. The owner is recorded before the published
    // hook can make the id known.
    id = std::to_string(nextId_++);
    created_[id].owner = request.user;
  }
  activity = completed(std::move(activity), request, id);
  if (hooks_.published) hooks_.published(activity);
  return DemoReply::ok(base::Value::dictionary({{"info", activity}}));
}

base::Value ActivityCreateService::completed(base::Value activity, const RecordedRequest& request,
                                             const std::string& id) const {
  const std::string now = std::to_string(wallClockMillis());
  // These fields overwrite whatever the client sent, so it cannot choose its own id, owner or
  // times.
  activity.set("id", base::Value(id));
  activity.set("status", "0");
  activity.set("owner_id", base::Value(request.user));
  activity.set("time", base::Value(now));
  activity.set("update_time", base::Value(now));
  // Signed up for through its school's group.
  if (activity["group_id"].stringValue().empty()) activity.set("group_id", activity["school_group_id"]);
  base::Value owner = hooks_.ownerOf ? hooks_.ownerOf(request.user) : base::Value();
  if (!owner.isDictionary()) owner = base::Value::dictionary();
  // Set after the hook's answer, so the owner has the right id even when the hook is absent or
  // does not know the account.
  owner.set("id", base::Value(request.user));
  activity.set("owner", owner);
  if (hooks_.schoolOf) {
    const base::Value school = hooks_.schoolOf(activity);
    // The school just fills gaps: a value the client sent for one of these keys is kept.
    for (const char* key : {"city_id", "province_id", "type_name"})
      if (school[key].isPresent() && activity[key].stringValue().empty()) activity.set(key, school[key]);
  }
  // The theme picture, the multipart form's file.
  for (const RecordedPart& part : request.sentParts()) {
    // The first part that is not "json", has content and gets an address becomes the picture. An
    // empty address moves on to the next part, and without the hook no picture is set.
    if (part.name == "json" || part.content.empty() || !hooks_.storePicture) continue;
    const std::string address = hooks_.storePicture(request.user, part.content);
    if (address.empty()) continue;
    activity.set("logo", base::Value(address));
    activity.set("page_logo", base::Value(address));
    break;
  }
  // What the form's options switched on is what the activity offers: a sign-up (bit 0x8) with
  // its list of the signed-up (0x40). The client never composes the attribute; it sends the
  // option as "enroll_flag".
  if (activity["enroll_flag"].stringValue() == "1") activity.set("attribute", base::Value(kSignUpAttribute));
  // The first element spells out the pair type so that the list's type can be deduced; the others
  // can then be plain braces.
  for (const auto& [key, value] : {std::pair<const char*, const char*>{"disabled", "false"}, {"state", "0"},
                                   {"template", "0"}, {"only_school", "0"}}) {
    if (activity[key].stringValue().empty()) activity.set(key, base::Value(value));
  }
  activity.set("realtimeInfo", base::Value::dictionary({{"user_sum", "0"},
                                                        {"enter_flag", "false"},
                                                        {"disabled", "false"},
                                                        {"player_flag", base::Value(activity["play_flag"].stringValue().empty() ? std::string("0") : activity["play_flag"].stringValue())},
                                                        {"praise_flag", "false"}}));
  return activity;
}

DemoReply ActivityCreateService::addPlayers(const std::string& userId, const std::string& activityId,
                                            const std::string& body) {
  const base::Value ids = base::Json::parse(body)["ids"];
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = created_.find(activityId);
  // Ownership is checked before the list, so a stranger sending a bad list gets "59" rather than
  // "4".
  if (it == created_.end() || it->second.owner != userId) return DemoReply::statusOnly("59");
  if (!ids.isArray() || ids.count() == 0) return DemoReply::statusOnly("4");
  // The new list replaces the earlier one; it is not added to it. The checks above come first, so
  // a refused request leaves the old players in place.
  it->second.players.clear();
  for (std::size_t i = 0; i < ids.count(); ++i) it->second.players.push_back(ids[i].stringValue());
  return DemoReply::statusOnly("0");
}

long long ActivityCreateService::creditsOf(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A find, not operator[], so that asking about an account that has paid nothing adds no entry;
  // it simply has all of kStartCredits.
  auto it = spent_.find(userId);
  return kStartCredits - (it == spent_.end() ? 0 : it->second);
}

std::vector<std::string> ActivityCreateService::playersOf(const std::string& activityId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = created_.find(activityId);
  return it == created_.end() ? std::vector<std::string>() : it->second.players;
}

}  // namespace demo
