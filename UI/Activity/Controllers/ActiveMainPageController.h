// One school's activity page: a create button (own school only), the type bar with the stored
// count of each type, and the strip of major activities, all in one panel on the screen's
// scroll view. Everything shown comes from the local store: the counts through 700192 (asked
// at opening, on a pull and whenever counts or activities were saved), the major activities
// through a synchronous 700251 at opening, which also fixes the panel's height. The page asks
// for the school's counts from the server (700190) with each read; the home saves the answer
// (700191), after which the page reads again. A pull ends with the read's answer.
//
// Opened by name with {"schoolName": name, "groupID": the school's group id}.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Activity/Views/ActivityTypeListView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"

class DMActivity;
namespace ui {
class Button;
}  // namespace ui

class ActiveMainPageController : public TabrinContainerController,
                                 public EGORefreshTableHeaderDelegate,
                                 public ActivityTypeListViewDelegate {
  BASE_DECLARE_CLASS(ActiveMainPageController)

 public:
  static constexpr int kMajorTagBase = 3800;
  static constexpr double kPanelBaseHeight = 360;
  static constexpr double kMajorRowHeight = 110;
  static constexpr const char* kMajorPlaceholder = "my_group_select_wallpage_01";
  static constexpr const char* kNotOpenYet = "暂未开放";
  static constexpr const char* kListScreen = "ActiveListController";
  static constexpr const char* kCreateScreen = "CreateActivityControllerNew";
  static constexpr const char* kSwitcherScreen = "SwitchCampusController";
  static constexpr const char* kWebPageScreen = "MajorActivityDetailController";
  static constexpr const char* kHubScreen = "ActiveDetailNewController";

  ActiveMainPageController();
  ~ActiveMainPageController() override;

  void initWithSchoolName(const std::string& name, const std::string& groupId);
  // {"schoolName": ..., "groupID": ...}
  void initWithJS(const base::Value& argument) override;
  unsigned needCondition() const override { return 1; }

  // The stored major activities (700251); an empty read keeps what the page holds.
  void updateMajorActivityData();
  // Asks for the school's counts (700190) and reads the stored ones (700192); nothing for a
  // school group that is absent, empty or "0".
  void sendRequest();
  bool isOwnSchool() const;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  bool handleTabrinBarActionNormalItem(TabrinBarActionItem& item) override;

  void createMajorActivityList(double top);
  void actionToMajorActivity(const ui::Button& button);
  void refreshTypeCountWithDataArr(const std::vector<std::string>& counts);
  void createActivity();
  void clicItem(int tag) override;

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  void reloadTableViewDataSource() { reloading_ = true; }
  void doneLoadingTableViewData();

  const std::string& schoolName() const { return schoolName_; }
  const std::string& schoolGroupId() const { return schoolGroupId_; }
  const std::vector<std::shared_ptr<DMActivity>>& majorActivity() const { return majorActivity_; }
  bool isReloading() const { return reloading_; }
  const std::shared_ptr<ActivityTypeListView>& activityTypeListView() const { return activityTypeListView_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  const std::shared_ptr<ui::Button>& createButton() const { return createButton_; }
  const std::vector<std::shared_ptr<ui::Button>>& majorButtons() const { return majorButtons_; }

 private:
  std::shared_ptr<BaseViewController> pushNamed(const char* className, const base::Value* argument);
  void takeTypeRows(const base::Value& rows);

  std::shared_ptr<ActivityTypeListView> activityTypeListView_;
  std::vector<std::shared_ptr<DMActivity>> majorActivity_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  std::shared_ptr<ui::Button> createButton_;
  std::vector<std::shared_ptr<ui::Button>> majorButtons_;
  bool reloading_ = false;
  std::string schoolName_;
  std::string schoolGroupId_;
};
