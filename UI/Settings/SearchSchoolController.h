// The school search: every school of the local school table, two to a row, narrowed as the
// user types part of a name or of its pinyin. A tapped school is announced to every screen
// (700089 with its name); the screen that opened the search takes it and pops back to itself.
//
// The screen never asks the server itself: it reads the school table (700058) and asks the core
// to refresh it from the bundled list and from the server (700053), reading again after each
// stored batch (700054) or stored change set (700057).
//
// The live search waits 0.1 s after an edit, so that fast typing makes one search, and filters
// on a serial queue of its own; a search whose text is no longer the box's is dropped before it
// filters.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Kit/TextField.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Settings/SimpleSchool.h"

namespace base {
class DispatchQueue;
}
namespace ui {
class Button;
class ProgressHUD;
}

// A screen that wants the chosen school's name besides the broadcast.
class SearchSchoolOutPut {
 public:
  virtual ~SearchSchoolOutPut() = default;
  virtual void TheSchoolName(const std::string& name) = 0;
};

class SearchSchoolController : public TabrinContainerController,
                               public ui::TextFieldDelegate,
                               public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(SearchSchoolController)

 public:
  static constexpr int kTileTagBase = 7970;
  static constexpr double kRowHeight = 44;
  static constexpr double kSearchDelay = 0.1;
  static constexpr std::size_t kTooManyResults = 200;

  SearchSchoolController();
  ~SearchSchoolController() override;

  // The screen with its view loaded, so that the school table is asked for while it is being
  // created; `searcheObject` (not retained) also gets the choice.
  static std::shared_ptr<SearchSchoolController> create(
      std::weak_ptr<SearchSchoolOutPut> searcheObject = {});

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // 700054 and 700057 read the table again; 700058 rebuilds the list. Never consumed.
  bool handleMessage(int type, int result, base::Value arg) override;

  // The rows of a table read become the list; a search in force runs again on it.
  void updateWithArr(const base::Value& rows);
  // A search at once with the box's text, with the toasts for no result and for too many.
  void beginToSearch();
  // The live search: 0.1 s after the last call, one filtering off the main thread.
  void searchSchool();
  // A tile was tapped: the school at its place in the list on show is announced.
  void SelectTheData(ui::Button& tile);

  void setPullTableIsLoadingMore(bool loading);
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }

  bool isSearching() const { return isSearching_; }
  const std::vector<SimpleSchool>& searchArr() const { return searchArr_; }
  std::vector<SimpleSchool> dataArr() const;
  const std::shared_ptr<ui::TextField>& searchField() const { return searchField_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUD() const { return progressHUD_; }
  // The tile of place i of the list on show (an empty title past its end).
  std::shared_ptr<ui::Button> makeTopRankViewForIndex(std::size_t i);

  // Table
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // Text field
  bool textFieldShouldReturn(ui::TextField& field) override;
  bool textFieldShouldClear(ui::TextField& field) override;

  // Load-more footer: the same local list again after 1 s; nothing is fetched.
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

 private:
  void actionTextChanged();
  void doSearchText();
  void clearSearch();
  std::string currentSearchText() const;
  const std::vector<SimpleSchool>& listOnShow() const;

  std::shared_ptr<ui::TextField> searchField_;
  // Read by the filtering queue while the main thread may replace them.
  mutable std::mutex mutex_;
  std::shared_ptr<const std::vector<SimpleSchool>> dataArr_;
  std::string currentSearchText_;
  bool hasSearchText_ = false;  // false until the first edit

  std::vector<SimpleSchool> searchArr_;
  bool isSearching_ = false;
  std::shared_ptr<base::DispatchQueue> operationQueue_;
  std::shared_ptr<ui::ProgressHUD> progressHUD_;
  bool pullTableIsLoadingMore_ = false;
  std::weak_ptr<SearchSchoolOutPut> searcheObject_;
};
