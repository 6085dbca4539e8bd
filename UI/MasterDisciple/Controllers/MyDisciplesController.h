// My disciples, in two tabs: "抢徒弟" with two folding sections of conversations (the disciples
// already grabbed, open, and those being grabbed, closed) and "出师记录", the disciples who have
// finished. Every list is read from the local friend and personal-message tables (600005 to
// 600007); the page asks the server for the friend list once, when it is made, and reads its
// lists again whenever a friend list is stored (700177 / 700178). A read without rows keeps the
// list as it was. A tap on a disciple opens the conversation with that user. A child page: no
// screen hosts it today; it is registered by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/RetractableSectionOwner.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

namespace ui {
class TableView;
class View;
}  // namespace ui
class MyDisciplesSectionController;
class RecordTypeButton;

class MyDisciplesController : public BaseTabrinController,
                              public TabrinChildViewProtocol,
                              public RetractableSectionOwner {
  BASE_DECLARE_CLASS(MyDisciplesController)

 public:
  static constexpr double kStripHeight = 60;
  static constexpr double kStripOverhang = 12;
  static constexpr double kTitleRowHeight = 44;
  static constexpr double kRowHeight = 60;
  static constexpr const char* kGrabbedTitle = "已经抢到的徒弟";
  static constexpr const char* kGrabbingTitle = "正在抢的徒弟。。。。";
  static constexpr const char* kLeftTab = "抢徒弟";
  static constexpr const char* kRightTab = "出师记录";
  static constexpr const char* kLeftDetail = "共抢%d徒弟";
  static constexpr const char* kRightDetail = "已出师%d人";

  MyDisciplesController();
  ~MyDisciplesController() override;
  // Asks for the friend list, once.
  void didInit() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void configureHeader(ui::View& strip);
  void actionSwitch(RecordTypeButton& touched);
  void loadDataAndFreshUI();
  // The conversation with the disciple of a row: its messages are asked for, its chat opens.
  void openConversation(const base::Value& row);

  // RetractableSectionOwner: the sections work on the "抢徒弟" table.
  std::shared_ptr<ui::TableView> tableView() const override { return dataTB_; }

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const base::Value& grabedArr() const { return grabedArr_; }
  const base::Value& grabingArr() const { return grabingArr_; }
  const base::Value& finishArr() const { return finishArr_; }
  const std::shared_ptr<ui::TableView>& dataTB() const { return dataTB_; }
  const std::shared_ptr<ui::TableView>& finishTB() const { return finishTB_; }
  RecordTypeButton* leftSwitchBtn() const { return leftSwitchBtn_.get(); }
  RecordTypeButton* rightSwitchBtn() const { return rightSwitchBtn_.get(); }
  MyDisciplesSectionController* grabedSectionController() const { return grabedSectionController_.get(); }
  MyDisciplesSectionController* grabingSectionController() const { return grabingSectionController_.get(); }

 private:
  std::shared_ptr<ui::TableView> makeTable(const gfx::Rect& frame);
  // Replaces the contents of `list` (kept as the same array) with a read that has rows.
  void refill(base::Value& list, int readType);

  base::Value grabedArr_ = base::Value::array();
  base::Value grabingArr_ = base::Value::array();
  base::Value finishArr_ = base::Value::array();
  std::shared_ptr<ui::TableView> dataTB_;
  std::shared_ptr<ui::TableView> finishTB_;
  std::shared_ptr<RecordTypeButton> leftSwitchBtn_;
  std::shared_ptr<RecordTypeButton> rightSwitchBtn_;
  std::shared_ptr<MyDisciplesSectionController> grabedSectionController_;
  std::shared_ptr<MyDisciplesSectionController> grabingSectionController_;
  std::vector<std::shared_ptr<MyDisciplesSectionController>> retractableControllers_;
};
