/*
 * Maps two kinds of database row, a personal message joined with its friend row and a group chat
 * record, onto the same descriptor fields. Both paths take the unread count from the caller, parse
 * the emoji list and keep a single attachment; they differ in how the preview is chosen and in
 * whose name and picture are shown.
 */
#include "UI/PersonalMessage/Models/RecordDescriptor.h"

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(RecordDescriptor, base::Object)

namespace {

// A message may carry several attachments but the row shows one, the last of the parsed list; null
// when there are none.
std::shared_ptr<ContentInfo> lastAttachment(const std::string& attachment) {
  const auto items = ContentInfo::parseAttachment(attachment);
  return items.empty() ? nullptr : items.back();
}

// Whether the extra contents (a JSON array text) hold a shared link.
bool holdsSharedLink(const std::string& extraContents) {
  if (extraContents.empty()) return false;
  const base::Value items = base::Json::parse(extraContents);
  bool found = false;
  items.forEachItem([&](const base::Value& item) {
    if (item.isDictionary() && item["type"].intValue() == ContentInfo::kSharedLinkPM) found = true;
  });
  return found;
}

}  // namespace

std::shared_ptr<RecordDescriptor> RecordDescriptor::descriptorFromPM(const base::Value& row, int count) {
  auto d = base::make<RecordDescriptor>();
  d->recordID = row["_friends_friend"].stringValue();
  d->emoArray = DMEmo::generateDMemoArray(row["_personal_messages_special_emo"].stringValue());
  d->count = count;
  d->isUser = true;
  // The order decides the preview: a shared link wins over the content type, and a file wins over
  // text. Just one of text and attachment is filled here.
  if (holdsSharedLink(row["_personal_messages_extra_contents"].stringValue())) {
    d->text = kSharedLinkText;
  } else if (row["_personal_messages_content_type"].intValue() == ContentInfo::kFile) {
    d->attachment = lastAttachment(row["_personal_messages_attachment"].stringValue());
  } else {
    d->text = row["_personal_messages_text"].stringValue();
  }
  // An alias the user gave the friend wins over the friend's own name.
  const std::string name =
      CampusSingleton::displayNameWithUserID(row["_friends_friend"], row["_friends_name"]);
  d->user = UserInfo::userInfoWithUserID(row["_personal_messages_other"].stringValue(), name,
                                         row["_friends_avatar"].stringValue());
  d->time = row["_personal_messages_time"].stringValue();
  return d;
}

std::shared_ptr<RecordDescriptor> RecordDescriptor::descriptorFromGroupChatRecord(const base::Value& row,
                                                                                  int count) {
  auto d = base::make<RecordDescriptor>();
  d->recordID = row["_groups_id"].stringValue();
  d->emoArray = DMEmo::generateDMemoArray(row["_groups_chat_special_emo"].stringValue());
  d->count = count;
  d->text = row["_groups_chat_text"].stringValue();
  // Unlike a personal message, a group record fills text and attachment side by side, without
  // looking at a content type.
  d->attachment = lastAttachment(row["_groups_chat_attachment"].stringValue());
  d->time = row["_groups_chat_time"].stringValue();
  // A group has no user id to give, so the id is empty and the group's own id travels in recordID.
  d->user = UserInfo::userInfoWithUserID("", row["_groups_name"].stringValue(),
                                         row["_groups_logo"].stringValue());
  d->isUser = false;
  d->defaultAvatar = kGroupDefaultAvatar;
  return d;
}
