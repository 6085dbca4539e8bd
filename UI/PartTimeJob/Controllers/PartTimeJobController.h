// "我要兼职": the part-time job offers of one city, newest first, from the local table
// "_parttime_job", with a search bar that switches the city ("南京" at first).
//
// On creation the screen asks both for the city's stored offers (700516) and for the first
// page (700513); a page with offers is stored with the city (700515) and the whole city is read
// back, so the list grows with every page in the order of the stored add times. The load-more
// footer asks for the page older than the last offer shown (700514) and reports what came in a
// tip strip. A search keeps the offers on screen until its reply: stored rows of the new city
// show once the reply is written, a failed or empty reply empties the list.
//
// A page is stored only when it answers the request in flight (its exact address): a slow
// reply for the city searched before must not be stored under the new one.
//
// Opened by class name with plain creation (home component 21, the news board's job button);
// a row opens PartTimeJobDetailController on the row's record, which the detail fills in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/SearchBar.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMPartTimeJob;
class LoadMoreFooteredView;
namespace ui {
class Label;
}

class PartTimeJobController : public TabrinContainerController,
                              public LoadMoreTableFooterDelegate,
                              public ui::SearchBarDelegate {
  BASE_DECLARE_CLASS(PartTimeJobController)

 public:
  static constexpr const char* kTitle = "我要兼职";
  static constexpr const char* kDefaultCity = "南京";
  static constexpr const char* kPlaceholder = "输入城市名";
  static constexpr const char* kLoadingText = "正在努力加载数据...";
  static constexpr const char* kNoDataText = "没有获取到数据...";
  static constexpr const char* kFailedTip = "数据请求失败！";
  static constexpr const char* kNothingNewTip = "没有更新数据";
  static constexpr const char* kNewItemsTip = "更新%d条新数据";
  static constexpr double kSearchBarHeight = 44;
  static constexpr double kFooterHeight = 60;
  static constexpr double kRefusedLoadMoreDelay = 1.0;

  PartTimeJobController();
  ~PartTimeJobController() override;

  // Asks for the stored offers of the first city and for its first page.
  void didInit() override;
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The first page's and the older page's addresses for the city shown.
  std::string firstPageURL() const;
  std::string olderPageURL() const;
  void requestResult();
  void saveRequestedData(const base::Value& reply);
  // Rows of the table, or nothing (a failed or empty first page).
  void updateData(const base::Value& rows);
  void updateViews();

  // LoadMoreTableFooterDelegate
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ui::SearchBarDelegate
  void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
  void searchBarTextDidEndEditing(ui::SearchBar& bar) override;
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
  void searchBarCancelButtonClicked(ui::SearchBar& bar) override;

  // ui::TableViewDataSource / ui::TableViewDelegate
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::string& infoTag() const { return infoTag_; }
  bool newSearch() const { return newSearch_; }
  bool responsed() const { return responsed_; }
  const std::vector<std::shared_ptr<DMPartTimeJob>>& jobArr() const { return jobArr_; }
  const std::shared_ptr<ui::SearchBar>& jobSearchBar() const { return jobSearchBar_; }
  const std::shared_ptr<LoadMoreFooteredView>& tableView() const { return tableView_; }
  // The footer text under an empty list (null while the list has offers).
  ui::Label* footerLabel() const { return footerLabel_.get(); }

 private:
  // Whether a page reply answers `sent`; a reply without its address is taken as it comes.
  static bool answers(const base::Value& reply, const std::string& sent);

  std::shared_ptr<ui::SearchBar> jobSearchBar_;
  std::shared_ptr<LoadMoreFooteredView> tableView_;
  std::shared_ptr<ui::Label> footerLabel_;
  std::vector<std::shared_ptr<DMPartTimeJob>> jobArr_;
  std::string infoTag_ = kDefaultCity;
  bool newSearch_ = false;
  bool responsed_ = false;
  std::string firstURL_;
  std::string olderURL_;
};
