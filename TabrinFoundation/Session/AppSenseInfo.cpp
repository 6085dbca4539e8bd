#include "TabrinFoundation/Session/AppSenseInfo.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/SecureStore.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Session/ServerSetting.h"

BASE_REGISTER_CLASS(AppSenseInfo, base::Object)

namespace {

double nowMilliseconds() { return base::Clock::now() * 1000.0; }

// An attribute's text read as JSON of the wanted kind; nil for an empty text, text that is not
// JSON, or JSON of another kind.
base::Value readJson(const std::string& text, bool wantArray) {
  if (text.empty()) return base::Value();
  base::Value parsed = base::Json::parse(text);
  if (wantArray ? parsed.isArray() : parsed.isDictionary()) return parsed;
  return base::Value();
}

}  // namespace

AppSenseInfo::AppSenseInfo(std::shared_ptr<base::SecureStore> store) : store_(std::move(store)) {
  if (!store_) store_ = base::SecureStore::openSharedStore();
  base::SecureStore::Item item;
  if (auto stored = store_->getItem(kService, kIdentifier)) {
    item = *stored;
  } else {
    // The item exists from the first start on.
    item.service = kService;
    item.account = kIdentifier;
    item.attributes[base::SecureStore::kLabel] = "";
    if (!store_->setItem(item)) TLOG_ERROR("AppSenseInfo: the device record could not be created");
  }
  server_did_ = item.attribute(base::SecureStore::kLabel);
  const base::Value list = readJson(item.attribute(base::SecureStore::kAccount), true);
  if (list.isArray()) {
    std::vector<std::string> accounts;
    for (std::size_t i = 0; i < list.count(); ++i) accounts.push_back(list[i].stringValue());
    histroy_user_list_ = std::move(accounts);
  }
  history_begin_time_ = base::Value(item.attribute(base::SecureStore::kComment)).doubleValue();
  const base::Value setting = readJson(item.attribute(base::SecureStore::kDescription), false);
  if (setting.isDictionary()) {
    server_setting_ = base::make<ServerSetting>();
    server_setting_->convertFromDictionary(setting);
  }
}

AppSenseInfo::~AppSenseInfo() = default;

void AppSenseInfo::store(const char* attribute, const std::string& text) {
  base::SecureStore::Item item;
  if (auto stored = store_->getItem(kService, kIdentifier)) item = *stored;
  item.service = kService;
  item.account = kIdentifier;
  if (item.attribute(attribute) == text && item.attributes.count(attribute)) return;
  item.attributes[attribute] = text;
  if (!store_->setItem(item)) TLOG_ERROR("AppSenseInfo: the device record could not be written");
}

void AppSenseInfo::setServer_did(std::string did) {
  server_did_ = std::move(did);
  store(base::SecureStore::kLabel, server_did_);
}

void AppSenseInfo::setHistroy_user_list(std::optional<std::vector<std::string>> list) {
  histroy_user_list_ = std::move(list);
  std::string text;
  if (histroy_user_list_) {
    base::Value array = base::Value::array();
    for (const std::string& account : *histroy_user_list_) array.append(base::Value(account));
    text = base::Json::write(array);
  }
  store(base::SecureStore::kAccount, text);
}

void AppSenseInfo::setServer_setting(std::shared_ptr<ServerSetting> setting) {
  server_setting_ = std::move(setting);
  const std::string text = server_setting_ ? base::Json::write(server_setting_->dictionary()) : std::string();
  // A period that has run out under the new setting ends before the setting is stored.
  updateHistoryTimeIfNeccessary();
  store(base::SecureStore::kDescription, text);
  settingObservers_.set(server_setting_);
}

AppSenseInfo::SettingObservable::ObserverId AppSenseInfo::observeServer_setting(
    SettingObservable::Owner owner, SettingObservable::Callback callback, bool initial) {
  // The observable carries only the notices; the record's own field is the value.
  if (initial && callback && !owner.expired()) callback(server_setting_);
  return settingObservers_.observe(std::move(owner), std::move(callback));
}

void AppSenseInfo::removeServer_settingObservers(const SettingObservable::Owner& owner) {
  settingObservers_.removeObservers(owner);
}

void AppSenseInfo::setHistory_begin_time(double milliseconds) {
  history_begin_time_ = milliseconds;
  store(base::SecureStore::kComment, milliseconds != 0 ? base::format("%f", milliseconds) : std::string());
}

void AppSenseInfo::updateHistoryTimeIfNeccessary() {
  if (!server_setting_) return;
  if (nowMilliseconds() > history_begin_time_ + server_setting_->didStatisticsExpireTime) {
    setHistory_begin_time(0);
    setHistroy_user_list(std::nullopt);
  }
}

bool AppSenseInfo::canLoginWithAccount(const std::string& account) {
  updateHistoryTimeIfNeccessary();
  if (!histroy_user_list_) return true;
  const auto& list = *histroy_user_list_;
  if (std::find(list.begin(), list.end(), account) != list.end()) return true;
  if (!server_setting_) return true;
  // Compared as unsigned numbers: a negative limit admits every account.
  return static_cast<unsigned long>(list.size()) <=
         static_cast<unsigned long>(static_cast<unsigned int>(server_setting_->maxUserCountPerDid));
}

void AppSenseInfo::addHistoryAccount(const std::string& account) {
  if (account.empty()) return;
  if (!histroy_user_list_) {
    setHistory_begin_time(nowMilliseconds());
    setHistroy_user_list(std::vector<std::string>{account});
    return;
  }
  const auto& list = *histroy_user_list_;
  if (std::find(list.begin(), list.end(), account) != list.end()) return;
  std::vector<std::string> longer = list;
  longer.push_back(account);
  setHistroy_user_list(std::move(longer));
}

bool AppSenseInfo::needAdminCheck() const { return server_setting_ && server_setting_->combineMainPage; }

std::string AppSenseInfo::debugDescription(bool showAccounts) const {
  std::string text = base::format("server_did : %@ \n", server_did_);
  text += base::format("history_begin_time : %f \n", history_begin_time_);
  const std::size_t count = histroy_user_list_ ? histroy_user_list_->size() : 0;
  text += base::format("histroy_user_list : (%d) \n", static_cast<int>(count));
  if (histroy_user_list_)
    for (const std::string& account : *histroy_user_list_)
      text += base::format("\t%@ \n", showAccounts ? account : std::string("<hidden>"));
  text += "server_setting : \n";
  if (server_setting_) {
    for (const std::string& piece : base::split(server_setting_->debugDescription(), "\n"))
      text += base::format("\t%@ \n", piece);
  }
  const double period = server_setting_ ? server_setting_->didStatisticsExpireTime : 0;
  text += base::format("expire time : %@ \n", base::Value::date((history_begin_time_ + period) / 1000.0));
  text += base::format("now time : %@ \n", base::Value::date(base::Clock::now()));
  return text;
}
