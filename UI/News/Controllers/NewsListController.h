// NewsListController: the news of one channel ("30"–"34") or of one school ("631"), shown from
// the local "_entertainment" table at once and paged from the server with "from"/"to". The
// stored rows become a head item above the table (show type "6"), single rows (picture "3",
// text "1") and two-item rows ("2", "4", "5" paired in storage order; a last half without a
// partner is not shown). Three channels offer the label subscriptions ("内容订阅"); a school
// list switches to another school through the shared place picker.
//
// Page cycle: the first page (700311 channel, 700319 school) is stored by the core (700313,
// 700321) on success; a next page (700312, 700320) is handed to the store whatever its result
// (700314, 700322). Each stored-page message rereads the rows. The waterfall pages share the
// request numbers 700311/700312, so the list takes only replies to the very request it sent.
//
// Opened by name: {"newsType": text} (a channel type "51"–"55" or a catalog id),
// {"group_id", "school_name"} (a school), or nothing (the current student's school).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMCollege;
class DMNews;
class DMProvince;
class HeadNewsView;
namespace ui {
class Button;
class Label;
}  // namespace ui

class NewsListController : public TabrinContainerController,
                           public LoadMoreTableFooterDelegate,
                           public SBTableAlertDataSource,
                           public SBTableAlertDelegate {
  BASE_DECLARE_CLASS(NewsListController)

 public:
  static constexpr const char* kSchoolCatalog = "631";
  static constexpr const char* kLabelEntryTitle = "内容订阅";
  static constexpr const char* kTimeoutToast = "亲,网络超时,请稍后再试!";
  static constexpr const char* kSwitchImage = "switch_shool";
  static constexpr const char* kLabelEntryImage = "news_set_label";
  static constexpr const char* kLabelScreen = "LabelController";
  static constexpr double kPanelHeight = 535;
  static constexpr double kHeadHeight = 200;
  static constexpr int kUniversity = 5;
  static constexpr int kTechnicalSchool = 4;

  // A channel: the home page's channel type, its catalog id, the list's title and whether it
  // offers the label subscriptions.
  struct Channel {
    const char* type;
    const char* catalog;
    const char* title;
    bool labels;
  };
  static const std::vector<Channel>& channels();
  // The channel of a channel type or a catalog id; null for any other text.
  static const Channel* channelFor(const std::string& typeOrCatalog);

  // A table row: one item, or the two halves of a pair.
  using Row = std::vector<std::shared_ptr<DMNews>>;
  // The stored items in storage order, sorted into head items and rows by their show types.
  static void arrangeItems(const std::vector<std::shared_ptr<DMNews>>& items, std::vector<Row>& rows,
                           std::vector<std::shared_ptr<DMNews>>& heads);

  NewsListController();
  ~NewsListController() override;

  // --- creation (one of them, before the view loads) ---
  // A channel list; a channel type is turned into its catalog id, anything else kept as it is.
  void initWithNewsType(const std::string& type);
  // A school list; clears the school's news notices (700120 read, 700115 acknowledged).
  void initWithGroupID(const std::string& groupId, const std::string& schoolName);
  // The current student's school list (what a list made by name without arguments becomes).
  void init();
  void initWithJS(const base::Value& argument) override;
  // 2 (the user must have a school) for a school list, else 0.
  unsigned needCondition() const override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // --- the rows and pages ---
  void getDataFromDB();
  void firstRequestHeadData();
  void requestMoreData();
  std::string firstPageURL() const;
  std::string nextPageURL() const;
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  void setPullTableIsLoadingMore(bool loading);
  void loadMoreDataToTable();

  // --- opening ---
  void enterDetailView();
  void showDetail(const std::shared_ptr<DMNews>& item);
  void selectLabelType();

  // --- the school switch ---
  void switchSchool();
  void switchToColloge(const std::shared_ptr<DMCollege>& college);

  // ui::TableViewDataSource / ui::TableViewDelegate
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // LoadMoreTableFooterDelegate
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // SBTableAlertDataSource / SBTableAlertDelegate (the school kinds)
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                           const ui::IndexPath& indexPath) override;
  std::size_t numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t section) override;
  std::size_t numberOfSectionsInTableAlert(SBTableAlert& tableAlert) override;
  double heightForRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;

  const std::string& newsType() const { return newsType_; }
  const std::string& group_id() const { return groupId_; }
  const std::string& school_name() const { return schoolName_; }
  bool isSchoolList() const { return !groupId_.empty(); }
  const std::vector<Row>& newsListArray() const { return newsListArray_; }
  const std::vector<std::shared_ptr<DMNews>>& imageListArray() const { return imageListArray_; }
  const std::string& smallerNewsId() const { return smallerNewsId_; }
  int selectType() const { return selectType_; }
  const std::shared_ptr<DMProvince>& selectedProvince() const { return selectedProvince_; }
  const std::shared_ptr<ui::Label>& titleTmp() const { return titleTmp_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<HeadNewsView>& headNewsView() const { return headNewsView_; }
  const std::shared_ptr<LoadMoreTableFooterView>& loadMoreView() const { return loadMoreView_; }
  // The "内容订阅" button (null on the lists without it).
  const std::shared_ptr<ui::Button>& labelButton() const { return labelButton_; }

 private:
  // The title of the list: the channel's, the school rule's, or none.
  std::string listTitle() const;
  void createTableViewHeaderView();
  void showStoredPage();
  // True when `arg` answers the request `sent` (the very URL, not a list that shares the number).
  static bool answers(const base::Value& arg, const std::string& sent);
  // A 700088 choice of the school picker; true when it is claimed.
  bool takePickerChoice(const base::Value& choice);
  void pushPicker(int type, const std::string& typeId, const std::string& title);

  bool created_ = false;
  std::string newsType_;
  std::string groupId_;
  std::string schoolName_;
  std::vector<Row> newsListArray_;
  std::vector<std::shared_ptr<DMNews>> imageListArray_;
  std::string smallerNewsId_;
  bool pullTableIsLoadingMore_ = false;
  std::vector<std::string> collegeTypeArray_;
  int selectType_ = 0;
  std::shared_ptr<DMProvince> selectedProvince_;
  std::shared_ptr<ui::Label> titleTmp_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::View> headWrapper_;
  std::shared_ptr<HeadNewsView> headNewsView_;
  std::shared_ptr<LoadMoreTableFooterView> loadMoreView_;
  std::shared_ptr<ui::Button> labelButton_;
  // The requests in flight, to tell this list's replies from those of other lists and pages.
  std::string firstURL_;
  std::string moreURL_;
};
