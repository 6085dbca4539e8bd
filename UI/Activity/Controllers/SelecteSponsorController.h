// "选择主办方": the organisations the user created, in pages of 100 (1900010 for the first,
// 1900011 for the rest, the request engine keeping the position). A tap hands the organisation
// to `selectGroup` and goes back; going back without a tap calls nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMGroup;

class SelecteSponsorController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(SelecteSponsorController)

 public:
  static constexpr const char* kTitle = "选择主办方";
  static constexpr const char* kFirstPagePath = "/%@/enterprise/%@/group/create?after=1&limit=100";
  static constexpr const char* kNextPagePath = "/%@/enterprise/%@/group/create?before=0&limit=100";

  SelecteSponsorController();
  ~SelecteSponsorController() override;

  static std::string firstPageURL();
  static std::string nextPageURL();

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  std::function<void(const std::shared_ptr<DMGroup>&)> selectGroup;
  const std::vector<std::shared_ptr<DMGroup>>& dataArr() const { return dataArr_; }

 private:
  static std::vector<std::shared_ptr<DMGroup>> groupsOfReply(const base::Value& reply);

  std::vector<std::shared_ptr<DMGroup>> dataArr_;
};
