// Stores the account of a successful login in "_account". The password never reaches the
// row: it goes to the secure store of the account (DMAccount), and the row's password column
// is emptied.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class AccountDAO;

class LoginHandle : public base::Object {
  BASE_DECLARE_CLASS(LoginHandle)

 public:
  LoginHandle();

  // `reply` is the login reply ({"user": {...}}); the session's current account is already
  // the one made from it. The row is written without waiting; `type` is broadcast when done.
  void saveAcount(const base::Value& reply, int type);

 private:
  std::shared_ptr<AccountDAO> accountDao_;
};
