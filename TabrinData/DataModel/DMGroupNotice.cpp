/*
 * Turns group notice replies into rows and rows back into records. parserSingleNotice lifts the
 * group's details out of the notice's JSON "object_data" into columns, and convertFromDBDic reads
 * such columns later. The record also keeps the object data as text, which objectData decodes for
 * the lookups built on it.
 */
#include "TabrinData/DataModel/DMGroupNotice.h"

#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

// message and announcement are both filled from "_group_notice_message". The numbers and the read
// flag are not text and are read in convertFromDBDic.
const RecordField<DMGroupNotice> kTextColumns[] = {
    {&DMGroupNotice::noticeId, nullptr, "_group_notice_id"},
    {&DMGroupNotice::userId, nullptr, "_group_notice_user_id"},
    {&DMGroupNotice::name, nullptr, "_group_notice_user_name"},
    {&DMGroupNotice::avatar, nullptr, "_group_notice_avatar"},
    {&DMGroupNotice::time, nullptr, "_group_notice_time"},
    {&DMGroupNotice::message, nullptr, "_group_notice_message"},
    {&DMGroupNotice::logo, nullptr, "_group_notice_logo"},
    {&DMGroupNotice::groupName, nullptr, "_group_notice_name"},
    {&DMGroupNotice::groupId, nullptr, "_group_notice_group_id"},
    {&DMGroupNotice::groupOldName, nullptr, "_group_notice_old_name"},
    {&DMGroupNotice::announcement, nullptr, "_group_notice_message"},
    {&DMGroupNotice::object_dataStr, nullptr, "_group_notice_object_data"},
};

// Columns filled from the notice's object data; a missing entry leaves the column to the
// notice's own bare key.
const std::pair<const char*, const char*> kObjectColumns[] = {
    {"_group_notice_name", "name"},
    {"_group_notice_logo", "logo"},
    {"_group_notice_message", "messages"},
    {"_group_notice_objType", "objType"},
    {"_group_notice_old_name", "old_name"},
};

}  // namespace

base::Value DMGroupNotice::parserGroupNotices(const base::Value& reply) {
  base::Value rows = base::Value::array();
  if (auto list = reply.valueForKeyPath("notices.notices").arrayRef()) {
    for (const auto& notice : *list) rows.append(parserSingleNotice(notice));
  }
  return rows;
}

// Copies the notice first, so its bare keys stay in the row beside the prefixed columns.
base::Value DMGroupNotice::parserSingleNotice(const base::Value& notice) {
  if (!notice.isDictionary()) return {};
  base::Value row = notice.copy();
  const base::Value object = record_fields::decodeJson(notice["object_data"]);
  for (const auto& [column, key] : kObjectColumns) row.set(column, object[key]);
  // The group's id is taken from "id" and only without one from "group_id": {"group_id": 12} gives
  // 12, {"id": 7, "group_id": 12} gives 7.
  const base::Value groupId = object["id"].isNil() ? object["group_id"] : object["id"];
  row.set("_group_notice_group_id", groupId);
  // Marks whose notice this is; "_group_notice_user_id" is a separate column, read into userId.
  row.set("_group_notice_userID", CampusSingleton::sharedInstance()->currentUserID());
  return row;
}

void DMGroupNotice::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMGroupNotice>(*this, kTextColumns, &RecordField<DMGroupNotice>::column,
                                     row);
  type = row["_group_notice_type"].intValue();
  groupType = row["_group_notice_objType"].intValue();
  status = row["_group_notice_status"].intValue();
  read = row["_group_notice_read"].boolValue();
}

std::string DMGroupNotice::displayName() const {
  // Empty texts are passed as nil values, so the lookup sees a missing id or name instead of an
  // empty one.
  return CampusSingleton::displayNameWithUserID(userId.empty() ? base::Value() : base::Value(userId),
                                                name.empty() ? base::Value() : base::Value(name));
}

// Decodes the text anew on each call, so a caller needing several entries should keep the result.
// Empty text, or JSON that is not a dictionary, gives nil.
base::Value DMGroupNotice::objectData() const {
  if (object_dataStr.empty()) return {};
  const base::Value object = record_fields::decodeJson(base::Value(object_dataStr));
  return object.isDictionary() ? object : base::Value();
}

// Numbers are returned as text, so an entry of 5 gives "5"; a missing entry, a list or a
// dictionary gives empty text.
std::string DMGroupNotice::objectText(const char* key) const {
  const base::Value value = objectData()[key];
  return value.isString() || value.isNumber() ? value.stringValue() : std::string();
}

int DMGroupNotice::objectVerify() const { return objectData()["verify"].intValue(); }
