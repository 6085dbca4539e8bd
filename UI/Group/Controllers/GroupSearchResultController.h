// The groups of one category, opened from a card of the category page: the category's name as
// the title, twenty groups a page as the user pulls past the end, a tap opens the group. A
// category without groups gets the tip that opens the create form with the category preset.
//
// The screen's requests carry its own key (the Unix time it was made at): replies of another
// screen's search with the same message carry another key and are left alone.
//
// Opened by class name, the argument is the category: a GroupTag, or its dictionary ("id",
// "name", "logo").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMGroup;
class GroupTag;

class GroupSearchResultController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(GroupSearchResultController)

 public:
  static constexpr int kPageSize = 20;
  static constexpr int kTipTag = 1234;
  static constexpr const char* kTipText = "暂无小组，赶紧创建一个吧";
  static constexpr const char* kTipButton = "马上创建";
  static constexpr const char* kEmptyToast = "未搜索到相应的数据";

  GroupSearchResultController();
  ~GroupSearchResultController() override;
  // Keeps the category and asks for its first page at once.
  static std::shared_ptr<GroupSearchResultController> initWithGroupTag(std::shared_ptr<GroupTag> tag);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // Asks for the page requestIndex of the category.
  void requestWithGroupTag();
  void configFooter();
  void actionCreate();
  void setPullTableIsLoadingMore(bool loading);

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- footer ----
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const std::shared_ptr<GroupTag>& tag() const { return tag_; }
  const std::string& timestamp() const { return timestamp_; }
  int requestIndex() const { return requestIndex_; }
  const std::vector<std::shared_ptr<DMGroup>>& resultList() const { return resultList_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }

 private:
  void takeTag(std::shared_ptr<GroupTag> tag);

  std::shared_ptr<GroupTag> tag_;
  std::string timestamp_;
  int requestIndex_ = 0;
  std::vector<std::shared_ptr<DMGroup>> resultList_;
  bool pullTableIsLoadingMore_ = false;
  bool requested_ = false;
};
