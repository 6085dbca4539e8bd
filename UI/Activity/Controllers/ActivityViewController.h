// The activity home (app component 17): the activities of one area (the own school, a city, a
// province or the whole country), newest or most popular first, twenty a page with
// pull-to-refresh and load-more. The header's banner carries the four scope buttons and the sort
// toggle; a second tap on the selected scope opens the area chooser (the shared list picker).
// A tap on a row's picture signs up for the activity in one step; a tap elsewhere hands the
// activity to the home, which opens it.
//
// Other screens send the same list messages: a list reply is taken only when it answers the
// latest list request of this screen (its URL exactly as sent), so a late page of a scope or sort
// left behind never replaces the one asked for last. A sign-up reply is taken only when its URL
// names the activity whose sign-up is in flight; the row is found by the activity's id.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class ActivityHeadView;
class ActivityListReply;
class DMActivity;
namespace ui {
class Button;
class Label;
}  // namespace ui

class ActivityViewController : public TabrinContainerController,
                               public EGORefreshTableHeaderDelegate,
                               public LoadMoreTableFooterDelegate,
                               public SBTableAlertDataSource,
                               public SBTableAlertDelegate {
  BASE_DECLARE_CLASS(ActivityViewController)

 public:
  static constexpr int kPageSize = 20;
  static constexpr int kLogoTagBase = 88;
  static constexpr int kScopeTagBase = 8300;
  static constexpr int kSortTag = 8304;
  static constexpr int kSortByTime = 1;
  static constexpr int kSortByPopularity = 2;
  static constexpr int kSchoolUniversity = 5;
  static constexpr int kSchoolVocational = 4;
  static constexpr double kHeaderHeight = 165;
  static constexpr double kButtonTop = 126;
  static constexpr double kButtonHeight = 38;
  static constexpr double kSortWidth = 35;
  static constexpr double kNoMorePageDelay = 1.0;
  static constexpr double kIndicatorDuration = 0.1;
  static constexpr const char* kCreateScreen = "CreateActivityControllerNew";
  static constexpr const char* kSignedUpToast = "亲,你已成功报名,赶紧参与到活动中去吧!";
  static constexpr const char* kAlreadySignedUpToast = "亲,你已经报过名,赶紧参与到活动中去吧!";

  ActivityViewController();
  ~ActivityViewController() override;
  // Asks for the first time page at once, before the view exists.
  void didInit() override;
  // Guests may not open it.
  unsigned needCondition() const override { return 1; }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- requests ----
  void requestActivityList();
  void requestActivityListByTime();
  void requestActivityListByPraise();
  void requestMoreActivities();
  void refreshSelectedInfo();

  // ---- actions ----
  void actionTypeSelect(int tag);
  // The chosen order's word bold and dark, the other plain.
  void styleSortToggle();
  void actionToSignUp(int tag);
  void createActivity();
  void exchangeCollege();

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- pull header and footer ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override { (void)footer; return true; }

  // ---- school-kind alert ----
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                           const ui::IndexPath& indexPath) override;
  std::size_t numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t section) override;
  std::size_t numberOfSectionsInTableAlert(SBTableAlert& tableAlert) override;
  double heightForRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;

  // ---- state ----
  const std::vector<std::shared_ptr<DMActivity>>& itemArray() const { return itemArray_; }
  int selectedType() const { return selectedType_; }
  const std::string& selectedString() const { return selectedString_; }
  int sortType() const { return sortType_; }
  int schoolType() const { return schoolType_; }
  void setSchoolType(int type) { schoolType_ = type; }
  int indexValue() const { return indexValue_; }
  const std::string& beforeTime() const { return beforeTime_; }
  int flag() const { return flag_; }
  const std::shared_ptr<DMActivity>& selectedActivity() const { return selectedActivity_; }
  bool reloading() const { return reloading_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  // The URL of the latest list request, the only one whose reply is taken.
  const std::string& latestListURL() const { return latestListURL_; }

  const std::shared_ptr<ActivityHeadView>& headView() const { return headView_; }
  const std::shared_ptr<ui::Button>& createActivityBtn() const { return createActivityBtn_; }
  const std::shared_ptr<ui::Button>& scopeButton(int index) const { return scopeButtons_.at(index); }
  const std::shared_ptr<ui::Button>& sortTypeBtn() const { return sortTypeBtn_; }
  const std::shared_ptr<ui::View>& indicateView() const { return indicateView_; }
  const std::shared_ptr<ui::Label>& sortByTimeL() const { return sortByTimeL_; }
  const std::shared_ptr<ui::Label>& sortByPariseL() const { return sortByPariseL_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }

  std::shared_ptr<DMActivity> findActivityWithID(const std::string& activityId) const;
  // A sign-up count raised by one from its decimal text, never below 0.
  static std::string raisedUserSum(const base::Value& userSum);

 private:
  void createHeadView(double width);
  std::shared_ptr<ui::Button> makeScopeButton(int index, double x, double w, const char* title,
                                              const char* separator);
  void sendList(int message, const std::string& url);
  void handleListReply(int type, int result, const base::Value& arg);
  bool handleSignUpReply(int result, const base::Value& arg);
  void takePickerChoice(const base::Value& choice);
  void parseActivityList(const ActivityListReply& page, bool isBefore);
  void setPullTableIsLoadingMore(bool loading);
  void doneLoadingTableViewData();
  void loadMoreDataToTable();
  void pushPicker(int type, const std::string& typeId, const std::string& title);
  void popBackHere();
  void popOne();
  std::string ownSchoolGroupId() const;
  std::string ownCityId() const;
  double scopeWidth() const;

  std::vector<std::shared_ptr<DMActivity>> itemArray_;
  int selectedType_ = 0;
  std::string selectedString_;
  int sortType_ = kSortByTime;
  int schoolType_ = 0;
  int indexValue_ = 0;
  std::string beforeTime_;
  int flag_ = 0;
  std::shared_ptr<DMActivity> selectedActivity_;
  bool reloading_ = false;
  bool pullTableIsLoadingMore_ = false;
  std::string latestListURL_;

  std::shared_ptr<ActivityHeadView> headView_;
  std::shared_ptr<ui::Button> createActivityBtn_;
  std::vector<std::shared_ptr<ui::Button>> scopeButtons_;
  std::shared_ptr<ui::Button> sortTypeBtn_;
  std::shared_ptr<ui::View> indicateView_;
  std::shared_ptr<ui::Label> sortByTimeL_;
  std::shared_ptr<ui::Label> sortByPariseL_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
};
