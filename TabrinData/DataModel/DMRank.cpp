/*
 * Turns a ranking reply into "_rank" rows, rows into records, and records into the texts and user
 * objects that screens show. Field tables pair each member with its server key and its column, and
 * both readers use them. RankEntries puts off the costly step: it keeps the raw rows and makes a
 * record when its index is first asked for, then hands out the same one until it is cleared.
 */
#include "TabrinData/DataModel/DMRank.h"

#include "TabrinData/DataModel/RankEntries.h"

#include "Platform/Base/Format.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(DMRank, BaseDM)

namespace {

const RecordField<DMRank> kTextFields[] = {
    {&DMRank::avatar, "avatar", "_rank_avatar"},
    {&DMRank::name, "name", "_rank_name"},
    {&DMRank::userId, "id", "_rank_id"},
    {&DMRank::shoolName, "school_name", "_rank_school_name"},
    {&DMRank::departName, "depart_name", "_rank_depart_name"},
    {&DMRank::enterpriseId, "enterprise_id", "_rank_enterprise_id"},
    {&DMRank::praiseNum, "praiseNum", "_rank_praiseNum"},
};

// The counts are int members, so they need a table of their own beside the text fields.
struct CountField {
  int DMRank::*member;
  const char* serverKey;
  const char* column;
};
const CountField kCountFields[] = {
    {&DMRank::boyCount, "boy_count", "_rank_boy_count"},
    {&DMRank::girlCount, "girl_count", "_rank_girl_count"},
};

// The two member pointers choose which name of each entry is looked up; they must name the same
// source, both server keys or both columns.
void readFields(DMRank& rank, const base::Value& dic, const char* RecordField<DMRank>::*key,
                const char* CountField::*countKey) {
  record_fields::read(rank, std::span<const RecordField<DMRank>>(kTextFields), key, dic);
  for (const CountField& field : kCountFields) rank.*(field.member) = dic[field.*countKey].intValue();
}

}  // namespace

base::Value DMRank::parseObjects(const base::Value& reply) {
  base::Value rows = base::Value::array();
  base::Value ranking = reply["userranks"];
  base::Value rankType = ranking["type"];
  auto users = ranking["users"].arrayRef();
  if (!users) return rows;
  for (const auto& user : *users) {
    // Entries of another kind are dropped, so there can be fewer rows than listed users.
    if (!user.isDictionary()) continue;
    // The type is added to a copy, which leaves the reply's own entry unchanged.
    base::Value row = user.copy();
    rows.append(CampusSingleton::addObject(rankType, "_rank_type", row));
  }
  return rows;
}

void DMRank::convertServerDicToDMRank(const base::Value& dic) {
  readFields(*this, dic, &RecordField<DMRank>::serverKey, &CountField::serverKey);
}

void DMRank::convertFromDBDictionary(const base::Value& row) {
  // A ranking opens with thousands of rows: each row is walked once, its values going straight
  // into the fields, rather than looked up and copied out by name field by field. A column the
  // row lacks leaves its field empty, as a lookup by name would.
  for (const RecordField<DMRank>& field : kTextFields) (this->*(field.member)).clear();
  for (const CountField& field : kCountFields) this->*(field.member) = 0;
  row.forEachEntry([this](std::string_view key, const base::Value& value) {
    for (const RecordField<DMRank>& field : kTextFields) {
      if (key != field.column) continue;
      std::string& text = this->*(field.member);
      if (value.isString()) {
        text.assign(value.stringView());  // a visited row's text, copied once
      } else {
        text = record_fields::textOf(value);
      }
      // Ends the visit of this entry only; the walk goes on with the row's next column.
      return;
    }
    // A key found in neither table, such as "_rank_type", falls through both loops and is ignored.
    for (const CountField& field : kCountFields) {
      if (key == field.column) {
        this->*(field.member) = value.intValue();
        return;
      }
    }
  });
}

std::shared_ptr<UserInfo> DMRank::convertToUserInfo() const {
  return UserInfo::userInfoWithUserID(userId, name, avatar);
}

std::string DMRank::rankDescriptionForType(int type) const {
  int count = base::Value(praiseNum).intValue();
  // A praiseNum of "12" gives "牵手帖 12" for type 7 and "12" for other types.
  if (type == 7) return base::format("牵手帖 %d", count);
  return std::to_string(count);
}

std::string DMRank::displayName() const {
  // An empty id is passed as nil, not as an empty text.
  return CampusSingleton::displayNameWithUserID(
      userId.empty() ? base::Value() : base::Value(userId), base::Value(name));
}

// ---- RankEntries ----

RankEntries::RankEntries(base::Value rows) : rows_(std::move(rows)) {
  // One empty slot per row, fixed here. Rows that are not an array leave no slots, so each index
  // then answers null.
  if (rows_.isArray()) made_.resize(rows_.count());
}

// Returns a reference to the slot itself, which clear() ends; a caller that keeps the record
// longer must copy the pointer. The static null lets an index past the end return a valid
// reference too.
const std::shared_ptr<DMRank>& RankEntries::operator[](std::size_t index) const {
  static const std::shared_ptr<DMRank> kNone;
  if (index >= made_.size()) return kNone;
  std::shared_ptr<DMRank>& entry = made_[index];
  if (!entry) {
    entry = base::make<DMRank>();
    entry->convertFromDBDictionary(rows_[index]);
  }
  return entry;
}

// Rows and slots go together, so no index can reach a row that is gone.
void RankEntries::clear() {
  rows_ = base::Value();
  made_.clear();
}
