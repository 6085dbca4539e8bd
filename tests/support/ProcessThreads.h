// What a test reads of its own process to show that work left nothing behind: its threads and
// its open descriptors, read from /proc, and a wait for them to settle. A thread that has been
// joined, or has handed back its last piece of work, is still listed for a moment while the
// kernel finishes its exit, so a count is compared only once it has had time to settle.
// Include from test files only.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Platform/Testing/WaitCeiling.h"

namespace testsupport {

// The names of this process's threads, sorted, less GLib's own worker ("gmain"), which GIO
// starts once and keeps for the life of the process.
inline std::vector<std::string> threadNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    if (!std::getline(comm, name)) continue;  // ended since it was listed
    if (name != "gmain") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline int threadCount() { return static_cast<int>(threadNames().size()); }

// This process's open descriptors by kind of what they point at ("socket", "pipe",
// "anon_inode", or the path), sorted: a lasting socket made anew counts as the same.
inline std::vector<std::string> openFileKinds() {
  std::vector<std::string> kinds;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (error) continue;  // closed since it was listed
    if (const auto bracket = target.find(":["); bracket != std::string::npos) target.resize(bracket);
    kinds.push_back(target);
  }
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

inline int openFileCount() { return static_cast<int>(openFileKinds().size()); }

// Polls `settled` until it holds or the ceiling for `seconds` has passed; whether it held. For
// what the process does on its own (a thread's exit) and no event announces.
inline bool waitUntilSettled(const std::function<bool()>& settled, double seconds = 10) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(base::test::waitCeiling(seconds));
  for (;;) {
    if (settled()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace testsupport
