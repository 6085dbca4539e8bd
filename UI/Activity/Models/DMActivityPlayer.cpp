#include "UI/Activity/Models/DMActivityPlayer.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMActivityPlayer, base::Object)

namespace {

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

}  // namespace

void DMActivityPlayer::convertFromDBDictionary(const base::Value& row) {
  record_fields::read<DMActivityPlayer>(*this, kActivityPlayerColumns,
                                        &RecordField<DMActivityPlayer>::column, row);
  vote_count = row["_activity_player_vote_count"].intValue();
}
