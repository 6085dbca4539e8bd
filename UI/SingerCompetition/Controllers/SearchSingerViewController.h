// The contest's own player-search screen: a name field and its button over the players found,
// one SearchSingerCell a row, paged by the load-more footer. A tap opens the player's page with
// its zone button. The search is a plain GET of the contest plug-in by name and contest kind.
//
// The home's search bar sends the same two messages for the same URL, so the screen takes only
// the replies for the URL it asked last; its own requests are told apart by the message (a
// first search, 2000002, replaces the list; a further page, 2000003, is added after it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TextField.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMTelecomActivity;
class DMTelecomUser;

class SearchSingerViewController : public TabrinContainerController,
                                   public LoadMoreTableFooterDelegate,
                                   public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(SearchSingerViewController)

 public:
  static constexpr const char* kTitle = "搜选手";
  static constexpr const char* kPlaceholder = "请输入您要搜索的选手名";
  static constexpr const char* kAlertTitle = "提示";
  static constexpr const char* kBlankAlert = "输入内容为空格,请输入有效字符";
  static constexpr const char* kAlertButton = "确定";
  static constexpr const char* kFailureToast = "网络异常,请稍后再试";
  static constexpr const char* kNoneFoundToast = "未搜索到相关的选手";
  static constexpr const char* kNoMoreToast = "未搜索到更多的选手";
  static constexpr double kDelay = 1.0;

  SearchSingerViewController();
  ~SearchSingerViewController() override;

  void initWithActivity(std::shared_ptr<DMTelecomActivity> activity, int activityType, std::string activityTemplate);
  // Opened by name: {"activity": a DMTelecomActivity, "type", "template"}.
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The search button and the keyboard's Search key.
  void searchRegionList();
  bool textFieldShouldReturn(ui::TextField& field) override;
  bool textFieldShouldClear(ui::TextField& field) override;
  void hiddenKeyBoard();

  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void requestMoreItemData();
  void loadMoreDataToTable();
  void setPullTableIsLoadingMore(bool loading);
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<DMTelecomActivity>& dmActivity() const { return dmActivity_; }
  int activityType() const { return activityType_; }
  const std::string& activityTemplate() const { return activityTemplate_; }
  const std::shared_ptr<ui::TextField>& searchField() const { return searchField_; }
  const std::vector<std::shared_ptr<DMTelecomUser>>& singerArray() const { return singerArray_; }
  bool isAll() const { return isAll_; }
  void setIsAll(bool all) { isAll_ = all; }
  const std::shared_ptr<ui::View>& searchButton() const { return searchButton_; }

 private:
  std::shared_ptr<ui::View> createHeadView(double width);
  // The search of the name as typed.
  std::string searchURL(const std::string& name) const;

  std::shared_ptr<DMTelecomActivity> dmActivity_;
  int activityType_ = 0;
  std::string activityTemplate_;
  std::shared_ptr<ui::TextField> searchField_;
  std::shared_ptr<ui::View> searchButton_;
  std::vector<std::shared_ptr<DMTelecomUser>> singerArray_;
  bool isAll_ = false;
  bool pullTableIsLoadingMore_ = false;
  std::string lastURL_;  // the search the list shows; further pages ask for it again
};
