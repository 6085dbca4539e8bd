// demo::ProsodyServer: the push server of the demo and of tests, a Prosody on a free loopback
// port with its own folder (config made for the run, data, log) and the accounts registered
// with prosodyctl before it starts.
//
//   demo::ProsodyServer prosody(runDir + "/prosody");
//   prosody.addAccount("20001", password);     // before start()
//   if (!prosody.start(&error)) ...            // error names a missing prosody
//   ... "127.0.0.1", prosody.port(), JIDs "<user>@tabrin"
//
// Plain-text login without TLS is allowed: it listens on 127.0.0.1 only and serves the demo
// and tests; the app takes that leave only for a loopback push host. The server ends with its
// owner (demo::ChildService); start() after stop() starts it again on the same port and data.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/demo-server/ChildService.h"

namespace demo {

class ProsodyServer {
 public:
  static constexpr const char* kDomain = "tabrin";
  // What a client may send for another: stanzas up to this size (a larger one ends the
  // sender's stream), nested up to this depth (a deeper one is dropped, the sender's stream
  // kept). The app's own guard takes 64 levels and 1 MB.
  static constexpr int kMaxStanzaBytes = 256 * 1024;
  static constexpr int kMaxStanzaDepth = 32;

  explicit ProsodyServer(std::string dir);
  ~ProsodyServer();

  // Whether prosody and prosodyctl are installed (scripts/install-deps installs them).
  static bool available();

  // An account registered at the next start() (and at once when already running).
  void addAccount(const std::string& user, const std::string& password);
  // Writes the config, registers the accounts not yet registered and starts the server; true
  // once its port answers. False with *error otherwise.
  bool start(std::string* error);
  void stop();
  bool running() const { return process_.running(); }

  int port() const { return port_; }
  const std::string& dir() const { return dir_; }
  std::string configPath() const { return dir_ + "/prosody.cfg.lua"; }
  std::string logPath() const { return dir_ + "/prosody.log"; }

 private:
  bool writeConfig(std::string* error);
  bool registerPending(std::string* error);

  std::string dir_;
  int port_ = 0;
  bool configured_ = false;
  std::vector<std::pair<std::string, std::string>> pending_;
  ChildService process_;
};

}  // namespace demo
