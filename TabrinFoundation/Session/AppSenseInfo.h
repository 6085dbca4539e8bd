// The per-device record, kept in the secure store that survives reinstalling (one item,
// service "MY_APP_CREDENTIALS", account "AppSenseInfo"). It holds the last server setting, as
// the JSON text of its dictionary form in the item's description attribute: the switches hold
// from launch on, before the server answers again.
//
// Readers of the switches (the home's tab set, the publishing screens):
//   auto info = CampusSingleton::sharedInstance()->appSenseInfo();
//   info->needAdminCheck();                      // combined home page, posts reviewed
//   info->server_setting();                      // the record, or null when none
//   info->observeServer_setting(weak_from_this(), [this](const auto& setting) { ... });
// Every set notifies the observers (also with an equal record); without any record the page
// counts as not combined.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Observable.h"

class ServerSetting;
namespace base {
class SecureStore;
}

class AppSenseInfo : public base::Object {
 public:
  static constexpr const char* kService = "MY_APP_CREDENTIALS";
  static constexpr const char* kItemAccount = "AppSenseInfo";

  using SettingObservable = base::Observable<std::shared_ptr<const ServerSetting>>;

  // Loads the record from `store` (a missing or unreadable setting gives none).
  explicit AppSenseInfo(std::shared_ptr<base::SecureStore> store);
  ~AppSenseInfo() override;

  std::shared_ptr<const ServerSetting> server_setting() const { return serverSetting_.get(); }
  // Writes the setting through to the store (an empty text for none), then tells the
  // observers. Main thread.
  void setServer_setting(std::shared_ptr<const ServerSetting> setting);
  SettingObservable::ObserverId observeServer_setting(SettingObservable::Owner owner,
                                                      SettingObservable::Callback callback,
                                                      bool initial = false);
  void removeServer_settingObservers(const SettingObservable::Owner& owner);

  // True when a setting exists and its home page is combined.
  bool needAdminCheck() const;

 private:
  std::shared_ptr<base::SecureStore> store_;
  SettingObservable serverSetting_;
};
