// Shared fixture of the store tests: a fresh app root, main loop and database per test, the
// core plug-in loaded, and a screen that records every completion broadcast.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "UI/PersonalMessage/PMExtension.h"
#include "UI/Space/PersonalSpaceExtension.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace store_test {

struct Report {
  int type;
  int result;
  base::Value arg;
};

// Records every result it is offered; claims none.
class RecorderScreen : public BaseViewController {
 public:
  std::vector<Report>* reports = nullptr;
  bool handleMessage(int type, int result, base::Value arg) override {
    if (reports) reports->push_back({type, result, arg});
    return false;
  }
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A store an earlier test left open was made without this fixture's plug-ins' tables.
    coretest::releaseCore();
    Global::resetForTesting();
    base::UserDefaults::resetStandardForTesting();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
    // The space tables and messages belong to the personal-space plug-in, second in load order.
    TabrinAppDelegate::addExtension(std::make_shared<PersonalSpaceExtension>());
    // The personal-message tables and messages belong to the messages plug-in, third.
    TabrinAppDelegate::addExtension(std::make_shared<PMExtension>());
    screen_ = base::make<RecorderScreen>();
    screen_->reports = &reports_;
  }

  void TearDown() override {
    screen_.reset();
    coretest::releaseCore();
  }

  std::shared_ptr<DataBaseManager> openStore() { return DataBaseManager::sharedInstance(); }

  // Ends the manager and forgets the column map, as a restart of the app would.
  void closeStore() {
    DataBaseManager::releaseInstance();
    DatabaseTablesSingleton::releaseInstance();
  }

  // Runs `work` on a thread of its own (synchronous writes are refused on the main thread).
  static void offMain(const std::function<void()>& work) { std::thread(work).join(); }

  // Waits until `count` reports of `type` arrived.
  bool waitForReports(int type, std::size_t count = 1) {
    return env_.runUntil([&] { return reportsOf(type).size() >= count; });
  }
  std::vector<Report> reportsOf(int type) const {
    std::vector<Report> out;
    for (const auto& r : reports_)
      if (r.type == type) out.push_back(r);
    return out;
  }

  // Every row of a query on the main-thread connection.
  base::Value rows(const std::string& sql) {
    return DataBaseManager::sharedInstance()->query(sql, base::Value(), 0, true);
  }
  std::size_t count(const std::string& table) { return rows("SELECT * FROM " + table).count(); }

  base::test::TaskEnvironment env_;
  std::vector<Report> reports_;
  std::shared_ptr<RecorderScreen> screen_;
};

}  // namespace store_test
