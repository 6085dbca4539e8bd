#include "TabrinFoundation/Session/CampusSingleton.h"

#include <mutex>
#include <utility>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/DeviceInfo.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/ThreadCheck.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/Keyboard.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/MentionSplit.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

BASE_REGISTER_CLASS(CampusSingleton, base::Object)

namespace {

constexpr const char* kUserDataKey = "usr";
constexpr const char* kGuestName = "游客";

std::mutex& sharedMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}
std::shared_ptr<CampusSingleton>& sharedSlot() {
  static auto* slot = new std::shared_ptr<CampusSingleton>();
  return *slot;
}

std::mutex& versionControlMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}
std::string& versionControlSlot() {
  static auto* v = new std::string();
  return *v;
}

// Hardware identifier -> the short model name the server knows; first match wins.
constexpr std::pair<const char*, const char*> kModelNames[] = {
    {"iPhone1,1", "iPhone2G"},      {"iPhone1,2", "iPhone3G"},     {"iPhone2,1", "iPhone3GS"},
    {"iPhone3,1", "iPhone4"},       {"iPhone3,2", "iPhone4"},      {"iPhone3,3", "iPhone4CDMA"},
    {"iPhone4,1", "iPhone4S"},      {"iPhone5,1", "iPhone5"},      {"iPhone5,2", "iPhone5GSMCDMA"},
    {"iPod1,1", "Touch1"},          {"iPod2,1", "Touch2"},         {"iPod3,1", "Touch3"},
    {"iPod4,1", "Touch4"},          {"iPod5,1", "Touch5"},         {"iPad1,1", "iPad"},
    {"iPad1,2", "iPad3G"},          {"iPad2,1", "iPad2WiFi"},      {"iPad2,2", "iPad2"},
    {"iPad2,3", "iPad2CDMA"},       {"iPad2,4", "iPad2"},          {"iPad2,5", "iPadMiniWiFi"},
    {"iPad2,6", "iPadMini"},        {"iPad2,7", "iPadMiniGSMCDMA"}, {"iPad3,1", "iPad3WiFi"},
    {"iPad3,2", "iPad3GSMCDMA"},    {"iPad3,3", "iPad3"},          {"iPad3,4", "iPad4WiFi"},
    {"iPad3,5", "iPad4"},           {"iPad3,6", "iPad4GSMCDMA"},   {"i386", "Simulator"},
    {"x86_64", "Simulator"},
};

std::vector<std::string> splitAtDots(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

}  // namespace

CampusSingleton::CampusSingleton() = default;
CampusSingleton::~CampusSingleton() = default;

void CampusSingleton::didInit() {
  // The core dispatcher sits in a higher layer: it is created by its registered name.
  if (const base::Class* cls = base::Class::named("CampusMessageHandle")) {
    messageHandle_ = base::cast<MessageHandle>(cls->createInstance());
  }
  account_ = base::Value::dictionary();
  student_ = base::Value::dictionary();
  messageHandlerDic_ = base::Value::dictionary();
  cellStatusDictionary_ = base::Value::dictionary();
  // Outcomes that arrive without a write of this run (pushed messages, group posts).
  messageHandlerDic_.set("100001", "PersonalMessageHandler");
  messageHandlerDic_.set(base::format("%d", kTaskMsgPostRequest), "MyGroupHandler");
  updateVersionMark();
}

std::shared_ptr<CampusSingleton> CampusSingleton::sharedInstance() {
  std::lock_guard<std::mutex> lock(sharedMutex());
  auto& slot = sharedSlot();
  if (!slot) slot = base::make<CampusSingleton>();
  return slot;
}

void CampusSingleton::releaseInstance() {
  std::shared_ptr<CampusSingleton> old;
  {
    std::lock_guard<std::mutex> lock(sharedMutex());
    old = std::move(sharedSlot());
  }
}

void CampusSingleton::setAccount(base::Value account) {
  BASE_CHECK_MAIN_THREAD();
  account_ = std::move(account);
}

void CampusSingleton::setStudent(base::Value student) {
  BASE_CHECK_MAIN_THREAD();
  student_ = std::move(student);
}

void CampusSingleton::setAliasDictionary(base::Value aliases) {
  BASE_CHECK_MAIN_THREAD();
  aliasDictionary_ = std::move(aliases);
}

std::string CampusSingleton::currentUserID() const {
  const base::Value id = account_["userID"];
  std::string text = id.isPresent() ? id.stringValue() : std::string();
  return text.empty() ? "0" : text;
}

bool CampusSingleton::isGuestUser() const {
  if (!student_.isPresent()) return true;
  const base::Value id = student_["user_id"];
  if (!id.isPresent()) return true;
  const std::string text = id.stringValue();
  if (text.empty() || text == "0") return true;
  return currentUserID() == "0";
}

base::Value CampusSingleton::currentUserDataForKey(const std::string& key) const {
  base::Value usr = base::UserDefaults::standard().dictionaryForKey(kUserDataKey);
  if (!usr.isDictionary()) return {};
  return usr[currentUserID()][key];
}

void CampusSingleton::saveCurrentUserData(base::Value value, const std::string& key) {
  auto& defaults = base::UserDefaults::standard();
  base::Value usr = defaults.dictionaryForKey(kUserDataKey);  // a deep copy, or nil
  if (!usr.isDictionary()) usr = base::Value::dictionary();
  const std::string uid = currentUserID();
  base::Value entry = usr[uid];
  entry = entry.isDictionary() ? entry.copy() : base::Value::dictionary();
  entry.set(key, std::move(value));  // nil removes
  usr.set(uid, entry);
  defaults.setObject(kUserDataKey, usr);
  defaults.synchronize();
}

void CampusSingleton::removeCurrentUserDataForKey(const std::string& key) {
  saveCurrentUserData(base::Value(), key);
}

void CampusSingleton::updateVersionMark() {
  std::string mark = base::format("1=iphone_%@_%@&did=%@", base::Bundle::version(),
                                  machineName(base::DeviceInfo::machine()),
                                  base::DeviceInfo::deviceId());
  if (!serverDid_.empty()) mark += base::format("&server_did=%@", serverDid_);
  versionMark_ = std::move(mark);
  RequestEngineCalls::setVersionMark(versionMark_);
}

void CampusSingleton::setServerDid(std::string serverDid) {
  BASE_CHECK_MAIN_THREAD();
  serverDid_ = std::move(serverDid);
  updateVersionMark();
}

base::Value CampusSingleton::addObject(const base::Value& value, const std::string& key,
                                       base::Value dic) {
  if (value.isPresent()) dic.set(key, value);
  return dic;
}

std::string CampusSingleton::displayNameWithUserID(const base::Value& userID,
                                                   const base::Value& defaultName) {
  if (!userID.isPresent()) return kGuestName;
  const std::string id = userID.stringValue();
  auto session = sharedInstance();
  if (id == session->currentUserID()) return session->student()["name"].stringValue();
  const base::Value aliases = session->aliasDictionary();
  if (aliases.isDictionary()) {
    const base::Value alias = aliases[id];
    if (alias.isPresent()) return alias.stringValue();
    if (id == "0") return kGuestName;
  }
  return defaultName.isPresent() ? defaultName.stringValue() : std::string();
}

void CampusSingleton::setVersionControl(std::string version) {
  std::lock_guard<std::mutex> lock(versionControlMutex());
  versionControlSlot() = std::move(version);
}

std::string CampusSingleton::versionControl() {
  std::lock_guard<std::mutex> lock(versionControlMutex());
  return versionControlSlot();
}

bool CampusSingleton::IsChecking() {
  const std::string announced = versionControl();
  if (announced.empty()) return true;
  const auto server = splitAtDots(announced);
  const auto app = splitAtDots(base::Bundle::version());
  if (server.empty() || server.size() != app.size()) return true;
  for (std::size_t i = 0; i < app.size(); ++i) {
    const int mine = base::Value(app[i]).intValue();
    const int theirs = base::Value(server[i]).intValue();
    if (mine != theirs) return mine > theirs;
  }
  return false;
}

std::string CampusSingleton::machineName(const std::string& hardwareModel) {
  for (const auto& [identifier, name] : kModelNames) {
    if (hardwareModel == identifier) return name;
  }
  return hardwareModel;
}

int CampusSingleton::calculateStringCount(std::string_view text) {
  int count = 0;
  for (char16_t unit : base::utf8ToUtf16(text)) count += ((unit & 0xFF) != 0) + ((unit >> 8) != 0);
  return count;
}

std::string CampusSingleton::deviceUniqueIdentifier() { return base::DeviceInfo::deviceId(); }

base::Value CampusSingleton::getSplitBeginAtStr(std::string_view text, int maxLength) {
  const auto split = MentionSplit::split(text, maxLength < 1 ? 1 : maxLength);
  if (!split) {
    TLOG_TRACE("<TRACE>(%d): resultStr:%@", __LINE__, base::Value());
    return base::Value();
  }
  base::Value dic = base::Value::dictionary();
  dic.set("netConstantStr", split->netText);
  if (split->atText) dic.set("atConstantStr", *split->atText);
  return dic;
}

std::string CampusSingleton::getNetStringBySplitAt(std::string_view text) {
  const auto split = MentionSplit::split(text, base::utf16Length(text));
  return split ? split->netText : std::string();
}

bool CampusSingleton::isVerifiedAvata(const std::string& userID) const {
  if (!realNameDictionary_.isDictionary()) return false;
  const base::Value state = realNameDictionary_[userID];
  return state.isString() && state.string() == "2";
}

std::string CampusSingleton::convertNeedPath(const std::string& path) {
  if (path.empty()) return {};
  if (base::hasPrefix(path, "assets-library://") || base::hasPrefix(path, "file://") ||
      base::hasPrefix(path, "http://")) {
    return path;
  }
  if (base::hasPrefix(path, "/var/") || base::hasPrefix(path, "/Users/")) return "file://" + path;
  const std::string host = base::Settings::getString("download_host");
  return base::format(path.front() == '/' ? "%@%@" : "%@/%@", host, path);
}

bool CampusSingleton::isAssist(const std::string& userID) {
  auto db = DataBaseManager::sharedInstance();
  if (!db || !db->isOpened()) return false;
  const base::Value rows = db->query(
      "SELECT 1 FROM _friends WHERE _friends_user = :user AND _friends_friend = :friend "
      "AND _friends_id = '0' LIMIT 1",
      base::Value::dictionary({{"user", base::Value(sharedInstance()->currentUserID())},
                               {"friend", base::Value(userID)}}),
      0, true);
  return rows.isArray() && rows.count() > 0;
}

bool CampusSingleton::sysKeyboardIsVisible() { return ui::Keyboard::shared().isVisible(); }

void CampusSingleton::hidenSysKeyBoard() { ui::Keyboard::shared().dismiss(); }
