#include "TabrinData/DataModel/DMPM.h"

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(DMPM, base::Object)

namespace {

struct Column {
  const char* name;
  std::string DMPM::*member;
  bool written;  // written back by convertToDBDic
};
const Column kColumns[] = {
    {"_personal_messages_message", &DMPM::messageId, true},
    {"_personal_messages_message_type", &DMPM::messageType, true},
    {"_personal_messages_content_type", &DMPM::contentType, true},
    {"_personal_messages_text", &DMPM::text, true},
    {"_personal_messages_delete", &DMPM::messageDelete, true},
    {"_personal_messages_dir", &DMPM::dir, true},
    {"_personal_messages_other", &DMPM::other, true},
    {"_personal_messages_read", &DMPM::read, true},
    {"_personal_messages_attachment", &DMPM::attachment, true},
    {"_personal_messages_time", &DMPM::time, true},
    {"_personal_messages_status", &DMPM::status, true},
    {"_personal_messages_special_emo", &DMPM::specialEmo, true},
    {"_personal_messages_mobile", &DMPM::mobile, true},
    {"_personal_messages_name", &DMPM::name, false},
    {"_personal_messages_avatar", &DMPM::avatar, false},
    {"_personal_messages_recomm_name", &DMPM::recommName, false},
    {"_personal_messages_recomm_avatar", &DMPM::recommAvatar, false},
    {"_personal_messages_extra_contents", &DMPM::extraContents, false},
};

}  // namespace

void DMPM::convertFromDBDic(const base::Value& row) {
  for (const Column& column : kColumns) {
    base::Value value = row[column.name];
    this->*(column.member) = value.isPresent() ? std::move(value).stringValue() : std::string();
  }
  recommType = row["_personal_messages_recomm_type"].intValue();
  sharePM = false;
  if (auto extras = base::Json::parse(extraContents).arrayRef()) {
    for (const auto& item : *extras) {
      if (item["type"].intValue() == ContentInfo::kSharedLinkPM) sharePM = true;
    }
  }
}

base::Value DMPM::convertToDBDic() const {
  base::Value row = base::Value::dictionary();
  for (const Column& column : kColumns) {
    const std::string& text = this->*(column.member);
    if (column.written && !text.empty()) row.set(column.name, text);
  }
  return row;
}

void DMPM::convertFromServerDictionary(const base::Value&) {}

std::shared_ptr<UserInfo> DMPM::otherUserInfo() const {
  return UserInfo::userInfoWithUserID(other, name, avatar);
}
