/*
 * One table, kFields, serves both keyed forms: the server calls select serverKey, the archive
 * calls select column, and just the user id differs between them ("id" against "user_id"). A new
 * field needs an entry there and a line in copy(), which assigns by hand.
 */
#include "UI/Space/Models/UserEntity.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(UserEntity, base::Object)

namespace {

// Field, server key, archive key.
const RecordField<UserEntity> kFields[] = {
    {&UserEntity::user_id, "id", "user_id"},
    {&UserEntity::name, "name", "name"},
    {&UserEntity::avatar, "avatar", "avatar"},
};

}  // namespace

void UserEntity::convertFromDictionary(const base::Value& dic) {
  record_fields::read<UserEntity>(*this, kFields, &RecordField<UserEntity>::serverKey, dic);
}

base::Value UserEntity::serverDictionary() const {
  return record_fields::write<UserEntity>(*this, kFields, &RecordField<UserEntity>::serverKey);
}

void UserEntity::encode(base::Value& into) const {
  record_fields::write<UserEntity>(*this, kFields, &RecordField<UserEntity>::column, into);
}

void UserEntity::decode(const base::Value& from) {
  record_fields::read<UserEntity>(*this, kFields, &RecordField<UserEntity>::column, from);
}

std::shared_ptr<UserEntity> UserEntity::copy() const {
  auto result = base::cast<UserEntity>(getClass()->createInstance());
  // The class is chosen at run time, so the instance may fail the cast; callers must expect null.
  if (!result) return nullptr;
  result->user_id = user_id;
  result->name = name;
  result->avatar = avatar;
  return result;
}
