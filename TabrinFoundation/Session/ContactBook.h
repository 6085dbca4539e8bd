// What the session asks of the phone's contacts, whose manager ("AddressBookManager") sits in
// the layer above: the session creates it by that name and keeps it for the whole run.
#pragma once

#include <optional>
#include <string>

#include "Platform/Base/Object.h"

class ContactBook : public base::Object {
  BASE_DECLARE_CLASS(ContactBook)

 public:
  // The name of the contact filed under an 11-digit number; nullopt when none is.
  virtual std::optional<std::string> contactNameWithMobile(const std::string& mobile) const = 0;
  // Uploads the contacts when access allows; `replace`: they replace the server's list.
  virtual void tryUploadAddressBook(bool replace) = 0;
};
