// demo::TurnServer: the STUN/TURN server of the demo and of tests (the ICE of push-to-talk), a
// coturn on a free loopback port (UDP and TCP) with its own folder, one long-term TURN user
// made for the run, relays on loopback, no TLS.
//
//   demo::TurnServer turn(runDir + "/coturn");
//   if (!turn.start(&error)) ...               // error names a missing turnserver
//   ... stun/turn at 127.0.0.1:turn.port(), realm kRealm, turn.user() / turn.password()
//
// It ends with its owner (demo::ChildService).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tools/demo-server/ChildService.h"

namespace demo {

class TurnServer {
 public:
  static constexpr const char* kRealm = "tabrin";
  static constexpr const char* kUser = "push2talk";

  explicit TurnServer(std::string dir);
  ~TurnServer();

  // Whether turnserver is installed (scripts/install-deps installs coturn).
  static bool available();

  bool start(std::string* error);
  void stop();
  bool running() const { return process_.running(); }

  int port() const { return port_; }
  std::string user() const { return kUser; }
  // Made at random for the run.
  const std::string& password() const { return password_; }
  // The server's process id while it runs (tests read its command line).
  pid_t pid() const { return process_.pid(); }

 private:
  // `lines` into a new file of mode 0600 at `path` (an old one replaced).
  static bool writeOwnerOnly(const std::string& path, const std::vector<std::string>& lines);
  std::string dir_;
  int port_ = 0;
  std::string password_;
  ChildService process_;
};

}  // namespace demo
