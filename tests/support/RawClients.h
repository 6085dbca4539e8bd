// Raw loopback clients for server tests: a connection without any client library, a reader
// that takes everything until the server closes, and clients that dribble their bytes.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Testing/WaitCeiling.h"

namespace testsupport {

// Connects to the loopback port without waiting; -1 on failure.
inline int connectTo(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// What the server sends until `done(answer)` holds, it closes the connection, or the ceiling
// passes.
template <class Done>
inline std::string readUntil(int fd, Done done) {
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(base::test::waitCeiling(10));
  while (!done(answer) && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    answer.append(buf, static_cast<std::size_t>(n));
  }
  return answer;
}

// Everything the server sends until it closes the connection (or the ceiling passes).
inline std::string readToClose(int fd) {
  return readUntil(fd, [](const std::string&) { return false; });
}

inline std::string exchange(int port, const std::string& request) {
  int fd = connectTo(port);
  if (fd < 0) return {};
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer = readToClose(fd);
  ::close(fd);
  return answer;
}

// An HTTP head that never ends when sent a byte at a time (its last byte repeats).
inline const std::string kEndlessHead = "GET / HTTP/1.1\r\nHost: x\r\nX-Slow: ";
// The start of a TLS record that announces a full-size handshake message: a TLS server waits
// for the rest of the record.
inline const std::string kEndlessTlsRecord = std::string("\x16\x03\x01\x40\x00\x01", 6);

// Clients that send `bytes` one byte at a time, all together, repeating the last byte once
// they run out, until they are destroyed.
class Dribblers {
 public:
  Dribblers(int port, int count, std::string bytes = kEndlessHead) : bytes_(std::move(bytes)) {
    for (int i = 0; i < count; ++i) fds_.push_back(connectTo(port));
    thread_ = std::thread([this] {
      for (std::size_t i = 0; !done_; ++i) {
        for (int fd : fds_) ::send(fd, &bytes_[std::min(i, bytes_.size() - 1)], 1, MSG_NOSIGNAL);
        sent_ = i + 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the pace of the attack
      }
    });
  }
  ~Dribblers() {
    done_ = true;
    thread_.join();
    for (int fd : fds_) ::close(fd);
  }
  const std::vector<int>& fds() const { return fds_; }
  // Bytes each client has sent so far.
  std::size_t sent() const { return sent_; }

 private:
  std::string bytes_;
  std::vector<int> fds_;
  std::atomic<bool> done_{false};
  std::atomic<std::size_t> sent_{0};
  std::thread thread_;
};

}  // namespace testsupport
