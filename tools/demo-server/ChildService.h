// demo::ChildService: an outside server program (Prosody, coturn) run as a child of this
// process for the demo and for tests, on loopback.
//
//   demo::ChildService service;
//   if (!service.start({"/usr/bin/prosody", "--config", cfg, "-F"}, dir + "/stdout.txt", port,
//                      60, &error)) ...
//
// The program is started with its output appended to a log file and counts as ready once its
// TCP port on 127.0.0.1 answers. It ends with its owner however the owner ends: stop() (and the
// destructor) sends SIGTERM and reaps it, and the kernel kills it (SIGKILL) when the thread that
// started it ends, so a killed owner leaves no server behind holding its ports. Start it from a
// thread that lives as long as the service (the main thread).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace demo {

// A TCP port on 127.0.0.1 that nothing listens on right now.
int freeLoopbackPort();
// Whether something accepts TCP connections on 127.0.0.1:`port`.
bool loopbackPortAnswers(int port);
// The path of `name` on PATH, "" when it is not there.
std::string findProgram(const std::string& name);
// Ends the child `pid`: SIGTERM, then waits for its end (real seconds; SIGKILL after 10) and
// reaps it.
void endChild(pid_t pid);
// Runs the commands (argv[0] a path) side by side to their ends, their output appended to
// `logPath`; true when every one exited 0.
bool runAllToEnd(const std::vector<std::vector<std::string>>& commands, const std::string& logPath);

class ChildService {
 public:
  ChildService() = default;
  ~ChildService();
  ChildService(const ChildService&) = delete;
  ChildService& operator=(const ChildService&) = delete;

  // Starts `argv` and waits up to `ceilingSeconds` until `readyPort` answers. False with
  // *error when it could not start, ended, or did not answer in time (it is then stopped).
  bool start(const std::vector<std::string>& argv, const std::string& logPath, int readyPort,
             double ceilingSeconds, std::string* error);
  // SIGTERM, then waits for the end (SIGKILL after a few seconds). Idempotent.
  void stop();
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

}  // namespace demo
