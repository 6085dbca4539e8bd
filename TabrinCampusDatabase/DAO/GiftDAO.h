// The table object of "_received_gift": one row per received gift message.
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class GiftDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_received_gift";
  static constexpr int kGiftRemovedMessage = ::kTaskMsgReceivedGiftsSaved;
  GiftDAO() : BaseDAO(kTableName) {}

  // Sync: the owner's gifts as DMGift objects (an array).
  base::Value getGfitByOwnerId(const std::string& ownerId);
  // Removes the current user's gift of that message; 700422 reported when done.
  int removeGiftByMessageId(const std::string& messageId, bool wait);
};
