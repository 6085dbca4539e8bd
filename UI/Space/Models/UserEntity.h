// The base user record: a user id, a name and an avatar, with the server form, a keyed archive
// form and copying.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Codable.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class UserEntity : public base::Object, public base::Codable {
  BASE_DECLARE_CLASS(UserEntity)

 public:
  std::string user_id;  // server "id", archive "user_id"
  std::string name;     // server "name", archive "name"
  std::string avatar;   // server "avatar", archive "avatar"

  // "id", "name", "avatar" of a server user dictionary; a missing key leaves its field empty.
  void convertFromDictionary(const base::Value& dic);
  // The reverse: "id", "name", "avatar", each only when its field is set.
  base::Value serverDictionary() const;

  // Archiving keeps the three fields only, under "user_id", "name", "avatar".
  void encode(base::Value& into) const override;
  void decode(const base::Value& from) override;

  // A new record of the receiver's own class, made by that class's plain initialiser, with
  // the same user id, name and avatar; nothing else is copied.
  std::shared_ptr<UserEntity> copy() const;
};
