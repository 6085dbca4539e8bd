// What the group, activity and gift records share in their conversions: the text a field
// keeps of a value, a field table read and written by server key or by column, and the JSON
// texts that rows keep in text columns (object data, places, tag lists, extra information).
//
//   const RecordText<DMGift> kColumns[] = {{&DMGift::msgId, nullptr, "_received_gift_message"}};
//   record_values::read(*gift, kColumns, &RecordText<DMGift>::column, row);
#pragma once

#include <cstddef>
#include <string>

#include "Platform/Base/Value.h"

// One text field: its member, its server key and its column (null where it has none).
template <class T>
struct RecordText {
  std::string T::*member;
  const char* serverKey;
  const char* column;
};

namespace record_values {

// The text itself, the text form of a number; "" for nil, null, containers.
std::string textOf(const base::Value& value);

// Sets every field that has a key of the chosen kind (missing: empty).
template <class T, std::size_t N>
void read(T& record, const RecordText<T> (&fields)[N], const char* RecordText<T>::*key,
          const base::Value& dic) {
  for (const RecordText<T>& field : fields) {
    if (const char* name = field.*key) record.*(field.member) = textOf(dic[name]);
  }
}

// Adds every non-empty field that has a key of the chosen kind to `dic`; returns it.
template <class T, std::size_t N>
base::Value write(const T& record, const RecordText<T> (&fields)[N],
                  const char* RecordText<T>::*key, base::Value dic = base::Value::dictionary()) {
  for (const RecordText<T>& field : fields) {
    const char* name = field.*key;
    const std::string& text = record.*(field.member);
    if (name && !text.empty()) dic.set(name, base::Value(text));
  }
  return dic;
}

// A dictionary or list as it stands; a text decoded as JSON; nil for anything else or a text
// that is not JSON (logged).
base::Value decodeJson(const base::Value& textOrObject);
// The JSON text of a dictionary or list; nil for anything else.
base::Value encodeJson(const base::Value& container);

}  // namespace record_values
