/*
 * Fills a college from a "_college" row through a table of members and columns.
 */
#include "TabrinData/DataModel/DMCollege.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMCollege, BaseDM)

namespace {

using CollegeField = RecordField<DMCollege>;
// With each server key null, the table works for rows only. The college's own id is in
// "_college_id" and its group in "_college_group_id", two separate values.
const CollegeField kCollegeFields[] = {
    {&DMCollege::group_id, nullptr, "_college_group_id"},
    {&DMCollege::collegeId, nullptr, "_college_id"},
    {&DMCollege::name, nullptr, "_college_name"},
    {&DMCollege::provinceId, nullptr, "_college_college_provinceId"},
    {&DMCollege::city_id, nullptr, "_college_city_id"},
    {&DMCollege::school_type, nullptr, "_college_type"},
    {&DMCollege::short_name, nullptr, "_college_short_name"},
};

}  // namespace

void DMCollege::convertFromDic(const base::Value& row) {
  record_fields::read<DMCollege>(*this, kCollegeFields, &CollegeField::column, row);
}
