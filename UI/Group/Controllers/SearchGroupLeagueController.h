// The "搜索" tab of the organisations component: a keyword field and its button above the
// organisation list of the "全部" tab, thirty results a page. The list stays empty until the
// first search; a tap on a result opens the organisation page as the "全部" tab does.
//
// The list remembers the keyword of the search it shows: a pull asks for the next page of that
// keyword whatever the field holds by then, and a new search ends any load-more, starts again
// from page 0 and its first page replaces the results.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Kit/TextField.h"
#include "UI/MyGroup/Controllers/AllGroupsViewController.h"

class SearchGroupLeagueController : public AllGroupsViewController, public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(SearchGroupLeagueController)

 public:
  static constexpr const char* kEmptyInputToast = "亲,请输入号码或关键字";
  static constexpr const char* kInvalidInputToast = "亲,请输入有效关键字";
  static constexpr const char* kNoResultToast = "未搜索到相应的数据";

  SearchGroupLeagueController();
  ~SearchGroupLeagueController() override;

  bool handleMessage(int type, int result, base::Value arg) override;
  // Nothing is asked for before the first search.
  void requestAllDataList() override;
  std::shared_ptr<ui::View> createHeadView() override;
  void requestMoreData() override;

  // The search button.
  void searchCondition();
  bool textFieldShouldReturn(ui::TextField& field) override;
  // At least one character other than the blank " ".
  static bool enteredTextIsCorrect(const std::optional<std::string>& text);
  // A new search for the field's text.
  void searchGroups();
  // One page of a keyword search (700495), always thirty a page.
  void searchGroupByName(int index, int pageSize, const std::string& name);

  ui::TextField* searchTextField() const { return searchTextField_.get(); }
  bool isSearching() const { return isSearching_; }
  const std::string& keyword() const { return keyword_; }

 private:
  std::shared_ptr<ui::TextField> searchTextField_;
  bool isSearching_ = false;
  std::string keyword_;
};
