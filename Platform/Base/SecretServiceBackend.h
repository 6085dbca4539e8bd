// The secure store's backend in the desktop's Secret Service (a keyring reached through
// libsecret), used in place of the owner-only file when a service is reachable and unlocked.
//
// A store is kept as one secret item in the service's default collection: the whole encoded
// item set (SecureStore::encode) is its secret. One item per store, rather than one per stored
// item, keeps the backend the same shape as the file (load and save of the whole set, each one
// round trip), lets a save replace the set atomically, and shows the user one entry per store
// in the keyring's manager. The item's attributes name the app, the store's file name and its
// folder ("app" "tabrin", "store" "app.keystore", "folder" "<absolute folder>"), so the app
// store and the shared store, and the stores of two app folders, never mix.
//
// Nothing here prompts: a collection that is locked, or missing (creating one prompts), makes
// open() fail (saying that a service runs), and no call ever asks the service to unlock. Nothing here hangs: open() needs
// DBUS_SESSION_BUS_ADDRESS (no bus is ever autolaunched), looks for a running service without
// starting one, and every call to the bus is cancelled after kCallLimitMs.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/SecureStore.h"

namespace base {

class SecretServiceBackend {
 public:
  static constexpr int kCallLimitMs = 3000;

  // The backend for the store `folder`/`fileName`, or nullptr with `why` saying what was
  // missing (no bus, no service, a locked collection, ...; never anything stored).
  // `serviceRuns` (when given) is set to whether a Secret Service is known to run on the bus:
  // true once the bus named an owner of the service, in this call or an earlier one of the
  // process, whatever failed after that.
  static std::unique_ptr<SecureStore::Backend> open(const std::string& folder,
                                                    const std::string& fileName,
                                                    std::string* why,
                                                    bool* serviceRuns = nullptr);
};

}  // namespace base
