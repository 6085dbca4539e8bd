// The screen with the visitor and praiser lists of the current user's space ("访客" and "赞过"
// tabs). The opener sets visitorCount, the count the visitor tab's header shows. Opened by
// name with {"visitorCount": n} and, maybe, {"defaultBarItemIndex": tab}.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"

class VisitorListController;

class VisitorContainerController : public TabrinContainerController {
  BASE_DECLARE_CLASS(VisitorContainerController)

 public:
  VisitorContainerController();
  ~VisitorContainerController() override;

  void initWithJS(const base::Value& argument) override;
  // A logged-in user who is not a guest.
  unsigned needCondition() const override { return 1; }
  // Both lists are made (and send their first requests) here, before either tab shows.
  void setUpTabrinContainer() override;

  int visitorCount() const { return visitorCount_; }
  void setVisitorCount(int count) { visitorCount_ = count; }
  const std::shared_ptr<VisitorListController>& visitorList() const { return visitorList_; }
  const std::shared_ptr<VisitorListController>& praiserList() const { return praiserList_; }

 private:
  int visitorCount_ = 0;
  std::shared_ptr<VisitorListController> visitorList_;
  std::shared_ptr<VisitorListController> praiserList_;
};
