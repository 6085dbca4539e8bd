// demo::DemoServerProcess: the demo server run as a child process of the program, so that the
// program itself links none of the server's libraries (the HTTP server, its TLS and
// compression) and loads none of them at start.
//
// The child is the demo-server program started with "--port 0 --http-port 0 --cert-dir DIR
// --services-dir DIR2 --announce-fd 3": it starts the push server (Prosody) and the STUN/TURN
// server (coturn) of the run in DIR2, and once everything listens it writes one line of JSON to
// fd 3 (the pipe read here) naming its API base, download base, the authority's certificate
// file, the sample accounts, the push server and the STUN/TURN server ("push" and "turn" are
// absent when their program is not installed), and from then on it ends with the process that
// started it (killed or not), and its servers with it. stop() (and the destructor) ends it with
// SIGTERM and reaps it.
//
//   {"api":"https://127.0.0.1:P","downloads":"http://127.0.0.1:Q","trust":"DIR/ca.pem",
//    "accounts":[{"userId":"20001","mobile":"...","password":"...","name":"..."}, ...],
//    "push":{"host":"127.0.0.1","port":X,"sender":"push@tabrin"},
//    "turn":{"host":"127.0.0.1","port":T,"realm":"tabrin","user":"push2talk","password":"..."}}
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tools/demo-server/DemoServer.h"

namespace demo {

class DemoServerProcess {
 public:
  // What the child announces once it listens.
  struct Announcement {
    std::string apiBase;
    std::string downloadBase;
    std::string caCertPath;
    std::vector<DemoServer::Account> accounts;
    // The push server (port 0: none) and the account whose pushes the app takes.
    std::string pushHost;
    int pushPort = 0;
    std::string pushSender;
    // The STUN/TURN server (port 0: none) and its long-term user.
    std::string turnHost;
    int turnPort = 0;
    std::string turnRealm;
    std::string turnUser;
    std::string turnPassword;
    // The carrier hall's certificate (DER) the app encrypts its hall parameter with ("": none).
    std::string carrierCertPath;
    // The map service's key for clients ("": none) and the sample campus where the device
    // stands when no location service answers (decimal degrees as text; "": none).
    std::string mapKey;
    std::string sampleLatitude;
    std::string sampleLongitude;
  };

  DemoServerProcess() = default;
  ~DemoServerProcess();
  DemoServerProcess(const DemoServerProcess&) = delete;
  DemoServerProcess& operator=(const DemoServerProcess&) = delete;

  // The demo-server program beside this process's own executable.
  static std::string programBesideExecutable();

  // For the next start(): the child keeps what users change in `file` between runs ("": keeps
  // nothing); `reset` makes it forget what the file held.
  void setState(std::string file, bool reset) {
    stateFile_ = std::move(file);
    resetState_ = reset;
  }
  // Starts `program` on free loopback ports, its certificates written into `certDir`, its push
  // and STUN/TURN servers' folders under `servicesDir` ("": no such servers); returns at once
  // (the server starts while the caller goes on). False with *error when it could not be
  // started.
  bool start(const std::string& program, const std::string& certDir, const std::string& servicesDir,
             std::string* error);
  // Waits up to `ceilingSeconds` for the announcement. False with *error when the child ended,
  // said something else or said nothing in time (the child is then stopped).
  bool waitUntilListening(double ceilingSeconds, std::string* error);
  // SIGTERM, then waits for the child to end (SIGKILL after a few seconds). Idempotent.
  void stop();

  pid_t pid() const { return pid_; }
  const Announcement& announcement() const { return announcement_; }

  // The announcement's line (no line break) and its reading; false when `line` is not one.
  static std::string writeAnnouncement(const Announcement& announcement);
  static bool readAnnouncement(const std::string& line, Announcement* out);

  // A demo environment that other programs join (a second client of the same servers): the
  // announcement of the running child `pid`, written to `path` (owner-only: it holds the
  // sample passwords) in place; read back only while that process is alive.
  static bool writeEnvironment(const std::string& path, const Announcement& announcement, pid_t pid);
  static bool readEnvironment(const std::string& path, Announcement* out);

 private:
  std::string stateFile_;
  bool resetState_ = false;
  pid_t pid_ = -1;
  int readFd_ = -1;
  Announcement announcement_;
};

}  // namespace demo
