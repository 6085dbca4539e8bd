// demo::KeptUploads: the bytes of pictures and clips users upload, served from the download host
// under one address prefix ("/files/voice/<user>_<n>.amr"). The profile that names an upload is
// kept in the state file; on one, keepIn() writes each upload's bytes to a folder beside it too,
// so the address still answers after a restart. Without a folder they last for the run.
// Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace demo {

class KeptUploads {
 public:
  explicit KeptUploads(std::string prefix) : prefix_(std::move(prefix)) {}

  // Keeps every later upload in `folder` and answers the ones kept there before; numbering
  // continues after them, so a new upload never takes an old one's address.
  void keepIn(const std::string& folder);
  // Stores `bytes` as "<prefix><user>_<n>.<extension>" and returns that address; empty when the
  // folder could not take them (nothing then names them).
  std::string add(const std::string& user, const std::string& extension, const std::string& bytes);
  // The bytes of an address under the prefix, from this run or a kept one.
  std::optional<std::string> bytes(const std::string& address) const;

 private:
  const std::string prefix_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> bytes_;  // by address, this run's
  std::string folder_;
  int next_ = 1;
};

}  // namespace demo
