// A child process for tests that start programs (the app, an X server): started with
// posix_spawn, its output to a log file, reaped when it ends, killed and reaped when it is still
// running at the end. Include from test files only.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Testing/WaitCeiling.h"

extern char** environ;

namespace testsupport {

// Waits for `ready` (checked every few milliseconds) up to a real-time ceiling.
inline bool waitFor(double ceilingSeconds, const std::function<bool()>& ready) {
  const double deadline = base::Clock::monotonic() + base::test::waitCeiling(ceilingSeconds);
  while (!ready()) {
    if (base::Clock::monotonic() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The bytes of a /proc file, empty when the process is gone. A process can end between the open
// and the read, and then read() fails with ESRCH; a stream would throw on that, so plain reads.
inline std::string readProcFile(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return bytes;
}

// Whether a process has ended (gone, or a zombie nobody has reaped yet).
inline bool processEnded(const std::string& pid) {
  const std::string stat = readProcFile("/proc/" + pid + "/stat");
  const auto paren = stat.rfind(')');
  return stat.empty() || (paren != std::string::npos && stat.compare(paren, 3, ") Z") == 0);
}

// Processes alive (not zombies) whose command line mentions `text`.
inline std::vector<std::string> processesMentioning(const std::string& text) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string pid = entry.path().filename();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string cmdline = readProcFile(entry.path() / "cmdline");
    if (cmdline.find(text) == std::string::npos) continue;
    if (processEnded(pid)) continue;
    for (char& c : cmdline) c = c == '\0' ? ' ' : c;
    found.push_back(pid + ": " + cmdline);
  }
  return found;
}

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `argv` with `extraEnv` added, stdout and stderr to `logPath` ("" keeps them), and
  // `passFd` as the child's fd 3 when not -1.
  bool start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
             const std::string& logPath = "", int passFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!logPath.empty()) {
      posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The extra variables replace inherited ones of the same name.
    std::vector<std::string> envText = extraEnv;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      std::string name = entry.substr(0, entry.find('=') + 1);
      bool replaced = false;
      for (const auto& extra : extraEnv) replaced = replaced || extra.rfind(name, 0) == 0;
      if (!replaced) envText.push_back(entry);
    }
    std::vector<char*> env;
    for (auto& e : envText) env.push_back(e.data());
    env.push_back(nullptr);
    int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = -1;
    return rc == 0;
  }

  // The exit status once the child has ended within the ceiling; -1 otherwise.
  int waitForExit(double ceilingSeconds) {
    if (pid_ <= 0) return -1;
    int status = 0;
    bool ended = waitFor(ceilingSeconds, [&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
    if (!ended) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  pid_t pid() const { return pid_; }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace testsupport
