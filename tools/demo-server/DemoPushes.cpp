#include "tools/demo-server/DemoPushes.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DemoServer.h"

#ifndef TABRIN_DEMO_FIXTURES
#define TABRIN_DEMO_FIXTURES "tools/demo-server/fixtures"
#endif

namespace demo {

namespace {

// The content kinds of personal messages that carry a friend request and its answer.
constexpr int kFriendRequestContent = 4;
constexpr int kFriendRequestAcceptedContent = 5;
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
  std::mutex mutex;
  // Friend requests waiting for their answer (from, to) and the friendships made.
  std::set<std::pair<std::string, std::string>> friendRequests;
  std::set<std::pair<std::string, std::string>> friendships;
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
  // A personal message as the receiver's list and push carry it, from `from`.
  base::Value personalMessage(const std::string& from, const base::Value& content, int type) const {
    const auto sender = account(from);
    return base::Value::dictionary({{"message", base::Crypto::uuidString()},
                                    {"enterprise_id", "1"},
                                    {"other", from},
                                    {"dir", false},
                                    {"read", false},
                                    {"message_type", type},
                                    {"time", nowMillis()},
                                    {"content", content},
                                    {"entity", base::Value::dictionary({{"name", sender ? sender->name : ""},
                                                                        {"avatar", ""}})}});
  }
  static base::Value friendRecord(const DemoServer::Account& friendAccount) {
    return base::Value::dictionary({{"id", "f" + friendAccount.userId},
                                    {"friend", friendAccount.userId},
                                    {"name", friendAccount.name},
                                    {"mobile", friendAccount.mobile},
                                    {"avatar", ""},
                                    {"fstate", "2"},
                                    {"ustate", "2"}});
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
  // A message to its receivers: {"content": [...], "receivers": [ids], "type": kind}.
  server_.addRoute(Host::Api, "POST", "/{uid}/pm", [state](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return statusReply("403");
    const base::Value body = base::Json::parse(r.body);
    if (!body["content"].isArray() || !body["receivers"].isArray()) return statusReply("6");
    const base::Value message = state->personalMessage(r.user, body["content"], body["type"].intValue());
    for (const auto& receiver : *body["receivers"].arrayRef()) state->pushTo(r.user, receiver.stringValue(), "pm", message);
    return DemoReply::json(base::Json::write(
        base::Value::dictionary({{"status", "0"}, {"id", message["message"]}, {"time", message["time"]}})));
  });
  // A friend request; the same request back from the one asked is the answer: both become
  // friends and each hears of the other.
  server_.addRoute(Host::Api, "POST", "/{uid}/friend/campus/{friend}", [state](const RecordedRequest& r,
                                                                              const Params& p) {
    const std::string from = r.user;
    const std::string to = p.at("friend");
    if (p.at("uid") != from) return statusReply("403");
    const auto asked = state->account(to);
    const auto asking = state->account(from);
    if (!asked || !asking || to == from) return statusReply("0");  // nobody of the demo to tell
    const auto pair = std::make_pair(std::min(from, to), std::max(from, to));
    bool answer = false;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      if (state->friendships.count(pair)) return statusReply("0");  // friends already
      answer = state->friendRequests.erase({to, from}) > 0;
      if (answer) {
        state->friendships.insert(pair);
      } else {
        state->friendRequests.insert({from, to});
      }
    }
    auto item = [](int kind, const char* text) {
      return base::Value::array({base::Value::dictionary({{"type", kind}, {"message", text}})});
    };
    if (answer) {
      state->pushTo(from, to, "pm", state->personalMessage(from, item(kFriendRequestAcceptedContent, "我们已经是好友了"), 0));
      state->pushTo(from, to, "fr", State::friendRecord(*asking));
      state->pushTo(to, from, "fr", State::friendRecord(*asked));
    } else {
      state->pushTo(from, to, "pm", state->personalMessage(from, item(kFriendRequestContent, "请求加你为好友"), 0));
    }
    return statusReply("0");
  });
  // A request to join a group: a group notice to the group's owner.
  server_.addRoute(Host::Api, "POST", "/{uid}/enterprise/1/group/{group}/request", [state](const RecordedRequest& r,
                                                                                         const Params& p) {
    if (p.at("uid") != r.user) return statusReply("403");
    const auto group = state->groups.find(p.at("group"));
    const auto asking = state->account(r.user);
    if (group == state->groups.end() || !asking) return statusReply("0");
    const base::Value notice = base::Value::dictionary(
        {{"id", base::Crypto::uuidString()},
         {"type", kGroupJoinRequestNotice},
         {"user_id", r.user},
         {"name", asking->name},
         {"avatar", ""},
         {"time", nowMillis()},
         {"read", false},
         {"message", base::Json::parse(r.body)["message"]},
         {"object_data", base::Json::write(base::Value::dictionary({{"id", group->first}, {"name", group->second.name}}))}});
    state->pushTo(r.user, group->second.owner, "nt", notice);
    return statusReply("0");
  });
  return true;
}

}  // namespace demo
