/*
 * Turns JSON dictionaries into records and back, driven by the field table and class hooks a
 * subclass overrides. Decoding walks the incoming keys, builds nested records through makeOfClass,
 * which decodes them in turn, and stores results through the field setters. Encoding walks
 * encodeKeyList instead, reads through the getters and recurses through encodeValue. The record is
 * filled after construction, because the virtual hooks reach the subclass only then.
 */
#include "TabrinFoundation/Mapper/VXMappedObject.h"

#include "Platform/Base/Logging.h"

BASE_REGISTER_CLASS(VXMappedObject, base::Object)

VXFieldTable& VXFieldTable::add(Field field) {
  // Replacing in place lets a subclass copy its base class's table and redefine a field by name,
  // so names stay unique and find has one answer.
  for (auto& existing : fields_) {
    if (existing.name == field.name) {
      existing = std::move(field);
      return *this;
    }
  }
  fields_.push_back(std::move(field));
  return *this;
}

// The pointer goes into the vector, so a later add to the same table can invalidate it; finish
// building a table before looking fields up.
const VXFieldTable::Field* VXFieldTable::find(std::string_view name) const {
  for (const auto& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

const VXFieldTable& VXMappedObject::baseFieldTable() {
  static const VXFieldTable* table = new VXFieldTable();
  return *table;
}

const VXFieldTable& VXMappedObject::fieldTable() const { return baseFieldTable(); }

const base::Class* VXMappedObject::elementClassInArrayWithKey(const std::string&) const {
  return nullptr;
}

const base::Class* VXMappedObject::elementClassForDictionaryWithKey(const std::string&) const {
  return nullptr;
}

base::Value VXMappedObject::encodeKeyList() const { return {}; }

bool VXMappedObject::isMappedClass(const base::Class* cls) {
  return cls && cls->isSubclassOfClass(VXMappedObject::staticClass());
}

std::shared_ptr<VXMappedObject> VXMappedObject::makeOfClass(const base::Class* cls,
                                                           const base::Value& dictionary) {
  if (!isMappedClass(cls)) return nullptr;
  auto record = base::cast<VXMappedObject>(cls->createInstance());
  if (!record) return nullptr;  // an abstract class has no factory
  record->initWithEncodedDictionary(dictionary);
  return record;
}

void VXMappedObject::initWithEncodedDictionary(const base::Value& dictionary) {
  decodeWithMappingFromDictionary(dictionary);
}

void VXMappedObject::decodeWithMappingFromDictionary(const base::Value& dictionary) {
  if (useMappingConfigureFile()) return;
  auto dic = dictionary.dictionaryRef();
  if (!dic) return;
  const VXFieldTable& table = fieldTable();
  for (const auto& [key, value] : *dic) {
    const VXFieldTable::Field* field = table.find(key);
    if (value.isDictionary()) {
      const base::Class* cls = elementClassForDictionaryWithKey(key);
      // This also holds for a value field: without a mapped class the raw dictionary never reaches
      // it, and the same goes for lists below.
      if (!isMappedClass(cls)) continue;  // no declared record class: dropped
      auto record = makeOfClass(cls, value);
      if (!record) continue;
      if (field) {
        // Calls the setter directly, without the kind check of setValueForKey. A record setter
        // ignores an object that is not of its member's class, so the declared class has to match
        // the member.
        field->set(*this, base::Value(std::static_pointer_cast<base::Object>(record)));
      } else {
        setValueForUndefinedKey(value, key);
      }
      continue;
    }
    if (value.isArray()) {
      const base::Class* cls = elementClassInArrayWithKey(key);
      if (!isMappedClass(cls)) continue;
      // The new list replaces the old one whole. Elements that are not dictionaries are skipped,
      // so [{...}, 5, {...}] gives two records.
      base::Value list = arrayWithEncodedArray(value, cls);
      if (field) {
        field->set(*this, list);
      } else {
        setValueForUndefinedKey(value, key);
      }
      continue;
    }
    if (!field) {
      setValueForUndefinedKey(value, key);
      continue;
    }
    (void)setValueForKey(value, key);
  }
}

bool VXMappedObject::setValueForKey(const base::Value& value, const std::string& key) {
  const VXFieldTable::Field* field = fieldTable().find(key);
  if (!field) return false;
  using Kind = VXFieldTable::Kind;
  switch (field->kind) {
    case Kind::Value:
      field->set(*this, value);
      break;
    case Kind::Text:
    case Kind::Integer:
    case Kind::Double:
    case Kind::Bool:
      // Scalars and texts take numbers and texts; a null or a container leaves them alone.
      if (value.isNumber() || value.isString()) field->set(*this, value);
      break;
    case Kind::Record:
      if (value.isObject() || value.isNil()) field->set(*this, value);
      break;
    case Kind::RecordArray:
      if (value.isArray()) field->set(*this, value);
      break;
  }
  // True means that the field exists, not that it changed: a null for an integer field returns
  // true and leaves the number alone.
  return true;
}

base::Value VXMappedObject::valueForKey(const std::string& key) const {
  const VXFieldTable::Field* field = fieldTable().find(key);
  return field ? field->get(*this) : base::Value();
}

void VXMappedObject::setValueForUndefinedKey(const base::Value& value, const std::string& key) {
  TLOG_WARN("undefined key : %@, value : %@", key, value);
}

base::Value VXMappedObject::encodeObject() const {
  const base::Value keys = encodeKeyList();
  auto list = keys.arrayRef();
  // Without a key list the record has no encoding at all, which differs from an empty dictionary.
  if (!list || list->empty()) return {};
  base::Value out = base::Value::dictionary();
  for (const auto& name : *list) {
    const std::string key = name.stringValue();
    if (key.empty()) continue;
    base::Value v = valueForKey(key);
    if (v.isObject() || v.isArray() || v.isDictionary()) v = encodeValue(v);
    // Each non-empty listed name gets an entry, even one without a field. An empty text reads as
    // nil and is written as null, while an integer 0 stays 0.
    out.set(key, v.isNil() ? base::Value::null() : v);
  }
  return out;
}

base::Value VXMappedObject::encodeValue(const base::Value& value) {
  // Goes through the virtual encodeObject, so a subclass's own encoding is used. Nothing here
  // stops a cycle: listed fields must not lead back to a record already being encoded.
  if (auto record = value.objectAs<VXMappedObject>()) return record->encodeObject();
  if (auto list = value.arrayRef()) {
    base::Value out = base::Value::array();
    for (const auto& element : *list) {
      const bool structured = element.isObject() || element.isArray() || element.isDictionary();
      base::Value encoded = structured ? encodeValue(element) : element;
      // A record without a key list drops out here, so the result can be shorter than the input
      // and positions can shift; as a direct field in encodeObject it becomes null instead.
      if (!encoded.isNil()) out.append(std::move(encoded));
    }
    return out;
  }
  if (auto dic = value.dictionaryRef()) {
    base::Value out = base::Value::dictionary();
    for (const auto& [key, element] : *dic) {
      const bool structured = element.isObject() || element.isArray() || element.isDictionary();
      base::Value encoded = structured ? encodeValue(element) : element;
      if (!encoded.isNil()) out.set(key, std::move(encoded));
    }
    return out;
  }
  if (value.isObject()) return {};  // an object that is no record has no encoding
  return value;
}

base::Value VXMappedObject::arrayWithEncodedArray(const base::Value& list, const base::Class* cls) {
  if (!isMappedClass(cls)) return {};
  // From here on the result is a list, empty when the input is not one; nil is kept for a class
  // that is not mapped.
  base::Value out = base::Value::array();
  if (auto items = list.arrayRef()) {
    for (const auto& element : *items) {
      if (!element.isDictionary()) continue;
      if (auto record = makeOfClass(cls, element)) {
        out.append(base::Value(std::static_pointer_cast<base::Object>(record)));
      }
    }
  }
  return out;
}
