// Object model shared by every class of the system: shared ownership, a class registry that
// answers name, base class, "create one" and is-kind-of, and associated values.
//
// Registration. BASE_REGISTER_CLASS registers a class the first time its staticClass() runs,
// and also from a static initialiser in the class's .cpp. Our modules are static libraries: the
// linker drops an object file that nothing references, and its static initialisers never run.
// So code that looks a class up by name (Class::named) must make sure the class is linked and
// registered first, by calling Type::staticClass() somewhere (a registry of screens, a test's
// set-up, the module's own init function). The registry is thread-safe; the root class is
// "Object"; a class registered without a base class hangs below the root.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class Object;
class Value;

// A class as a value: stable name, base class, and a factory for a default instance.
// Registered once per class (see BASE_REGISTER_CLASS) and never destroyed.
class Class {
 public:
  using Factory = std::function<std::shared_ptr<Object>()>;

  const std::string& name() const { return name_; }
  const Class* superclass() const { return super_; }
  // True when this class is `other` or derives from it.
  bool isSubclassOfClass(const Class* other) const;
  // A new default instance (post-construction step run), or null when the class has no factory.
  std::shared_ptr<Object> createInstance() const;

  // Looks a registered class up by name; null when unknown.
  static const Class* named(std::string_view name);
  // Registers a class; a second registration of a name returns the first one.
  static const Class* registerClass(std::string name, const Class* super, Factory factory);
  // The root of every hierarchy ("Object").
  static const Class* root();

  Class(std::string name, const Class* super, Factory factory)
      : name_(std::move(name)), super_(super), factory_(std::move(factory)) {}

 private:
  std::string name_;
  const Class* super_;
  Factory factory_;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The registered class of the most-derived type. Classes registered with
  // BASE_DECLARE_CLASS override it.
  virtual const Class* getClass() const;
  static const Class* staticClass() { return Class::root(); }

  // "is-a": this object's class is `cls` or derives from it.
  bool isKindOfClass(const Class* cls) const;
  // "exact class".
  bool isMemberOfClass(const Class* cls) const { return getClass() == cls; }
  std::string className() const;

  // Text for logs and "%@"; Foundation prints "<ClassName: 0x...>" by default.
  virtual std::string description() const;

  // Run once by make<T>() after the constructor: the place for work that calls overridable
  // methods (an Objective-C initialiser that calls a method a subclass overrides).
  virtual void didInit() {}

  // Associated values: extra fields attached to an object by key.
  void setAssociatedValue(const std::string& key, const Value& value);
  Value associatedValue(const std::string& key) const;

 private:
  struct Associations;
  // Made at the first value set: most objects never get one, and the table of thousands of
  // short-lived objects (rows, contacts) should not cost an allocation each.
  Associations* associationsForWriting();
  std::atomic<Associations*> associations_{nullptr};
};

// Creates a T with shared ownership and runs its post-construction step.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  object->didInit();
  return object;
}

// Typed down-cast of an object pointer (null when it is not a T).
template <class T>
std::shared_ptr<T> cast(const std::shared_ptr<Object>& object) {
  return std::dynamic_pointer_cast<T>(object);
}

}  // namespace base

// At namespace scope in a .cpp: evaluates a registration (a call that adds the file's rows,
// rules or extensions to a registry) once, from a static initialiser, before main. Each use gets
// a variable of its own, so files compiled together as one unit never clash.
#define BASE_REGISTER_AT_START(...) \
  BASE_REGISTER_AT_START_NAMED_(BASE_REGISTER_AT_START_JOIN_(kRegisteredAtStart_, __COUNTER__), __VA_ARGS__)
#define BASE_REGISTER_AT_START_JOIN_(a, b) BASE_REGISTER_AT_START_JOIN2_(a, b)
#define BASE_REGISTER_AT_START_JOIN2_(a, b) a##b
#define BASE_REGISTER_AT_START_NAMED_(name, ...) [[maybe_unused]] static const bool name = (__VA_ARGS__)

// Inside a class body: declares the class-side accessors.
#define BASE_DECLARE_CLASS(Type)                                  \
 public:                                                          \
  static const ::base::Class* staticClass();                      \
  const ::base::Class* getClass() const override { return staticClass(); }

// In the .cpp: registers Type with its base class. Types without a default constructor use
// BASE_REGISTER_ABSTRACT_CLASS.
#define BASE_REGISTER_CLASS(Type, Super)                                                   \
  const ::base::Class* Type::staticClass() {                                               \
    static const ::base::Class* cls = ::base::Class::registerClass(                        \
        #Type, Super::staticClass(), [] { return std::static_pointer_cast<::base::Object>( \
                                              ::base::make<Type>()); });                   \
    return cls;                                                                            \
  }                                                                                        \
  [[maybe_unused]] static const ::base::Class* const kRegistered_##Type = Type::staticClass();

#define BASE_REGISTER_ABSTRACT_CLASS(Type, Super)                                              \
  const ::base::Class* Type::staticClass() {                                                   \
    static const ::base::Class* cls =                                                          \
        ::base::Class::registerClass(#Type, Super::staticClass(), nullptr);                    \
    return cls;                                                                                \
  }                                                                                            \
  [[maybe_unused]] static const ::base::Class* const kRegistered_##Type = Type::staticClass();
