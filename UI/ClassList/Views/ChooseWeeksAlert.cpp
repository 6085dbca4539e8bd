#include "UI/ClassList/Views/ChooseWeeksAlert.h"

#include "UI/Common/Views/TabrinButton.h"

BASE_REGISTER_CLASS(ChooseWeeksAlert, MaskView)

ChooseWeeksAlert::ChooseWeeksAlert() = default;
ChooseWeeksAlert::~ChooseWeeksAlert() = default;

std::shared_ptr<ChooseWeeksAlert> ChooseWeeksAlert::createWithWeeksStr(const gfx::Rect& frame,
                                                                       std::optional<std::string> weeksStr) {
  auto alert = base::make<ChooseWeeksAlert>();
  alert->setFrame(frame);
  alert->_weeksStr = std::move(weeksStr);
  return alert;
}

std::shared_ptr<ChooseWeeksAlert> ChooseWeeksAlert::createWithCurrentWeek(const gfx::Rect& frame,
                                                                          const std::string& currentWeek) {
  auto alert = base::make<ChooseWeeksAlert>();
  alert->setFrame(frame);
  alert->_isSingleTap = true;
  alert->currentWeek_ = currentWeek;
  return alert;
}
