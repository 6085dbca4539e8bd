// The master rankings (rank kind 5): the users who grabbed the most disciples. The first five
// show as tiles (one, then two to a row), the rest as plain rows; six entries a page with a
// load-more footer. Pages go out as 700589 / 700590 and are stored by the master-and-disciple
// plug-in, whose 700591 / 700592 make the page read the kind back from the store (700588), so
// the list always shows the store. The header's three tabs change only their own look. A tap on
// an entry opens that user's space. A child page: no screen hosts it today; it is registered by
// name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TabrinData/DataModel/RankEntries.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class TapGestureRecognizer;
class View;
}  // namespace ui
class DMRank;
class MasterTopRankView;
class RecordTypeButton;

class MasterRankController : public BaseTabrinController,
                             public TabrinChildViewProtocol,
                             public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(MasterRankController)

 public:
  static constexpr int kRankType = 5;
  static constexpr int kPageLimit = 6;
  static constexpr int kTileTagBase = 1000;
  static constexpr double kStripHeight = 50;
  static constexpr double kStripOverhang = 12;
  static constexpr const char* kStatDate = "2013-07-22 00:00:00";
  static constexpr const char* kNextPageFailed = "数据请求失败！";

  MasterRankController();
  ~MasterRankController() override;
  // Asks for the first page at once, before any view exists.
  void didInit() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestRankList(bool more);
  void updateData();
  // The page request's address: "/<uid>/campus/rank?index=&limit=6&type=5&stat_date=<ms>".
  std::string rankPageURL(int index) const;
  // The statistics date: kStatDate in the device's zone, in milliseconds, as "%0.f".
  static std::string statDate();

  void configureHeader(ui::View& strip);
  void actionSwitch(RecordTypeButton& touched);
  std::shared_ptr<MasterTopRankView> makeTopRankViewForIndex(int index);
  void actionTopRankViewTapped(ui::TapGestureRecognizer& recognizer);
  void showPersonalSpace(const DMRank& rank);

  // ---- table (the base passes scrolls on to the footer) ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;

  // The number of table rows for n entries: 0, 1, 2, 2, 3, then n − 2.
  static std::size_t rowsForEntries(std::size_t n);

  int currentRankType() const { return currentRankType_; }
  const RankEntries& rankArr() const { return rankArr_; }
  int nextRequestIndex() const { return nextRequestIndex_; }
  int sum() const { return sum_; }
  RecordTypeButton* allRankBtn() const { return allRankBtn_.get(); }
  RecordTypeButton* weekRankBtn() const { return weekRankBtn_.get(); }
  RecordTypeButton* actListBtn() const { return actListBtn_.get(); }

 private:
  void finishFooterLoading();

  int currentRankType_ = kRankType;
  RankEntries rankArr_;
  std::shared_ptr<RecordTypeButton> allRankBtn_;
  std::shared_ptr<RecordTypeButton> weekRankBtn_;
  std::shared_ptr<RecordTypeButton> actListBtn_;
  int nextRequestIndex_ = 0;
  int sum_ = 0;
};
