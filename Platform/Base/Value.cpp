/*
 * Implements a dynamically typed value, its array and dictionary containers, their conversions,
 * comparison, copying and printing. A Value keeps one alternative in v_; containers are held by
 * shared pointer, so copies of a Value see each other's changes until copy() or deepCopy()
 * separates them. A container can also be a node of a parsed ReplyTree, read in place until
 * arrayRef(), dictionaryRef() or a write makes a mutable container for it. From then on that made
 * container holds the contents, so reads here look for it before they read the node. Nil means
 * absent and is kept out when items are added or set.
 */
#include "Platform/Base/Value.h"

#include <time.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "Platform/Base/Object.h"
#include "Platform/Base/ReplyTree.h"

namespace base {

namespace {

// Allocated once and not destroyed, so a reference handed out stays good even while the process
// shuts down.
const std::string& emptyString() {
  static const std::string* const kEmpty = new std::string();
  return *kEmpty;
}

const Bytes& emptyBytes() {
  static const Bytes* const kEmpty = new Bytes();
  return *kEmpty;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// NSString's integer scan: white space, an optional sign, decimal digits up to the first
// non-digit. Saturates instead of wrapping.
std::int64_t scanInteger(std::string_view text) {
  // Text without digits gives 0, and whatever follows the digits is ignored: " -12abc" gives -12.
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulate as a negative number so that INT64_MIN is reachable.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t acc = 0;
  bool saturated = false;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    // Once saturated, the loop just runs over the remaining digits; the sign picks the limit
    // afterwards.
    if (saturated) continue;
    const int digit = text[i] - '0';
    // Tests before multiplying, as signed overflow is undefined. The division truncates toward
    // zero, which gives the lowest acc that still fits: for digit 8 it is -922337203685477580, so
    // that acc goes on to reach INT64_MIN exactly, while for digit 9 the bound is one higher and
    // the same acc saturates.
    if (acc < (kMin + digit) / 10) {
      saturated = true;
      continue;
    }
    acc = acc * 10 - digit;
  }
  if (saturated) return negative ? kMin : std::numeric_limits<std::int64_t>::max();
  if (negative) return acc;
  // Negating INT64_MIN would overflow, so a positive 9223372036854775808 becomes INT64_MAX.
  if (acc == kMin) return std::numeric_limits<std::int64_t>::max();
  return -acc;
}

// strtod-style prefix, independent of the process locale ('.' is always the decimal point).
// Hexadecimal floats, "inf" and "nan" are not numbers here: they read as 0.
double scanDouble(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // from_chars would accept "inf", "nan" and a second minus sign, so the first character after the
  // sign is checked here. "-.5" passes and "--5" gives 0.
  if (i >= text.size() || !(isDigit(text[i]) || text[i] == '.')) return 0;
  // A plain integer of up to 15 digits to the end of the text (a stored time in milliseconds, a
  // count) is the double of its integer exactly, as the general scan below would read it.
  constexpr std::size_t kExactDigits = 15;
  // Fifteen digits stay below 2^53, so the conversion to double is exact and whole cannot
  // overflow. "12.5" stops at the point, fails the end test and goes on to from_chars.
  if (text.size() - i <= kExactDigits) {
    std::int64_t whole = 0;
    std::size_t at = i;
    while (at < text.size() && isDigit(text[at])) whole = whole * 10 + (text[at++] - '0');
    if (at == text.size()) {
      const double value = static_cast<double>(whole);
      return negative ? -value : value;
    }
  }
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  double value = 0;
  auto result = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars leaves value untouched on a range error, so the result is chosen from the
  // exponent's sign: "1e999" gives infinity and "1e-999" gives 0.
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow gives infinity, underflow zero, as strtod does.
    bool negativeExponent = false;
    for (const char* p = first; p < result.ptr; ++p) {
      if ((*p == 'e' || *p == 'E') && p + 1 < result.ptr && p[1] == '-') negativeExponent = true;
    }
    value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (result.ec != std::errc()) {
    // No number could be read, as with a lone ".".
    return 0;
  }
  return negative ? -value : value;
}

std::int64_t doubleToInt64(double d) {
  // NaN passes neither range test below, and casting it to an integer would be undefined.
  if (std::isnan(d)) return 0;
  // 2^63 is exactly representable; anything at or above it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  if (d >= kLimit) return std::numeric_limits<std::int64_t>::max();
  // The comparison is strict because -2^63 itself fits; just values below it need the clamp.
  if (d < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);  // truncates toward zero
}

int saturateToInt(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Skips white space, one sign and leading zeros, then lets the next character decide. "007", "Yes"
// and "true" are true; "000", "no" and "0.5" are false, the last because a point follows the zero.
bool textBoolValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i >= text.size()) return false;
  const char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// The text of a double: integral values below 1e15 as plain integers ("3", "-12"), everything
// else in the shortest form that reads back to the same double ("1.5", "0.1", "1e+20").
// Close to NSNumber's description but lossless (0.1 + 0.2 gives "0.30000000000000004").
std::string doubleText(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
  // The limit also keeps the cast within long long. 3.0 takes this branch and prints "3"; 1.5 and
  // 1e20 go to to_chars.
  if (d == std::trunc(d) && std::fabs(d) < 1e15) {
    return std::to_string(static_cast<long long>(d));
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), d);
  // to_chars writes no terminating zero, so the length comes from result.ptr.
  return std::string(buffer, result.ptr);
}

// Foundation leaves a string unquoted inside a collection's description only when it is a
// plain word.
bool needsQuotes(std::string_view s) {
  // An unquoted empty string would leave nothing to see after "key = ".
  if (s.empty()) return true;
  for (char c : s) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
    if (!plain) return true;
  }
  return false;
}

std::string quoted(std::string_view s) {
  std::string out;
  // Room for the text and its two quotes; escapes make the string grow beyond that.
  out.reserve(s.size() + 2);
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c; break;
    }
  }
  out += '"';
  return out;
}

std::string dateText(double seconds) {
  if (!std::isfinite(seconds)) return "(invalid date)";
  // Floors rather than truncates, so instants before 1970 fall in the right second: -0.5 becomes
  // -1 and prints as 1969-12-31 23:59:59 +0000.
  const double floored = std::floor(seconds);
  // Checked on the double, before the cast to time_t, which is undefined for a value that does not
  // fit.
  if (floored > 253402300799.0 || floored < -62135596800.0) return "(invalid date)";
  time_t t = static_cast<time_t>(floored);
  struct tm parts;
  // gmtime_r fills the caller's struct, so threads that format dates at once do not share a
  // buffer.
  if (gmtime_r(&t, &parts) == nullptr) return "(invalid date)";
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d %02d:%02d:%02d +0000",
                parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                parts.tm_min, parts.tm_sec);
  return buffer;
}

std::string dataText(const Bytes& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "<";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A space goes before every fourth byte except the first: the bytes 01 02 03 04 ff give
    // "<01020304 ff>", and no bytes give "<>".
    if (i > 0 && i % 4 == 0) out += ' ';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xf];
  }
  out += '>';
  return out;
}

void indent(std::string& out, int level) { out.append(static_cast<std::size_t>(level) * 4, ' '); }

// Declared ahead because describe() and the two container helpers below call each other.
void describe(const Value& value, int level, bool nested, std::string& out);

void describeArray(const Value& array, int level, std::string& out) {
  out += "(\n";
  const std::size_t count = array.count();
  std::size_t i = 0;
  array.forEachItem([&](const Value& item) {
    indent(out, level + 1);
    describe(item, level + 1, true, out);
    // The comma separates items, so the last one gets none; in a dictionary each entry ends with a
    // semicolon instead.
    if (++i < count) out += ',';
    out += '\n';
  });
  indent(out, level);
  out += ')';
}

void describeDictionary(const Value& dictionary, int level, std::string& out) {
  out += "{\n";
  dictionary.forEachEntry([&](std::string_view key, const Value& value) {
    indent(out, level + 1);
    // Keys follow the same quoting rule as leaves: user_id stays bare, while "first name" is
    // quoted for its space.
    if (needsQuotes(key)) {
      out += quoted(key);
    } else {
      out += key;
    }
    out += " = ";
    describe(value, level + 1, true, out);
    out += ";\n";
  });
  indent(out, level);
  out += '}';
}

// Foundation's layout: a nested container starts with its own indentation after the "key = "
// or the array's indentation, so nested levels show as "key =     {".
void describe(const Value& value, int level, bool nested, std::string& out) {
  // A container that holds itself would recurse forever; cut the description short instead.
  constexpr int kMaxDescribedDepth = 128;
  // Leaves are still printed at this depth, since they cannot recurse.
  if (level > kMaxDescribedDepth && (value.isArray() || value.isDictionary())) {
    out += "...";
    return;
  }
  switch (value.type()) {
    case Value::Type::Array:
      // The caller has already written its own indentation or "key = ", and this adds the nested
      // level on top. The outermost container has nested false and starts at the margin.
      if (nested) indent(out, level);
      describeArray(value, level, out);
      return;
    case Value::Type::Dictionary:
      if (nested) indent(out, level);
      describeDictionary(value, level, out);
      return;
    default: {
      // Leaves inside a collection are quoted unless they are a plain word, like Foundation
      // does for strings, "<null>", "1.5", "-1", dates and objects.
      std::string text = value.description();
      if (nested && needsQuotes(text)) {
        out += quoted(text);
      } else {
        out += text;
      }
      return;
    }
  }
}

// Compares as integers, because turning i into a double can round: 9007199254740993 would become
// 9007199254740992.0 and seem equal to it. The range test comes before the cast, which is
// undefined outside int64.
bool sameNumber(std::int64_t i, double d) {
  if (std::isnan(d) || d != std::trunc(d)) return false;
  if (d >= 9223372036854775808.0 || d < -9223372036854775808.0) return false;
  return static_cast<std::int64_t>(d) == i;
}

// Rebuilds arrays and dictionaries at each level, in order, so the result shares no container with
// the source. A reply node comes out as an ordinary container. Leaves are returned as they are, so
// a Data value still shares its immutable bytes and an object stays the same object.
Value deepCopyOf(const Value& value) {
  if (value.isArray()) {
    std::vector<Value> items;
    items.reserve(value.count());
    value.forEachItem([&](const Value& item) { items.push_back(deepCopyOf(item)); });
    return Value::array(std::move(items));
  }
  if (value.isDictionary()) {
    auto result = std::make_shared<ValueDictionary>();
    result->reserve(value.count());
    value.forEachEntry([&](std::string_view key, const Value& item) { result->set(key, deepCopyOf(item)); });
    return Value(std::move(result));
  }
  return value;
}

// What a shared container is, for identity: the container itself, or for a node of a parsed
// reply its mutable container once made, else the node.
const void* containerIdentity(const ArrayRef* array, const DictionaryRef* dictionary,
                              const ReplyNodeRef* node) {
  // The three pointers come from get_if on one variant, so at most one of them is set.
  if (array != nullptr) return array->get();
  if (dictionary != nullptr) return dictionary->get();
  if (node != nullptr) {
    const ReplyTree& tree = node->tree();
    // Asking the tree each time makes two Values on the same node agree. The answer for a node
    // changes once its container is made, so an identity taken before a write may differ from one
    // taken after it.
    if (const void* made = tree.madeArray(node->node())) return made;
    if (const void* made = tree.madeDictionary(node->node())) return made;
    return &tree.node(node->node());
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Value

Value::Value(const char* s) {
  // A null pointer leaves the value nil; constructing a std::string from it would be undefined.
  if (s != nullptr) v_ = std::string(s);
}

Value::Value(ArrayRef a) {
  // A null pointer becomes nil. Accessors such as operator[] and count() dereference the stored
  // pointer unchecked and rely on this.
  if (a) v_ = std::move(a);
}

Value::Value(DictionaryRef d) {
  if (d) v_ = std::move(d);
}

Value::Value(std::shared_ptr<Object> o) {
  if (o) v_ = std::move(o);
}

Value Value::null() {
  Value v;
  v.v_ = NullTag{};
  return v;
}

Value Value::data(Bytes bytes) {
  Value v;
  // The bytes are const behind a shared pointer, so copies of the value share one buffer that
  // cannot change under them.
  v.v_ = std::make_shared<const Bytes>(std::move(bytes));
  return v;
}

Value Value::date(double secondsSince1970) {
  Value v;
  v.v_ = DateTag{secondsSince1970};
  return v;
}

Value Value::array() { return Value(std::make_shared<ValueArray>()); }

Value Value::array(std::initializer_list<Value> items) {
  auto array = std::make_shared<ValueArray>();
  array->items().reserve(items.size());
  // add() skips nil items, so the array can end up shorter than the list.
  for (const Value& item : items) array->add(item);
  return Value(std::move(array));
}

Value Value::array(std::vector<Value> items) {
  // Nil has no place in an array (as in NSArray): drop it.
  std::erase_if(items, [](const Value& v) { return v.isNil(); });
  return Value(std::make_shared<ValueArray>(std::move(items)));
}

Value Value::dictionary() { return Value(std::make_shared<ValueDictionary>()); }

Value Value::dictionary(std::initializer_list<std::pair<std::string_view, Value>> entries) {
  Value result = dictionary();
  // Entries are applied in order: a repeated key keeps its first position with the last value, and
  // a nil value removes a key set earlier in the list.
  for (const auto& [key, value] : entries) result.set(key, value);
  return result;
}

// Reads pairs with the value first: {1, "a", 2, "b"} gives a = 1 and b = 2. A nil in either place
// ends the list, so {1, "a", nil, "b", 3, "c"} keeps just a.
Value Value::dictionaryWithObjectsAndKeys(std::initializer_list<Value> valuesAndKeys) {
  Value result = dictionary();
  const Value* it = valuesAndKeys.begin();
  while (it != valuesAndKeys.end()) {
    const Value& value = *it++;
    if (value.isNil()) break;  // the list ends at the first nil value
    if (it == valuesAndKeys.end()) break;  // a value without a key is ignored
    const Value& key = *it++;
    if (key.isNil()) break;
    // A key that is not text is stored under its description, so the number 7 becomes the key "7".
    result.set(key.isString() ? key.string() : key.description(), value);
  }
  return result;
}

// The alternatives are declared in the order of Type, so the kind is the variant's index (no
// jump through a table on the hot path of every read); a reply node is one of the containers.
static_assert(static_cast<int>(Value::Type::Nil) == 0 && static_cast<int>(Value::Type::Null) == 1 &&
              static_cast<int>(Value::Type::Bool) == 2 &&
              static_cast<int>(Value::Type::Integer) == 3 &&
              static_cast<int>(Value::Type::Double) == 4 &&
              static_cast<int>(Value::Type::String) == 5 &&
              static_cast<int>(Value::Type::Data) == 6 && static_cast<int>(Value::Type::Date) == 7 &&
              static_cast<int>(Value::Type::Array) == 8 &&
              static_cast<int>(Value::Type::Dictionary) == 9 &&
              static_cast<int>(Value::Type::Object) == 10);

// Converts by kind: a double is truncated and saturated, a text is scanned for leading digits, and
// kinds without a numeric form give 0. A result of 0 therefore does not tell a stored zero from a
// missing value.
std::int64_t Value::convertedInteger() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer: return std::get<std::int64_t>(v_);
    case Type::Double: return doubleToInt64(std::get<double>(v_));
    case Type::String: return scanInteger(stringView());
    default: return 0;
  }
}

// Goes through the 64-bit value and clamps, so 3000000000 gives 2147483647 rather than a wrapped
// negative number.
int Value::intValue() const { return saturateToInt(integerValue()); }

double Value::convertedDouble() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
    case Type::Double: return std::get<double>(v_);
    case Type::String: return scanDouble(stringView());
    default: return 0;
  }
}

bool Value::convertedBool() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(v_);
    case Type::Integer: return std::get<std::int64_t>(v_) != 0;
    // A double is true unless it is zero, so the number 0.5 is true while the text "0.5" is false
    // by textBoolValue().
    case Type::Double: return std::get<double>(v_) != 0;
    case Type::String: return textBoolValue(stringView());
    default: return false;
  }
}

// Keeps the low 16 bits and does not clamp as intValue() does: 65537 gives 1 and -1 gives 65535.
unsigned short Value::unsignedShortValue() const {
  return static_cast<unsigned short>(static_cast<std::uint64_t>(integerValue()) & 0xffffu);
}

std::string Value::stringValue() const& {
  switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? "1" : "0";
    case Type::Integer: return std::to_string(std::get<std::int64_t>(v_));
    case Type::Double: return doubleText(std::get<double>(v_));
    case Type::String: return std::string(stringView());
    // Nil, null, data, dates, containers and objects have no text here; description() gives a
    // printable form for them.
    default: return std::string();
  }
}

// An exact, case-sensitive match on a text: "True", "1" and the bool true all give false.
bool Value::isTrueText() const { return isString() && stringView() == "true"; }

const std::string& Value::noString() {
  // Ties the index constants to the real order of the variant. Adding or moving an alternative
  // breaks the build here instead of making code that goes by index read the wrong one.
  static_assert(kNodeIndex == 11 && std::variant_size_v<decltype(v_)> == 13 &&
                std::is_same_v<std::variant_alternative_t<kNodeIndex, decltype(v_)>, ReplyNodeRef> &&
                std::is_same_v<std::variant_alternative_t<kVisitTextIndex, decltype(v_)>, VisitText>);
  return emptyString();
}

const std::string& Value::visitTextOrNoString() const {
  const auto* text = std::get_if<VisitText>(&v_);
  if (text == nullptr) return noString();
  // The characters are copied into the buffer on the first request and reused afterwards, so a
  // visitor that never asks for a std::string does not pay for one.
  if (!text->filled) {
    text->buffer->assign(text->data, text->size);
    text->filled = true;
  }
  return *text->buffer;
}

const Bytes& Value::bytes() const {
  // The reference points into the shared buffer, so it lasts only while some value still holds
  // that buffer.
  if (const auto* d = std::get_if<DataRef>(&v_); d != nullptr && *d) return **d;
  return emptyBytes();
}

double Value::dateValue() const {
  // Other kinds give 0, which is also a real date (the start of 1970), so check the kind first
  // where that matters.
  if (const auto* d = std::get_if<DateTag>(&v_)) return d->seconds;
  return 0;
}

// A node of a parsed reply hands out its mutable container with a pointer that keeps the whole
// tree (the container's owner) alive.
ArrayRef Value::arrayRef() const {
  if (const auto* a = std::get_if<ArrayRef>(&v_)) return *a;
  if (const auto* r = std::get_if<ReplyNodeRef>(&v_)) {
    const ReplyTree& tree = r->tree();
    if (tree.node(r->node()).kind() != ReplyTree::Kind::Array) return nullptr;
    // The aliasing constructor of shared_ptr: it points at the made array but shares ownership of
    // the tree. makeArray() turns the node into its mutable form, so even a caller that just wants
    // to read switches this node over.
    return ArrayRef(r->share(), &tree.makeArray(r->node()));
  }
  return nullptr;
}

DictionaryRef Value::dictionaryRef() const {
  if (const auto* d = std::get_if<DictionaryRef>(&v_)) return *d;
  if (const auto* r = std::get_if<ReplyNodeRef>(&v_)) {
    const ReplyTree& tree = r->tree();
    // Checked before makeDictionary(), so an array node gives a null pointer and is not converted.
    if (tree.node(r->node()).kind() != ReplyTree::Kind::Dictionary) return nullptr;
    return DictionaryRef(r->share(), &tree.makeDictionary(r->node()));
  }
  return nullptr;
}

std::shared_ptr<Object> Value::object() const {
  if (const auto* o = std::get_if<std::shared_ptr<Object>>(&v_)) return *o;
  return nullptr;
}

// Gives nil for a missing key and for a value that is not a dictionary, so lookups can be chained
// without checks between them.
Value Value::operator[](std::string_view key) const {
  if (const auto* d = std::get_if<DictionaryRef>(&v_)) return (*d)->get(key);
  if (const auto* r = std::get_if<ReplyNodeRef>(&v_)) return r->tree().member(*r, key);
  return Value();
}

// Looks up a member and hands a text back as a view, without building a Value for it. On true,
// text is set and other is left alone; on false, other holds the member, or nil when there is
// none. The view points into the container or tree, so it must not outlive that or a change to the
// member.
bool Value::memberText(std::string_view key, std::string_view& text, Value& other) const {
  const ValueDictionary* dictionary = nullptr;
  if (const auto* d = std::get_if<DictionaryRef>(&v_)) {
    dictionary = d->get();
  } else if (const auto* r = std::get_if<ReplyNodeRef>(&v_)) {
    const ReplyTree& tree = r->tree();
    dictionary = tree.madeDictionary(r->node());
    // No mutable container yet, so the node is still current and is searched in place.
    if (dictionary == nullptr) {
      const std::uint32_t member = tree.find(r->node(), key);
      if (member == ReplyTree::npos) {
        other = Value();
        return false;
      }
      const ReplyTree::Node& node = tree.node(member);
      if (node.kind() == ReplyTree::Kind::String) {
        text = tree.text(node);
        return true;
      }
      other = tree.element(*r, member);
      return false;
    }
  }
  // Reached for an ordinary dictionary, for a node already made into one, and with a null pointer
  // for values that are no dictionary.
  const Value* found = dictionary ? dictionary->find(key) : nullptr;
  if (found && found->isString()) {
    text = found->stringView();
    return true;
  }
  other = found ? *found : Value();
  return false;
}

Value Value::operator[](std::size_t index) const {
  if (const auto* a = std::get_if<ArrayRef>(&v_)) return (*a)->at(index);
  if (const auto* r = std::get_if<ReplyNodeRef>(&v_)) {
    const ReplyTree& tree = r->tree();
    const ReplyTree::Node& node = tree.node(r->node());
    if (node.kind() != ReplyTree::Kind::Array) return Value();
    // The made array may have grown, shrunk or been reordered since parsing, so the node's length
    // and elements are used just when there is none.
    if (const ValueArray* made = tree.madeArray(r->node())) return made->at(index);
    if (index >= node.length()) return Value();
    // A node's elements lie one after another from first(), so the index is a plain offset.
    return tree.element(*r, node.first() + static_cast<std::uint32_t>(index));
  }
  return Value();
}

Value Value::operator[](int index) const {
  // Without this, -1 would turn into a huge unsigned index.
  if (index < 0) return Value();
  return (*this)[static_cast<std::size_t>(index)];
}

// Follows one dictionary key per dotted step: "user.name" looks up user, then name in the result.
// A step on anything but a dictionary gives nil, so a path cannot index an array, and a key that
// contains a dot cannot be reached.
Value Value::valueForKeyPath(std::string_view keyPath) const {
  Value current = *this;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = keyPath.find('.', start);
    const std::string_view step =
        keyPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (!current.isDictionary()) return Value();
    // The child is held in its own variable before current lets go of the parent, whose last
    // reference that may be.
    Value next = current[step];
    current = std::move(next);
    if (dot == std::string_view::npos) return current;
    start = dot + 1;
  }
}

// The number of items or entries, or of bytes for data. A text gives 0, not its length.
std::size_t Value::count() const {
  switch (type()) {
    case Type::Array:
    case Type::Dictionary: {
      if (const auto* a = std::get_if<ArrayRef>(&v_)) return (*a)->count();
      if (const auto* d = std::get_if<DictionaryRef>(&v_)) return (*d)->count();
      const ReplyNodeRef& r = std::get<ReplyNodeRef>(v_);
      const ReplyTree& tree = r.tree();
      if (const ValueArray* made = tree.madeArray(r.node())) return made->count();
      if (const ValueDictionary* made = tree.madeDictionary(r.node())) return made->count();
      return tree.node(r.node()).length();
    }
    case Type::Data: return bytes().size();
    default: return 0;
  }
}

// Changes the shared container, so other Values that hold it see the new entry. On a value that is
// no dictionary the call does nothing; a nil value removes the key.
void Value::set(std::string_view key, Value value) {
  if (auto* d = std::get_if<DictionaryRef>(&v_)) {
    (*d)->set(key, std::move(value));
  } else if (const auto* r = std::get_if<ReplyNodeRef>(&v_)) {
    const ReplyTree& tree = r->tree();
    if (tree.node(r->node()).kind() != ReplyTree::Kind::Dictionary) return;
    // adopt() has to see the value before std::move on the next line empties it.
    tree.adopt(value);
    tree.makeDictionary(r->node()).set(key, std::move(value));
  }
}

void Value::removeKey(std::string_view key) {
  if (auto* d = std::get_if<DictionaryRef>(&v_)) {
    (*d)->remove(key);
  } else if (const auto* r = std::get_if<ReplyNodeRef>(&v_)) {
    const ReplyTree& tree = r->tree();
    // Without this test an array node would go to makeDictionary().
    if (tree.node(r->node()).kind() != ReplyTree::Kind::Dictionary) return;
    tree.makeDictionary(r->node()).remove(key);
  }
}

// Does nothing on a value that is no array. A nil is dropped by ValueArray::add(), so the count
// may stay the same after the call.
void Value::append(Value value) {
  if (auto* a = std::get_if<ArrayRef>(&v_)) {
    (*a)->add(std::move(value));
  } else if (const auto* r = std::get_if<ReplyNodeRef>(&v_)) {
    const ReplyTree& tree = r->tree();
    if (tree.node(r->node()).kind() != ReplyTree::Kind::Array) return;
    tree.adopt(value);
    tree.makeArray(r->node()).add(std::move(value));
  }
}

// Entries of other win over equal keys here; replaced keys keep their position and new ones go to
// the end.
void Value::addEntriesFrom(const Value& other) {
  if (!isDictionary() || !other.isDictionary()) return;
  if (isIdenticalTo(other)) return;  // laying a dictionary over itself changes nothing
  auto* d = std::get_if<DictionaryRef>(&v_);
  const auto* source = std::get_if<DictionaryRef>(&other.v_);
  // Two separate ordinary containers: set() changes one while the loop reads the other, so no copy
  // is needed.
  if (d != nullptr && source != nullptr) {
    for (const auto& [key, value] : **source) (*d)->set(key, value);
    return;
  }
  // Read the source first: it may be this dictionary's own member.
  std::vector<std::pair<std::string, Value>> entries;
  // Keys are copied into strings because the views given to the visitor need not survive the
  // writes that follow.
  entries.reserve(other.count());
  other.forEachEntry([&](std::string_view key, const Value& value) { entries.emplace_back(key, value); });
  for (auto& [key, value] : entries) set(key, std::move(value));
}

// A shallow copy: the outer container is new, while nested containers stay shared with the
// original. Use deepCopy() to separate those too.
Value Value::copy() const {
  if (const auto* a = std::get_if<ArrayRef>(&v_)) {
    return Value(std::make_shared<ValueArray>((*a)->items()));
  }
  if (const auto* d = std::get_if<DictionaryRef>(&v_)) {
    return Value(std::make_shared<ValueDictionary>(**d));
  }
  // A parsed reply's node: an empty one (what most stored JSON columns hold) needs no visit.
  if (isArray()) {
    if (count() == 0) return Value::array();
    auto array = std::make_shared<ValueArray>();
    array->items().reserve(count());
    forEachItem([&](const Value& item) { array->items().push_back(item); });
    return Value(std::move(array));
  }
  if (isDictionary()) {
    if (count() == 0) return Value::dictionary();
    auto dictionary = std::make_shared<ValueDictionary>();
    dictionary->reserve(count());
    forEachEntry([&](std::string_view key, const Value& item) { dictionary->set(key, item); });
    return Value(std::move(dictionary));
  }
  // Leaves have no container to separate.
  return *this;
}

// Turns a borrowed visit text into a string the value owns. The value must hold a VisitText, since
// get_if is dereferenced unchecked. The small struct is copied out first because emplace()
// destroys the alternative it lives in before building the string.
void Value::takeVisitText() {
  const VisitText text = *std::get_if<VisitText>(&v_);
  v_.emplace<std::string>(text.data, text.size);
}

// Calls visit for each item in order, passing context through. The loop runs over the live vector,
// so the callback must not add to or remove from this array.
void Value::visitItems(void* context, void (*visit)(void*, const Value&)) const {
  if (const auto* a = std::get_if<ArrayRef>(&v_)) {
    for (const Value& item : (*a)->items()) visit(context, item);
    return;
  }
  // A reply's node: forEachItem read it in place unless it was made into a container.
  const auto* r = std::get_if<ReplyNodeRef>(&v_);
  if (r == nullptr) return;
  if (const ValueArray* made = r->tree().madeArray(r->node())) {
    for (const Value& item : made->items()) visit(context, item);
  }
}

void Value::visitEntries(void* context,
                         void (*visit)(void*, std::string_view, const Value&)) const {
  if (const auto* d = std::get_if<DictionaryRef>(&v_)) {
    // The key view and the item refer to the live entry, so the callback must neither change this
    // dictionary nor keep them.
    for (const auto& [key, item] : (*d)->entries()) visit(context, key, item);
    return;
  }
  // A reply's node: forEachEntry read it in place unless it was made into a container.
  const auto* r = std::get_if<ReplyNodeRef>(&v_);
  if (r == nullptr) return;
  if (const ValueDictionary* made = r->tree().madeDictionary(r->node())) {
    for (const auto& [key, item] : made->entries()) visit(context, key, item);
  }
}

Value Value::deepCopy() const { return deepCopyOf(*this); }

bool Value::operator==(const Value& other) const {
  const Type a = type();
  const Type b = other.type();
  // Integers and doubles compare by value, so 1 equals 1.0. A bool is its own kind, so true does
  // not equal 1.
  if (a == Type::Integer && b == Type::Double) {
    return sameNumber(std::get<std::int64_t>(v_), std::get<double>(other.v_));
  }
  if (a == Type::Double && b == Type::Integer) {
    return sameNumber(std::get<std::int64_t>(other.v_), std::get<double>(v_));
  }
  if (a != b) return false;
  switch (a) {
    case Type::Nil:
    case Type::Null: return true;
    case Type::Bool: return std::get<bool>(v_) == std::get<bool>(other.v_);
    case Type::Integer: return std::get<std::int64_t>(v_) == std::get<std::int64_t>(other.v_);
    case Type::Double: return std::get<double>(v_) == std::get<double>(other.v_);
    case Type::String: return stringView() == other.stringView();
    case Type::Data: return bytes() == other.bytes();
    case Type::Date: return dateValue() == other.dateValue();
    case Type::Array: {
      // Saves the walk when both sides are the same container. It also makes an array that holds a
      // NaN equal to itself, though NaN does not equal NaN.
      if (isIdenticalTo(other)) return true;
      const std::size_t n = count();
      if (n != other.count()) return false;
      const auto* x = std::get_if<ArrayRef>(&v_);
      const auto* y = std::get_if<ArrayRef>(&other.v_);
      if (x != nullptr && y != nullptr) return (*x)->items() == (*y)->items();
      // At least one side is a reply node, so the items are fetched one by one through operator[],
      // which handles both forms.
      for (std::size_t i = 0; i < n; ++i) {
        if ((*this)[i] != other[i]) return false;
      }
      return true;
    }
    case Type::Dictionary: {
      if (isIdenticalTo(other)) return true;
      if (count() != other.count()) return false;
      // Order does not take part in equality (NSDictionary isEqual:). Dictionaries hold no nil.
      bool equal = true;
      forEachEntry([&](std::string_view key, const Value& value) {
        // A key missing from other reads as nil, which differs from any stored value, so no
        // separate test is needed. With equal counts, checking one direction is enough. The visit
        // has no early exit; the flag just skips the remaining comparisons.
        if (equal && other[key] != value) equal = false;
      });
      return equal;
    }
    // Objects are equal only when they are the same instance.
    case Type::Object: return object() == other.object();
  }
  return false;
}

// Asks whether two values share one container, object or byte buffer, not whether their contents
// match: two arrays built separately from the same items are equal but not identical. Simple
// values have no identity and fall back to ==, which calls back here just for containers, so the
// two do not loop.
bool Value::isIdenticalTo(const Value& other) const {
  switch (type()) {
    case Type::Array:
    case Type::Dictionary:
      return other.type() == type() &&
             containerIdentity(std::get_if<ArrayRef>(&v_), std::get_if<DictionaryRef>(&v_),
                               std::get_if<ReplyNodeRef>(&v_)) ==
                 containerIdentity(std::get_if<ArrayRef>(&other.v_),
                                   std::get_if<DictionaryRef>(&other.v_),
                                   std::get_if<ReplyNodeRef>(&other.v_));
    case Type::Object: return other.isObject() && object() == other.object();
    case Type::Data: {
      const auto* x = std::get_if<DataRef>(&v_);
      const auto* y = std::get_if<DataRef>(&other.v_);
      return y != nullptr && *x == *y;
    }
    default: return *this == other;
  }
}

// A null pointer for anything but arrays and dictionaries. The address tells containers apart only
// while they are alive, since it can be reused afterwards.
const void* Value::identity() const {
  return containerIdentity(std::get_if<ArrayRef>(&v_), std::get_if<DictionaryRef>(&v_), std::get_if<ReplyNodeRef>(&v_));
}

// True when this value holds the sole reference to an ordinary container. A reply node gives
// false, as its tree owns the contents. The count is a snapshot, so another thread copying the
// value can make the answer stale.
bool Value::isHeldOnce() const {
  if (const auto* a = std::get_if<ArrayRef>(&v_)) return a->use_count() == 1;
  if (const auto* d = std::get_if<DictionaryRef>(&v_)) return d->use_count() == 1;
  return false;
}

std::string Value::description() const {
  switch (type()) {
    case Type::Nil: return "(null)";
    case Type::Null: return "<null>";
    case Type::Bool:
    case Type::Integer:
    case Type::Double: return stringValue();
    // A text on its own is returned as it is; quotes and escapes are added just inside a
    // collection, by describe().
    case Type::String: return std::string(stringView());
    case Type::Data: return dataText(bytes());
    case Type::Date: return dateText(dateValue());
    case Type::Array:
    case Type::Dictionary: {
      std::string out;
      describe(*this, 0, false, out);
      return out;
    }
    case Type::Object: {
      const auto& o = std::get<std::shared_ptr<Object>>(v_);
      return o->description();
    }
  }
  return std::string();
}

// ---------------------------------------------------------------------------------------------
// ValueArray

Value ValueArray::at(std::size_t index) const {
  if (index >= items_.size()) return Value();
  // Returns a Value by copy, so a nested container is still shared with the array while a replaced
  // leaf is not.
  return items_[index];
}

Value ValueArray::firstObject() const { return items_.empty() ? Value() : items_.front(); }

Value ValueArray::lastObject() const { return items_.empty() ? Value() : items_.back(); }

void ValueArray::add(Value value) {
  if (value.isNil()) return;
  items_.push_back(std::move(value));
}

void ValueArray::insert(std::size_t index, Value value) {
  if (value.isNil()) return;
  // An index past the end appends: inserting at 9 into three items puts the value at position 3.
  if (index > items_.size()) index = items_.size();
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

void ValueArray::removeAt(std::size_t index) {
  if (index >= items_.size()) return;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ValueArray::removeLast() {
  if (!items_.empty()) items_.pop_back();
}

void ValueArray::replace(std::size_t index, Value value) {
  // A nil is ignored rather than taken as a removal, so replace() leaves the count unchanged.
  if (index >= items_.size() || value.isNil()) return;
  items_[index] = std::move(value);
}

// Finds the first item that is equal by ==, so looking for 1 also finds 1.0, and containers match
// by content. Gives npos when there is none.
std::size_t ValueArray::indexOf(const Value& value) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == value) return i;
  }
  return npos;
}

// ---------------------------------------------------------------------------------------------
// ValueDictionary
//
// Entries live in a vector (insertion order). Small dictionaries, the bulk of parsed JSON, are
// searched linearly (cheaper than hashing up to a dozen or so keys); once a dictionary grows
// past kIndexThreshold a hash index of key -> position is built and kept up to date, so
// lookups stay O(1) for large ones. The index is one array of positions, open addressed: a row
// of thirty columns set key by key would otherwise allocate a node and a key copy per entry.

namespace {
// The index appears with the 17th entry; a dictionary of 16 is still searched linearly.
constexpr std::size_t kIndexThreshold = 16;

std::size_t keyHash(std::string_view s) noexcept { return std::hash<std::string_view>()(s); }
}  // namespace

// An open-addressed hash table with linear probing. It stores positions and no keys, so each call
// needs the entries it was built from, and any change that shifts positions requires a rebuild.
struct ValueDictionary::Index {
  // Position + 1 of an entry, 0 for a free slot; the size a power of two, at least twice the
  // entries, so a probe ends at a free slot.
  std::vector<std::uint32_t> slots;

  using Entries = std::vector<std::pair<std::string, Value>>;

  std::size_t find(const Entries& entries, std::string_view key) const {
    // The size is a power of two, so the mask does the work of a modulo and also wraps the probe
    // at the end. The slots must not be empty here; the dictionary fills a new index at once.
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = keyHash(key) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots[at];
      if (slot == 0) return static_cast<std::size_t>(-1);
      // Different keys can share a slot chain, so the key itself is compared before the position
      // is accepted.
      if (entries[slot - 1].first == key) return slot - 1;
    }
  }
  // Notes the entry at `position`, the last of `entries` (its key not yet noted).
  void add(const Entries& entries, std::size_t position) {
    // entries already includes the new one. With 64 slots the 32nd entry still fits; the 33rd
    // needs 66 and triggers a rebuild to 128 slots, which places the new entry too.
    if (entries.size() * 2 > slots.size()) {
      rebuild(entries, entries.size());
      return;
    }
    place(entries[position].first, position);
  }
  // Notes the first `count` entries afresh.
  void rebuild(const Entries& entries, std::size_t count) {
    std::size_t size = 64;
    while (size < count * 2 + 2) size *= 2;
    // assign() also clears the old slots, which may hold positions that are no longer right.
    slots.assign(size, 0);
    for (std::size_t i = 0; i < count; ++i) place(entries[i].first, i);
  }

 private:
  // Takes the first free slot from the key's hash onward and does not look for an equal key, so
  // callers must add each key once.
  void place(std::string_view key, std::size_t position) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = keyHash(key) & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = static_cast<std::uint32_t>(position + 1);
  }
};

// The constructor and destructor are defined here because a unique_ptr needs the complete Index
// type to delete it.
ValueDictionary::ValueDictionary() = default;
ValueDictionary::~ValueDictionary() = default;

ValueDictionary::ValueDictionary(const ValueDictionary& other) : entries_(other.entries_) {
  // The copied entries keep their positions, so the index can be copied instead of hashed again.
  if (other.index_) index_ = std::make_unique<Index>(*other.index_);
}

ValueDictionary& ValueDictionary::operator=(const ValueDictionary& other) {
  // On self-assignment the reset below would clear the very index that is to be copied.
  if (this == &other) return *this;
  entries_ = other.entries_;
  index_.reset();
  if (other.index_) index_ = std::make_unique<Index>(*other.index_);
  return *this;
}

namespace {
template <class Entries, class IndexPtr>
std::size_t findPosition(const Entries& entries, const IndexPtr& index, std::string_view key) {
  // Once an index exists it must cover all entries, since there is no linear search after a miss.
  if (index) return index->find(entries, key);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].first == key) return i;
  }
  return static_cast<std::size_t>(-1);
}
}  // namespace

bool ValueDictionary::contains(std::string_view key) const {
  return findPosition(entries_, index_, key) != static_cast<std::size_t>(-1);
}

// The pointer goes straight into the entry vector, so the next added or removed entry may leave it
// dangling; get() returns a Value of its own instead.
const Value* ValueDictionary::find(std::string_view key) const {
  const std::size_t pos = findPosition(entries_, index_, key);
  return pos == static_cast<std::size_t>(-1) ? nullptr : &entries_[pos].second;
}

Value ValueDictionary::get(std::string_view key) const {
  const std::size_t pos = findPosition(entries_, index_, key);
  if (pos == static_cast<std::size_t>(-1)) return Value();
  return entries_[pos].second;
}

void ValueDictionary::set(std::string_view key, Value value) {
  // A nil removes the key, which keeps stored values free of nil and lets a nil from get() mean
  // absent.
  if (value.isNil()) {
    remove(key);
    return;
  }
  const std::size_t pos = findPosition(entries_, index_, key);
  if (pos != static_cast<std::size_t>(-1)) {
    entries_[pos].second = std::move(value);  // replacing keeps the position
    return;
  }
  // Appended before the index is touched, because add() and rebuild() read the key from entries_.
  entries_.emplace_back(std::string(key), std::move(value));
  if (index_) {
    index_->add(entries_, entries_.size() - 1);
  } else if (entries_.size() > kIndexThreshold) {
    index_ = std::make_unique<Index>();
    index_->rebuild(entries_, entries_.size());
  }
}

void ValueDictionary::remove(std::string_view key) {
  const std::size_t pos = findPosition(entries_, index_, key);
  if (pos == static_cast<std::size_t>(-1)) return;
  // The key is not read after this point, so a view of the removed entry's own key may be passed
  // in.
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
  // The erase moves later entries down by one, so their noted positions are wrong until the
  // rebuild. This makes each removal from an indexed dictionary linear in its size. The index
  // stays even when the count falls to 16 or below.
  if (index_) index_->rebuild(entries_, entries_.size());
}

void ValueDictionary::removeAll() {
  entries_.clear();
  // Without an index the dictionary starts again with linear search; a kept one would point at
  // entries that are gone.
  index_.reset();
}

// Copies in insertion order, the same order as values(), so the two lists match position by
// position while the dictionary is unchanged.
std::vector<std::string> ValueDictionary::keys() const {
  std::vector<std::string> result;
  result.reserve(entries_.size());
  for (const auto& entry : entries_) result.push_back(entry.first);
  return result;
}

std::vector<Value> ValueDictionary::values() const {
  std::vector<Value> result;
  result.reserve(entries_.size());
  for (const auto& entry : entries_) result.push_back(entry.second);
  return result;
}

}  // namespace base
