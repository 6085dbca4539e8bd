#include "TabrinUtilities/LocationHelper.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Location/LocationManager.h"

BASE_REGISTER_CLASS(LocationHelper, base::Object)

namespace {

std::shared_ptr<LocationHelper>& shared() {
  static std::shared_ptr<LocationHelper> instance;
  return instance;
}

}  // namespace

std::shared_ptr<LocationHelper> LocationHelper::sharedInstance() {
  auto& instance = shared();
  if (!instance) instance = base::make<LocationHelper>();
  instance->creatlocMangner();
  return instance;
}

void LocationHelper::releaseInstance() { shared().reset(); }

void LocationHelper::creatlocMangner() {
  using location::LocationManager;
  if (!locManager_) {
    locManager_ = LocationManager::create();
    locManager_->setDistanceFilter(kDistanceFilter);
    std::weak_ptr<LocationHelper> weak = std::static_pointer_cast<LocationHelper>(shared_from_this());
    locManager_->setUpdateHandler([weak](const LocationManager::Fix& fix) {
      auto self = weak.lock();
      if (!self) return;
      TLOG_TRACE("newLocation: %s", fix.description().c_str());
      self->currentLongitude_ = fix.longitude;
      self->currentLatitude_ = fix.latitude;
      base::NotificationCenter::defaultCenter().post("kUpdateLocation");
    });
    locManager_->setFailureHandler([](int code, const std::string& description) {
      TLOG_TRACE("Location manager error: %s", description.c_str());
      if (code == LocationManager::kErrorDenied) TLOG_TRACE("请授权定位功能");
      if (code == LocationManager::kErrorNetwork) TLOG_TRACE("请检测你的网络");
      base::NotificationCenter::defaultCenter().post(
          kFailureNotification, nullptr, base::Value::dictionary({{"code", base::Value(code)}}));
    });
  }
  if (!LocationManager::locationServicesEnabled())
    TLOG_TRACE("没有开启定位服务");
  else if (LocationManager::authorizationStatus() == LocationManager::kAuthorized)
    TLOG_TRACE("授权使用定位");
  else
    TLOG_TRACE("没有授权使用定位");
}

void LocationHelper::start() { locManager_->startUpdatingLocation(); }

void LocationHelper::stop() { locManager_->stopUpdatingLocation(); }
