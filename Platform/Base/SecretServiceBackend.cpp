/*
 * Stores the items of a secure store as one encoded secret in the default collection of the Secret
 * Service, through libsecret. open() goes from the cheapest check to the dearest (environment,
 * earlier timeout, bus, service, collection) and gives a backend only when all of them pass;
 * otherwise it returns null with the reason in *why. The blocking calls run under a CallDeadline,
 * and takeGError() turns a cancelled one into the process-wide busTimedOut flag, which makes later
 * open() calls give up at once. The backend's load() and save() feed the same flag.
 */
#include "Platform/Base/SecretServiceBackend.h"

#include <libsecret/secret.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>

#include "Platform/Base/Logging.h"

namespace base {

namespace {

constexpr const char* kSecretServiceBusName = "org.freedesktop.secrets";

const SecretSchema* secretStoreSchema() {
  static const SecretSchema schema = [] {
    // Zeroed first: the attribute after the last one set has a null name, which ends the list for
    // libsecret.
    SecretSchema s{};
    s.name = "org.tabrin.SecureStore";
    // Without flags a search matches the schema's name as well as the attributes, so items saved
    // under one name are not found under another.
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"app", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"store", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[2] = {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

// A cancellable that cancels itself when the call it guards takes longer than the limit, so
// that a bus or service that accepts and never answers cannot hold the caller.
class CallDeadline {
 public:
  CallDeadline() : cancellable_(g_cancellable_new()) {
    // Started in the constructor's body, when the mutex, the condition variable and done_ already
    // exist. The wait gives false only if the limit passes with done_ still unset, so a spurious
    // wakeup does not cancel the call.
    watcher_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!done_cv_.wait_for(lock, std::chrono::milliseconds(SecretServiceBackend::kCallLimitMs),
                             [this] { return done_; }))
        g_cancellable_cancel(cancellable_);
    });
  }
  ~CallDeadline() {
    {
      // Set under the mutex, so that the watcher cannot check done_, miss the notification and
      // then sleep out the whole limit.
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    // Joined before the unref below, as the watcher may still be using the cancellable.
    watcher_.join();
    g_object_unref(cancellable_);
  }
  CallDeadline(const CallDeadline&) = delete;
  CallDeadline& operator=(const CallDeadline&) = delete;

  // Borrowed: the pointer is good only while this deadline lives.
  GCancellable* get() const { return cancellable_; }

 private:
  GCancellable* cancellable_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread watcher_;
};

// Set once the session bus has let a call run out its time: the next store opened by this
// process does not wait for it again.
std::atomic<bool> busTimedOut{false};
// Set once the bus has named an owner of the service in this process.
std::atomic<bool> serviceSeen{false};

// The error's message, freed; "" when there is none. A cancelled call ran out of time.
std::string takeGError(GError* error) {
  if (!error) return {};
  std::string text = error->message ? error->message : "";
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    text = "no answer within " + std::to_string(SecretServiceBackend::kCallLimitMs) + " ms";
    // Nothing resets this flag, so one cancelled call, in load() or save() too, turns open() away
    // for the rest of the process.
    busTimedOut = true;
  }
  g_error_free(error);
  return text;
}

// Takes over the caller's reference to the service and to the collection without adding its own;
// the destructor releases both. The folder and file name together tell one store's item from
// another's.
class SecretItemBackend : public SecureStore::Backend {
 public:
  SecretItemBackend(SecretService* service, SecretCollection* collection, std::string folder,
          std::string fileName)
      : service_(service),
        collection_(collection),
        folder_(std::move(folder)),
        fileName_(std::move(fileName)) {}
  ~SecretItemBackend() override {
    g_object_unref(collection_);
    g_object_unref(service_);
  }
  SecretItemBackend(const SecretItemBackend&) = delete;
  SecretItemBackend& operator=(const SecretItemBackend&) = delete;

  const char* name() const override { return "secret service"; }

  // An empty list means that nothing has been saved yet; std::nullopt means that the item could
  // not be read, is locked or is damaged. Callers have to keep the two apart.
  std::optional<std::vector<SecureStore::Item>> load() override {
    GHashTable* attributes = newAttributes();
    GError* error = nullptr;
    // SECRET_SEARCH_ALL asks for every match, which is how duplicates are noticed below. The list
    // holds a reference to each item, released with it at the end.
    GList* found = nullptr;
    {
      CallDeadline deadline;
      // No SECRET_SEARCH_UNLOCK: a locked item stays locked (unlocking prompts).
      found = secret_collection_search_sync(
          collection_, secretStoreSchema(), attributes,
          static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS),
          deadline.get(), &error);
    }
    g_hash_table_unref(attributes);
    if (error) {
      TLOG_ERROR("secure store: cannot read %@ from the Secret Service: %@", fileName_,
                 takeGError(error));
      return std::nullopt;
    }
    std::optional<std::vector<SecureStore::Item>> items = std::vector<SecureStore::Item>{};
    if (found) {
      if (found->next) TLOG_WARN("secure store: %@ has several items in the Secret Service; "
                                 "the first is used", fileName_);
      SecretValue* value = secret_item_get_secret(SECRET_ITEM(found->data));
      if (!value) {
        TLOG_ERROR("secure store: %@ in the Secret Service is locked", fileName_);
        items = std::nullopt;
      } else {
        gsize length = 0;
        // The bytes belong to `value`, so they are copied with their explicit length and decoded
        // before it is released.
        const gchar* data = secret_value_get(value, &length);
        items = SecureStore::decode(std::string(data, length));
        if (!items) TLOG_ERROR("secure store: %@ in the Secret Service is damaged", fileName_);
        secret_value_unref(value);
      }
    }
    g_list_free_full(found, g_object_unref);
    return items;
  }

  // Writes the whole list as a single item. SECRET_ITEM_CREATE_REPLACE overwrites the item with
  // the same attributes, so saving again does not add a second one.
  bool save(const std::vector<SecureStore::Item>& items) override {
    const std::string text = SecureStore::encode(items);
    GHashTable* attributes = newAttributes();
    SecretValue* value = secret_value_new(text.data(), static_cast<gssize>(text.size()),
                                          "application/octet-stream");
    const std::string label = "Tabrin secure store " + fileName_ + " (" + folder_ + ")";
    GError* error = nullptr;
    SecretItem* item = nullptr;
    {
      CallDeadline deadline;
      item = secret_item_create_sync(collection_, secretStoreSchema(), attributes, label.c_str(),
                                     value, SECRET_ITEM_CREATE_REPLACE, deadline.get(), &error);
    }
    secret_value_unref(value);
    g_hash_table_unref(attributes);
    if (!item) {
      TLOG_ERROR("secure store: cannot write %@ to the Secret Service: %@", fileName_,
                 takeGError(error));
      return false;
    }
    g_object_unref(item);
    return true;
  }

 private:
  // Keys and values point into this backend's strings (the table owns neither).
  GHashTable* newAttributes() const {
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    auto put = [attributes](const char* name, const std::string& value) {
      g_hash_table_insert(attributes, const_cast<char*>(name), const_cast<char*>(value.c_str()));
    };
    // Static because the table keeps only the pointer, and the caller uses the table after this
    // function has returned.
    static const std::string kApp = "tabrin";
    put("app", kApp);
    put("store", fileName_);
    put("folder", folder_);
    return attributes;
  }

  SecretService* service_;
  SecretCollection* collection_;
  std::string folder_;
  std::string fileName_;
};

// True when some process owns the service's name on `bus`. Asked without auto-start: a keyring
// the bus would start for us would begin locked, and unlocking it prompts.
bool secretServiceRunning(GDBusConnection* bus, std::string* why) {
  GError* error = nullptr;
  GVariant* reply = nullptr;
  {
    CallDeadline deadline;
    reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", kSecretServiceBusName), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, SecretServiceBackend::kCallLimitMs, deadline.get(),
        &error);
  }
  if (!reply) {
    *why = "the session bus does not answer: " + takeGError(error);
    return false;
  }
  // A gboolean is as wide as an int, and g_variant_get() writes that many bytes; a C++ bool would
  // be too small.
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  if (!owned) *why = "no Secret Service runs on the session bus";
  return owned;
}

}  // namespace

// `why` must not be null, as the failure paths write to it unchecked; `serviceRuns` may be.
std::unique_ptr<SecureStore::Backend> SecretServiceBackend::open(const std::string& folder,
                                                                 const std::string& fileName,
                                                                 std::string* why,
                                                                 bool* serviceRuns) {
  // A null `serviceRuns` is pointed at a local, so the writes below need no test. It starts from
  // serviceSeen: once the service has been seen, a later call that stops at the timeout check
  // still reports true.
  bool ignored = false;
  if (!serviceRuns) serviceRuns = &ignored;
  *serviceRuns = serviceSeen;
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) {
    *why = "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
    return nullptr;
  }
  // What the window set in place of a bus that was not there.
  if (std::string_view(address) == "disabled:") {
    *why = "no session bus (DBUS_SESSION_BUS_ADDRESS is \"disabled:\")";
    return nullptr;
  }
  if (busTimedOut) {
    *why = "the session bus or its Secret Service did not answer in time earlier";
    return nullptr;
  }
  // Shared by the steps below. Each failure returns, so the next step finds it null again, as GLib
  // requires.
  GError* error = nullptr;
  GDBusConnection* bus = nullptr;
  {
    CallDeadline deadline;
    bus = g_bus_get_sync(G_BUS_TYPE_SESSION, deadline.get(), &error);
  }
  if (!bus) {
    *why = "cannot reach the session bus: " + takeGError(error);
    return nullptr;
  }
  // The process shares this connection with libsecret; the bus going away must not end it.
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  const bool running = secretServiceRunning(bus, why);
  g_object_unref(bus);
  if (!running) return nullptr;
  // Recorded before the steps that can still fail, so a caller refused because of a locked
  // collection still learns that the service runs.
  serviceSeen = true;
  *serviceRuns = true;

  SecretService* service = nullptr;
  {
    CallDeadline deadline;
    service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, deadline.get(), &error);
  }
  if (!service) {
    *why = "cannot open the Secret Service: " + takeGError(error);
    return nullptr;
  }
  SecretCollection* collection = nullptr;
  {
    CallDeadline deadline;
    collection = secret_collection_for_alias_sync(service, "default", SECRET_COLLECTION_NONE,
                                                  deadline.get(), &error);
  }
  // No collection and no error means that the "default" alias points to nothing, hence the two
  // messages.
  if (!collection) {
    *why = error ? "cannot find the default collection: " + takeGError(error)
                 : std::string("the Secret Service has no default collection");
    g_object_unref(service);
    return nullptr;
  }
  // Refused here because unlocking would prompt the user. From this point each early return has to
  // release both the collection and the service.
  if (secret_collection_get_locked(collection)) {
    *why = "the Secret Service's default collection is locked";
    g_object_unref(collection);
    g_object_unref(service);
    return nullptr;
  }
  std::error_code ec;
  // The folder is part of the key that items are found by, so different spellings should give one
  // path: "/a/b/../c" becomes "/a/c". The folder need not exist yet; if resolving fails, the path
  // is used as given.
  std::string absolute = std::filesystem::weakly_canonical(folder, ec).string();
  if (ec || absolute.empty()) absolute = folder;
  // The backend now owns both references, so they are not released here.
  return std::make_unique<SecretItemBackend>(service, collection, std::move(absolute), fileName);
}

}  // namespace base
