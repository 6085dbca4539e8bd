// The core dispatcher: the 700xxx task types (and the internal types 52 and 53) that no
// plug-in took. Each type has exactly one action: a plain GET, a rebroadcast, a theater
// table call, or a fresh resource handler (a write through the outbox, a list save, a read
// answered at once); a type without one does nothing and returns nil. The session creates
// the one instance at start-up.
#pragma once

#include <set>

#include "TabrinData/MessageHandle/TabrinMessageHandler.h"

class CampusMessageHandle : public TabrinMessageHandler {
  BASE_DECLARE_CLASS(CampusMessageHandle)

 public:
  using TabrinMessageHandler::customHandleMessage;
  base::Value customHandleMessage(int type, base::Value arg, TaskHook hook) override;

  // Internal and engine types.
  static constexpr int kTaskMsgResendTask = 53;          // [task key, refresh type]
  static constexpr int kTaskMsgCancelGet = 700570;       // the URL of the GET to cancel
  static constexpr int kTaskMsgPostRequest = 700537;     // the URL to POST at once
  static constexpr int kTaskMsgSynAfterForURL = 700464;  // sync: the stored "after" of a URL

  // The types whose argument is a URL fetched with a plain GET.
  static const std::set<int>& plainGetTypes();
  static bool isPlainGetType(int type);
};
