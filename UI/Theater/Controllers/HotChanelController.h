// "热映", the theater home's hot list: the hot channels, most popular first, each with its
// current programme (TheaterLiveCell rows). It carries its own paging mark ("channelList.before"
// of the last page) and takes its footer out of the no-more state on every first page that is
// not the last.
#pragma once

#include <string>

#include "UI/Theater/Controllers/TheaterChannelListController.h"

class HotChanelController : public TheaterChannelListController {
  BASE_DECLARE_CLASS(HotChanelController)

 public:
  HotChanelController();
  ~HotChanelController() override;

  const std::string& beforeTime() const { return beforeTime_; }

 protected:
  int firstPageMessage() const override;
  int nextPageMessage() const override;
  std::string firstPageURL() const override;
  std::string nextPageURL() const override;
  void takePageReply(const base::Value& reply, bool first) override;
  bool isSaveOfThisList(int type) const override;
  int readMessage() const override;
  double rowHeight() const override;
  std::shared_ptr<ui::TableViewCell> rowCell(ui::TableView& tableView, std::size_t row) override;

 private:
  std::string beforeTime_;
};
