#include "TabrinData/DataModel/DMDepartment.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMDepartment, base::Object)

namespace {

using DepartmentField = RecordField<DMDepartment>;
const DepartmentField kDepartmentFields[] = {
    {&DMDepartment::departmentId, nullptr, "_department_id"},
    {&DMDepartment::name, nullptr, "_department_name"},
    {&DMDepartment::school_id, nullptr, "_department_school_id"},
};

}  // namespace

void DMDepartment::convertFromDic(const base::Value& row) {
  record_fields::read<DMDepartment>(*this, kDepartmentFields, &DepartmentField::column, row);
}
