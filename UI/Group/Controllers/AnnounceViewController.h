// "小组公告": a group's announcements, newest first, fifteen a page with load-more. The list
// shows the stored rows and re-reads them on every store change (700133), whichever screen
// caused it; a new announcement therefore shows at the top as soon as its pending row is
// written, and gives way to the server's copy, or goes, when the publication ends. Only the
// group's manager gets the publish item, which opens the composer with this screen as its
// publisher. Once the server has answered that the group has none, the list says so in its
// footer, with a publish button for the manager.
//
// Opened by class name, the argument is the group: a DMGroup, or its server or stored
// dictionary.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Group/Controllers/CreateAnnounceController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMGroup;
class EmptyTipView;

class AnnounceViewController : public TabrinContainerController,
                               public CreateAnnounceDelegate,
                               public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(AnnounceViewController)

 public:
  static constexpr const char* kTitle = "小组公告";
  static constexpr const char* kComposerTitle = "发布公告";
  static constexpr const char* kCellIdentifier = "HomeFriendNewsCell";
  static constexpr int kPageSize = 15;
  static constexpr int kMaxCount = 150;
  static constexpr int kMessageType = 2002;
  static constexpr int kSpaceType = 5;
  static constexpr double kRowTextWidth = 257;
  static constexpr double kNoCursorReloadDelay = 1.0;
  static constexpr int kEmptyTipTag = 1234;
  static constexpr const char* kEmptyTipText = "这个小组还没有公告";

  AnnounceViewController();
  ~AnnounceViewController() override;
  static std::shared_ptr<AnnounceViewController> initWithGroupData(std::shared_ptr<DMGroup> group);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void createNewAnnounce();
  int sendNewAnnounce(const std::string& text) override;
  void requestAnnounceData();
  void refreshAnnounceDataFromDB();
  void requestMoreData();
  void loadMoreDataToTable();
  void setPullTableIsLoadingMore(bool loading);

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- footer ----
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const std::shared_ptr<DMGroup>& dmGroup() const { return dmGroup_; }
  // Rows of "_groups_announcement", newest first.
  const base::Value& itemArray() const { return itemArray_; }
  const std::string& beforeTime() const { return beforeTime_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  // Whether the publish item is on the bar.
  bool canPublish() const;
  // The footer that says the group has no announcement, while it shows.
  std::shared_ptr<EmptyTipView> emptyTip() const;

 private:
  // Whether a list result is this group's (its request URL names the group).
  bool isOwnResult(const base::Value& arg) const;
  // Shows the empty tip when the server has answered and nothing is listed, removes it
  // otherwise.
  void updateEmptyFooter();

  std::shared_ptr<DMGroup> dmGroup_;
  base::Value itemArray_ = base::Value::array();
  std::string beforeTime_;
  bool pullTableIsLoadingMore_ = false;
  // The first page has been answered; until then an empty list is still loading.
  bool listAnswered_ = false;
};
