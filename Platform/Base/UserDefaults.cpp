/*
 * Keeps a key-value domain in memory, loads it from a property list at construction and writes it
 * back whole on request. Reads and writes of single keys go through objectForKey(), setObject()
 * and removeObjectForKey(), which take mutex_ for the access to values_ and hand out or store deep
 * copies. Changes are announced after the lock is released. synchronize() and the last
 * endDeferringSynchronize() meet in writeLocked(), which expects mutex_ to be held. The
 * process-wide store sits in a holder with a mutex of its own and is replaced when its path
 * changes.
 */
#include "Platform/Base/UserDefaults.h"

#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/PropertyList.h"

namespace base {
namespace {

// True when `value` has a property-list form all the way down: the same test the writer
// applies at synchronize(), so a value refused there can never get in here.
bool isStorable(const Value& value) {
  bool ok = false;
  // The one-item array lets a bare text or number be tested as an element. Value::array() drops
  // nil, so a nil would pass here as an empty array; setObject() handles nil before it asks.
  PropertyList::write(Value::array({value}), PropertyList::Format::Binary, &ok);
  return ok;
}

// ---- the standard store ----

struct StandardHolder {
  // Guards both current and retired; the stores lock their own contents separately.
  std::mutex mutex;
  std::unique_ptr<UserDefaults> current;
  // Stores replaced by a root switch; kept so that references handed out stay valid.
  std::vector<std::unique_ptr<UserDefaults>> retired;
};

StandardHolder& holder() {
  static StandardHolder* h = new StandardHolder();  // lives for the whole process
  return *h;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
  std::string path = standardPath();
  StandardHolder& h = holder();
  std::lock_guard<std::mutex> lock(h.mutex);
  if (!h.current || h.current->path() != path) {
    // Moving the pointer keeps the store at its address, so references from earlier calls still
    // point at a live object.
    if (h.current) h.retired.push_back(std::move(h.current));
    h.current = std::make_unique<UserDefaults>(path);
  }
  return *h.current;
}

void UserDefaults::resetStandardForTesting() {
  StandardHolder& h = holder();
  std::lock_guard<std::mutex> lock(h.mutex);
  // The move leaves current null, which is what makes the next standard() build a store even
  // though the path is the same.
  if (h.current) h.retired.push_back(std::move(h.current));
}

std::string UserDefaults::standardPath() {
  return AppFolders::preferences() + "/" + AppFolders::safeFileName(Bundle::identifier()) +
         ".plist";
}

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)), values_(Value::dictionary()) {
  if (!FileUtil::exists(path_)) return;
  auto bytes = FileUtil::readFile(path_);
  // A failed read becomes nil, so it takes the same path below as a file whose root is something
  // other than a dictionary.
  Value loaded = bytes ? PropertyList::read(*bytes) : Value();
  if (loaded.isDictionary()) {
    values_ = loaded;
  } else {
    // Kept for a look later, and out of the way so that the next save starts a sound file.
    const std::string aside = path_ + ".unreadable";
    // Clears the place for the move, so just the latest unreadable file is kept.
    FileUtil::removeItem(aside);
    const bool moved = FileUtil::moveItem(path_, aside);
    TLOG_ERROR("user defaults file %@ is unreadable; starting empty (%@ %@)", path_,
               moved ? "moved to" : "could not move it to", aside);
  }
}

UserDefaults::~UserDefaults() = default;

Value UserDefaults::objectForKey(std::string_view key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Copied while the lock is held: a nested container is shared by pointer, and another thread
  // could change or replace it otherwise.
  return values_[key].deepCopy();
}

void UserDefaults::setObject(std::string_view key, const Value& value) {
  if (value.isNil()) {
    removeObjectForKey(key);
    return;
  }
  if (!isStorable(value) || key.find('\0') != std::string_view::npos) {
    TLOG_ERROR("user defaults: refused a value without a property-list form for key %@",
               std::string(key));
    return;
  }
  // The copy is made before locking, so a large value does not hold up other threads.
  Value copy = value.deepCopy();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    values_.set(key, std::move(copy));
  }
  // The lock's scope has ended: an observer may call back into this store, and mutex_ is not
  // recursive.
  postChange();
}

void UserDefaults::removeObjectForKey(std::string_view key) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    values_.removeKey(key);
  }
  postChange();
}

std::string UserDefaults::stringForKey(std::string_view key) const {
  Value v = objectForKey(key);
  return v.isString() || v.isNumber() ? v.stringValue() : std::string();
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
  return objectForKey(key).integerValue();
}

bool UserDefaults::boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }

double UserDefaults::doubleForKey(std::string_view key) const {
  return objectForKey(key).doubleValue();
}

Value UserDefaults::dictionaryForKey(std::string_view key) const {
  Value v = objectForKey(key);
  return v.isDictionary() ? v : Value();
}

Value UserDefaults::arrayForKey(std::string_view key) const {
  Value v = objectForKey(key);
  return v.isArray() ? v : Value();
}

Value UserDefaults::dateForKey(std::string_view key) const {
  Value v = objectForKey(key);
  return v.isDate() ? v : Value();
}

bool UserDefaults::synchronize() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (deferrals_ > 0) {
    // One flag is enough for many calls, since the later write takes the whole domain as it stands
    // then.
    writeDue_ = true;
    return true;
  }
  return writeLocked();
}

void UserDefaults::beginDeferringSynchronize() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++deferrals_;
}

bool UserDefaults::endDeferringSynchronize() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (deferrals_ == 0) {
    TLOG_ERROR("user defaults: no deferral to end for %@", path_);
    return false;
  }
  // With two deferrals open, the first call brings the count to 1 and returns here; the second
  // reaches 0 and writes if a write is due.
  if (--deferrals_ > 0 || !writeDue_) return true;
  writeDue_ = false;
  return writeLocked();
}

bool UserDefaults::writeLocked() {
  bool ok = false;
  Bytes bytes = PropertyList::write(values_, PropertyList::Format::Binary, &ok);
  if (!ok) {
    TLOG_ERROR("user defaults: cannot encode %@", path_);
    return false;
  }
  // Written under the lock, so two synchronize() calls cannot land out of order.
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!FileUtil::writeFile(path_, view, true)) {
    TLOG_ERROR("user defaults: cannot write %@", path_);
    return false;
  }
  return true;
}

bool UserDefaults::removePersistentDomain() {
  bool ok;
  {
    // Memory and file are cleared under one lock, so a concurrent synchronize() cannot write the
    // old values back in between.
    std::lock_guard<std::mutex> lock(mutex_);
    values_ = Value::dictionary();
    ok = FileUtil::removeItem(path_);
  }
  postChange();
  return ok;
}

Value UserDefaults::dictionaryRepresentation() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.deepCopy();
}

void UserDefaults::postChange() { NotificationCenter::defaultCenter().post(kDidChangeNotification); }

}  // namespace base
