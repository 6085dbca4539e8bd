// The core dispatcher: the task types that no plug-in took. Each type has at most one row in
// MessageRoutes (registered by the features): a plain GET, a rebroadcast, a table call, or a
// fresh resource handler (a write through the outbox, a list save, a read answered at once); a
// type without a row does nothing and returns nil. The session creates the one instance at
// start-up, by name.
#pragma once

#include <set>

#include "TabrinFoundation/TabrinMessageHandler.h"

class CampusMessageHandle : public TabrinMessageHandler {
  BASE_DECLARE_CLASS(CampusMessageHandle)

 public:
  using TabrinMessageHandler::customHandleMessage;
  base::Value customHandleMessage(int type, base::Value arg, TaskHook hook) override;

  // The types whose argument is a URL fetched with a plain GET.
  static std::set<int> plainGetTypes();
  static bool isPlainGetType(int type);
};
