/*
 * Both startProgram overloads go through one helper, spawn, which builds the argument vector,
 * fills a pipe when there is input, and calls posix_spawnp with this process's environment.
 * Success means only that the program was started: a detached thread collects its exit status and
 * drops it.
 */
#include "Platform/Base/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "Platform/Base/Logging.h"

extern char** environ;

namespace base {

namespace {

bool spawn(const std::string& program, const std::vector<std::string>& args, const char* what,
           const std::string* input) {
  if (program.empty()) return false;
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // argv points into the strings held by words, so words must stay alive and unchanged until
  // posix_spawnp has returned.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The input waits in a pipe the child reads as its standard input; it fits the pipe's buffer,
  // so it is written whole before the child starts and the write end closed.
  int pipe[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input) {
    if (input->size() > kMaxProgramInput || ::pipe2(pipe, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      TLOG_ERROR("%s: cannot hand over its input", what);
      return false;
    }
    std::size_t done = 0;
    while (done < input->size()) {
      const ssize_t n = ::write(pipe[1], input->data() + done, input->size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(pipe[1]);
    if (done != input->size()) {
      ::close(pipe[0]);
      posix_spawn_file_actions_destroy(&actions);
      TLOG_ERROR("%s: cannot hand over its input", what);
      return false;
    }
    // The duplicate on descriptor 0 does not carry the close-on-exec flag, so it survives into the
    // program.
    posix_spawn_file_actions_adddup2(&actions, pipe[0], 0);
  }
  pid_t pid = 0;
  // The error comes back as the return value, not through errno, hence strerror(rc) below.
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (pipe[0] >= 0) ::close(pipe[0]);
  if (rc != 0) {
    TLOG_ERROR("%s: cannot start %s: %s", what, program.c_str(), std::strerror(rc));
    return false;
  }
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool startProgram(const std::string& program, const std::vector<std::string>& args, const char* what) {
  return spawn(program, args, what, nullptr);
}

bool startProgram(const std::string& program, const std::vector<std::string>& args, const char* what,
                  const std::string& input) {
  // An empty input still makes a pipe, so the program reads end of file at once; with nullptr it
  // inherits this process's standard input instead.
  return spawn(program, args, what, &input);
}

}  // namespace base
