// The device's own record, kept in the store that survives reinstalling the app and that the
// maker's apps on the device share (not in the app's folders or user defaults): the device id
// the server issued, the accounts that logged in on this device in the current counting
// period, when that period began, and the last server setting. With these it decides whether
// an account may log in on this device (canLoginWithAccount).
//
// One store item (service "MY_APP_CREDENTIALS", key "AppSenseInfo") holds four attribute texts:
// Label the device id, Account the account list as JSON, Description the setting's dictionary
// form as JSON, Comment the period's start in milliseconds since 1970 ("%f"). An empty text
// stands for nothing. Every setter writes its attribute through at once; a failed write is
// logged and the value in memory is used for the rest of the run.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Observable.h"

namespace base {
class SecureStore;
}
class ServerSetting;

class AppSenseInfo : public base::Object {
  BASE_DECLARE_CLASS(AppSenseInfo)

 public:
  static constexpr const char* kService = "MY_APP_CREDENTIALS";
  static constexpr const char* kIdentifier = "AppSenseInfo";

  // Loads the record from `store`; without one, from the shared store of the settings'
  // "shared_secure_dir".
  explicit AppSenseInfo(std::shared_ptr<base::SecureStore> store = nullptr);
  ~AppSenseInfo() override;

  // The accounts-per-device rule; runs the expiry check first and never changes the list.
  bool canLoginWithAccount(const std::string& account);
  // Records a successful login; the first account of an empty list starts a counting period.
  void addHistoryAccount(const std::string& account);
  // Ends the counting period once it is past its start plus the setting's period.
  void updateHistoryTimeIfNeccessary();
  bool needAdminCheck() const;
  // The record as text, line by line; without `showAccounts` each account key is left out
  // (its line reads "\t<hidden> \n").
  std::string debugDescription(bool showAccounts = true) const;

  const std::string& server_did() const { return server_did_; }
  void setServer_did(std::string did);
  // Nil (no list) differs from an empty list: a new account is checked against the limit only
  // when a list exists.
  const std::optional<std::vector<std::string>>& histroy_user_list() const { return histroy_user_list_; }
  void setHistroy_user_list(std::optional<std::vector<std::string>> list);
  const std::shared_ptr<ServerSetting>& server_setting() const { return server_setting_; }
  // Runs the expiry check against the new setting before the setting itself is stored; then
  // tells the setting's observers (also when an equal setting came again).
  void setServer_setting(std::shared_ptr<ServerSetting> setting);
  // The home's way to follow the switches (its page set follows combineMainPage):
  //   info->observeServer_setting(weak_from_this(), [this](const auto& setting) { ... });
  // An observer whose owner is gone is dropped without being called.
  using SettingObservable = base::Observable<std::shared_ptr<ServerSetting>>;
  SettingObservable::ObserverId observeServer_setting(SettingObservable::Owner owner,
                                                      SettingObservable::Callback callback,
                                                      bool initial = false);
  void removeServer_settingObservers(const SettingObservable::Owner& owner);
  double history_begin_time() const { return history_begin_time_; }
  void setHistory_begin_time(double milliseconds);

 private:
  void store(const char* attribute, const std::string& text);

  std::shared_ptr<base::SecureStore> store_;
  std::string server_did_;
  std::optional<std::vector<std::string>> histroy_user_list_;
  std::shared_ptr<ServerSetting> server_setting_;
  SettingObservable settingObservers_;
  double history_begin_time_ = 0;
};
