// The plug-in walk of the handler chain: each plug-in, in load order, is asked first whether
// the type is a plain GET (the argument's URL goes to the request engine with the hook) and
// then whether it handles the message itself (its returnResult goes back); the first yes ends
// the walk. What no plug-in takes goes to customHandleMessage (the core dispatcher).
#pragma once

#include "TabrinFoundation/BaseViewController/MessageHandle.h"

class TabrinMessageHandler : public MessageHandle {
  BASE_DECLARE_CLASS(TabrinMessageHandler)

 public:
  using MessageHandle::handMessage;
  base::Value handMessage(int type, base::Value arg, TaskHook hook) override;

  // customHandleMessage(type, arg, {}).
  base::Value customHandleMessage(int type, base::Value arg);
  // Returns nil in this class; the core dispatcher overrides it.
  virtual base::Value customHandleMessage(int type, base::Value arg, TaskHook hook);
};
