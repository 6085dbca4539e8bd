// The gift picker of a contest gift: one row per gift (picture; name, votes and price). A tap
// answers the row's index and goes back; the back item answers -1. The picker answers once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"

class CreditsItem;
class LoadMoreFooteredView;

class SelectGiftController : public TabrinContainerController {
  BASE_DECLARE_CLASS(SelectGiftController)

 public:
  using SelectGift = std::function<void(int index)>;

  SelectGiftController();
  ~SelectGiftController() override;
  static std::shared_ptr<SelectGiftController> initwithData(std::vector<std::shared_ptr<CreditsItem>> gifts);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleTabrinBarActionItem(TabrinBarActionItem& item) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<CreditsItem>>& dataArr() const { return dataArr_; }
  void setSelectGift(SelectGift block) { selectGift_ = std::move(block); }
  LoadMoreFooteredView* tableView() const { return tableView_.get(); }

 private:
  void answer(int index);

  std::vector<std::shared_ptr<CreditsItem>> dataArr_;
  SelectGift selectGift_;
  bool answered_ = false;
  std::shared_ptr<LoadMoreFooteredView> tableView_;
};
