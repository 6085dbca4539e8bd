// One number of one of the phone's contacts: the contact's name, the 11-digit number it is
// filed under, and when the contact was last changed.
#pragma once

#include <optional>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class AddressBookPerson : public base::Object {
  BASE_DECLARE_CLASS(AddressBookPerson)

 public:
  AddressBookPerson();
  AddressBookPerson(std::string name, std::string mobile, std::optional<double> modificationDate);
  ~AddressBookPerson() override;

  // What the contacts upload sends: {"name", "mobile"}.
  base::Value serverDictionary() const;

  const std::string& name() const { return name_; }
  const std::string& mobile() const { return mobile_; }
  // Seconds since 1970; nullopt when the book does not know it.
  const std::optional<double>& modificationDate() const { return modificationDate_; }

 private:
  std::string name_;
  std::string mobile_;
  std::optional<double> modificationDate_;
};
