#include "TabrinData/MessageHandle/ResourceHandle/LoginHandle.h"

#include "TabrinCampusDatabase/DAO/AccountDAO.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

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
  // The device's account history counts this login (the account key of an outside account
  // stands where the mobile number is).
  auto account = DMAccount::currentAccount();
  const std::string key = account && !account->userMobile.empty() ? account->userMobile : user["mobile"].stringValue();
  if (auto record = CampusSingleton::sharedInstance()->appSenseInfo()) record->addHistoryAccount(key);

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
