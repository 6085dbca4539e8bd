// The screen "道具管理": a container around the item manager (ItemsManagerController), with the
// standard back item, its content panel open at the top. Guests are refused it. `mtype` is the
// kind whose tab shows: read when the container builds its child screen, and setting it later
// switches the child's tab.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"

class ItemsManagerController;

class ItemsManagerContainer : public TabrinContainerController {
  BASE_DECLARE_CLASS(ItemsManagerContainer)

 public:
  static constexpr const char* kTitle = "道具管理";

  ItemsManagerContainer();
  ~ItemsManagerContainer() override;

  void setUpTabrinContainer() override;
  unsigned needCondition() const override { return 1; }

  int mtype() const { return mtype_; }
  void setMtype(int mtype);

 private:
  int mtype_ = 0;
  std::weak_ptr<ItemsManagerController> child_;
};
