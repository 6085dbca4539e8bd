/*
 * Keeps keyed texts and an ordered journal in two SQLite tables, and derives the password digests
 * for the accounts. open() prepares the file and tables and hands out the store, whose destructor
 * closes the connection; the readers and writers then each prepare, run and finalize a statement
 * of their own. The held flag makes both writers report success without touching the database,
 * while put() still notes its key in a per-thread set that takeKeysPut() empties.
 */
#include "tools/demo-server/DemoStore.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "Platform/Base/Crypto.h"

namespace demo {

namespace {

// The count shapes the result: a digest made with another count does not match the same password
// and salt.
constexpr int kDigestIterations = 20000;

// One set per thread, shared by all stores used on it, so no lock guards it.
thread_local std::set<std::string> keysPut;

bool run(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // SQLite allocated the message, so it is copied out before sqlite3_free(), which accepts null.
  if (error) *error = message ? message : "unknown error";
  sqlite3_free(message);
  return false;
}

}  // namespace

// `error` must not be null: the failure paths write through it unchecked.
std::unique_ptr<DemoStore> DemoStore::open(const std::string& path, bool reset, std::string* error) {
  std::error_code ec;
  const auto folder = std::filesystem::path(path).parent_path();
  // An error here is dropped; a folder that could not be made shows when the file is opened below.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (reset) {
    // The side files go too, or SQLite could apply a leftover journal to the new database. A
    // missing file is no error.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
  }
  // Owner-only from the start: it holds the accounts' digests.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "cannot open " + path;
    return nullptr;
  }
  ::close(fd);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    *error = db ? sqlite3_errmsg(db) : "cannot open " + path;
    // SQLite can hand out a handle even when opening fails; it is closed only after its message
    // was copied.
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the connection, so a failure below closes it through the destructor.
  std::unique_ptr<DemoStore> store(new DemoStore(db));
  // Every commit waits for the disk.
  if (!run(db, "PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS state(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
           "CREATE TABLE IF NOT EXISTS journal(seq INTEGER PRIMARY KEY AUTOINCREMENT, entry TEXT NOT NULL);",
           error)) {
    *error = path + ": " + *error;
    return nullptr;
  }
  return store;
}

DemoStore::~DemoStore() { sqlite3_close(db_); }

// A missing key and a failed query both give nullopt; a stored empty text gives an empty string.
std::optional<std::string> DemoStore::get(const std::string& key) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT value FROM state WHERE key = ?", -1, &statement, nullptr) != SQLITE_OK)
    return std::nullopt;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<std::string> value;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
  }
  sqlite3_finalize(statement);
  return value;
}

bool DemoStore::put(const std::string& key, const std::string& value) {
  // Noted before any return, so held and failed writes count as put as well.
  keysPut.insert(key);
  if (held_) return true;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "REPLACE INTO state(key, value) VALUES(?, ?)", -1, &statement, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_finalize(statement);
  return done;
}

bool DemoStore::append(const std::string& entry) {
  if (held_) return true;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO journal(entry) VALUES(?)", -1, &statement, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(statement, 1, entry.data(), static_cast<int>(entry.size()), SQLITE_TRANSIENT);
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_finalize(statement);
  return done;
}

std::vector<std::string> DemoStore::journal() const {
  std::vector<std::string> entries;
  sqlite3_stmt* statement = nullptr;
  // AUTOINCREMENT never reuses a seq, so sorting by it gives the order of appending.
  if (sqlite3_prepare_v2(db_, "SELECT entry FROM journal ORDER BY seq", -1, &statement, nullptr) != SQLITE_OK)
    return entries;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    entries.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
  }
  sqlite3_finalize(statement);
  return entries;
}

std::set<std::string> DemoStore::takeKeysPut() { return std::exchange(keysPut, {}); }

std::string DemoStore::newSalt() { return base::Crypto::hex(base::Crypto::randomBytes(16)); }

// The salt's hexadecimal characters go in as they stand, not decoded to bytes. The 32 digest bytes
// become 64 characters; a failed derivation gives an empty string.
std::string DemoStore::passwordDigest(const std::string& salt, const std::string& password) {
  unsigned char digest[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        kDigestIterations, EVP_sha256(), sizeof digest, digest) != 1) {
    return std::string();
  }
  return base::Crypto::hex(base::Bytes(digest, digest + sizeof digest));
}

}  // namespace demo
