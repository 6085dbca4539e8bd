#include "TabrinFoundation/Session/SessionRecordHooks.h"

namespace {

SessionRecordHooks& slot() {
  static auto* hooks = new SessionRecordHooks();
  return *hooks;
}

}  // namespace

// Installed once from a static initialiser, before any session exists; read-only afterwards.
void SessionRecordHooks::install(SessionRecordHooks hooks) { slot() = std::move(hooks); }

const SessionRecordHooks& SessionRecordHooks::installed() { return slot(); }
