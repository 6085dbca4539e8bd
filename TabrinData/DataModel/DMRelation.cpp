/*
 * Fills a relation record from a server dictionary or a "_relation" row through one field table,
 * and asks the shared helper for the name to show. Each value is kept as text, numbers and times
 * included.
 */
#include "TabrinData/DataModel/DMRelation.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMRelation, base::Object)

namespace {

using RelationField = RecordField<DMRelation>;

// Each entry holds the member, its server key and its column; the two converters differ only in
// the name they choose.
const RelationField kRelationFields[] = {
    {&DMRelation::relation_id, "id", "_relation_id"},
    {&DMRelation::avatar, "avatar", "_relation_avatar"},
    {&DMRelation::name, "name", "_relation_name"},
    {&DMRelation::state, "state", "_relation_state"},
    {&DMRelation::update, "update", "_relation_update"},
    {&DMRelation::user_id, "user_id", "_relation_user_id"},
    {&DMRelation::count, "count", "_relation_count"},
    {&DMRelation::all_credit, "all_credit", "_relation_all_credit"},
};

}  // namespace

void DMRelation::convertFromDic(const base::Value& dic) {
  record_fields::read<DMRelation>(*this, kRelationFields, &RelationField::serverKey, dic);
}

void DMRelation::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMRelation>(*this, kRelationFields, &RelationField::column, row);
}

std::string DMRelation::displayName() const {
  // Works from user_id, the other user, and not from relation_id, which names the entry itself.
  return record_fields::displayName(user_id, name);
}
