// The three tab sources of the organisation page: its posts, the activities it sponsors and its
// members. While its tab is chosen a source is the data source and delegate of the page's table
// and of its load-more footer; it answers the page's five information sections by asking the
// page and adds a sixth section with its own rows.
//
// Each source is a screen on the bus that is never shown: it shows what the local store holds,
// asks the server for the first page at once, has the reply stored and reads the store again
// when the store reports the save. Replies of other groups' pages are left alone (the group is
// read from the request URL's path).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class Button;
}
class DMActivity;
class DMGroup;
class DMGroupSpace;
class GroupDetailContainerController;

class GroupDetailTabDataDelegate : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(GroupDetailTabDataDelegate)

 public:
  static constexpr std::size_t kOwnSection = 5;
  static constexpr int kPageLimit = 15;
  static constexpr double kNoMoreDelay = 1.0;
  static constexpr const char* kNoMorePostsToast = "暂无更多帖子";

  GroupDetailTabDataDelegate();
  ~GroupDetailTabDataDelegate() override;
  // Keeps the record and loads: the store and the first page.
  void initWithGroup(std::shared_ptr<DMGroup> group);

  void setContainerController(std::weak_ptr<GroupDetailContainerController> page) { page_ = std::move(page); }
  std::shared_ptr<GroupDetailContainerController> containerController() const { return page_.lock(); }
  const std::shared_ptr<DMGroup>& dmGroup() const { return dmGroup_; }
  const std::string& beforeTime() const { return beforeTime_; }
  void setBeforeTime(std::string before) { beforeTime_ = std::move(before); }
  // The rows of the own section.
  virtual std::size_t listCount() const { return 0; }

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- load more ----
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  virtual void requestMoreData() {}
  void loadMoreDataToTable();
  void setPullTableIsLoadingMore(bool loading);

 protected:
  virtual void start() {}
  virtual std::shared_ptr<ui::TableViewCell> ownCell(ui::TableView& tableView, std::size_t row);
  virtual double ownHeight(ui::TableView& tableView, std::size_t row) { (void)tableView; (void)row; return 0; }
  virtual void ownSelect(std::size_t row) { (void)row; }
  // The group a result names: the given part of its URL's path counted from the end.
  bool isOwnResult(const base::Value& arg, std::size_t fromEnd = 2) const;
  void reloadPage();
  void pushOnPage(const std::shared_ptr<ui::ViewController>& screen);
  // The paging mark of a reply's list ("before"), when it has one.
  void takeBefore(const base::Value& list);
  // Next page without a mark: the toast, then the footer stops after a moment.
  void noMoreData(const char* toast);
  // A next page's reply: "all" says the list is complete, "before" is the new mark.
  void finishNextPage(int result, const base::Value& list);

  std::shared_ptr<DMGroup> dmGroup_;
  std::string beforeTime_;
  std::weak_ptr<GroupDetailContainerController> page_;
};

class GroupDetailSpaceDataDelegate : public GroupDetailTabDataDelegate {
  BASE_DECLARE_CLASS(GroupDetailSpaceDataDelegate)

 public:
  static constexpr int kPostMessageType = 2004;
  static constexpr int kBrowserUseType = 1;

  GroupDetailSpaceDataDelegate();
  ~GroupDetailSpaceDataDelegate() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  std::size_t listCount() const override { return spaceArray_.size(); }
  const std::vector<std::shared_ptr<DMGroupSpace>>& spaceArray() const { return spaceArray_; }
  void requestMoreData() override;
  void getDataFromDB();

 protected:
  void start() override;
  std::shared_ptr<ui::TableViewCell> ownCell(ui::TableView& tableView, std::size_t row) override;
  double ownHeight(ui::TableView& tableView, std::size_t row) override;
  void ownSelect(std::size_t row) override;

 private:
  std::vector<std::shared_ptr<DMGroupSpace>> spaceArray_;
};

class GroupDetailActivityDataDelegate : public GroupDetailTabDataDelegate {
  BASE_DECLARE_CLASS(GroupDetailActivityDataDelegate)

 public:
  static constexpr int kLogoTagBase = 288;
  static constexpr const char* kNoMoreToast = "暂无更多数据";
  static constexpr const char* kNetworkToast = "网络异常,请稍后再试!";
  static constexpr const char* kSignedUpToast = "亲,你已成功报名,赶紧参与到活动中去吧!";
  static constexpr const char* kAlreadySignedUpToast = "亲,你已经报过名,赶紧参与到活动中去吧!";
  static constexpr const char* kContestScreen = "SingerCompetitionMainController";

  GroupDetailActivityDataDelegate();
  ~GroupDetailActivityDataDelegate() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  std::size_t listCount() const override { return activityArray_.size(); }
  const std::vector<std::shared_ptr<DMActivity>>& activityArray() const { return activityArray_; }
  void requestMoreData() override;
  void getDataFromDB();
  // The logo button of a row: signs the user up for that row's activity.
  void signUp(int tag);

 protected:
  void start() override;
  std::shared_ptr<ui::TableViewCell> ownCell(ui::TableView& tableView, std::size_t row) override;
  double ownHeight(ui::TableView& tableView, std::size_t row) override;
  void ownSelect(std::size_t row) override;

 private:
  std::vector<std::shared_ptr<DMActivity>> activityArray_;
  std::shared_ptr<DMActivity> signingUp_;
};

class GroupDetailMemberDataDelegate : public GroupDetailTabDataDelegate {
  BASE_DECLARE_CLASS(GroupDetailMemberDataDelegate)

 public:
  static constexpr int kMemberLimit = 500;

  GroupDetailMemberDataDelegate();
  ~GroupDetailMemberDataDelegate() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  std::size_t listCount() const override { return memberArray_.size(); }
  const std::vector<base::Value>& memberArray() const { return memberArray_; }
  void getDataFromDB();
  // The remove button of a row (tag: row + 4100).
  void actionClick(int tag);
  // Whether the current user may remove the member of a row.
  bool showsRemoveButton(const base::Value& member) const;

  void scrollViewDidScroll(ui::ScrollView& scrollView) override { (void)scrollView; }
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override {
    (void)scrollView;
    (void)willDecelerate;
  }
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override { (void)footer; return false; }
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override { (void)footer; }

 protected:
  void start() override;
  std::shared_ptr<ui::TableViewCell> ownCell(ui::TableView& tableView, std::size_t row) override;
  double ownHeight(ui::TableView& tableView, std::size_t row) override;
  void ownSelect(std::size_t row) override;

 private:
  std::vector<base::Value> memberArray_;
};
