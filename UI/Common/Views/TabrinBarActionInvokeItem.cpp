/*
 * Pairs a weakly held target with a callable and runs it only while the target lives.
 */
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"

BASE_REGISTER_CLASS(TabrinBarActionInvokeItem, TabrinBarActionItem)

TabrinBarActionInvokeItem::TabrinBarActionInvokeItem() { tabrinBarActionType_ = kActionInvoke; }
TabrinBarActionInvokeItem::~TabrinBarActionInvokeItem() = default;

std::shared_ptr<TabrinBarActionInvokeItem> TabrinBarActionInvokeItem::create(
    std::weak_ptr<const void> target, Action action) {
  auto item = base::make<TabrinBarActionInvokeItem>();
  item->target_ = std::move(target);
  item->action_ = std::move(action);
  return item;
}

void TabrinBarActionInvokeItem::invokeWithSender(const void*) {
  if (!action_ || target_.expired()) return;
  // The action may drop the last reference to this item, which it also receives as its argument;
  // this reference and the copied callable last until the call returns.
  auto keep = shared_from_this();
  auto action = action_;
  action(*this);
}
