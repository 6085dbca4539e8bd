// One group's page for its members and its manager: a cover with the group's logo, name,
// manager, member count and place over three switchable pages, posts (帖子), chat (群聊) and
// members (成员). A page is made the first time it is shown and kept for the main page's life;
// a higher page slides in from the right, a lower one from the left. The cover's top opens the
// group's detail. The live counters (asked for when the view loads), a fresh copy of the group
// and the stored group's changes refresh the cover; a dissolved group closes the page.
//
// Screens of several groups can be open at once: the page claims no result, and acts on a
// fetched record or live counters only when the request's URL names its own group.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Group/Views/GroupMainPageHeaderCover.h"
#include "UI/Home/SubPageChildDelegate.h"

class DMGroup;
namespace ui {
class ProgressHUD;
}

class GroupMainPageController : public TabrinContainerController,
                                public SubPageChildDelegate,
                                public GroupMainPageHeaderCoverDelegate {
  BASE_DECLARE_CLASS(GroupMainPageController)

 public:
  static constexpr const char* kTitle = "小组";
  static constexpr const char* kChatPage = "GroupChatViewController";
  static constexpr const char* kDetailScreen = "GroupDetailController";
  static constexpr const char* kNoticeListScreen = "GroupRemindController";
  static constexpr const char* kDissolvedToast = "此小组已被解散！";
  static constexpr int kPageCount = 3;
  static constexpr double kSwitchDuration = 0.2;
  static constexpr double kKeyboardDuration = 0.25;

  GroupMainPageController();
  // initWithGroup:
  explicit GroupMainPageController(std::shared_ptr<DMGroup> group);
  ~GroupMainPageController() override;
  // {"group" (or "groupData"): a DMGroup, "defaultIndex": the page shown first (optional)}.
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;
  ui::View* switchParentView() override;
  gfx::Rect switchViewArea() override;

  int defaultIndex() const { return defaultIndex_; }
  void setDefaultIndex(int index) { defaultIndex_ = index; }

  // The page at the index, made on first use (null outside 0 to 2).
  std::shared_ptr<ui::ViewController> controllerAtIndex(int index);
  void presentChildControllerAtIndex(int index);

  // ---- cover ----
  void launchDetail() override;
  void swithToTabAtIndex(int index) override;

  // ---- sub-page delegate: nothing on this page moves with its pages ----
  void verticallyScrollOffset(SubPageChildController& page, double offset) override;
  void verticallyScroll(SubPageChildController& page, ui::ScrollView& scrollView) override;
  double currentHeaderHeight() override { return GroupMainPageHeaderCover::kViewHeight; }
  void showProgress(const std::string& text, bool animated) override;
  void hideProgressAnimated(bool animated) override;
  void refresh() override {}

  // ---- state ----
  const std::shared_ptr<DMGroup>& group() const { return group_; }
  int currentSubPageIndex() const { return currentSubPageIndex_; }
  // The page at the index when it was made, else null.
  std::shared_ptr<ui::ViewController> subPageController(int index) const;
  const std::shared_ptr<GroupMainPageHeaderCover>& coverView() const { return coverView_; }
  const std::shared_ptr<ui::View>& switchView() const { return switchView_; }
  bool keyboardShowing() const { return keyboardShowing_; }
  const std::shared_ptr<ui::ProgressHUD>& progress() const { return progress_; }

  void keyboardWillShow();
  void keyboardWillHide();

 private:
  void initWithGroup(std::shared_ptr<DMGroup> group);
  bool isOwnResult(const base::Value& arg) const;
  void applyLiveCounters(const base::Value& reply);
  void reloadStoredGroup();
  void closeDissolvedGroup();

  std::shared_ptr<DMGroup> group_;
  int defaultIndex_ = 0;
  int currentSubPageIndex_ = -1;
  std::array<std::shared_ptr<ui::ViewController>, kPageCount> subPageControllers_;
  std::shared_ptr<GroupMainPageHeaderCover> coverView_;
  std::shared_ptr<ui::View> switchView_;
  std::shared_ptr<ui::ProgressHUD> progress_;
  bool keyboardShowing_ = false;
  base::NotificationCenter::ObserverToken keyboardShowToken_;
  base::NotificationCenter::ObserverToken keyboardHideToken_;
};
