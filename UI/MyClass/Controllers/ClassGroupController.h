// The class discussion hall ("班级大厅"): every stored post of the class group, newest first,
// with "发言" to write one and older pages of 30 at the end of the list. The hall never asks for
// the newest posts: it shows what the store holds and reads it again whenever the class posts
// are saved (700125, 700126) or a stored group post changes (700373, 700543). An older page
// that fails (700367 not 0) ends the footer's loading with the network toast; a pull with no
// post shown asks nothing and ends at once. Opened by class name with {"groupId": id} or made
// with initWithClassData.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class Button;
class Label;
class TableView;
}  // namespace ui
class DMGroupSpace;

class ClassGroupController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(ClassGroupController)

 public:
  static constexpr const char* kTitle = "班级大厅";
  static constexpr const char* kWriteTitle = "发言";
  static constexpr const char* kNetworkToast = "亲,网络超时,请稍后再试!";
  static constexpr int kPostMessageType = 2004;
  static constexpr double kMaxWidth = 286;

  ClassGroupController();
  ~ClassGroupController() override;
  // The posts list is not used: the hall reads the store.
  void initWithClassData(const base::Value& posts, const std::string& groupId);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void getDataFromDB();
  void requestMoreData();
  void writeNewSpeech();
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  void setPullTableIsLoadingMore(bool loading);
  void loadMoreDataToTable() { setPullTableIsLoadingMore(false); }

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const std::string& groupId() const { return groupId_; }
  const std::vector<std::shared_ptr<DMGroupSpace>>& speechListArr() const { return speechListArr_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<LoadMoreTableFooterView>& loadMoreView() const { return loadMoreView_; }
  const std::shared_ptr<ui::Button>& writeButton() const { return writeButton_; }

 private:
  std::shared_ptr<ui::View> createTableViewHead();
  // The group id the store is asked for ("0" while there is none).
  std::string groupKey() const { return groupId_.empty() ? "0" : groupId_; }

  std::string groupId_;
  std::vector<std::shared_ptr<DMGroupSpace>> speechListArr_;
  bool pullTableIsLoadingMore_ = false;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<LoadMoreTableFooterView> loadMoreView_;
  std::shared_ptr<ui::Button> writeButton_;
  std::shared_ptr<ui::Label> titleLabel_;
};
