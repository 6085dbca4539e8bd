// Small persistent settings of the app, one domain per app: texts, numbers, bools, dates,
// data, arrays and dictionaries of those, stored as a binary property list at
// <app root>/Library/Preferences/<bundle id>.plist.
//
//   auto& defaults = base::UserDefaults::standard();
//   defaults.setObject("onlineStatus", "chat");
//   int launches = defaults.integerForKey("app_session_id");
//   defaults.synchronize();
//
// Changes live in memory until synchronize() writes the whole domain atomically (temporary
// file, then rename); nothing is written implicitly by a set. Values are copied deeply on the
// way in and on the way out, so a caller that keeps mutating its dictionary, or the one it
// read, never changes what is stored behind the store's back. After every set or remove the
// store posts kDidChangeNotification through the default NotificationCenter, on the calling
// thread, outside its lock. All methods are thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"

namespace base {

class UserDefaults {
 public:
  static constexpr const char* kDidChangeNotification = "UserDefaultsDidChangeNotification";

  // The app's store, bound to the current AppFolders root: when the root changes (a test's
  // new temporary folder), the next call opens the store of the new root. A reference from
  // before such a switch stays valid (it keeps its old file) until the process ends.
  static UserDefaults& standard();
  // Forgets the standard store, so the next standard() reads its file afresh.
  static void resetStandardForTesting();
  // Where the standard store lives for the current root and bundle identifier.
  static std::string standardPath();

  // A store kept in `path`, loaded from it when the file exists. An unreadable or damaged
  // file is logged and read as an empty domain; it is replaced at the next synchronize().
  explicit UserDefaults(std::string path);
  ~UserDefaults();
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // The stored value (a deep copy), nil when absent.
  Value objectForKey(std::string_view key) const;
  // Stores a deep copy of `value`; nil removes the key. Values with no property-list form
  // (null, objects, anywhere inside) are refused with a logged error and change nothing.
  void setObject(std::string_view key, const Value& value);
  void setInteger(std::string_view key, std::int64_t value) { setObject(key, Value(value)); }
  void setBool(std::string_view key, bool value) { setObject(key, Value(value)); }
  void setDouble(std::string_view key, double value) { setObject(key, Value(value)); }
  void removeObjectForKey(std::string_view key);

  // Typed reads with Foundation's conversions: a number or a text gives its value, anything
  // else (or an absent key) 0 / false / "".
  std::string stringForKey(std::string_view key) const;  // texts, and numbers as text
  std::int64_t integerForKey(std::string_view key) const;
  bool boolForKey(std::string_view key) const;
  double doubleForKey(std::string_view key) const;
  // A deep copy when the stored value has that kind, else nil.
  Value dictionaryForKey(std::string_view key) const;
  Value arrayForKey(std::string_view key) const;
  Value dateForKey(std::string_view key) const;

  // Writes the domain to disk atomically. False (and a logged line) on failure; the values
  // stay in memory either way. While writes are deferred (below) it only notes that a write
  // is due and returns true.
  bool synchronize();
  // Defers the writes of synchronize() on this store, from any thread, until the matching
  // endDeferringSynchronize(). A launch asks for several writes in a row (each a temporary
  // file, two syncs and a rename); one write of the final values at its end keeps what was
  // stored just as safely for a fraction of the cost. Deferrals nest.
  void beginDeferringSynchronize();
  // Ends one deferral. When the last one ends and a write was asked for meanwhile, the domain
  // is written now: the result of that write (false and a logged line on failure), else true.
  bool endDeferringSynchronize();
  // Wipes every key, in memory and on disk (at once: a wipe is never half-done), and posts
  // the change notification.
  bool removePersistentDomain();
  // Every key and value (a deep copy).
  Value dictionaryRepresentation() const;

  const std::string& path() const { return path_; }

 private:
  void postChange();
  // Writes the domain; the caller holds mutex_.
  bool writeLocked();

  const std::string path_;
  mutable std::mutex mutex_;
  Value values_;  // a dictionary
  int deferrals_ = 0;       // open deferrals of synchronize()
  bool writeDue_ = false;   // a synchronize() was deferred
};

}  // namespace base
