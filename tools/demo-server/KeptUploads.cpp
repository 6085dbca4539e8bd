#include "tools/demo-server/KeptUploads.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"

namespace demo {

void KeptUploads::keepIn(const std::string& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  folder_ = folder;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    const auto underscore = name.rfind('_');
    if (underscore == std::string::npos) continue;
    const int n = std::atoi(name.c_str() + underscore + 1);
    if (n >= next_) next_ = n + 1;
  }
}

std::string KeptUploads::add(const std::string& user, const std::string& extension, const std::string& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string name = base::format("%@_%d.%@", user, next_++, extension);
  // On disk before any profile names it: a kept profile never names bytes that were not kept.
  if (!folder_.empty() && !base::FileUtil::writeFile(folder_ + "/" + name, bytes)) return {};
  const std::string address = prefix_ + name;
  bytes_[address] = bytes;
  return address;
}

std::optional<std::string> KeptUploads::bytes(const std::string& address) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = bytes_.find(address);
  if (it != bytes_.end()) return it->second;
  if (folder_.empty() || address.rfind(prefix_, 0) != 0) return std::nullopt;
  // An earlier run's: a plain name under the prefix only, never a way out of the folder.
  const std::string name = address.substr(prefix_.size());
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return std::nullopt;
  return base::FileUtil::readFile(folder_ + "/" + name);
}

}  // namespace demo
