// base::AddressBook: the people of the device's address book with their phone numbers, in the
// order the book keeps them. This platform has no address book service: the book is a JSON
// file named by the setting "address_book", an array of people
//   [{"name": "张三", "phones": ["13800001111", "010-12345678"]}, ...]
// read at each call. A missing setting, file or malformed text gives an empty book; entries
// that are not objects, and phone values that are not texts, are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

struct AddressBookPerson {
  std::string name;
  std::vector<std::string> phones;
};

class AddressBook {
 public:
  AddressBook() = delete;
  static constexpr const char* kSettingName = "address_book";

  static std::vector<AddressBookPerson> people();
  // The first person filed under the number. Numbers compare by their digits alone, so the
  // separators a book keeps ("138-0000-1111") do not matter; a number without digits finds
  // nobody.
  static std::optional<AddressBookPerson> findPersonWithMobile(std::string_view mobile);
  // The people of a JSON text in the file's form.
  static std::vector<AddressBookPerson> parse(std::string_view json);
  // Tests: a fixed book in place of the file; nullopt restores the file.
  static void setPeopleForTesting(std::optional<std::vector<AddressBookPerson>> people);
};

}  // namespace base
