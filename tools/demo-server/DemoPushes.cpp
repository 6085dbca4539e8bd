#include "tools/demo-server/DemoPushes.h"

#include <optional>
#include <utility>

#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/GiftService.h"
#include "tools/demo-server/GroupChatService.h"
#include "tools/demo-server/GroupNoticeService.h"
#include "tools/demo-server/PersonalMessageService.h"

namespace demo {

struct DemoPushes::State {
  DemoServer* server = nullptr;
  std::unique_ptr<PushSender> sender;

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

DemoPushes::DemoPushes(DemoServer& server, PushSender::Options options)
    : server_(server), state_(std::make_shared<State>()) {
  state_->server = &server;
  state_->sender = std::make_unique<PushSender>(std::move(options));
}

DemoPushes::~DemoPushes() = default;

int DemoPushes::sent() const { return state_->sender->sent(); }

bool DemoPushes::start(double ceilingSeconds, std::string* error) {
  if (!state_->sender->connect(ceilingSeconds, error)) return false;
  // The hooks keep the state; the services keep the hooks.
  std::shared_ptr<State> state = state_;
  // Personal messages and friendships are the service's to keep: it hands over what it stored
  // for another user (a message, a friend request or its answer, the friend entry a friendship
  // made) and this pushes it.
  if (PersonalMessageService* messages = server_.personalMessages()) {
    messages->setPushHook([state](const std::string& from, const std::string& to, const std::string& kind,
                                  const base::Value& payload) { state->pushTo(from, to, kind, payload); });
  }
  // Group notices (a request to join a group, ...) are the notice service's to keep; each is
  // pushed to the user it is for, from the user it is about.
  if (GroupNoticeService* notices = server_.groupNotices()) {
    notices->setPushHook([state](const std::string& userId, const base::Value& notice) {
      state->pushTo(notice["user_id"].stringValue(), userId, "nt", notice);
    });
  }
  // A gift is the gift service's to keep; its notice goes to the recipient, from the giver.
  if (GiftService* gifts = server_.gifts()) {
    gifts->setPushHook([state](const std::string& userId, const base::Value& notice) {
      state->pushTo(notice["user_id"].stringValue(), userId, "nt", notice);
    });
  }
  // A group chat line (a theater channel's too) goes to the group's other members as a space
  // message ("ms"), which the app turns into the pushed group message.
  if (GroupChatService* chat = server_.groupChat()) {
    chat->setPushHook([state](const std::string& from, const std::vector<std::string>& members, const base::Value& line) {
      for (const std::string& member : members) state->pushTo(from, member, "ms", line);
    });
  }
  return true;
}

}  // namespace demo
