#include "TabrinData/DataModel/DMNotice.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/ReplyTree.h"
#include "TabrinFoundation/Database/RowList.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DMNotice, UserInfo)

namespace {

// Every field of a notice: its column, where a server notice has it (a key of the notice
// itself, or of its object), and its member (text or integer). Fields without a server key
// here are derived in convertFromServerDictionary.
enum class From { Notice, Object, Derived };
struct NoticeField {
  const char* column;
  From from;
  const char* serverKey;
  std::string DMNotice::*text;
  int DMNotice::*number;
};
const NoticeField kNoticeFields[] = {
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

void setField(DMNotice& notice, const NoticeField& field, const base::Value& value) {
  if (field.text) notice.*(field.text) = value.isPresent() ? value.stringValue() : std::string();
  if (field.number) notice.*(field.number) = value.intValue();
}

constexpr int kUnlistedNoticeType = 6;

// Calls `row` with the record of each notice of a list reply {"notices": {"notices": [...]}}
// (class 6 dropped) or of one pushed notice, in server order.
template <class F>
void forEachNotice(const base::Value& reply, F&& row) {
  auto convert = [&row](const base::Value& dic) {
    auto notice = base::make<DMNotice>();
    notice->convertFromServerDictionary(dic);
    row(*notice);
  };
  const base::Value list = reply["notices"]["notices"];
  if (list.isArray()) {
    // Visited in place: a reply's list is not turned into a mutable array just to be read.
    list.forEachItem([&convert](const base::Value& element) {
      if (element["type"].intValue() != kUnlistedNoticeType) convert(element);
    });
  } else if (reply["object_data"].isPresent()) {
    convert(reply);  // one pushed notice
  }
}

std::vector<std::string> rowColumns() {
  std::vector<std::string> columns;
  for (const NoticeField& field : kNoticeFields) columns.emplace_back(field.column);
  return columns;
}

}  // namespace

base::Value DMNotice::parseData(const base::Value& reply) {
  base::Value rows = base::Value::array();
  forEachNotice(reply, [&rows](const DMNotice& notice) { rows.append(notice.convertToDBDictionary()); });
  return rows;
}

RowList DMNotice::parseRows(const base::Value& reply) {
  RowList rows(rowColumns());
  const base::Value list = reply["notices"]["notices"];
  rows.reserve(list.isArray() ? list.count() : 1);
  forEachNotice(reply, [&rows](const DMNotice& notice) { notice.appendRow(rows); });
  return rows;
}

RowStream DMNotice::streamRows(const base::Value& reply) {
  // Shorter lists are made into rows at once; a stream pays off only where rows would pile up.
  constexpr std::uint32_t kStreamAbove = 256;
  const auto list = base::ReplyTree::ParsedList::of(reply["notices"]["notices"]);
  if (!list.valid() || list.count() <= kStreamAbove) return {};
  bool listed = false;
  for (std::uint32_t i = 0; i < list.count() && !listed; ++i) {
    listed = list.member(i, "type").intValue() != kUnlistedNoticeType;
  }
  if (!listed) return {};  // no row at all: a save of nothing
  RowStream stream;
  stream.columns = rowColumns();
  stream.items = list.count();
  stream.fill = [list, user = CampusSingleton::sharedInstance()->currentUserID()](
                    RowList& rows, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const auto at = static_cast<std::uint32_t>(i);
      if (list.member(at, "type").intValue() == kUnlistedNoticeType) continue;
      auto notice = base::make<DMNotice>();
      notice->convertFromServerDictionary(list.element(at), user);
      notice->appendRow(rows);
    }
  };
  return stream;
}

void DMNotice::convertFromServerDictionary(const base::Value& dic) {
  convertFromServerDictionary(dic, CampusSingleton::sharedInstance()->currentUserID());
}

void DMNotice::convertFromServerDictionary(const base::Value& dic, const std::string& userId) {
  for (const NoticeField& field : kNoticeFields) {
    if (field.from == From::Notice) setField(*this, field, dic[field.serverKey]);
  }
  // Kept whole as text; an object the server sent already parsed is written out.
  const base::Value objectData = dic["object_data"];
  const bool parsed = objectData.isDictionary() || objectData.isArray();
  object_json = parsed ? base::Json::write(objectData) : objectData.stringValue();
  const base::Value object = parsed ? objectData : base::Json::parse(object_json);
  for (const NoticeField& field : kNoticeFields) {
    if (field.from == From::Object) setField(*this, field, object[field.serverKey]);
  }
  const base::Value messageId =
      object["message_id"].isPresent() ? object["message_id"] : object["id"];
  messageid = messageId.isPresent() ? messageId.stringValue() : std::string();
  const base::Value counts = object["realtimeInfo"];
  commendation_count = counts["commendation_count"].intValue();
  comment_count = counts["comment_count"].intValue();
  share_count = counts["share_count"].intValue();
  current_user_id = userId;
}

void DMNotice::convertFromDBDictionary(const base::Value& row) {
  for (const NoticeField& field : kNoticeFields) {
    const base::Value value = row[field.column];
    if (!value.isNil()) setField(*this, field, value);
  }
}

void DMNotice::appendRow(RowList& rows) const {
  for (const NoticeField& field : kNoticeFields) {
    if (field.number) {
      rows.addInteger(this->*(field.number));
    } else if (!(this->*(field.text)).empty()) {
      rows.addText(this->*(field.text));
    } else {
      rows.addNull();
    }
  }
}

base::Value DMNotice::convertToDBDictionary() const {
  base::Value row = base::Value::dictionary();
  for (const NoticeField& field : kNoticeFields) {
    if (field.number) {
      row.set(field.column, this->*(field.number));
    } else if (!(this->*(field.text)).empty()) {
      row.set(field.column, this->*(field.text));
    }
  }
  return row;
}
