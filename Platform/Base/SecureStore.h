// The store for passwords and per-device records, in place of the platform keychain.
//
// Items are generic passwords keyed by (service, account). Each holds a secret text and any
// number of named attribute texts (kLabel, kAccount, kDescription, kComment are the ones the
// per-device record uses; kAccount is an attribute distinct from the item's key).
//
//   auto store = SecureStore::openFile(folder, SecureStore::kAppStoreFileName);
//   store->setPassword("MY_APP_CREDENTIALS", userId, password);
//   std::optional<std::string> pw = store->password("MY_APP_CREDENTIALS", userId);
//
// Backends: the desktop's Secret Service (SecretServiceBackend.h: the encoded item set as one
// keyring item), a file (one per store; owner-only 0600 in a 0700 folder, replaced atomically
// on every change) and memory (tests). openAppStore/openSharedStore take the Secret Service
// when one is reachable and unlocked and the "secure_store" setting is not "file". With the
// Secret Service chosen, the items of an existing file move into it and the file is removed
// once they are saved there. The file is the store only where no Secret Service runs at all
// (no session bus, none on it) or the setting says "file": a service that runs but cannot be
// used (its collection locked, it fails or stops answering) gives a store in memory for this
// run, read from the file when one is left from an earlier start, and a warning that what it
// holds is asked for again at the next start; nothing is written to the file then. A later
// start with no service reachable uses the file again, which then holds nothing: the user
// signs in once more.
//
// The store keeps every item in memory and writes through to its backend; when a write fails
// the change stays in memory, the failure is logged and the call returns false. A store whose
// backend could not be read (a locked item, a bus error, a time-out) writes nothing until a
// read succeeds: each change tries the read again, and once it succeeds the changes made in
// the meantime are laid over what was read and saved together, so a save never replaces the
// items it could not see. Nothing the store holds is ever logged, at any level: log lines name
// only the file path and what went wrong.
//
// Open each file once per process and share the store (it is thread-safe): two stores on
// one file do not see each other's changes, and the last write wins. The file backend keeps
// secrets from other users through its permissions only; it does not encrypt.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace base {

class SecureStore {
 public:
  static constexpr const char* kLabel = "Label";
  static constexpr const char* kAccount = "Account";
  static constexpr const char* kDescription = "Description";
  static constexpr const char* kComment = "Comment";

  // File names of the app's own store (under the app's secure folder) and of the store that
  // survives reinstalling (under the "shared_secure_dir" folder).
  static constexpr const char* kAppStoreFileName = "app.keystore";
  static constexpr const char* kSharedStoreFileName = "shared.keystore";

  struct Item {
    std::string service;
    std::string account;
    std::string value;                              // the secret
    std::map<std::string, std::string> attributes;  // kLabel, kDescription, ...

    // The attribute's text, or "" when absent.
    std::string attribute(const std::string& name) const;
    bool operator==(const Item& other) const;
  };

  // Where items live between runs.
  class Backend {
   public:
    virtual ~Backend() = default;
    // Every stored item, or std::nullopt when the store cannot be read (it then starts
    // empty, and nothing is saved until a later load succeeds).
    virtual std::optional<std::vector<Item>> load() = 0;
    // Replaces the stored items with `items`; false on failure.
    virtual bool save(const std::vector<Item>& items) = 0;
    // What keeps the items, for log lines ("file", "memory", "secret service").
    virtual const char* name() const { return "custom"; }
  };

  // A store kept only in memory (tests, or when no folder can be had), holding `items`.
  static std::shared_ptr<SecureStore> inMemory(std::vector<Item> items = {});
  // A store in `folder`/`fileName`. The folder is created (mode 0700) when missing; a folder
  // or file open to group or others is tightened to 0700 / 0600 and a warning is logged.
  static std::shared_ptr<SecureStore> openFile(const std::string& folder,
                                               const std::string& fileName = kAppStoreFileName);

  // The app's store, for AppFolders::secure(). The store that survives reinstalling (the
  // per-device record), for the "shared_secure_dir" setting. Each is kept in the Secret
  // Service or in its file in that folder (see above; one info line says which), and falls
  // back to a store in memory, with an error logged, when its folder cannot be had, and with a
  // warning when a Secret Service runs but cannot be used.
  static std::shared_ptr<SecureStore> openAppStore();
  static std::shared_ptr<SecureStore> openSharedStore();

  explicit SecureStore(std::unique_ptr<Backend> backend);
  ~SecureStore();
  SecureStore(const SecureStore&) = delete;
  SecureStore& operator=(const SecureStore&) = delete;

  // Stores `item`, replacing any item with the same service and account. A missing service
  // or account, or an item with neither a value nor attributes, is refused (false, nothing
  // written). Storing an item equal to the stored one writes nothing and returns true
  // (unless an earlier write failed: then it tries again).
  bool setItem(const Item& item);
  // The password form: an empty account or password makes it a no-op returning false. The
  // attributes of an existing item are kept.
  bool setPassword(const std::string& service, const std::string& account,
                   const std::string& password);

  std::optional<Item> getItem(const std::string& service, const std::string& account) const;
  std::optional<std::string> password(const std::string& service,
                                      const std::string& account) const;
  // True when an item was removed (and the removal stored).
  bool removeItem(const std::string& service, const std::string& account);
  // The items of a service, ordered by account.
  std::vector<Item> allItems(const std::string& service) const;

  // The backend's name (Backend::name).
  const char* backendName() const { return backend_->name(); }
  // False while the backend has not been read successfully (writes are then held back).
  bool isLoaded() const;

  // The serialised form of the file backend, exposed for its tests.
  static std::string encode(const std::vector<Item>& items);
  static std::optional<std::vector<Item>> decode(const std::string& text);

 private:
  using Key = std::pair<std::string, std::string>;
  // Reads the backend when it has not been read yet, laying the changes made meanwhile over
  // what it holds; false while it still cannot be read.
  bool loadIfNeededLocked();
  bool persistLocked();

  mutable std::mutex mutex_;
  std::unique_ptr<Backend> backend_;
  std::map<Key, Item> items_;
  bool unsaved_ = false;  // the last write failed: memory is ahead of the backend
  bool loaded_ = false;   // the backend has been read
  std::set<Key> changedUnloaded_;  // set or removed while the backend was not read
};

}  // namespace base
