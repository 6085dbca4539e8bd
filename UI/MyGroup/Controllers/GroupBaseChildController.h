// The common frame of the scrolling group profile pages: one interest group as a stack of
// header, attributes, introduction, member wall and an action area inside a rounded, grey,
// scrolling panel. It is a tab of a plain TabrinContainerController and is never shown by
// itself: the creator, non-member, member and manager pages derive from it and lay out the
// lower part of the stack in configViewWithMaxSize / reViewSizeWithSize.
//
// The base shares what every page does: the member wall fed from the local store (re-read on
// 700164; a page re-lays out when the wall crosses the five-member line), the header editors,
// the tag and attribute pickers, inviting friends, the paid raise of the member limit, and the
// results that concern its own group (read from the request URL every result carries).
//
// Made by class name with {"group": DMGroup}.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/MyGroup/Controllers/GroupCreateEditController.h"
#include "UI/MyGroup/Controllers/GroupSelectWallPageController.h"
#include "UI/MyGroup/Views/GroupDescriptionView.h"
#include "UI/MyGroup/Views/GroupHeadViewDelegate.h"
#include "UI/MyGroup/Views/GroupMembersPhotoView.h"
#include "UI/MyGroup/Views/GroupPropertyView.h"

class CreditsAlertView;
class DMGroup;
class GroupHeadView;
namespace ui {
class Button;
}

class GroupBaseChildController : public BaseViewController,
                                 public TabrinChildViewProtocol,
                                 public GroupDescriptionViewDeleaget,
                                 public ui::ScrollViewDelegate,
                                 public GroupMembersPhotoViewDelegate,
                                 public GroupCreateEditControllerDeleage,
                                 public GroupPropertyViewDelegate,
                                 public GroupHeadViewDelegate,
                                 public GroupSelectWallPageControllerDelegate,
                                 public InviteFriendDelegate,
                                 public MaskViewDelegate {
  BASE_DECLARE_CLASS(GroupBaseChildController)

 public:
  static constexpr double kHeadHeight = 124;
  static constexpr double kPropertyHeight = 145;
  static constexpr double kTallWall = 160;
  static constexpr double kShortWall = 108;
  static constexpr int kShortWallMembers = 5;
  static constexpr int kLargestLimit = 500;
  static constexpr const char* kLabelPicker = "LabelController";
  static constexpr const char* kLabelKind = "groupLabel";
  static constexpr const char* kLabelTitle = "小组标签";
  static constexpr const char* kPropertyTitle = "小组属性";
  static constexpr const char* kPublicTitle = "完全公开";
  static constexpr const char* kHalfPublicTitle = "半公开";
  static constexpr const char* kLargestToast = "亲,你的小组已达最大容量,无法扩充啦!~";
  static constexpr const char* kPromoteTitle = "扩充消耗积分";
  static constexpr const char* kPromoteQuestion = "确定扩充人数到%d人吗?";
  static constexpr const char* kUnknownCostToast = "暂时无法获取扩充所需积分,请稍后再试";
  static constexpr const char* kOffLadderToast = "当前人数上限无法扩充";
  static constexpr const char* kNoCreditsToast = "亲,你已经没有积分啦,赶快去赚积分吧!";
  static constexpr const char* kCreditsMismatchToast = "亲,你的积分数与服务器不匹配,更新下积分吧!";
  static constexpr const char* kTimeoutToast = "亲,网络超时,请稍后再试!";
  static constexpr const char* kDeletedToast = "此小组已经被删除！！";
  static constexpr const char* kJoinDeletedToast = "此小组已经被删除!";
  static constexpr const char* kFullTitle = "邀请提示";
  static constexpr const char* kFullMessage = "亲,你的小组人数已达到上限,确定邀请?";
  static constexpr const char* kLeaveFailedToast = "退出小组失败,请稍后再试";
  static constexpr const char* kDisbandFailedToast = "解散小组失败,请稍后再试";
  static constexpr double kDeletedPopDelay = 0.5;

  // One step of the member-limit ladder: the limit now, the next one, its credits action.
  struct LimitStep {
    int limit;
    int next;
    int creditsAction;
  };
  static constexpr LimitStep kLimitSteps[] = {
      {20, 30, 1100}, {30, 50, 1101}, {50, 80, 1102}, {80, 120, 1103}, {120, 200, 1104}, {200, 500, 1105},
  };
  static const LimitStep* limitStepOf(int limit);

  GroupBaseChildController();
  ~GroupBaseChildController() override;
  // init: a page for a new, empty group.
  void didInit() override;
  void initWitGroup(const std::shared_ptr<DMGroup>& group);
  void initWithJS(const base::Value& argument) override;

  void viewDidLoad() override;
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the variant contract ----
  virtual void configViewWithMaxSize(const gfx::Size& size, int lastH) { (void)size; (void)lastH; }
  virtual void reViewSizeWithSize(const gfx::Size& size, int lastH) { (void)size; (void)lastH; }
  virtual void getGroupMembersFromDB();
  virtual void requestMember();
  // The stored cost of the next limit step (nullopt: no step, or no stored cost).
  std::optional<int> getPromotePrice();
  void requestGroupMaxMember();
  void handleGrouMessageTip() {}
  void handleInvteFriends();
  void popView();

  // ---- views and editors ----
  void clicHeadView() override;
  void editHeadView() override;
  void reFreshWallPageData(const std::optional<std::string>& path) override;
  void refreshData(const std::shared_ptr<DMGroup>& group) override;
  void selectTag(ui::Button& sender) override;
  // The label picker's answer: the chosen tag texts.
  virtual void refrshData(const base::Value& tags);
  void selectProperty(ui::Button& sender) override;
  // The attribute sheet's choice (0 fully public, 1 half public, any other: cancel).
  void chooseProperty(int index);
  void selectGroupMaxCount(ui::Button& sender) override;
  void refrsehSelfHight(float extra) override;
  void viewMemberList(const base::Value& sender) override;
  void confirmInviteFriend(const base::Value& dic) override;
  void okClick(const base::Value& data, MaskView& view) override;
  void cancelClick(const base::Value& data) override { (void)data; }
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // ---- state ----
  const std::shared_ptr<DMGroup>& group() const { return group_; }
  void setGroup(std::shared_ptr<DMGroup> group) { group_ = std::move(group); }
  ui::View* clipView() const { return clipView_.get(); }
  ui::ScrollView* bgScrollView() const { return bgScrollView_.get(); }
  GroupHeadView* headView() const { return headView_.get(); }
  GroupPropertyView* propertyView() const { return propertyView_.get(); }
  GroupDescriptionView* descView() const { return descView_.get(); }
  GroupMembersPhotoView* membersView() const { return membersView_.get(); }
  ui::View* bottomView() const { return bottomView_.get(); }
  ui::Button* actionBtn() const { return actionBtn_.get(); }
  CreditsAlertView* alertView() const { return alertView_.get(); }
  int promotePrice() const { return promotePrice_; }
  int oldCount() const { return oldCount_; }
  int lastH() const { return lastH_; }
  const gfx::Size& lastMaxSize() const { return lastMaxSize_; }
  double theKeyboardHeight() const { return theKeyboardHeight_; }

 protected:
  // Whether a result's request URL names this page's group.
  bool isOwnResult(const base::Value& arg) const;
  // The wall's height for the group's member count.
  double wallHeight() const;
  // The introduction's text height in the 14-point font at width - 20 (at most 1000).
  double descTextHeight(double width) const;
  // The action button's normal look: the stretched cyan background and the white title.
  void styleActionButton(const std::string& title);
  // Asks before sending a leave or disband message; the page leaves on that group's result 0.
  void confirmThenSend(const std::string& question, int type);
  std::shared_ptr<GroupBaseChildController> self();

  std::shared_ptr<ui::View> clipView_;
  std::shared_ptr<ui::ScrollView> bgScrollView_;
  std::shared_ptr<GroupHeadView> headView_;
  std::shared_ptr<GroupPropertyView> propertyView_;
  std::shared_ptr<GroupDescriptionView> descView_;
  std::shared_ptr<GroupMembersPhotoView> membersView_;
  std::shared_ptr<CreditsAlertView> alertView_;
  int promotePrice_ = -1;
  std::shared_ptr<ui::View> bottomView_;
  std::shared_ptr<ui::Button> actionBtn_;
  double theKeyboardHeight_ = 0;
  std::shared_ptr<DMGroup> group_;
  double bgScrollViewOriginY_ = 0;
  int oldCount_ = 0;
  int lastH_ = 0;
  gfx::Size lastMaxSize_;

 private:
  void keyboardWillShow(const base::Notification& note);
  void keyboardWillHide();
  void afterLimitRaised(const base::Value& arg);

  std::string promoteURL_;
  int pendingLeave_ = 0;  // the leave or disband message under way, 0 for none
  base::NotificationCenter::ObserverToken showToken_;
  base::NotificationCenter::ObserverToken hideToken_;
};
