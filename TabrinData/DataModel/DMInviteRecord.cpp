/*
 * Fills invitation records from "_invite_record" rows, with one table that pairs each field with
 * its column. The list reader applies the single-row reader to the rows.
 */
#include "TabrinData/DataModel/DMInviteRecord.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMInviteRecord, UserInfo)

namespace {

using InviteRecordField = RecordField<DMInviteRecord>;

// The server keys are null because these records are read from rows only. The first four fields
// are inherited from UserInfo. A further column needs just a field and an entry here, as the
// reader walks the whole table.
const InviteRecordField kInviteRecordFields[] = {
    {&DMInviteRecord::user_id, nullptr, "_invite_record_id"},
    {&DMInviteRecord::name, nullptr, "_invite_record_name"},
    {&DMInviteRecord::avatar, nullptr, "_invite_record_avatar"},
    {&DMInviteRecord::mobile, nullptr, "_invite_record_mobile"},
    {&DMInviteRecord::count, nullptr, "_invite_record_count"},
    {&DMInviteRecord::money, nullptr, "_invite_record_money"},
    {&DMInviteRecord::receive, nullptr, "_invite_record_receive"},
    {&DMInviteRecord::currentUserId, nullptr, "_invite_record_current_userId"},
    {&DMInviteRecord::status, nullptr, "_invite_record_status"},
};

}  // namespace

void DMInviteRecord::convertSingleFromDBDic(const base::Value& row) {
  record_fields::read<DMInviteRecord>(*this, kInviteRecordFields, &InviteRecordField::column, row);
}

std::vector<std::shared_ptr<DMInviteRecord>> DMInviteRecord::convertFromDBArr(const base::Value& rows) {
  return record_fields::recordsFromRows(rows, &DMInviteRecord::convertSingleFromDBDic);
}
