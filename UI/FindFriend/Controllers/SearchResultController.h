// The results of one student search: the criteria (the search form's dictionary: "name",
// "gender", "province_id", "city_id", "group_id", "depart_id", "year", "birth_province_id",
// "birth_city_id", "type") go to the server as a Base64 Protocol Buffers message; pages of 30
// students are listed one person row each, the total "共N个结果" (from 100 on "99+") sits in
// the bar, and the footer loads the next page while the pages asked for hold fewer rows than
// the total shown. A tap opens the student's space, or, for a search started from the course
// table, the student's course table. A digits-only text that finds nobody offers an SMS
// invitation to that number (a guest is sent to log in instead).
//
// Opened by class name, the argument is the criteria dictionary, with "inCourseContext" (a
// boolean) for a search from the course table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMStudent;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class SearchResultController : public TabrinContainerController,
                               public LoadMoreTableFooterDelegate,
                               public ui::AlertViewDelegate,
                               public ui::MessageComposeViewControllerDelegate {
  BASE_DECLARE_CLASS(SearchResultController)

 public:
  static constexpr int kPageSize = 30;
  static constexpr int kHeadBackgroundTag = 6001;
  static constexpr double kRowHeight = 60;
  static constexpr const char* kCellIdentifier = "SearchCell";
  static constexpr const char* kTimeoutToast = "亲,网络超时,请稍后再试!";
  static constexpr const char* kNotFoundToast = "亲,未搜索到相应用户";
  static constexpr const char* kInviteTitle = "提示";
  static constexpr const char* kInviteMessage = "未搜索到该用户,邀请加入四方校园?";
  static constexpr const char* kInviteCancel = "取消";
  static constexpr const char* kInviteConfirm = "好的";
  static constexpr const char* kComposerTitle = "邀请短信";
  static constexpr const char* kSendFailedToast = "亲,发送失败,请稍后再试!";
  static constexpr const char* kSentToast = "亲,邀请已经发送成功!";

  SearchResultController();
  ~SearchResultController() override;
  void initWithData(const base::Value& criteria);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestSearchFriendData();
  void sendRequestWithParameter(const std::string& parameter);
  // The request URL of the page listIndex with the Base64 criteria.
  std::string requestURL(const std::string& parameter) const;
  void pullPsCollectionViewDidTriggerLoadMore();
  static bool isAllNum(const std::string& text);
  // The invitation text (invite::smsInviteText).
  static std::string inviteText();

  // ---- table: a section of one row a student ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForFooterInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- footer ----
  // Whether the pages asked for hold fewer rows than the total shown.
  bool footerActive() const;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- invitation ----
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  void showMessageComposeViewController(const std::shared_ptr<ui::ViewController>& presenter);
  void didFinishWithResult(ui::MessageComposeViewController& controller, ui::MessageComposeResult result) override;

  const base::Value& requestDic() const { return requestDic_; }
  const std::vector<std::shared_ptr<DMStudent>>& resultArray() const { return resultArray_; }
  int listIndex() const { return listIndex_; }
  int sum() const { return sum_; }
  const std::shared_ptr<ui::Label>& resultLabel() const { return resultLabel_; }
  const std::shared_ptr<ui::ImageView>& headBackground() const { return headBackground_; }
  bool inCourseContext() const { return inCourseContext_; }
  void setInCourseContext(bool inCourse) { inCourseContext_ = inCourse; }

 private:
  void parseResponseData(const base::Value& reply);
  void finishLoading();

  base::Value requestDic_;
  std::vector<std::shared_ptr<DMStudent>> resultArray_;
  int listIndex_ = 0;
  int sum_ = 0;
  std::shared_ptr<ui::Label> resultLabel_;
  std::shared_ptr<ui::ImageView> headBackground_;
  bool inCourseContext_ = false;
  bool requested_ = false;
};
