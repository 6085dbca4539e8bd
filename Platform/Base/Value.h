// base::Value: the dynamic value of dictionaries, arrays, JSON replies, database rows, task
// arguments and notification payloads.
//
// Kinds: nil (absent), null (JSON null / a null slot), bool, integer (int64), double, string
// (UTF-8), data (bytes), date (seconds since 1970), array, dictionary (string keys, insertion
// order), object (a shared base::Object).
//
// Arrays and dictionaries are shared and mutable, like their Objective-C counterparts: copying
// a Value copies the reference, so appending through one copy shows in the other. Use copy()
// or deepCopy() for an independent container.
//
// A parsed JSON reply is read in place from its compact tree (ReplyTree) and turns into mutable
// containers only where a caller asks for one (arrayRef(), dictionaryRef(), set, append, ...);
// the meaning above is the same either way.
//
// Conversions follow Foundation's rules (intValue of "456.000000" is 456, of "abc" is 0;
// boolValue of "YES" is true), because server replies and stored rows rely on them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Base/ReplyNodeRef.h"

namespace base {

class Object;
class Value;
class ValueArray;
class ValueDictionary;

using Bytes = std::vector<std::uint8_t>;
using ArrayRef = std::shared_ptr<ValueArray>;
using DictionaryRef = std::shared_ptr<ValueDictionary>;

class Value {
 public:
  enum class Type { Nil, Null, Bool, Integer, Double, String, Data, Date, Array, Dictionary, Object };

  // Construction. A default Value is nil.
  Value() = default;
  // A copy holds a string of its own where the original is a visited string (see forEachItem).
  Value(const Value& other) : v_(other.v_) { ownVisitText(); }
  Value(Value&& other) noexcept : v_(std::move(other.v_)) { ownVisitText(); }
  Value& operator=(const Value& other) {
    v_ = other.v_;
    ownVisitText();
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    v_ = std::move(other.v_);
    ownVisitText();
    return *this;
  }
  ~Value() = default;
  Value(std::nullptr_t) = delete;  // ambiguous between nil and null: use Value() or Value::null()
  Value(bool b) : v_(b) {}
  Value(int i) : v_(static_cast<std::int64_t>(i)) {}
  Value(unsigned i) : v_(static_cast<std::int64_t>(i)) {}
  Value(long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(unsigned long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(unsigned long long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(double d) : v_(d) {}
  Value(float d) : v_(static_cast<double>(d)) {}
  Value(const char* s);  // a null pointer gives nil
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(ArrayRef a);       // a null reference gives nil
  Value(DictionaryRef d);  // a null reference gives nil
  Value(std::shared_ptr<Object> o);  // a null pointer gives nil
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Value(std::shared_ptr<T> o) : Value(std::static_pointer_cast<Object>(std::move(o))) {}

  static Value null();
  static Value data(Bytes bytes);
  static Value date(double secondsSince1970);
  static Value array();                                  // a new empty mutable array
  static Value array(std::initializer_list<Value> items);
  static Value array(std::vector<Value> items);
  static Value dictionary();                             // a new empty mutable dictionary
  // Pairs in order; a later duplicate key replaces the earlier value in place.
  static Value dictionary(std::initializer_list<std::pair<std::string_view, Value>> entries);
  // dictionaryWithObjectsAndKeys: value, key, value, key, ... stopping at the first nil value.
  static Value dictionaryWithObjectsAndKeys(std::initializer_list<Value> valuesAndKeys);

  // Kind tests. Inline: every read of a reply starts here.
  Type type() const {
    const std::size_t index = v_.index();
    if (index < kNodeIndex) [[likely]] return static_cast<Type>(index);
    if (index == kNodeIndex) {
      return std::get_if<ReplyNodeRef>(&v_)->isArray() ? Type::Array : Type::Dictionary;
    }
    if (index == kVisitTextIndex) return Type::String;
    return Type::Nil;
  }
  bool isNil() const { return type() == Type::Nil; }
  bool isNull() const { return type() == Type::Null; }
  // Neither nil nor null.
  bool isPresent() const { return !isNil() && !isNull(); }
  bool isBool() const { return type() == Type::Bool; }
  bool isInteger() const { return type() == Type::Integer; }
  bool isDouble() const { return type() == Type::Double; }
  // NSNumber: bool, integer or double.
  bool isNumber() const { return isBool() || isInteger() || isDouble(); }
  bool isString() const { return type() == Type::String; }
  bool isData() const { return type() == Type::Data; }
  bool isDate() const { return type() == Type::Date; }
  bool isArray() const { return type() == Type::Array; }
  bool isDictionary() const { return type() == Type::Dictionary; }
  bool isObject() const { return type() == Type::Object; }
  explicit operator bool() const { return !isNil(); }

  // Foundation conversions of numbers and texts; everything else gives 0 / false.
  // The readers answer a value of their own kind inline and convert the others out of line.
  int intValue() const;                 // 32-bit, saturating
  std::int64_t integerValue() const {   // 64-bit, saturating
    if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
    return convertedInteger();
  }
  long long longLongValue() const { return integerValue(); }
  double doubleValue() const {
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    return convertedDouble();
  }
  float floatValue() const { return static_cast<float>(doubleValue()); }
  bool boolValue() const {
    if (const auto* b = std::get_if<bool>(&v_)) return *b;
    return convertedBool();
  }
  unsigned short unsignedShortValue() const;  // low 16 bits of the integer value
  // The text itself, or the text form of a number ("12", "1.5"; integral doubles without
  // ".0"; a bool as "1"/"0" like NSNumber). Nil, null and containers give "".
  std::string stringValue() const&;
  // The same; a temporary's own text is handed over rather than copied (a field read as
  // row["name"].stringValue()).
  std::string stringValue() && {
    if (auto* s = std::get_if<std::string>(&v_)) return std::move(*s);
    return static_cast<const Value&>(*this).stringValue();
  }
  // Exact comparison with the text "true" (some checks use this instead of boolValue).
  bool isTrueText() const;

  // Direct access; the fallback is returned when the kind does not match.
  const std::string& string() const {  // "" when not a string
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    return visitTextOrNoString();
  }
  // The text without a copy: valid while the Value is (a visited element's, during its call).
  // "" when not a string.
  std::string_view stringView() const {
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    if (const auto* t = std::get_if<VisitText>(&v_)) return {t->data, t->size};
    return {};
  }
  const Bytes& bytes() const;         // empty when not data
  double dateValue() const;           // seconds since 1970; 0 when not a date
  ArrayRef arrayRef() const;          // null when not an array
  DictionaryRef dictionaryRef() const;  // null when not a dictionary
  std::shared_ptr<Object> object() const;  // null when not an object
  template <class T>
  std::shared_ptr<T> objectAs() const { return std::dynamic_pointer_cast<T>(object()); }

  // Dictionary access: nil when this is not a dictionary or the key is missing.
  Value operator[](std::string_view key) const;
  Value operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  // Member `key` of a dictionary, without a Value made for it when it is a text: true with
  // `text` set to it (valid while the dictionary is unchanged); otherwise false with `other`
  // set to the member (nil when missing or not a dictionary). For readers that copy texts
  // into records, which would otherwise copy each twice.
  bool memberText(std::string_view key, std::string_view& text, Value& other) const;
  // Array access, bounds-checked: nil when out of range or not an array.
  Value operator[](std::size_t index) const;
  Value operator[](int index) const;
  // Key path "a.b.c": every step must be a dictionary, else nil. Numeric steps are keys.
  Value valueForKeyPath(std::string_view keyPath) const;
  // Number of elements of an array or dictionary, bytes of data, 0 otherwise.
  std::size_t count() const;

  // Read-only visits, in order, of an array's elements (f(const Value&)) or a dictionary's
  // entries (f(std::string_view key, const Value&)); nothing for other kinds. A parsed reply is
  // visited in place, without making mutable containers. A visited element is valid during the
  // call; copy it to keep it. Defined in ReplyTree.h (included below), where a reply's nodes
  // are visited with f called directly.
  template <class F>
  void forEachItem(F&& f) const;
  template <class F>
  void forEachEntry(F&& f) const;

  // Mutation of a shared container (no-op when this is not one).
  void set(std::string_view key, Value value);  // a nil value removes the key (setValue:forKey:)
  void removeKey(std::string_view key);
  void append(Value value);  // a nil value is ignored
  // Lays the keys of `other` over this dictionary, in other's order (later wins).
  void addEntriesFrom(const Value& other);

  // A new container holding the same elements (copy / mutableCopy), or a deep copy of every
  // nested container. Scalars copy as themselves.
  Value copy() const;
  Value deepCopy() const;

  // isEqual: integers and doubles by value (1 == 1.0), but a bool is a kind of its own and
  // equals only a bool (true != 1); strings by content, data by bytes, dates by instant,
  // arrays element-wise in order, dictionaries by their key/value pairs whatever the order,
  // objects by identity. Nil equals only nil, null only null.
  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }
  // Identity of shared containers and objects (pointer equality); scalars compare equal.
  bool isIdenticalTo(const Value& other) const;
  // The container this is, as isIdenticalTo tells them apart: the same for every Value that
  // refers to it (its copies, a parsed reply's node however it is reached, the mutable
  // container made of that node), different from that of any other container alive; null for
  // every other kind. A writer recognises by it a container it has met before.
  const void* identity() const;
  // Whether this is a mutable container that no other Value refers to, so that it is met again
  // only through what holds it. False for a parsed reply's node, whose holders are not counted.
  bool isHeldOnce() const;

  // Foundation-style description, for logs and "%@": strings as they are, numbers in their
  // text form, nil as "(null)", null as "<null>", arrays as "(\n    a,\n    b\n)",
  // dictionaries as "{\n    key = value;\n}", data as "<0a0b0c>", dates as
  // "2014-05-14 03:33:20 +0000", objects through Object::description().
  std::string description() const;

 private:
  friend class ReplyTree;
  explicit Value(ReplyNodeRef node) : v_(std::move(node)) {}
  std::int64_t convertedInteger() const;
  double convertedDouble() const;
  bool convertedBool() const;
  static const std::string& noString();
  const std::string& visitTextOrNoString() const;
  // A visited string, as a visit of a parsed reply hands it out: its bytes stay in the reply's
  // tree, and go into the visit's own buffer only when string() asks for a std::string. Only a
  // visit holds such a Value; copies and moves of it hold a string of their own.
  struct VisitText {
    const char* data = nullptr;
    std::size_t size = 0;
    std::string* buffer = nullptr;
    mutable bool filled = false;
  };
  explicit Value(VisitText text) : v_(text) {}
  void ownVisitText() {
    if (v_.index() == kVisitTextIndex) [[unlikely]] takeVisitText();
  }
  // Out of line: the copy is rare, and inlined into every copy it has the compiler warn that
  // the text may be unset in the copies of other kinds.
  void takeVisitText();
  void visitItems(void* context, void (*visit)(void*, const Value&)) const;
  void visitEntries(void* context, void (*visit)(void*, std::string_view, const Value&)) const;

  struct NullTag {
    bool operator==(const NullTag&) const { return true; }
  };
  struct DateTag {
    double seconds;
  };
  using DataRef = std::shared_ptr<const Bytes>;
  std::variant<std::monostate, NullTag, bool, std::int64_t, double, std::string, DataRef,
               DateTag, ArrayRef, DictionaryRef, std::shared_ptr<Object>, ReplyNodeRef, VisitText>
      v_;
  // The alternatives before the reply node are declared in the order of Type, so their index is
  // the kind (checked in Value.cpp).
  static constexpr std::size_t kNodeIndex = 11;
  static constexpr std::size_t kVisitTextIndex = 12;
};

// A shared mutable array of values (NSMutableArray).
class ValueArray {
 public:
  ValueArray() = default;
  explicit ValueArray(std::vector<Value> items) : items_(std::move(items)) {}

  std::size_t count() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // Bounds-checked: nil when out of range.
  Value at(std::size_t index) const;
  Value firstObject() const;
  Value lastObject() const;
  void add(Value value);  // nil is ignored
  void insert(std::size_t index, Value value);  // index clamped to count
  void removeAt(std::size_t index);             // out of range is a no-op
  void removeLast();
  void removeAll() { items_.clear(); }
  void replace(std::size_t index, Value value);  // out of range is a no-op
  // Index of the first element equal to `value`, or npos.
  std::size_t indexOf(const Value& value) const;
  bool contains(const Value& value) const { return indexOf(value) != npos; }

  std::vector<Value>& items() { return items_; }
  const std::vector<Value>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  std::vector<Value> items_;
};

// A shared mutable dictionary with string keys that keeps insertion order (document order for
// parsed JSON). Replacing the value of an existing key keeps its position.
class ValueDictionary {
 public:
  ValueDictionary();
  ~ValueDictionary();
  ValueDictionary(const ValueDictionary&);
  ValueDictionary& operator=(const ValueDictionary&);

  std::size_t count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(std::string_view key) const;
  Value get(std::string_view key) const;  // nil when missing
  // The stored value itself, valid until the dictionary changes; null when missing.
  const Value* find(std::string_view key) const;
  void set(std::string_view key, Value value);  // nil removes
  void remove(std::string_view key);
  void removeAll();
  // Room for `n` entries, for builders that know the size (the JSON reader).
  void reserve(std::size_t n) { entries_.reserve(n); }
  std::vector<std::string> keys() const;
  std::vector<Value> values() const;

  const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  struct Index;
  std::vector<std::pair<std::string, Value>> entries_;
  std::unique_ptr<Index> index_;
};

}  // namespace base

// The visits of a parsed reply, templates for every reader of Values: they read the reply's
// nodes in place, with the reader's function called directly for each element.
#include "Platform/Base/ReplyTree.h"  // IWYU pragma: export
