/*
 * Keeps task secrets in one process-wide map behind a single mutex, which each operation holds
 * until it returns. Paths that drop or replace a stored value pass it through wipe() first, so the
 * text is overwritten before the map lets the memory go. take() and peek() hand out copies, which
 * belong to the caller and are no longer the map's to wipe.
 */
#include "Platform/Base/SecretMap.h"

#include <openssl/crypto.h>

#include <map>
#include <mutex>

namespace base {

namespace {

struct Secrets {
  std::mutex mutex;
  std::map<std::string, std::string> byTask;
};

Secrets& secrets() {
  static Secrets* s = new Secrets;  // outlives static destructors of callers
  return *s;
}

// Overwrites the whole buffer (a moved-from short string keeps its old bytes) before the
// string lets it go.
void wipe(std::string& text) {
  // Growing to the capacity does not reallocate, so size() now spans the buffer that held the
  // text: 10 bytes in a 15-byte buffer are cleansed as 15.
  text.resize(text.capacity());
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

}  // namespace

void SecretMap::put(const std::string& taskId, std::string secret) {
  Secrets& s = secrets();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.byTask.find(taskId);
  if (it != s.byTask.end()) {
    // Wiped before the assignment, which may free the old buffer or pass it to `secret`.
    wipe(it->second);
    it->second = std::move(secret);
  } else {
    s.byTask.emplace(taskId, std::move(secret));
  }
  wipe(secret);  // a moved-from string may still hold the text (small-string buffer)
}

std::optional<std::string> SecretMap::take(const std::string& taskId) {
  Secrets& s = secrets();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.byTask.find(taskId);
  if (it == s.byTask.end()) return std::nullopt;
  // Copied into a buffer of its own, so the wipe below leaves the result intact.
  std::optional<std::string> out(it->second);
  wipe(it->second);
  s.byTask.erase(it);
  return out;
}

std::optional<std::string> SecretMap::peek(const std::string& taskId) {
  Secrets& s = secrets();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.byTask.find(taskId);
  if (it == s.byTask.end()) return std::nullopt;
  return it->second;
}

bool SecretMap::contains(const std::string& taskId) {
  Secrets& s = secrets();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.byTask.count(taskId) != 0;
}

void SecretMap::erase(const std::string& taskId) {
  Secrets& s = secrets();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.byTask.find(taskId);
  if (it == s.byTask.end()) return;
  wipe(it->second);
  s.byTask.erase(it);
}

void SecretMap::clear() {
  Secrets& s = secrets();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (auto& entry : s.byTask) wipe(entry.second);
  s.byTask.clear();
}

}  // namespace base
