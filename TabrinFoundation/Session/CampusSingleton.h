// The session: the current account and student, the guest rule, the session flags, per-user
// settings in the user defaults, the version mark of every request, the dictionaries that
// handlers and screens share, the requests sent after a login and the main-page refresh
// timer. Created on first use; creating it creates the one core message handler.
//
// Until the account and student records exist, they are held as values: the account as a
// dictionary with "userID" (and "userMobile", "name", ...), the student as a dictionary with
// "user_id", "name", "avatar", "school_group_id". A record object may take their place later.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

#include "Platform/Graphics/Geometry.h"

class AppSenseInfo;
class ContactBook;
class MessageHandle;
class TabrinRootController;
namespace base {
class Timer;
}
namespace net {
class Reachability;
}
namespace gfx {
class Image;
}
namespace ui {
class View;
}

class CampusSingleton : public base::Object {
  BASE_DECLARE_CLASS(CampusSingleton)

 public:
  CampusSingleton();
  ~CampusSingleton() override;
  // Creates the core message handler (which registers with the bus) and the version mark.
  void didInit() override;

  static std::shared_ptr<CampusSingleton> sharedInstance();
  // Drops the shared session (a test's fresh run). The handler it kept goes with it.
  static void releaseInstance();

  // --- account and student ---
  // Read from any thread; the setters run on the main thread (checked in Debug builds).
  base::Value account() const;
  void setAccount(base::Value account);
  base::Value student() const;
  void setStudent(base::Value student);
  // The credits summary (a DMCreditsInfo once the records are linked), empty at start.
  std::shared_ptr<base::Object> creditInfo() const;
  void setCreditInfo(std::shared_ptr<base::Object> info);
  // The account's user id as text, "0" when none is known.
  std::string currentUserID() const;
  // The shared session's current user, and the parameters {"user": id} that per-user queries
  // bind.
  static std::string signedInUserID();
  static base::Value userQueryParams();
  // True without a student, with a student id that is missing, empty or "0", or when the
  // current user id is "0".
  bool isGuestUser() const;

  // --- per-user settings: the user-defaults dictionary "usr", keyed by user id ---
  // Nil when "usr" or the current user's entry is missing.
  base::Value currentUserDataForKey(const std::string& key) const;
  // A nil value removes the key; a non-dictionary entry for the user is replaced.
  void saveCurrentUserData(base::Value value, const std::string& key);
  void removeCurrentUserDataForKey(const std::string& key);

  // --- shared dictionaries ---
  // Message type as decimal text -> registered class name of the handler of its outcome.
  base::Value messageHandlerDic() const { return messageHandlerDic_; }
  // Cell class description -> boolean number (delete mode of that cell kind).
  base::Value cellStatusDictionary() const { return cellStatusDictionary_; }
  // Friend user id -> alias; nil until the friend list sets one.
  base::Value aliasDictionary() const { return aliasDictionary_; }
  void setAliasDictionary(base::Value aliases);
  // User id -> real-name verification state ("2": passed); nil until the profile sets one.
  base::Value realNameDictionary() const { return realNameDictionary_; }
  void setRealNameDictionary(base::Value states) { realNameDictionary_ = std::move(states); }
  // True when the real-name dictionary holds "2" for the user id.
  bool isVerifiedAvata(const std::string& userID) const;
  // The own profile in request-body form (parseStudentDataToDic); empty at start.
  base::Value basicInfoDic() const { return basicInfoDic_; }
  void setBasicInfoDic(base::Value dic);
  // Emoticon code -> image name, with the verified badge "[_r_v_]"; nil without the table.
  base::Value emoDictionary() const { return emoDictionary_; }
  // Conversation id -> number: personal-message conversations being deleted.
  base::Value deletingPmConversation() const { return deletingPmConversation_; }
  // Paid emoticons picked since the last check against the user's goods.
  base::Value specialEmo() const { return specialEmo_; }
  // The API host's reachability, which the root keeps probing in the background; null until
  // the root sets it (its isReachable() answers from the last probe).
  const std::shared_ptr<net::Reachability>& reachablility() const { return reachablility_; }
  void setReachablility(std::shared_ptr<net::Reachability> reachability) { reachablility_ = std::move(reachability); }
  // Activity or post id -> its gift and praise data.
  base::Value activitySGiftDic() const { return activitySGiftDic_; }
  // Home component type (number) -> its badge data.
  base::Value appComponentDatas() const { return appComponentDatas_; }
  // The app-version record of the last version check.
  base::Value version() const { return version_; }
  void setVersion(base::Value version) { version_ = std::move(version); }
  // An object handed from one screen to the next.
  base::Value modeSynData() const { return modeSynData_; }
  void setModeSynData(base::Value data) { modeSynData_ = std::move(data); }
  // The share started last, until its outcome is known.
  base::Value lastShareinfo() const { return lastShareinfo_; }
  void setLastShareinfo(base::Value info) { lastShareinfo_ = std::move(info); }
  // The server switches of the last server-setting answer.
  base::Value serverSetting() const { return serverSetting_; }
  // Keeps the switches and hands them to the per-device record (its account limit and
  // counting period).
  void updateServerSetting(base::Value setting);
  // The per-device record, created with the session and kept for the whole run.
  const std::shared_ptr<AppSenseInfo>& appSenseInfo() const { return appSenseInfo_; }

  // School id -> school record; a record without "school_id" (or nil) is ignored.
  void addSchoolInfo(const base::Value& school);
  base::Value schoolInfoForSchoolID(const std::string& schoolID) const;
  // Activity type as decimal text -> title; a nil title is ignored.
  void updateActivityTitle(const base::Value& title, int type);
  base::Value activityTitleForType(int type) const;

  // --- flags ---
  bool logoutFlag() const { return logoutFlag_; }
  // True also clears isReqAfterLogin, so the next login sends its requests again.
  void setLogoutFlag(bool flag);
  bool isReqAfterLogin() const { return isReqAfterLogin_; }
  bool finishLoad() const { return finishLoad_; }
  void setFinishLoad(bool flag) { finishLoad_ = flag; }
  int adminFlag() const { return adminFlag_; }
  void setAdminFlag(int flag) { adminFlag_ = flag; }
  // The system version as a number is 6.0 or higher.
  bool isGreaterThanIOS6() const { return isGreaterThanIOS6_; }
  bool isGudenceShowed() const { return isGudenceShowed_; }
  void setIsGudenceShowed(bool shown) { isGudenceShowed_ = shown; }
  // The carrier's flow offer was asked for in this session.
  bool showct() const { return showct_; }
  // The device of the user's last address-book upload (the login reply's "user.did").
  const std::string& lastUploadDidForCurrentUser() const { return lastUploadDidForCurrentUser_; }
  void setLastUploadDidForCurrentUser(std::string did) {
    lastUploadDidForCurrentUser_ = std::move(did);
  }
  bool serverUpdating() const { return serverUpdating_; }
  // A changed flag is stored and posts "TabrinEventKey_ServerStateChanged"; an unchanged
  // one posts nothing.
  void setServerUpdating(bool updating);
  std::shared_ptr<TabrinRootController> rootViewController() const {
    return rootViewController_.lock();
  }
  void setRootViewController(const std::shared_ptr<TabrinRootController>& root) {
    rootViewController_ = root;
  }

  // At log-out or failed authentication: clears showct and the component badges, turns the
  // account's automatic login off and drops the alias dictionary. The account's identity, the
  // student, isReqAfterLogin and the refresh timer stay.
  void reset();

  // --- after a login ---
  // The requests that fill the caches once per login (a guest gets the important
  // activities only), then the main-page refresh: 700410 and 700411 at once and every 120
  // seconds, replacing the timer of an earlier run.
  void loginSuccessRequestData();
  // The important activities of the user's school (school "0" for a guest), as 700248.
  void requestImportantActivity(const std::string& userID);
  // Broadcasts 700410, then 700411.
  void requestMainPageUpdateData();
  // Stops the main-page refresh (log-out, failed authentication); a new login restarts it.
  void stopRefreshTimer();
  bool isRefreshTimerRunning() const;
  // Once per login: asks the address-book manager to upload the contacts, replacing the
  // server's list when they were last uploaded from another device (the login reply's
  // "user"."did", kept in the account as "did", is not this device's id). False when there is
  // no manager or no signed-in user.
  bool uploadAddressBookIfNecessary();
  // The phone's contacts ("AddressBookManager", made at creation and kept for the run).
  const std::shared_ptr<ContactBook>& addressBookManager() const { return addressBookManager_; }

  // --- helpers of the current user ---
  bool isSelf(const std::string& userID) const;
  // The phone contact's name for the number (compared by its last 11 digits); the number itself
  // without one; "" for "".
  std::string getContactName(const std::string& mobile) const;
  // The last 11 decimal digits of the text in order; "" when it holds fewer.
  std::string clearnPhoneStr(const std::string& text) const;
  // The whole text is a China Telecom mobile number.
  bool isTelecomNumber(const std::string& text) const;
  // Takes the amount off the current credits; an amount of the whole balance or more leaves
  // 0 (a balance is never negative).
  void reduceCredit(int amount);
  // Category id -> the news kind it stands for; 0 for others.
  int convertNewsType(int categoryID) const;
  // Category id -> tip type; others unchanged.
  int convertCustomTipsType(int type) const;

  // --- identity of requests ---
  // "1=iphone_%@_%@&did=%@" (bundle version, model name, device id) plus "&server_did=%@"
  // once the server assigned a device id; handed to the request engine.
  void updateVersionMark();
  const std::string& versionMark() const { return versionMark_; }
  const std::string& serverDid() const { return serverDid_; }
  // Keeps the server-assigned device id and rebuilds the version mark.
  void setServerDid(std::string serverDid);
  // A server-assigned device id: kept, the mark rebuilt, and a logged-in user's device bound
  // to it (POST "/%@/campus/bind/did", 700627). A nil id changes nothing.
  void updateServerDid(const base::Value& serverDid);

  // --- class operations ---
  // Component type (number) -> its badge data, nil when none.
  static base::Value appComponentDataForType(int type);
  // Stores (nil removes) and posts "TabrinEvent_AppComponentDataChanged" with
  // {"TabrinEventKey_AppComponentType": type}, also when nothing changed.
  static void setAppComponentData(base::Value data, int type);
  // The global default "template_<id>", written only when it differs.
  static void updateActivityTemplate(const std::string& templateText,
                                     const std::string& activityID);
  static base::Value activityTemplateForActivityID(const std::string& activityID);
  // Broadcasts 2000075 {"_activity_id", "_user_id", "_list_type"} when both ids are set.
  static void launchActivityUserDetailWithUserID(const std::string& userID,
                                                 const std::string& activityID,
                                                 int detailListType = 0);
  // The WeChat answer of the share started last: reported when it succeeded, then dropped.
  static void didWechatShareSucceed(bool succeeded);
  // POST "/%@/campus/myspace/newshare/%@?type=%d&share_value=%d" (700623) for a share record
  // {"message_id", "type", "share_value"}; nil is ignored.
  static void markShareSuccessWithInfo(const base::Value& info);
  static bool bindMobileIfNeeded() { return false; }
  // Sets dic[key] = value when the value is present and not the JSON null; returns dic.
  static base::Value addObject(const base::Value& value, const std::string& key, base::Value dic);
  // "游客" for a nil id; the student's name for the current user; the alias when the alias
  // dictionary holds one; "游客" for "0" when an alias dictionary exists; else the default
  // name, or "" without one.
  static std::string displayNameWithUserID(const base::Value& userID,
                                           const base::Value& defaultName);
  // The split of a text at its @-mentions (rule in TabrinFoundation/Session/MentionSplit.h), lengths
  // in UTF-16 units: {"netConstantStr": the plain text, "atConstantStr": the mention part,
  // absent when none}; nil for an empty text. A maximum below 1 counts as 1.
  static base::Value getSplitBeginAtStr(std::string_view text, int maxLength);
  // The "netConstantStr" of the split with the text's own length as maximum: the text
  // without its leading @-mention block; "" for an empty text.
  static std::string getNetStringBySplitAt(std::string_view text);
  // The rest of the split ("" without one), cut to its first 198 characters and "..." when it
  // is longer than `clipWithMaxLenth` (at least 198).
  static std::string getNetStringBySplitAt(std::string_view text, int clipWithMaxLenth);
  // The "netConstantStr" of the split with that maximum.
  static std::string removeBeginAtStr(std::string_view text, int maxLength);
  // The "atConstantStr" of the split with the text's own length as maximum; "" when none.
  static std::string getAtStringBySplitAt(std::string_view text);
  // The mention part followed by the rest, a rest over 200 characters cut to 198 and "...".
  static std::string clipString(std::string_view text);
  // The rest followed by the mention part.
  static std::string getRepeatStr(std::string_view text);
  // {"repeatConstantStr": "", "atConstantStr": ""}.
  static base::Value getSplitRepeatStr(std::string_view text);
  // Where the plain text of the split begins or ends (MentionSplit::splitPoint); -1 when
  // there is no complete mention or no text.
  static int splitBeginAtPoint(std::string_view text, int maxLength);
  // Removes every mention that follows a character other than "/", with that character; a
  // mention at the very start stays. Nil or null gives "".
  static std::string removeAtFriend(const base::Value& text);
  // A copy whose keys starting with `oldPrefix` start with `newPrefix` instead.
  static base::Value relpacePrefixKeyOfDic(const base::Value& dic, const std::string& oldPrefix,
                                           const std::string& newPrefix);
  // Removes entries that are null, "", "0" or a number whose integer value is 0; returns dic.
  static base::Value removeAllUnusedValude(base::Value dic);
  // The profile body of a student ({"data", "fdata", "pdata", "school_short_name"} with JSON
  // texts): the filtered parts by name and merged, "sdatas" the one merged school entry.
  static base::Value parseStudentDataToDic(const base::Value& student);
  // Friend rows of the current user (100024) -> the alias dictionary.
  static void updateAliasDictionary();
  // Rows with a non-empty "_friends_alias" and a "_friends_friend" -> a new alias dictionary.
  static void updateAliasDictionaryWithFriendList(const base::Value& rows);
  // True when the dotted version is newer than this build (same number of parts only).
  static bool VersionCompare(const std::string& version);
  // 4 or 5 characters: the name; 2 or 3: "四方<name>"; else "四方校园".
  static std::string myCampusTitleForName(const base::Value& name);
  // 4 or 5 characters: the name; 2 or 3: "<name>新闻"; else "校园新闻".
  static std::string myCampusNewsTitleForName(const base::Value& name);
  // News category id -> its name, nil for others.
  static base::Value getNewsNameByCID(int categoryID);
  // News category id -> the name of its bundled picture, "" for others.
  static std::string getNewsTypeImageName(int categoryID);
  static int constellationTypeWithCode(int) { return 0; }
  // The non-zero bytes of the text in UTF-16: 1 for a character below U+0100, 2 for most
  // Chinese characters, 1 for a unit with a zero byte (U+4E00).
  static int calculateStringCount(std::string_view text);
  // True while this build is newer than the newest version the server announces (or when no
  // comparable version is announced).
  static bool IsChecking();
  // The newest version announced by the server's version check.
  static void setVersionControl(std::string version);
  static std::string versionControl();
  // The device model's short name for a hardware identifier ("x86_64" -> "Simulator");
  // the identifier itself when the table has none.
  static std::string machineName(const std::string& hardwareModel);
  // A stored path or URL as a URL text: "" for an empty text; "assets-library://", "file://",
  // "http://" and "https://" texts unchanged; "/var/" and "/Users/" paths as file URLs;
  // anything else joined to the download host ("%@%@" after a leading "/", else "%@/%@").
  static std::string convertNeedPath(const std::string& path);
  // The URL a chat's picture, file or voice clip is fetched from: an address on the download
  // host (whole or host-less, as older stored messages keep it) becomes the API host's
  // "/<user id>/media?path=<its path>", fetched over HTTPS with the session's credentials, where
  // the server gives it to the chat's readers alone; that URL itself, and a file of the app's
  // own folders (the sender's message before its upload), stay as they are. Anything else (a
  // peer's address of another host, of the API host, of the local network) gives "": the item
  // shows as broken and nothing is fetched for it.
  static std::string chatMediaURL(const std::string& path);
  // The download-host path of an address chatMediaURL made (this user's "/media?path=" form,
  // exactly as it writes it); "" for any other address.
  static std::string chatMediaPathOf(const std::string& url);

  // --- pictures (CampusSingletonImages.cpp) ---
  // True when the image cache holds a file for the reference's URL.
  static bool imageCachedAtURI(const std::string& reference);
  // A picked picture brought to a target size: type 1 fits it inside when it is larger, 2
  // always fits it inside (both keep the aspect ratio), 3 brings the shorter side down to the
  // target; any other type leaves it unchanged.
  static std::shared_ptr<gfx::Image> reSizeImageFrom(const std::shared_ptr<gfx::Image>& image,
                                                     int type, gfx::Size size);
  // Writes "<name>_thumbnail" in the folder as JPEG (quality 0.8), replacing an older one.
  static void saveThumbnail(const gfx::Image& image, const std::string& folder,
                            const std::string& name);
  // 240 x 240 on a 640 x 960 or 640 x 1136 pixel screen, else 120 x 120.
  static gfx::Size getAvatarSize();
  // Every text field and text view below the view gives up the keyboard (deepest first).
  void resignKeyBoardInView(const std::shared_ptr<ui::View>& view);
  // True when the local friends table holds a row of the current user for that friend whose
  // friend-entry id is "0" (an official assistant account). A synchronous bound read.
  static bool isAssist(const std::string& userID);
  // The soft keyboard: on screen, and sending it away (whoever has the focus resigns it).
  static bool sysKeyboardIsVisible();
  static void hidenSysKeyBoard();
  static std::string deviceUniqueIdentifier();

 private:
  void sendGet(const std::string& url, int type);

  std::shared_ptr<MessageHandle> messageHandle_;
  std::shared_ptr<ContactBook> addressBookManager_;
  std::shared_ptr<net::Reachability> reachablility_;
  std::shared_ptr<AppSenseInfo> appSenseInfo_;
  mutable std::mutex recordsMutex_;  // account_, student_, creditInfo_
  base::Value account_;
  base::Value student_;
  std::shared_ptr<base::Object> creditInfo_;
  base::Value basicInfoDic_;
  base::Value emoDictionary_;
  base::Value deletingPmConversation_;
  base::Value specialEmo_;
  base::Value activitySGiftDic_;
  base::Value activityTitleDict_;
  base::Value appComponentDatas_;
  base::Value schoolInfoMap_;
  base::Value version_;
  base::Value modeSynData_;
  base::Value lastShareinfo_;
  base::Value serverSetting_;
  std::weak_ptr<TabrinRootController> rootViewController_;
  std::shared_ptr<base::Timer> timer_;
  std::string lastUploadDidForCurrentUser_;
  bool logoutFlag_ = false;
  bool isReqAfterLogin_ = false;
  bool showct_ = false;
  bool finishLoad_ = false;
  int adminFlag_ = 0;
  bool isGreaterThanIOS6_ = true;
  bool isGudenceShowed_ = false;
  bool serverUpdating_ = false;
  base::Value messageHandlerDic_;
  base::Value cellStatusDictionary_;
  base::Value aliasDictionary_;
  base::Value realNameDictionary_;
  std::string versionMark_;
  std::string serverDid_;
};
