// net::LoopbackServer: a small HTTP/1.1 server bound to 127.0.0.1 only, for the local media
// proxy and for the servers that tests stand up.
//
// One hook answers every request with a LoopbackResponse:
//   - a plain reply (status, headers, body);
//   - a local file, served with single byte ranges (parseRangeHeader: "bytes=0-99",
//     "bytes=100-", "bytes=-50"); an unsatisfiable request gets 416 with "bytes */LEN", a
//     multi-range request is answered with its first range;
//   - a source (LoopbackSource): the connection's worker waits until the source knows its
//     head, then pulls data as it becomes available ("no data yet" simply waits), until the
//     source is done or aborts (which drops the connection). LoopbackStream is a source that a
//     producer pushes into. A client that goes away is reported to the source.
//
// Connections: one I/O thread accepts clients and reads request heads without blocking, so
// clients that dribble their heads hold no worker. A head must arrive whole within the head
// time limit (10 s unless set) and within 64 KB (else 431); an idle kept-alive connection is
// closed after the keep-alive time. A complete request goes to a worker of the pool, which may
// block while its response waits for upstream data; size the pool above the number of
// responses that wait at once. While requests wait for a worker, a connection is answered one
// request at a time and its next one queued behind theirs, so pipelined backlogs are served in
// turns. stop() closes every open connection at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "Platform/Net/LoopbackRequest.h"
#include "Platform/Net/RangeHeader.h"

namespace net {

// The body of a response that becomes available over time. Thread-safe: the worker reads it
// while producers (network threads) fill it.
class LoopbackSource {
 public:
  struct Head {
    int status = 0;
    HeaderList headers;
    std::int64_t contentLength = -1;  // < 0: unknown, the body is sent chunked
    bool aborted = false;             // no reply: the connection is dropped
  };
  enum class Read { Data, Wait, Done, Aborted };

  LoopbackSource() = default;
  virtual ~LoopbackSource();
  LoopbackSource(const LoopbackSource&) = delete;
  LoopbackSource& operator=(const LoopbackSource&) = delete;

  // The head once it is known; nullopt while it is delayed.
  virtual std::optional<Head> head() = 0;
  // Replaces `out` with up to `max` body bytes (Data), or says there are none yet (Wait), that
  // the body is complete (Done) or that it broke off (Aborted).
  virtual Read read(std::string& out, std::size_t max) = 0;
  // The client closed the connection, or the server stopped. Called once, on the worker.
  virtual void connectionDidClose() {}

  // Worker side: the number of changes signalled so far, and a wait for the next one.
  std::uint64_t changeCount() const;
  void waitForChange(std::uint64_t seen, double seconds) const;

 protected:
  // Wakes the worker: the head, data or the end may be there now.
  void notifyChanged();

 private:
  friend class LoopbackServer;  // a stop wakes the workers that wait for their sources
  mutable std::mutex changeMutex_;
  mutable std::condition_variable changeCv_;
  std::uint64_t changes_ = 0;
};

// A source that a producer pushes into. Thread-safe.
class LoopbackStream : public LoopbackSource {
 public:
  LoopbackStream() = default;

  // Releases the waiting worker with the reply's head. `contentLength` < 0 means unknown: the
  // body is sent chunked. A status of 0 or below is answered as 502.
  void sendHeaders(int status, HeaderList headers, std::int64_t contentLength);
  // Appends body bytes (ignored after finish/abort).
  void append(std::string_view bytes);
  // No more data: the response ends normally.
  void finish();
  // Ends the response by closing the connection (before or after the headers).
  void abort();

  // True once the client closed the connection (a write to it failed) or the server stopped.
  bool clientGone() const;

  std::optional<Head> head() override;
  Read read(std::string& out, std::size_t max) override;
  void connectionDidClose() override;

 private:
  mutable std::mutex mutex_;
  std::optional<Head> head_;
  std::string buffer_;
  bool finished_ = false;
  bool aborted_ = false;
  bool clientGone_ = false;
};

class LoopbackResponse {
 public:
  enum class Kind { Plain, File, Stream };

  static LoopbackResponse text(int status, std::string body,
                               std::string contentType = "text/plain; charset=utf-8");
  // The file at `path`, honouring the request's Range header. A missing file answers 404.
  static LoopbackResponse file(std::string path, std::string contentType);
  static LoopbackResponse stream(std::shared_ptr<LoopbackSource> source);

  Kind kind() const { return kind_; }
  int status = 200;
  // Extra headers; they replace the server's own of the same name (framing excepted).
  HeaderList headers;
  std::string body;
  std::string contentType;
  std::string filePath;
  std::shared_ptr<LoopbackSource> streamSource;
  // How long a source's worker waits for its head before answering 504.
  double headerWaitSeconds = 60.0;

 private:
  Kind kind_ = Kind::Plain;
};

class LoopbackServer {
 public:
  using Hook = std::function<LoopbackResponse(const LoopbackRequest&)>;

  static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
  static constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;

  // Up to `workerCount` workers (at least 2) answer requests; two start with the server and
  // the others when a request finds every worker busy.
  explicit LoopbackServer(Hook hook, int workerCount = 32);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Seconds a client has for a whole request head, from its first byte (default 10).
  void setHeadTimeLimit(double seconds);
  // Seconds an idle kept-alive connection stays open (default 5).
  void setKeepAliveTimeout(double seconds);
  // Seconds a client has for a whole request body, from the end of its head (default 10): a
  // client that trickles bytes cannot hold a worker for longer.
  void setBodyTimeLimit(double seconds);
  // The methods the hook answers (all when empty, the default). A request of another method is
  // answered 405 with "Allow" before its body is read, and the hook never sees it.
  void setAcceptedMethods(std::vector<std::string> methods);
  // The largest request body the hook is given (default kMaxBodyBytes). A request announcing a
  // larger one is answered 413 at its head, its body never read; 0 refuses every body, so no
  // client can hold a worker by announcing one and sending it slowly, or never.
  void setMaxBodyBytes(std::size_t bytes);

  // Binds 127.0.0.1 on the first free port of [firstPort, lastPort] (each failure is logged)
  // and starts serving. A firstPort of 0 binds an ephemeral port. False when none was free.
  bool start(int firstPort, int lastPort);
  // Stops accepting, closes every open connection, ends open sources and joins the threads.
  // Safe to call twice; a stopped server is not started again.
  void stop();

  bool isRunning() const;
  int port() const { return port_; }
  std::string baseUrl() const;  // "http://127.0.0.1:<port>"

  // Responses being produced right now (also logged at debug level on every change).
  int liveResponses() const;
  // Client connections open right now.
  int openConnections() const;
  // Complete requests waiting for a free worker right now.
  int waitingRequests() const;

  // MIME type for a file extension (without the dot), from a built-in table; "" when unknown.
  static std::string mimeTypeForExtension(std::string_view ext);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace net
