#include "UI/ClassList/Controllers/ChooseClassNumController.h"

#include "UI/ClassList/Views/ClassListView.h"

BASE_REGISTER_CLASS(ChooseClassNumController, TabrinContainerController)

ChooseClassNumController::ChooseClassNumController() = default;
ChooseClassNumController::~ChooseClassNumController() = default;

void ChooseClassNumController::initWithWeekDayValue(int weekDay, int fromValue, int toValue) {
  _weekDay = weekDay;
  _fromValue = fromValue;
  _toValue = toValue;
}

void ChooseClassNumController::actionDropDown() {}
