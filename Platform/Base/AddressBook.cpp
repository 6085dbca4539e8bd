#include "Platform/Base/AddressBook.h"

#include <mutex>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"

namespace base {

namespace {

std::mutex& testingMutex() {
  static auto* m = new std::mutex();
  return *m;
}
std::optional<std::vector<AddressBookPerson>>& testingPeople() {
  static auto* people = new std::optional<std::vector<AddressBookPerson>>();
  return *people;
}

std::string digitsOf(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  return digits;
}

}  // namespace

std::vector<AddressBookPerson> AddressBook::parse(std::string_view json) {
  std::vector<AddressBookPerson> out;
  const Value list = Json::parse(json);
  if (!list.isArray()) return out;
  for (std::size_t i = 0; i < list.count(); ++i) {
    const Value entry = list[i];
    if (!entry.isDictionary()) continue;
    AddressBookPerson person;
    person.name = entry["name"].isString() ? entry["name"].stringValue() : std::string();
    const Value phones = entry["phones"];
    for (std::size_t p = 0; phones.isArray() && p < phones.count(); ++p) {
      if (phones[p].isString()) person.phones.push_back(phones[p].stringValue());
    }
    out.push_back(std::move(person));
  }
  return out;
}

std::vector<AddressBookPerson> AddressBook::people() {
  {
    std::lock_guard<std::mutex> lock(testingMutex());
    if (testingPeople()) return *testingPeople();
  }
  const std::string path = Settings::getString(kSettingName);
  if (path.empty()) return {};
  const auto text = FileUtil::readText(path);
  return text ? parse(*text) : std::vector<AddressBookPerson>();
}

std::optional<AddressBookPerson> AddressBook::findPersonWithMobile(std::string_view mobile) {
  const std::string wanted = digitsOf(mobile);
  if (wanted.empty()) return std::nullopt;
  for (auto& person : people()) {
    for (const auto& phone : person.phones) {
      if (digitsOf(phone) == wanted) return std::move(person);
    }
  }
  return std::nullopt;
}

void AddressBook::setPeopleForTesting(std::optional<std::vector<AddressBookPerson>> people) {
  std::lock_guard<std::mutex> lock(testingMutex());
  testingPeople() = std::move(people);
}

}  // namespace base
