// PagedRankController: what every paged ranking screen shares. It asks for the first page
// (700584) or the next one (700585) of the kind it shows, keeps the reply's sum and page index,
// and shows only what the store holds: the root saves a page and broadcasts the kind (700586 /
// 700587), upon which the screen reads the kind's rows again (700588). Replies and broadcasts of
// another kind change nothing.
//
// Post kinds (2 and 8) list DMMessageRank records holding a post; the others list DMRank users,
// the first three as top views in two tiled rows and the rest as FullRankCell rows. The screen
// sits over a background picture that scrolls away with the list, with a rounded end under the
// list and a dashed padding band below the last row.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/RankEntries.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/PinnedBarBand.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMMessageRank;
class DMRank;
class LoadMoreFooteredView;
class TabrinNavigationBar;
class TabrinContentView;
class TabrinScrollableContainer;
class TopRankView;
namespace gfx {
class Color;
}  // namespace gfx
namespace ui {
class ImageView;
class TapGestureRecognizer;
}  // namespace ui

class PagedRankController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(PagedRankController)

 public:
  static constexpr int kPageLimit = 10;
  static constexpr int kTopViewTagBase = 1000;
  static constexpr double kFooterSettleDelay = 1.0;
  static constexpr const char* kNextPageFailed = "数据请求失败！";

  // What a page reply says, when it holds a ranking.
  struct PageReply {
    int type = 0;
    int count = 0;
    int sum = 0;
  };
  static std::optional<PageReply> readPageReply(const base::Value& reply);
  // Kinds that rank posts rather than users.
  static bool isPostRankType(int type) { return type == 2 || type == 8; }
  // The first page (index 0) or a later one, for the current user.
  static std::string rankPageURL(int type, int index);
  // The grey of the panels and bands under the rows.
  static gfx::Color panelGrey();

  PagedRankController();
  ~PagedRankController() override;

  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- data ----
  void requestRankList(bool nextPage);
  void updateData();
  virtual void reloadRankList();

  // ---- taps ----
  std::shared_ptr<TopRankView> makeTopRankViewForIndex(int index);
  void actionTopRankViewTapped(ui::TapGestureRecognizer& recognizer);
  void showPersonalSpace(const DMRank& rank);
  // Pushes the ranked user's space (id, avatar and name suffice) on `screen`'s navigation.
  static void pushSpaceOfRank(ui::ViewController& screen, const DMRank& rank);
  virtual void showSpaceDetail(const DMMessageRank& rank) = 0;

  // ---- table and footer ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView&) override { return true; }
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- state ----
  int currentRankType() const { return currentRankType_; }
  int nextRequestIndex() const { return nextRequestIndex_; }
  int sum() const { return sum_; }
  // The rows shown: users, or posts for a post kind.
  const RankEntries& rankList() const { return rankList_; }
  const std::vector<std::shared_ptr<DMMessageRank>>& messageRankList() const { return messageRankList_; }
  std::size_t rankCount() const;
  const std::shared_ptr<ui::ImageView>& topBgView() const { return topBgView_; }

 protected:
  // Where a header picture lies at rest: the pinned title bar's bottom, so that none of it
  // hides behind the bar.
  static constexpr double kPictureUnderBar = pinned_bar::kBarTop + kBarHeight;
  // The background picture with its top at `pictureTop` (0: a backdrop behind the bar, the
  // page's panel over the rest of it), the rounded end and the list table over the whole view.
  std::shared_ptr<LoadMoreFooteredView> setUpRankList(const char* background, double pictureTop = 0);
  // The dashed padding band under the last row.
  void setUpPaddingFooter(LoadMoreFooteredView& table);
  // A new title bar, made the screen's, with its room at the top of the table header; the bar
  // itself is pinned at the top of the screen (pinTitleBar) so the rows scroll under it.
  std::shared_ptr<TabrinNavigationBar> addTitleBar(TabrinScrollableContainer& container);
  // Pins the bar over the background picture's top, the header strip's linkers hanging from it
  // when the bar would cover them; once the screen's views are in place.
  void pinTitleBar();
  // The panel the rows continue, as the header's content view (`panel`), with a grey strip of
  // `height` at its top whose top corners round.
  std::shared_ptr<ui::View> addHeaderStrip(TabrinScrollableContainer& container, double height,
                                           std::shared_ptr<TabrinContentView>& panel);

  // Runs when a page reply of the shown kind is taken, or a next page failed.
  virtual void pageReplyTaken() {}
  // A user of a row outside the top three (or of a top view).
  virtual void openUserEntry(const DMRank& rank) { showPersonalSpace(rank); }
  // A top view was tapped on its entry.
  virtual void openTopEntry(const DMRank& rank, TopRankView&, ui::TapGestureRecognizer&) { showPersonalSpace(rank); }
  // The row of post `row` and its height.
  virtual std::shared_ptr<ui::TableViewCell> postRankCell(ui::TableView& tableView, std::size_t row) = 0;
  virtual double postRankCellHeight(std::size_t row) = 0;

  std::shared_ptr<DMRank> rankAt(std::size_t index) const;
  void finishFooterLoading();

  int currentRankType_ = -1;

 private:
  void handlePage(int type, int result, const base::Value& reply);

  int nextRequestIndex_ = 0;
  int sum_ = 0;
  RankEntries rankList_;
  std::vector<std::shared_ptr<DMMessageRank>> messageRankList_;
  std::shared_ptr<ui::ImageView> topBgView_;
  double topBgRestY_ = 0;  // the picture's top with the list at rest
  std::shared_ptr<TabrinContentView> headerPanel_;  // the last header strip's panel
};
