/*
 * Copies a component's three numbers to and from a base::Value dictionary; one encode and decode
 * pair serves both the server form and the archive form.
 */
#include "TabrinFoundation/AppComponent/AppComponentItem.h"

BASE_REGISTER_CLASS(AppComponentItem, VXMappedObject)

base::Value AppComponentItem::encodeKeyList() const {
  return base::Value::array({base::Value("code"), base::Value("count"), base::Value("position")});
}

void AppComponentItem::decodeWithMappingFromDictionary(const base::Value& dictionary) {
  decode(dictionary);
}

base::Value AppComponentItem::encodeObject() const {
  base::Value dictionary = base::Value::dictionary();
  encode(dictionary);
  return dictionary;
}

void AppComponentItem::encode(base::Value& into) const {
  into.set("code", base::Value(static_cast<int>(code)));
  // Widened to long long because an unsigned 32-bit value may not fit an int.
  into.set("count", base::Value(static_cast<long long>(count)));
  into.set("position", base::Value(static_cast<long long>(position)));
}

void AppComponentItem::decode(const base::Value& from) {
  // The casts wrap instead of refusing: a code of 65537 is read as 1.
  code = static_cast<std::uint16_t>(from["code"].intValue());
  count = static_cast<std::uint32_t>(from["count"].integerValue());
  position = static_cast<std::uint32_t>(from["position"].integerValue());
}
