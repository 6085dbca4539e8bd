#include "tools/demo-server/DemoServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "tools/demo-server/ChildService.h"

extern char** environ;

namespace demo {

namespace {

constexpr int kAnnounceFd = 3;

std::string errnoText(const char* what, int code) { return std::string(what) + ": " + std::strerror(code); }

}  // namespace

DemoServerProcess::~DemoServerProcess() { stop(); }

std::string DemoServerProcess::programBesideExecutable() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "demo-server";
  std::string self(buffer, static_cast<std::size_t>(n));
  auto slash = self.rfind('/');
  return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + "demo-server";
}

bool DemoServerProcess::start(const std::string& program, const std::string& certDir,
                              const std::string& servicesDir, std::string* error) {
  if (pid_ > 0) return true;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    *error = errnoText("pipe", errno);
    return false;
  }
  // The child keeps only stdin, stdout, stderr and the announcement's pipe, with the default
  // signal dispositions and nothing blocked, whatever this process has set up by now.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], kAnnounceFd);
  posix_spawn_file_actions_addclosefrom_np(&actions, kAnnounceFd + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const std::string fd = std::to_string(kAnnounceFd);
  std::vector<std::string> args = {program, "--port", "0", "--http-port", "0",
                                   "--cert-dir", certDir, "--announce-fd", fd};
  if (!servicesDir.empty()) {
    args.push_back("--services-dir");
    args.push_back(servicesDir);
  }
  if (!stateFile_.empty()) {
    args.push_back("--state");
    args.push_back(stateFile_);
    if (resetState_) args.push_back("--reset-state");
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int rc = ::posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);  // the child's copy is the only writer: its end is our end of file
  if (rc != 0) {
    pid_ = -1;
    ::close(fds[0]);
    *error = errnoText(program.c_str(), rc);
    return false;
  }
  readFd_ = fds[0];
  return true;
}

bool DemoServerProcess::waitUntilListening(double ceilingSeconds, std::string* error) {
  if (readFd_ < 0) {
    *error = pid_ > 0 ? "" : "the demo server was not started";
    return pid_ > 0;
  }
  const double deadline = base::Clock::monotonic() + ceilingSeconds;
  std::string line;
  bool complete = false;
  while (!complete) {
    const double left = deadline - base::Clock::monotonic();
    if (left <= 0) {
      *error = "the demo server did not say where it listens in time";
      break;
    }
    pollfd p{readFd_, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left * 1000) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buffer[4096];
    ssize_t n = ::read(readFd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *error = "the demo server ended before it listened";
      break;
    }
    line.append(buffer, static_cast<std::size_t>(n));
    auto end = line.find('\n');
    if (end != std::string::npos) {
      line.resize(end);
      complete = true;
    }
  }
  ::close(readFd_);
  readFd_ = -1;
  if (complete && !readAnnouncement(line, &announcement_)) {
    *error = "the demo server's announcement could not be read";
    complete = false;
  }
  if (!complete) stop();
  return complete;
}

void DemoServerProcess::stop() {
  if (readFd_ >= 0) {
    ::close(readFd_);
    readFd_ = -1;
  }
  if (pid_ <= 0) return;
  // The server stops its hosts and ends at once; a child stuck for longer is killed.
  endChild(pid_);
  pid_ = -1;
}

std::string DemoServerProcess::writeAnnouncement(const Announcement& announcement) {
  base::Value accounts = base::Value::array();
  for (const auto& a : announcement.accounts) {
    accounts.append(base::Value::dictionary({{"user_id", base::Value(a.userId)},
                                             {"mobile", base::Value(a.mobile)},
                                             {"password", base::Value(a.password)},
                                             {"name", base::Value(a.name)}}));
  }
  base::Value line = base::Value::dictionary({{"api", base::Value(announcement.apiBase)},
                                              {"downloads", base::Value(announcement.downloadBase)},
                                              {"trust", base::Value(announcement.caCertPath)},
                                              {"accounts", accounts}});
  if (announcement.pushPort > 0) {
    line.set("push", base::Value::dictionary({{"host", base::Value(announcement.pushHost)},
                                              {"port", announcement.pushPort},
                                              {"sender", base::Value(announcement.pushSender)}}));
  }
  if (announcement.turnPort > 0) {
    line.set("turn", base::Value::dictionary({{"host", base::Value(announcement.turnHost)},
                                              {"port", announcement.turnPort},
                                              {"realm", base::Value(announcement.turnRealm)},
                                              {"user", base::Value(announcement.turnUser)},
                                              {"password", base::Value(announcement.turnPassword)}}));
  }
  if (!announcement.carrierCertPath.empty()) line.set("carrier_cert", base::Value(announcement.carrierCertPath));
  if (!announcement.mapKey.empty() || !announcement.sampleLatitude.empty() || !announcement.sampleLongitude.empty()) {
    line.set("map", base::Value::dictionary({{"key", base::Value(announcement.mapKey)},
                                             {"latitude", base::Value(announcement.sampleLatitude)},
                                             {"longitude", base::Value(announcement.sampleLongitude)}}));
  }
  return base::Json::write(line);
}

bool DemoServerProcess::readAnnouncement(const std::string& line, Announcement* out) {
  const base::Value json = base::Json::parse(line);
  if (!json["api"].isString() || !json["downloads"].isString() || !json["trust"].isString() ||
      !json["accounts"].isArray()) {
    return false;
  }
  Announcement read{json["api"].stringValue(), json["downloads"].stringValue(),
                    json["trust"].stringValue(), {}};
  auto list = json["accounts"].arrayRef();
  for (const auto& a : *list) {
    read.accounts.push_back({a["user_id"].stringValue(), a["mobile"].stringValue(),
                             a["password"].stringValue(), a["name"].stringValue()});
  }
  if (json["carrier_cert"].isString()) read.carrierCertPath = json["carrier_cert"].stringValue();
  const base::Value map = json["map"];
  if (map.isDictionary()) {
    read.mapKey = map["key"].stringValue();
    read.sampleLatitude = map["latitude"].stringValue();
    read.sampleLongitude = map["longitude"].stringValue();
  }
  const base::Value push = json["push"];
  if (push.isDictionary()) {
    read.pushHost = push["host"].stringValue();
    read.pushPort = static_cast<int>(push["port"].intValue());
    read.pushSender = push["sender"].stringValue();
  }
  const base::Value turn = json["turn"];
  if (turn.isDictionary()) {
    read.turnHost = turn["host"].stringValue();
    read.turnPort = static_cast<int>(turn["port"].intValue());
    read.turnRealm = turn["realm"].stringValue();
    read.turnUser = turn["user"].stringValue();
    read.turnPassword = turn["password"].stringValue();
  }
  *out = std::move(read);
  return true;
}

bool DemoServerProcess::writeEnvironment(const std::string& path, const Announcement& announcement,
                                         pid_t pid) {
  base::Value line = base::Json::parse(writeAnnouncement(announcement));
  line.set("pid", static_cast<int>(pid));
  const std::string text = base::Json::write(line) + "\n";
  // A fresh file of our own (never through a link someone else left at the name).
  const std::string temporary = path + ".new";
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written && ::rename(temporary.c_str(), path.c_str()) == 0;
}

bool DemoServerProcess::readEnvironment(const std::string& path, Announcement* out) {
  // Only a file of our own that nobody else may change names servers to trust.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return false;
  }
  const auto text = base::FileUtil::readText(path);
  if (!text) return false;
  const base::Value json = base::Json::parse(*text);
  const auto pid = static_cast<pid_t>(json["pid"].intValue());
  if (pid <= 0 || (::kill(pid, 0) != 0 && errno != EPERM)) return false;
  return readAnnouncement(text->substr(0, text->find('\n')), out);
}

}  // namespace demo
