// demo::DemoHost: the connections of one host of the demo server, bound to 127.0.0.1.
//
// One I/O thread accepts clients, runs the TLS handshake when the host has a TLS context, and
// reads each request head without blocking, so clients that dribble their bytes hold no
// worker. A new connection has the head time limit for its handshake and whole first head, a
// kept-alive one for each further head from its first byte; an idle kept-alive connection is
// closed after the keep-alive time. A head longer than net::LoopbackServer::kMaxHeadBytes is
// answered 431, a head cut off by the time limit 408. A complete head goes to a worker, where
// the routes (an httplib server that never listens itself) read the body and answer. A reply
// that leaves the body unread (or part of it, or a chunked body whose end the head cannot tell)
// ends the connection: half-closed, the rest of the body dropped unbuffered for the linger time.
#pragma once

#include <memory>

typedef struct ssl_ctx_st SSL_CTX;

namespace httplib {
class Server;
}

namespace demo {

class DemoHost {
 public:
  struct Limits {
    double headSeconds = 10;      // for a whole request head (and a new connection's handshake)
    double keepAliveSeconds = 5;  // an idle kept-alive connection
    double ioSeconds = 5;         // a worker's wait for the next body byte or for room to write
    // After a reply that left the request's body unread: how long what the client still sends
    // is read and dropped before the connection closes.
    double lingerSeconds = 2;
    int workers = 32;
  };

  // `routes` answers every request; `tls` (may be null: plain HTTP) is referenced, not owned,
  // and must outlive the host.
  DemoHost(httplib::Server& routes, SSL_CTX* tls, Limits limits);
  ~DemoHost();
  DemoHost(const DemoHost&) = delete;
  DemoHost& operator=(const DemoHost&) = delete;

  // Binds 127.0.0.1:port (0: an ephemeral port) and starts serving. The bound port, or -1.
  int start(int port);
  // Stops accepting, closes every connection at once and joins the threads. Safe twice.
  void stop();

  // The next `count` requests that arrive on a kept-alive connection find it closed, unread
  // and unanswered, as when the idle limit ends just as a client sends on it (the client sees
  // the connection reset). Tests make the race certain with it.
  void closeReusedConnectionsOnArrival(int count);
  // How many connections were closed so.
  int reusedConnectionsClosed() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace demo
