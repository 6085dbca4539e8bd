#include "TabrinData/DataModel/DMSpace.h"

#include <cmath>
#include <cstdint>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Weibo/Models/ShareObject.h"

BASE_REGISTER_CLASS(DMSpace, base::Object)

namespace {

constexpr const char* kCampusSpaceClass = "DMCampusSpace";

// Sets a text under `key`; the empty text leaves the key out.
void setText(base::Value& dic, const char* key, const std::string& text) {
  if (!text.empty()) dic.set(key, base::Value(text));
}

// Rank of a file kind in the choice of the attachment that represents a post: lower wins.
int shareRank(int itemKind) {
  switch (itemKind) {
    case ContentInfo::kVideo: return 0;
    case ContentInfo::kPicture: return 1;
    case ContentInfo::kMusic: return 2;
    case ContentInfo::kVoice: return 3;
    default: return 100;
  }
}

}  // namespace

DMSpace::DMSpace() = default;
DMSpace::~DMSpace() = default;

std::shared_ptr<DMSpace> DMSpace::generateSpacewithContentArray(const base::Value& contentArray,
                                                                int messageType, int spaceType,
                                                                const std::string& owner) {
  const base::Class* cls = DMSpace::staticClass();
  if (spaceType == 0) {
    cls = DMPersonalSpace::staticClass();
  } else if (spaceType == 4) {
    if (const base::Class* campus = base::Class::named(kCampusSpaceClass)) cls = campus;
  }
  auto space = base::cast<DMSpace>(cls->createInstance());
  if (!space) space = base::make<DMSpace>();
  space->contentArray = contentArray;
  space->messageType = messageType;
  space->spaceType = spaceType;
  space->owner = owner;
  space->publisher = owner;
  space->messageId = base::Crypto::uuidString();
  return space;
}

std::shared_ptr<DMSpace> DMSpace::generateSpacewithCommentArray(const base::Value& commentArray,
                                                                const std::string& owner,
                                                                const std::string& messageId,
                                                                int messageType, int spaceType) {
  auto space = base::make<DMSpace>();
  space->commentArray = commentArray;
  space->owner = owner;
  space->messageId = messageId;
  space->messageType = messageType;
  space->spaceType = spaceType;
  return space;
}

base::Value DMSpace::generatePersonalSpaceDictionary(const std::shared_ptr<DMSpace>& space,
                                                     int status) {
  if (!space) return base::Value();
  base::Value row = base::Value::dictionary();
  setText(row, "_space_personal_message", space->messageId);
  setText(row, "_space_personal_owner", space->owner);
  setText(row, "_space_personal_publisher", space->publisher);
  row.set("_space_personal_isShared", base::Value(false));
  row.set("_space_personal_status", base::Value(status));
  row.set("_space_personal_comment_count", base::Value(0));
  row.set("_space_personal_commendation_count", base::Value(0));
  row.set("_space_personal_share_count", base::Value(0));
  const auto milliseconds = static_cast<long long>(std::floor(base::Clock::now())) * 1000;
  const std::string stamp = base::format("%lld", milliseconds);
  row.set("_space_personal_time", base::Value(stamp));
  row.set("_space_personal_update", base::Value(stamp));
  row.set("_space_personal_month",
          base::Value(base::DateFormatter::cached("yyyy-MM")->stringFromDate(base::Clock::now())));
  row.set("_space_personal_message_type", base::Value(space->messageType));
  row.set("_space_personal_space_type", base::Value(space->spaceType));

  base::Value files = base::Value::array();
  base::Value emoji = base::Value::array();
  if (auto items = space->contentArray.arrayRef()) {
    for (const auto& element : items->items()) {
      auto item = element.objectAs<ContentInfo>();
      if (!item) continue;
      switch (item->contentKind()) {
        case ContentInfo::kText:
          row.set("_space_personal_content", item->contentMessage.empty()
                                                 ? base::Value()
                                                 : base::Value(item->contentMessage));
          break;
        case ContentInfo::kFile:
          files.append(ContentInfo::generateContentFileDic(*item));
          break;
        case ContentInfo::kSpecialEmo:
          emoji.append(ContentInfo::parseContentEmo(item->object_data));
          break;
        case ContentInfo::kLetterPaper:
          row.set("_space_personal_conteType",
                  base::Value(base::format("%d", ContentInfo::kLetterPaper)));
          break;
        default:
          break;
      }
    }
  }
  row.set("_space_personal_special_emo", base::Value(base::Json::write(emoji)));
  row.set("_space_personal_attachment", base::Value(base::Json::write(files)));
  return row;
}

base::Value DMSpace::messageInfoForType(int type) const {
  return messageInfoForType(type, base::Value());
}

base::Value DMSpace::messageInfoForType(int type, const base::Value& defaultValue) const {
  base::Value value = messageInfo[base::format("%d", type)];
  return value.isNil() ? defaultValue : value;
}

std::string DMSpace::content() const { return std::string(); }
std::string DMSpace::time() const { return std::string(); }

base::Value DMSpace::generateSpaceMessageData(const std::string& shareText,
                                              const base::Value& idList) const {
  base::Value items = base::Value::array();
  base::Value text = base::Value::dictionary();
  setText(text, "message", content());
  text.set("type", base::Value(ContentInfo::kText));
  items.append(text);
  if (!shareText.empty()) {
    items.append(base::Value::dictionary(
        {{"message", base::Value(shareText)}, {"type", base::Value(ContentInfo::kShareMessage)}}));
  }
  if (idList.isArray()) {
    base::Value mention = base::Value::dictionary(
        {{"type", base::Value(ContentInfo::kAtUsers)},
         {"item", base::Value(CampusSingleton::sharedInstance()->currentUserID())}});
    mention.set("object_data",
                base::Value(base::Json::write(base::Value::dictionary({{"ids", idList}}))));
    items.append(mention);
  }
  base::Value body = base::Value::dictionary();
  setText(body, "message", messageId);
  base::Value inner = base::Value::dictionary({{"content", items}});
  setText(inner, "time", time());
  body.set("content", inner);
  body.set("delete", base::Value("false"));
  body.set("enterprise_id", base::Value(1));
  body.set("comments", base::Value::array());
  return body;
}

void DMSpace::shareToPersonalSpace() const {
  std::string url = ApiURL::user("/myspace/share/%@", {messageId});
  Global::sendMessage(kShareToPersonalSpaceMessage,
                      base::Value::array({base::Value(url),
                                          generateSpaceMessageData(std::string(), base::Value())}));
}

void DMSpace::shareToCampusSpace() const {
  std::string url = ApiURL::user("/campus/myspace/share/%@/%@",
                                 {messageId, record_fields::currentSchoolGroupId()});
  Global::sendMessage(kShareToCampusSpaceMessage,
                      base::Value::array({base::Value(url),
                                          generateSpaceMessageData(std::string(), base::Value())}));
}

std::shared_ptr<ShareObject> DMSpace::shareObject() const {
  auto share = base::make<ShareObject>();
  share->shareMessageType = messageType;
  share->shareText = CampusSingleton::getNetStringBySplitAt(content());
  share->shareMessageID = messageId;
  share->attachment = presentationShareAttachment();
  return share;
}

std::shared_ptr<ContentInfo> DMSpace::presentationShareAttachment() const {
  std::shared_ptr<ContentInfo> best;
  int bestRank = shareRank(0);
  if (auto items = contentArray.arrayRef()) {
    for (const auto& element : items->items()) {
      auto item = element.objectAs<ContentInfo>();
      if (!item) continue;
      const int rank = shareRank(base::Value(item->itemType).intValue());
      if (rank < bestRank) {
        bestRank = rank;
        best = item;
      }
    }
  }
  return best;
}

std::shared_ptr<DMSpace> DMSpace::copy() const {
  auto target = base::cast<DMSpace>(getClass()->createInstance());
  if (!target) return nullptr;
  copyFieldsTo(*target);
  return target;
}

void DMSpace::copyFieldsTo(DMSpace& target) const {
  target.owner = owner;
  target.publisher = publisher;
  target.messageId = messageId;
  target.contentArray = contentArray;
  target.commentArray = commentArray;
  target.messageType = messageType;
  target.spaceType = spaceType;
  target.shareSpaceFlag = shareSpaceFlag;
  target.emoArray = emoArray;
  target.messageInfo = messageInfo;
  target.extendInfo = extendInfo;
  target.spaceContentType = spaceContentType;
}
