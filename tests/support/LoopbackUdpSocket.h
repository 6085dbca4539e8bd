// testsupport::LoopbackUdpSocket: a UDP socket bound to a free port on loopback, closed with
// the object, for tests that stand for a peer: they read what reaches it and send from it.
//
//   testsupport::LoopbackUdpSocket peer;
//   session.open("127.0.0.1", peer.port());
//   ::recv(peer.fd(), buffer, sizeof buffer, 0);
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

class LoopbackUdpSocket {
 public:
  // `flags` are added to the socket's type (SOCK_NONBLOCK for reads that never wait).
  explicit LoopbackUdpSocket(int flags = 0) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | flags, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
  }
  ~LoopbackUdpSocket() { ::close(fd_); }
  LoopbackUdpSocket(const LoopbackUdpSocket&) = delete;
  LoopbackUdpSocket& operator=(const LoopbackUdpSocket&) = delete;

  int fd() const { return fd_; }
  unsigned port() const { return port_; }

 private:
  int fd_ = -1;
  unsigned port_ = 0;
};

}  // namespace testsupport
