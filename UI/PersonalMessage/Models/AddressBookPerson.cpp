/*
 * Holds one contact number and gives the upload its name and mobile pair; the modification date is
 * left out and serves only for choosing who is sent.
 */
#include "UI/PersonalMessage/Models/AddressBookPerson.h"

BASE_REGISTER_CLASS(AddressBookPerson, base::Object)

AddressBookPerson::AddressBookPerson() = default;
AddressBookPerson::AddressBookPerson(std::string name, std::string mobile, std::optional<double> modificationDate)
    : name_(std::move(name)), mobile_(std::move(mobile)), modificationDate_(modificationDate) {}
AddressBookPerson::~AddressBookPerson() = default;

base::Value AddressBookPerson::serverDictionary() const {
  return base::Value::dictionary({{"name", name_}, {"mobile", mobile_}});
}
