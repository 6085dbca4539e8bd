// "选择位置": picks a group's place from the places around the user or found by a key word.
// The choice goes to the delegate and the picker closes; the back item leaves without one.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"

class SelectLocationViewDelegate;

class SelectLocationViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(SelectLocationViewController)

 public:
  SelectLocationViewController();
  ~SelectLocationViewController() override;

  void setDelegate(std::weak_ptr<SelectLocationViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<SelectLocationViewDelegate> delegate() const { return delegate_.lock(); }

 private:
  std::weak_ptr<SelectLocationViewDelegate> delegate_;
};
