#include "TabrinData/MessageHandle/ResourceHandle/SendGiftHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/GiftDAO.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(SendGiftHandler, ResourceHandler)

namespace {

std::shared_ptr<SendGiftHandler> sender(std::string url) {
  auto handler = base::make<SendGiftHandler>(SendGiftHandler::SendOnly{});
  handler->setUrl(std::move(url));
  handler->setCommand("POST");
  return handler;
}

}  // namespace

SendGiftHandler::SendGiftHandler() : giftDao_(std::make_shared<GiftDAO>()) {}
SendGiftHandler::SendGiftHandler(SendOnly) {}
SendGiftHandler::~SendGiftHandler() = default;

std::shared_ptr<SendGiftHandler> SendGiftHandler::initWithFriendId(const std::string& friendId,
                                                                   const std::string& giftId,
                                                                   int credits,
                                                                   const std::string& activityId,
                                                                   int countType) {
  std::string url = ApiURL::user("/commodity/gift/%@/to/%@?credit=%@&activity_id=%@",
                            {giftId, friendId, std::to_string(credits), activityId});
  if (countType > 0) url += base::format("&count_type=%d", countType);
  return sender(std::move(url));
}

std::shared_ptr<SendGiftHandler> SendGiftHandler::initWithFriendId(const std::string& friendId,
                                                                   const std::string& giftId,
                                                                   int credits,
                                                                   const std::string& activityId,
                                                                   bool free) {
  if (!free) return initWithFriendId(friendId, giftId, credits, std::string("0"), 0);
  return sender(ApiURL::user("/commodity/%@/to/%@?activity_id=%@", {giftId, friendId, activityId}));
}

base::Value SendGiftHandler::generateJson(const base::Value& resource) {
  auto post = resource.objectAs<DMSpace>();
  base::Value body = GenerateJson::generateSpaceMessageBaseJson(post);
  if (body.isNil()) {
    TLOG_WARN("gift sent without a gift post");
    return {};
  }
  // The gift message's id is its UUID as it stands: read as a number it would keep only the
  // leading digits, and two gifts could share an id.
  body.set("message_id", base::Value(post->messageId));
  const std::string json = base::Json::write(body);
  TLOG_INFO("gift json %@", json);
  return base::Value(json);
}

void SendGiftHandler::saveResultFromDic(const base::Value& dic, int /*type*/, bool refresh) {
  if (!giftDao_) {
    TLOG_WARN("gift list refused by a send-only gift handler");
    return;
  }
  const base::Value rows = DMGift::parserGifts(dic);
  if (refresh && rows.count() > 0) {
    const base::Value owner = rows[rows.count() - 1]["owner"];
    if (owner.isPresent()) {
      giftDao_->deleteByParam(base::Value::dictionary({{"_received_gift_owner", owner}}), 0, false);
    }
  }
  giftDao_->save(rows, kReceivedGiftsSaved, false);
}

base::Value SendGiftHandler::getGiftFromDataBase(const std::string& ownerId) {
  if (!giftDao_) return base::Value::array();
  return giftDao_->getGfitByOwnerId(ownerId);
}

base::Value SendGiftHandler::handleGiftMessage(int type, const base::Value& arg) {
  switch (type) {
    case kSendGiftForCredits:
    case kSendFreeGift:
    case kSendGiftWithCount: {
      const std::size_t needed = type == kSendGiftWithCount ? 6 : 5;
      if (!arg.isArray() || arg.count() < needed) {
        TLOG_WARN("gift message %d without its %zu arguments", type, needed);
        return {};
      }
      const std::string friendId = arg[0].stringValue();
      const std::string giftId = arg[1].stringValue();
      const int credits = arg[2].intValue();
      const std::string activityId = arg[4].stringValue();
      std::shared_ptr<SendGiftHandler> handler;
      if (type == kSendFreeGift) {
        handler = initWithFriendId(friendId, giftId, credits, activityId, true);
      } else {
        const int countType = type == kSendGiftWithCount ? arg[5].intValue() : 0;
        handler = initWithFriendId(friendId, giftId, credits, activityId, countType);
      }
      handler->handleCommonResource(arg[3], type);
      return {};
    }
    case kStoreReceivedGifts:
    case kStoreMoreReceivedGifts:
      base::make<SendGiftHandler>()->saveResultFromDic(arg, type, type == kStoreReceivedGifts);
      return {};
    case kReadReceivedGifts:
      return base::make<SendGiftHandler>()->getGiftFromDataBase(arg.stringValue());
    default:
      return {};
  }
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::read<SendGiftHandler>(kTaskMsgSendGiftForCredits, SendGiftHandler::handleGiftMessage),
    MessageRoutes::read<SendGiftHandler>(kTaskMsgSendFreeGift, SendGiftHandler::handleGiftMessage),
    MessageRoutes::read<SendGiftHandler>(kTaskMsgStoreReceivedGifts, SendGiftHandler::handleGiftMessage),
    MessageRoutes::read<SendGiftHandler>(kTaskMsgStoreMoreReceivedGifts, SendGiftHandler::handleGiftMessage),
    MessageRoutes::read<SendGiftHandler>(kTaskMsgReadReceivedGifts, SendGiftHandler::handleGiftMessage),
}));

}  // namespace
