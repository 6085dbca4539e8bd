// The posts page (帖子) of one group, the first page of the group's main page: the group's
// board, newest first, fifteen a page, always what the local post table holds for the group.
// A first page (on creation and on every pull-to-refresh) is stored in place of the group's
// posts, an older page added to them; every store change re-reads the group's posts. A header
// row and the empty list's tip open the composer, a row opens the post's detail, and one's own
// posts can be deleted from their row.
//
// Other screens send the same messages for other groups: the page claims none of the results,
// and acts on a list reply only when its URL names the page's own group.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Group/Views/GroupSpaceNewCell.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMGroupSpace;
class EmptyTipView;
class TabrinHorizontalButton;

class GroupSpaceViewController : public BaseTabrinController,
                                 public TabrinChildViewProtocol,
                                 public EGORefreshTableHeaderDelegate,
                                 public LoadMoreTableFooterDelegate,
                                 public GroupSpaceNewCellDelegate {
  BASE_DECLARE_CLASS(GroupSpaceViewController)

 public:
  static constexpr int kPostMessageType = 2004;
  static constexpr int kPageLimit = 15;
  static constexpr int kEmptyTipTag = 1234;
  static constexpr double kComposeHeaderHeight = 45;
  static constexpr double kSectionHeaderHeight = 5;
  static constexpr double kLoadMoreDelay = 1.0;
  static constexpr const char* kEmptyTipText = "暂无帖子，赶紧发帖子吧\n这样有助于你在小组里面的人气增长哦!";
  static constexpr const char* kEmptyTipButton = "马上发帖";
  static constexpr const char* kComposeTitle = "发布帖子有助于增加小组人气";
  static constexpr const char* kComposerTitle = "说点什么吧";
  static constexpr const char* kDetailTitle = "小组空间";
  static constexpr int kDetailUseType = 3;

  GroupSpaceViewController();
  // initWithGroupId: asks for the first page at once.
  explicit GroupSpaceViewController(std::string groupId);
  ~GroupSpaceViewController() override;
  void didInit() override;
  // {"groupId": id} for a page made by class name.
  void initWithJS(const base::Value& argument) override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestFirstPage();
  void requestOlderPage();
  void reloadFromStore();
  void openComposer();
  void deletePost(const std::shared_ptr<DMGroupSpace>& post);

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- pull header, footer, rows ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override { (void)footer; return true; }
  void groupSpaceNewCellDidClickedOnDeleteButton(GroupSpaceNewCell& cell) override;

  // ---- state ----
  const std::string& groupId() const { return groupId_; }
  const std::vector<std::shared_ptr<DMGroupSpace>>& spaceInfoArr() const { return spaceInfoArr_; }
  bool hideComposeButton() const { return hideComposeButton_; }
  void setHideComposeButton(bool hide) { hideComposeButton_ = hide; }
  bool reloading() const { return reloading_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  // The empty list's tip while it is the table's footer.
  std::shared_ptr<EmptyTipView> emptyTip() const;
  const std::shared_ptr<TabrinHorizontalButton>& composeButton() const { return composeButton_; }

 private:
  // Whether a result's list URL names this page's group.
  bool isOwnResult(const base::Value& arg) const;
  void updateEmptyFooter();
  void doneLoadingTableViewData();
  std::shared_ptr<ui::View> makeComposeHeader(double width);

  std::string groupId_;
  std::vector<std::shared_ptr<DMGroupSpace>> spaceInfoArr_;
  bool hideComposeButton_ = false;
  bool reloading_ = false;
  bool requested_ = false;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  std::shared_ptr<TabrinHorizontalButton> composeButton_;
};
