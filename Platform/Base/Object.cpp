/*
 * Keeps one process-wide table of classes by name, and gives objects their class queries,
 * printable text and keyed extra values. Registering a class and looking one up by name both lock
 * the table, while walking up superclasses and reading the root take no lock, since neither
 * changes after construction. An object's class questions all go through the virtual getClass(),
 * so one override changes the name, the description and the is-a test together. Extra values live
 * in a separate table per object, created on the first non-nil set and guarded by its own mutex.
 */
#include "Platform/Base/Object.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_map>

#include "Platform/Base/Value.h"

namespace base {

namespace {

// The process-wide class table. Classes are created once and never destroyed, so the raw
// pointers handed out stay valid for the life of the process (the table itself is leaked on
// purpose: static destructors must not pull classes from under late users).
struct Registry {
  std::mutex mutex;
  // The transparent comparator lets find() take a string_view without building a std::string.
  std::map<std::string, std::unique_ptr<Class>, std::less<>> classes;
  const Class* rootClass = nullptr;

  Registry() {
    // Built directly instead of through registerClass(), which would call registry() again while
    // its static is still being initialised.
    auto root = std::make_unique<Class>(
        "Object", nullptr, [] { return ::base::make<Object>(); });
    // Taken before the unique_ptr is moved into the map, which leaves `root` null.
    rootClass = root.get();
    classes.emplace(root->name(), std::move(root));
  }
};

Registry& registry() {
  static Registry* const instance = new Registry();
  return *instance;
}

}  // namespace

bool Class::isSubclassOfClass(const Class* other) const {
  if (other == nullptr) return false;
  // Starts at this class, so a class counts as its own subclass. With C below B below the root,
  // asking C about the root compares C, B, then the root, and matches on the third step.
  for (const Class* c = this; c != nullptr; c = c->super_) {
    if (c == other) return true;
  }
  return false;
}

std::shared_ptr<Object> Class::createInstance() const {
  if (!factory_) return nullptr;
  // Runs without the table's lock, so a factory may itself register or look up classes.
  return factory_();
}

const Class* Class::named(std::string_view name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.classes.find(name);
  return it == r.classes.end() ? nullptr : it->second.get();
}

const Class* Class::registerClass(std::string name, const Class* super, Factory factory) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.classes.find(name);
  // On a repeated name, the superclass and factory passed this time are discarded.
  if (it != r.classes.end()) return it->second.get();
  // Every class other than the root hangs below some class.
  if (super == nullptr) super = r.rootClass;
  // The name is copied here because it is still needed as the map key below.
  auto cls = std::make_unique<Class>(name, super, std::move(factory));
  const Class* result = cls.get();
  r.classes.emplace(std::move(name), std::move(cls));
  return result;
}

const Class* Class::root() { return registry().rootClass; }

struct Object::Associations {
  mutable std::mutex mutex;
  std::unordered_map<std::string, Value> values;
};

Object::Object() = default;

Object::~Object() { delete associations_.load(std::memory_order_acquire); }

Object::Associations* Object::associationsForWriting() {
  Associations* current = associations_.load(std::memory_order_acquire);
  if (current != nullptr) return current;
  auto* fresh = new Associations();
  // Two first writers on two threads: one table wins, the other is dropped unused.
  if (associations_.compare_exchange_strong(current, fresh, std::memory_order_acq_rel)) return fresh;
  // The failed exchange has loaded the winner's table into `current`, so both threads return the
  // same one.
  delete fresh;
  return current;
}

// A subclass that does not override this reports the root class, and so the name "Object".
const Class* Object::getClass() const { return Class::root(); }

bool Object::isKindOfClass(const Class* cls) const {
  const Class* mine = getClass();
  return mine != nullptr && mine->isSubclassOfClass(cls);
}

std::string Object::className() const {
  const Class* cls = getClass();
  return cls != nullptr ? cls->name() : std::string("Object");
}

std::string Object::description() const {
  const std::string name = className();
  std::string text(name.size() + 40, '\0');
  const int written = std::snprintf(text.data(), text.size(), "<%s: %p>", name.c_str(),
                                    static_cast<const void*>(this));
  // snprintf returns the length it wanted, without the terminator. For "Object" the buffer holds
  // 46 characters, so the text is cut to at most 45; an error gives an empty string.
  text.resize(written > 0 ? std::min(static_cast<std::size_t>(written), text.size() - 1) : 0);
  return text;
}

void Object::setAssociatedValue(const std::string& key, const Value& value) {
  // A nil value means removal, so it must not create a table just to erase from it.
  Associations* table = value.isNil() ? associations_.load(std::memory_order_acquire) : associationsForWriting();
  if (table == nullptr) return;  // nothing to remove
  std::lock_guard<std::mutex> lock(table->mutex);
  if (value.isNil()) {
    table->values.erase(key);
  } else {
    table->values[key] = value;
  }
}

Value Object::associatedValue(const std::string& key) const {
  const Associations* table = associations_.load(std::memory_order_acquire);
  if (table == nullptr) return Value();
  std::lock_guard<std::mutex> lock(table->mutex);
  auto it = table->values.find(key);
  return it == table->values.end() ? Value() : it->second;
}

}  // namespace base
