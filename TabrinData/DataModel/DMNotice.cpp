#include "TabrinData/DataModel/DMNotice.h"

#include "Platform/Base/Json.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DMNotice, UserInfo)

namespace {

// Every field of a notice: its column, where a server notice has it (a key of the notice
// itself, or of its object), and its member (text or integer). Fields without a server key
// here are derived in convertFromServerDictionary.
enum class From { Notice, Object, Derived };
struct Field {
  const char* column;
  From from;
  const char* serverKey;
  std::string DMNotice::*text;
  int DMNotice::*number;
};
const Field kFields[] = {
    {"_notice_user_id", From::Notice, "user_id", &DMNotice::user_id, nullptr},
    {"_notice_name", From::Notice, "user_name", &DMNotice::name, nullptr},
    {"_notice_avatar", From::Notice, "avatar", &DMNotice::avatar, nullptr},
    {"_notice_notice_id", From::Notice, "id", &DMNotice::notice_id, nullptr},
    {"_notice_enterprise_id", From::Notice, "enterprise_id", &DMNotice::enterprise_id, nullptr},
    {"_notice_time", From::Notice, "time", &DMNotice::time, nullptr},
    {"_notice_message", From::Object, "message", &DMNotice::message, nullptr},
    {"_notice_type", From::Notice, "type", nullptr, &DMNotice::type},
    {"_notice_read", From::Notice, "read", nullptr, &DMNotice::read},
    {"_notice_messageid", From::Derived, nullptr, &DMNotice::messageid, nullptr},
    {"_notice_message_obj_type", From::Object, "objType", nullptr, &DMNotice::message_obj_type},
    {"_notice_object_json", From::Derived, nullptr, &DMNotice::object_json, nullptr},
    {"_notice_commendation_count", From::Derived, nullptr, nullptr, &DMNotice::commendation_count},
    {"_notice_comment_count", From::Derived, nullptr, nullptr, &DMNotice::comment_count},
    {"_notice_share_count", From::Derived, nullptr, nullptr, &DMNotice::share_count},
    {"_notice_current_user_id", From::Derived, nullptr, &DMNotice::current_user_id, nullptr},
};

void setField(DMNotice& notice, const Field& field, const base::Value& value) {
  if (field.text) notice.*(field.text) = value.isPresent() ? value.stringValue() : std::string();
  if (field.number) notice.*(field.number) = value.intValue();
}

constexpr int kUnlistedNoticeType = 6;

}  // namespace

base::Value DMNotice::parseData(const base::Value& reply) {
  base::Value rows = base::Value::array();
  auto addRow = [&rows](const base::Value& dic) {
    auto notice = base::make<DMNotice>();
    notice->convertFromServerDictionary(dic);
    rows.append(notice->convertToDBDictionary());
  };
  if (auto notices = reply["notices"]["notices"].arrayRef()) {
    for (const auto& element : *notices) {
      if (element["type"].intValue() != kUnlistedNoticeType) addRow(element);
    }
  } else if (reply["object_data"].isPresent()) {
    addRow(reply);  // one pushed notice
  }
  return rows;
}

void DMNotice::convertFromServerDictionary(const base::Value& dic) {
  for (const Field& field : kFields) {
    if (field.from == From::Notice) setField(*this, field, dic[field.serverKey]);
  }
  // Kept whole as text; an object the server sent already parsed is written out.
  const base::Value objectData = dic["object_data"];
  const bool parsed = objectData.isDictionary() || objectData.isArray();
  object_json = parsed ? base::Json::write(objectData) : objectData.stringValue();
  const base::Value object = parsed ? objectData : base::Json::parse(object_json);
  for (const Field& field : kFields) {
    if (field.from == From::Object) setField(*this, field, object[field.serverKey]);
  }
  const base::Value messageId =
      object["message_id"].isPresent() ? object["message_id"] : object["id"];
  messageid = messageId.isPresent() ? messageId.stringValue() : std::string();
  const base::Value counts = object["realtimeInfo"];
  commendation_count = counts["commendation_count"].intValue();
  comment_count = counts["comment_count"].intValue();
  share_count = counts["share_count"].intValue();
  current_user_id = CampusSingleton::sharedInstance()->currentUserID();
}

void DMNotice::convertFromDBDictionary(const base::Value& row) {
  for (const Field& field : kFields) {
    const base::Value value = row[field.column];
    if (!value.isNil()) setField(*this, field, value);
  }
}

base::Value DMNotice::convertToDBDictionary() const {
  base::Value row = base::Value::dictionary();
  for (const Field& field : kFields) {
    if (field.number) {
      row.set(field.column, this->*(field.number));
    } else if (!(this->*(field.text)).empty()) {
      row.set(field.column, this->*(field.text));
    }
  }
  return row;
}
