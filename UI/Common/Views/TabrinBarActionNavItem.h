// A bar item that opens or returns to a screen of a class: present (4), push (5) or pop back
// to the nearest screen of the class (6). Back and home items made through this class carry
// no class.
#pragma once

#include <memory>

#include "UI/Common/Views/TabrinBarActionItem.h"

namespace base {
class Class;
}

class TabrinBarActionNavItem : public TabrinBarActionItem {
  BASE_DECLARE_CLASS(TabrinBarActionNavItem)

 public:
  TabrinBarActionNavItem();
  ~TabrinBarActionNavItem() override;

  // No pictures for push and present; the back pictures for pop.
  static std::shared_ptr<TabrinBarActionNavItem> pushNavTabrinBarItemWithTargetClazz(
      const base::Class* cls);
  static std::shared_ptr<TabrinBarActionNavItem> presentNavTabrinBarItemWithTargetClazz(
      const base::Class* cls);
  static std::shared_ptr<TabrinBarActionNavItem> popNavTabrinBarItemWithTargetClazz(
      const base::Class* cls);

  const base::Class* targetClazz() const { return targetClazz_; }

 private:
  const base::Class* targetClazz_ = nullptr;
};
