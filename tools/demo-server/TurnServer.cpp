#include "tools/demo-server/TurnServer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "Platform/Base/Crypto.h"

namespace demo {

namespace turn_server {
namespace {

constexpr double kStartSeconds = 60;
// Relayed addresses come from this range (coturn's default range is the system's ephemeral one).
constexpr int kRelayFirst = 49152;
constexpr int kRelayLast = 65535;

}  // namespace
}  // namespace turn_server

TurnServer::TurnServer(std::string dir) : dir_(std::move(dir)) {}

TurnServer::~TurnServer() { stop(); }

bool TurnServer::available() { return !findProgram("turnserver").empty(); }

bool TurnServer::start(std::string* error) {
  if (running()) return true;
  const std::string program = findProgram("turnserver");
  if (program.empty()) {
    *error = "turnserver is not installed";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) {
    *error = dir_ + ": " + ec.message();
    return false;
  }
  if (port_ == 0) port_ = freeLoopbackPort();
  if (password_.empty()) password_ = base::Crypto::uuidString();
  // The options, the password among them, go in an owner-only file of the run's folder: a
  // command line is any local user's to read. Its user database, pid file and log stay there.
  const std::string config = dir_ + "/turnserver.conf";
  const std::vector<std::string> options = {
      "listening-ip=127.0.0.1", "relay-ip=127.0.0.1", "listening-port=" + std::to_string(port_),
      "min-port=" + std::to_string(turn_server::kRelayFirst), "max-port=" + std::to_string(turn_server::kRelayLast),
      "realm=" + std::string(kRealm), "lt-cred-mech", "user=" + std::string(kUser) + ":" + password_,
      "no-tls", "no-dtls", "no-cli", "allow-loopback-peers", "pidfile=" + dir_ + "/turnserver.pid",
      "userdb=" + dir_ + "/turndb", "log-file=stdout", "simple-log"};
  if (!writeOwnerOnly(config, options)) {
    *error = config + ": cannot be written";
    return false;
  }
  return process_.start({program, "-c", config}, dir_ + "/turnserver.log", port_, turn_server::kStartSeconds, error);
}

bool TurnServer::writeOwnerOnly(const std::string& path, const std::vector<std::string>& lines) {
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  bool ok = ::fchmod(fd, 0600) == 0;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && ok;
}

void TurnServer::stop() { process_.stop(); }

}  // namespace demo
