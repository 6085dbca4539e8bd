// The list of one school's running activities of one type, thirty a page. It shows what the
// local store holds at once and asks for the first page, which replaces the stored activities of
// that type and school; the list is always rebuilt from a complete read of the store (running,
// enabled activities, newest first), never appended to. Older pages come with the load-more
// footer; a page that holds an ended activity is the last one asked for (its ended ones are
// dropped, the rest saved). A row opens the activity's hub, the bar item the create form.
//
// Opened by name with {"type": type id, "schoolGroupId": the school's group id}.
//
// Joins and quits made on screens above (results that every screen sees) keep the shown
// sign-up count in step: the row is found by the activity id of the reply's address, and a
// count never goes below 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMActivity;

class ActiveListController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(ActiveListController)

 public:
  static constexpr int kPageSize = 30;
  static constexpr double kNoMorePageDelay = 1.0;
  static constexpr const char* kCellId = "recell";
  static constexpr const char* kDetailScreen = "ActiveDetailNewController";
  static constexpr const char* kCreateScreen = "CreateActivityControllerNew";

  ActiveListController();
  ~ActiveListController() override;

  void initWithType(const std::string& type, const std::string& schoolGroupId);
  // {"type": ..., "schoolGroupId": ...}
  void initWithJS(const base::Value& argument) override;

  // The title of a type ("" for types without one).
  static std::string titleForType(const std::string& type);
  // Keeps the activities of a following page whose end is not before `nowSeconds` (whole
  // seconds); *sawEnded tells whether one was dropped.
  static base::Value runningActivities(const base::Value& list, long long nowSeconds, bool* sawEnded);

  void sendRequest();
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  bool handleTabrinBarActionNormalItem(TabrinBarActionItem& item) override;

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override { (void)footer; return true; }

  const std::string& activityType() const { return activityType_; }
  const std::string& schoolGroupId() const { return schoolGroupId_; }
  const std::vector<std::shared_ptr<DMActivity>>& activityArr() const { return activityArr_; }
  bool isAllOutTime() const { return isAllOutTime_; }
  int selectedIndex() const { return selectedIndex_; }
  // The text of the last tip shown ("" before any).
  const std::string& lastTip() const { return lastTip_; }

 private:
  void readStored();
  void takeFollowingPage(int result, const base::Value& arg);
  void takeStoredRows(const base::Value& rows);
  void takeJoinOrQuit(int type, const base::Value& arg);
  std::shared_ptr<BaseViewController> pushNamed(const char* className, const base::Value& argument);

  std::string activityType_;
  std::string schoolGroupId_;
  std::vector<std::shared_ptr<DMActivity>> activityArr_;
  bool isAllOutTime_ = false;
  int selectedIndex_ = 0;
  std::string lastTip_;
};
