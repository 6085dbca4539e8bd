// Secrets that a queued task needs when it is finally sent (a password change, a reset,
// a registration), kept only in this process's memory so they never reach a database row,
// a job file or a log. Keyed by task id. Erased values are wiped before their memory is
// released. Thread-safe.
//
//   SecretMap::put(taskId, newPassword);           // when the task is queued
//   if (auto pw = SecretMap::take(taskId)) ...     // when it is sent
#pragma once

#include <optional>
#include <string>

namespace base {

class SecretMap {
 public:
  SecretMap() = delete;

  // Stores (or replaces) the secret of a task.
  static void put(const std::string& taskId, std::string secret);
  // The secret, removed from the map; std::nullopt when there is none.
  static std::optional<std::string> take(const std::string& taskId);
  // The secret, left in place (a task that may be retried).
  static std::optional<std::string> peek(const std::string& taskId);
  static bool contains(const std::string& taskId);
  static void erase(const std::string& taskId);
  static void clear();
};

}  // namespace base
