// "我关注的频道": a list of video tiles, two to a row (CommonVideoCell rows 170 high). Its rows
// are placeholders held by the screen (pairs of short texts; nothing is fetched), and so are
// those of its subclasses "播放历史" and "直播提醒". A tapped tile opens a channel page without a
// channel; only the list on top of its navigation stack answers the tile. The load-more footer
// has nothing to fetch and ends its loading at once.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/ClearContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class MyConcernedChannelController : public ClearContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(MyConcernedChannelController)

 public:
  static constexpr double kRowHeight = 170;

  MyConcernedChannelController();
  ~MyConcernedChannelController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // The rows: an array of two-element arrays of texts.
  const base::Value& concernedListArr() const { return concernedListArr_; }
  void setConcernedListArr(base::Value rows) { concernedListArr_ = std::move(rows); }
  virtual std::string listTitle() const { return "我关注的频道"; }

 protected:
  // Rows of the pairs ("0","1"), ("1","2"), ("2","3"), ("3","3"), ("4","5"), then ("5","6")
  // until `count` rows.
  static base::Value placeholderRows(std::size_t count);

 private:
  base::Value concernedListArr_;
};
