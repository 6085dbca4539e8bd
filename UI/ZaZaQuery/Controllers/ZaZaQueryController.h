// The frame of the two campus-card screens: two tabs across the top of the panel, "快速查询"
// (tag 1, selected first) and "定点查询" (tag 2), and under them the child area where the
// quick list, the date form or the date-range list is shown. A tab moves the mark; the
// screens decide which child it shows. Children are made on first use and kept for the life
// of the screen, so a tab switch finds each one as it was left.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/ZaZaQuery/Controllers/ZaZaTimeQureyDelegate.h"

namespace ui {
class Control;
class View;
}  // namespace ui
class ZaZaRecordListController;
class ZaZaSwithBtn;
class ZaZaTimeQureyController;

class ZaZaQueryController : public TabrinContainerController, public ZaZaTimeQureyDelegate {
  BASE_DECLARE_CLASS(ZaZaQueryController)

 public:
  static constexpr int kFastTag = 1;
  static constexpr int kTimeTag = 2;
  static constexpr double kTabHeight = 38;
  static constexpr double kTabsHeight = 50;

  ZaZaQueryController();
  ~ZaZaQueryController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  ui::View* switchParentView() override;
  gfx::Rect switchViewArea() override;

  // Hides both marks and shows the tapped tab's; then the quick list (tag 1) or the date
  // form (tag 2).
  virtual void actionSwitchChild(ui::Control& sender);
  // The date form's search: the date-range list is shown and searches the two days.
  void searchStart(const std::string& start, const std::string& end) override;

  const std::shared_ptr<ZaZaSwithBtn>& fastBtn() const { return fastBtn_; }
  const std::shared_ptr<ZaZaSwithBtn>& timeBtn() const { return timeBtn_; }
  const std::shared_ptr<ui::View>& switchParent() const { return switchParent_; }
  const std::shared_ptr<ZaZaTimeQureyController>& timeController() const { return timeController_; }

 protected:
  // The screen's own lists.
  virtual std::shared_ptr<ZaZaRecordListController> makeQuickList() = 0;
  virtual std::shared_ptr<ZaZaRecordListController> makeRangeList() = 0;
  // The title and the back item.
  void setTitle(const std::string& title) override;
  const std::shared_ptr<ZaZaRecordListController>& quickList();
  const std::shared_ptr<ZaZaRecordListController>& rangeList();
  const std::shared_ptr<ZaZaRecordListController>& quickListIfMade() const { return quickList_; }
  const std::shared_ptr<ZaZaRecordListController>& rangeListIfMade() const { return rangeList_; }

 private:
  std::shared_ptr<ZaZaSwithBtn> makeTab(const gfx::Rect& frame, int tag, const char* title);

  std::shared_ptr<ZaZaSwithBtn> fastBtn_;
  std::shared_ptr<ZaZaSwithBtn> timeBtn_;
  std::shared_ptr<ui::View> switchParent_;
  std::shared_ptr<ZaZaRecordListController> quickList_;
  std::shared_ptr<ZaZaRecordListController> rangeList_;
  std::shared_ptr<ZaZaTimeQureyController> timeController_;
};
