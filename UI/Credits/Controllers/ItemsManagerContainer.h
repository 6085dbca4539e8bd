// The screen "道具管理": a container around the item manager (ItemsManagerController), with the
// standard back item, its content panel open at the top. Guests are refused it. `mtype`, the
// starting kind, is read once, when the container builds its child screen: setting it later
// does not change the tab shown.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class ItemsManagerContainer : public TabrinContainerController {
  BASE_DECLARE_CLASS(ItemsManagerContainer)

 public:
  static constexpr const char* kTitle = "道具管理";

  ItemsManagerContainer();
  ~ItemsManagerContainer() override;

  void setUpTabrinContainer() override;
  unsigned needCondition() const override { return 1; }

  int mtype() const { return mtype_; }
  void setMtype(int mtype) { mtype_ = mtype; }

 private:
  int mtype_ = 0;
};
