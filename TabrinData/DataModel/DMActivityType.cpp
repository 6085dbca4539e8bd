/*
 * Fills an activity category from a row through one table that pairs members with their columns.
 */
#include "TabrinData/DataModel/DMActivityType.h"


#include "TabrinData/DataModel/RecordFields.h"

namespace {

// Server keys are null because the table serves rows only; currentUserId has no entry, so a
// conversion leaves it alone.
const RecordField<DMActivityType> kColumns[] = {
    {&DMActivityType::typeId, nullptr, "_activity_type_id"},
    {&DMActivityType::name, nullptr, "_activity_type_name"},
    {&DMActivityType::count, nullptr, "_activity_type_count"},
    {&DMActivityType::groupId, nullptr, "_activity_type_group_id"},
    {&DMActivityType::schoolGroupId, nullptr, "_activity_type_school_group_id"},
};

}  // namespace

void DMActivityType::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMActivityType>(*this, kColumns, &RecordField<DMActivityType>::column, row);
}
