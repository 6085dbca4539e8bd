#include "TabrinData/DataModel/DMPKSpace.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(DMPKSpace, DMPersonalSpace)

namespace {

constexpr int kDuelOwnerItem = 25;
constexpr int kSkippedMessageType = 1000;

using record_fields::textOf;

// A list of content items as a record holds it: nil when there is none.
base::Value contentList(const ContentInfo::List& items) {
  if (items.empty()) return base::Value();
  base::Value list = base::Value::array();
  for (const auto& item : items) list.append(base::Value(item));
  return list;
}

// One item per content dictionary of `dictionaries`, in order.
ContentInfo::List contentItems(const base::Value& dictionaries) {
  ContentInfo::List items;
  if (auto list = dictionaries.arrayRef()) {
    for (const auto& dic : *list) {
      auto item = base::make<ContentInfo>();
      item->convertFromDic(dic);
      items.push_back(std::move(item));
    }
  }
  return items;
}

base::Value emoList(const std::vector<std::shared_ptr<DMEmo>>& emos) {
  base::Value list = base::Value::array();
  for (const auto& emo : emos) list.append(base::Value(emo));
  return list;
}

base::Value parseJsonText(const base::Value& text) {
  return text.isPresent() ? base::Json::parse(textOf(text)) : base::Value();
}

}  // namespace

DMPKSpace::DMPKSpace() = default;
DMPKSpace::~DMPKSpace() = default;

bool DMPKSpace::isOwnerPKSpace() const { return !owner.empty() && owner == pk_owner; }

// --- server JSON ---

void DMPKSpace::convertFromServerDictionary(const base::Value& dic) {
  pk_owner = readServerPost(dic);
  applyVotes(dic["userVoteInfo"]);
}

std::string DMPKSpace::readServerPost(const base::Value& dic) {
  const base::Value post = dic["content"];
  spaceType = 0;
  messageType = dic["message_type"].intValue();
  messageId = textOf(dic["message"]);
  publisher = textOf(post["publisher"]);
  name = textOf(post["name"]);
  avatar = textOf(post["avatar"]);
  setTime(textOf(post["time"]));
  update = textOf(post["update"]);
  isHome = post["home"].boolValue();
  owner = textOf(dic["owner"]);
  messageInfo = base::Value::dictionary();
  if (dic["messageInfo"].isDictionary()) messageInfo.addEntriesFrom(dic["messageInfo"]);
  pk_status = messageInfoForType(1).intValue();

  const base::Value items = post["content"];
  std::string entryOwner = owner;
  if (auto list = items.arrayRef()) {
    for (const auto& item : *list) {
      if (item["type"].intValue() == kDuelOwnerItem) {
        entryOwner = textOf(item["item"]);
        break;
      }
    }
  }

  // The items of both entries, told apart by their author (texts) or uploader (files).
  std::string ownerText, otherText;
  ContentInfo::List ownerFiles, otherFiles;
  base::Value emos = base::Value::array();
  if (auto list = items.arrayRef()) {
    for (const auto& item : *list) {
      switch (item["type"].intValue()) {
        case ContentInfo::kText:
          (textOf(item["item"]) == entryOwner ? ownerText : otherText) = textOf(item["message"]);
          break;
        case ContentInfo::kFile: {
          const base::Value file = ContentInfo::parseContentFile(textOf(item["object_data"]));
          auto content = base::make<ContentInfo>();
          content->convertFromDic(file);
          (textOf(file["user_id"]) == entryOwner ? ownerFiles : otherFiles).push_back(content);
          break;
        }
        case ContentInfo::kShareMarker:
          isShared = true;
          break;
        case ContentInfo::kSpecialEmo:
          emos.append(base::Value(DMEmo::initFromDic(
              ContentInfo::parseContentEmo(textOf(item["object_data"])))));
          break;
        default:
          break;
      }
    }
  }
  setContent(ownerText);
  challenger_message = otherText;
  contentArray = contentList(ownerFiles);
  challenger_contentArray = contentList(otherFiles);
  emoArray = emos;

  if (auto users = dic["otherUsers"].arrayRef()) {
    for (const auto& user : *users) {
      if (textOf(user["id"]) == owner) continue;
      otherUser = base::make<UserInfo>();
      otherUser->convertFromDictionary(user);
      break;
    }
  }

  const base::Value counters = dic["realtimeInfo"];
  if (counters.isPresent()) {
    commendationCount = counters["commendation_count"].intValue();
    commentCount = counters["comment_count"].intValue();
    shareCount = counters["share_count"].intValue();
  } else {
    commentCount = post["count"].intValue();
  }
  refreshLiveCounters();
  return entryOwner;
}

// --- rows ---

void DMPKSpace::convertFromPKAreaDBDic(const base::Value& row) {
  readDuelRow(row, readAreaRow(row, "_pk_area_", false), "_pk_area_");
}

void DMPKSpace::convertFromSpaceDBDic(const base::Value& row) {
  DMPersonalSpace::convertFromSpaceDBDic(row, 0);
  readDuelRow(row, parseJsonText(row["_space_personal_extend_info"]), "_space_personal_");
}

void DMPKSpace::readDuelRow(const base::Value& row, const base::Value& extension,
                            const std::string& prefix) {
  pk_status = messageInfoForType(1).intValue();
  challenger_message = textOf(extension["challenger_message"]);
  pk_owner = textOf(extension["pk_owner"]);
  readOtherUser(extension);
  applyVotes(extension["userVoteInfo"]);
  readChallengerFiles(extension);
  readCounters(row, prefix);
}

base::Value DMPKSpace::readAreaRow(const base::Value& row, const std::string& prefix,
                                   bool splitMentions) {
  auto column = [&](const char* field) { return row[prefix + field]; };
  owner = textOf(column("owner"));
  messageId = textOf(column("message"));
  name = textOf(column("name"));
  avatar = textOf(column("avatar"));
  emoArray = emoList(DMEmo::generateDMemoArray(textOf(column("special_emo"))));
  messageType = column("message_type").intValue();
  if (column("attachment").isPresent()) {
    contentArray = contentList(ContentInfo::parseAttachment(textOf(column("attachment"))));
  }
  status = textOf(column("status"));
  const std::string text = textOf(column("content"));
  setContent(splitMentions ? CampusSingleton::getNetStringBySplitAt(text) : text);
  setTime(textOf(column("time")));
  update = textOf(column("update"));
  month = textOf(column("month"));
  isShared = column("isShared").boolValue();
  isHome = column("home").boolValue();
  if (column("messageInfo").isPresent()) messageInfo = parseJsonText(column("messageInfo"));
  return parseJsonText(column("extend_info"));
}

base::Value DMPKSpace::readOtherUser(const base::Value& extension) {
  const base::Value user = extension["otherUser"];
  if (user.isPresent()) {
    otherUser = base::make<UserInfo>();
    otherUser->convertFromDictionary(user);
  }
  return user;
}

void DMPKSpace::readChallengerFiles(const base::Value& extension) {
  const base::Value files = extension["challenger_contentArray"];
  if (files.isArray() && files.count() > 0) challenger_contentArray = contentList(contentItems(files));
}

void DMPKSpace::applyVotes(const base::Value& userVoteInfo) {
  if (!userVoteInfo.isDictionary() || !otherUser) return;
  const std::string challenger = isOwnerPKSpace() ? otherUser->user_id : owner;
  owner_votes = userVoteInfo[pk_owner].intValue();
  challenger_votes = userVoteInfo[challenger].intValue();
}

void DMPKSpace::readCounters(const base::Value& row, const std::string& prefix) {
  commendationCount = row[prefix + "commendation_count"].intValue();
  commentCount = row[prefix + "comment_count"].intValue();
  shareCount = row[prefix + "share_count"].intValue();
  refreshLiveCounters();
}

void DMPKSpace::refreshLiveCounters() {
  if (!realtimeInfo()) setRealtimeInfo(base::make<RealTimeInfo>());
  const auto& info = realtimeInfo();
  info->comment_count = base::format("%d", commentCount);
  info->commendation_count = base::format("%d", commendationCount);
  info->share_count = base::format("%d", shareCount);
}

// --- the duel list ---

base::Value DMPKSpace::parsePKAreaData(const base::Value& reply) {
  return parseAreaData(
      reply, [](int type) { return type == kDuelMessageType || type == kHandHoldingMessageType; },
      &DMPersonalSpace::parsePKSpace);
}

base::Value DMPKSpace::parseAreaData(const base::Value& reply, bool (*accepts)(int),
                                     base::Value (*parser)(const base::Value&)) {
  auto infos = reply.valueForKeyPath("area.infos").arrayRef();
  if (!infos || infos->empty()) return base::Value();
  base::Value rows = base::Value::array();
  for (const auto& entry : *infos) {
    const int type = entry["message_type"].intValue();
    if (entry["delete"].boolValue() || type == kSkippedMessageType || !accepts(type)) continue;
    rows.append(parser(entry));  // a nil row is not added
  }
  return rows;
}
