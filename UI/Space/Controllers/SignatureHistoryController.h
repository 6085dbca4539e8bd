// SignatureHistoryController: a user's signatures (posts of message type 1000), newest first:
// the stored ones at once, then the first page from the server (200022, stored by the root as
// 200025); older pages (200023, stored as 200026) page by time before the last one shown minus
// 1. A tapped signature opens in the post browser.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMPersonalSpace;
class UserInfo;

class SignatureHistoryController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(SignatureHistoryController)

 public:
  static constexpr int kSignatureMessageType = 1000;
  static constexpr int kPageLimit = 20;
  static constexpr double kLoadMoreDelay = 1.0;

  // The current user's signatures.
  SignatureHistoryController();
  explicit SignatureHistoryController(std::shared_ptr<UserInfo> user);
  ~SignatureHistoryController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestSignatures();
  void updateData();

  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override { (void)footer; return true; }

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<UserInfo>& userInfo() const { return userInfo_; }
  const std::vector<std::shared_ptr<DMPersonalSpace>>& dataArray() const { return dataArray_; }
  const std::optional<std::string>& requestBefore() const { return requestBefore_; }

 private:
  std::string userId() const;
  void showTip(const std::string& tip);
  void endLoading();

  std::shared_ptr<UserInfo> userInfo_;
  std::vector<std::shared_ptr<DMPersonalSpace>> dataArray_;
  std::optional<std::string> requestBefore_;
};
