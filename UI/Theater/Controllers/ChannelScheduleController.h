// The channel page's programme tab ("节目列表"): the channel's stored programmes, earliest
// first, fetched once when the tab is first shown and read again whenever the channel's stored
// programmes change. A tap expands a programme that has not started (one at a time) to show
// its description and reminder; a started one never expands.
#pragma once

#include <memory>
#include <vector>

#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Theater/Controllers/ChannelChildController.h"

class DMSchedule;

class ChannelScheduleController : public ChannelChildController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(ChannelScheduleController)

 public:
  using Schedules = std::vector<std::shared_ptr<DMSchedule>>;

  ChannelScheduleController();
  ~ChannelScheduleController() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestScheduleList();
  void updateWithDatas(Schedules list);
  const Schedules& scheduleList() const { return scheduleList_; }

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // The whole list comes in one request: nothing to load more.
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

 private:
  void readStoredSchedules();

  Schedules scheduleList_;
};
