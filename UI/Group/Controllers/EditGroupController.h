// The organisation editor: a table of the three info rows (header, description, other
// information) on which a student creates an organisation or an interest group for review, and
// its manager changes it, submits the change, raises its member limit for credits or disbands
// it. Anybody else sees the rows read-only with a bar item to join or to leave.
//
// Opened by class name with {"type": 1 or 0} (a new record of that kind) or {"group": DMGroup}
// (the opener's record, which the screen copies), or through initWithType / initWithGroup.
//
// Create and modify check the record first (name, tags, then GroupNameCheck) and send 700153 /
// 700549; create closes at once. Disbanding and leaving ask first and close the screen only on
// result 0 for this group. The member limit goes up one step of GroupDetailController's ladder
// at the cost stored for its credits action; an unknown cost or a limit off the ladder is an
// error and sends nothing.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Group/Controllers/LabelControllerDelegate.h"
#include "UI/Group/Views/GroupHeaderCell.h"
#include "UI/Group/Views/GroupOtherInfoCell.h"
#include "UI/MyGroup/Controllers/GroupCreateEditController.h"
#include "UI/MyGroup/Controllers/GroupSelectWallPageController.h"

class CreditsAlertView;
class DMGroup;
class GroupDescCell;
class GroupRequestAlertView;
class LoadMoreFooteredView;
class TabrinBarItem;

class EditGroupController : public TabrinContainerController,
                            public GroupCreateEditControllerDeleage,
                            public GroupSelectWallPageControllerDelegate,
                            public GroupHeaderCellDelegate,
                            public LabelControllerDelegate,
                            public AdvanceAlertDelegate,
                            public GroupOtherInfoCellDelegate,
                            public MaskViewDelegate {
  BASE_DECLARE_CLASS(EditGroupController)

 public:
  static constexpr const char* kNoNameToast = "请编辑名称";
  static constexpr const char* kNoTagsToast = "请选择标签";
  static constexpr const char* kDeletedGroupToast = "此小组已经被删除!";
  static constexpr const char* kDisbandQuestion = "确定要解散吗?";
  static constexpr const char* kLeaveQuestion = "确定要退出吗?";
  static constexpr const char* kDisbandFailedToast = "解散失败,请稍后再试!";
  static constexpr const char* kLeaveFailedToast = "退出失败,请稍后再试!";
  static constexpr const char* kLabelScreen = "LabelController";
  static constexpr const char* kLabelNewsType = "groupLabel";
  static constexpr int kDefaultMaxMember = 20;
  static constexpr double kHeaderHeight = 120;

  EditGroupController();
  ~EditGroupController() override;

  // {"type": kind} or {"group": DMGroup}.
  void initWithJS(const base::Value& argument) override;
  // A new record: `kind` 1 an organisation, 0 an interest group.
  void initWithType(int kind);
  // A copy of `group` (a new empty interest group when null).
  void initWithGroup(const std::shared_ptr<DMGroup>& group);
  const std::shared_ptr<DMGroup>& group() const { return group_; }
  void setGroup(std::shared_ptr<DMGroup> group) { group_ = std::move(group); }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool isEditable() const;

  // ---- bar actions ----
  void createGroup();
  void modifyGroup();
  void handleDisband();
  void enterGroup();
  void exitGroup();

  // ---- rows and sub-editors ----
  void clicHeadView() override;
  void editHeadView() override;
  void refreshData(const std::shared_ptr<DMGroup>& group) override;
  void reFreshWallPageData(const std::optional<std::string>& path) override;
  void selectGroupLable() override;
  void refrshData(const base::Value& labels) override;
  void selectGroupMemberMaxLimit() override;
  void okClick(const base::Value& data, MaskView& view) override;
  void cancelClick(const base::Value& data) override;
  void AcceptClick(const base::Value& data) override;
  void RejectClick(const base::Value& data) override;

  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  // ---- state (tests) ----
  int promotePrice() const { return promotePrice_; }
  CreditsAlertView* alertView() const { return alertView_.get(); }
  LoadMoreFooteredView* tableView() const { return table_.get(); }
  GroupHeaderCell* headcell() const { return headcell_.get(); }
  GroupDescCell* groupDescCell() const { return groupDescCell_.get(); }
  GroupOtherInfoCell* otherInfoCell() const { return otherInfoCell_.get(); }
  // The right bar items, in order.
  std::vector<std::shared_ptr<TabrinBarItem>> rightItems();

 private:
  std::shared_ptr<EditGroupController> self();
  std::shared_ptr<TabrinBarItem> textItem(const std::string& title, void (EditGroupController::*action)());
  std::shared_ptr<TabrinBarItem> imageItem(const std::string& image, void (EditGroupController::*action)());
  void endEditing();
  void reload();
  void confirm(const std::string& question, int type);
  bool isOwnResult(const base::Value& arg) const;
  void popSelf();

  std::shared_ptr<DMGroup> group_;
  std::shared_ptr<LoadMoreFooteredView> table_;
  std::shared_ptr<GroupHeaderCell> headcell_;
  std::shared_ptr<GroupDescCell> groupDescCell_;
  std::shared_ptr<GroupOtherInfoCell> otherInfoCell_;
  std::shared_ptr<CreditsAlertView> alertView_;
  std::shared_ptr<GroupRequestAlertView> requestAlert_;
  int promotePrice_ = -1;
  // The disband or leave sent for this group and not yet answered (0 for none).
  int pendingClose_ = 0;
};
