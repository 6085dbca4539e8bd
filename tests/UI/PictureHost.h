// A download host for picture tests on the loopback: fixed answers for paths that contain a
// given piece, answers the test holds back and writes by hand, and a count of the requests per
// path. Anything else is a 404.
//
//   PictureHost host(47200, 47299);
//   host.serve("/red", redPng, "image/png");
//   auto slow = host.holdBack("/t/slow.jpg", bytes.size(), "image/jpeg");
//   ... slow->append(bytes); slow->finish();
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Net/LoopbackServer.h"

namespace picture_host {

// The PNG bytes of a flat picture of one colour, w x h pixels.
inline std::string pngOf(const gfx::Color& color, int w, int h) {
  gfx::ImageContext context(gfx::Size(w, h), true, 1.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, w, h));
  const base::Bytes bytes = context.image()->pngData();
  return std::string(bytes.begin(), bytes.end());
}

class PictureHost {
 public:
  PictureHost(int firstPort, int lastPort)
      : server_([this](const net::LoopbackRequest& r) { return answer(r); }) {
    started_ = server_.start(firstPort, lastPort);
  }
  ~PictureHost() { stop(); }

  bool started() const { return started_; }
  std::string baseUrl() const { return server_.baseUrl(); }

  // Paths containing `piece` (the exact path with `exact`) get the bytes.
  void serve(std::string piece, std::string bytes, std::string mime, bool exact = false) {
    std::lock_guard<std::mutex> lock(mutex_);
    fixed_.push_back({std::move(piece), std::move(bytes), std::move(mime), exact});
  }
  // The head of `path` goes out at once, its body when the test writes it.
  std::shared_ptr<net::LoopbackStream> holdBack(const std::string& path, std::size_t length,
                                                const std::string& mime) {
    auto stream = std::make_shared<net::LoopbackStream>();
    stream->sendHeaders(200, {{"Content-Type", mime}}, static_cast<std::int64_t>(length));
    std::lock_guard<std::mutex> lock(mutex_);
    streams_[path] = stream;
    return stream;
  }
  int hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_[path];
  }
  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& [path, stream] : streams_) stream->abort();
    }
    server_.stop();
  }

 private:
  struct Fixed {
    std::string piece, bytes, mime;
    bool exact;
  };
  net::LoopbackResponse answer(const net::LoopbackRequest& r) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++hits_[r.path];
    if (auto it = streams_.find(r.path); it != streams_.end()) return net::LoopbackResponse::stream(it->second);
    for (const Fixed& f : fixed_) {
      if (f.exact ? r.path == f.piece : r.path.find(f.piece) != std::string::npos) {
        return net::LoopbackResponse::text(200, f.bytes, f.mime);
      }
    }
    return net::LoopbackResponse::text(404, "none");
  }

  std::mutex mutex_;
  std::vector<Fixed> fixed_;
  std::map<std::string, int> hits_;
  std::map<std::string, std::shared_ptr<net::LoopbackStream>> streams_;
  net::LoopbackServer server_;
  bool started_ = false;
};

}  // namespace picture_host
