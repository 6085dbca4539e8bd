#include "Platform/Base/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"

namespace base {

namespace {

// Property-list dates count from 2001-01-01 00:00:00 UTC.
constexpr double kPlistEpochSince1970 = 978307200.0;

// Nesting deeper than this is refused: it guards the stack against self-containing containers
// and hostile files.
constexpr int kMaxDepth = 512;
// Nodes a binary property list may expand to once shared references are copied out.
constexpr std::uint64_t kMaxNodes = 1 << 20;

// libplist reads binary property lists recursively and asserts on strings with an embedded
// NUL, so a hostile file could overflow the stack or abort the process. This walk goes over
// the offset table and the object references without recursion first and refuses what
// libplist must not see: nesting beyond kMaxDepth, reference cycles, strings or keys holding
// U+0000, dates that are not finite or lie outside what a date node can hold, and references
// shared so widely that the copied-out tree would not fit in memory.
class BinaryPlistCheck {
 public:
  explicit BinaryPlistCheck(std::string_view bytes) : bytes_(bytes) {}

  // Empty when the bytes may go to libplist (also when they are no binary plist at all: the
  // other readers bound themselves); otherwise why they are refused.
  std::string problem() {
    if (bytes_.size() < 8 || bytes_.substr(0, 6) != "bplist") return {};
    if (bytes_.size() < 8 + 32) return "truncated";
    const std::size_t trailer = bytes_.size() - 32;
    offsetSize_ = byteAt(trailer + 6);
    refSize_ = byteAt(trailer + 7);
    std::uint64_t count = 0, top = 0, table = 0;
    if (!readUnsigned(trailer + 8, 8, count) || !readUnsigned(trailer + 16, 8, top) ||
        !readUnsigned(trailer + 24, 8, table))
      return "bad trailer";
    if (offsetSize_ == 0 || offsetSize_ > 8 || refSize_ == 0 || refSize_ > 8) return "bad trailer";
    if (count == 0 || top >= count || table >= trailer || count > (trailer - table) / offsetSize_)
      return "bad offset table";
    count_ = count;
    table_ = table;
    return walk(top);
  }

 private:
  std::uint8_t byteAt(std::size_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }

  bool readUnsigned(std::uint64_t at, std::size_t size, std::uint64_t& out) const {
    if (size == 0 || size > 8 || at > bytes_.size() || size > bytes_.size() - at) return false;
    out = 0;
    for (std::size_t i = 0; i < size; ++i) out = (out << 8) | byteAt(at + i);
    return true;
  }

  bool objectOffset(std::uint64_t index, std::uint64_t& offset) const {
    return index < count_ && readUnsigned(table_ + index * offsetSize_, offsetSize_, offset) &&
           offset < bytes_.size();
  }

  // The element count after a marker byte; `at` moves past the count.
  bool readCount(std::uint8_t marker, std::uint64_t& at, std::uint64_t& count) const {
    count = marker & 0x0F;
    if (count != 0x0F) return true;
    if (at >= bytes_.size()) return false;
    const std::uint8_t intMarker = byteAt(at);
    if ((intMarker & 0xF0) != 0x10 || (intMarker & 0x0F) > 3) return false;
    const std::size_t size = std::size_t{1} << (intMarker & 0x0F);
    if (!readUnsigned(at + 1, size, count)) return false;
    at += 1 + size;
    return true;
  }

  // Checks one object's own bytes and collects the objects it refers to.
  std::string inspect(std::uint64_t index, std::vector<std::uint64_t>& children) const {
    std::uint64_t at = 0;
    if (!objectOffset(index, at)) return "bad object offset";
    const std::uint8_t marker = byteAt(at++);
    std::uint64_t n = 0;
    switch (marker >> 4) {
      case 0x3: {  // date: big-endian double, seconds since 2001
        std::uint64_t bits = 0;
        if (!readUnsigned(at, 8, bits)) return "truncated date";
        double seconds = 0;
        std::memcpy(&seconds, &bits, sizeof seconds);
        // The same span the writer takes: whole seconds that fit 32 bits.
        if (!std::isfinite(seconds) || std::floor(seconds) < std::numeric_limits<std::int32_t>::min() ||
            std::floor(seconds) > std::numeric_limits<std::int32_t>::max())
          return "date out of range";
        return {};
      }
      case 0x5: {  // ASCII string
        if (!readCount(marker, at, n) || n > bytes_.size() - std::min<std::uint64_t>(at, bytes_.size()))
          return "truncated string";
        if (bytes_.substr(at, n).find('\0') != std::string_view::npos) return "string holds U+0000";
        return {};
      }
      case 0x6: {  // UTF-16 string
        if (!readCount(marker, at, n) || n > (bytes_.size() - std::min<std::uint64_t>(at, bytes_.size())) / 2)
          return "truncated string";
        for (std::uint64_t i = 0; i < n; ++i)
          if (byteAt(at + 2 * i) == 0 && byteAt(at + 2 * i + 1) == 0) return "string holds U+0000";
        return {};
      }
      case 0xA:    // array
      case 0xC:    // set
      case 0xD: {  // dictionary: keys, then values
        if (!readCount(marker, at, n)) return "bad count";
        const std::uint64_t refs = (marker >> 4) == 0xD ? n * 2 : n;
        if (n > bytes_.size() || refs > (bytes_.size() - std::min<std::uint64_t>(at, bytes_.size())) / refSize_)
          return "truncated container";
        for (std::uint64_t i = 0; i < refs; ++i) {
          std::uint64_t child = 0;
          readUnsigned(at + i * refSize_, refSize_, child);
          if (child >= count_) return "bad object reference";
          children.push_back(child);
        }
        return {};
      }
      default:
        return {};  // scalars: libplist checks their sizes itself
    }
  }

  // Depth-first without recursion; each object is inspected once and remembers its height.
  std::string walk(std::uint64_t top) {
    enum : std::uint8_t { kUnseen, kOpen, kDone };
    std::vector<std::uint8_t> state(count_, kUnseen);
    std::vector<std::uint16_t> height(count_, 0);
    // libplist copies an object for every reference to it, so a few shared objects can stand
    // for billions of nodes: count the nodes of the tree it would build.
    std::vector<std::uint64_t> nodes(count_, 1);
    struct Frame {
      std::uint64_t object;
      std::vector<std::uint64_t> children;
      std::size_t next = 0;
    };
    std::vector<Frame> stack;
    auto open = [&](std::uint64_t object) -> std::string {
      Frame frame{object, {}, 0};
      std::string why = inspect(object, frame.children);
      if (!why.empty()) return why;
      state[object] = kOpen;
      stack.push_back(std::move(frame));
      return {};
    };
    if (std::string why = open(top); !why.empty()) return why;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.next < frame.children.size()) {
        const std::uint64_t child = frame.children[frame.next++];
        if (state[child] == kOpen) return "reference cycle";
        if (state[child] == kDone) continue;
        if (stack.size() > static_cast<std::size_t>(kMaxDepth)) return "nested too deeply";
        if (std::string why = open(child); !why.empty()) return why;
        continue;
      }
      std::uint16_t h = 0;
      std::uint64_t n = 1;
      for (std::uint64_t child : frame.children) {
        h = std::max<std::uint16_t>(h, height[child] + 1);
        n += nodes[child];
        if (n > kMaxNodes) return "shared objects expand too far";
      }
      if (h > kMaxDepth) return "nested too deeply";
      height[frame.object] = h;
      nodes[frame.object] = n;
      state[frame.object] = kDone;
      stack.pop_back();
    }
    return {};
  }

  std::string_view bytes_;
  std::size_t offsetSize_ = 0;
  std::size_t refSize_ = 0;
  std::uint64_t count_ = 0;
  std::uint64_t table_ = 0;
};

// libplist turns an XML date into whole seconds held in 32 bits, so a date outside that span
// (about 1933 to 2069) would come back as another date, and text it cannot read comes back as
// the earliest one. Only "YYYY-MM-DDTHH:MM:SSZ" is taken. Empty when every "<date>" fits.
std::string xmlDateProblem(std::string_view text) {
  constexpr std::string_view kOpen = "<date>";
  for (std::size_t at = text.find(kOpen); at != std::string_view::npos;
       at = text.find(kOpen, at + kOpen.size())) {
    const std::size_t start = at + kOpen.size();
    const std::size_t end = text.find('<', start);
    if (end == std::string_view::npos) return {};  // malformed: libplist refuses it
    const std::string value(trimAsciiSpace(text.substr(start, end - start)));
    long long y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    int used = 0;
    if (std::sscanf(value.c_str(), "%lld-%lld-%lldT%lld:%lld:%lldZ%n", &y, &mo, &d, &h, &mi, &sec,
                    &used) != 6 ||
        static_cast<std::size_t>(used) != value.size())
      return "unreadable date";
    if (y < -100000 || y > 100000 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 24 ||
        mi < 0 || mi > 59 || sec < 0 || sec > 60)
      return "date out of range";
    std::tm parts{};
    parts.tm_year = static_cast<int>(y - 1900);
    parts.tm_mon = static_cast<int>(mo - 1);
    parts.tm_mday = static_cast<int>(d);
    const long long seconds = static_cast<long long>(::timegm(&parts)) + h * 3600 + mi * 60 +
                              sec - static_cast<long long>(kPlistEpochSince1970);
    if (seconds <= std::numeric_limits<std::int32_t>::min() ||
        seconds >= std::numeric_limits<std::int32_t>::max())
      return "date out of range";
  }
  return {};
}

struct PlistDeleter {
  void operator()(plist_t node) const {
    if (node != nullptr) plist_free(node);
  }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
  void operator()(void* p) const { std::free(p); }
};

Value fromPlist(plist_t node, int depth) {
  if (node == nullptr || depth > kMaxDepth) return Value();
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return Value(b != 0);
    }
    case PLIST_UINT: {
      // libplist keeps integers as 64-bit patterns; signed is what our files hold.
      std::uint64_t u = 0;
      plist_get_uint_val(node, &u);
      return Value(static_cast<long long>(u));
    }
    case PLIST_UID: {
      std::uint64_t u = 0;
      plist_get_uid_val(node, &u);
      return Value(static_cast<long long>(u));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return Value(d);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      if (plist_get_node_type(node) == PLIST_STRING) {
        // By pointer and length: the copying getter asserts on an embedded NUL.
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        std::string_view view = text ? std::string_view(text, length) : std::string_view();
        if (view.find('\0') != std::string_view::npos) return Value();
        return Value(std::string(view));
      }
      char* raw = nullptr;
      plist_get_key_val(node, &raw);
      std::unique_ptr<char, MallocDeleter> text(raw);
      return Value(std::string(text ? text.get() : ""));
    }
    case PLIST_DATA: {
      char* raw = nullptr;
      std::uint64_t length = 0;
      plist_get_data_val(node, &raw, &length);
      std::unique_ptr<char, MallocDeleter> data(raw);
      const auto* begin = reinterpret_cast<const std::uint8_t*>(data.get());
      return Value::data(begin != nullptr ? Bytes(begin, begin + length) : Bytes());
    }
    case PLIST_DATE: {
      std::int32_t sec = 0;
      std::int32_t usec = 0;
      plist_get_date_val(node, &sec, &usec);
      // libplist splits a stored instant into trunc(seconds) and |fraction|, so the fraction
      // takes the sign of the seconds. (An instant within the second before the plist epoch
      // reads back as its mirror after it; nothing we store lives there.)
      const double fraction = static_cast<double>(std::llabs(usec)) / 1e6;
      return Value::date(kPlistEpochSince1970 + sec + (sec < 0 ? -fraction : fraction));
    }
    case PLIST_ARRAY: {
      const std::uint32_t count = plist_array_get_size(node);
      std::vector<Value> items;
      items.reserve(count);
      for (std::uint32_t i = 0; i < count; ++i) {
        Value item = fromPlist(plist_array_get_item(node, i), depth + 1);
        if (item.isNil()) return Value();
        items.push_back(std::move(item));
      }
      return Value::array(std::move(items));
    }
    case PLIST_DICT: {
      Value result = Value::dictionary();
      plist_dict_iter iter = nullptr;
      plist_dict_new_iter(node, &iter);
      std::unique_ptr<void, MallocDeleter> iterOwner(iter);
      while (true) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter, &rawKey, &item);
        std::unique_ptr<char, MallocDeleter> key(rawKey);
        if (item == nullptr) break;
        Value converted = fromPlist(item, depth + 1);
        if (converted.isNil()) return Value();
        result.set(key ? key.get() : "", std::move(converted));
      }
      return result;
    }
    case PLIST_NONE:
      break;
  }
  return Value();
}

PlistPtr toPlist(const Value& value, int depth) {
  if (depth > kMaxDepth) return nullptr;
  switch (value.type()) {
    case Value::Type::Bool: return PlistPtr(plist_new_bool(value.boolValue() ? 1 : 0));
    case Value::Type::Integer:
      return PlistPtr(plist_new_uint(static_cast<std::uint64_t>(value.integerValue())));
    case Value::Type::Double: {
      const double d = value.doubleValue();
      if (!std::isfinite(d)) return nullptr;
      return PlistPtr(plist_new_real(d));
    }
    case Value::Type::String: {
      const std::string& s = value.string();
      // libplist works on C strings: an embedded NUL would cut the text silently.
      if (!isValidUtf8(s) || s.find('\0') != std::string::npos) return nullptr;
      return PlistPtr(plist_new_string(s.c_str()));
    }
    case Value::Type::Data: {
      const Bytes& bytes = value.bytes();
      return PlistPtr(
          plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    case Value::Type::Date: {
      const double t = value.dateValue() - kPlistEpochSince1970;
      if (!std::isfinite(t)) return nullptr;
      double whole = std::floor(t);
      double usec = std::round((t - whole) * 1e6);
      if (usec >= 1e6) {
        whole += 1;
        usec = 0;
      }
      if (whole < std::numeric_limits<std::int32_t>::min() ||
          whole > std::numeric_limits<std::int32_t>::max()) {
        return nullptr;
      }
      return PlistPtr(
          plist_new_date(static_cast<std::int32_t>(whole), static_cast<std::int32_t>(usec)));
    }
    case Value::Type::Array: {
      PlistPtr array(plist_new_array());
      for (const Value& item : *value.arrayRef()) {
        PlistPtr node = toPlist(item, depth + 1);
        if (!node) return nullptr;
        plist_array_append_item(array.get(), node.release());
      }
      return array;
    }
    case Value::Type::Dictionary: {
      PlistPtr dict(plist_new_dict());
      for (const auto& [key, item] : *value.dictionaryRef()) {
        if (!isValidUtf8(key) || key.find('\0') != std::string::npos) return nullptr;
        PlistPtr node = toPlist(item, depth + 1);
        if (!node) return nullptr;
        plist_dict_set_item(dict.get(), key.c_str(), node.release());
      }
      return dict;
    }
    case Value::Type::Nil:
    case Value::Type::Null:
    case Value::Type::Object:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

Value PropertyList::read(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
    TLOG_ERROR("property list: no readable bytes (%lu)", static_cast<unsigned long>(bytes.size()));
    return Value();
  }
  if (std::string why = BinaryPlistCheck(bytes).problem(); !why.empty()) {
    TLOG_ERROR("property list: refused binary input (%@)", why);
    return Value();
  }
  // The date check is for text forms only: a binary plist's strings may hold "<date>" too.
  const bool binary = bytes.substr(0, 8) == "bplist00";
  if (std::string why = binary ? std::string() : xmlDateProblem(bytes); !why.empty()) {
    TLOG_ERROR("property list: refused XML input (%@)", why);
    return Value();
  }
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
  PlistPtr owner(root);
  if (root == nullptr) {
    TLOG_ERROR("property list: malformed input (%lu bytes)",
               static_cast<unsigned long>(bytes.size()));
    return Value();
  }
  Value result = fromPlist(root, 0);
  if (result.isNil()) TLOG_ERROR("property list: unsupported or too deep content");
  return result;
}

Value PropertyList::read(const Bytes& bytes) {
  return read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Value PropertyList::readFile(const std::string& path) {
  std::optional<std::string> contents = FileUtil::readFile(path);
  if (!contents) {
    TLOG_ERROR("property list: cannot read %@", path);
    return Value();
  }
  return read(std::string_view(*contents));
}

Bytes PropertyList::write(const Value& value, Format format, bool* ok) {
  if (ok != nullptr) *ok = false;
  PlistPtr root = toPlist(value, 0);
  if (!root) {
    TLOG_WARN("property list: the value has no property-list form");
    return Bytes();
  }
  char* out = nullptr;
  std::uint32_t length = 0;
  if (format == Format::Xml) {
    plist_to_xml(root.get(), &out, &length);
  } else {
    plist_to_bin(root.get(), &out, &length);
  }
  if (out == nullptr) {
    TLOG_ERROR("property list: serialisation failed");
    return Bytes();
  }
  Bytes bytes(reinterpret_cast<const std::uint8_t*>(out),
              reinterpret_cast<const std::uint8_t*>(out) + length);
  if (format == Format::Xml) {
    plist_to_xml_free(out);
  } else {
    plist_to_bin_free(out);
  }
  if (ok != nullptr) *ok = true;
  return bytes;
}

bool PropertyList::writeFile(const Value& value, const std::string& path, Format format) {
  bool ok = false;
  Bytes bytes = write(value, format, &ok);
  if (!ok) return false;
  return FileUtil::writeFile(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), true);
}

}  // namespace base
