// The messages hub: one screen with three tabs on its bar, the conversations "消 息", the friends
// "好 友" and the user's own space "空 间". It marks the conversations tab while the home has new
// messages, space notices or group messages to show (component data 2, 5 and 7), owns the
// status bar's page notice while it is open, and answers the strip's notice of an answered
// friend request itself by switching to the friends (700557); a friend request's notice (700556)
// is the home's, which opens the requests' list.
//
// Opened by the home for its components 2 (this class, on the conversations) and 3
// (PMContainerFriendController, on the friends); {"defaultBarItemIndex": n} chooses the tab.
#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Base/NotificationCenter.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class PMContainerController : public TabrinContainerController {
  BASE_DECLARE_CLASS(PMContainerController)

 public:
  static constexpr std::uint32_t kConversationsTab = 0;
  static constexpr std::uint32_t kFriendsTab = 1;
  static constexpr std::uint32_t kSpaceTab = 2;

  PMContainerController();
  ~PMContainerController() override;
  void didInit() override;
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void didMoveToParentViewController(ui::ViewController* parent) override;
  bool handleMessage(int type, int result, base::Value arg) override;
  unsigned needCondition() const override { return 1; }
  // Of that class, or the class is one of the hub's own kinds (the friends-first hub).
  bool compatibleWithClass(const base::Class* cls) const override;

  // The change notice of a home component's data: 2, 5 and 7 set the mark, others are ignored.
  void appComponentDataChanged(const base::Notification& notification);
  // Whether the conversations tab carries the mark.
  static bool shouldDisplayNewPMTip();
  // The tab at the index is chosen now when the bar has its tabs, else when it is built.
  void selectTab(std::uint32_t index);

 private:
  void markConversationsTab();
  void leavePageAlert();

  base::NotificationCenter::ObserverToken componentObserver_;
  bool ownsPageAlert_ = false;
};
