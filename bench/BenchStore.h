// For the programs that measure the system's own store: a throw-away app root with the core
// schema's database open for the life of the object.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Base/AppFolders.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "UI/PersonalMessage/PMExtension.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/TabrinAppDelegate.h"

namespace bench {

class BenchStore {
 public:
  explicit BenchStore(const std::string& name)
      : root_(std::filesystem::temp_directory_path() /
              (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    base::AppFolders::setRoot(root_.string());
    TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
    TabrinAppDelegate::addExtension(std::make_shared<PMExtension>());
    DataBaseManager::sharedInstance();
  }
  ~BenchStore() {
    DataBaseManager::releaseInstance();
    std::filesystem::remove_all(root_);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace bench
