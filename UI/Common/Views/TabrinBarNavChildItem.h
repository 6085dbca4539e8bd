// A tab that shows its child screen in the container's content area.
#pragma once

#include <memory>

#include "UI/Common/Views/TabrinBarRadioItem.h"

namespace ui {
class ViewController;
}

class TabrinBarNavChildItem : public TabrinBarRadioItem {
  BASE_DECLARE_CLASS(TabrinBarNavChildItem)

 public:
  TabrinBarNavChildItem();
  ~TabrinBarNavChildItem() override;

  static std::shared_ptr<TabrinBarNavChildItem> tabrinBarItemWithChildController(
      std::shared_ptr<ui::ViewController> controller);

  const std::shared_ptr<ui::ViewController>& childController() const { return childController_; }

 private:
  std::shared_ptr<ui::ViewController> childController_;
};
