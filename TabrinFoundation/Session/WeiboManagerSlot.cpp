/*
 * Holds one shared manager, built on demand and released by drop().
 */
#include "TabrinFoundation/Session/WeiboManagerSlot.h"

#include "Platform/Base/ThreadCheck.h"

namespace {

std::shared_ptr<base::Object>& weiboManagerSlot() {
  static auto* manager = new std::shared_ptr<base::Object>();
  return *manager;
}

}  // namespace

std::shared_ptr<base::Object> WeiboManagerSlot::weiboManager() {
  BASE_CHECK_MAIN_THREAD();
  auto& manager = weiboManagerSlot();
  if (!manager) {
    // An unregistered class leaves the slot null, so the next call looks it up again.
    if (const base::Class* cls = base::Class::named("WeiboManager")) manager = cls->createInstance();
  }
  return manager;
}

void WeiboManagerSlot::drop() {
  weiboManagerSlot().reset();
}
