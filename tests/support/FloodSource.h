// testsupport::FloodSource: a host's answer of as many bytes as a client takes, with or
// without a declared length (negative: none, chunked), for tests of answers' ceilings.
//
//   auto source = std::make_shared<testsupport::FloodSource>(-1);
//   net::LoopbackServer host([source](const net::LoopbackRequest&) {
//     return net::LoopbackResponse::stream(source);
//   }, 4);
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Net/LoopbackServer.h"

namespace testsupport {

class FloodSource : public net::LoopbackSource {
 public:
  explicit FloodSource(std::int64_t declared) : declared_(declared) {}
  std::optional<Head> head() override {
    Head h;
    h.status = 200;
    h.contentLength = declared_;
    h.headers = {{"Content-Type", "application/octet-stream"}};
    return h;
  }
  Read read(std::string& out, std::size_t max) override {
    if (gone_) return Read::Aborted;
    out.assign(std::min<std::size_t>(max, 64 * 1024), 'x');
    sent_ += out.size();
    return Read::Data;
  }
  void connectionDidClose() override { gone_ = true; }
  std::uint64_t sent() const { return sent_; }

 private:
  const std::int64_t declared_;
  std::atomic<bool> gone_{false};
  std::atomic<std::uint64_t> sent_{0};
};

}  // namespace testsupport
