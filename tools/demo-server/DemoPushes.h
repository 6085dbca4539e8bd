// demo::DemoPushes: the demo server's writes that reach another sample account as a push. With
// a push server (demo::ProsodyServer) it logs the service account in (demo::PushSender) and
// pushes to the account a write is for:
//
//   personal messages and friendships   what demo::PersonalMessageService stores for another
//                                         user, through its push hook: "pm" with the message
//                                         to its receiver ("/<id>/pm"); a friend request
//                                         ("/<id>/friend/campus/<friend>") as "pm" with content
//                                         kind 4 to the friend; the answer (the same request
//                                         back, or the friend-state write) as "pm" of kind 5 to
//                                         the asker and an "fr" friend record to each
//   POST "/<id>/enterprise/1/group/<group>/request"
//                                         a route of its own (matched before the fixtures): a
//                                         request to join a group of fixtures/accounts.json
//                                         ("groups"): an "nt" notice of type 11 to its owner
//
// Without a push server the service still stores everything; a write about nobody of the demo,
// or to oneself, pushes nothing. A user who is not online misses the push (the app fetches the
// lists at its next login).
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
  // `fixturesDir` "" is the fixtures folder of the source tree (as the server's).
  DemoPushes(DemoServer& server, PushSender::Options options, std::string fixturesDir = "");
  ~DemoPushes();
  DemoPushes(const DemoPushes&) = delete;
  DemoPushes& operator=(const DemoPushes&) = delete;

  // Logs the service account in (real seconds up to `ceilingSeconds`), then adds the routes.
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
