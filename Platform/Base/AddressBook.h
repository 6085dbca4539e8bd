// base::AddressBook: the people of the device's address book with their phone numbers, in the
// order the book keeps them. This platform has no address book service: the book is a JSON
// file named by the setting "address_book", an array of people
//   [{"name": "张三", "first": "三", "middle": "", "last": "张", "modified": 1400000000,
//     "phones": ["13800001111", "010-12345678"]}, ...]
// read at each call. "name" is the name shown in lists (and the contact's name when it keeps
// no parts); "first", "middle" and "last" are the name parts; "modified" is the person's modification time in seconds since 1970 (absent: not
// known). A missing setting, file or malformed text gives an empty book; entries that are not
// objects, and phone values or name parts that are not texts, are skipped.
//
// Access: the setting "address_book_access" ("not_asked", "denied" or "granted") is the user's
// answer about the contacts. The desktop has no privacy prompt of its own, so a missing setting
// means granted; requestAccess() answers a "not_asked" book (granted when the book's file can
// be read) and keeps the answer in the setting.
//
// Changes: observers hear when the file is written, replaced or removed (a watch on its folder,
// reported on the watch's own thread) and when a test replaces the book.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

struct AddressBookPerson {
  std::string name;
  std::vector<std::string> phones;
  std::string firstName;
  std::string middleName;
  std::string lastName;
  // Seconds since 1970.
  std::optional<double> modificationDate;
};

class AddressBook {
 public:
  AddressBook() = delete;
  static constexpr const char* kSettingName = "address_book";
  static constexpr const char* kAccessSettingName = "address_book_access";

  // The platform's contacts authorisation states.
  enum class AccessState { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

  static std::vector<AddressBookPerson> people();
  // The first person filed under the number. Numbers compare by their digits alone, so the
  // separators a book keeps ("138-0000-1111") do not matter; a number without digits finds
  // nobody.
  static std::optional<AddressBookPerson> findPersonWithMobile(std::string_view mobile);
  // The people of a JSON text in the file's form.
  static std::vector<AddressBookPerson> parse(std::string_view json);
  // Tests: a fixed book in place of the file (observers hear of it); nullopt restores the file.
  static void setPeopleForTesting(std::optional<std::vector<AddressBookPerson>> people);

  static AccessState accessState();
  // Asks for access without blocking the caller; `completion` gets the answer on another
  // thread.
  static void requestAccess(std::function<void(bool granted)> completion);
  // Tests: what answers requestAccess in place of the platform (it receives the completion and
  // may call it later, from any thread); an empty function restores the platform's answer.
  static void setAccessPromptForTesting(std::function<void(std::function<void(bool)>)> prompt);

  // Change notices. The callback may run on any thread; it is never called after the token is
  // gone.
  class ChangeToken {
   public:
    virtual ~ChangeToken() = default;
  };
  static std::unique_ptr<ChangeToken> addChangeObserver(std::function<void()> callback);
};

}  // namespace base
