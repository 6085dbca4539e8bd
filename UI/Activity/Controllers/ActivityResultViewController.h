// ActivityResultViewController ("查看结果"): the result rankings of an activity, one collapsible
// section per category (the group's space messages of type 1710), each listing the users ranked
// in it. The activity's owner adds categories (typed in a field screen) and adds users to a
// category one at a time from the sign-up and player picker; everyone else only views.
//
// Every store read waits for its save's completion (700211 categories, 700209 a confirmed new
// category, 700222 / 700220 a category's users). A new category the server refuses (700208 with
// another status) hides the overlay, toasts, and never shows: its stored pending row is left out
// of every read of this screen.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UI/Activity/Controllers/ActivityUserSelectViewController.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Controllers/RetractableSectionOwner.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class ProgressHUD;
class TableView;
}  // namespace ui
class ActivityResultSectionController;
class DMActivity;
class DMSpace;

class ActivityResultViewController : public TabrinContainerController,
                                     public RetractableSectionOwner,
                                     public FieldInputDelegate,
                                     public ActivityUserSelectDelegate {
  BASE_DECLARE_CLASS(ActivityResultViewController)

 public:
  static constexpr const char* kTitle = "查看结果";
  static constexpr const char* kAddCatagoryTitle = "新增一个排行";
  static constexpr const char* kEmptyInputToast = "输入不能为空~~";
  static constexpr const char* kAlreadyRankedToast = "该用户已在排名列表中~~";
  static constexpr const char* kCatagoryRefusedToast = "新增排行失败~~";
  // A viewer opened a category nobody is ranked in yet: the open section has no row to show.
  static constexpr const char* kNobodyRankedToast = "这个排行还没有同学上榜哦~~";
  static constexpr int kMessageType = 1710;
  static constexpr int kSpaceType = 4;
  static constexpr int kRankedUserType = 1000001;
  static constexpr int kAlreadyRankedStatus = 460;
  static constexpr double kTitleRowHeight = 44;
  static constexpr double kAddUserRowHeight = 60;
  static constexpr double kUserRowHeight = 55;

  ActivityResultViewController();
  ~ActivityResultViewController() override;

  // Keeps the activity, fixes canEdit (the activity's owner is the current user) and asks for
  // the categories.
  void initWithActivity(std::shared_ptr<DMActivity> activity);
  // Opened by name: {"activity": a DMActivity}.
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  // Never claims a result: the root turns the successful replies into saves.
  bool handleMessage(int type, int result, base::Value arg) override;

  std::shared_ptr<ui::TableView> tableView() const override { return resultTable_; }

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  bool fieldInputShouldEndInputting(FieldInputController& screen) override;
  void fieldInputDidEndInputting(FieldInputController& screen) override;
  void selectActivityUser(std::shared_ptr<ActivityUser> user, const std::string& catagoryID) override;

  // For the sections.
  void loadResultUsersWithCatagoryID(const std::string& catagoryID);
  void openUserPicker(const std::string& catagoryID);
  const std::shared_ptr<DMActivity>& activity() const { return activity_; }

  void requestResultCatagory();
  void reloadData();
  void reloadResultUsers(bool force);
  std::shared_ptr<DMSpace> generateActivityResultCatagoryWithText(const std::string& text) const;

  bool canEdit() const { return canEdit_; }
  const std::vector<std::shared_ptr<ActivityResultSectionController>>& sectionArray() const { return sectionArray_; }
  const std::string& requestingCatagoryId() const { return requesting_catagory_id_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }

 private:
  std::string groupId() const;
  void showProgress();
  void hideProgress();
  void catagoryRefused(int status, const base::Value& arg);

  std::vector<std::shared_ptr<ActivityResultSectionController>> sectionArray_;
  std::map<std::string, std::shared_ptr<ActivityResultSectionController>> sectionDict_;
  std::shared_ptr<ui::TableView> resultTable_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  bool canEdit_ = false;
  std::shared_ptr<DMActivity> activity_;
  std::string requesting_catagory_id_;
  // Local ids of the new categories on their way to the server, and of those it refused.
  std::set<std::string> pendingCatagories_;
  std::set<std::string> refusedCatagories_;
};
