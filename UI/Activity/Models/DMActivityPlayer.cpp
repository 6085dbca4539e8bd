/*
 * Fills a player from a stored row in two ways: by column name from a row dictionary, or by
 * position from the current row of a SELECT. Both walk one table of text columns, and the vote
 * count is handled apart because it is a number. The positional read is right only for a SELECT
 * that names its columns with storedColumnList.
 */
#include "UI/Activity/Models/DMActivityPlayer.h"

#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Database/TFResultSet.h"

BASE_REGISTER_CLASS(DMActivityPlayer, base::Object)

namespace {

// The order here is the order of the positional read, since storedColumnList and
// convertFromColumns both walk this table.
const RecordField<DMActivityPlayer> kActivityPlayerColumns[] = {
    {&DMActivityPlayer::avatar, nullptr, "_activity_player_avatar"},
    {&DMActivityPlayer::depart_name, nullptr, "_activity_player_depart_name"},
    {&DMActivityPlayer::record_id, nullptr, "_activity_player_record_id"},
    {&DMActivityPlayer::school_name, nullptr, "_activity_player_school_name"},
    {&DMActivityPlayer::time, nullptr, "_activity_player_time"},
    {&DMActivityPlayer::user_id, nullptr, "_activity_player_user_id"},
    {&DMActivityPlayer::user_name, nullptr, "_activity_player_user_name"},
    {&DMActivityPlayer::pinyin, nullptr, "_activity_player_pinyin"},
};
constexpr const char* kActivityPlayerVoteColumn = "_activity_player_vote_count";

}  // namespace

void DMActivityPlayer::convertFromDBDictionary(const base::Value& row) {
  record_fields::read<DMActivityPlayer>(*this, kActivityPlayerColumns,
                                        &RecordField<DMActivityPlayer>::column, row);
  vote_count = row[kActivityPlayerVoteColumn].intValue();
}

const std::string& DMActivityPlayer::storedColumnList() {
  static const std::string list = [] {
    std::string text;
    for (const auto& field : kActivityPlayerColumns) text.append(field.column).append(", ");
    // The vote column ends the list bare, as each text column has already added its own ", ".
    return text + kActivityPlayerVoteColumn;
  }();
  return list;
}

void DMActivityPlayer::convertFromColumns(const TFResultSet& row) {
  int index = 0;
  for (const auto& field : kActivityPlayerColumns) this->*field.member = row.textForColumnIndex(index++);
  // After the eight text columns index is 8, the vote column's place. A stored 3000000000 ends as
  // 2147483647.
  const std::int64_t votes = row.longLongForColumnIndex(index);
  // Saturating, as a stored row's intValue is.
  vote_count = votes > INT32_MAX ? INT32_MAX : votes < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(votes);
}
