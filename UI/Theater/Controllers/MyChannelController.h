// "我的频道", a screen for the user's channels: a placeholder head while its list is empty (the
// list is never filled) and two buttons below, one opening the channel editor to create a
// channel, the other the programme scheduling screen without a channel. No screen opens it.
#pragma once

#include <memory>
#include <vector>

#include "UI/Common/Controllers/ClearContainerController.h"

namespace ui {
class Button;
class TableView;
}  // namespace ui

class DMChannel;

class MyChannelController : public ClearContainerController {
  BASE_DECLARE_CLASS(MyChannelController)

 public:
  static constexpr const char* kTitle = "我的频道";
  static constexpr const char* kCreateTitle = "创建我的频道";
  static constexpr const char* kScheduleTitle = "安排节目";

  MyChannelController();
  ~MyChannelController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  void actionToCreateMyChannel();
  void actionCreateSchedule();

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<ui::View>& blankView() const { return blankView_; }
  const std::shared_ptr<ui::TableView>& myChannelTable() const { return myChannelTable_; }
  const std::shared_ptr<ui::Button>& createButton() const { return createButton_; }
  const std::shared_ptr<ui::Button>& scheduleButton() const { return scheduleButton_; }

 private:
  void createHeadView();
  std::shared_ptr<ui::View> createFootView();

  std::vector<std::shared_ptr<DMChannel>> myChannelArr_;
  std::shared_ptr<ui::View> blankView_;
  std::shared_ptr<ui::TableView> myChannelTable_;
  std::shared_ptr<ui::Button> createButton_;
  std::shared_ptr<ui::Button> scheduleButton_;
};
