// net::LoopbackServer: a small HTTP server bound to 127.0.0.1 only, for the local media proxy
// and for the servers that tests stand up.
//
// One hook answers every request with a LoopbackResponse:
//   - a plain reply (status, headers, body);
//   - a local file, served with single byte ranges (parseRangeHeader: "bytes=0-99",
//     "bytes=100-", "bytes=-50"); an unsatisfiable request gets 416 with "bytes */LEN", a
//     multi-range request is answered with its first range;
//   - a stream (LoopbackStream): the connection's worker waits for the producer's headers, then
//     pulls data as the producer appends it ("no data yet" simply waits), until finish() or
//     abort() (which drops the connection). A client that goes away is seen by the producer
//     through clientGone().
//
// Every connection runs on a worker of its own pool, so handlers may block while they wait for
// upstream data; size the pool above the number of simultaneous client connections.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Net/RangeHeader.h"

namespace net {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct LoopbackRequest {
  std::string method;
  std::string path;    // decoded path, without the query
  std::string target;  // the request target as sent
  std::multimap<std::string, std::string> query;
  HeaderList headers;
  std::string body;

  // First header of that name (case-insensitive), or "".
  std::string header(std::string_view name) const;
  // First query value of that key, or "".
  std::string queryValue(const std::string& key) const;
};

// Producer side of a streamed response. Thread-safe; shared between the producer and the
// connection's worker.
class LoopbackStream {
 public:
  LoopbackStream() = default;
  LoopbackStream(const LoopbackStream&) = delete;
  LoopbackStream& operator=(const LoopbackStream&) = delete;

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

  // Worker side (used by LoopbackServer).
  struct Head {
    int status = 0;
    HeaderList headers;
    std::int64_t contentLength = -1;
    bool aborted = false;
  };
  // Waits up to `seconds` for the head; nullopt on time-out.
  std::optional<Head> waitForHead(double seconds);
  enum class Pull { Data, Done, Aborted, Wait };
  // Moves available bytes into `out`; waits up to `seconds` when none are there yet.
  Pull pull(std::string& out, double seconds);
  void markClientGone();

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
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
  static LoopbackResponse stream(std::shared_ptr<LoopbackStream> stream);

  Kind kind() const { return kind_; }
  int status = 200;
  HeaderList headers;
  std::string body;
  std::string contentType;
  std::string filePath;
  std::shared_ptr<LoopbackStream> streamSource;
  // How long a stream's worker waits for the producer's headers before answering 504.
  double headerWaitSeconds = 60.0;

 private:
  Kind kind_ = Kind::Plain;
};

class LoopbackServer {
 public:
  using Hook = std::function<LoopbackResponse(const LoopbackRequest&)>;

  explicit LoopbackServer(Hook hook, int workerCount = 32);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Binds 127.0.0.1 on the first free port of [firstPort, lastPort] (each failure is logged)
  // and starts serving. A firstPort of 0 binds an ephemeral port. False when none was free.
  bool start(int firstPort, int lastPort);
  // Stops accepting, ends open streams and joins the workers. Safe to call twice.
  void stop();

  bool isRunning() const;
  int port() const { return port_; }
  std::string baseUrl() const;  // "http://127.0.0.1:<port>"

  // Responses being produced right now (also logged at debug level on every change).
  int liveResponses() const;

  // MIME type for a file extension (without the dot), from a built-in table; "" when unknown.
  static std::string mimeTypeForExtension(std::string_view ext);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace net
