#include "tools/demo-server/DemoHost.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Net/LoopbackRequest.h"
#include "Platform/Net/LoopbackServer.h"

namespace demo {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// httplib answers a request read from any Stream through Server::process_request, which it
// keeps protected for its own accept loop. The host reads heads itself, so it calls it here.
// httplib streams a reply body only while its server socket is set: the routes are given the
// host's listening socket while the host serves (they never accept on it).
struct RequestProcessor : httplib::Server {
  static bool process(httplib::Server& server, httplib::Stream& stream, bool& closed) {
    auto run = &RequestProcessor::process_request;
    return (server.*run)(stream, false, closed, [](httplib::Request&) {});
  }
  static void setServing(httplib::Server& server, int listenFd) {
    auto socket = &RequestProcessor::svr_sock_;
    (server.*socket) = listenFd;
  }
};

struct Connection {
  int fd = -1;
  SSL* ssl = nullptr;
  bool handshaken = false;
  bool wantsWrite = false;  // the TLS layer waits for room to write before it can go on
  std::string buffer;       // bytes read and not consumed yet, from `consumed` on
  std::size_t consumed = 0;
  Clock::time_point deadline;
  bool headStarted = false;  // the deadline is a head's; otherwise an idle connection's
  bool reused = false;       // a request was answered on it before
  bool draining = false;     // answered and half-closed: what the client still sends is dropped

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    if (ssl) {
      if (handshaken) SSL_shutdown(ssl);  // a close_notify when it fits; never waits
      SSL_free(ssl);
    }
    if (fd >= 0) ::close(fd);
  }
};

enum class Io { More, WantRead, WantWrite, Closed };

// One read or write step on a non-blocking connection, TLS or plain. `n` gets the bytes moved.
// OpenSSL writes with write(2); a peer that went away raises no SIGPIPE because httplib's
// Server constructor (the routes are one) ignores it for the process.
Io step(Connection& c, bool write, char* data, std::size_t size, std::size_t& n) {
  n = 0;
  if (c.ssl) {
    ERR_clear_error();
    const int len = static_cast<int>(std::min<std::size_t>(size, 1 << 30));
    const int r = write ? SSL_write(c.ssl, data, len) : SSL_read(c.ssl, data, len);
    if (r > 0) {
      n = static_cast<std::size_t>(r);
      return Io::More;
    }
    switch (SSL_get_error(c.ssl, r)) {
      case SSL_ERROR_WANT_READ: return Io::WantRead;
      case SSL_ERROR_WANT_WRITE: return Io::WantWrite;
      default: return Io::Closed;
    }
  }
  for (;;) {
    const ssize_t r = write ? ::send(c.fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT)
                            : ::recv(c.fd, data, size, MSG_DONTWAIT);
    if (r > 0) {
      n = static_cast<std::size_t>(r);
      return Io::More;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return write ? Io::WantWrite : Io::WantRead;
    return Io::Closed;
  }
}

// Reads what has arrived into the buffer, until nothing more is there or the buffer holds more
// than `cap` unconsumed bytes.
Io readAvailable(Connection& c, std::size_t cap) {
  char buf[16 * 1024];
  for (;;) {
    if (c.buffer.size() - c.consumed > cap) return Io::More;
    std::size_t n = 0;
    const Io r = step(c, false, buf, sizeof buf, n);
    if (r != Io::More) return r;
    c.buffer.append(buf, n);
  }
}

// Waits until the connection can go on in the direction `r` asks for; false on time-out.
bool waitFor(const Connection& c, Io r, double seconds) {
  pollfd p{c.fd, static_cast<short>(r == Io::WantWrite ? POLLOUT : POLLIN), 0};
  for (;;) {
    const int n = ::poll(&p, 1, static_cast<int>(seconds * 1000));
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

// The connection as httplib's request processing reads and writes it, on a worker: the head
// the I/O thread read comes first, then the socket, each wait bounded by the I/O time.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(Connection& c, double ioSeconds) : c_(c), ioSeconds_(ioSeconds) {}

  bool is_readable() const override {
    return c_.consumed < c_.buffer.size() || (c_.ssl && SSL_pending(c_.ssl) > 0) ||
           waitFor(c_, Io::WantRead, ioSeconds_);
  }
  bool is_writable() const override { return waitFor(c_, Io::WantWrite, ioSeconds_); }

  // The bytes handed to the request processing so far, head included.
  std::uint64_t taken() const { return taken_; }

  ssize_t read(char* ptr, size_t size) override {
    if (c_.consumed == c_.buffer.size()) {
      c_.buffer.clear();
      c_.consumed = 0;
      for (;;) {
        const Io r = readAvailable(c_, 16 * 1024);
        if (c_.buffer.size() > 0) break;
        if (r == Io::Closed || !waitFor(c_, r, ioSeconds_)) return -1;
      }
    }
    const std::size_t n = std::min(size, c_.buffer.size() - c_.consumed);
    std::memcpy(ptr, c_.buffer.data() + c_.consumed, n);
    c_.consumed += n;
    taken_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      std::size_t n = 0;
      const Io r = step(c_, true, const_cast<char*>(ptr) + done, size - done, n);
      done += n;
      if (r == Io::Closed || (r != Io::More && !waitFor(c_, r, ioSeconds_))) return -1;
    }
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    address(::getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    address(::getsockname, ip, port);
  }
  socket_t socket() const override { return c_.fd; }

 private:
  void address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    char text[INET_ADDRSTRLEN] = "";
    if (get(c_.fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0 &&
        ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text)) {
      ip = text;
      port = ntohs(addr.sin_port);
    }
  }

  Connection& c_;
  double ioSeconds_;
  std::uint64_t taken_ = 0;
};

// Where the request at the start of `buffer` (a whole head) ends, head and body: nullopt when
// the head cannot tell (a chunked body, a head the parser refuses).
std::optional<std::uint64_t> requestEnd(const std::string& buffer) {
  const std::size_t head = net::LoopbackRequest::headLength(buffer);
  if (head == std::string::npos) return std::nullopt;
  const auto request = net::LoopbackRequest::parseHead(std::string_view(buffer).substr(0, head));
  if (!request || !request->header("Transfer-Encoding").empty()) return std::nullopt;
  const auto length = request->contentLength();
  if (!length) return std::nullopt;
  return head + *length;
}

}  // namespace

struct DemoHost::Impl {
  httplib::Server& routes;
  SSL_CTX* tls = nullptr;
  Limits limits;

  int listenFd = -1;
  int wakeFd = -1;
  std::thread ioThread;
  std::vector<std::thread> workers;
  std::atomic<bool> stopping{false};

  std::mutex mutex;  // guards the queues and busyFds
  std::condition_variable jobCv;
  std::deque<std::unique_ptr<Connection>> jobs;       // complete heads, for a worker
  std::vector<std::unique_ptr<Connection>> returned;  // kept alive, back to the I/O thread
  std::set<int> busyFds;                              // connections a worker holds
  std::atomic<int> closeOnArrival{0};  // see closeReusedConnectionsOnArrival
  std::atomic<int> closedOnArrival{0};

  Impl(httplib::Server& r, SSL_CTX* t, Limits l) : routes(r), tls(t), limits(l) {}

  void wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(wakeFd, &one, sizeof one);
  }

  void ioLoop();
  // Moves the connection on after a poll event: handshake, then reading the head.
  void advance(std::unique_ptr<Connection>& c);
  // Queues a connection whose buffer holds a whole head, refuses one that is too long.
  void dispatchIfComplete(std::unique_ptr<Connection>& c);
  void refuse(std::unique_ptr<Connection>& c, int status, const char* reason);
  void accept(std::vector<std::unique_ptr<Connection>>& conns);

  void workerLoop();
  void serve(std::unique_ptr<Connection> c);

  bool takeCloseOnArrival() {
    int n = closeOnArrival.load();
    while (n > 0 && !closeOnArrival.compare_exchange_weak(n, n - 1)) {
    }
    return n > 0;
  }
};

void DemoHost::Impl::refuse(std::unique_ptr<Connection>& c, int status, const char* reason) {
  if (!c->ssl || c->handshaken) {
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    std::size_t n = 0;
    step(*c, true, reply.data(), reply.size(), n);  // best effort: the client is misbehaving
  }
  TLOG_WARN("demo-server: refused a request head (%d)", status);
  c.reset();
}

void DemoHost::Impl::dispatchIfComplete(std::unique_ptr<Connection>& c) {
  c->buffer.erase(0, c->consumed);
  c->consumed = 0;
  const auto scan = net::LoopbackRequest::scanHead(c->buffer, net::LoopbackServer::kMaxHeadBytes);
  if (scan == net::LoopbackRequest::HeadScan::Empty) return;
  if (!c->headStarted) {
    c->headStarted = true;
    c->deadline = after(limits.headSeconds);
  }
  if (scan == net::LoopbackRequest::HeadScan::TooLarge)
    return refuse(c, 431, "Request Header Fields Too Large");
  if (scan == net::LoopbackRequest::HeadScan::Partial) return;
  {
    std::lock_guard<std::mutex> lock(mutex);
    busyFds.insert(c->fd);
    jobs.push_back(std::move(c));
  }
  jobCv.notify_one();
}

void DemoHost::Impl::advance(std::unique_ptr<Connection>& c) {
  if (c->draining) {
    // Read raw and dropped, never decrypted; a piece at a time so other connections get turns.
    char buf[64 * 1024];
    for (int i = 0; i < 16; ++i) {
      const ssize_t r = ::recv(c->fd, buf, sizeof buf, MSG_DONTWAIT);
      if (r > 0) continue;
      if (r < 0 && errno == EINTR) continue;
      if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      c.reset();  // the client closed its side: nothing is lost any more
      return;
    }
    return;
  }
  if (c->ssl && !c->handshaken) {
    ERR_clear_error();
    const int r = SSL_do_handshake(c->ssl);
    if (r != 1) {
      const int e = SSL_get_error(c->ssl, r);
      c->wantsWrite = e == SSL_ERROR_WANT_WRITE;
      if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) c.reset();
      return;
    }
    c->handshaken = true;
  }
  const Io r = readAvailable(*c, net::LoopbackServer::kMaxHeadBytes);
  c->wantsWrite = r == Io::WantWrite;
  if (r == Io::Closed) {
    c.reset();
    return;
  }
  if (c->reused && c->buffer.size() > c->consumed && takeCloseOnArrival()) {
    // Reset, as a close with unread bytes is: no close_notify, no answer.
    linger off{1, 0};
    ::setsockopt(c->fd, SOL_SOCKET, SO_LINGER, &off, sizeof off);
    c->handshaken = false;
    c.reset();
    ++closedOnArrival;
    return;
  }
  dispatchIfComplete(c);
}

void DemoHost::Impl::accept(std::vector<std::unique_ptr<Connection>>& conns) {
  for (;;) {
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // EAGAIN, or out of descriptors: try again on the next turn
    }
    // Replies are written in pieces: without this, Nagle's algorithm holds the last piece
    // back until the client's delayed acknowledgement.
    int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    if (tls) {
      c->ssl = SSL_new(tls);
      if (!c->ssl || SSL_set_fd(c->ssl, fd) != 1) continue;  // dropped: closes the socket
      SSL_set_accept_state(c->ssl);
    }
    // The handshake and first head are timed from the connection: a silent client goes too.
    c->headStarted = true;
    c->deadline = after(limits.headSeconds);
    conns.push_back(std::move(c));
  }
}

void DemoHost::Impl::ioLoop() {
  std::vector<std::unique_ptr<Connection>> conns;
  std::vector<pollfd> fds;
  while (!stopping) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      for (auto& c : returned) conns.push_back(std::move(c));
      returned.clear();
    }
    for (auto& c : conns) {
      if (c->deadline != Clock::time_point{}) continue;
      // Back from a worker: idle until its next head starts, which may be here already (or
      // inside the TLS layer, where no poll would see it).
      c->deadline = after(limits.keepAliveSeconds);
      advance(c);
    }
    std::erase_if(conns, [](const auto& c) { return !c; });

    fds.clear();
    fds.push_back({listenFd, POLLIN, 0});
    fds.push_back({wakeFd, POLLIN, 0});
    auto nearest = after(1);
    for (auto& c : conns) {
      fds.push_back({c->fd, static_cast<short>(c->wantsWrite ? POLLOUT : POLLIN), 0});
      nearest = std::min(nearest, c->deadline);
    }
    const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(nearest - Clock::now());
    if (::poll(fds.data(), fds.size(), std::max<int>(0, static_cast<int>(waitMs.count()))) < 0 &&
        errno != EINTR) {
      TLOG_ERROR("demo-server: poll failed (%d)", errno);
      break;
    }
    if (stopping) break;
    if (fds[1].revents) {
      std::uint64_t count;
      [[maybe_unused]] auto n = ::read(wakeFd, &count, sizeof count);
    }
    for (std::size_t i = 0; i < conns.size(); ++i)
      if (fds[i + 2].revents) advance(conns[i]);
    const auto now = Clock::now();
    for (auto& c : conns) {
      if (!c || now < c->deadline) continue;
      if (c->headStarted && !c->buffer.empty())
        refuse(c, 408, "Request Timeout");
      else
        c.reset();
    }
    if (fds[0].revents) accept(conns);
    std::erase_if(conns, [](const auto& c) { return !c; });
  }
  conns.clear();
  std::lock_guard<std::mutex> lock(mutex);
  returned.clear();
}

void DemoHost::Impl::workerLoop() {
  for (;;) {
    std::unique_ptr<Connection> c;
    {
      std::unique_lock<std::mutex> lock(mutex);
      jobCv.wait(lock, [&] { return stopping || !jobs.empty(); });
      if (stopping) return;
      c = std::move(jobs.front());
      jobs.pop_front();
    }
    serve(std::move(c));
  }
}

void DemoHost::Impl::serve(std::unique_ptr<Connection> c) {
  bool closed = false;
  const std::optional<std::uint64_t> end = requestEnd(c->buffer);
  ConnectionStream stream(*c, limits.ioSeconds);
  const bool ok = RequestProcessor::process(routes, stream, closed);
  // A reply given before the body was read to its end (a refusal from the head alone) leaves
  // the rest of the body on the connection, where no next request can start: it closes. Closed
  // at once, a sender still writing would meet a reset and could lose the reply, so the
  // connection is half-closed and what still arrives is dropped for the linger time.
  const bool unread = !end || stream.taken() < *end;
  std::lock_guard<std::mutex> lock(mutex);
  busyFds.erase(c->fd);
  if (!ok || stopping) return;  // the connection closes as `c` goes
  if (unread) {
    if (c->ssl && c->handshaken) SSL_shutdown(c->ssl);  // close_notify after the reply
    c->handshaken = false;
    ::shutdown(c->fd, SHUT_WR);
    c->draining = true;
    c->headStarted = false;
    c->buffer.clear();
    c->consumed = 0;
    c->wantsWrite = false;
    c->deadline = after(limits.lingerSeconds);
    returned.push_back(std::move(c));
    wake();
    return;
  }
  if (closed) return;
  c->headStarted = false;
  c->reused = true;
  c->deadline = {};
  returned.push_back(std::move(c));
  wake();
}

DemoHost::DemoHost(httplib::Server& routes, SSL_CTX* tls, Limits limits)
    : impl_(std::make_shared<Impl>(routes, tls, limits)) {}

DemoHost::~DemoHost() { stop(); }

void DemoHost::closeReusedConnectionsOnArrival(int count) { impl_->closeOnArrival = count; }

int DemoHost::reusedConnectionsClosed() const { return impl_->closedOnArrival; }

int DemoHost::start(int port) {
  if (impl_->ioThread.joinable()) return -1;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(fd, SOMAXCONN) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return -1;
  }
  impl_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (impl_->wakeFd < 0) {
    ::close(fd);
    return -1;
  }
  impl_->listenFd = fd;
  impl_->stopping = false;
  RequestProcessor::setServing(impl_->routes, fd);
  Impl* impl = impl_.get();
  impl_->ioThread = std::thread([impl] { impl->ioLoop(); });
  for (int i = 0; i < impl_->limits.workers; ++i)
    impl_->workers.emplace_back([impl] { impl->workerLoop(); });
  return ntohs(addr.sin_port);
}

void DemoHost::stop() {
  if (!impl_->ioThread.joinable()) return;
  impl_->stopping = true;
  RequestProcessor::setServing(impl_->routes, -1);  // bodies being streamed end
  impl_->wake();
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Workers blocked on a client see the connection end at once.
    for (int fd : impl_->busyFds) ::shutdown(fd, SHUT_RDWR);
  }
  impl_->jobCv.notify_all();
  impl_->ioThread.join();
  for (auto& w : impl_->workers) w.join();
  impl_->workers.clear();
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->jobs.clear();
  }
  ::close(impl_->listenFd);
  ::close(impl_->wakeFd);
  impl_->listenFd = impl_->wakeFd = -1;
}

}  // namespace demo
