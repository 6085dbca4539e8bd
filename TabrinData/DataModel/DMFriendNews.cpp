#include "TabrinData/DataModel/DMFriendNews.h"

#include <initializer_list>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(DMFriendNews, base::Object)

namespace {

const RecordField<DMFriendNews> kTextColumns[] = {
    {&DMFriendNews::avatar, nullptr, "_friend_news_avatar"},
    {&DMFriendNews::updateTime, nullptr, "_friend_news_update"},
    {&DMFriendNews::time, nullptr, "_friend_news_time"},
    {&DMFriendNews::name, nullptr, "_friend_news_name"},
    {&DMFriendNews::publisher, nullptr, "_friend_news_publisher"},
    {&DMFriendNews::owner, nullptr, "_friend_news_owner"},
};
const std::pair<int DMFriendNews::*, const char*> kNumberColumns[] = {
    {&DMFriendNews::type, "_friend_news_message_type"},
    {&DMFriendNews::commentCount, "_friend_news_comment_count"},
    {&DMFriendNews::shareCount, "_friend_news_share_count"},
    {&DMFriendNews::commentdationCount, "_friend_news_commendation_count"},
};

bool isOneOf(int value, std::initializer_list<int> values) {
  for (int v : values) {
    if (v == value) return true;
  }
  return false;
}

// True when the post's content list carries a share item.
bool carriesShare(const base::Value& post) {
  if (auto items = SpaceRows::serverItems(post).arrayRef()) {
    for (const base::Value& item : items->items()) {
      if (item["type"].intValue() == ContentInfo::kShareMarker) return true;
    }
  }
  return false;
}

// The gift of a gift item: its goods item (kind 24), with the text said before it.
std::shared_ptr<DMGift> giftOf(const base::Value& post) {
  std::string words;
  if (auto items = SpaceRows::serverItems(post).arrayRef()) {
    for (const base::Value& item : items->items()) {
      const int kind = item["type"].intValue();
      if (kind == ContentInfo::kText) {
        words = record_fields::textOf(item["message"]);
      } else if (kind == ContentInfo::kSpecialEmo) {
        auto gift = DMGift::generateGiftFromServerDic(item);
        if (gift) gift->message = words;
        return gift;
      }
    }
  }
  return nullptr;
}

template <class T>
base::Value serverRecord(const base::Value& dic) {
  auto record = base::make<T>();
  record->convertFromServerDictionary(dic);
  return base::Value(record);
}

}  // namespace

DMFriendNews::DMFriendNews() = default;
DMFriendNews::~DMFriendNews() = default;

base::Value DMFriendNews::parserFriendNews(const base::Value& reply) {
  return SpaceRows::parseMessages(reply, &DMFriendNews::parserSingleFriendNews);
}

base::Value DMFriendNews::parserSingleFriendNews(const base::Value& message) {
  if (!message.isDictionary() || SpaceRows::isDeleted(message)) return {};
  const int spaceType = message["space_type"].intValue();
  const int messageType = message["message_type"].intValue();
  const std::string userId = CampusSingleton::sharedInstance()->currentUserID();

  // Duels and hand-holding posts keep the whole message (with its counters) as their object.
  if (spaceType == 0 && isOneOf(messageType, {13, 4000, 4001})) {
    base::Value row = SpaceRows::overlay(message, {"realtimeInfo"});
    row.set("_friend_news_userId", userId);
    if (row["content"].isPresent() && row["publisher"].isPresent())
      row.set("_friend_news_publisher", row["publisher"]);
    row.set("object_data", base::Json::write(row));
    return row;
  }

  // The content's own entries (its item list, time, publisher, name, avatar) win.
  base::Value row = SpaceRows::overlay(message, {"realtimeInfo", "content"});
  row.set("_friend_news_userId", userId);
  if (SpaceRows::isDeleted(row)) return {};

  switch (spaceType) {
    case 0:
    case 4:
      switch (messageType) {
        case 0:
          if (spaceType == 4) row.set("message_type", "1");
          break;
        case 8:
          row.set("message_type", "8");
          break;
        case 14:
        case 1000:
        case 1603:
          break;
        default:
          TLOG_DEBUG("get unkonwn space type");
          return {};
      }
      row.set("object_data", base::Json::write(message));
      return row;
    case 6:
      if (!isOneOf(messageType, {512, 513, 514})) {
        TLOG_DEBUG("get unkonwn friend refresh type");
        return {};
      }
      if (auto items = row["content"].arrayRef(); items && items->count() > 0) {
        const base::Value objectData = items->lastObject()["object_data"];
        if (objectData.isPresent()) row.set("object_data", objectData);
      }
      return row;
    default:
      return {};
  }
}

void DMFriendNews::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMFriendNews>(*this, kTextColumns, &RecordField<DMFriendNews>::column, row);
  for (const auto& [member, column] : kNumberColumns) this->*member = row[column].intValue();
  objectData_ = base::Value();
  objectSource_ = row["_friend_news_object_data"];
  objectMade_ = false;
  objectKind_ = type;
  if (!isOneOf(type, {0, 14, 1000, 1, 1603})) return;
  // Whether the post carries a share item decides the type now; the decoded object waits.
  objectSource_ = record_fields::decodeJson(objectSource_);
  if (carriesShare(objectSource_)) type = isOneOf(type, {1, 1603}) ? kSharedToCampusSpace : kSharedToPersonalSpace;
}

const base::Value& DMFriendNews::objectData() const {
  if (!objectMade_) makeObjectData();
  return objectData_;
}

void DMFriendNews::setObjectData(base::Value value) {
  objectData_ = std::move(value);
  objectSource_ = base::Value();
  objectMade_ = true;
}

void DMFriendNews::makeObjectData() const {
  objectMade_ = true;
  const base::Value object = record_fields::decodeJson(objectSource_);
  objectSource_ = base::Value();
  switch (objectKind_) {
    case 4000:
    case 4001:
      objectData_ = serverRecord<DMPKSpace>(object);
      break;
    case 512:
      for (const char* key : {"sub_uri", "uri"}) {
        const base::Value address = object[key];
        if (address.isString() && !address.stringValue().empty()) {
          objectData_ = address;
          break;
        }
      }
      break;
    case 513: {
      auto group = base::make<DMGroup>();
      group->convertFromServerDictionary(object);
      if (group->manager) {
        group->manager->avatar = avatar;
        group->manager->user_id = publisher;
        group->manager->name = name;
      }
      objectData_ = base::Value(group);
      break;
    }
    case 514:
      objectData_ = serverRecord<DMActivity>(object);
      break;
    case 8:
      objectData_ = base::Value(giftOf(object));
      break;
    case 13:
      objectData_ = serverRecord<DMBreakSpace>(object);
      break;
    case 0:
    case 14:
    case 1000:
      objectData_ = serverRecord<DMPersonalSpace>(object);
      break;
    case 1:
    case 1603:
      objectData_ = serverRecord<DMCampusSpace>(object);
      break;
    default:
      break;
  }
}

std::string DMFriendNews::displayName() const {
  return record_fields::displayName(publisher, name);
}
