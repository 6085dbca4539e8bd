// The account the user logs in with: user id, login name, linked accounts, carrier and city,
// and a few per-account flags. Built from the login reply or from an "_account" row. The
// password never lives in a row or a log line: it is kept in the secure store under the
// user id, and the row's password column stays empty.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace base {
class SecureStore;
}

class DMAccount : public base::Object {
  BASE_DECLARE_CLASS(DMAccount)

 public:
  bool isZaZaStuent = false;  // "_account_iswuxi"
  int accountType = 0;        // the number before the first "_" of userMobile; 0 for a mobile
  std::string userID;         // "id" / "_account_id"
  std::string userMobile;     // "mobile" / "_account_mobile": the login name
  std::string loginTime;      // "_account_loginTime", written by the core
  std::string isAutoLogin;    // "yes" / "no", written by the core
  std::string name;
  int flag = 0;  // 1 until the user's first post
  std::vector<std::string> account_names;  // "13800138000", "01_qqname", ...
  std::string city_id;                     // "_account_city_id"
  int carrier = 0;                         // 1 = China Telecom
  std::string studentNO;                   // "_account_zaza_sno"

  // The password and the password being changed to; read and written atomically (the
  // request engine's queues and the push connection read them).
  std::optional<std::string> password() const;
  void setPassword(std::optional<std::string> password);
  std::optional<std::string> newpasswd() const;
  void setNewpasswd(std::optional<std::string> password);

  // The login reply's "user" dictionary. The password, student number and campus-card flag
  // are taken over from the session's current account.
  void convertFromDic(const base::Value& dic);
  // An "_account" row (automatic login); the password then comes from the secure store.
  void convertFromDBDictionary(const base::Value& row);
  // accountType from "<type>_<name>" login names; a plain number keeps it.
  void fixAccountType();

  bool isBindWithThirdPartyAccountType(int type) const;
  bool isBindWithThirdPartyAccount(const std::string& name, int type) const;
  bool isBindWithAccountType(int type) const;
  // The first linked entry made of decimal digits only.
  std::optional<std::string> phoneNumber() const;
  bool HasBindMobile() const;
  bool isBindAllAccounts() const;
  void addBindAccount(const std::string& entry);
  bool isTelecomUser() const;
  bool isJiangsuTelecomCarrier() const;

  // Whether `typed` is the password kept in the secure store for userID, compared as salted
  // digests in constant time; a missing stored password never matches.
  bool storedPasswordMatches(const std::string& typed) const;
  // The one rule for a new password wherever one is set (registration, a reset, a change, a
  // phone binding): some text that is not only blanks, no emoji, 6 to 16 characters (UTF-16
  // units, the length the server takes for a password). Each form words the first problem
  // found in its own way.
  static constexpr std::size_t kMinPasswordLength = 6;
  static constexpr std::size_t kMaxPasswordLength = 16;
  enum class NewPasswordProblem { None, Empty, Blank, Emoji, Length };
  static NewPasswordProblem newPasswordProblem(const std::string& password);
  static bool isAcceptableNewPassword(const std::string& password) {
    return newPasswordProblem(password) == NewPasswordProblem::None;
  }

  // Stores the password under userID (both must be set); replaces an earlier one.
  void storePasswordToKeyChain() const;
  // password becomes the stored one of userID, none when there is none.
  void restorePasswordFromKeyChain();

  // The account the next start logs in by itself, kept in the secure store beside its
  // password (its login name and when it was kept), so that it is found even when the
  // database had to be made anew. Kept when the own profile is saved after a login (as the
  // "_account" row's automatic login is switched on); forgotten at a log-out.
  void keepForAutomaticLogin() const;
  static void forgetAutomaticLogin(const std::string& userId);
  // The account last kept for the automatic login that still has its password; null when none.
  static std::shared_ptr<DMAccount> keptForAutomaticLogin();

  // The secure store of account passwords: the app's store in the current app folders
  // unless one was set (tests). Its service name is the "keychain_service" setting.
  static std::shared_ptr<base::SecureStore> keyChain();
  static void setKeyChain(std::shared_ptr<base::SecureStore> store);
  static std::string keyChainService();

  // The session's current account when the session holds one as a record (itself, or under
  // "record" of the session's account dictionary).
  static std::shared_ptr<DMAccount> currentAccount();
  // The account as the session holds it: the dictionary the session reads ("userID",
  // "userMobile", "name") with the record itself under "record".
  static base::Value sessionValue(const std::shared_ptr<DMAccount>& account);

 private:
  mutable std::mutex secretMutex_;
  std::optional<std::string> password_;
  std::optional<std::string> newpasswd_;
};
