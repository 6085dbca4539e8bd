// demo::DemoStore: what the demo server keeps between its runs, in one small SQLite file of
// named JSON texts (the accounts, the student profiles, the names bound to accounts, the
// position switches). The server loads it at start over its sample data and writes a text each
// time it changes, before it answers: a write is on disk when the client hears of it.
//
//   auto store = demo::DemoStore::open(dir + "/demo-server.db", /*reset=*/false, &error);
//   store->put("accounts", json);
//   std::optional<std::string> accounts = store->get("accounts");
//
// Beside the named texts it keeps a journal: the accepted writes of the services that keep no
// state of their own, in the order they were answered, which the server plays again at its
// next start (DemoServer).
//
// Passwords are never kept: an account's row holds a salt and a PBKDF2-HMAC-SHA256 digest
// (passwordDigest), which the server checks a password against after a restart.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace demo {

class DemoStore {
 public:
  // Opens the file, creating it (owner-only) and its folder when missing; `reset` empties it
  // first, so the server starts again from its sample data. Null with *error on failure.
  static std::unique_ptr<DemoStore> open(const std::string& path, bool reset, std::string* error);
  ~DemoStore();
  DemoStore(const DemoStore&) = delete;
  DemoStore& operator=(const DemoStore&) = delete;

  std::optional<std::string> get(const std::string& key) const;
  // Replaces the text under `key`, synced to disk before it returns; false when it failed.
  bool put(const std::string& key, const std::string& value);

  // Adds an entry at the journal's end, synced before it returns; false when it failed.
  bool append(const std::string& entry);
  // The journal's entries, oldest first.
  std::vector<std::string> journal() const;

  // While held, put() and append() write nothing and answer true: the server's replay of its
  // journal makes again what the file already holds.
  void holdWrites(bool held) { held_ = held; }

  // The keys this thread has put since its last call of takeKeysPut() (the texts a request's
  // handling changed), and none from then on.
  static std::set<std::string> takeKeysPut();

  // A new random salt and the digest of a password under a salt, both as hexadecimal text.
  static std::string newSalt();
  static std::string passwordDigest(const std::string& salt, const std::string& password);

 private:
  explicit DemoStore(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
  std::atomic<bool> held_{false};
};

}  // namespace demo
