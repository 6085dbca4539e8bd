#include "TabrinFoundation/Session/SessionRecordHooks.h"

namespace {

SessionRecordHooks& hooksSlot() {
  static auto* hooks = new SessionRecordHooks();
  return *hooks;
}

}  // namespace

// Installed once from a static initialiser, before any session exists; read-only afterwards.
void SessionRecordHooks::install(SessionRecordHooks hooks) { hooksSlot() = std::move(hooks); }

const SessionRecordHooks& SessionRecordHooks::installed() { return hooksSlot(); }
