#include "Platform/Net/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <deque>
#include <set>
#include <thread>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/StringUtil.h"

namespace net {

using SteadyClock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------------
// LoopbackSource

LoopbackSource::~LoopbackSource() = default;

std::uint64_t LoopbackSource::changeCount() const {
  std::lock_guard<std::mutex> lock(changeMutex_);
  return changes_;
}

void LoopbackSource::waitForChange(std::uint64_t seen, double seconds) const {
  std::unique_lock<std::mutex> lock(changeMutex_);
  changeCv_.wait_for(lock, std::chrono::duration<double>(seconds),
                     [&] { return changes_ != seen; });
}

void LoopbackSource::notifyChanged() {
  {
    std::lock_guard<std::mutex> lock(changeMutex_);
    ++changes_;
  }
  changeCv_.notify_all();
}

// ---------------------------------------------------------------------------------------------
// LoopbackStream

void LoopbackStream::sendHeaders(int status, HeaderList headers, std::int64_t contentLength) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (head_ || aborted_) return;
    Head head;
    head.status = status > 0 ? status : 502;
    head.headers = std::move(headers);
    head.contentLength = contentLength;
    head_ = std::move(head);
  }
  notifyChanged();
}

void LoopbackStream::append(std::string_view bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_ || aborted_ || bytes.empty()) return;
    buffer_.append(bytes);
  }
  notifyChanged();
}

void LoopbackStream::finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }
  notifyChanged();
}

void LoopbackStream::abort() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    aborted_ = true;
  }
  notifyChanged();
}

bool LoopbackStream::clientGone() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clientGone_;
}

void LoopbackStream::connectionDidClose() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    clientGone_ = true;
  }
  notifyChanged();
}

std::optional<LoopbackSource::Head> LoopbackStream::head() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (aborted_) {
    Head head;
    head.aborted = true;
    return head;
  }
  return head_;
}

LoopbackSource::Read LoopbackStream::read(std::string& out, std::size_t max) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (aborted_) return Read::Aborted;
  if (!buffer_.empty()) {
    if (buffer_.size() <= max) {
      out.swap(buffer_);
      buffer_.clear();
    } else {
      out.assign(buffer_, 0, max);
      buffer_.erase(0, max);
    }
    return Read::Data;
  }
  return finished_ ? Read::Done : Read::Wait;
}

// ---------------------------------------------------------------------------------------------
// LoopbackResponse

LoopbackResponse LoopbackResponse::text(int status, std::string body, std::string contentType) {
  LoopbackResponse r;
  r.kind_ = Kind::Plain;
  r.status = status;
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  return r;
}

LoopbackResponse LoopbackResponse::file(std::string path, std::string contentType) {
  LoopbackResponse r;
  r.kind_ = Kind::File;
  r.filePath = std::move(path);
  r.contentType = std::move(contentType);
  return r;
}

LoopbackResponse LoopbackResponse::stream(std::shared_ptr<LoopbackSource> source) {
  LoopbackResponse r;
  r.kind_ = Kind::Stream;
  r.streamSource = std::move(source);
  return r;
}

// ---------------------------------------------------------------------------------------------
// LoopbackServer

namespace {

constexpr double kWriteStallSeconds = 30.0;  // no byte accepted by the client for this long
constexpr double kWaitSlice = 0.2;           // how often a waiting worker looks around
// How long a worker that answered a kept-alive connection waits for the next head on it before
// handing the connection back to the I/O thread. A player reading a file in ranges sends its
// next request as soon as it has read the reply: waiting here answers it without two thread
// hand-offs (worker to I/O thread, I/O thread to worker), each a wake-up on another CPU.
constexpr int kNextHeadWaitMs = 2;

const char* reasonPhrase(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
  }
}

bool bodyAllowed(int status) { return status >= 200 && status != 204 && status != 304; }

bool isFramingHeader(std::string_view name) {
  return base::equalsIgnoringAsciiCase(name, "Content-Length") ||
         base::equalsIgnoringAsciiCase(name, "Transfer-Encoding") ||
         base::equalsIgnoringAsciiCase(name, "Connection") ||
         base::equalsIgnoringAsciiCase(name, "Keep-Alive");
}

// A header that would break the reply's framing (line breaks, NUL) is dropped.
bool isSafeHeader(const std::string& name, const std::string& value) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (c <= 0x20 || c == ':' || c == 0x7f) return false;
  for (unsigned char c : value)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

double secondsUntil(SteadyClock::time_point t) {
  return std::chrono::duration<double>(t - SteadyClock::now()).count();
}

}  // namespace

struct Connection {
  int fd = -1;
  std::string buffer;  // bytes read and not consumed yet
  SteadyClock::time_point deadline;
  bool headStarted = false;
};

constexpr int kFirstWorkers = 2;

struct LoopbackServer::Impl {
  Hook hook;
  int workerCount = 32;
  double headTimeLimit = 10.0;
  double keepAliveTimeout = 5.0;
  double bodyTimeLimit = 10.0;
  std::vector<std::string> acceptedMethods;  // all when empty
  std::size_t maxBodyBytes = kMaxBodyBytes;

  int listenFd = -1;
  int wakeFd = -1;
  std::thread ioThread;
  std::vector<std::thread> workers;
  std::atomic<bool> running{false};
  std::atomic<bool> stopping{false};
  std::atomic<int> liveResponses{0};
  std::atomic<int> openConnections{0};
  // Set when the server was stopped on one of its own threads (its last owner let go of it
  // inside a response): that thread is detached rather than joined, and this keeps the state
  // it still runs on alive until it has left its loop.
  std::shared_ptr<Impl> keptForOwnThread;
  std::thread::id ownThreadThatStopped;

  // A worker waiting for work. The most recently idle one gets the next head: its stack and
  // caches are still warm, where waking workers in turn would touch a cold thread each time.
  struct IdleWorker {
    std::condition_variable cv;
    std::unique_ptr<Connection> job;
  };

  std::mutex mutex;  // guards the queues, idle, busyFds and servedSources
  // Starts one more worker; I/O thread only (stop() reads `workers` after joining it).
  void addWorker();
  std::vector<IdleWorker*> idle;                      // most recently idle last
  std::deque<std::unique_ptr<Connection>> jobs;       // complete heads no worker was free for
  std::vector<std::unique_ptr<Connection>> returned;  // kept alive, back to the I/O thread
  std::set<int> busyFds;                              // connections a worker holds
  std::set<LoopbackSource*> servedSources;            // sources a worker is sending

  void wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(wakeFd, &one, sizeof one);
  }

  void closeConnection(std::unique_ptr<Connection> c) {
    if (!c || c->fd < 0) return;
    ::close(c->fd);
    c->fd = -1;
    int n = --openConnections;
    TLOG_DEBUG("loopback: open connections %d", n);
  }

  // ---- I/O thread ----
  void ioLoop();
  // Queues a connection whose buffer holds a whole head; false when it is too large.
  bool dispatchIfComplete(std::unique_ptr<Connection>& c);
  // Gives a busy connection whose buffer starts with a whole head to the most recently idle
  // worker, or else to the end of the line (then true). The mutex is held.
  bool handOverLocked(std::unique_ptr<Connection> c);

  // ---- workers ----
  void workerLoop();
  void serve(std::unique_ptr<Connection> c);
  // Answers the head at the start of the connection's buffer; true when the connection stays.
  bool serveOne(Connection& c);
  // True when a complete request waits for a worker.
  bool othersWait();
  // Waits briefly for the client's next head; true when one is there whole.
  bool awaitNextHead(Connection& c);
  // Blocking helpers on a non-blocking socket; false when the client is gone, the server
  // stops, or the client stalls.
  bool sendAll(int fd, std::string_view data, bool more = false);
  bool waitWritable(int fd, SteadyClock::time_point& lastProgress);
  bool readBody(Connection& c, std::uint64_t length, std::string& body);
  bool clientHungUp(int fd);

  // Writes a status line and headers; `own` are the server's headers, `extra` the
  // response's, which replace own ones of the same name.
  // `bodyFollows`: the body is written right after, so the head waits to leave with its
  // first bytes (one segment instead of a small one first).
  bool sendHead(int fd, int status, const HeaderList& own, const HeaderList& extra,
                bool keepAlive, bool bodyFollows = false);
  bool sendPlain(int fd, int status, const std::string& body, const std::string& contentType,
                 const HeaderList& extra, bool keepAlive, bool headOnly);
  bool serveFile(int fd, const LoopbackRequest& req, const LoopbackResponse& r, bool& keepAlive,
                 bool headOnly);
  bool serveSource(int fd, const LoopbackRequest& req, const LoopbackResponse& r,
                   bool& keepAlive, bool headOnly);
};

// ---- I/O thread ------------------------------------------------------------------------------

bool LoopbackServer::Impl::dispatchIfComplete(std::unique_ptr<Connection>& c) {
  const auto scan = LoopbackRequest::scanHead(c->buffer, kMaxHeadBytes);
  if (scan == LoopbackRequest::HeadScan::Empty) return true;
  if (!c->headStarted) {
    c->headStarted = true;
    c->deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                           std::chrono::duration<double>(headTimeLimit));
  }
  if (scan == LoopbackRequest::HeadScan::TooLarge) return false;
  if (scan == LoopbackRequest::HeadScan::Partial) return true;
  std::lock_guard<std::mutex> lock(mutex);
  busyFds.insert(c->fd);
  // The pool grows as work comes, up to its size: a server nobody uses holds few threads.
  if (handOverLocked(std::move(c)) && static_cast<int>(workers.size()) < workerCount) addWorker();
  return true;
}

bool LoopbackServer::Impl::handOverLocked(std::unique_ptr<Connection> c) {
  if (idle.empty()) {
    jobs.push_back(std::move(c));
    return true;
  }
  IdleWorker* worker = idle.back();
  idle.pop_back();
  worker->job = std::move(c);
  worker->cv.notify_one();
  return false;
}

void LoopbackServer::Impl::ioLoop() {
  std::vector<std::unique_ptr<Connection>> conns;
  auto refuse = [&](std::unique_ptr<Connection>& c, int status) {
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    [[maybe_unused]] auto n = ::send(c->fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    TLOG_WARN("loopback: refused a request head (%d)", status);
    closeConnection(std::move(c));
  };
  std::vector<pollfd> fds;
  while (!stopping) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      for (auto& c : returned) conns.push_back(std::move(c));
      returned.clear();
    }
    // Connections that came back may already hold their next head.
    const auto now = SteadyClock::now();
    for (auto& c : conns) {
      if (!c || c->fd < 0 || c->deadline != SteadyClock::time_point{}) continue;
      c->deadline = now + std::chrono::duration_cast<SteadyClock::duration>(
                              std::chrono::duration<double>(keepAliveTimeout));
      if (!dispatchIfComplete(c)) refuse(c, 431);
    }
    std::erase_if(conns, [](const auto& c) { return !c || c->fd < 0; });

    fds.clear();
    fds.push_back({listenFd, POLLIN, 0});
    fds.push_back({wakeFd, POLLIN, 0});
    auto nearest = SteadyClock::now() + std::chrono::seconds(1);
    for (auto& c : conns) {
      fds.push_back({c->fd, POLLIN, 0});
      nearest = std::min(nearest, c->deadline);
    }
    const int timeoutMs = std::max(0, static_cast<int>(secondsUntil(nearest) * 1000) + 1);
    if (::poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) {
      TLOG_ERROR("loopback: poll failed (%d)", errno);
      break;
    }
    if (stopping) break;
    if (fds[1].revents) {
      std::uint64_t count;
      [[maybe_unused]] auto n = ::read(wakeFd, &count, sizeof count);
    }
    for (std::size_t i = 0; i < conns.size(); ++i) {
      auto& c = conns[i];
      if (!fds[i + 2].revents) continue;
      bool gone = false;
      char buf[16 * 1024];
      for (;;) {
        ssize_t n = ::recv(c->fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
          c->buffer.append(buf, static_cast<std::size_t>(n));
          if (c->buffer.size() > kMaxHeadBytes) break;
          continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n < 0 && errno == EINTR) continue;
        gone = true;
        break;
      }
      if (gone) {
        closeConnection(std::move(c));
        continue;
      }
      if (!dispatchIfComplete(c)) refuse(c, 431);
    }
    const auto later = SteadyClock::now();
    for (auto& c : conns) {
      if (!c || later < c->deadline) continue;
      if (c->headStarted) {
        refuse(c, 408);
      } else {
        closeConnection(std::move(c));
      }
    }
    if (fds[0].revents) {
      for (;;) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
          if (errno == EINTR || errno == ECONNABORTED) continue;
          break;  // EAGAIN, or out of descriptors: try again on the next turn
        }
        // Replies go out as they are written: with Nagle's rule a body written after its head
        // would wait for the client's delayed acknowledgement of the head (tens of ms each).
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        // The first head is timed from the connection: a client that says nothing goes too.
        c->headStarted = true;
        c->deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                               std::chrono::duration<double>(headTimeLimit));
        int n = ++openConnections;
        TLOG_DEBUG("loopback: open connections %d", n);
        conns.push_back(std::move(c));
      }
    }
    std::erase_if(conns, [](const auto& c) { return !c || c->fd < 0; });
  }
  for (auto& c : conns) closeConnection(std::move(c));
  std::lock_guard<std::mutex> lock(mutex);
  for (auto& c : returned) closeConnection(std::move(c));
  returned.clear();
}

// ---- workers -------------------------------------------------------------------------------

void LoopbackServer::Impl::workerLoop() {
  // sendfile() takes no MSG_NOSIGNAL: a client that leaves in the middle of a file would raise
  // SIGPIPE and end the whole process. Blocked here, the write fails with EPIPE instead (the
  // signal stays pending on this thread, which never unblocks it).
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  IdleWorker self;
  for (;;) {
    std::unique_ptr<Connection> c;
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (jobs.empty() && !stopping) {
        idle.push_back(&self);
        self.cv.wait(lock, [&] { return stopping || self.job; });
        std::erase(idle, &self);
        c = std::move(self.job);
      } else if (!stopping) {
        c = std::move(jobs.front());
        jobs.pop_front();
      }
      if (stopping) {
        if (c) busyFds.erase(c->fd);
        closeConnection(std::move(c));
        return;
      }
    }
    serve(std::move(c));
  }
}

bool LoopbackServer::Impl::clientHungUp(int fd) {
  pollfd p{fd, POLLRDHUP, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  return (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool LoopbackServer::Impl::waitWritable(int fd, SteadyClock::time_point& lastProgress) {
  for (;;) {
    if (stopping) return false;
    if (secondsUntil(lastProgress) < -kWriteStallSeconds) return false;
    pollfd p{fd, POLLOUT, 0};
    int n = ::poll(&p, 1, static_cast<int>(kWaitSlice * 1000));
    if (n < 0 && errno != EINTR) return false;
    if (n > 0) return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
  }
}

bool LoopbackServer::Impl::sendAll(int fd, std::string_view data, bool more) {
  auto lastProgress = SteadyClock::now();
  const int flags = MSG_NOSIGNAL | MSG_DONTWAIT | (more ? MSG_MORE : 0);
  while (!data.empty()) {
    if (stopping) return false;
    ssize_t n = ::send(fd, data.data(), data.size(), flags);
    if (n > 0) {
      data.remove_prefix(static_cast<std::size_t>(n));
      lastProgress = SteadyClock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitWritable(fd, lastProgress)) return false;
      continue;
    }
    return false;
  }
  return true;
}

bool LoopbackServer::Impl::readBody(Connection& c, std::uint64_t length, std::string& body) {
  const std::size_t fromBuffer = static_cast<std::size_t>(std::min<std::uint64_t>(length, c.buffer.size()));
  body.assign(c.buffer, 0, fromBuffer);
  c.buffer.erase(0, fromBuffer);
  // One limit for the whole body: a byte now and then does not keep the worker.
  const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                 std::chrono::duration<double>(bodyTimeLimit));
  char buf[16 * 1024];
  while (body.size() < length) {
    if (stopping || SteadyClock::now() > deadline) return false;
    ssize_t n = ::recv(c.fd, buf,
                       static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buf, length - body.size())),
                       MSG_DONTWAIT);
    if (n > 0) {
      body.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd p{c.fd, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(kWaitSlice * 1000));
  }
  return true;
}

bool LoopbackServer::Impl::sendHead(int fd, int status, const HeaderList& own,
                                    const HeaderList& extra, bool keepAlive, bool bodyFollows) {
  std::string head =
      "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
  auto replaced = [&](const std::string& name) {
    if (isFramingHeader(name)) return false;
    for (const auto& [k, v] : extra)
      if (base::equalsIgnoringAsciiCase(k, name) && isSafeHeader(k, v)) return true;
    return false;
  };
  for (const auto& [k, v] : own) {
    if (replaced(k)) continue;
    head += k + ": " + v + "\r\n";
  }
  for (const auto& [k, v] : extra) {
    if (isFramingHeader(k)) continue;
    if (!isSafeHeader(k, v)) {
      TLOG_WARN("loopback: dropped a reply header that would break the reply");
      continue;
    }
    head += k + ": " + v + "\r\n";
  }
  head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  return sendAll(fd, head, bodyFollows);
}

bool LoopbackServer::Impl::sendPlain(int fd, int status, const std::string& body,
                                     const std::string& contentType, const HeaderList& extra,
                                     bool keepAlive, bool headOnly) {
  HeaderList own;
  if (bodyAllowed(status)) {
    if (!contentType.empty()) own.emplace_back("Content-Type", contentType);
    own.emplace_back("Content-Length", std::to_string(body.size()));
  }
  const bool withBody = !headOnly && bodyAllowed(status) && !body.empty();
  if (!sendHead(fd, status, own, extra, keepAlive, withBody)) return false;
  return !withBody || sendAll(fd, body);
}

bool LoopbackServer::Impl::serveFile(int fd, const LoopbackRequest& req, const LoopbackResponse& r,
                                     bool& keepAlive, bool headOnly) {
  int file = ::open(r.filePath.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (file < 0 || ::fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (file >= 0) ::close(file);
    TLOG_WARN("loopback: no file to serve at %@", r.filePath);
    return sendPlain(fd, 404, "not found", "text/plain", {}, keepAlive, headOnly);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{file};
  const auto total = static_cast<std::uint64_t>(st.st_size);
  const std::string contentType =
      r.contentType.empty() ? "application/octet-stream" : r.contentType;
  HeaderList own{{"Content-Type", contentType}, {"Accept-Ranges", "bytes"}};
  std::uint64_t first = 0;
  std::uint64_t length = total;
  int status = 200;
  auto range = parseRangeHeader(req.header("Range"), total);
  if (range && !range->satisfiable) {
    own.emplace_back("Content-Range", contentRangeValue(*range, total));
    own.emplace_back("Content-Length", "0");
    return sendHead(fd, 416, own, r.headers, keepAlive);
  }
  if (range) {
    first = range->range.first;
    length = range->range.length();
    status = 206;
    own.emplace_back("Content-Range", contentRangeValue(*range, total));
  }
  own.emplace_back("Content-Length", std::to_string(length));
  if (!sendHead(fd, status, own, r.headers, keepAlive, !headOnly && length > 0)) return false;
  if (headOnly) return true;
  off_t offset = static_cast<off_t>(first);
  std::uint64_t left = length;
  auto lastProgress = SteadyClock::now();
  while (left > 0) {
    if (stopping) return false;
    ssize_t n = ::sendfile(fd, file, &offset, static_cast<std::size_t>(std::min<std::uint64_t>(left, 1 << 20)));
    if (n > 0) {
      left -= static_cast<std::uint64_t>(n);
      lastProgress = SteadyClock::now();
      continue;
    }
    if (n == 0) return false;  // the file shrank under us: drop the connection
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (!waitWritable(fd, lastProgress)) return false;
  }
  return true;
}

bool LoopbackServer::Impl::serveSource(int fd, const LoopbackRequest& req, const LoopbackResponse& r,
                                       bool& keepAlive, bool headOnly) {
  auto source = r.streamSource;
  if (!source) return sendPlain(fd, 500, "no stream", "text/plain", {}, keepAlive, headOnly);
  // A stop wakes this worker at once rather than at the end of its wait for the source.
  {
    std::lock_guard<std::mutex> lock(mutex);
    servedSources.insert(source.get());
  }
  // Tells the source once, whatever way this ends.
  struct Closer {
    Impl* impl;
    LoopbackSource* source;
    ~Closer() {
      {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->servedSources.erase(source);
      }
      source->connectionDidClose();
    }
  } closer{this, source.get()};

  const auto headDeadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                     std::chrono::duration<double>(r.headerWaitSeconds));
  std::optional<LoopbackSource::Head> head;
  for (;;) {
    const auto seen = source->changeCount();
    head = source->head();
    if (head) break;
    if (stopping || clientHungUp(fd)) return false;
    if (SteadyClock::now() >= headDeadline)
      return sendPlain(fd, 504, "upstream did not answer", "text/plain", {}, keepAlive, headOnly);
    source->waitForChange(seen, kWaitSlice);
  }
  if (head->aborted) return false;  // nothing useful to say: drop the connection

  const int status = head->status > 0 ? head->status : 502;
  const bool hasBody = bodyAllowed(status);
  const bool chunked = hasBody && head->contentLength < 0 && req.minorVersion >= 1;
  if (hasBody && head->contentLength < 0 && !chunked) keepAlive = false;  // ends with the close
  HeaderList own{{"Content-Type", "application/octet-stream"}};
  if (hasBody && head->contentLength >= 0)
    own.emplace_back("Content-Length", std::to_string(head->contentLength));
  if (chunked) own.emplace_back("Transfer-Encoding", "chunked");
  if (!sendHead(fd, status, own, head->headers, keepAlive)) return false;
  if (headOnly || !hasBody) return true;

  std::uint64_t left = head->contentLength >= 0 ? static_cast<std::uint64_t>(head->contentLength) : 0;
  std::string chunk;
  for (;;) {
    if (head->contentLength >= 0 && left == 0) return true;
    const auto seen = source->changeCount();
    const std::size_t max = head->contentLength >= 0
                                ? static_cast<std::size_t>(std::min<std::uint64_t>(left, 256 * 1024))
                                : 256 * 1024;
    switch (source->read(chunk, max)) {
      case LoopbackSource::Read::Data: {
        if (chunk.size() > max) chunk.resize(max);
        if (chunked) {
          if (chunk.empty()) break;
          char size[24];
          auto done = std::to_chars(size, size + sizeof size, chunk.size(), 16);
          std::string framed(size, done.ptr);
          framed += "\r\n";
          framed += chunk;
          framed += "\r\n";
          if (!sendAll(fd, framed)) return false;
        } else {
          if (!sendAll(fd, chunk)) return false;
          left -= chunk.size();
        }
        break;
      }
      case LoopbackSource::Read::Done:
        if (chunked) return sendAll(fd, "0\r\n\r\n");
        if (head->contentLength >= 0) return false;  // short of the declared length
        return true;
      case LoopbackSource::Read::Aborted:
        return false;
      case LoopbackSource::Read::Wait:
        if (stopping || clientHungUp(fd)) return false;
        source->waitForChange(seen, kWaitSlice);
        break;
    }
  }
}

namespace {

// Keeps the "response in flight" count and the pending-work token while a response is made.
struct ResponseGuard {
  explicit ResponseGuard(LoopbackServer::Impl* impl) : impl_(impl) {
    int n = ++impl_->liveResponses;
    TLOG_DEBUG("loopback: live responses %d", n);
  }
  ~ResponseGuard() {
    int n = --impl_->liveResponses;
    TLOG_DEBUG("loopback: live responses %d", n);
  }
  ResponseGuard(const ResponseGuard&) = delete;
  ResponseGuard& operator=(const ResponseGuard&) = delete;
  LoopbackServer::Impl* impl_;
  base::PendingWork::Token token_;
};

}  // namespace

bool LoopbackServer::Impl::othersWait() {
  std::lock_guard<std::mutex> lock(mutex);
  return !jobs.empty();
}

void LoopbackServer::Impl::serve(std::unique_ptr<Connection> c) {
  bool keep = false;
  // While other connections' requests wait for a worker, a connection has one answer a turn and
  // its next request goes to the end of the line. A client that pipelines thousands of requests
  // then never holds back another's first answer; alone, a player keeps its warm worker for its
  // whole run of ranges.
  while ((keep = serveOne(*c)) && !stopping && !othersWait() && awaitNextHead(*c)) {
  }
  const int fd = c->fd;
  // A next request that is already here waits in the line at once (no hand-off to the I/O
  // thread, and a worker that looks for waiting requests sees it); the rest of a kept-alive
  // connection is the I/O thread's to read.
  const bool nextIsHere = keep && !stopping &&
                          LoopbackRequest::scanHead(c->buffer, kMaxHeadBytes) == LoopbackRequest::HeadScan::Complete;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (nextIsHere) {
      handOverLocked(std::move(c));
      return;  // still busy: the worker that takes it answers it
    }
    busyFds.erase(fd);
    if (keep && !stopping) {
      c->deadline = {};
      c->headStarted = false;
      returned.push_back(std::move(c));
    }
  }
  if (c) {
    closeConnection(std::move(c));
  } else {
    wake();
  }
}

bool LoopbackServer::Impl::awaitNextHead(Connection& c) {
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kNextHeadWaitMs);
  char buf[16 * 1024];
  for (;;) {
    // A part of a head, or too much of one, goes back to the I/O thread, which times and
    // limits heads.
    const auto scan = LoopbackRequest::scanHead(c.buffer, kMaxHeadBytes);
    if (scan != LoopbackRequest::HeadScan::Empty) return scan == LoopbackRequest::HeadScan::Complete;
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - SteadyClock::now());
    if (stopping || left.count() <= 0) return false;
    pollfd p{c.fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>((left.count() + 999) / 1000)) <= 0) return false;
    ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n <= 0) return false;  // closed, or an error: the I/O thread sees it and closes
    c.buffer.append(buf, static_cast<std::size_t>(n));
  }
}

bool LoopbackServer::Impl::serveOne(Connection& c) {
  const int fd = c.fd;
  const std::size_t end = LoopbackRequest::headLength(c.buffer);
  const std::string headText = c.buffer.substr(0, end);
  c.buffer.erase(0, end);
  int error = 400;
  auto request = LoopbackRequest::parseHead(headText, &error);
  if (!request) {
    TLOG_WARN("loopback: refused a malformed request (%d)", error);
    sendPlain(fd, error, "bad request", "text/plain", {}, false, false);
    return false;
  }
  bool keepAlive = request->keepAlive();
  if (!request->header("Transfer-Encoding").empty()) {
    sendPlain(fd, 501, "request bodies are taken with a Content-Length only", "text/plain", {},
              false, false);
    return false;
  }
  if (!acceptedMethods.empty() &&
      std::find(acceptedMethods.begin(), acceptedMethods.end(), request->method) == acceptedMethods.end()) {
    // Refused before its body: a body the hook would never read holds no worker.
    std::string allow;
    for (const std::string& m : acceptedMethods) allow += (allow.empty() ? "" : ", ") + m;
    sendPlain(fd, 405, "method not allowed", "text/plain", {{"Allow", allow}}, false, false);
    return false;
  }
  const std::uint64_t bodyLength = request->contentLength().value_or(0);
  if (bodyLength > maxBodyBytes) {
    sendPlain(fd, 413, "request body too large", "text/plain", {}, false, false);
    return false;
  }
  if (bodyLength > 0) {
    if (base::equalsIgnoringAsciiCase(request->header("Expect"), "100-continue") &&
        !sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n"))
      return false;
    if (!readBody(c, bodyLength, request->body)) return false;
  }

  bool ok = false;
  {
    ResponseGuard guard(this);
    const bool headOnly = request->method == "HEAD";
    LoopbackResponse reply = hook ? hook(*request) : LoopbackResponse::text(404, "not found");
    switch (reply.kind()) {
      case LoopbackResponse::Kind::Plain:
        ok = sendPlain(fd, reply.status > 0 ? reply.status : 500, reply.body, reply.contentType,
                       reply.headers, keepAlive, headOnly);
        break;
      case LoopbackResponse::Kind::File:
        ok = serveFile(fd, *request, reply, keepAlive, headOnly);
        break;
      case LoopbackResponse::Kind::Stream:
        ok = serveSource(fd, *request, reply, keepAlive, headOnly);
        break;
    }
  }
  return ok && keepAlive;
}

namespace {

// Drops the state a server kept for the thread it was stopped on, once that thread is done
// with it (the last thing the thread does).
void releaseIfStoppedHere(LoopbackServer::Impl* impl) {
  std::shared_ptr<LoopbackServer::Impl> keep;
  {
    std::lock_guard<std::mutex> lock(impl->mutex);
    if (impl->ownThreadThatStopped == std::this_thread::get_id()) keep = std::move(impl->keptForOwnThread);
  }
}

}  // namespace

void LoopbackServer::Impl::addWorker() {
  Impl* impl = this;
  workers.emplace_back([impl] {
    impl->workerLoop();
    releaseIfStoppedHere(impl);
  });
}

LoopbackServer::LoopbackServer(Hook hook, int workerCount) : impl_(std::make_shared<Impl>()) {
  impl_->hook = std::move(hook);
  impl_->workerCount = std::max(workerCount, 2);
}

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::setHeadTimeLimit(double seconds) { impl_->headTimeLimit = seconds; }
void LoopbackServer::setKeepAliveTimeout(double seconds) { impl_->keepAliveTimeout = seconds; }
void LoopbackServer::setBodyTimeLimit(double seconds) { impl_->bodyTimeLimit = seconds; }
void LoopbackServer::setMaxBodyBytes(std::size_t bytes) { impl_->maxBodyBytes = bytes; }
void LoopbackServer::setAcceptedMethods(std::vector<std::string> methods) {
  impl_->acceptedMethods = std::move(methods);
}

bool LoopbackServer::start(int firstPort, int lastPort) {
  if (isRunning()) return true;
  if (impl_->ioThread.joinable() || impl_->stopping) return false;  // not restarted
  auto tryBind = [](int port, int& fdOut) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // SO_REUSEADDR only: SO_REUSEPORT would let a second server share a port that is taken,
    // which defeats "first free port of the range".
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
      ::close(fd);
      return false;
    }
    fdOut = fd;
    return true;
  };
  int fd = -1;
  int bound = 0;
  if (firstPort <= 0) {
    if (!tryBind(0, fd)) {
      TLOG_ERROR("loopback: cannot bind an ephemeral port on 127.0.0.1");
      return false;
    }
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    bound = ntohs(addr.sin_port);
  } else {
    for (int p = firstPort; p <= std::max(firstPort, lastPort); ++p) {
      if (tryBind(p, fd)) {
        bound = p;
        break;
      }
      TLOG_WARN("loopback: port %d is not free", p);
    }
    if (bound == 0) {
      TLOG_ERROR("loopback: no free port in %d..%d", firstPort, lastPort);
      return false;
    }
  }
  impl_->listenFd = fd;
  impl_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  port_ = bound;
  impl_->running = true;
  Impl* impl = impl_.get();
  // The I/O thread starts the first workers before it takes the first connection, so the
  // caller (an app's launch) does not wait for them; the rest come as work does. stop() joins
  // the I/O thread before it reads the pool.
  impl_->ioThread = std::thread([impl] {
    for (int i = 0; i < kFirstWorkers; ++i) impl->addWorker();
    impl->ioLoop();
    releaseIfStoppedHere(impl);
  });
  TLOG_INFO("loopback: serving on 127.0.0.1:%d", port_);
  return true;
}

void LoopbackServer::stop() {
  if (!impl_->ioThread.joinable()) return;
  impl_->stopping = true;
  impl_->running = false;
  impl_->wake();
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Workers blocked on a client see the connection end at once.
    for (int fd : impl_->busyFds) ::shutdown(fd, SHUT_RDWR);
    for (auto* source : impl_->servedSources) source->notifyChanged();
    for (auto* worker : impl_->idle) worker->cv.notify_one();
  }
  // The last owner may let go of the server on one of its own threads (inside a hook or a
  // response): that thread cannot join itself, so it is let go and finishes on its own.
  const std::thread::id caller = std::this_thread::get_id();
  auto joinUnlessCaller = [&](std::thread& t) {
    if (t.get_id() != caller) {
      t.join();
      return;
    }
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->keptForOwnThread = impl_;
    impl_->ownThreadThatStopped = caller;
    t.detach();
  };
  joinUnlessCaller(impl_->ioThread);
  for (auto& w : impl_->workers) joinUnlessCaller(w);
  impl_->workers.clear();
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (auto& c : impl_->jobs) impl_->closeConnection(std::move(c));
    impl_->jobs.clear();
  }
  ::close(impl_->listenFd);
  ::close(impl_->wakeFd);
  impl_->listenFd = impl_->wakeFd = -1;
  TLOG_INFO("loopback: stopped serving on 127.0.0.1:%d", port_);
}

bool LoopbackServer::isRunning() const { return impl_->running; }

std::string LoopbackServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

int LoopbackServer::liveResponses() const { return impl_->liveResponses; }
int LoopbackServer::openConnections() const { return impl_->openConnections; }

int LoopbackServer::waitingRequests() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return static_cast<int>(impl_->jobs.size());
}

std::string LoopbackServer::mimeTypeForExtension(std::string_view ext) {
  static const std::pair<std::string_view, std::string_view> kTable[] = {
      {"mp3", "audio/mpeg"},       {"amr", "audio/amr"},         {"aac", "audio/aac"},
      {"m4a", "audio/mp4"},        {"wav", "audio/wav"},         {"caf", "audio/x-caf"},
      {"ogg", "audio/ogg"},        {"3gp", "video/3gpp"},        {"mp4", "video/mp4"},
      {"mov", "video/quicktime"},  {"m4v", "video/x-m4v"},       {"ts", "video/mp2t"},
      {"m3u8", "application/vnd.apple.mpegurl"},                 {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},      {"png", "image/png"},         {"gif", "image/gif"},
      {"webp", "image/webp"},      {"json", "application/json"}, {"html", "text/html"},
      {"htm", "text/html"},        {"txt", "text/plain"},        {"js", "application/javascript"},
      {"css", "text/css"},         {"xml", "application/xml"},
  };
  for (const auto& [e, type] : kTable)
    if (base::equalsIgnoringAsciiCase(e, ext)) return std::string(type);
  return {};
}

}  // namespace net
