#include "tools/demo-server/ProsodyServer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace demo {

namespace prosody_server {
namespace {

constexpr double kStartSeconds = 60;  // generous: a loaded machine starts Lua slowly
// A free port may be taken by another program before the server binds it; the server then
// listens on nothing while the other program answers the port. A few fresh ports are tried.
constexpr int kPortAttempts = 5;

// What the server's log says of its client port: bound, not bound, or nothing yet.
enum class PortState { Unknown, Bound, Taken };

PortState clientPortState(const std::string& logPath, int port) {
  std::ifstream in(logPath);
  const std::string bound = "Activated service 'c2s' on [127.0.0.1]:" + std::to_string(port);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(bound) != std::string::npos) return PortState::Bound;
    if (line.find("Activated service 'c2s' on no ports") != std::string::npos) return PortState::Taken;
  }
  return PortState::Unknown;
}

}  // namespace
}  // namespace prosody_server

ProsodyServer::ProsodyServer(std::string dir) : dir_(std::move(dir)) {}

ProsodyServer::~ProsodyServer() { stop(); }

bool ProsodyServer::available() {
  return !findProgram("prosody").empty() && !findProgram("prosodyctl").empty();
}

void ProsodyServer::addAccount(const std::string& user, const std::string& password) {
  pending_.emplace_back(user, password);
  if (running()) {
    std::string ignored;
    registerPending(&ignored);
  }
}

bool ProsodyServer::writeConfig(std::string* error) {
  if (configured_) return true;
  std::error_code ec;
  std::filesystem::create_directories(dir_ + "/data", ec);
  std::filesystem::create_directories(dir_ + "/certs", ec);
  if (ec) {
    *error = dir_ + ": " + ec.message();
    return false;
  }
  port_ = freeLoopbackPort();
  // What one user's client may have relayed to another: no stanza over the size limit, none
  // nested deeper than the depth limit (a module of our own: the server has no such option).
  std::filesystem::create_directories(dir_ + "/plugins", ec);
  {
    std::ofstream module(dir_ + "/plugins/mod_tabrin_stanza_limits.lua", std::ios::trunc);
    module << "local max_depth = module:get_option_number(\"tabrin_max_stanza_depth\", " << kMaxStanzaDepth << ");\n"
           << "local function too_deep(el, depth)\n"
           << "  if depth > max_depth then return true end\n"
           << "  for child in el:childtags() do\n"
           << "    if too_deep(child, depth + 1) then return true end\n"
           << "  end\n"
           << "  return false\n"
           << "end\n"
           << "local function check(event)\n"
           << "  if too_deep(event.stanza, 2) then\n"
           << "    module:log(\"warn\", \"dropped a stanza nested deeper than %d\", max_depth);\n"
           << "    return true\n"
           << "  end\n"
           << "end\n"
           << "for _, kind in ipairs({ \"message\", \"presence\", \"iq\" }) do\n"
           << "  for _, to in ipairs({ \"bare\", \"full\", \"host\" }) do\n"
           << "    module:hook(\"pre-\" .. kind .. \"/\" .. to, check, 1000)\n"
           << "  end\n"
           << "end\n";
  }
  std::ofstream cfg(configPath(), std::ios::trunc);
  if (::geteuid() == 0) cfg << "run_as_root = true\n";
  // Its accounts and offline messages lie in the app folder, which is the owner's alone.
  cfg << "umask = \"077\"\n";
  cfg << "pidfile = \"" << dir_ << "/prosody.pid\"\n"
      << "data_path = \"" << dir_ << "/data\"\n"
      << "certificates = \"" << dir_ << "/certs\"\n"
      // Offline storage: a push to an account whose program is not running waits for its next
      // login, as a request sent meanwhile must reach it.
      << "plugin_paths = { \"" << dir_ << "/plugins\" }\n"
      << "modules_enabled = { \"roster\"; \"saslauth\"; \"disco\"; \"ping\"; \"offline\"; \"tabrin_stanza_limits\" }\n"
      << "c2s_stanza_size_limit = " << kMaxStanzaBytes << "\n"
      << "modules_disabled = { \"s2s\"; \"posix\"; \"admin_shell\"; \"http\" }\n"
      << "authentication = \"internal_hashed\"\nstorage = \"internal\"\n"
      << "c2s_ports = { " << port_ << " }\nc2s_interfaces = { \"127.0.0.1\" }\n"
      << "s2s_ports = {}\n"
      // Plain login on loopback only: the demo's and the tests' server.
      << "c2s_require_encryption = false\nallow_unencrypted_plain_auth = true\n"
      << "log = { info = \"" << logPath() << "\" }\n"
      << "VirtualHost \"" << kDomain << "\"\n";
  cfg.close();
  if (!cfg) {
    *error = configPath() + ": cannot be written";
    return false;
  }
  configured_ = true;
  return true;
}

bool ProsodyServer::registerPending(std::string* error) {
  const std::string ctl = findProgram("prosodyctl");
  if (ctl.empty()) {
    *error = "prosodyctl is not installed";
    return false;
  }
  // Arguments go to the program as they are: no shell reads them. Each account is a file of
  // its own: they are registered side by side.
  std::vector<std::vector<std::string>> commands;
  for (const auto& [user, password] : pending_) {
    commands.push_back({ctl, "--config", configPath(), "register", user, kDomain, password});
  }
  if (!runAllToEnd(commands, dir_ + "/prosodyctl.log")) {
    *error = "prosodyctl could not register the accounts (see " + dir_ + "/prosodyctl.log)";
    return false;
  }
  pending_.clear();
  return true;
}

bool ProsodyServer::start(std::string* error) {
  if (running()) return true;
  const std::string program = findProgram("prosody");
  if (program.empty() || findProgram("prosodyctl").empty()) {
    *error = "prosody is not installed";
    return false;
  }
  for (int attempt = 1;; ++attempt) {
    if (!writeConfig(error) || !registerPending(error)) return false;
    std::error_code ec;
    std::filesystem::remove(logPath(), ec);
    if (!process_.start({program, "--config", configPath(), "-F"}, dir_ + "/stdout.txt", port_, prosody_server::kStartSeconds,
                        error)) {
      return false;
    }
    // The port answered; whether it is this server's shows in its log, written at start-up.
    prosody_server::PortState state = prosody_server::PortState::Unknown;
    for (int waited = 0; waited < 100 && (state = prosody_server::clientPortState(logPath(), port_)) == prosody_server::PortState::Unknown; ++waited) {
      ::usleep(50 * 1000);
    }
    if (state != prosody_server::PortState::Taken) return true;
    process_.stop();
    if (attempt == prosody_server::kPortAttempts) {
      *error = "prosody found every port it was given taken (see " + logPath() + ")";
      return false;
    }
    configured_ = false;  // a fresh port and config; the accounts stay registered in the data
  }
}

void ProsodyServer::stop() { process_.stop(); }

}  // namespace demo
