#include "tools/esurfing-launcher/Launcher.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <thread>
#include <utility>

#include "ESurfingSDK/PPPoELink.h"

namespace esurfing_launcher {

namespace {

constexpr std::size_t kMaxName = 64;
constexpr std::size_t kMaxPassword = 128;

std::optional<std::string> readSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(256, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// One word of a pppd options file: in double quotes, with the quote and the backslash escaped.
std::string quotedWord(const std::string& value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Removes the options file when the dial ends, whichever way it ends.
class OptionsFile {
 public:
  OptionsFile() = default;
  ~OptionsFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  OptionsFile(const OptionsFile&) = delete;
  OptionsFile& operator=(const OptionsFile&) = delete;

  bool write(const std::string& folder, const std::string& text) {
    std::string pattern = folder + "/account-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    path_ = pattern;
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t done = 0;
    while (ok && done < text.size()) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ok = false;
      else done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    return ok;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

Launcher::Launcher(Config config) : config_(std::move(config)) {}

bool Launcher::isAccountName(std::string_view name) {
  if (name.empty() || name.size() > kMaxName) return false;
  auto alnum = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  if (!alnum(name.front())) return false;
  return std::all_of(name.begin(), name.end(),
                     [&](char c) { return alnum(c) || c == '.' || c == '_' || c == '@' || c == '-'; });
}

bool Launcher::isAcceptablePassword(std::string_view password) {
  if (password.empty() || password.size() > kMaxPassword) return false;
  return std::none_of(password.begin(), password.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

std::vector<std::string> Launcher::pppdArguments(const std::string& nic, const std::string& optionsFile) {
  return {"plugin",   "pppoe.so",  "nic-" + nic,   "linkname",      pppoe_link::kLinkName,
          "ifname",   pppoe_link::kInterfaceName,  "file",          optionsFile,
          "noauth",   "defaultroute",              "noipdefault",   "hide-password",
          "maxfail",  "1",         "updetach"};
}

std::string Launcher::optionsText(const std::string& name, const std::string& password) {
  return "user " + quotedWord(name) + "\npassword " + quotedWord(password) + "\n";
}

std::optional<std::string> Launcher::wirelessInterface() const {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(config_.netClassDirectory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.empty() || name[0] == '.') continue;
      struct stat st {};
      if (::stat((config_.netClassDirectory + "/" + name + "/wireless").c_str(), &st) == 0) names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    if (interfaceUp(name)) return name;
  if (!names.empty()) return names.front();
  return std::nullopt;
}

bool Launcher::interfaceUp(const std::string& name) const {
  const auto flags = readSmallFile(config_.netClassDirectory + "/" + name + "/flags");
  if (!flags) return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(flags->c_str(), &end, 16);
  return end != flags->c_str() && (value & 0x1) != 0;  // IFF_UP
}

std::string Launcher::lockFilePath() const { return config_.runDirectory + "/ppp-" + std::string(pppoe_link::kLinkName) + ".dial-lock"; }

bool Launcher::isOurLink(const std::string& cmdline) {
  // The arguments, each ended by a NUL: "linkname" followed by the kit's link name.
  const std::string wanted = std::string("linkname") + '\0' + pppoe_link::kLinkName + '\0';
  return cmdline.compare(0, wanted.size(), wanted) == 0 || cmdline.find(std::string(1, '\0') + wanted) != std::string::npos;
}

int Launcher::runningPppd() const {
  const auto text = readSmallFile(pppoe_link::pidFilePath(config_.runDirectory));
  if (!text) return 0;
  const int pid = pppoe_link::pidFromText(*text);
  if (pid <= 1) return 0;
  const std::string proc = config_.procDirectory + "/" + std::to_string(pid);
  const auto comm = readSmallFile(proc + "/comm");
  if (!comm || trimmed(*comm) != "pppd") return 0;
  // A pppd, and the one of this link: a stale pid file may name another pppd (a VPN's) by now.
  std::ifstream in(proc + "/cmdline", std::ios::binary);
  std::string cmdline;
  char buffer[4096];
  while (in && cmdline.size() < 65536) {
    in.read(buffer, sizeof buffer);
    cmdline.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  return isOurLink(cmdline) ? pid : 0;
}

bool Launcher::privateFolderReady() const {
  const std::string& folder = config_.secretsDirectory;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return false;
  // Only a real folder of ours that nobody else may enter.
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

int Launcher::dial(const std::string& name, const std::string& password) {
  if (!isAccountName(name) || !isAcceptablePassword(password)) return kUsage;
  if (runningPppd() != 0) return kBusy;
  const auto nic = wirelessInterface();
  if (!nic) return kDialFailed;
  if (!privateFolderReady()) return kDialFailed;
  // One dial at a time: a second launcher waits for nothing and says busy. The lock is beside
  // the link's pid file (a folder only the system writes to) and goes with this process.
  const int lock = ::open(lockFilePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return kDialFailed;
  struct LockHolder {
    int fd;
    ~LockHolder() { ::close(fd); }
  } holder{lock};
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) return kBusy;
  if (runningPppd() != 0) return kBusy;
  OptionsFile options;
  if (!options.write(config_.secretsDirectory, optionsText(name, password))) return kDialFailed;

  std::vector<std::string> words = pppdArguments(*nic, options.path());
  words.insert(words.begin(), config_.pppdPath);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // pppd gets a plain environment and no terminal input.
  std::string path = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
  char* envp[] = {path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, config_.pppdPath.c_str(), &actions, nullptr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return kDialFailed;

  // With "updetach" pppd stays in front until the link is up (then its front process ends with
  // 0) or it has given up (any other end).
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(config_.dialDeadlineSeconds * 1000));
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return kDialFailed;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGTERM);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return kDialFailed;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kOk : kDialFailed;
}

int Launcher::hangup() {
  const int pid = runningPppd();
  if (pid == 0) return kOk;
  return ::kill(pid, SIGTERM) == 0 ? kOk : kDialFailed;
}

int Launcher::status() {
  if (runningPppd() == 0) return kStatusIdle;
  return interfaceUp(pppoe_link::kInterfaceName) ? kOk : kStatusConnecting;
}

int Launcher::run(const std::vector<std::string>& args, std::istream& input, std::ostream& out) {
  if (args.size() == 2 && args[0] == "dial") {
    std::string password;
    // One line; anything longer than a password may be is refused rather than cut.
    char c = 0;
    while (password.size() <= kMaxPassword && input.get(c) && c != '\n') password += c;
    return dial(args[1], password);
  }
  if (args.size() == 1 && args[0] == "hangup") return hangup();
  if (args.size() == 1 && args[0] == "status") {
    const int code = status();
    out << (code == kOk ? "connected" : code == kStatusConnecting ? "connecting" : "idle") << "\n";
    return code;
  }
  out << "usage: esurfing-launcher dial NAME (password on standard input) | hangup | status\n";
  return kUsage;
}

}  // namespace esurfing_launcher
