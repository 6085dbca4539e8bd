// The campus card's date-range form ("定点查询"): a hint, the start and end day buttons, each
// opening a sheet with a date wheel ("取消" / "确定"), and the search button, which asks for a
// missing day with an alert and otherwise hands both day texts ("yyyy-MM-dd") to its parent.
// The order of the days and the span are the service's to judge.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/ActionSheet.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

namespace ui {
class Button;
class DatePicker;
}  // namespace ui
class ZaZaTimeQureyDelegate;

class ZaZaTimeQureyController : public BaseTabrinController,
                                public TabrinChildViewProtocol,
                                public ui::ActionSheetDelegate {
  BASE_DECLARE_CLASS(ZaZaTimeQureyController)

 public:
  static constexpr int kSheetTag = 1315;
  static constexpr int kPickerTag = 1316;
  static constexpr const char* kDayFormat = "yyyy-MM-dd";
  static constexpr const char* kNoStartText = "请选择开始时间";
  static constexpr const char* kNoEndText = "请选择结束时间";

  ZaZaTimeQureyController();
  ~ZaZaTimeQureyController() override;

  void viewDidLoad() override;
  void viewDidLoadWithMaxSize(const gfx::Size&) override {}

  void setDelegate(std::weak_ptr<ZaZaTimeQureyDelegate> delegate) { delegate_ = std::move(delegate); }

  void setupStart();
  void setupEnd();
  void doneSelectTime();
  void cancelSelectTime();
  void search();

  const std::string& startTime() const { return startTime_; }
  const std::string& endTime() const { return endTime_; }
  bool isStart() const { return isStart_; }
  const std::shared_ptr<ui::Button>& startBtn() const { return startBtn_; }
  const std::shared_ptr<ui::Button>& endBtn() const { return endBtn_; }
  const std::shared_ptr<ui::Button>& searchBtn() const { return searchBtn_; }
  // The open sheet and its wheel (null when closed).
  const std::shared_ptr<ui::ActionSheet>& sheet() const { return sheet_; }
  ui::DatePicker* picker() const;

 private:
  void openPicker();
  std::shared_ptr<ui::Button> sheetButton(const gfx::Rect& frame, const char* title, void (ZaZaTimeQureyController::*action)());

  std::weak_ptr<ZaZaTimeQureyDelegate> delegate_;
  std::string startTime_;
  std::string endTime_;
  bool isStart_ = true;
  std::shared_ptr<ui::Button> startBtn_;
  std::shared_ptr<ui::Button> endBtn_;
  std::shared_ptr<ui::Button> searchBtn_;
  std::shared_ptr<ui::ActionSheet> sheet_;
};
