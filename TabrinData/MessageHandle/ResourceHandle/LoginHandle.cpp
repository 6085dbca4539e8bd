#include "TabrinData/MessageHandle/ResourceHandle/LoginHandle.h"

#include "TabrinCampusDatabase/DAO/AccountDAO.h"
#include "TabrinData/DataModel/DMAccount.h"

BASE_REGISTER_CLASS(LoginHandle, base::Object)

LoginHandle::LoginHandle() : accountDao_(std::make_shared<AccountDAO>()) {}

void LoginHandle::saveAcount(const base::Value& reply, int type) {
  if (auto account = DMAccount::currentAccount()) account->storePasswordToKeyChain();

  const base::Value user = reply["user"];
  if (!user.isDictionary()) {
    // Nothing to store; the caller still hears that the save is done.
    accountDao_->save(base::Value::array(), type, false);
    return;
  }
  base::Value row = user.copy();
  row.set("password", base::Value(""));
  const base::Value known = accountDao_->search(
      base::Value::dictionary({{"_account_id", row["id"]}, {"_account_mobile", row["mobile"]}}),
      0, true);
  if (known.isArray() && known.count() > 0) {
    accountDao_->updateByPrimeKeyValue(base::Value::dictionary({{"_account_password", ""}}),
                                       row["id"], type, false);
  } else {
    accountDao_->saveAccount(row, type, false);
  }
}
