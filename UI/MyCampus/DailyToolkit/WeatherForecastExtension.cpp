/*
 * Puts one shared plug-in object into the extension registry at start-up; of its hooks, only the
 * automatic-GET test can return true, and the others do nothing or decline.
 */
#include "UI/MyCampus/DailyToolkit/WeatherForecastExtension.h"

#include "Platform/Base/Object.h"
#include "TabrinFoundation/Global/MessageTypes.h"

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<WeatherForecastExtension>());
  return true;
}());

}  // namespace

void WeatherForecastExtension::updateDBOnLaunching(TFDatabase&) {}

// Matching a single type leaves other requests to their own plug-ins.
bool WeatherForecastExtension::autoHttpGetTaskMsg(int type) { return type == kTaskMsgWeatherForecast; }

bool WeatherForecastExtension::handleResourceMessage(TFMessage&) { return false; }

bool WeatherForecastExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int, int,
                                                      base::Value) {
  return false;
}
