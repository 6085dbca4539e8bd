// A bar item that calls a target's action itself when tapped (action type 1). The action gets
// the item (whose tag it may read). The target is held weakly: once it is gone a tap does
// nothing, as does a tap on an item made without an action.
#pragma once

#include <functional>
#include <memory>

#include "UI/Common/Views/TabrinBarActionItem.h"

class TabrinBarActionInvokeItem : public TabrinBarActionItem {
  BASE_DECLARE_CLASS(TabrinBarActionInvokeItem)

 public:
  using Action = std::function<void(TabrinBarItem& item)>;

  TabrinBarActionInvokeItem();
  ~TabrinBarActionInvokeItem() override;
  static std::shared_ptr<TabrinBarActionInvokeItem> create(std::weak_ptr<const void> target,
                                                           Action action);

  bool hasInvocation() const { return static_cast<bool>(action_); }
  // Runs the action with this item (not the sender) while the target lives.
  void invokeWithSender(const void* sender);

 private:
  std::weak_ptr<const void> target_;
  Action action_;
};
