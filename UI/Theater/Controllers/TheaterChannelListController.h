// What the theater home's two channel lists share: a child screen of the home's container that
// keeps no server data of its own. It asks for a list page; the root has the reply stored and
// the store broadcasts the save, upon which the list reads its kind of channels back from the
// store and redraws. Pull-to-refresh asks for the first page again, the load-more footer for
// the next; a tapped row opens the channel's page. Both lists answer no to every result, so the
// root and the other screens see them too.
//
// The footer never stays loading: every answer to a next page ends its animation, success or
// failure, and the answer the request engine gives at once (it knows the list is complete) puts
// it into its no-more state.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMChannel;

class TheaterChannelListController : public BaseTabrinController,
                                     public TabrinChildViewProtocol,
                                     public EGORefreshTableHeaderDelegate,
                                     public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(TheaterChannelListController)

 public:
  static constexpr int kPageLimit = 24;

  TheaterChannelListController();
  ~TheaterChannelListController() override;
  // The first page is asked for as soon as the list exists (before its tab is first shown).
  void didInit() override;

  void requestLatestData();
  void requestMoreChannelData();
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- pull header and footer ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void doneLoadingTableViewData();
  void loadMoreDataToTable();
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  void setPullTableIsLoadingMore(bool on);

  // ---- state ----
  const std::vector<std::shared_ptr<DMChannel>>& channels() const { return channels_; }
  bool reloading() const { return reloading_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  LoadMoreTableFooterView* footer() const;
  // The footer's no-more state, kept by the list so that a page answered before the list's
  // view exists still sets it.
  bool noMoreData() const { return noMoreData_; }
  void setNoMoreData(bool on);

 protected:
  // What each list asks for and how it reads its reply.
  virtual int firstPageMessage() const = 0;
  virtual int nextPageMessage() const = 0;
  virtual std::string firstPageURL() const = 0;
  virtual std::string nextPageURL() const = 0;
  // A successful page's reply; `first` tells the first page from a next one.
  virtual void takePageReply(const base::Value& reply, bool first) = 0;
  // Whether a store broadcast is one after which this list reads its channels again.
  virtual bool isSaveOfThisList(int type) const = 0;
  virtual int readMessage() const = 0;
  virtual double rowHeight() const = 0;
  virtual std::shared_ptr<ui::TableViewCell> rowCell(ui::TableView& tableView, std::size_t row) = 0;

  // The "channelList" object of a page reply ("channelList.all" is its last-page mark).
  static base::Value channelListOf(const base::Value& reply) { return reply.valueForKeyPath("channelList"); }
  static bool isLastPage(const base::Value& reply) { return channelListOf(reply)["all"].boolValue(); }
  // Gives a fresh row cell its selected background.
  static void giveSelectedBackground(ui::TableViewCell& cell);

 private:
  void takeChannels(const base::Value& rows);

  std::vector<std::shared_ptr<DMChannel>> channels_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  bool reloading_ = false;
  bool pullTableIsLoadingMore_ = false;
  bool noMoreData_ = false;
};
