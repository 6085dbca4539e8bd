// demo::DemoPushes: the demo server's writes that reach another sample account as a push. With
// a push server (demo::ProsodyServer) it logs the service account in (demo::PushSender) and
// pushes to the account a write is for:
//
//   personal messages and friendships   what demo::PersonalMessageService stores for another
//                                         user, through its push hook: "pm" with the message
//                                         to its receiver ("/<id>/pm"); a friend request
//                                         ("/<id>/friend/campus/<friend>") as an "fr" friend
//                                         record to each, then "pm" with content kind 4 to the
//                                         friend; the answer (the same request back, or the
//                                         friend-state write) as "pm" of kind 5 to the asker
//                                         and an "fr" friend record to each; a refusal as an
//                                         "fr" record to each
//   group notices                       each notice demo::GroupNoticeService keeps for a user
//                                         (a request to join the user's group, ...), through
//                                         its push hook: "nt" with the notice, from its sender
//   group chat lines                    each line demo::GroupChatService stores (a sample
//                                         group's or a theater channel's), through its push
//                                         hook: "ms" with the line to each other member
//   gifts and festival items            each gift received (a notice of type 9, from the
//                                         giver), each festival item opened in the credits
//                                         service (type 105, to the opener) and the picture
//                                         piece a sign-in chest brings (type 121, to the
//                                         opener), through the gift service's push hook: "nt"
//                                         with the notice
//
// Without a push server the service still stores everything; a write about nobody of the demo,
// or to oneself, pushes nothing. A push to a user who is not online comes at the user's next
// login (Prosody keeps it), as the lists the app fetches then also hold what was written.
//
//   demo::DemoPushes pushes(server, {"127.0.0.1", prosody.port(), "push", password});
//   if (!pushes.start(60, &error)) ...   // after server.start()
#pragma once

#include <memory>
#include <string>

#include "tools/demo-server/PushSender.h"

namespace demo {

class DemoServer;

class DemoPushes {
 public:
  DemoPushes(DemoServer& server, PushSender::Options options);
  ~DemoPushes();
  DemoPushes(const DemoPushes&) = delete;
  DemoPushes& operator=(const DemoPushes&) = delete;

  // Logs the service account in (real seconds up to `ceilingSeconds`), then installs the hooks.
  // Main thread.
  bool start(double ceilingSeconds, std::string* error);
  // The pushes sent so far.
  int sent() const;

  struct State;

 private:
  DemoServer& server_;
  std::shared_ptr<State> state_;
};

}  // namespace demo
