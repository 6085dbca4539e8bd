// The life-helper board "生活助手": the weather of the phone's city at the top (WeatherHeader),
// and three tiles under it: the torch, the parcel query and the common phone numbers (the
// latter two open their screens by class name).
//
// The weather: when made, the board takes the last position the location helper knows,
// reverse-geocodes it to a city, looks the city's code up in the bundled table
// "weather_citycode" and asks the weather service for it (1000001, a plain GET); the answer
// replaces the shown result and the cache file "weather". The cached result shows at once
// until then. The table's keys are bare city names ("南京"); a locality not found as it is is
// looked up once more without a final "市" ("南京市" finds "南京"). A failed lookup shows
// "获取天气信息失败~"; a failed request changes nothing.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace net {
class ReverseGeocoder;
}
namespace ui {
class Button;
}
class DeviceLight;
class WeatherHeader;
class WeatherResult;

class DailyToolkitController : public TabrinContainerController {
  BASE_DECLARE_CLASS(DailyToolkitController)

 public:
  static constexpr const char* kTitle = "生活助手";
  static constexpr const char* kCacheFileName = "weather";
  static constexpr const char* kCityCodeTable = "weather_citycode";
  static constexpr const char* kWeatherBaseSetting = "weather_base";
  static constexpr const char* kFailedText = "获取天气信息失败~";
  // No position from a location service nor from the settings.
  static constexpr const char* kNoPlaceText = "无法获取你的位置，暂时查不到天气";
  // Without a place of the device, the weather of the school's city, and the student is told so.
  static constexpr const char* kSchoolCityText = "无法获取你的位置，显示学校所在城市%@的天气";
  static constexpr const char* kNoTorchText = "您的设备不支持手电筒功能~~";
  // What the weather card says while it has no weather to show: what is missing and how to give it.
  static constexpr const char* kLookingUpNotice = "正在查询天气…";
  static constexpr const char* kNoPlaceNotice = "还不知道你在哪个城市\n打开定位服务，或在个人资料里填写学校，就能看到当地天气";
  static constexpr const char* kUnreachableNotice = "天气服务暂时连不上\n联网后重新打开生活助手即可";
  static constexpr const char* kUnknownCityNotice = "查不到你所在城市的天气\n请稍后重新打开生活助手再试";
  static constexpr double kPlanWidth = 310;
  static constexpr double kPlanHeight = 243;
  enum Tool { kToolLight = 0, kToolExpress = 1, kToolPhone = 2 };

  DailyToolkitController();
  ~DailyToolkitController() override;
  void didInit() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void actionToolPress(ui::Button& button);
  void becomeActiveNotification();
  void updateWeatherView();
  // Says on the weather card why it is empty (nothing while it shows weather).
  void showWeatherNotice(const char* notice);

  void startGeoCoder();
  void cancelGeoCoder();
  void requestWeatherWithCityName(const base::Value& cityName);
  void requestWeatherWithCityid(const std::string& cityid);
  void requestWeatherFailed();
  // No place of the device: the school's city ("city_name" of the student) when it has one,
  // else the no-place toast.
  void useSchoolCity();
  void updateWithData(const base::Value& data);
  void storeWeatherResult();
  void restoreWeatherResult();

  // The weather request's address for a city code.
  static std::string weatherURL(const std::string& cityid);

  const std::shared_ptr<WeatherResult>& weatherResult() const { return weatherResult_; }
  void setWeatherResult(std::shared_ptr<WeatherResult> result) { weatherResult_ = std::move(result); }
  const std::shared_ptr<WeatherHeader>& weatherHeader() const { return weatherHeader_; }
  const std::shared_ptr<DeviceLight>& light() const { return light_; }
  std::shared_ptr<ui::Button> lightBtn() const { return lightBtn_.lock(); }
  const base::Value& cityCodeMap() const { return cityCodeMap_; }
  const std::shared_ptr<net::ReverseGeocoder>& geoCoder() const { return geoCoder_; }

 private:
  std::shared_ptr<ui::View> toolView(int index, const gfx::Rect& frame);

  std::shared_ptr<DeviceLight> light_;
  std::shared_ptr<net::ReverseGeocoder> geoCoder_;
  base::Value cityCodeMap_;
  std::weak_ptr<ui::Button> lightBtn_;
  std::shared_ptr<WeatherHeader> weatherHeader_;
  std::shared_ptr<WeatherResult> weatherResult_;
  base::NotificationCenter::ObserverToken becomeActiveToken_;
  // While no position is known yet: the first one to arrive asks for the weather.
  base::NotificationCenter::ObserverToken locationToken_;
  base::NotificationCenter::ObserverToken locationFailureToken_;
  bool awaitingPosition_ = false;
  const char* weatherNotice_ = kLookingUpNotice;
};
