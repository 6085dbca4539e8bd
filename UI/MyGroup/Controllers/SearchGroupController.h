// The group search: interest groups by category and by keyword, two to a row. A strip of
// categories (本校, 音乐, 游戏, 搞笑, 更多) with a search icon at its left end; 更多 unfolds a panel
// of ten further categories; the icon opens a keyword bar over the strip. Pages come from the
// server under 700490; a tap on a group opens the organisation page when the group is stored
// among the user's groups, otherwise the group's profile page beside its posts.
//
// The list remembers what it shows (the school's list, a keyword, or a category) and the text of
// its last page request: a reply is used only when that text begins with the reply's URL, so an
// earlier choice's late page changes nothing. A new choice or search ends any load-more, starts
// again from page 0 and its first page replaces the list; a pull asks for the next page of what
// is shown, the remembered keyword included.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TextField.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class Button;
class ImageView;
class TableView;
}  // namespace ui
class DMGroup;

class SearchGroupController : public BaseTabrinController,
                              public ui::TextFieldDelegate,
                              public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(SearchGroupController)

 public:
  static constexpr double kWidth = 286;
  static constexpr double kRowHeight = 144;
  static constexpr int kPageSize = 30;
  static constexpr int kStripTagBase = 5200;
  static constexpr int kMoreTag = 5204;
  static constexpr int kPanelTagBase = 1314;
  static constexpr const char* kRequestAllGroups = "RequestAllGroups";
  static constexpr const char* kRequestGroupByWord = "RequestGroupByWord";
  static constexpr const char* kEmptyInputToast = "亲,请输入号码或关键字";
  static constexpr const char* kInvalidInputToast = "亲,请输入有效关键字";
  static constexpr const char* kOrganisationPage = "GroupDetailContainerController";
  static constexpr const char* kManagerPage = "GroupSettingChildController";
  static constexpr const char* kMemberPage = "GroupDetailExitChildController";
  static constexpr const char* kJoinPage = "GroupDtailAddChildController";
  static constexpr const char* kPostsPage = "MyGroupSpaceController";
  static const std::vector<std::string>& stripTitles();
  static const std::vector<std::string>& panelTitles();

  SearchGroupController();
  ~SearchGroupController() override;

  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the strip, the panel and the keyword bar ----
  void createGroupTypeView();
  void createSearchView();
  void cancelSearch();
  void searchGroups();
  bool textFieldShouldReturn(ui::TextField& field) override;
  static bool enteredTextIsCorrect(const std::optional<std::string>& text);
  void selectGroupType(ui::Button& button);
  void selectMoreGroupType(ui::Button& button);
  void expandMoreTypeView();

  // ---- page requests (700490) ----
  void searchAllGroup(int index, int pageSize);
  void searchGroupByName(int index, int pageSize, const std::optional<std::string>& name);
  void searchGroupByTag(int index, int pageSize, const std::optional<std::string>& tag,
                        const std::optional<std::string>& schoolGroupId);

  // ---- list ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  // A tap at `point` (in the table's coordinates): opens the group under it.
  void actionCellTap(const gfx::Point& point);

  // ---- footer ----
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void setPullTableIsLoadingMore(bool loading);
  void loadMoreDataToTable();

  ui::TableView* groupListTable() const { return groupListTable_.get(); }
  LoadMoreTableFooterView* loadMoreView() const { return loadMoreView_.get(); }
  bool footerInList() const;
  const std::vector<std::shared_ptr<DMGroup>>& searchArray() const { return searchArray_; }
  const std::string& currentRequest() const { return currentRequest_; }
  const std::string& currentSearchUrl() const { return currentSearchUrl_; }
  const std::string& keyword() const { return keyword_; }
  int requestIndex() const { return requestIndex_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  bool isExpanding() const { return isExpanding_; }
  ui::Button* stripButton(int index) const;
  ui::Button* panelButton(int index) const;
  ui::ImageView* moreTypeView() const { return moreTypeView_.get(); }
  ui::ImageView* searchView() const { return searchView_.get(); }
  ui::TextField* searchTextField() const { return searchTextField_.get(); }
  ui::Button* searchGroupBtn() const { return searchGroupBtn_.get(); }
  ui::View* typeLineView() const { return typeLineView_.get(); }
  ui::View* typeSeparateView() const { return typeSeparateView_.get(); }
  ui::ImageView* arrowImage() const { return arrowImage_.get(); }

 private:
  void sendPageRequest(const std::string& url);
  // A new choice: any load-more ends, page 0 is next and the footer leaves the list.
  void beginNewChoice();
  void removeFooter();
  void moveUnderline(ui::View& line, const gfx::Rect& frame);
  void showMoreType();
  void hideMoreType();
  void closePanelIfOpen();
  std::string schoolGroupId() const;
  void openGroup(const std::shared_ptr<DMGroup>& group);
  double listHeight(bool panelOpen) const;

  std::shared_ptr<ui::TableView> groupListTable_;
  std::vector<std::shared_ptr<DMGroup>> searchArray_;
  std::string currentRequest_ = kRequestAllGroups;
  std::string currentSearchUrl_;
  std::string keyword_;
  int requestIndex_ = 0;
  bool pullTableIsLoadingMore_ = false;
  bool isExpanding_ = false;
  std::vector<std::shared_ptr<ui::Button>> stripButtons_;
  std::vector<std::shared_ptr<ui::Button>> moreTypeArr_;
  std::shared_ptr<ui::ImageView> moreTypeView_;
  std::shared_ptr<ui::View> typeLineView_;
  std::shared_ptr<ui::View> typeSeparateView_;
  std::shared_ptr<ui::View> bottomLineView_;
  std::shared_ptr<ui::ImageView> arrowImage_;
  std::shared_ptr<ui::ImageView> searchView_;
  std::shared_ptr<ui::TextField> searchTextField_;
  std::shared_ptr<ui::Button> searchGroupBtn_;
  std::shared_ptr<LoadMoreTableFooterView> loadMoreView_;
};
