#include "Platform/Base/KeyedArchive.h"

#include <cmath>

#include "Platform/Base/Codable.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/PropertyList.h"

namespace base {

namespace {

constexpr int kMaxArchiveDepth = 256;

constexpr std::string_view kClassKey = "$class";
constexpr std::string_view kNullKey = "$null";
constexpr std::string_view kDictKey = "$dict";

bool hasReservedKey(const ValueDictionary& dictionary) {
  for (const auto& entry : dictionary) {
    if (!entry.first.empty() && entry.first[0] == '$') return true;
  }
  return false;
}

// Encodes `value` into `out`; false (with a logged reason) when something has no archive form.
bool encode(const Value& value, Value& out, int depth) {
  if (depth > kMaxArchiveDepth) {
    TLOG_ERROR("archive: nesting deeper than %d (a container holding itself?)", kMaxArchiveDepth);
    return false;
  }
  switch (value.type()) {
    case Value::Type::Nil:
      TLOG_ERROR("archive: nil cannot be archived");
      return false;
    case Value::Type::Null:
      out = Value::dictionary({{kNullKey, true}});
      return true;
    case Value::Type::Double:
      if (!std::isfinite(value.doubleValue())) {
        TLOG_ERROR("archive: %@ cannot be archived", value);
        return false;
      }
      out = value;
      return true;
    case Value::Type::Bool:
    case Value::Type::Integer:
    case Value::Type::String:
    case Value::Type::Data:
    case Value::Type::Date:
      out = value;
      return true;
    case Value::Type::Array: {
      std::vector<Value> items;
      items.reserve(value.count());
      for (const Value& item : *value.arrayRef()) {
        Value encoded;
        if (!encode(item, encoded, depth + 1)) return false;
        items.push_back(std::move(encoded));
      }
      out = Value::array(std::move(items));
      return true;
    }
    case Value::Type::Dictionary: {
      const ValueDictionary& source = *value.dictionaryRef();
      Value fields = Value::dictionary();
      for (const auto& [key, item] : source) {
        Value encoded;
        if (!encode(item, encoded, depth + 1)) return false;
        fields.set(key, std::move(encoded));
      }
      out = hasReservedKey(source) ? Value::dictionary({{kDictKey, fields}}) : fields;
      return true;
    }
    case Value::Type::Object: {
      const std::shared_ptr<Object> object = value.object();
      const auto codable = std::dynamic_pointer_cast<Codable>(object);
      const Class* cls = object->getClass();
      if (!codable || cls == nullptr || cls == Class::root() || Class::named(cls->name()) != cls) {
        TLOG_ERROR("archive: %@ is not a registered Codable record", object->className());
        return false;
      }
      Value fields = Value::dictionary();
      codable->encode(fields);
      if (!fields.isDictionary()) {
        TLOG_ERROR("archive: %@ replaced its field dictionary", cls->name());
        return false;
      }
      Value record = Value::dictionary({{kClassKey, cls->name()}});
      for (const auto& [key, item] : *fields.dictionaryRef()) {
        if (!key.empty() && key[0] == '$') {
          TLOG_WARN("archive: %@ field %@ uses a reserved name, skipped", cls->name(), key);
          continue;
        }
        Value encoded;
        if (!encode(item, encoded, depth + 1)) return false;
        record.set(key, std::move(encoded));
      }
      out = std::move(record);
      return true;
    }
  }
  return false;
}

Value decode(const Value& stored, int depth);

Value decodeFields(const ValueDictionary& fields, int depth, bool skipClassKey) {
  Value result = Value::dictionary();
  for (const auto& [key, item] : fields) {
    if (skipClassKey && key == kClassKey) continue;
    result.set(key, decode(item, depth + 1));  // a nil result drops the entry
  }
  return result;
}

Value decodeRecord(const ValueDictionary& stored, int depth) {
  const Value nameValue = stored.get(kClassKey);
  const std::string& name = nameValue.string();
  const Class* cls = Class::named(name);
  if (cls == nullptr) {
    TLOG_ERROR("unarchive: unknown class %@", nameValue);
    return Value();
  }
  std::shared_ptr<Object> object = cls->createInstance();
  const auto codable = std::dynamic_pointer_cast<Codable>(object);
  if (!codable) {
    TLOG_ERROR("unarchive: class %@ cannot be decoded", nameValue);
    return Value();
  }
  codable->decode(decodeFields(stored, depth, true));
  return Value(object);
}

Value decode(const Value& stored, int depth) {
  if (depth > kMaxArchiveDepth) {
    TLOG_ERROR("unarchive: nesting deeper than %d", kMaxArchiveDepth);
    return Value();
  }
  switch (stored.type()) {
    case Value::Type::Array: {
      std::vector<Value> items;
      items.reserve(stored.count());
      for (const Value& item : *stored.arrayRef()) items.push_back(decode(item, depth + 1));
      return Value::array(std::move(items));  // nil items (unknown records) are dropped
    }
    case Value::Type::Dictionary: {
      const ValueDictionary& dictionary = *stored.dictionaryRef();
      if (dictionary.contains(kClassKey)) return decodeRecord(dictionary, depth);
      if (dictionary.count() == 1 && dictionary.contains(kNullKey)) return Value::null();
      if (dictionary.count() == 1 && dictionary.contains(kDictKey)) {
        const DictionaryRef inner = dictionary.get(kDictKey).dictionaryRef();
        if (!inner) return Value();
        return decodeFields(*inner, depth, false);
      }
      return decodeFields(dictionary, depth, false);
    }
    default:
      return stored;
  }
}

}  // namespace

Bytes KeyedArchive::archive(const Value& root) {
  Value top;
  if (!encode(root, top, 0)) return Bytes();
  Value container = Value::dictionary({
      {"$archiver", kArchiverName},
      {"$version", kVersion},
      {"$top", top},
  });
  bool ok = false;
  Bytes bytes = PropertyList::write(container, PropertyList::Format::Binary, &ok);
  if (!ok) {
    TLOG_ERROR("archive: the encoded tree has no property-list form");
    return Bytes();
  }
  return bytes;
}

Value KeyedArchive::unarchive(const Bytes& bytes) {
  if (bytes.empty()) {
    TLOG_ERROR("unarchive: empty archive");
    return Value();
  }
  Value container = PropertyList::read(bytes);
  if (!container.isDictionary() || container["$archiver"].string() != kArchiverName) {
    TLOG_ERROR("unarchive: not one of our archives");
    return Value();
  }
  const Value version = container["$version"];
  if (!version.isInteger() || version.integerValue() > kVersion) {
    TLOG_ERROR("unarchive: unsupported archive version %@", version);
    return Value();
  }
  const Value top = container["$top"];
  if (top.isNil()) {
    TLOG_ERROR("unarchive: the archive holds no value");
    return Value();
  }
  return decode(top, 0);
}

bool KeyedArchive::archiveToFile(const Value& root, const std::string& path) {
  const Bytes bytes = archive(root);
  if (bytes.empty()) return false;
  return FileUtil::writeFile(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), true);
}

Value KeyedArchive::unarchiveFromFile(const std::string& path) {
  std::optional<std::string> contents = FileUtil::readFile(path);
  if (!contents) {
    // No file yet is what a first launch finds; only a file there that cannot be read is a fault.
    if (FileUtil::exists(path)) TLOG_ERROR("unarchive: cannot read %@", path);
    return Value();
  }
  return unarchive(Bytes(contents->begin(), contents->end()));
}

}  // namespace base
