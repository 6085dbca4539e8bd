#include "Platform/Desktop/URLHandoff.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Kit/Application.h"
#include "Platform/Net/Url.h"

namespace ui {

namespace {

constexpr const char* kAccepted = "accepted\n";
constexpr const char* kRefused = "refused\n";
// A sender has this long to deliver its message: one slow or stuck sender must not keep the
// listener (which serves one at a time) from the next.
constexpr double kReadSeconds = 5;
// How long the listener waits for the main thread to have run the hand-off; a busy app still
// runs it later, the sender only hears no answer.
constexpr double kAnswerSeconds = 30;
// At most this much of an oversize message is read (and dropped) after its refusal.
constexpr std::size_t kMaxDrainBytes = 1 << 20;

bool isSourceByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

bool fillAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof(*address));
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(address->sun_path)) return false;
  std::memcpy(address->sun_path, path.data(), path.size());
  return true;
}

// Real time, whatever the app's clock (tests run the app's clock virtually): these bound how
// long a peer may take.
using Deadline = std::chrono::steady_clock::time_point;
Deadline deadlineIn(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// Waits until `fd` is readable or `deadline` has passed (or `extraFd`, when given, is
// readable); false on the latter two.
bool waitReadable(int fd, int extraFd, Deadline deadline) {
  while (true) {
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd fds[2] = {{fd, POLLIN, 0}, {extraFd, POLLIN, 0}};
    const int n = ::poll(fds, extraFd >= 0 ? 2 : 1, static_cast<int>(left * 1000) + 1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (extraFd >= 0 && (fds[1].revents & POLLIN)) return false;
    if (fds[0].revents != 0) return true;
  }
}

// Reads until the peer ends its side, at most `limit` + 1 bytes; false when the read failed or
// timed out.
bool readAll(int fd, int stopFd, std::size_t limit, double seconds, std::string* out) {
  const Deadline deadline = deadlineIn(seconds);
  char buffer[4096];
  while (out->size() <= limit) {
    if (!waitReadable(fd, stopFd, deadline)) return false;
    const ssize_t n = ::read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out->append(buffer, static_cast<std::size_t>(n));
  }
  return true;  // more than `limit`: the caller refuses it
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The private fallback folder is used only while it is a folder (not a link to one) of this
// user that nobody else may enter.
bool folderIsPrivate(const std::string& folder, std::string* error) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    *error = base::format("%@: %@", folder, base::errnoText(errno));
    return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    *error = base::format("%@ is not a private folder of this user: not used", folder);
    return false;
  }
  return true;
}

}  // namespace

std::optional<HandoffMessage> HandoffMessage::parse(std::string_view bytes) {
  if (bytes.size() > kMaxMessageBytes) return std::nullopt;
  const std::size_t first = bytes.find('\n');
  if (first == std::string_view::npos || first == 0) return std::nullopt;
  const std::string_view rest = bytes.substr(first + 1);
  const std::size_t second = rest.find('\n');
  if (second == std::string_view::npos || second + 1 != rest.size()) return std::nullopt;
  HandoffMessage message;
  message.url = std::string(bytes.substr(0, first));
  message.sourceApplication = std::string(rest.substr(0, second));
  if (message.sourceApplication.size() > kMaxSourceBytes) return std::nullopt;
  for (char c : message.sourceApplication) {
    if (!isSourceByte(c)) return std::nullopt;
  }
  auto url = net::Url::parse(message.url);
  if (!url || !url->isAbsolute()) return std::nullopt;
  return message;
}

std::optional<std::string> HandoffMessage::serialize() const {
  std::string bytes = url + "\n" + sourceApplication + "\n";
  if (!parse(bytes)) return std::nullopt;
  return bytes;
}

std::string handoffSocketPath(bool makeFolder, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  std::string path;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    path = std::string(runtime) + "/quadhaven-handoff.sock";
  } else {
    const std::string folder = base::format("/tmp/quadhaven-%d", static_cast<int>(::geteuid()));
    if (makeFolder && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = base::format("cannot make %@: %@", folder, base::errnoText(errno));
      return "";
    }
    if (!folderIsPrivate(folder, error)) return "";
    path = folder + "/handoff.sock";
  }
  sockaddr_un address;
  if (!fillAddress(path, &address)) {
    *error = base::format("the socket path %@ is too long", path);
    return "";
  }
  return path;
}

struct URLHandoffListener::State : std::enable_shared_from_this<URLHandoffListener::State> {
  std::string path;
  int listenFd = -1;
  int stopFd = -1;
  ino_t boundInode = 0;  // the socket file this listener made
  std::thread thread;

  std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;
  std::uint64_t serving = 0;    // the message the main thread is asked about
  std::optional<bool> answer;   // its answer, once the main thread has run it

  void serve();
  void serveOne(int fd);
  // Whether the app took the message, once the main thread has run the hand-off; nullopt
  // when that did not happen in time or the listener is stopping.
  std::optional<bool> handOff(const HandoffMessage& message);
};

URLHandoffListener::URLHandoffListener(std::string socketPath) : state_(std::make_shared<State>()) {
  state_->path = std::move(socketPath);
}

URLHandoffListener::~URLHandoffListener() { stop(); }

bool URLHandoffListener::start(std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  State& s = *state_;
  if (s.listenFd >= 0) return true;
  sockaddr_un address;
  if (!fillAddress(s.path, &address)) {
    *error = base::format("the socket path %@ is too long", s.path);
    return false;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *error = base::format("socket: %@", base::errnoText(errno));
    return false;
  }
  auto bind = [&] { return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0; };
  bool bound = bind();
  if (!bound && errno == EADDRINUSE) {
    // A socket file is there: another app listening on it, or one left by an app that ended
    // without removing it (a crash), which is replaced when it is this user's socket.
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answered =
        probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    const int probeError = errno;
    if (probe >= 0) ::close(probe);
    struct stat st {};
    if (answered) {
      *error = base::format("another app already listens on %@", s.path);
    } else if (probeError == ECONNREFUSED && ::lstat(s.path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) &&
               st.st_uid == ::geteuid() && ::unlink(s.path.c_str()) == 0) {
      bound = bind();
    } else {
      *error = base::format("%@ is in use and not a socket this app may replace", s.path);
    }
    if (!bound && error->empty()) *error = base::format("bind %@: %@", s.path, base::errnoText(errno));
  } else if (!bound) {
    *error = base::format("bind %@: %@", s.path, base::errnoText(errno));
  }
  struct stat st {};
  // Owner-only before anyone can connect: nobody can connect before listen().
  if (!bound || ::chmod(s.path.c_str(), 0600) != 0 || ::lstat(s.path.c_str(), &st) != 0 ||
      ::listen(fd, 4) != 0) {
    if (error->empty()) *error = base::format("listen on %@: %@", s.path, base::errnoText(errno));
    if (bound) ::unlink(s.path.c_str());
    ::close(fd);
    return false;
  }
  s.boundInode = st.st_ino;
  s.stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (s.stopFd < 0) {
    *error = base::format("eventfd: %@", base::errnoText(errno));
    ::unlink(s.path.c_str());
    ::close(fd);
    return false;
  }
  s.listenFd = fd;
  s.stopping = false;
  s.thread = std::thread([state = state_] { state->serve(); });
  TLOG_INFO("url hand-off: listening on %@", s.path);
  return true;
}

void URLHandoffListener::stop() {
  State& s = *state_;
  if (s.listenFd < 0) return;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stopping = true;
  }
  s.changed.notify_all();
  const std::uint64_t one = 1;
  (void)!::write(s.stopFd, &one, sizeof(one));
  if (s.thread.joinable()) s.thread.join();
  // The file is removed only while it is still the one this listener made.
  struct stat st {};
  if (::lstat(s.path.c_str(), &st) == 0 && st.st_ino == s.boundInode) ::unlink(s.path.c_str());
  ::close(s.listenFd);
  ::close(s.stopFd);
  s.listenFd = -1;
  s.stopFd = -1;
}

void URLHandoffListener::State::serve() {
  while (true) {
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      TLOG_ERROR("url hand-off: poll: %@", base::errnoText(errno));
      return;
    }
    if (fds[1].revents & POLLIN) return;
    if (!(fds[0].revents & POLLIN)) continue;
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    serveOne(fd);
    ::close(fd);
  }
}

void URLHandoffListener::State::serveOne(int fd) {
  ucred peer{};
  socklen_t length = sizeof(peer);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof(peer) ||
      peer.uid != ::geteuid()) {
    TLOG_WARN("url hand-off: refused a connection from user %d (process %d)", static_cast<int>(peer.uid),
              static_cast<int>(peer.pid));
    return;
  }
  std::string bytes;
  if (!readAll(fd, stopFd, HandoffMessage::kMaxMessageBytes, kReadSeconds, &bytes)) {
    TLOG_WARN("url hand-off: process %d sent no whole message", static_cast<int>(peer.pid));
    return;
  }
  auto message = HandoffMessage::parse(bytes);
  if (!message) {
    TLOG_WARN("url hand-off: refused a message of %d bytes from process %d: not a hand-off",
              static_cast<int>(bytes.size()), static_cast<int>(peer.pid));
    writeAll(fd, kRefused);
    if (bytes.size() > HandoffMessage::kMaxMessageBytes) {
      // The rest of an oversize message is read and dropped (up to a bound, within the read
      // time), so that the sender, still writing, reads the refusal rather than a reset.
      ::shutdown(fd, SHUT_WR);
      std::string rest;
      readAll(fd, stopFd, kMaxDrainBytes, kReadSeconds, &rest);
    }
    return;
  }
  auto answer = handOff(*message);
  if (answer) writeAll(fd, *answer ? kAccepted : kRefused);
}

std::optional<bool> URLHandoffListener::State::handOff(const HandoffMessage& message) {
  // Counted as work in flight from the post until the main thread has answered.
  base::PendingWork::Token inFlight;
  std::uint64_t id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    id = ++serving;
    answer.reset();
  }
  base::MainLoop::current().post([self = shared_from_this(), id, message] {
    const bool taken = Application::sharedApplication().handOffURL(message.url, message.sourceApplication);
    TLOG_INFO("url hand-off: %@ from \"%@\" %@", message.url, message.sourceApplication,
              taken ? "taken" : "not taken");
    {
      std::lock_guard<std::mutex> lock(self->mutex);
      if (self->serving == id) self->answer = taken;
    }
    self->changed.notify_all();
  });
  std::unique_lock<std::mutex> lock(mutex);
  changed.wait_for(lock, std::chrono::duration<double>(kAnswerSeconds),
                   [&] { return answer.has_value() || stopping; });
  if (!answer) TLOG_WARN("url hand-off: the app did not answer %@ in time", message.url);
  return answer;
}

HandoffResult sendURLHandoff(const std::string& socketPath, const HandoffMessage& message,
                             std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  const auto bytes = message.serialize();
  if (!bytes) {
    *error = base::format("not a URL that can be handed over: %@", message.url);
    return HandoffResult::Failed;
  }
  sockaddr_un address;
  if (!fillAddress(socketPath, &address)) {
    *error = base::format("the socket path %@ is not usable", socketPath);
    return HandoffResult::Failed;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *error = base::format("socket: %@", base::errnoText(errno));
    return HandoffResult::Failed;
  }
  HandoffResult result = HandoffResult::Failed;
  std::string reply;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    const int e = errno;
    if (e == ENOENT || e == ECONNREFUSED) {
      *error = "no running app to hand the URL to";
      result = HandoffResult::NoApp;
    } else {
      *error = base::format("cannot reach the running app (%@): %@", socketPath, base::errnoText(e));
    }
  } else if (!writeAll(fd, *bytes) || ::shutdown(fd, SHUT_WR) != 0) {
    *error = base::format("cannot send to the running app: %@", base::errnoText(errno));
  } else if (!readAll(fd, -1, 64, kAnswerSeconds + kReadSeconds, &reply) || reply.empty()) {
    *error = "the running app did not answer";
    result = HandoffResult::NoAnswer;
  } else if (reply == kAccepted) {
    result = HandoffResult::Accepted;
  } else if (reply == kRefused) {
    *error = "the running app refused the URL";
    result = HandoffResult::Refused;
  } else {
    *error = "the running app answered something else";
  }
  ::close(fd);
  return result;
}

}  // namespace ui
