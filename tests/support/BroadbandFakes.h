// Stand-ins for what the broadband kit reads and starts: a process table, an interface list and
// a launcher, sharing one pretend system. The launcher's dial starts "pppd" (the pid file in the
// test's run folder names it) and the kit's interface comes up once the kit has listed the
// interfaces `upAfterListings` times since; its hang-up ends the pid file's pppd alone, as the
// real launcher does. Thread-safe: the dial runs on a background queue. Include from test files
// only.
#pragma once

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ESurfingSDK/DialLauncher.h"
#include "ESurfingSDK/InterfaceList.h"
#include "ESurfingSDK/PPPoELink.h"
#include "ESurfingSDK/ProcessTable.h"
#include "ESurfingSDK/SecurityPPPoE.h"
#include "Platform/Base/FileUtil.h"

namespace broadband_fakes {

using Family = InterfaceList::Family;

inline constexpr int kStartedPid = 4242;

struct FakeSystem {
  explicit FakeSystem(std::string run) : runDirectory(std::move(run)) {}

  std::mutex mutex;
  std::string runDirectory;
  std::vector<ProcessTable::Entry> processes;
  std::vector<InterfaceList::Address> addresses;
  bool processTableReadable = true;
  // What a dial does: the launcher may refuse, start no pppd, or start one whose interface
  // comes up after that many listings (never when negative).
  bool launcherAccepts = true;
  bool startsPppd = true;
  int upAfterListings = 0;

  // What happened.
  std::vector<std::pair<std::string, std::string>> dials;  // name, password
  int hangups = 0;
  int listingsSinceDial = -1;

  void addProcess(int pid, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    processes.push_back({pid, name});
  }
  void addAddress(const std::string& name, Family family, bool hasNetmask = true, bool up = true) {
    std::lock_guard<std::mutex> lock(mutex);
    addresses.push_back({name, up, family, hasNetmask});
  }
  bool runs(int pid) {
    std::lock_guard<std::mutex> lock(mutex);
    return std::any_of(processes.begin(), processes.end(), [&](const auto& e) { return e.pid == pid; });
  }
  void writePidFile(int pid) {
    std::ofstream(pppoe_link::pidFilePath(runDirectory)) << pid << "\n" << pppoe_link::kInterfaceName << "\n";
  }
};

class FakeProcesses : public ProcessTable {
 public:
  explicit FakeProcesses(std::shared_ptr<FakeSystem> s) : s_(std::move(s)) {}
  std::optional<std::vector<Entry>> runningProcesses() override {
    std::lock_guard<std::mutex> lock(s_->mutex);
    if (!s_->processTableReadable) return std::nullopt;
    return s_->processes;
  }

 private:
  std::shared_ptr<FakeSystem> s_;
};

class FakeInterfaces : public InterfaceList {
 public:
  explicit FakeInterfaces(std::shared_ptr<FakeSystem> s) : s_(std::move(s)) {}
  std::optional<std::vector<Address>> addresses() override {
    std::lock_guard<std::mutex> lock(s_->mutex);
    if (s_->listingsSinceDial >= 0 && s_->upAfterListings >= 0 &&
        s_->listingsSinceDial++ == s_->upAfterListings) {
      s_->addresses.push_back({pppoe_link::kInterfaceName, true, Family::Link, false});
      s_->addresses.push_back({pppoe_link::kInterfaceName, true, Family::IPv4, true});
    }
    return s_->addresses;
  }

 private:
  std::shared_ptr<FakeSystem> s_;
};

class FakeLauncher : public DialLauncher {
 public:
  explicit FakeLauncher(std::shared_ptr<FakeSystem> s) : s_(std::move(s)) {}
  bool dial(const std::string& name, const std::string& password) override {
    std::lock_guard<std::mutex> lock(s_->mutex);
    s_->dials.emplace_back(name, password);
    if (!s_->launcherAccepts) return false;
    if (s_->startsPppd) {
      s_->processes.push_back({kStartedPid, "pppd"});
      s_->writePidFile(kStartedPid);
      s_->listingsSinceDial = 0;
    }
    return true;
  }
  void hangup() override {
    std::lock_guard<std::mutex> lock(s_->mutex);
    ++s_->hangups;
    const auto text = base::FileUtil::readText(pppoe_link::pidFilePath(s_->runDirectory));
    const int pid = text ? pppoe_link::pidFromText(*text) : 0;
    auto& p = s_->processes;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const auto& e) { return e.pid == pid && e.name == "pppd"; }),
            p.end());
    auto& a = s_->addresses;
    a.erase(std::remove_if(a.begin(), a.end(), [](const auto& e) { return e.name == pppoe_link::kInterfaceName; }),
            a.end());
    s_->listingsSinceDial = -1;
    base::FileUtil::removeItem(pppoe_link::pidFilePath(s_->runDirectory));
  }

 private:
  std::shared_ptr<FakeSystem> s_;
};

// A kit folder (with a launcher file in it) under `root`, and an engine over the fakes that
// watches a dial `rounds` times, a few milliseconds apart.
inline std::unique_ptr<SecurityPPPoE> engineOver(const std::string& root, const std::shared_ptr<FakeSystem>& s,
                                                 int rounds = 16) {
  const std::string kit = root + "/" + SecurityPPPoE::kBundleName;
  base::FileUtil::createDirectory(kit);
  base::FileUtil::writeFile(kit + "/" + SecurityPPPoE::kLauncherName, "#!/bin/sh\nexit 1\n");
  SecurityPPPoE::Options options;
  options.runDirectory = s->runDirectory;
  options.rounds = rounds;
  options.roundPause = std::chrono::milliseconds(5);
  return SecurityPPPoE::create(kit,
                               {std::make_shared<FakeProcesses>(s), std::make_shared<FakeInterfaces>(s),
                                std::make_shared<FakeLauncher>(s)},
                               options);
}

}  // namespace broadband_fakes
