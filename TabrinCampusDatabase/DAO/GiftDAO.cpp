/*
 * Reads an owner's received gifts as DMGift objects and removes gifts by the message they came
 * with. Reading takes any owner id; removal always uses the session's user.
 */
#include "TabrinCampusDatabase/DAO/GiftDAO.h"

#include "TabrinData/DataModel/DMGift.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

base::Value GiftDAO::getGfitByOwnerId(const std::string& ownerId) {
  base::Value gifts = base::Value::array();
  const base::Value rows =
      search(base::Value::dictionary({{"_received_gift_owner", base::Value(ownerId)}}), 0, true);
  // A result that is not an array leaves the list empty, so callers get an array either way.
  if (auto list = rows.arrayRef()) {
    for (const auto& row : *list) gifts.append(base::Value(DMGift::generateGiftFromDic(row)));
  }
  return gifts;
}

int GiftDAO::removeGiftByMessageId(const std::string& messageId, bool wait) {
  // Both columns must match, so another account's gift with the same message id stays.
  return deleteByParam(
      base::Value::dictionary({
          {"_received_gift_owner", base::Value(CampusSingleton::sharedInstance()->currentUserID())},
          {"_received_gift_message", base::Value(messageId)},
      }),
      kGiftRemovedMessage, wait);
}
