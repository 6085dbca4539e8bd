// Sends a gift from the current user to another user through the outbox, and stores and
// reads the gifts a user has received ("_received_gift").
//
// A handler made by one of the send factories has no table object and only writes; a plain
// one (base::make<SendGiftHandler>()) owns a GiftDAO for the list work.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class GiftDAO;

class SendGiftHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(SendGiftHandler)

 public:
  static constexpr int kSendGiftForCredits = ::kTaskMsgSendGiftForCredits;
  static constexpr int kSendFreeGift = ::kTaskMsgSendFreeGift;
  static constexpr int kStoreReceivedGifts = ::kTaskMsgStoreReceivedGifts;      // refresh: replaces the owner's gifts
  static constexpr int kStoreMoreReceivedGifts = ::kTaskMsgStoreMoreReceivedGifts;  // a further page
  static constexpr int kReceivedGiftsSaved = ::kTaskMsgReceivedGiftsSaved;
  static constexpr int kReadReceivedGifts = ::kTaskMsgReadReceivedGifts;
  static constexpr int kSendGiftWithCount = ::kTaskMsgSendGiftWithCount;

  struct SendOnly {};
  SendGiftHandler();  // with a GiftDAO
  explicit SendGiftHandler(SendOnly);
  ~SendGiftHandler() override;

  // "/%@/commodity/gift/%@/to/%@?credit=%d&activity_id=%@" (+ "&count_type=%d" above 0).
  static std::shared_ptr<SendGiftHandler> initWithFriendId(const std::string& friendId,
                                                           const std::string& giftId, int credits,
                                                           const std::string& activityId,
                                                           int countType = 0);
  // Free: "/%@/commodity/%@/to/%@?activity_id=%@"; not free: the credits form with count
  // type 0 and activity "0".
  static std::shared_ptr<SendGiftHandler> initWithFriendId(const std::string& friendId,
                                                           const std::string& giftId, int credits,
                                                           const std::string& activityId, bool free);

  // The gift post (a DMSpace object) as the JSON text of the request body.
  base::Value generateJson(const base::Value& resource) override;
  // Stores a received-gift list reply; a refresh first removes the owner's stored gifts.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // The owner's stored gifts: an array of DMGift objects, read at once.
  base::Value getGiftFromDataBase(const std::string& ownerId);

  // What the dispatchers do with the gift messages (700606, 700607, 2000065: send; 700420,
  // 700421: store; 700423: read, answered at once). Nil for other types or bad arguments.
  static base::Value handleGiftMessage(int type, const base::Value& arg);

  const std::shared_ptr<GiftDAO>& giftDao() const { return giftDao_; }

 private:
  std::shared_ptr<GiftDAO> giftDao_;
};
