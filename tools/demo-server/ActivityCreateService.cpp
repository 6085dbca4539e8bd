#include "tools/demo-server/ActivityCreateService.h"

#include <memory>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace demo {

namespace {

// The activity object of a creation: the multipart form's "json" part, or a plain body holding
// {"json": activity}.
base::Value createdActivityObject(const RecordedRequest& request) {
  const RecordedPart* part = request.part("json");
  base::Value sent = base::Json::parse(part ? part->content : request.body);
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
    return p.at("uid") == r.user ? addPlayers(r.user, p.at("activity"), r.body) : DemoReply::statusOnly("403");
  });
}

void ActivityCreateService::installNew(const Route& route) {
  auto service = std::make_shared<ActivityCreateService>();
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

DemoReply ActivityCreateService::create(const RecordedRequest& request) {
  base::Value activity = createdActivityObject(request);
  if (!activity.isDictionary()) return DemoReply::statusOnly("4");
  for (const char* key : {"name", "description", "address"}) {
    const std::string text = activity[key].stringValue();
    for (const char* word : kRefusedWords) {
      if (text.find(word) != std::string::npos) {
        return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "1002"}, {"response", word}})));
      }
    }
  }
  const long long charge = request.queryNumber("credit", 0);
  std::lock_guard<std::mutex> lock(mutex_);
  long long& spent = spent_[request.user];
  if (charge < 0 || charge > kStartCredits - spent) return DemoReply::statusOnly("96");
  spent += charge;
  const std::string id = std::to_string(nextId_++);
  created_[id].owner = request.user;
  activity.set("id", base::Value(id));
  activity.set("status", "0");
  activity.set("owner_id", base::Value(request.user));
  return DemoReply::ok(base::Value::dictionary({{"info", activity}}));
}

DemoReply ActivityCreateService::addPlayers(const std::string& userId, const std::string& activityId,
                                            const std::string& body) {
  const base::Value ids = base::Json::parse(body)["ids"];
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = created_.find(activityId);
  if (it == created_.end() || it->second.owner != userId) return DemoReply::statusOnly("59");
  if (!ids.isArray() || ids.count() == 0) return DemoReply::statusOnly("4");
  it->second.players.clear();
  for (std::size_t i = 0; i < ids.count(); ++i) it->second.players.push_back(ids[i].stringValue());
  return DemoReply::statusOnly("0");
}

long long ActivityCreateService::creditsOf(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = spent_.find(userId);
  return kStartCredits - (it == spent_.end() ? 0 : it->second);
}

std::vector<std::string> ActivityCreateService::playersOf(const std::string& activityId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = created_.find(activityId);
  return it == created_.end() ? std::vector<std::string>() : it->second.players;
}

}  // namespace demo
