#include "tools/demo-server/TurnServer.h"

#include <filesystem>

#include "Platform/Base/Crypto.h"

namespace demo {

namespace {

constexpr double kStartSeconds = 60;
// Relayed addresses come from this range (coturn's default range is the system's ephemeral one).
constexpr int kRelayFirst = 49152;
constexpr int kRelayLast = 65535;

}  // namespace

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
  // -n: no config file; its user database, pid file and log stay in the run's folder.
  return process_.start({program, "-n", "--listening-ip=127.0.0.1", "--relay-ip=127.0.0.1",
                         "--listening-port=" + std::to_string(port_),
                         "--min-port=" + std::to_string(kRelayFirst),
                         "--max-port=" + std::to_string(kRelayLast), "--realm=" + std::string(kRealm),
                         "--lt-cred-mech", "--user=" + std::string(kUser) + ":" + password_,
                         "--no-tls", "--no-dtls", "--no-cli", "--allow-loopback-peers",
                         "--pidfile=" + dir_ + "/turnserver.pid", "--userdb=" + dir_ + "/turndb",
                         "--log-file=stdout", "--simple-log"},
                        dir_ + "/turnserver.log", port_, kStartSeconds, error);
}

void TurnServer::stop() { process_.stop(); }

}  // namespace demo
