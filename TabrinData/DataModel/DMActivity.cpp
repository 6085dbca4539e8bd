/*
 * Converts campus activities between the server's object, an "_activity" row and a message cell's
 * content, and tells whether voting is open. One table pairs each field with its server path and
 * its column, and the server and row conversions loop over it. Values that need other treatment
 * are handled beside the loops: otherInfo is stored as JSON text, and voting and ticketcount are
 * read from the server only. praise_count is set by neither conversion.
 */
#include "TabrinData/DataModel/DMActivity.h"

#include <cmath>
#include <cstdint>

#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "UI/Common/Views/MContent.h"

namespace {

// A field with its server key path (owner and live counters are nested objects) and its
// "_activity" column; null where the field has none.
struct ActivityField {
  // A pointer to a member, not to a value: this->*member picks the field out of whichever activity
  // is being converted.
  base::Value DMActivity::*member;
  // Dots step into nested objects: "owner.id" reads "id" inside "owner". Null makes the server
  // conversion pass over the field.
  const char* serverPath;
  // Both row conversions use the column without a null check, so each table entry needs one.
  const char* column;
};

// A new plain field needs only an entry here to take part in all three conversions. Keys and
// columns are spelled out because one cannot be derived from the other: "enroll_falg" is stored in
// "_activity_enroll_flag" and "realtimeInfo.player_flag" in "_activity_play_flag".
const ActivityField kActivityFields[] = {
    {&DMActivity::activityId, "id", "_activity_id"},
    {&DMActivity::des, "description", "_activity_description"},
    {&DMActivity::name, "name", "_activity_name"},
    {&DMActivity::schoolGroupId, "school_group_id", "_activity_school_group_id"},
    {&DMActivity::groupId, "group_id", "_activity_group_id"},
    {&DMActivity::type, "type", "_activity_type"},
    {&DMActivity::address, "address", "_activity_address"},
    {&DMActivity::logo, "logo", "_activity_logo"},
    {&DMActivity::enterpriseId, "enterprise_id", "_activity_enterprise_id"},
    {&DMActivity::time, "time", "_activity_time"},
    {&DMActivity::startTime, "start_time", "_activity_start_time"},
    {&DMActivity::endTime, "end_time", "_activity_end_time"},
    {&DMActivity::outTime, "out_time", "_activity_out_time"},
    {&DMActivity::updateTime, "update_time", "_activity_update_time"},
    {&DMActivity::avatar, "owner.avatar", "_activity_avatar"},
    {&DMActivity::owerEnpterpriseId, "owner.enterprise_id", "_activity_owner_enterprise_id"},
    {&DMActivity::owerId, "owner.id", "_activity_owner_id"},
    {&DMActivity::owerName, "owner.name", "_activity_owner_name"},
    {&DMActivity::pageLogo, "page_logo", "_activity_page_logo"},
    {&DMActivity::userSum, "realtimeInfo.user_sum", "_activity_user_sum"},
    {&DMActivity::enterFlag, "realtimeInfo.enter_flag", "_activity_enter_flag"},
    {&DMActivity::telecomFlag, "telecom_flag", "_activity_telecom_flag"},
    {&DMActivity::status, nullptr, "_activity_status"},
    {&DMActivity::disabled, "realtimeInfo.disabled", "_activity_disabled"},
    {&DMActivity::attribute, "attribute", "_activity_attribute"},
    {&DMActivity::template_, "template", "_activity_template"},
    {&DMActivity::type_name, "type_name", "_activity_type_name"},
    {&DMActivity::interacting_end, "interacting_end", "_activity_interacting_end"},
    {&DMActivity::home_page, "home_page", "_activity_home_page"},
    {&DMActivity::state, "state", "_activity_state"},
    {&DMActivity::only_school, "only_school", "_activity_only_school"},
    {&DMActivity::scope_flag, "scope_flag", "_activity_scope_flag"},
    {&DMActivity::address_flag, "address_flag", "_activity_address_flag"},
    {&DMActivity::enroll_falg, "enroll_falg", "_activity_enroll_flag"},
    {&DMActivity::result_flag, "result_flag", "_activity_result_flag"},
    {&DMActivity::player_flag, "realtimeInfo.player_flag", "_activity_play_flag"},
    {&DMActivity::voting_start, "voting_start", "_activity_voting_start"},
    {&DMActivity::voting_end, "voting_end", "_activity_voting_end"},
    {&DMActivity::community_group_id, "community_group_id", "_activity_community_group_id"},
    {&DMActivity::community_group_name, "community_name", "_activity_community_name"},
    {&DMActivity::community_group_verify, "community_verify", "_activity_community_verify"},
};

// Kept out of the table because its value has to be encoded to JSON on the way in and decoded on
// the way out.
constexpr const char* kOtherInfoColumn = "_activity_otherInfo";

// A JSON null leaves a field absent.
base::Value fieldValue(const base::Value& value) { return value.isNull() ? base::Value() : value; }

// A new mutable dictionary with the entries of `source` when it is one, else empty.
base::Value dictionaryCopy(const base::Value& source) {
  base::Value dic = base::Value::dictionary();
  if (source.isDictionary()) dic.addEntriesFrom(source);
  return dic;
}

}  // namespace

void DMActivity::convertFromServerDictionary(const base::Value& dic) {
  for (const ActivityField& field : kActivityFields) {
    // Assigns even when the key is missing, so refilling a used record clears old values instead
    // of mixing two activities.
    if (field.serverPath) this->*(field.member) = fieldValue(dic.valueForKeyPath(field.serverPath));
  }
  // The local row state, whatever the server sends under "status".
  status = base::Value(base::format("%d", 0));
  otherInfo = dictionaryCopy(dic["otherInfo"]);
  voting = dic["voting"].boolValue() ? 1 : 0;
  ticketcount = dic["ticketcount"].intValue();
}

// status comes from the row here, unlike in the server conversion. voting and ticketcount have no
// column and keep the values they had.
void DMActivity::convertFromDBDic(const base::Value& row) {
  for (const ActivityField& field : kActivityFields) this->*(field.member) = fieldValue(row[field.column]);
  otherInfo = dictionaryCopy(record_fields::decodeJson(row[kOtherInfoColumn]));
}

base::Value DMActivity::converToDBDic() const {
  base::Value row = base::Value::dictionary();
  for (const ActivityField& field : kActivityFields) {
    const base::Value& value = this->*(field.member);
    // An absent field adds no key to the row, rather than a key with an empty value.
    if (value.isPresent()) row.set(field.column, value);
  }
  if (otherInfo.isPresent()) row.set(kOtherInfoColumn, record_fields::encodeJson(otherInfo));
  return row;
}

std::shared_ptr<MContent> DMActivity::convertToMContent() const {
  auto content = base::make<MContent>();
  // The field is in milliseconds and the formatter takes seconds: 1700000000000 becomes
  // 1700000000.
  const double start = startTime.doubleValue() / 1000.0;
  // The description comes first, then the address and the start time, each on a line of its own
  // with its label.
  content->content = record_fields::textOf(des) + "\n地址: " + record_fields::textOf(address) +
                     "\n时间: " +
                     base::DateFormatter::cached("MM月dd日,EEE HH:mm")->stringFromDate(start);
  content->status = record_fields::textOf(status);
  content->time = record_fields::textOf(time);
  content->contentId = record_fields::textOf(activityId);
  return content;
}

// Computes the answer from the voting window at each call; the flag set by setIsCanVote plays no
// part.
bool DMActivity::isCanVote() const {
  // The device has no separate network clock: base::Clock is the corrected time.
  const auto now = static_cast<std::int64_t>(std::trunc(base::Clock::now() * 1000.0));
  // The start belongs to the window and the end does not: with 1000 and 2000, voting is open at
  // 1000 and 1999 and closed at 2000.
  if (now < voting_start.integerValue()) return false;
  return now < voting_end.integerValue();
}

bool DMActivity::isCommunity() const {
  // The id is compared as text because the field may hold a text or a number. An id of "12" names
  // a group; "0" and an absent id do not.
  return community_group_id.isPresent() && record_fields::textOf(community_group_id) != "0";
}
