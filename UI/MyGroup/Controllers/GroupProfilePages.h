// The group profile pages a viewer gets, each a GroupBaseChildController that lays out the
// lower part of the stack:
//   GroupCreaateChildController     the creator's form, "创建小组" sends the new group (700153)
//   GroupDetailBaseChildController  the read-only look of the two pages below
//     GroupDetailExitChildController  a member's page: extras (switch, invite), "退出小组"
//     GroupDtailAddChildController    anybody else's: "加入小组" joins or asks to join, and
//                                     the page hands over to the organisation page (700160)
//                                     once its join is answered with success (the
//                                     membership is stored from the answer) or the store
//                                     lists the user in the group
//   GroupSettingChildController     the manager's page: editable, extras (switch, invite, remove
//                                     members, disband), "保存修改" (700549)
// The opener picks the page from getMyTypeInGroup (0 manager, 1 member, 2 anybody else).
// Leaving and disbanding ask first, and the page closes on that group's result 0.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"
#include "UI/MyGroup/Controllers/GroupBaseChildController.h"
#include "UI/MyGroup/Views/GroupAddtionalView.h"

class GroupCreaateChildController : public GroupBaseChildController {
  BASE_DECLARE_CLASS(GroupCreaateChildController)

 public:
  static constexpr const char* kActionTitle = "创建小组";
  static constexpr const char* kNoNameToast = "请编辑小组名称";
  static constexpr const char* kNoTagsToast = "请选择标签";

  void viewDidLoad() override;
  void configViewWithMaxSize(const gfx::Size& size, int lastH) override;
  void getGroupMembersFromDB() override {}
  void requestMember() override {}
  void refrshData(const base::Value& tags) override;
  void createGroup();
};

class GroupDetailBaseChildController : public GroupBaseChildController {
  BASE_DECLARE_CLASS(GroupDetailBaseChildController)

 public:
  static constexpr const char* kNoDescPlaceholder = "去建议组长写个小组介绍吧~ ^_^";

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;

 protected:
  // The introduction of the read-only pages, made once: textH + 79 high, no touches.
  void layOutReadOnlyDesc(const gfx::Size& size, int lastH);
};

class GroupDetailExitChildController : public GroupDetailBaseChildController, public GroupAddtionalViewDelegate {
  BASE_DECLARE_CLASS(GroupDetailExitChildController)

 public:
  static constexpr const char* kActionTitle = "退出小组";
  static constexpr const char* kLeaveQuestion = "你确定要退出这个小组吗？";
  static constexpr double kExtrasHeight = 88;

  void configViewWithMaxSize(const gfx::Size& size, int lastH) override;
  void reViewSizeWithSize(const gfx::Size& size, int lastH) override;
  void exitGroup();
  void handleGrouMessageTip() override {}
  void handleInvteFriends() override { GroupBaseChildController::handleInvteFriends(); }

  GroupAddtionalView* addtionalView() const { return addtionalView_.get(); }

 private:
  std::shared_ptr<GroupAddtionalView> addtionalView_;
};

class GroupDtailAddChildController : public GroupDetailBaseChildController, public AdvanceAlertDelegate {
  BASE_DECLARE_CLASS(GroupDtailAddChildController)

 public:
  static constexpr const char* kActionTitle = "加入小组";

  void configViewWithMaxSize(const gfx::Size& size, int lastH) override;
  void reViewSizeWithSize(const gfx::Size& size, int lastH) override;
  // Members are read and fetched only for a fully public group.
  void getGroupMembersFromDB() override;
  void requestMember() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void enterGroup();
  void AcceptClick(const base::Value& data) override;
  void RejectClick(const base::Value& data) override { (void)data; }

 private:
  bool isPublic() const;
  // Offers the group to the home once the store knows the user in it (700160), once.
  void handOverIfMember();
  bool handedOver_ = false;
  // The join this page sent and has no answer to yet; empty when none.
  std::string joinURL_;
};

class GroupSettingChildController : public GroupBaseChildController, public GroupAddtionalViewDelegate {
  BASE_DECLARE_CLASS(GroupSettingChildController)

 public:
  static constexpr const char* kActionTitle = "保存修改";
  static constexpr const char* kDisbandQuestion = "你确定要解散这个小组吗？";
  static constexpr double kExtrasHeight = 176;

  void configViewWithMaxSize(const gfx::Size& size, int lastH) override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void modifyGroup();
  void handleGrouMessageTip() override {}
  void handleInvteFriends() override { GroupBaseChildController::handleInvteFriends(); }
  void handleKick() override;
  void handleDisband() override;

  GroupAddtionalView* addtionalView() const { return addtionalView_.get(); }

 private:
  std::shared_ptr<GroupAddtionalView> addtionalView_;
  bool saving_ = false;
};
