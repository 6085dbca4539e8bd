// SupportUsersController: the users who supported an activity, in the server's order, thirty a
// page asked for by index, under a load-more footer; a row opens the supporter's space. The
// activity hub opens it by name with {"activity"}. Nothing is stored: the replies are shown
// as they come. The footer ends its loading on every page reply; a first page that failed is
// asked for again by the next pull.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMActivity;
class VisitorInfo;

class SupportUsersController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(SupportUsersController)

 public:
  static constexpr int kPageLimit = 30;
  static constexpr double kRefusedLoadMoreDelay = 1.0;
  static constexpr const char* kTitle = "成员列表";

  SupportUsersController();
  ~SupportUsersController() override;

  void initWithActivityData(std::shared_ptr<DMActivity> activity);
  // Opened by name: {"activity": a DMActivity}.
  void initWithJS(const base::Value& argument) override;
  unsigned needCondition() const override { return 1; }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestSupportedUserData();
  // Keeps "visitors.sum" as the total and appends the page's users; the page's count (0 unless
  // the total is above 0).
  int parseUserListData(const base::Value& reply);
  void appendAndUpdateData(const std::vector<std::shared_ptr<VisitorInfo>>& users);
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<VisitorInfo>>& usersArr() const { return usersArr_; }
  const std::shared_ptr<DMActivity>& currentActivity() const { return currentActivity_; }
  int currentIndex() const { return currentIndex_; }
  int total() const { return total_; }

 private:
  // The supporters page at `currentIndex_`.
  std::string pageURL() const;
  void sendPage(int type);
  void endFooterLoading();

  std::vector<std::shared_ptr<VisitorInfo>> usersArr_;
  std::shared_ptr<DMActivity> currentActivity_;
  int currentIndex_ = 0;
  int total_ = 0;
  std::string pendingURL_;        // the page asked for and not yet answered
  bool firstPageFailed_ = false;  // the first page's reply was a failure
  std::shared_ptr<ui::View> containerView_;
};
