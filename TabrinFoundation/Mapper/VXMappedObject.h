// A record filled from a JSON dictionary by key, with nested records and lists of records by
// declared class, and encoded back into a dictionary by a list of field names.
//
// A subclass names its fields exactly like the JSON keys and describes them in a field table
// built once per class, extending its base class's table:
//
//   class SchoolInfo : public VXMappedObject {
//     BASE_DECLARE_CLASS(SchoolInfo)
//    public:
//     std::string school_id;
//     int count = 0;
//     std::vector<std::shared_ptr<Department>> data;
//     const VXFieldTable& fieldTable() const override {
//       static const VXFieldTable table = VXFieldTable(VXMappedObject::baseFieldTable())
//           .text("school_id", &SchoolInfo::school_id)
//           .integer("count", &SchoolInfo::count)
//           .records("data", &SchoolInfo::data);
//       return table;
//     }
//     const base::Class* elementClassInArrayWithKey(const std::string& key) const override {
//       return key == "data" ? Department::staticClass() : nullptr;
//     }
//   };
//   auto school = VXMappedObject::make<SchoolInfo>(reply["school"]);
//
// Decoding never aborts: a numeric or boolean field takes a number, or the number a text
// starts with (Foundation's reading: "12abc" is 12, "abc" is 0); a JSON null leaves a scalar
// or text field as it was and is stored as it is in a value field; a key without a field is
// logged ("undefined key : %@, value : %@") and skipped; a dictionary or list under a key
// without a declared mapped class is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class VXMappedObject;

// The fields of one mapped class: name, kind, getter and setter.
class VXFieldTable {
 public:
  enum class Kind { Text, Integer, Double, Bool, Value, Record, RecordArray };
  struct Field {
    std::string name;
    Kind kind;
    // The field's value as a dictionary value (records as objects, record lists as arrays of
    // objects, unset records and values as nil).
    std::function<base::Value(const VXMappedObject&)> get;
    // Stores an already converted value: a number or text for scalars, an object for a
    // record, an array of objects for a record list.
    std::function<void(VXMappedObject&, const base::Value&)> set;
  };

  VXFieldTable() = default;

  template <class T>
  VXFieldTable& text(std::string name, std::string T::*member);
  template <class T>
  VXFieldTable& integer(std::string name, int T::*member);
  template <class T>
  VXFieldTable& integer(std::string name, std::int64_t T::*member);
  template <class T>
  VXFieldTable& number(std::string name, double T::*member);
  template <class T>
  VXFieldTable& boolean(std::string name, bool T::*member);
  // An object field: keeps the value as it comes (a number stays a number, null stays null).
  template <class T>
  VXFieldTable& value(std::string name, base::Value T::*member);
  // A nested record (the class comes from elementClassForDictionaryWithKey).
  template <class T, class R>
  VXFieldTable& record(std::string name, std::shared_ptr<R> T::*member);
  // A list of records (the class comes from elementClassInArrayWithKey).
  template <class T, class R>
  VXFieldTable& records(std::string name, std::vector<std::shared_ptr<R>> T::*member);

  VXFieldTable& add(Field field);  // a field of the same name replaces the earlier one
  const Field* find(std::string_view name) const;
  const std::vector<Field>& fields() const { return fields_; }

 private:
  std::vector<Field> fields_;
};

class VXMappedObject : public base::Object {
  BASE_DECLARE_CLASS(VXMappedObject)

 public:
  // A new record of class T filled from `dictionary`.
  template <class T>
  static std::shared_ptr<T> make(const base::Value& dictionary) {
    auto record = base::make<T>();
    record->initWithEncodedDictionary(dictionary);
    return record;
  }
  // A new record of a registered mapped class, or null when `cls` is not one.
  static std::shared_ptr<VXMappedObject> makeOfClass(const base::Class* cls,
                                                     const base::Value& dictionary);
  // True when `cls` is VXMappedObject or derives from it.
  static bool isMappedClass(const base::Class* cls);

  // --- what a subclass declares (the base declares nothing) ---
  virtual const VXFieldTable& fieldTable() const;
  static const VXFieldTable& baseFieldTable();
  // Yes: the class fills itself; the key mapping is off.
  virtual bool useMappingConfigureFile() const { return false; }
  virtual const base::Class* elementClassInArrayWithKey(const std::string& key) const;
  virtual const base::Class* elementClassForDictionaryWithKey(const std::string& key) const;
  // The fields encodeObject writes (an array of names), or nil.
  virtual base::Value encodeKeyList() const;

  // --- decoding and encoding ---
  void initWithEncodedDictionary(const base::Value& dictionary);
  virtual void decodeWithMappingFromDictionary(const base::Value& dictionary);
  // Sets one field from a plain value with the kind's conversion; false when no such field.
  bool setValueForKey(const base::Value& value, const std::string& key);
  // The field's value, nil when there is no such field.
  base::Value valueForKey(const std::string& key) const;
  // Logs "undefined key : %@, value : %@" and ignores the value.
  virtual void setValueForUndefinedKey(const base::Value& value, const std::string& key);
  // A dictionary of the fields named by encodeKeyList (unset ones as the JSON null), or nil.
  virtual base::Value encodeObject() const;

  // --- list and dictionary additions ---
  // A record: its encodeObject. A list: a new list of the encodings of its records, lists and
  // dictionaries (a nil encoding is left out; plain elements are kept as they are). A
  // dictionary: a new dictionary with each record, list or dictionary value encoded (a nil
  // encoding leaves the key out; plain values are kept). Anything else: itself.
  static base::Value encodeValue(const base::Value& value);
  // One record of `cls` per dictionary element of `list`, in order; nil when `cls` is not a
  // mapped class.
  static base::Value arrayWithEncodedArray(const base::Value& list, const base::Class* cls);
};

// ---- template members ----

template <class T>
VXFieldTable& VXFieldTable::text(std::string name, std::string T::*member) {
  return add({std::move(name), Kind::Text,
              [member](const VXMappedObject& o) {
                const std::string& s = static_cast<const T&>(o).*member;
                return s.empty() ? base::Value() : base::Value(s);
              },
              [member](VXMappedObject& o, const base::Value& v) {
                static_cast<T&>(o).*member = v.stringValue();
              }});
}

template <class T>
VXFieldTable& VXFieldTable::integer(std::string name, int T::*member) {
  return add({std::move(name), Kind::Integer,
              [member](const VXMappedObject& o) { return base::Value(static_cast<const T&>(o).*member); },
              [member](VXMappedObject& o, const base::Value& v) {
                static_cast<T&>(o).*member = v.intValue();
              }});
}

template <class T>
VXFieldTable& VXFieldTable::integer(std::string name, std::int64_t T::*member) {
  return add({std::move(name), Kind::Integer,
              [member](const VXMappedObject& o) { return base::Value(static_cast<const T&>(o).*member); },
              [member](VXMappedObject& o, const base::Value& v) {
                static_cast<T&>(o).*member = v.integerValue();
              }});
}

template <class T>
VXFieldTable& VXFieldTable::number(std::string name, double T::*member) {
  return add({std::move(name), Kind::Double,
              [member](const VXMappedObject& o) { return base::Value(static_cast<const T&>(o).*member); },
              [member](VXMappedObject& o, const base::Value& v) {
                static_cast<T&>(o).*member = v.doubleValue();
              }});
}

template <class T>
VXFieldTable& VXFieldTable::boolean(std::string name, bool T::*member) {
  return add({std::move(name), Kind::Bool,
              [member](const VXMappedObject& o) { return base::Value(static_cast<const T&>(o).*member); },
              [member](VXMappedObject& o, const base::Value& v) {
                static_cast<T&>(o).*member = v.boolValue();
              }});
}

template <class T>
VXFieldTable& VXFieldTable::value(std::string name, base::Value T::*member) {
  return add({std::move(name), Kind::Value,
              [member](const VXMappedObject& o) { return static_cast<const T&>(o).*member; },
              [member](VXMappedObject& o, const base::Value& v) { static_cast<T&>(o).*member = v; }});
}

template <class T, class R>
VXFieldTable& VXFieldTable::record(std::string name, std::shared_ptr<R> T::*member) {
  return add({std::move(name), Kind::Record,
              [member](const VXMappedObject& o) {
                return base::Value(std::static_pointer_cast<base::Object>(static_cast<const T&>(o).*member));
              },
              [member](VXMappedObject& o, const base::Value& v) {
                if (auto r = v.objectAs<R>()) static_cast<T&>(o).*member = std::move(r);
              }});
}

template <class T, class R>
VXFieldTable& VXFieldTable::records(std::string name, std::vector<std::shared_ptr<R>> T::*member) {
  return add({std::move(name), Kind::RecordArray,
              [member](const VXMappedObject& o) {
                const auto& list = static_cast<const T&>(o).*member;
                base::Value out = base::Value::array();
                for (const auto& r : list) out.append(base::Value(std::static_pointer_cast<base::Object>(r)));
                return out;
              },
              [member](VXMappedObject& o, const base::Value& v) {
                std::vector<std::shared_ptr<R>> list;
                if (auto a = v.arrayRef()) {
                  for (const auto& e : *a) {
                    if (auto r = e.objectAs<R>()) list.push_back(std::move(r));
                  }
                }
                static_cast<T&>(o).*member = std::move(list);
              }});
}
