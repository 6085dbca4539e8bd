#include "TabrinFoundation/Session/CampusSingleton.h"

#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/ServerSetting.h"

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/DeviceInfo.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/PropertyList.h"
#include "Platform/Base/Regex.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/ThreadCheck.h"
#include "Platform/Base/Timer.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Session/WeiboManagerSlot.h"
#include "TabrinFoundation/Session/ContactBook.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/MentionSplit.h"
#include "TabrinFoundation/Session/SessionRecordHooks.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "Toolkit/PersistentDirectory.h"

BASE_REGISTER_CLASS(CampusSingleton, base::Object)

namespace {

constexpr const char* kUserDataKey = "usr";
constexpr const char* kGuestName = "游客";
constexpr double kMainPageRefreshInterval = 120.0;
constexpr const char* kServerStateChanged = "TabrinEventKey_ServerStateChanged";
constexpr const char* kAppComponentDataChanged = "TabrinEvent_AppComponentDataChanged";
constexpr const char* kAppComponentTypeKey = "TabrinEventKey_AppComponentType";
constexpr int kClipLimit = 200;
constexpr int kClipKeep = 198;

// News category id -> its name and picture; the category ids of one kind share a row.
struct NewsKind {
  std::initializer_list<int> ids;
  const char* name;
  const char* image;
};
const NewsKind kNewsKinds[] = {
    {{30, 54}, "娱乐八卦", "main_page_type_yulebagua"},
    {{31, 53}, "体坛快讯", "main_page_type_entertainment_spart"},
    {{32, 55}, "开心一刻", "main_page_type_funny"},
    {{33, 51}, "星语心愿", "main_page_type_xyxy"},
    {{34, 52}, "天下大事", "main_page_type_event"},
    {{56, 442, 630}, "猎奇", "main_page_type_lq"},
    {{57, 470}, "萌物", "main_page_type_pet"},
    {{58, 435}, "美图", "main_page_type_mtshow"},
    {{59, 453}, "绘声绘影", "main_page_type_huishenghy"},
    {{631}, "校园新闻", "main_page_type_myCampus"},
};
const NewsKind* newsKindOf(int categoryID) {
  for (const auto& kind : kNewsKinds) {
    for (int id : kind.ids) {
      if (id == categoryID) return &kind;
    }
  }
  return nullptr;
}

// A server category id -> the kind id it is shown as.
constexpr std::pair<int, int> kNewsTypes[] = {
    {30, 54}, {31, 53}, {32, 55}, {33, 51}, {34, 52}, {442, 56},
    {630, 56}, {470, 57}, {435, 58}, {453, 59},
};
constexpr std::pair<int, int> kTipTypes[] = {
    {690, 12}, {442, 12}, {630, 12}, {650, 12}, {660, 13}, {600, 13}, {620, 13},
    {470, 13}, {700, 14}, {680, 15}, {483, 16}, {710, 17}, {435, 17}, {453, 17},
    {720, 18}, {640, 18}, {610, 19},
};

std::mutex& sharedMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}
std::shared_ptr<CampusSingleton>& sessionSlot() {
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

// Compares dotted versions part by part as integers (a part's leading digits; none reads as
// 0): <0, 0 or >0. A version with fewer parts counts its missing parts as 0, so 2.4 is newer
// than 2.3.1 and 2.3 equals 2.3.0.
int compareVersions(const std::string& a, const std::string& b) {
  const auto left = splitAtDots(a);
  const auto right = splitAtDots(b);
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const int x = i < left.size() ? base::Value(left[i]).intValue() : 0;
    const int y = i < right.size() ? base::Value(right[i]).intValue() : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

base::Value plistOrNil(const std::string& path) {
  if (!base::FileUtil::exists(path)) return {};
  base::Value dic = base::PropertyList::readFile(path);
  return dic.isDictionary() ? dic : base::Value();
}

// The student's JSON text of one profile part as a cleaned dictionary; nil when it has none.
base::Value profilePart(const base::Value& student, const char* name) {
  const base::Value text = student[name];
  if (!text.isPresent()) return {};
  base::Value dic = base::Json::parse(text.stringValue());
  if (!dic.isDictionary()) return {};
  return CampusSingleton::removeAllUnusedValude(dic.copy());
}

// A school's short name as a title: as it stands for 4 or 5 characters, in the short format
// for 2 or 3, otherwise the fallback.
std::string schoolTitle(const base::Value& name, const char* shortFormat, const char* fallback) {
  const std::string text = name.isPresent() ? name.stringValue() : std::string();
  const std::size_t length = base::utf16Length(text);
  if (length == 4 || length == 5) return text;
  if (length == 2 || length == 3) return base::format(shortFormat, text);
  return fallback;
}

// A text longer than `limit` as its first 198 characters and "..."; a cut never splits a
// character.
std::string clipped(const std::string& text, std::size_t limit = kClipLimit) {
  if (base::utf16Length(text) <= limit) return text;
  return base::cutToUtf16Limit(text, kClipKeep) + "...";
}

}  // namespace

CampusSingleton::CampusSingleton() = default;
CampusSingleton::~CampusSingleton() = default;

void CampusSingleton::didInit() {
  // The core dispatcher sits in a higher layer: it is created by its registered name.
  if (const base::Class* cls = base::Class::named("CampusMessageHandle")) {
    messageHandle_ = base::cast<MessageHandle>(cls->createInstance());
  }
  // So is the manager of the phone's contacts.
  if (const base::Class* cls = base::Class::named("AddressBookManager")) {
    addressBookManager_ = base::cast<ContactBook>(cls->createInstance());
  }
  activityTitleDict_ = base::Value::dictionary();
  activitySGiftDic_ = base::Value::dictionary();
  schoolInfoMap_ = base::Value::dictionary();
  account_ = base::Value::dictionary();
  student_ = base::Value::dictionary();
  basicInfoDic_ = base::Value::dictionary();
  emoDictionary_ = base::Value();
  if (auto path = base::Bundle::pathForResource("PhizPickList", "plist")) {
    emoDictionary_ = plistOrNil(*path);
    if (emoDictionary_.isDictionary()) {
      emoDictionary_.set("[_r_v_]", "bundle://realname_verified@2x.png");
    }
  }
  realNameDictionary_ = plistOrNil(PersistentDirectory::cachePath("realname.plist"));
  if (!realNameDictionary_.isDictionary()) realNameDictionary_ = base::Value::dictionary();
  messageHandlerDic_ = base::Value::dictionary();
  cellStatusDictionary_ = base::Value::dictionary();
  deletingPmConversation_ = base::Value::dictionary();
  if (const auto& make = SessionRecordHooks::installed().makeCreditInfo) creditInfo_ = make();
  specialEmo_ = base::Value::dictionary();
  // Outcomes that arrive without a write of this run (pushed messages, group posts).
  messageHandlerDic_.set("100001", "PersonalMessageHandler");
  messageHandlerDic_.set(base::format("%d", kTaskMsgPostRequest), "MyGroupHandler");
  isGreaterThanIOS6_ = base::DeviceInfo::systemVersionFloat() >= 6.0;
  appComponentDatas_ = base::Value::dictionary();
  // The device id the server issued in an earlier run (or an earlier install) marks requests
  // from the first one on.
  appSenseInfo_ = base::make<AppSenseInfo>();
  serverDid_ = appSenseInfo_->server_did();
  updateVersionMark();
}

std::shared_ptr<CampusSingleton> CampusSingleton::sharedInstance() {
  std::lock_guard<std::mutex> lock(sharedMutex());
  auto& slot = sessionSlot();
  if (!slot) slot = base::make<CampusSingleton>();
  return slot;
}

void CampusSingleton::releaseInstance() {
  std::shared_ptr<CampusSingleton> old;
  {
    std::lock_guard<std::mutex> lock(sharedMutex());
    old = std::move(sessionSlot());
  }
  // The component manager and the outside-account manager live as long as the session.
  AppComponentManager::releaseSharedManager();
  WeiboManagerSlot::drop();
}

base::Value CampusSingleton::account() const {
  std::lock_guard<std::mutex> lock(recordsMutex_);
  return account_;
}

void CampusSingleton::setAccount(base::Value account) {
  BASE_CHECK_MAIN_THREAD();
  std::lock_guard<std::mutex> lock(recordsMutex_);
  account_ = std::move(account);
}

base::Value CampusSingleton::student() const {
  std::lock_guard<std::mutex> lock(recordsMutex_);
  return student_;
}

void CampusSingleton::setStudent(base::Value student) {
  BASE_CHECK_MAIN_THREAD();
  std::lock_guard<std::mutex> lock(recordsMutex_);
  student_ = std::move(student);
}

std::shared_ptr<base::Object> CampusSingleton::creditInfo() const {
  std::lock_guard<std::mutex> lock(recordsMutex_);
  return creditInfo_;
}

void CampusSingleton::setCreditInfo(std::shared_ptr<base::Object> info) {
  BASE_CHECK_MAIN_THREAD();
  std::lock_guard<std::mutex> lock(recordsMutex_);
  creditInfo_ = std::move(info);
}

void CampusSingleton::setBasicInfoDic(base::Value dic) {
  BASE_CHECK_MAIN_THREAD();
  basicInfoDic_ = std::move(dic);
}

void CampusSingleton::setAliasDictionary(base::Value aliases) {
  BASE_CHECK_MAIN_THREAD();
  aliasDictionary_ = std::move(aliases);
}

std::string CampusSingleton::currentUserID() const {
  const base::Value id = account()["userID"];
  std::string text = id.isPresent() ? id.stringValue() : std::string();
  return text.empty() ? "0" : text;
}

std::string CampusSingleton::signedInUserID() { return sharedInstance()->currentUserID(); }

base::Value CampusSingleton::userQueryParams() {
  return base::Value::dictionary({{"user", signedInUserID()}});
}

bool CampusSingleton::isGuestUser() const {
  const base::Value student = this->student();
  if (!student.isPresent()) return true;
  const base::Value id = student["user_id"];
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
  if (appSenseInfo_) appSenseInfo_->setServer_did(serverDid_);
  updateVersionMark();
}

void CampusSingleton::updateServerSetting(base::Value setting) {
  serverSetting_ = std::move(setting);
  // A reply without the setting keeps the last one the record has.
  if (!serverSetting_.isDictionary() || !appSenseInfo_) return;
  auto record = base::make<ServerSetting>();
  record->convertFromDictionary(serverSetting_);
  appSenseInfo_->setServer_setting(record);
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

namespace {

// A file of the app's own: in its data folders, or among the bundled resources.
bool sessionOwnFile(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  return base::AppFolders::isLocalPath(path) || base::Bundle::isResourceFile(path);
}

}  // namespace

std::string CampusSingleton::convertNeedPath(const std::string& path) {
  if (path.empty()) return {};
  if (base::hasPrefix(path, "assets-library://") || base::hasPrefix(path, "http://") ||
      base::hasPrefix(path, "https://")) {
    return path;
  }
  // Paths come from the server as often as from this app: only a file in the app's own
  // folders is read locally, so a stored server value can never name another file to read.
  if (base::hasPrefix(path, "file://")) {
    return sessionOwnFile(std::string_view(path).substr(7)) ? path : std::string();
  }
  if (sessionOwnFile(path)) return "file://" + path;
  const std::string host = base::Settings::getString("download_host");
  return base::format(path.front() == '/' ? "%@%@" : "%@/%@", host, path);
}

std::string CampusSingleton::chatMediaURL(const std::string& path) {
  const std::string url = convertNeedPath(path);
  // The sender's own message names its files in this app's folders until they are uploaded.
  if (base::hasPrefix(url, "file://")) return url;
  // Already this user's form of a download-host path (the tile hands its address on).
  if (!chatMediaPathOf(url).empty()) return url;
  const std::string host = base::Settings::getString("download_host");
  // Anything else a peer may name (another host, the API host's other routes, the viewer's
  // network) is no chat item: nothing is fetched for it.
  if (host.empty() || !base::hasPrefix(url, host) || url.size() <= host.size() || url[host.size()] != '/') return {};
  return ApiURL::user("/media?path=%@", {std::string_view(url).substr(host.size())});
}

std::string CampusSingleton::chatMediaPathOf(const std::string& url) {
  const std::string prefix = ApiURL::user("/media?path=");
  if (!base::hasPrefix(url, prefix)) return {};
  const std::string path = base::unescapePercent(std::string_view(url).substr(prefix.size()));
  const std::string host = base::Settings::getString("download_host");
  if (path.empty() || path.front() != '/' || host.empty()) return {};
  return ApiURL::user("/media?path=%@", {path}) == url ? path : std::string();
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

// ---- shared dictionaries and flags ----

void CampusSingleton::addSchoolInfo(const base::Value& school) {
  if (!school.isDictionary()) return;
  const base::Value id = school["school_id"];
  if (!id.isPresent()) return;
  schoolInfoMap_.set(id.stringValue(), school);
}

base::Value CampusSingleton::schoolInfoForSchoolID(const std::string& schoolID) const {
  return schoolInfoMap_[schoolID];
}

void CampusSingleton::updateActivityTitle(const base::Value& title, int type) {
  if (!title.isPresent()) return;
  activityTitleDict_.set(base::format("%d", type), title);
}

base::Value CampusSingleton::activityTitleForType(int type) const {
  return activityTitleDict_[base::format("%d", type)];
}

void CampusSingleton::setLogoutFlag(bool flag) {
  BASE_CHECK_MAIN_THREAD();
  logoutFlag_ = flag;
  if (flag) isReqAfterLogin_ = false;
}

void CampusSingleton::setServerUpdating(bool updating) {
  if (updating == serverUpdating_) return;
  serverUpdating_ = updating;
  base::NotificationCenter::defaultCenter().post(kServerStateChanged);
}

void CampusSingleton::reset() {
  BASE_CHECK_MAIN_THREAD();
  // The next user gets a manager of their own.
  WeiboManagerSlot::drop();
  showct_ = false;
  appComponentDatas_ = base::Value::dictionary();
  base::Value account = this->account();
  if (account.isDictionary()) account.set("isAutoLogin", "no");
  aliasDictionary_ = base::Value();
  if (auto manager = AppComponentManager::existingManager()) manager->stopStatistics();
}

base::Value CampusSingleton::appComponentDataForType(int type) {
  return sharedInstance()->appComponentDatas_[base::format("%d", type)];
}

void CampusSingleton::setAppComponentData(base::Value data, int type) {
  BASE_CHECK_MAIN_THREAD();
  sharedInstance()->appComponentDatas_.set(base::format("%d", type), std::move(data));
  base::NotificationCenter::defaultCenter().post(
      kAppComponentDataChanged, nullptr,
      base::Value::dictionary({{kAppComponentTypeKey, base::Value(type)}}));
}

void CampusSingleton::updateActivityTemplate(const std::string& templateText,
                                             const std::string& activityID) {
  auto& defaults = base::UserDefaults::standard();
  const std::string key = "template_" + activityID;
  const base::Value stored = defaults.objectForKey(key);
  if (stored.isString() && stored.string() == templateText) return;
  defaults.setObject(key, base::Value(templateText));
  defaults.synchronize();
}

base::Value CampusSingleton::activityTemplateForActivityID(const std::string& activityID) {
  return base::UserDefaults::standard().objectForKey("template_" + activityID);
}

void CampusSingleton::launchActivityUserDetailWithUserID(const std::string& userID,
                                                         const std::string& activityID,
                                                         int detailListType) {
  if (userID.empty() || activityID.empty()) return;
  Global::sendMessageToControllers(
      kTaskMsgActivityUserDetail, 0,
      base::Value::dictionary({{"_activity_id", base::Value(activityID)},
                               {"_user_id", base::Value(userID)},
                               {"_list_type", base::Value(detailListType)}}));
}

void CampusSingleton::updateServerDid(const base::Value& serverDid) {
  if (!serverDid.isPresent()) return;
  setServerDid(serverDid.stringValue());
  if (isGuestUser()) return;
  RequestEngineCalls::postRequest(base::Value(ApiURL::user("/campus/bind/did")),
                                  kTaskMsgBindDeviceId);
}

void CampusSingleton::didWechatShareSucceed(bool succeeded) {
  auto session = sharedInstance();
  const base::Value info = session->lastShareinfo_;
  if (!info.isPresent()) return;
  if (succeeded) markShareSuccessWithInfo(info);
  session->lastShareinfo_ = base::Value();
}

void CampusSingleton::markShareSuccessWithInfo(const base::Value& info) {
  if (!info.isDictionary()) return;
  const std::string type = base::format("%d", info["type"].intValue());
  const std::string value = base::format("%d", info["share_value"].intValue());
  RequestEngineCalls::postRequest(
      base::Value(ApiURL::user("/campus/myspace/newshare/%@?type=%@&share_value=%@",
                               {info["message_id"].stringValue(), type, value})),
      kTaskMsgShareReported);
}

// ---- after a login ----

void CampusSingleton::sendGet(const std::string& url, int type) {
  Global::sendMessage(type, base::Value(url));
}

void CampusSingleton::loginSuccessRequestData() {
  BASE_CHECK_MAIN_THREAD();
  const std::string uid = currentUserID();
  if (isGuestUser()) {
    requestImportantActivity(uid);
    return;
  }
  if (isReqAfterLogin_) return;
  isReqAfterLogin_ = true;

  updateAliasDictionary();
  sendGet(ApiURL::user("/friend?after=0&limit=500&version=1"), kTaskMsgFriends);
  sendGet(ApiURL::user("/pm/enterprise/1/all?after=0&limit=500"), kTaskMsgPersonalMessages);
  // The root screen and the home page count group notices and personal messages again.
  Global::sendMessageToControllers(kTaskMsgGroupNoticePushSaved, 0, base::Value());
  Global::sendMessageToControllers(kTaskMsgPersonalMessageCount, 0, base::Value());
  uploadAddressBookIfNecessary();
  sendGet(ApiURL::user("/notice?type=1&after=1&limit=20"), kTaskMsgNoticeList);
  Global::sendMessageToControllers(kTaskMsgNoticeCount, 0, base::Value());
  sendGet(ApiURL::user("/notice?type=2&after=1&limit=20"), kTaskMsgGroupNotices);
  Global::sendMessageToControllers(kTaskMsgGroupNoticePushSaved, 0, base::Value());
  sendGet(ApiURL::user("/credit/enter"), kTaskMsgCreditsInformation);
  sendGet(ApiURL::user("/credit?after=1&limit=500"), kTaskMsgCreditsActions);
  sendGet(ApiURL::user("/commodity/emo?after=1&limit=500"), kTaskMsgEmoticonGoods);
  sendGet(ApiURL::user("/enterprise/1/group?verify=-1&limit=500&after=0"), kTaskMsgMyGroups);
  sendGet(ApiURL::user("/enterprise/1/group/count"), kTaskMsgMyGroupCount);
  sendGet(ApiURL::user("/campus/relation"), kTaskMsgRelations);

  const auto& hooks = SessionRecordHooks::installed();
  if (hooks.isChinaTelecomNumber && hooks.isChinaTelecomNumber() && !showct_ &&
      !currentUserDataForKey("hasGetFlowKey").isPresent()) {
    showct_ = true;
    sendGet(ApiURL::user("/telecom"), kTaskMsgCarrierRecord);
  }

  auto& defaults = base::UserDefaults::standard();
  const base::Value token = defaults.objectForKey("token");
  if (token.isString() && !token.string().empty() && !defaults.boolForKey("DeviceTokenisSend") &&
      hooks.applePushAfterLogin) {
    if (auto push = hooks.applePushAfterLogin(uid, token.string())) {
      Global::sendMessage(kTaskMsgRegisterPushToken, base::Value(push));
    }
  }

  requestImportantActivity(uid);
  if (!currentUserDataForKey("isShake").isPresent()) saveCurrentUserData("true", "isShake");
  if (!currentUserDataForKey("isOpenSound").isPresent()) saveCurrentUserData("true", "isOpenSound");

  // Without stored usage statistics for the user, the server's copy is asked for.
  if (!AppComponentManager::sharedManager()->startStatisticsWithTargetUser(uid)) {
    sendGet(ApiURL::user("/campus/layout"), kTaskMsgComponentLayout);
  }

  stopRefreshTimer();
  requestMainPageUpdateData();
  std::weak_ptr<CampusSingleton> weak =
      std::static_pointer_cast<CampusSingleton>(shared_from_this());
  timer_ = base::Timer::scheduled(
      kMainPageRefreshInterval, true,
      [weak] {
        if (auto self = weak.lock()) self->requestMainPageUpdateData();
      },
      weak);
  Global::sendMessageToControllers(kTaskMsgLoginFollowUpDone, 0, base::Value());
}

void CampusSingleton::requestImportantActivity(const std::string& userID) {
  const std::string url =
      isGuestUser()
          ? ApiURL::make("/%@/campus/activity/0/important?after=1&limit=80", {userID})
          : ApiURL::make("/%@/campus/activity/%@/important?after=1&limit=80",
                         {userID, student()["school_group_id"].stringValue()});
  sendGet(url, kTaskMsgCampusActivities);
}

void CampusSingleton::requestMainPageUpdateData() {
  Global::sendMessageToControllers(kTaskMsgMainPageRefresh, 0, base::Value());
  Global::sendMessageToControllers(kTaskMsgFriendNewsRefresh, 0, base::Value());
}

void CampusSingleton::stopRefreshTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

bool CampusSingleton::isRefreshTimerRunning() const { return timer_ && timer_->isValid(); }

bool CampusSingleton::uploadAddressBookIfNecessary() {
  if (!addressBookManager_ || isGuestUser() || currentUserID() == "0") return false;
  addressBookManager_->tryUploadAddressBook(account()["did"].stringValue() != deviceUniqueIdentifier());
  return true;
}

// ---- helpers of the current user ----

bool CampusSingleton::isSelf(const std::string& userID) const { return userID == currentUserID(); }

std::string CampusSingleton::getContactName(const std::string& mobile) const {
  const std::string number = clearnPhoneStr(mobile);
  const auto name = addressBookManager_ && !number.empty() ? addressBookManager_->contactNameWithMobile(number)
                                                           : std::nullopt;
  return name && !name->empty() ? *name : mobile;
}

std::string CampusSingleton::clearnPhoneStr(const std::string& text) const {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  if (digits.size() < 11) return {};
  return digits.substr(digits.size() - 11);
}

bool CampusSingleton::isTelecomNumber(const std::string& text) const {
  static const auto pattern = base::Regex::cached("^1((33|53|8[09])[0-9]|349)\\d{7}$");
  // A predicate match covers the whole text.
  const auto match = pattern->firstMatch(text);
  return match && match->range().location == 0 && match->range().length == base::utf16Length(text);
}

void CampusSingleton::reduceCredit(int amount) {
  BASE_CHECK_MAIN_THREAD();
  const auto& hooks = SessionRecordHooks::installed();
  auto info = creditInfo();
  if (!info || !hooks.currentCredits || !hooks.setCurrentCredits) return;
  const int balance = hooks.currentCredits(*info);
  hooks.setCurrentCredits(*info, amount < balance ? balance - amount : 0);
}

int CampusSingleton::convertNewsType(int categoryID) const {
  for (const auto& [from, to] : kNewsTypes) {
    if (from == categoryID) return to;
  }
  return 0;
}

int CampusSingleton::convertCustomTipsType(int type) const {
  for (const auto& [from, to] : kTipTypes) {
    if (from == type) return to;
  }
  return type;
}

// ---- texts and mentions ----

std::string CampusSingleton::getNetStringBySplitAt(std::string_view text, int clipWithMaxLenth) {
  const auto split = MentionSplit::split(text, base::utf16Length(text));
  const std::string rest = split ? split->netText : std::string();
  return clipped(rest, static_cast<std::size_t>(std::max(clipWithMaxLenth, kClipKeep)));
}

std::string CampusSingleton::removeBeginAtStr(std::string_view text, int maxLength) {
  const auto split = MentionSplit::split(text, maxLength < 1 ? 1 : maxLength);
  return split ? split->netText : std::string();
}

std::string CampusSingleton::getAtStringBySplitAt(std::string_view text) {
  const auto split = MentionSplit::split(text, base::utf16Length(text));
  return split && split->atText ? *split->atText : std::string();
}

std::string CampusSingleton::clipString(std::string_view text) {
  const auto split = MentionSplit::split(text, base::utf16Length(text));
  if (!split) return {};
  return split->atText.value_or("") + clipped(split->netText);
}

std::string CampusSingleton::getRepeatStr(std::string_view text) {
  const auto split = MentionSplit::split(text, base::utf16Length(text));
  if (!split) return {};
  return split->netText + split->atText.value_or("");
}

base::Value CampusSingleton::getSplitRepeatStr(std::string_view) {
  return base::Value::dictionary({{"repeatConstantStr", base::Value("")},
                                  {"atConstantStr", base::Value("")}});
}

int CampusSingleton::splitBeginAtPoint(std::string_view text, int maxLength) {
  if (text.empty()) TLOG_TRACE("<TRACE>(%d): resultStr:%@", __LINE__, base::Value());
  const auto point =
      MentionSplit::splitPoint(text, static_cast<std::size_t>(std::max(maxLength, 0)));
  return point ? static_cast<int>(*point) : -1;
}

std::string CampusSingleton::removeAtFriend(const base::Value& text) {
  if (!text.isPresent()) return {};
  const std::string whole = text.stringValue();
  static const auto pattern = base::Regex::cached("[^/]@[^@|^(]+\\(\\d+\\)");
  if (!pattern->isValid()) return whole;
  return pattern->replaceAll(whole, "");
}

// ---- dictionaries ----

base::Value CampusSingleton::relpacePrefixKeyOfDic(const base::Value& dic,
                                                   const std::string& oldPrefix,
                                                   const std::string& newPrefix) {
  base::Value out = base::Value::dictionary();
  const auto entries = dic.dictionaryRef();
  if (!entries) return out;
  for (const auto& [key, value] : *entries) {
    out.set(base::hasPrefix(key, oldPrefix) ? newPrefix + key.substr(oldPrefix.size()) : key,
            value);
  }
  return out;
}

base::Value CampusSingleton::removeAllUnusedValude(base::Value dic) {
  const auto entries = dic.dictionaryRef();
  if (!entries) return dic;
  for (const auto& key : entries->keys()) {
    const base::Value value = dic[key];
    const bool unused = value.isNull() || (value.isString() && value.string().empty()) ||
                        (value.isString() && value.string() == "0") ||
                        (value.isNumber() && value.intValue() == 0);
    if (unused) dic.removeKey(key);
  }
  return dic;
}

base::Value CampusSingleton::parseStudentDataToDic(const base::Value& student) {
  static constexpr const char* kParts[] = {"data", "fdata", "pdata"};
  base::Value result = base::Value::dictionary();
  base::Value school = base::Value::dictionary();
  for (const char* name : kParts) {
    base::Value part = profilePart(student, name);
    if (!part.isDictionary()) continue;
    if (std::string_view(name) != "data") {
      // A friend's or the public view never carries these.
      for (const char* key : {"birth_province", "birth_province_id", "gender", "signature"})
        part.removeKey(key);
    }
    for (const auto& key : part.dictionaryRef()->keys()) {
      const base::Value value = part[key];
      bool drop;
      if (key == "sdatas") {
        drop = !value.isPresent() || value.count() == 0;
      } else {
        drop = value.isNull() || (value.isString() && value.string().empty()) ||
               (value.isNumber() && (value.doubleValue() == 0 || value.doubleValue() == -1));
      }
      if (drop) part.removeKey(key);
    }
    if (part.count() == 0) continue;
    const base::Value sdatas = part["sdatas"];
    if (sdatas.isArray() && sdatas.count() > 0) school.addEntriesFrom(sdatas[sdatas.count() - 1]);
    result.set(name, part);
    result.addEntriesFrom(part);
  }
  result.set("sdatas", base::Value::array({school}));
  result.set("school_short_name", student["school_short_name"]);
  return result;
}

// ---- names ----

void CampusSingleton::updateAliasDictionary() {
  const std::string uid = sharedInstance()->currentUserID();
  updateAliasDictionaryWithFriendList(Global::sendMessageSync(kTaskMsgReadFriends, base::Value(uid)));
}

void CampusSingleton::updateAliasDictionaryWithFriendList(const base::Value& rows) {
  base::Value aliases = base::Value::dictionary();
  if (const auto list = rows.arrayRef()) {
    for (const auto& row : list->items()) {
      const base::Value alias = row["_friends_alias"];
      const base::Value friendID = row["_friends_friend"];
      if (!alias.isPresent() || alias.stringValue().empty() || !friendID.isPresent()) continue;
      aliases.set(friendID.stringValue(), alias);
    }
  }
  sharedInstance()->setAliasDictionary(aliases);
}

// ---- versions and titles ----

bool CampusSingleton::VersionCompare(const std::string& version) {
  if (version.empty()) return false;
  return compareVersions(version, base::Bundle::version()) > 0;
}

std::string CampusSingleton::myCampusTitleForName(const base::Value& name) {
  return schoolTitle(name, "四方%@", "四方校园");
}

std::string CampusSingleton::myCampusNewsTitleForName(const base::Value& name) {
  return schoolTitle(name, "%@新闻", "校园新闻");
}

base::Value CampusSingleton::getNewsNameByCID(int categoryID) {
  const NewsKind* kind = newsKindOf(categoryID);
  return kind ? base::Value(kind->name) : base::Value();
}

std::string CampusSingleton::getNewsTypeImageName(int categoryID) {
  const NewsKind* kind = newsKindOf(categoryID);
  return kind ? kind->image : std::string();
}

bool CampusSingleton::sysKeyboardIsVisible() { return ui::Keyboard::shared().isVisible(); }

void CampusSingleton::hidenSysKeyBoard() {
  auto session = sharedInstance();
  for (const auto& window : ui::Application::sharedApplication().windows()) {
    session->resignKeyBoardInView(window);
  }
}
