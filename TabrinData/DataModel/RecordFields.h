// Tables of a record's text fields with the key each has in the server's JSON and the column
// it has in a table row, so that a record's conversions are lists of names rather than
// hand-written copies. A null key means the field has no entry in that form. Beside the
// tables: the JSON texts that rows keep in text columns, and the signed-in student's fields
// that records stamp on what the user writes. A table is named for its record (kThingFields):
// neighbouring files compile as one unit in the batched build.
//
//   const RecordField<DMThing> kThingFields[] = {
//       {&DMThing::name, "name", "_thing_name"},
//       {&DMThing::mobile, "mobile", nullptr},
//   };
//   record_fields::read<DMThing>(*this, kThingFields, &RecordField<DMThing>::column, row);
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

template <class T>
struct RecordField {
  std::string T::*member;
  const char* serverKey;
  const char* column;
};

namespace record_fields {

// A text as it stands, a number as its description; anything else (missing, null, a list)
// gives the empty text.
std::string textOf(const base::Value& value);
// textOf(dic[key]) into `out`, a text member copied once (straight from the row or reply).
void readText(std::string& out, const base::Value& dic, std::string_view key);

// Assigns every field that has a key from the dictionary: a missing key clears the field.
template <class T>
void read(T& record, std::span<const RecordField<T>> fields, const char* RecordField<T>::*key,
          const base::Value& dic) {
  for (const RecordField<T>& field : fields) {
    const char* name = field.*key;
    if (name == nullptr) continue;
    readText(record.*(field.member), dic, name);
  }
}

// Assigns only the fields whose key the dictionary holds; a non-dictionary changes nothing.
template <class T>
void update(T& record, std::span<const RecordField<T>> fields, const char* RecordField<T>::*key,
            const base::Value& dic) {
  auto entries = dic.dictionaryRef();
  if (!entries) return;
  for (const RecordField<T>& field : fields) {
    const char* name = field.*key;
    if (name == nullptr || !entries->contains(name)) continue;
    record.*(field.member) = textOf(entries->get(name));
  }
}

// Writes every field that has a key and a value into `into` (a new dictionary when none is
// given) and returns it; an empty text is left out.
template <class T>
base::Value write(const T& record, std::span<const RecordField<T>> fields,
                  const char* RecordField<T>::*key, base::Value into = base::Value::dictionary()) {
  for (const RecordField<T>& field : fields) {
    const char* name = field.*key;
    const std::string& text = record.*(field.member);
    if (name == nullptr || text.empty()) continue;
    into.set(name, base::Value(text));
  }
  return into;
}

// One new record per dictionary of `rows`, filled by `convert`, in list order; anything that
// is not a dictionary is skipped.
template <class T>
std::vector<std::shared_ptr<T>> recordsFromRows(const base::Value& rows,
                                                void (T::*convert)(const base::Value&)) {
  std::vector<std::shared_ptr<T>> records;
  if (auto list = rows.arrayRef()) {
    for (const base::Value& row : *list) {
      if (!row.isDictionary()) continue;
      auto record = base::make<T>();
      ((*record).*convert)(row);
      records.push_back(std::move(record));
    }
  }
  return records;
}

// True when the table names the field in its serverKey slot (tables of field names, for the
// records that answer DMObject::valueForKey); `out` then holds its text (nil when empty).
template <class T>
bool textNamed(const T& record, std::span<const RecordField<T>> names, std::string_view name,
               base::Value& out) {
  for (const RecordField<T>& field : names) {
    if (field.serverKey == nullptr || name != field.serverKey) continue;
    const std::string& text = record.*(field.member);
    out = text.empty() ? base::Value() : base::Value(text);
    return true;
  }
  return false;
}

// The JSON texts that rows keep in text columns (object data, places, tag lists, extra
// information). A dictionary or list as it stands; a text decoded as JSON; nil for anything
// else or a text that is not JSON (logged).
base::Value decodeJson(const base::Value& textOrObject);
// The JSON text of a dictionary or list; nil for anything else.
base::Value encodeJson(const base::Value& container);

// The signed-in student's school group id: the student record's, else the text under
// "school_group_id" of the session's student dictionary.
std::string currentSchoolGroupId();

// The signed-in student's name and avatar: the user record's, else the texts under "name" and
// "avatar" of the session's student dictionary.
struct NameAndAvatar {
  std::string name;
  std::string avatar;
};
NameAndAvatar currentNameAndAvatar();

// The name shown for a user: the session's display rule for the id, with `name` as default.
std::string displayName(const std::string& userId, const std::string& name);

}  // namespace record_fields
