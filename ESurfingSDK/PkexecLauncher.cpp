#include "ESurfingSDK/PkexecLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"

extern char** environ;

PkexecLauncher::PkexecLauncher(std::string pkexec, std::string launcher)
    : pkexec_(std::move(pkexec)), launcher_(std::move(launcher)) {}

bool PkexecLauncher::dial(const std::string& name, const std::string& password) {
  return run({"dial", name}, password + "\n") == 0;
}

void PkexecLauncher::hangup() { run({"hangup"}, ""); }

int PkexecLauncher::run(const std::vector<std::string>& verb, const std::string& input) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  // The input is a line, far below a pipe's buffer: written whole before the start, so the
  // write can neither block nor meet a reader that has gone.
  const bool written = input.size() < 4096 && base::FileUtil::writeAll(fds[1], input);
  ::close(fds[1]);
  if (!written) {
    ::close(fds[0]);
    return -1;
  }
  std::vector<std::string> words{pkexec_, launcher_};
  words.insert(words.end(), verb.begin(), verb.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, pkexec_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    TLOG_ERROR("broadband launcher: cannot start %s: %s", pkexec_.c_str(), std::strerror(rc));
    return -1;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (!WIFEXITED(status)) return -1;
  if (WEXITSTATUS(status) != 0) TLOG_WARN("broadband launcher %s: exit %d", verb[0].c_str(), WEXITSTATUS(status));
  return WEXITSTATUS(status);
}
