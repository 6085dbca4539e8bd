// demo::DemoServerProcess: the demo server run as a child process of the program, so that the
// program itself links none of the server's libraries (the HTTP server, its TLS and
// compression) and loads none of them at start.
//
// The child is the demo-server program started with "--port 0 --http-port 0 --cert-dir DIR
// --announce-fd 3": once both hosts listen it writes one line of JSON to fd 3 (the pipe read
// here) naming its API base, download base, the authority's certificate file and the sample
// accounts, and from then on it ends with the process that started it (killed or not). stop()
// (and the destructor) ends it with SIGTERM and reaps it.
//
//   {"api":"https://127.0.0.1:P","downloads":"http://127.0.0.1:Q","trust":"DIR/ca.pem",
//    "accounts":[{"userId":"20001","mobile":"...","password":"...","name":"..."}, ...]}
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
  };

  DemoServerProcess() = default;
  ~DemoServerProcess();
  DemoServerProcess(const DemoServerProcess&) = delete;
  DemoServerProcess& operator=(const DemoServerProcess&) = delete;

  // The demo-server program beside this process's own executable.
  static std::string programBesideExecutable();

  // Starts `program` on free loopback ports, its certificates written into `certDir`; returns
  // at once (the server starts while the caller goes on). False with *error when it could not
  // be started.
  bool start(const std::string& program, const std::string& certDir, std::string* error);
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

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
  Announcement announcement_;
};

}  // namespace demo
