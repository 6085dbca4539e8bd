#include "tools/demo-server/DemoPushes.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <utility>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/PersonalMessageService.h"

#ifndef TABRIN_DEMO_FIXTURES
#define TABRIN_DEMO_FIXTURES "tools/demo-server/fixtures"
#endif

namespace demo {

namespace {

// The group notice of a request to join.
constexpr int kGroupJoinRequestNotice = 11;

DemoReply statusReply(const std::string& code) {
  return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", code}})));
}

std::string nowMillis() { return std::to_string(static_cast<long long>(std::time(nullptr)) * 1000); }

}  // namespace

struct DemoPushes::State {
  DemoServer* server = nullptr;
  std::unique_ptr<PushSender> sender;
  struct Group {
    std::string name;
    std::string owner;
  };
  std::map<std::string, Group> groups;  // group id -> group

  std::optional<DemoServer::Account> account(const std::string& userId) const {
    for (const auto& a : server->accounts())
      if (a.userId == userId) return a;
    return std::nullopt;
  }
  // A push to `userId` when it is another sample account than `from`.
  void pushTo(const std::string& from, const std::string& userId, const std::string& kind,
              const base::Value& payload) {
    if (userId != from && account(userId)) sender->push(userId, kind, payload);
  }
};

DemoPushes::DemoPushes(DemoServer& server, PushSender::Options options, std::string fixturesDir)
    : server_(server), state_(std::make_shared<State>()) {
  state_->server = &server;
  state_->sender = std::make_unique<PushSender>(std::move(options));
  if (fixturesDir.empty()) fixturesDir = TABRIN_DEMO_FIXTURES;
  const auto text = base::FileUtil::readText(fixturesDir + "/accounts.json");
  const base::Value fixtures = text ? base::Json::parse(*text) : base::Value();
  if (auto list = fixtures["groups"].arrayRef()) {
    for (const auto& g : *list) state_->groups[g["id"].stringValue()] = {g["name"].stringValue(), g["owner"].stringValue()};
  }
}

DemoPushes::~DemoPushes() = default;

int DemoPushes::sent() const { return state_->sender->sent(); }

bool DemoPushes::start(double ceilingSeconds, std::string* error) {
  if (!state_->sender->connect(ceilingSeconds, error)) return false;
  using Host = DemoServer::Host;
  using Params = DemoServer::Params;
  // The routes keep the state; the server keeps the routes.
  std::shared_ptr<State> state = state_;
  // Personal messages and friendships are the service's to keep: it hands over what it stored
  // for another user (a message, a friend request or its answer, the friend entry a friendship
  // made) and this pushes it.
  if (PersonalMessageService* messages = server_.personalMessages()) {
    messages->setPushHook([state](const std::string& from, const std::string& to, const std::string& kind,
                                  const base::Value& payload) { state->pushTo(from, to, kind, payload); });
  }
  // A request to join a group: a group notice to the group's owner.
  // The server owns the route, so it may hold the server.
  server_.addRoute(Host::Api, "POST", "/{uid}/enterprise/1/group/{group}/request",
                   [state, server = &server_](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return statusReply("403");
    const auto group = state->groups.find(p.at("group"));
    const auto asking = state->account(r.user);
    if (group == state->groups.end() || !asking) return statusReply("0");
    const base::Value notice = base::Value::dictionary(
        {{"id", base::Crypto::uuidString()},
         {"type", kGroupJoinRequestNotice},
         {"user_id", r.user},
         {"name", asking->name},
         {"user_name", asking->name},  // the key the app's notice record reads
         {"avatar", ""},
         {"time", nowMillis()},
         {"read", false},
         {"message", base::Json::parse(r.body)["message"]},
         {"object_data", base::Json::write(base::Value::dictionary({{"id", group->first}, {"name", group->second.name}}))}});
    if (r.user != group->second.owner) server->addGroupNotice(group->second.owner, notice);
    state->pushTo(r.user, group->second.owner, "nt", notice);
    return statusReply("0");
  });
  return true;
}

}  // namespace demo
