// Where a secret must never turn up: the database with its WAL and journal files, the rest of
// the app's folders (user defaults, caches, documents) but for the secure store's own folder,
// and the log. Include from test files only.
//
//   secretscan::LogCapture log;                  // every line logged from now on
//   ... the flow ...
//   EXPECT_EQ(secretscan::placesHolding("pw-1", log), std::vector<std::string>{});
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"

namespace secretscan {

// Every byte the database at `path` keeps on disk, its WAL, shared-memory and journal files
// included.
inline std::string databaseBytes(const std::string& path) {
  std::string all;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    if (auto bytes = base::FileUtil::readFile(path + suffix)) all += *bytes;
  }
  return all;
}

// Keeps every line logged (all levels) while it lives.
class LogCapture {
 public:
  LogCapture() : savedLevel_(base::Logger::minimumLevel()) {
    base::Logger::setMinimumLevel(base::LogLevel::Trace);
    base::Logger::setSink([this](base::LogLevel, const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      text_ += line;
      text_ += '\n';
    });
  }
  ~LogCapture() {
    base::Logger::setSink({});
    base::Logger::setMinimumLevel(savedLevel_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }

 private:
  base::LogLevel savedLevel_;
  mutable std::mutex mutex_;
  std::string text_;
};

// The files under `dir` (recursively) whose bytes hold `secret`, `skip` and below left out.
inline void filesHolding(const std::string& dir, const std::string& secret, const std::string& skip,
                         std::vector<std::string>& out) {
  for (const std::string& name : base::FileUtil::contentsOfDirectory(dir)) {
    const std::string path = dir + "/" + name;
    if (!skip.empty() && path == skip) continue;
    if (base::FileUtil::isDirectory(path)) {
      filesHolding(path, secret, skip, out);
    } else if (auto bytes = base::FileUtil::readFile(path); bytes && bytes->find(secret) != std::string::npos) {
      out.push_back(path);
    }
  }
}

// The places that hold `secret`: files of the app's folders (the secure store's folder
// excepted; the database's journals are files there too) and "log" for the captured log.
inline std::vector<std::string> placesHolding(const std::string& secret, const LogCapture& log) {
  std::vector<std::string> out;
  filesHolding(base::AppFolders::root(), secret, base::AppFolders::secure(), out);
  if (log.text().find(secret) != std::string::npos) out.push_back("log");
  return out;
}

}  // namespace secretscan
