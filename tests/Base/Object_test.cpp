/*
 * Checks the class registry and the Object base through a small chain of test classes, declared
 * and registered by macros. A registration ties a name to one Class record with a superclass and,
 * for concrete classes, a factory; lookup, subclass tests and instance creation work from that
 * record. The registry is shared by the whole process, so names registered in one test stay
 * visible to the others and carry a common prefix. The later tests turn to instances: kind checks,
 * descriptions and associated values, the last also from several threads.
 */
#include "Platform/Base/Object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Base/Value.h"

namespace base {
namespace object_test {
namespace {

// Counts its didInit calls, so a test can tell that creating an instance ran the step exactly
// once.
class ObjTestSpace : public Object {
  BASE_DECLARE_CLASS(ObjTestSpace)

 public:
  int initSteps = 0;
  void didInit() override { ++initSteps; }
};
// The second argument becomes the registered superclass, which the hierarchy tests read back; keep
// it the same as the C++ base.
BASE_REGISTER_CLASS(ObjTestSpace, Object)

class ObjTestPersonalSpace : public ObjTestSpace {
  BASE_DECLARE_CLASS(ObjTestPersonalSpace)
};
BASE_REGISTER_CLASS(ObjTestPersonalSpace, ObjTestSpace)

class ObjTestTopic : public ObjTestPersonalSpace {
  BASE_DECLARE_CLASS(ObjTestTopic)

 public:
  // Shows, through Value::description, that a Value holding an object asks the object's own
  // override.
  std::string description() const override { return "topic"; }
};
BASE_REGISTER_CLASS(ObjTestTopic, ObjTestPersonalSpace)

class ObjTestAbstract : public Object {
  BASE_DECLARE_CLASS(ObjTestAbstract)

 public:
  // Without a default constructor there is nothing a factory could call, so the class is
  // registered as abstract and createInstance gives null.
  explicit ObjTestAbstract(int) {}
};
BASE_REGISTER_ABSTRACT_CLASS(ObjTestAbstract, Object)

class Unregistered : public Object {};

TEST(ClassRegistryTest, NamesAndHierarchy) {
  const Class* topic = Class::named("ObjTestTopic");
  ASSERT_NE(topic, nullptr);
  // Comparing pointers is enough, since a name has exactly one Class record.
  EXPECT_EQ(topic, ObjTestTopic::staticClass());
  EXPECT_EQ(topic->name(), "ObjTestTopic");
  EXPECT_EQ(topic->superclass(), ObjTestPersonalSpace::staticClass());
  EXPECT_EQ(ObjTestSpace::staticClass()->superclass(), Class::root());
  EXPECT_EQ(Class::root()->name(), "Object");
  EXPECT_EQ(Class::named("Object"), Class::root());
  EXPECT_EQ(Class::root()->superclass(), nullptr);
  EXPECT_EQ(Class::named("NoSuchClass"), nullptr);
  EXPECT_EQ(Class::named(""), nullptr);

  // A class counts as a subclass of itself and of its ancestors up to the root; the relation does
  // not run downwards, and null gives false.
  EXPECT_TRUE(topic->isSubclassOfClass(topic));
  EXPECT_TRUE(topic->isSubclassOfClass(ObjTestSpace::staticClass()));
  EXPECT_TRUE(topic->isSubclassOfClass(Class::root()));
  EXPECT_FALSE(ObjTestSpace::staticClass()->isSubclassOfClass(topic));
  EXPECT_FALSE(topic->isSubclassOfClass(nullptr));
}

TEST(ClassRegistryTest, SecondRegistrationReturnsTheFirst) {
  const Class* first = Class::registerClass("ObjTestLate", nullptr, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->superclass(), Class::root());  // no base means below the root
  // A different base and a working factory are passed, but neither is merged into the existing
  // record.
  const Class* again = Class::registerClass(
      "ObjTestLate", ObjTestSpace::staticClass(), [] { return make<ObjTestSpace>(); });
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->createInstance(), nullptr);  // the first registration's (missing) factory
  EXPECT_EQ(Class::registerClass("ObjTestTopic", nullptr, nullptr), ObjTestTopic::staticClass());
}

TEST(ClassRegistryTest, ConcurrentRegistrationYieldsOneClassPerName) {
  std::vector<std::thread> threads;
  // Sized before the threads start: each one writes its own element, so no lock is needed and the
  // storage cannot move under them.
  std::vector<const Class*> seen(8, nullptr);
  for (int t = 0; t < 8; ++t) {
    // t is copied because the loop variable changes while earlier threads are still running.
    threads.emplace_back([t, &seen] {
      for (int i = 0; i < 50; ++i) {
        // All eight threads register the same fifty names, so every name is contended; only the
        // result for the last one is kept for comparison.
        const Class* c = Class::registerClass("ObjTestRace" + std::to_string(i), nullptr, nullptr);
        if (i == 49) seen[static_cast<std::size_t>(t)] = c;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (const Class* c : seen) EXPECT_EQ(c, Class::named("ObjTestRace49"));
}

TEST(ClassRegistryTest, CreateInstanceRunsThePostConstructionStep) {
  std::shared_ptr<Object> created = Class::named("ObjTestSpace")->createInstance();
  auto space = cast<ObjTestSpace>(created);
  ASSERT_NE(space, nullptr);
  // A virtual call made from Object's constructor would not reach this override, so a count of 1
  // means the step ran once the object was complete.
  EXPECT_EQ(space->initSteps, 1);
  EXPECT_TRUE(space->isMemberOfClass(ObjTestSpace::staticClass()));
  EXPECT_EQ(ObjTestAbstract::staticClass()->createInstance(), nullptr);
  EXPECT_NE(Class::root()->createInstance(), nullptr);
}

TEST(ObjectTest, KindAndMemberTests) {
  auto topic = make<ObjTestTopic>();
  // Kind accepts the exact class or an ancestor, member the exact class alone.
  EXPECT_TRUE(topic->isKindOfClass(ObjTestSpace::staticClass()));
  EXPECT_TRUE(topic->isKindOfClass(ObjTestPersonalSpace::staticClass()));
  EXPECT_FALSE(topic->isMemberOfClass(ObjTestPersonalSpace::staticClass()));
  EXPECT_TRUE(topic->isMemberOfClass(ObjTestTopic::staticClass()));
  EXPECT_EQ(topic->className(), "ObjTestTopic");
  auto space = make<ObjTestSpace>();
  EXPECT_FALSE(space->isKindOfClass(ObjTestTopic::staticClass()));
  EXPECT_FALSE(space->isKindOfClass(nullptr));
  // A class that never registered reports the root.
  Unregistered plain;
  // The class body is empty, so getClass is the one inherited from Object.
  EXPECT_EQ(plain.getClass(), Class::root());
  EXPECT_EQ(plain.className(), "Object");
}

TEST(ObjectTest, DescriptionDefaultsToClassAndAddress) {
  auto space = make<ObjTestSpace>();
  char expected[64];
  // The text %p gives depends on the platform, so the expected string is formatted the same way
  // instead of being spelled out.
  std::snprintf(expected, sizeof(expected), "<ObjTestSpace: %p>", static_cast<void*>(space.get()));
  EXPECT_EQ(space->description(), expected);
  EXPECT_EQ(Value(make<ObjTestTopic>()).description(), "topic");
}

TEST(ObjectTest, AssociatedValues) {
  auto space = make<ObjTestSpace>();
  EXPECT_TRUE(space->associatedValue("extraContentMode").isNil());
  space->setAssociatedValue("extraContentMode", 256);
  space->setAssociatedValue("ignoreGlobalPanGesture", true);
  EXPECT_EQ(space->associatedValue("extraContentMode"), Value(256));
  space->setAssociatedValue("extraContentMode", Value());  // nil clears
  EXPECT_TRUE(space->associatedValue("extraContentMode").isNil());
  // Clearing one key leaves the others in place.
  EXPECT_EQ(space->associatedValue("ignoreGlobalPanGesture"), Value(true));

  // Writers and readers on several threads do not race (checked under the sanitizers' eyes).
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, space] {
      for (int i = 0; i < 200; ++i) {
        // The threads share the five keys k0 to k4. At i = 7 a thread writes k2 and reads k3, so
        // reads and writes of one key can meet.
        space->setAssociatedValue("k" + std::to_string(i % 5), t * 1000 + i);
        (void)space->associatedValue("k" + std::to_string((i + 1) % 5));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Which thread wrote k0 last is not determined, so only the kind of the value can be checked.
  EXPECT_TRUE(space->associatedValue("k0").isInteger());
}

}  // namespace
}  // namespace object_test
}  // namespace base
