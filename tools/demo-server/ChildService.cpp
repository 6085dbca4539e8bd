/*
 * Launches programs as child processes and tracks them by pid from fork to reaping. Both
 * ChildService::start() and runAllToEnd() go through spawn(); start() then polls the port until it
 * connects, the child ends or the deadline passes, while runAllToEnd() blocks until its children
 * have ended. A positive pid_ means a child that has not been reaped yet, so each path that reaps
 * it sets pid_ back to -1. Deadlines use the steady clock, which changes to the wall time do not
 * move.
 */
#include "tools/demo-server/ChildService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>


extern char** environ;

namespace demo {

namespace {

// Real seconds: a test's virtual clock does not move while a server starts.
double realSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

sockaddr_in loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

// Forks and execs `argv` with its output appended to `logPath`. In the child only calls that
// are safe after a fork of a threaded process run: everything is prepared before. With
// `dieWithParent` the child gets SIGKILL once the starting thread ends.
pid_t spawn(const std::vector<std::string>& argv, const std::string& logPath, bool dieWithParent,
            std::string* error) {
  std::vector<char*> args;
  // These pointers borrow the strings of `argv`, which must stay unchanged until execve has run in
  // the child; execve needs the closing null.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Close-on-exec drops this descriptor in the new program, while the dup2 copies on 1 and 2 do
  // not inherit the flag and stay open.
  const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (log < 0) {
    *error = logPath + ": " + std::strerror(errno);
    return -1;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (dieWithParent) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);  // the parent ended before the line above
    }
    // A blocked mask and ignored signals survive exec, so without this reset the program could
    // start deaf to the SIGTERM that endChild() sends.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
    const int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, 0);
    ::dup2(log, 1);
    ::dup2(log, 2);
    ::execve(args[0], args.data(), environ);
    ::_exit(127);
  }
  // Saved first because close() may overwrite errno.
  const int forkError = errno;
  ::close(log);
  if (pid < 0) *error = std::string("fork: ") + std::strerror(forkError);
  return pid;
}

}  // namespace

int freeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in addr = loopback(0);
  socklen_t len = sizeof addr;
  int port = 0;
  // Binding port 0 makes the kernel pick a free port, which getsockname then reads back; 0 is
  // returned on failure.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  ::close(fd);
  return port;
}

bool loopbackPortAnswers(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in addr = loopback(port);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

std::string findProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // `<=` lets a trailing empty element count as the current directory: "/bin:" has size 5, so
  // start 5 still runs once with dir ".".
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    const std::string candidate = dir + "/" + name;
    struct stat st {};
    // Directories can pass the X_OK check too, hence the regular file test.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return "";
}

bool runAllToEnd(const std::vector<std::vector<std::string>>& commands, const std::string& logPath) {
  std::vector<pid_t> pids;
  bool ok = true;
  for (const auto& argv : commands) {
    std::string error;
    const pid_t pid = spawn(argv, logPath, true, &error);
    if (pid < 0) ok = false;
    else pids.push_back(pid);
  }
  for (const pid_t pid : pids) {
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    // A failed exec shows up here as exit code 127; the wait comes before this line, so every
    // child is reaped even after a failure.
    ok = ok && r == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok;
}

ChildService::~ChildService() { stop(); }

bool ChildService::start(const std::vector<std::string>& argv, const std::string& logPath,
                         int readyPort, double ceilingSeconds, std::string* error) {
  if (pid_ > 0) return true;
  pid_ = spawn(argv, logPath, true, error);
  if (pid_ < 0) return false;
  const double deadline = realSeconds() + ceilingSeconds;
  while (!loopbackPortAnswers(readyPort)) {
    int status = 0;
    // This wait already reaped the child, so pid_ is cleared lest stop() signal a pid the kernel
    // has reused.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      *error = argv[0] + " ended before it listened (see " + logPath + ")";
      return false;
    }
    if (realSeconds() > deadline) {
      stop();
      *error = argv[0] + " did not listen in time (see " + logPath + ")";
      return false;
    }
    ::usleep(20000);
  }
  return true;
}

void endChild(pid_t pid) {
  ::kill(pid, SIGTERM);
  constexpr double kStopSeconds = 10;
  const double deadline = realSeconds() + kStopSeconds;
  bool ended = false;
  while (!ended && realSeconds() < deadline) {
    const pid_t r = ::waitpid(pid, nullptr, WNOHANG);
    // An error other than EINTR, such as ECHILD, means there is nothing left to wait for.
    ended = r == pid || (r < 0 && errno != EINTR);
    if (!ended) ::usleep(5000);
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
}

void ChildService::stop() {
  // kill() with 0 or -1 would reach a whole group of processes, not one child.
  if (pid_ <= 0) return;
  endChild(pid_);
  pid_ = -1;
}

}  // namespace demo
