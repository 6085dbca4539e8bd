/*
 * Exercises NotificationCenter through a fixture that gives each test its own centre and a string
 * log. A test registers observers with an owner, a name, an optional sender and a callback, keeps
 * the returned tokens, posts, and compares the log with the expected calls in order. A
 * registration ends with its token or with its owner, whichever goes first, so both are held in
 * locals for as long as the observer is needed. Delivery is synchronous, which is why expectations
 * can read the log straight after post returns.
 */
#include "Platform/Base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Object.h"

namespace base {
namespace notification_center_test {
namespace {

// A fresh centre per test; the default one is the same class.
class NotificationCenterTest : public ::testing::Test {
 protected:
  NotificationCenter center;
  std::vector<std::string> log;

  // The callback captures the fixture pointer and a copy of the label, so it may outlive the
  // caller's string but not the test. record("b") hearing a post of "x" logs "b:x".
  NotificationCenter::Callback record(std::string who) {
    return [this, who](const Notification& n) { log.push_back(who + ":" + n.name); };
  }
};

TEST_F(NotificationCenterTest, DeliversToObserversOfTheNameInRegistrationOrderWithPayload) {
  auto owner = std::make_shared<int>(0);
  // Each token needs a named variable: a discarded one would be destroyed at the end of the
  // statement and take its observer with it.
  auto t1 = center.addObserver(owner, "kUpdateLocation", nullptr, record("first"));
  auto t2 = center.addObserver(owner, "OtherName", nullptr, record("other"));
  auto t3 = center.addObserver(owner, "kUpdateLocation", nullptr, record("second"));
  auto any = center.addObserver(owner, "", nullptr, record("any"));
  Value seenInfo;
  auto t4 = center.addObserver(owner, "kUpdateLocation", nullptr,
                               [&](const Notification& n) { seenInfo = n.userInfo; });

  center.post("kUpdateLocation", nullptr, Value::dictionary({{"status", 1}}));
  // "any" comes last because it was registered after "second"; the observer of the other name is
  // skipped.
  EXPECT_EQ(log, (std::vector<std::string>{"first:kUpdateLocation", "second:kUpdateLocation",
                                           "any:kUpdateLocation"}));
  EXPECT_EQ(seenInfo["status"].intValue(), 1);
}

TEST_F(NotificationCenterTest, SenderFilter) {
  auto player = std::make_shared<Object>();
  auto otherPlayer = std::make_shared<Object>();
  auto owner = std::make_shared<int>(0);
  // A sender given here limits the observer to posts carrying that same object, while nullptr
  // means no filter. A post without a sender therefore reaches only the unfiltered one.
  auto forPlayer = center.addObserver(owner, "kPausePlayingNotification", player, record("mine"));
  auto forAny = center.addObserver(owner, "kPausePlayingNotification", nullptr, record("any"));

  struct Case {
    std::shared_ptr<Object> sender;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {player, {"mine:kPausePlayingNotification", "any:kPausePlayingNotification"}},
      {otherPlayer, {"any:kPausePlayingNotification"}},
      {nullptr, {"any:kPausePlayingNotification"}},
  };
  for (const auto& c : cases) {
    log.clear();
    center.post("kPausePlayingNotification", c.sender);
    EXPECT_EQ(log, c.expected);
  }

  // A sender that is gone matches nothing any more, not even a new object at its address.
  player.reset();
  log.clear();
  center.post("kPausePlayingNotification", std::make_shared<Object>());
  EXPECT_EQ(log, std::vector<std::string>{"any:kPausePlayingNotification"});
}

TEST_F(NotificationCenterTest, ObserverWhoseOwnerIsGoneIsNeverCalledAndIsDropped) {
  auto owner = std::make_shared<int>(0);
  auto capture = std::make_shared<int>(0);
  auto token = center.addObserver(owner, "CleanBlackboardTimer", nullptr,
                                  [this, capture](const Notification&) { log.push_back("x"); });
  // Only the owner goes while the token is still held, so the centre itself has to notice that the
  // owner has expired.
  owner.reset();
  center.post("CleanBlackboardTimer");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(center.observerCount(), 0u);
  // The count was two while the lambda held its copy; one is the local alone.
  EXPECT_EQ(capture.use_count(), 1);  // the callback was released with the observer
  EXPECT_FALSE(token.isActive());
}

TEST_F(NotificationCenterTest, TokenRemovesItsObserverWhenDestroyedOrReset) {
  auto owner = std::make_shared<int>(0);
  {
    // The inner block ends the token's life, so the second post finds nobody and the log keeps a
    // single entry.
    auto token = center.addObserver(owner, "n", nullptr, record("scoped"));
    EXPECT_TRUE(token.isActive());
    center.post("n");
  }
  center.post("n");
  EXPECT_EQ(log, std::vector<std::string>{"scoped:n"});

  auto kept = center.addObserver({}, "n", nullptr, record("unowned"));
  // Moving hands over the registration: the source turns inactive, yet the observer still hears
  // the next post, until the new holder is reset.
  NotificationCenter::ObserverToken moved = std::move(kept);
  EXPECT_FALSE(kept.isActive());
  center.post("n");
  moved.reset();
  center.post("n");
  EXPECT_EQ(log, (std::vector<std::string>{"scoped:n", "unowned:n"}));
  EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(NotificationCenterTest, RemovalAndAdditionDuringDeliveryAreSafe) {
  auto owner = std::make_shared<int>(0);
  // Declared ahead of the first callback, which captures both by reference and changes them in the
  // middle of a delivery.
  NotificationCenter::ObserverToken second;
  NotificationCenter::ObserverToken added;
  auto first = center.addObserver(owner, "n", nullptr, [&](const Notification&) {
    log.push_back("first");
    second.reset();  // removed before its turn: not called
    // An observer added here sits out the delivery in progress and first hears the next post. The
    // isActive check keeps that next post from replacing it.
    if (!added.isActive()) added = center.addObserver(owner, "n", nullptr, record("added"));
  });
  second = center.addObserver(owner, "n", nullptr, record("second"));
  // Declared and assigned in two steps because the callback names the token, and an auto variable
  // cannot appear in its own initializer.
  NotificationCenter::ObserverToken third;
  third = center.addObserver(owner, "n", nullptr, [&](const Notification&) {
    log.push_back("third");
    third.reset();  // removing itself while running
  });
  center.post("n");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  log.clear();
  center.post("n");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added:n"}));
}

TEST_F(NotificationCenterTest, RemoveObserverByOwnerAndName) {
  auto a = std::make_shared<int>(0);
  auto b = std::make_shared<int>(0);
  auto t1 = center.addObserver(a, "x", nullptr, record("a"));
  auto t2 = center.addObserver(a, "y", nullptr, record("a"));
  auto t3 = center.addObserver(b, "x", nullptr, record("b"));
  // Owner and name must both match, so only t1 goes: b still hears "x" and a still hears "y".
  center.removeObserver(a, "x");
  center.post("x");
  center.post("y");
  EXPECT_EQ(log, (std::vector<std::string>{"b:x", "a:y"}));
  log.clear();
  // Without a name, whatever the owner still has registered goes.
  center.removeObserver(a);
  center.post("x");
  center.post("y");
  EXPECT_EQ(log, std::vector<std::string>{"b:x"});
}

TEST_F(NotificationCenterTest, DeliveryHappensOnThePostingThread) {
  std::thread::id deliveredOn;
  auto token = center.addObserver({}, "InvokeUploadModule", nullptr,
                                  [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });
  // Both ids are written on the new thread and read here after join, which orders the accesses, so
  // no lock is needed.
  std::thread::id poster;
  std::thread([&] {
    poster = std::this_thread::get_id();
    center.post("InvokeUploadModule", nullptr, Value::dictionary({{"_task_status", 1000}}));
  }).join();
  EXPECT_EQ(deliveredOn, poster);
}

TEST_F(NotificationCenterTest, EmptyCallbackRegistersNothing) {
  auto token = center.addObserver({}, "n", nullptr, nullptr);
  EXPECT_FALSE(token.isActive());
  EXPECT_EQ(center.observerCount(), 0u);
  center.post("n");  // no crash
}

}  // namespace
}  // namespace notification_center_test
}  // namespace base
