/*
 * Reads contest rows by translating their columns to those of a personal post and letting the base
 * class do the rest. The two contest fields are handled apart from it, both on reading and on
 * copying. The list form converts row by row through the same reader.
 */
#include "TabrinData/DataModel/DMAmbassador.h"

#include "Platform/Base/StringUtil.h"
#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMAmbassador, DMPersonalSpace)

namespace {

constexpr std::string_view kOwnPrefix = "_space_ambassador";
constexpr std::string_view kPersonalPrefix = "_space_personal";

}  // namespace

void DMAmbassador::convertFromTypeSpace(const base::Value& row) {
  // Taken from the original row, since the loop below renames these two columns as well.
  parentId = record_fields::textOf(row["_space_ambassador_parentId"]);
  round = record_fields::textOf(row["_space_ambassador_round"]);
  base::Value personal = base::Value::dictionary();
  if (auto entries = row.dictionaryRef()) {
    for (const auto& [column, value] : entries->entries()) {
      // For example "_space_ambassador_round" is passed on as "_space_personal_round", while a
      // column without the prefix keeps its name.
      const bool own = base::hasPrefix(column, kOwnPrefix);
      personal.set(own ? std::string(kPersonalPrefix) + column.substr(kOwnPrefix.size()) : column,
                   value);
    }
  }
  DMPersonalSpace::convertFromTypeSpace(personal);
}

std::vector<std::shared_ptr<DMAmbassador>> DMAmbassador::convertFromSpaceDBDicArr(
    const base::Value& rows) {
  std::vector<std::shared_ptr<DMAmbassador>> out;
  if (auto list = rows.arrayRef()) {
    for (const auto& row : *list) {
      auto entry = base::make<DMAmbassador>();
      entry->convertFromTypeSpace(row);
      out.push_back(std::move(entry));
    }
  }
  return out;
}

void DMAmbassador::copyFieldsTo(DMSpace& target) const {
  DMPersonalSpace::copyFieldsTo(target);
  // A target of another post type gets the base fields only.
  auto* copy = dynamic_cast<DMAmbassador*>(&target);
  if (!copy) return;
  copy->parentId = parentId;
  copy->round = round;
}
