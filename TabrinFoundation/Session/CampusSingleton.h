// The session: the current account and student, the guest rule, per-user settings in the
// user defaults, the version mark of every request, and the dictionaries that handlers and
// screens share. Created on first use; creating it creates the one core message handler.
//
// Until the account and student records exist, they are held as values: the account as a
// dictionary with "userID" (and "userMobile", "name", ...), the student as a dictionary with
// "user_id", "name", "avatar", "school_group_id". A record object may take their place later.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class MessageHandle;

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
  base::Value account() const { return account_; }
  // The setters run on the main thread (checked in Debug builds).
  void setAccount(base::Value account);
  base::Value student() const { return student_; }
  void setStudent(base::Value student);
  // The account's user id as text, "0" when none is known.
  std::string currentUserID() const;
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

  // --- identity of requests ---
  // "1=iphone_%@_%@&did=%@" (bundle version, model name, device id) plus "&server_did=%@"
  // once the server assigned a device id; handed to the request engine.
  void updateVersionMark();
  const std::string& versionMark() const { return versionMark_; }
  const std::string& serverDid() const { return serverDid_; }
  // Keeps the server-assigned device id and rebuilds the version mark.
  void setServerDid(std::string serverDid);

  // --- class operations ---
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
  // A stored path or URL as a URL text: "" for an empty text; "assets-library://", "file://"
  // and "http://" texts unchanged; "/var/" and "/Users/" paths as file URLs; anything else
  // joined to the download host ("%@%@" after a leading "/", else "%@/%@").
  static std::string convertNeedPath(const std::string& path);
  // True when the local friends table holds a row of the current user for that friend whose
  // friend-entry id is "0" (an official assistant account). A synchronous bound read.
  static bool isAssist(const std::string& userID);
  // The soft keyboard: on screen, and sending it away (whoever has the focus resigns it).
  static bool sysKeyboardIsVisible();
  static void hidenSysKeyBoard();
  static std::string deviceUniqueIdentifier();

 private:
  std::shared_ptr<MessageHandle> messageHandle_;
  base::Value account_;
  base::Value student_;
  base::Value messageHandlerDic_;
  base::Value cellStatusDictionary_;
  base::Value aliasDictionary_;
  base::Value realNameDictionary_;
  std::string versionMark_;
  std::string serverDid_;
};
