#include "TabrinFoundation/Session/AppSenseInfo.h"

#include <utility>

#include "Platform/Base/Json.h"
#include "Platform/Base/SecureStore.h"
#include "Platform/Base/ThreadCheck.h"
#include "TabrinFoundation/Session/ServerSetting.h"

AppSenseInfo::AppSenseInfo(std::shared_ptr<base::SecureStore> store) : store_(std::move(store)) {
  if (!store_) return;
  auto item = store_->getItem(kService, kItemAccount);
  if (!item) return;
  const std::string text = item->attribute(base::SecureStore::kDescription);
  if (text.empty()) return;
  const base::Value dic = base::Json::parse(text);
  if (!dic.isDictionary()) return;
  auto setting = std::make_shared<ServerSetting>();
  setting->convertFromDictionary(dic);
  serverSetting_ = std::shared_ptr<const ServerSetting>(std::move(setting));
}

AppSenseInfo::~AppSenseInfo() = default;

void AppSenseInfo::setServer_setting(std::shared_ptr<const ServerSetting> setting) {
  BASE_CHECK_MAIN_THREAD();
  if (store_) {
    base::SecureStore::Item item;
    if (auto stored = store_->getItem(kService, kItemAccount)) item = *stored;
    item.service = kService;
    item.account = kItemAccount;
    item.attributes[base::SecureStore::kDescription] = setting ? base::Json::write(setting->dictionary()) : std::string();
    store_->setItem(item);
  }
  serverSetting_.set(std::move(setting));
}

AppSenseInfo::SettingObservable::ObserverId AppSenseInfo::observeServer_setting(
    SettingObservable::Owner owner, SettingObservable::Callback callback, bool initial) {
  return serverSetting_.observe(std::move(owner), std::move(callback), initial);
}

void AppSenseInfo::removeServer_settingObservers(const SettingObservable::Owner& owner) {
  serverSetting_.removeObservers(owner);
}

bool AppSenseInfo::needAdminCheck() const {
  const auto& setting = serverSetting_.get();
  return setting && setting->combineMainPage;
}
