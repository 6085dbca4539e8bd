/*
 * Reads a gift from three shapes of data and prepares received-gift rows for storing. parserGifts
 * hands the entries of a list reply to parseSingleGift, which flattens each message into
 * "_received_gift_" keys; generateGiftFromDic later builds a record from a row with such keys.
 * Gift posts and pushed notices skip the rows and fill a record directly. In all these forms the
 * goods details arrive as JSON text that must be decoded first.
 */
#include "TabrinData/DataModel/DMGift.h"


#include "Platform/Base/Format.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/RecordFields.h"

namespace {

// Content kinds of a gift post.
constexpr int kTextItem = 0;
constexpr int kGoodsItem = 24;
// The "messageInfo" entry holding how many gifts were given at once.
constexpr int kGiftCountInfo = 52;

// Covers text fields only; generateGiftFromDic reads the type, the attribute and the giver's
// columns itself. There are no server keys because the server shapes are read by hand.
const RecordField<DMGift> kRowColumns[] = {
    {&DMGift::msgId, nullptr, "_received_gift_message"},
    {&DMGift::giftId, nullptr, "_received_gift_item"},
    {&DMGift::src, nullptr, "_received_gift_src"},
    {&DMGift::message, nullptr, "_received_gift_gift_message"},
    {&DMGift::name, nullptr, "_received_gift_gift_name"},
    {&DMGift::time, nullptr, "_received_gift_time"},
};

// Each reader of a gift gets its giver here, so student is set even when the source names nobody;
// its fields are then without a value.
std::shared_ptr<DMStudent> giver(const base::Value& userId, const base::Value& name,
                                 const base::Value& avatar) {
  auto student = base::make<DMStudent>();
  student->user_id = record_fields::textOf(userId);
  student->name = record_fields::textOf(name);
  student->avatar = record_fields::textOf(avatar);
  return student;
}

}  // namespace

// The giver and the items sit under "content", the gift count beside it. Items are told apart by
// "type", so their order does not matter; of two items of one kind the later wins, and a missing
// kind leaves its fields as they were.
void DMGift::convertFromServerDictionary(const base::Value& post) {
  student = giver(post.valueForKeyPath("content.publisher"), post.valueForKeyPath("content.name"),
                  post.valueForKeyPath("content.avatar"));
  if (auto items = post.valueForKeyPath("content.content").arrayRef()) {
    for (const auto& item : *items) {
      if (!item.isDictionary()) continue;
      const int kind = item["type"].intValue();
      if (kind == kTextItem) {
        message = record_fields::textOf(item["message"]);
      } else if (kind == kGoodsItem) {
        const base::Value goods = record_fields::decodeJson(item["object_data"]);
        giftId = record_fields::textOf(goods["id"]);
        src = record_fields::textOf(goods["src"]);
        name = record_fields::textOf(goods["name"]);
        attribute = goods["attribute"].intValue();
        type = goods["type"].intValue();
        time = record_fields::textOf(goods["time"]);
      }
    }
  }
  // The entry's key is the number as text: {"messageInfo": {"52": 3}} gives a giftCount of 3.
  giftCount = post["messageInfo"][base::format("%d", kGiftCountInfo)].intValue();
}

// Leaves the id, kind, attribute and time alone; generateGiftFromServerDic sets those itself.
void DMGift::setGiftWithObjceData(const base::Value& goods) {
  message = record_fields::textOf(goods["message"]);
  name = record_fields::textOf(goods["name"]);
  src = record_fields::textOf(goods["src"]);
}

std::shared_ptr<DMGift> DMGift::generateGiftFromServerDic(const base::Value& notice) {
  auto gift = base::make<DMGift>();
  // Id and time come from the notice itself, the words and goods details from its decoded
  // "object_data".
  gift->giftId = record_fields::textOf(notice["id"]);
  const base::Value goods = record_fields::decodeJson(notice["object_data"]);
  gift->setGiftWithObjceData(goods);
  gift->attribute = goods["attribute"].intValue();
  gift->type = goods["type"].intValue();
  gift->time = record_fields::textOf(notice["time"]);
  gift->student = giver(notice["user_id"], notice["user_name"], notice["avatar"]);
  return gift;
}

std::shared_ptr<DMGift> DMGift::generateGiftFromDic(const base::Value& row) {
  auto gift = base::make<DMGift>();
  record_fields::read<DMGift>(*gift, kRowColumns, &RecordField<DMGift>::column, row);
  gift->type = row["_received_gift_type"].intValue();
  gift->attribute = row["_received_gift_attribute"].intValue();
  if (gift->message.empty()) gift->message = kNoWords;
  gift->student = giver(row["_received_gift_publisher"], row["_received_gift_name"],
                        row["_received_gift_avatar"]);
  return gift;
}

base::Value DMGift::parserGifts(const base::Value& reply) {
  base::Value rows = base::Value::array();
  if (auto list = reply.valueForKeyPath("myspace.messages").arrayRef()) {
    for (const auto& message : *list) rows.append(parseSingleGift(message));
  }
  return rows;
}

base::Value DMGift::parseSingleGift(const base::Value& message) {
  if (!message.isDictionary()) return {};
  base::Value row = message.copy();
  // The post's own keys ("publisher", "name", "avatar", "content") become top-level keys.
  if (message["content"].isDictionary()) row.addEntriesFrom(message["content"]);
  // Read from the row, not from the message: after the merge above, "content" is the inner item
  // list. A message whose "content" already was a list works the same way.
  if (auto items = row["content"].arrayRef()) {
    for (const auto& item : *items) {
      if (!item.isDictionary()) continue;
      const int kind = item["type"].intValue();
      if (kind == kGoodsItem) {
        const base::Value goods = record_fields::decodeJson(item["object_data"]);
        // The goods id is taken from the item's own "item" here, whereas
        // convertFromServerDictionary takes "id" from the decoded goods.
        row.set("_received_gift_item", item["item"]);
        row.set("_received_gift_gift_name", goods["name"]);
        row.set("_received_gift_src", goods["src"]);
        row.set("_received_gift_type", goods["type"]);
        row.set("_received_gift_attribute", goods["attribute"]);
      } else if (kind == kTextItem) {
        row.set("_received_gift_gift_message", item["message"]);
      }
    }
  }
  return row;
}
