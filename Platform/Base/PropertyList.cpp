#include "Platform/Base/PropertyList.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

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
      char* raw = nullptr;
      if (plist_get_node_type(node) == PLIST_STRING) {
        plist_get_string_val(node, &raw);
      } else {
        plist_get_key_val(node, &raw);
      }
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
      const double fraction = std::abs(usec) / 1e6;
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
