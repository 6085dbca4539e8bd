// "频道", the theater home's all-channels list: every channel, most recently updated first,
// each with up to two programmes (TheaterChanelCell rows). Its next page always says before
// "0": the request engine puts in the mark it keeps for the list. Once a page said it was the
// last, the footer stays in its no-more state for the life of the screen.
#pragma once

#include "UI/Theater/Controllers/TheaterChannelListController.h"

class ChanelViewController : public TheaterChannelListController {
  BASE_DECLARE_CLASS(ChanelViewController)

 public:
  static constexpr int kScheduleLimit = 2;

  ChanelViewController();
  ~ChanelViewController() override;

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
};
