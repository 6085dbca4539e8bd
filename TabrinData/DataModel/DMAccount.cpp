/*
 * Fills login accounts from the login reply, an "_account" row or the secure store, and answers
 * questions about their linked names and carrier. Passwords are stored in one item per user id
 * under the keyChainService name, and the mark for the automatic login sits in the attributes of
 * that same item. So storePasswordToKeyChain has to come before keepForAutomaticLogin, which does
 * nothing without a stored password. The secure store is shared by all accounts through one slot
 * guarded by a mutex, while each account guards its own two passwords with secretMutex_.
 */
#include "TabrinData/DataModel/DMAccount.h"

#include <algorithm>
#include <utility>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/SecureStore.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/StringExtends.h"

BASE_REGISTER_CLASS(DMAccount, base::Object)

namespace {

// Used when the "keychain_service" setting is empty. Passwords are looked up by this name, so
// those stored under it are not found once it changes.
constexpr const char* kDefaultKeyChainService = "QuadHavenPassword";
constexpr std::size_t kAllAccountsCount = 6;

// The store shared by the whole process; its fields are read and written only with the mutex held.
struct KeyChainSlot {
  std::mutex mutex;
  std::shared_ptr<base::SecureStore> store;
  std::string folder;  // the secure folder the store was opened in; "" for a set store
  bool fixed = false;  // set by setKeyChain
};

KeyChainSlot& keyChainSlot() {
  // Created on first use and never deleted, so the slot stays usable for code that runs while
  // static objects are destroyed at exit.
  static auto* slot = new KeyChainSlot();
  return *slot;
}

// Pads the type to two digits to match the linked entries: 1 gives "01_" and 12 gives "12_".
std::string typePrefix(int type) { return base::format("%02d_", type); }

}  // namespace

// Returns a copy made under the lock, so the caller's text stays valid when another thread sets a
// new password.
std::optional<std::string> DMAccount::password() const {
  std::lock_guard<std::mutex> lock(secretMutex_);
  return password_;
}

void DMAccount::setPassword(std::optional<std::string> password) {
  std::lock_guard<std::mutex> lock(secretMutex_);
  password_ = std::move(password);
}

std::optional<std::string> DMAccount::newpasswd() const {
  std::lock_guard<std::mutex> lock(secretMutex_);
  return newpasswd_;
}

void DMAccount::setNewpasswd(std::optional<std::string> password) {
  std::lock_guard<std::mutex> lock(secretMutex_);
  newpasswd_ = std::move(password);
}

void DMAccount::convertFromDic(const base::Value& dic) {
  userID = record_fields::textOf(dic["id"]);
  userMobile = record_fields::textOf(dic["mobile"]);
  name = record_fields::textOf(dic["name"]);
  account_names.clear();
  if (auto names = dic["account_names"].arrayRef()) {
    for (const base::Value& entry : *names) account_names.push_back(record_fields::textOf(entry));
  }
  city_id = record_fields::textOf(dic["city_id"]);
  carrier = dic["carrier"].intValue();
  fixAccountType();
  flag = dic["flag"].intValue();
  // The reply carries none of these: they stay those of the account the login was made with.
  if (auto current = currentAccount(); current && current.get() != this) {
    setPassword(current->password());
    studentNO = current->studentNO;
    isZaZaStuent = current->isZaZaStuent;
  }
}

void DMAccount::convertFromDBDictionary(const base::Value& row) {
  userID = record_fields::textOf(row["_account_id"]);
  userMobile = record_fields::textOf(row["_account_mobile"]);
  // The row's password column is always empty; an old row that still holds a clear-text
  // password must not bring it back. The password comes from the secure store only.
  setPassword(std::nullopt);
  city_id = record_fields::textOf(row["_account_city_id"]);
  carrier = row["_account_carrier"].intValue();
  isZaZaStuent = row["_account_iswuxi"].boolValue();
  studentNO = record_fields::textOf(row["_account_zaza_sno"]);
  fixAccountType();
  // Must come after userID is set, since the store is searched by it. With an empty userID the
  // password stays absent.
  restorePasswordFromKeyChain();
}

// Only the first underscore counts: "03_a_b" gives type 3. It reads userMobile, so both
// conversions call it after filling that field.
void DMAccount::fixAccountType() {
  std::size_t underscore = userMobile.find('_');
  if (underscore == std::string::npos) return;
  accountType = base::Value(userMobile.substr(0, underscore)).intValue();
}

// The underscore in the prefix keeps phone numbers out: type 13 looks for "13_", which
// "13800138000" does not start with.
bool DMAccount::isBindWithThirdPartyAccountType(int type) const {
  const std::string prefix = typePrefix(type);
  return std::any_of(account_names.begin(), account_names.end(),
                     [&](const std::string& entry) { return entry.starts_with(prefix); });
}

bool DMAccount::isBindWithThirdPartyAccount(const std::string& accountName, int type) const {
  const std::string wanted = typePrefix(type) + accountName;
  return std::find(account_names.begin(), account_names.end(), wanted) != account_names.end();
}

// Type 0 stands for the phone number, which is listed without a type prefix and so needs its own
// search.
bool DMAccount::isBindWithAccountType(int type) const {
  if (type == 0) return phoneNumber().has_value();
  return isBindWithThirdPartyAccountType(type);
}

std::optional<std::string> DMAccount::phoneNumber() const {
  auto it = std::find_if(account_names.begin(), account_names.end(),
                         [](const std::string& name) { return base::isAsciiDigits(name); });
  if (it == account_names.end()) return std::nullopt;
  return *it;
}

bool DMAccount::HasBindMobile() const { return phoneNumber().has_value(); }

// Looks at the number of entries only, not at which types they are.
bool DMAccount::isBindAllAccounts() const { return account_names.size() == kAllAccountsCount; }

// The entry must already have its stored form, such as "01_qqname" or plain digits, because the
// lookups compare it as it stands.
void DMAccount::addBindAccount(const std::string& entry) {
  std::vector<std::string> names = account_names;
  names.push_back(entry);
  account_names = std::move(names);
}

bool DMAccount::isTelecomUser() const { return carrier == 1; }

bool DMAccount::isJiangsuTelecomCarrier() const {
  // Both bounds are exclusive: city ids 57 to 69 match, 56 and 70 do not.
  const int city = base::Value(city_id).intValue();
  return isTelecomUser() && city > 56 && city < 70;
}

// Works on one copy of the password, so the text checked is the text stored even if another thread
// changes it meanwhile. When userID or the password is missing, an item stored earlier stays as it
// is.
void DMAccount::storePasswordToKeyChain() const {
  std::optional<std::string> secret = password();
  if (userID.empty() || !secret || secret->empty()) return;
  keyChain()->setPassword(keyChainService(), userID, *secret);
}

bool DMAccount::storedPasswordMatches(const std::string& typed) const {
  if (userID.empty()) return false;
  const std::optional<std::string> stored = keyChain()->password(keyChainService(), userID);
  if (!stored) return false;
  // Digests under a fresh salt: the comparison takes the same time wherever the texts differ.
  const base::Bytes salt = base::Crypto::randomBytes(16);
  const std::string key(salt.begin(), salt.end());
  const base::Bytes a = base::Crypto::hmacSha1(key, *stored);
  const base::Bytes b = base::Crypto::hmacSha1(key, typed);
  // Empty digests count as a mismatch; without this check two of them would compare as equal,
  // since the loop would find no difference.
  if (a.size() != b.size() || a.empty()) return false;
  unsigned char difference = 0;
  // Collects the differing bits of every byte instead of stopping at the first mismatch; one
  // differing byte is enough to leave the result nonzero.
  for (std::size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
  return difference == 0;
}

// The order of the checks decides which problem is reported when several apply. Text that is not
// valid UTF-8 is reported as Blank, before the emoji and length checks have to read it.
DMAccount::NewPasswordProblem DMAccount::newPasswordProblem(const std::string& password) {
  if (password.empty()) return NewPasswordProblem::Empty;
  if (!base::isValidUtf8(password) || !StringExtends::enteredTextIsCorrect(password))
    return NewPasswordProblem::Blank;
  if (StringExtends::stringContainsEmoji(password)) return NewPasswordProblem::Emoji;
  // Both limits are allowed: 6 and 16 units pass, 5 and 17 give Length. A character outside the
  // basic plane counts as two units.
  const std::size_t length = base::utf16Length(password);
  if (length < kMinPasswordLength || length > kMaxPasswordLength) return NewPasswordProblem::Length;
  return NewPasswordProblem::None;
}

void DMAccount::restorePasswordFromKeyChain() {
  if (userID.empty()) return;
  // Also clears a password held in memory when the store has none for this user.
  setPassword(keyChain()->password(keyChainService(), userID));
}

namespace {

// The attributes of a password item that mark the account of the automatic login.
constexpr const char* kAutomaticLoginMark = "automatic-login";

}  // namespace

void DMAccount::keepForAutomaticLogin() const {
  if (userID.empty() || userMobile.empty()) return;
  auto store = keyChain();
  // Changes the existing item rather than building a new one, so the password in its value is
  // written back unchanged.
  std::optional<base::SecureStore::Item> item = store->getItem(keyChainService(), userID);
  if (!item || item->value.empty()) return;  // no password: nothing to log in with
  item->attributes[base::SecureStore::kLabel] = kAutomaticLoginMark;
  item->attributes[base::SecureStore::kAccount] = userMobile;
  // The time is stored as decimal text, which keptForAutomaticLogin reads back as a number to find
  // the newest item.
  item->attributes[base::SecureStore::kComment] = base::format("%f", base::Clock::now());
  store->setItem(*item);
}

// Removes the mark and the time but keeps the item, so the password remains stored after the
// automatic login is forgotten.
void DMAccount::forgetAutomaticLogin(const std::string& userId) {
  if (userId.empty()) return;
  auto store = keyChain();
  std::optional<base::SecureStore::Item> item = store->getItem(keyChainService(), userId);
  if (!item || item->attribute(base::SecureStore::kLabel) != kAutomaticLoginMark) return;
  item->attributes.erase(base::SecureStore::kLabel);
  item->attributes.erase(base::SecureStore::kComment);
  store->setItem(*item);
}

std::shared_ptr<DMAccount> DMAccount::keptForAutomaticLogin() {
  const base::SecureStore::Item* latest = nullptr;
  // latest points into this list, so the list has to live until the account has been filled.
  const std::vector<base::SecureStore::Item> items = keyChain()->allItems(keyChainService());
  for (const auto& item : items) {
    if (item.attribute(base::SecureStore::kLabel) != kAutomaticLoginMark || item.value.empty() ||
        item.attribute(base::SecureStore::kAccount).empty()) {
      continue;
    }
    const double kept = base::Value(item.attribute(base::SecureStore::kComment)).doubleValue();
    // The larger time wins: of items kept at 100 and 250 the second is chosen. On equal times the
    // earlier one in the list stays.
    if (!latest || kept > base::Value(latest->attribute(base::SecureStore::kComment)).doubleValue()) {
      latest = &item;
    }
  }
  if (!latest) return nullptr;
  auto account = base::make<DMAccount>();
  account->userID = latest->account;
  account->userMobile = latest->attribute(base::SecureStore::kAccount);
  account->isAutoLogin = "yes";
  // Needs userMobile, set above, to derive the type.
  account->fixAccountType();
  account->setPassword(latest->value);
  return account;
}

std::shared_ptr<base::SecureStore> DMAccount::keyChain() {
  KeyChainSlot& slot = keyChainSlot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  // A store given to setKeyChain is returned whatever the current secure folder is.
  if (slot.fixed && slot.store) return slot.store;
  // One store per secure folder: a new app root (a test's, a reinstall) gets its own.
  const std::string folder = base::AppFolders::secure();
  // The store is opened with the lock held, so threads arriving together share one store. Callers
  // that still hold the store of an earlier folder keep it alive through their own pointer.
  if (!slot.store || slot.folder != folder) {
    slot.store = base::SecureStore::openAppStore();
    slot.folder = folder;
  }
  return slot.store;
}

void DMAccount::setKeyChain(std::shared_ptr<base::SecureStore> store) {
  KeyChainSlot& slot = keyChainSlot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  // Has to be read before the move below, which leaves the parameter null. Passing null ends the
  // override, and the next keyChain call opens the app's store.
  slot.fixed = store != nullptr;
  slot.store = std::move(store);
  slot.folder.clear();
}

std::string DMAccount::keyChainService() {
  std::string service = base::Settings::getString("keychain_service");
  return service.empty() ? kDefaultKeyChainService : service;
}

// Accepts both shapes of session account: the record itself, or a dictionary with the record under
// "record", as sessionValue builds it.
std::shared_ptr<DMAccount> DMAccount::currentAccount() {
  auto session = CampusSingleton::sharedInstance();
  if (!session) return nullptr;
  const base::Value account = session->account();
  if (auto record = account.objectAs<DMAccount>()) return record;
  return account["record"].objectAs<DMAccount>();
}

base::Value DMAccount::sessionValue(const std::shared_ptr<DMAccount>& account) {
  if (!account) return base::Value();
  return base::Value::dictionary({{"userID", base::Value(account->userID)},
                                  {"userMobile", base::Value(account->userMobile)},
                                  {"name", base::Value(account->name)},
                                  {"record", base::Value(account)}});
}
