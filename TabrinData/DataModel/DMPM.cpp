#include "TabrinData/DataModel/DMPM.h"

#include <iterator>

#include "TabrinFoundation/Database/TFResultSet.h"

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

constexpr const char* kRecommTypeColumn = "_personal_messages_recomm_type";
constexpr std::size_t kColumnCount = std::size(kColumns);

}  // namespace

// `read(i)` is the value of kColumns[i], or of the recommendation type for i == kColumnCount.
template <class Read>
void DMPM::fill(const Read& read) {
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    base::Value value = read(i);
    this->*(kColumns[i].member) = value.isPresent() ? std::move(value).stringValue() : std::string();
  }
  recommType = read(kColumnCount).intValue();
  sharePM = false;
  if (auto extras = base::Json::parse(extraContents).arrayRef()) {
    for (const auto& item : *extras) {
      if (item["type"].intValue() == ContentInfo::kSharedLinkPM) sharePM = true;
    }
  }
}

void DMPM::convertFromDBDic(const base::Value& row) {
  fill([&row](std::size_t i) { return row[i < kColumnCount ? kColumns[i].name : kRecommTypeColumn]; });
}

DMPM::ColumnPositions DMPM::columnPositionsIn(const TFResultSet& statement) {
  ColumnPositions positions(kColumnCount + 1, -1);
  const int count = statement.columnCount();
  for (int at = 0; at < count; ++at) {
    const std::string name = statement.columnName(at);
    for (std::size_t i = 0; i <= kColumnCount; ++i) {
      if (positions[i] < 0 && name == (i < kColumnCount ? kColumns[i].name : kRecommTypeColumn)) positions[i] = at;
    }
  }
  return positions;
}

void DMPM::convertFromColumns(const TFResultSet& row, const ColumnPositions& positions) {
  fill([&](std::size_t i) { return row.objectForColumn(positions[i]); });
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
