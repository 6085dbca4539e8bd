#include "Platform/Net/LoopbackServer.h"

#include "Platform/Base/StringUtil.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <thread>

#include "Platform/Base/Logging.h"
#include "Platform/Base/PendingWork.h"

namespace net {


std::string LoopbackRequest::header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (base::equalsIgnoringAsciiCase(k, name)) return v;
  return {};
}

std::string LoopbackRequest::queryValue(const std::string& key) const {
  auto it = query.find(key);
  return it == query.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------------------------------------
// LoopbackStream

void LoopbackStream::sendHeaders(int status, HeaderList headers, std::int64_t contentLength) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (head_ || aborted_) return;
  Head head;
  head.status = status > 0 ? status : 502;
  head.headers = std::move(headers);
  head.contentLength = contentLength;
  head_ = std::move(head);
  cv_.notify_all();
}

void LoopbackStream::append(std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (finished_ || aborted_ || bytes.empty()) return;
  buffer_.append(bytes);
  cv_.notify_all();
}

void LoopbackStream::finish() {
  std::lock_guard<std::mutex> lock(mutex_);
  finished_ = true;
  cv_.notify_all();
}

void LoopbackStream::abort() {
  std::lock_guard<std::mutex> lock(mutex_);
  aborted_ = true;
  cv_.notify_all();
}

bool LoopbackStream::clientGone() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clientGone_;
}

void LoopbackStream::markClientGone() {
  std::lock_guard<std::mutex> lock(mutex_);
  clientGone_ = true;
  cv_.notify_all();
}

std::optional<LoopbackStream::Head> LoopbackStream::waitForHead(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  cv_.wait_for(lock, std::chrono::duration<double>(seconds),
               [&] { return head_.has_value() || aborted_ || clientGone_; });
  if (aborted_ || clientGone_) {
    Head head;
    head.aborted = true;
    return head;
  }
  return head_;
}

LoopbackStream::Pull LoopbackStream::pull(std::string& out, double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  cv_.wait_for(lock, std::chrono::duration<double>(seconds),
               [&] { return !buffer_.empty() || finished_ || aborted_ || clientGone_; });
  if (aborted_ || clientGone_) return Pull::Aborted;
  if (!buffer_.empty()) {
    out.swap(buffer_);
    buffer_.clear();
    return Pull::Data;
  }
  return finished_ ? Pull::Done : Pull::Wait;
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

LoopbackResponse LoopbackResponse::stream(std::shared_ptr<LoopbackStream> stream) {
  LoopbackResponse r;
  r.kind_ = Kind::Stream;
  r.streamSource = std::move(stream);
  return r;
}

// ---------------------------------------------------------------------------------------------
// LoopbackServer

struct LoopbackServer::Impl {
  Hook hook;
  httplib::Server server;
  std::thread thread;
  std::atomic<bool> stopping{false};
  std::atomic<int> liveResponses{0};
  int listenSocket = -1;  // the socket of the last bind attempt
  std::mutex streamsMutex;
  std::vector<std::weak_ptr<LoopbackStream>> streams;

  void responseBegan() {
    int n = ++liveResponses;
    TLOG_DEBUG("loopback: live responses %d", n);
  }
  void responseEnded() {
    int n = --liveResponses;
    TLOG_DEBUG("loopback: live responses %d", n);
  }

  void handle(const httplib::Request& req, httplib::Response& res);
  void serveFile(const httplib::Request& req, httplib::Response& res, const LoopbackResponse& r);
  void serveStream(httplib::Response& res, const LoopbackResponse& r);
};

namespace {

// Keeps the "response in flight" count and the pending-work token alive until httplib
// releases the content provider (or the handler returns for plain replies).
struct ResponseGuard {
  explicit ResponseGuard(LoopbackServer::Impl* impl) : impl_(impl) { impl_->responseBegan(); }
  ~ResponseGuard() { impl_->responseEnded(); }
  ResponseGuard(const ResponseGuard&) = delete;
  ResponseGuard& operator=(const ResponseGuard&) = delete;
  LoopbackServer::Impl* impl_;
  base::PendingWork::Token token_;
};

LoopbackRequest convertRequest(const httplib::Request& req) {
  LoopbackRequest r;
  r.method = req.method;
  r.path = req.path;
  r.target = req.target;
  for (const auto& [k, v] : req.params) r.query.emplace(k, v);
  for (const auto& [k, v] : req.headers) r.headers.emplace_back(k, v);
  r.body = req.body;
  return r;
}

void applyHeaders(httplib::Response& res, const HeaderList& headers, std::string* contentType) {
  for (const auto& [k, v] : headers) {
    if (base::equalsIgnoringAsciiCase(k, "Content-Length") || base::equalsIgnoringAsciiCase(k, "Transfer-Encoding"))
      continue;  // framing is the server's job
    if (base::equalsIgnoringAsciiCase(k, "Content-Type")) {
      if (contentType) *contentType = v;
      continue;
    }
    res.set_header(k, v);
  }
}

}  // namespace

void LoopbackServer::Impl::handle(const httplib::Request& req, httplib::Response& res) {
  // Ranges are answered by our own arithmetic (416 for unsatisfiable ones, the first range
  // of several); httplib must not slice the reply a second time. The request object is the
  // server's own non-const local, so clearing the parsed list is safe.
  const_cast<httplib::Request&>(req).ranges.clear();

  // A NUL in the decoded path would cut it short for whatever opens files by it.
  if (req.path.find('\0') != std::string::npos) {
    TLOG_WARN("loopback: refused a path with a NUL byte");
    res.status = 400;
    res.set_content("bad request", "text/plain");
    return;
  }
  auto guard = std::make_shared<ResponseGuard>(this);
  LoopbackRequest request = convertRequest(req);
  LoopbackResponse reply =
      hook ? hook(request) : LoopbackResponse::text(404, "not found");

  switch (reply.kind()) {
    case LoopbackResponse::Kind::Plain: {
      std::string contentType = reply.contentType;
      applyHeaders(res, reply.headers, &contentType);
      res.status = reply.status > 0 ? reply.status : 500;
      res.set_content(reply.body, contentType);
      break;
    }
    case LoopbackResponse::Kind::File:
      serveFile(req, res, reply);
      break;
    case LoopbackResponse::Kind::Stream:
      serveStream(res, reply);
      break;
  }
  if (res.content_provider_) {
    // The guard lives until httplib releases the provider.
    auto previous = std::move(res.content_provider_resource_releaser_);
    res.content_provider_resource_releaser_ = [guard, previous](bool success) {
      if (previous) previous(success);
    };
  }
}

void LoopbackServer::Impl::serveFile(const httplib::Request& req, httplib::Response& res,
                                     const LoopbackResponse& r) {
  int fd = ::open(r.filePath.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    TLOG_WARN("loopback: no file to serve at %@", r.filePath);
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  const auto total = static_cast<std::uint64_t>(st.st_size);
  std::string contentType = r.contentType.empty() ? "application/octet-stream" : r.contentType;
  applyHeaders(res, r.headers, &contentType);
  res.set_header("Accept-Ranges", "bytes");

  std::uint64_t first = 0;
  std::uint64_t length = total;
  auto range = parseRangeHeader(req.get_header_value("Range"), total);
  if (range && !range->satisfiable) {
    ::close(fd);
    res.status = 416;
    res.set_header("Content-Range", contentRangeValue(*range, total));
    res.set_content("", "text/plain");
    return;
  }
  if (range) {
    first = range->range.first;
    length = range->range.length();
    res.status = 206;
    res.set_header("Content-Range", contentRangeValue(*range, total));
  } else {
    res.status = 200;
  }
  if (length == 0) {
    ::close(fd);
    res.set_content("", contentType);
    return;
  }
  res.set_content_provider(
      static_cast<size_t>(length), contentType,
      [fd, first, this](size_t offset, size_t want, httplib::DataSink& sink) {
        if (stopping) return false;
        char buf[64 * 1024];
        size_t n = std::min(want, sizeof(buf));
        ssize_t got = ::pread(fd, buf, n, static_cast<off_t>(first + offset));
        if (got <= 0) return false;  // the file shrank under us: drop the connection
        return sink.write(buf, static_cast<size_t>(got));
      },
      [fd](bool) { ::close(fd); });
}

void LoopbackServer::Impl::serveStream(httplib::Response& res, const LoopbackResponse& r) {
  auto stream = r.streamSource;
  if (!stream) {
    res.status = 500;
    res.set_content("no stream", "text/plain");
    return;
  }
  {
    std::lock_guard<std::mutex> lock(streamsMutex);
    streams.erase(std::remove_if(streams.begin(), streams.end(),
                                 [](const auto& w) { return w.expired(); }),
                  streams.end());
    streams.push_back(stream);
  }
  if (stopping) stream->markClientGone();

  auto head = stream->waitForHead(r.headerWaitSeconds);
  if (!head) {
    res.status = 504;
    res.set_content("upstream did not answer", "text/plain");
    return;
  }
  std::string contentType = "application/octet-stream";
  if (head->aborted) {
    // Nothing useful to say: start a reply and drop the connection on the first write.
    res.status = 502;
    res.set_chunked_content_provider(contentType,
                                     [](size_t, httplib::DataSink&) { return false; });
    return;
  }
  res.status = head->status;
  applyHeaders(res, head->headers, &contentType);

  // Pulls until something can be written; gives up when the client or the server goes.
  auto pullSome = [stream, this](httplib::DataSink& sink, std::string& chunk) {
    for (;;) {
      if (stopping) {
        stream->markClientGone();
        return LoopbackStream::Pull::Aborted;
      }
      if (sink.is_writable && !sink.is_writable()) {
        stream->markClientGone();
        return LoopbackStream::Pull::Aborted;
      }
      auto state = stream->pull(chunk, 0.2);
      if (state != LoopbackStream::Pull::Wait) return state;
    }
  };

  if (head->contentLength >= 0) {
    const auto declared = static_cast<size_t>(head->contentLength);
    if (declared == 0) {
      res.set_content("", contentType);
      return;
    }
    auto pending = std::make_shared<std::string>();
    res.set_content_provider(
        declared, contentType,
        [stream, pullSome, pending](size_t, size_t want, httplib::DataSink& sink) {
          if (pending->empty()) {
            auto state = pullSome(sink, *pending);
            if (state != LoopbackStream::Pull::Data) return false;  // short or aborted
          }
          size_t n = std::min(want, pending->size());
          if (!sink.write(pending->data(), n)) {
            stream->markClientGone();
            return false;
          }
          pending->erase(0, n);
          return true;
        });
  } else {
    res.set_chunked_content_provider(
        contentType, [stream, pullSome](size_t, httplib::DataSink& sink) {
          std::string chunk;
          auto state = pullSome(sink, chunk);
          if (state == LoopbackStream::Pull::Done) {
            sink.done();
            return true;
          }
          if (state != LoopbackStream::Pull::Data) return false;
          if (!sink.write(chunk.data(), chunk.size())) {
            stream->markClientGone();
            return false;
          }
          return true;
        });
  }
}

LoopbackServer::LoopbackServer(Hook hook, int workerCount) : impl_(std::make_unique<Impl>()) {
  impl_->hook = std::move(hook);
  const size_t workers = static_cast<size_t>(std::max(workerCount, 2));
  impl_->server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  // SO_REUSEADDR only: SO_REUSEPORT would let a second server share a port that is taken,
  // which defeats "first free port of the range".
  Impl* impl = impl_.get();
  impl_->server.set_socket_options([impl](int sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    impl->listenSocket = sock;
  });
  // An idle kept-alive connection holds a worker: let it go soon.
  impl_->server.set_keep_alive_timeout(1);
  auto handler = [impl](const httplib::Request& req, httplib::Response& res) {
    impl->handle(req, res);
  };
  impl_->server.Get(".*", handler);
  impl_->server.Post(".*", handler);
  impl_->server.Put(".*", handler);
  impl_->server.Delete(".*", handler);
  impl_->server.Options(".*", handler);
}

LoopbackServer::~LoopbackServer() { stop(); }

bool LoopbackServer::start(int firstPort, int lastPort) {
  if (isRunning()) return true;
  if (impl_->thread.joinable()) return false;  // a stopped server is not restarted
  int bound = 0;
  if (firstPort <= 0) {
    bound = impl_->server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
      TLOG_ERROR("loopback: cannot bind an ephemeral port on 127.0.0.1");
      return false;
    }
  } else {
    for (int p = firstPort; p <= std::max(firstPort, lastPort); ++p) {
      if (impl_->server.bind_to_port("127.0.0.1", p)) {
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
  // httplib listens with a backlog of 5, so a burst of clients waits for SYN retries; on
  // Linux listening again on the bound socket only raises the backlog.
  if (impl_->listenSocket >= 0 && ::listen(impl_->listenSocket, SOMAXCONN) != 0)
    TLOG_WARN("loopback: could not raise the listen backlog");
  port_ = bound;
  impl_->stopping = false;
  Impl* impl = impl_.get();
  impl_->thread = std::thread([impl] { impl->server.listen_after_bind(); });
  // stop() only takes effect once the accept loop runs.
  for (int i = 0; i < 2000 && !impl_->server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  TLOG_INFO("loopback: serving on 127.0.0.1:%d", port_);
  return true;
}

void LoopbackServer::stop() {
  if (!impl_->thread.joinable()) return;
  impl_->stopping = true;
  {
    std::lock_guard<std::mutex> lock(impl_->streamsMutex);
    for (auto& w : impl_->streams)
      if (auto s = w.lock()) s->markClientGone();
    impl_->streams.clear();
  }
  impl_->server.stop();
  impl_->thread.join();
}

bool LoopbackServer::isRunning() const { return impl_->server.is_running(); }

std::string LoopbackServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

int LoopbackServer::liveResponses() const { return impl_->liveResponses; }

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
