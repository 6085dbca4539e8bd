// The component manager: launches counted per user, the order following use and the user's
// pins, the per-user archive surviving a restart (and read defensively), the server's list,
// and the upload of the statistics to the demo server.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/KeyedArchive.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/AppComponent/AppComponentItem.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/AppComponent/AppComponentManagerDelegate.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/Core/RootTestSupport.h"

namespace app_component_manager_test {
namespace {

using Order = std::vector<int>;

class RecordingDelegate : public AppComponentManagerDelegate {
 public:
  void appComponentOrderChanged(const std::uint16_t* order, int count) override {
    orders.emplace_back(order, order + count);
  }
  void launchAppComponent(std::uint16_t type) override { launched.push_back(type); }
  std::vector<Order> orders;
  std::vector<int> launched;
};

base::Value item(int code, int count, int position = 0) {
  return base::Value::dictionary(
      {{"code", base::Value(code)}, {"count", base::Value(count)}, {"position", base::Value(position)}});
}

class AppComponentManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::releaseCore();
    CampusSingleton::setVersionControl("320");  // the server knows this build: no review mode
    manager = base::make<AppComponentManager>();
    manager->setDelegate(delegate);
  }
  void TearDown() override {
    manager.reset();
    coretest::releaseCore();
    CampusSingleton::setVersionControl("");
  }
  // The first n entries of the current order.
  Order order(int n = 8) const {
    const std::uint16_t* o = manager->currentOrder();
    return Order(o, o + n);
  }
  void launch(int type, int times) {
    for (int i = 0; i < times; ++i) manager->launchAppComponent(static_cast<std::uint16_t>(type));
  }

  base::test::TaskEnvironment env;
  std::shared_ptr<AppComponentManager> manager;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(AppComponentManagerTest, AGuestNeverCountsAndEveryLaunchReachesTheDelegate) {
  EXPECT_FALSE(manager->startStatisticsWithTargetUser("0"));
  EXPECT_FALSE(manager->startStatisticsWithTargetUser(""));
  launch(17, 12);
  EXPECT_FALSE(manager->isActive());
  EXPECT_EQ(delegate->launched, std::vector<int>(12, 17));
  EXPECT_EQ(order(), (Order{2, 29, 22, 17, 33, 8, 7, 0})) << "the default order";
  EXPECT_EQ(manager->statMap(), nullptr);
}

TEST_F(AppComponentManagerTest, AComponentMovesAheadOnlyOnceItsCountExceedsTheOneBeforeByMoreThanTen) {
  manager->startStatisticsWithTargetUser("20001", base::Value::array({}));
  ASSERT_TRUE(manager->isActive());
  launch(29, 10);
  EXPECT_EQ(order(2), (Order{2, 29})) << "10 more than 0 is not enough";
  launch(29, 1);
  EXPECT_EQ(order(2), (Order{29, 2})) << "11 more moves it ahead";
  EXPECT_EQ(delegate->orders.size(), 1u) << "one notification for the one move";
  // Types from 30000 on are never counted, but still opened.
  launch(30001, 3);
  EXPECT_EQ(manager->statMap()->count(30001), 0u);
  EXPECT_EQ(delegate->launched.back(), 30001);
  // A component outside the order joins it at the end and climbs by its count: past every
  // component never launched, not past 29's 11.
  launch(42, 10);
  EXPECT_EQ(order(9), (Order{29, 2, 22, 17, 33, 8, 7, 0, 42}));
  launch(42, 1);
  EXPECT_EQ(order(9), (Order{29, 42, 2, 22, 17, 33, 8, 7, 0}));
}

TEST_F(AppComponentManagerTest, APinnedComponentKeepsItsSlotWhileOthersOvertakeAroundIt) {
  manager->startStatisticsWithTargetUser(
      "20001", base::Value::array({item(2, 0, 3), item(8, 5), item(33, 20)}));
  // 消息 (2) is pinned to slot 2 and appears once; 33 ordered ahead of 8 by the server counts.
  EXPECT_EQ(order(), (Order{33, 29, 2, 22, 17, 8, 7, 0}));
  launch(7, 15);
  EXPECT_EQ(order()[6], 7) << "15 is not more than 10 ahead of 8's 5";
  launch(7, 1);  // 16: past 8, 17 and 22, over the pinned 2, past 29, not past 33's 20
  EXPECT_EQ(order()[2], 2) << "the pinned slot stays";
  EXPECT_EQ(order(), (Order{33, 7, 2, 29, 22, 17, 8, 0}));
}

TEST_F(AppComponentManagerTest, TheServerListDropsUnknownTypesAndKeepsFriendNewsOutOfTheMap) {
  manager->startStatisticsWithTargetUser(
      "20001", base::Value::array({item(34, 99), item(6, 50), item(2, 0, 3), item(12, 40, 100)}));
  EXPECT_EQ(manager->statMap()->count(34), 0u) << "no menu record";
  EXPECT_EQ(manager->statMap()->count(6), 0u) << "friend news is placed but never mapped";
  EXPECT_EQ(manager->statMap()->count(12), 1u);
  // Placed strictly by count around the pinned 2; 6 is unmapped, so 12 passes it as if it had 0.
  EXPECT_EQ(order(), (Order{12, 6, 2, 29, 22, 17, 33, 8}));
  EXPECT_EQ(manager->orderCount(), 10);
  ASSERT_FALSE(delegate->orders.empty());

  // A pinned component with a large count stays in its slot on a rebuild.
  auto other = base::make<AppComponentManager>();
  other->startStatisticsWithTargetUser("20002", base::Value::array({item(17, 500, 4)}));
  EXPECT_EQ(Order(other->currentOrder(), other->currentOrder() + 4), (Order{2, 29, 22, 17}));
}

TEST_F(AppComponentManagerTest, ReplacingAGridComponentPinsTheNewOneAndMakesTheOldOneSeventh) {
  manager->startStatisticsWithTargetUser("20001", base::Value::array({}));
  delegate->orders.clear();
  // From outside the grid: 42 takes 22's slot, 22 becomes seventh, the rest move down.
  manager->replaceQuickLaunchComponent(22, 42);
  EXPECT_EQ(order(9), (Order{2, 29, 42, 17, 33, 8, 22, 7, 0}));
  EXPECT_EQ(manager->statMap()->at(42)->position, 3u);
  EXPECT_EQ(manager->statMap()->at(22)->position, 0u);
  ASSERT_EQ(delegate->orders.size(), 1u);
  // From inside the grid: three entries swap.
  manager->replaceQuickLaunchComponent(17, 8);
  EXPECT_EQ(order(9), (Order{2, 29, 42, 8, 33, 22, 17, 7, 0}));
  // The replaced type must be among the first six; otherwise nothing changes.
  manager->replaceQuickLaunchComponent(7, 11);
  EXPECT_EQ(order(9), (Order{2, 29, 42, 8, 33, 22, 17, 7, 0}));
  // Statistics off: holding a cell replaces nothing.
  manager->stopStatistics();
  manager->replaceQuickLaunchComponent(2, 11);
  EXPECT_EQ(order(8), (Order{2, 29, 22, 17, 33, 8, 7, 0}));
}

TEST_F(AppComponentManagerTest, CountsAndPinsSurviveARestartInTheUsersArchive) {
  manager->startStatisticsWithTargetUser("20001", base::Value::array({}));
  launch(17, 12);
  manager->replaceQuickLaunchComponent(22, 42);
  const Order before = order(10);
  const std::string path = manager->cachePath();
  ASSERT_TRUE(base::FileUtil::exists(path));
  EXPECT_NE(path.find("20001"), std::string::npos);
  EXPECT_NE(path.find("/AppComponentStatistics"), std::string::npos);

  auto restarted = base::make<AppComponentManager>();
  auto seen = std::make_shared<RecordingDelegate>();
  restarted->setDelegate(seen);
  ASSERT_TRUE(restarted->startStatisticsWithTargetUser("20001"));
  EXPECT_EQ(Order(restarted->currentOrder(), restarted->currentOrder() + 10), before);
  EXPECT_EQ(restarted->statMap()->at(17)->count, 12u);
  EXPECT_EQ(restarted->statMap()->at(42)->position, 4u);
  EXPECT_EQ(seen->orders.size(), 1u) << "the restored order is announced";

  // Another user on the same device has no archive: off, and the server is asked.
  auto other = base::make<AppComponentManager>();
  EXPECT_FALSE(other->startStatisticsWithTargetUser("20002"));
  EXPECT_TRUE(other->targetUserID().empty());
}

TEST_F(AppComponentManagerTest, ADamagedArchiveIsClampedAndValidatedOnLoad) {
  manager->setTargetUserID("20001");
  const std::string path = manager->cachePath();
  struct Case {
    const char* what;
    base::Value root;
    bool restored;
    int orderCount;
    size_t mapped;
  };
  auto good = base::make<AppComponentItem>();
  good->code = 17;
  good->count = 3;
  auto mismatched = base::make<AppComponentItem>();
  mismatched->code = 8;
  base::Value order20 = base::Value::array();
  for (int i = 0; i < 20; ++i) order20.append(base::Value(i + 1));
  const std::vector<Case> cases = {
      {"count beyond the stored list", base::Value::dictionary({{"statMap", base::Value::dictionary({{"17", base::Value(good)}})},
                                                                {"orderCount", base::Value(100000)},
                                                                {"orderList", order20}}),
       true, 20, 1},
      {"negative count", base::Value::dictionary({{"statMap", base::Value::dictionary()},
                                                  {"orderCount", base::Value(-5)},
                                                  {"orderList", order20}}),
       true, 0, 0},
      {"foreign values in the map", base::Value::dictionary({{"statMap", base::Value::dictionary({{"17", base::Value("x")}, {"9", base::Value(mismatched)}, {"abc", base::Value(good)}})},
                                                             {"orderCount", base::Value(3)},
                                                             {"orderList", base::Value::array({base::Value(70000), base::Value(2), base::Value(3)})}}),
       true, 3, 0},
      {"not a dictionary", base::Value("nothing"), false, 0, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(base::KeyedArchive::archiveToFile(c.root, path)) << c.what;
    EXPECT_EQ(manager->restore(), c.restored) << c.what;
    if (!c.restored) continue;
    EXPECT_EQ(manager->orderCount(), c.orderCount) << c.what;
    ASSERT_NE(manager->statMap(), nullptr) << c.what;
    EXPECT_EQ(manager->statMap()->size(), c.mapped) << c.what;
  }
  // An entry beyond 16 bits reads as an empty slot.
  EXPECT_EQ(manager->orderCount(), 3);
  std::ofstream(path, std::ios::trunc) << "garbage";
  EXPECT_FALSE(manager->restore());
}

TEST_F(AppComponentManagerTest, InReviewModeNothingIsReadWrittenOrUploaded) {
  CampusSingleton::setVersionControl("");  // this build is newer than any announced one
  ASSERT_TRUE(CampusSingleton::IsChecking());
  ASSERT_TRUE(manager->startStatisticsWithTargetUser("20001"));
  EXPECT_EQ(order(), (Order{2, 29, 22, 17, 33, 8, 7, 0}));
  launch(17, 12);
  EXPECT_EQ(order(4), (Order{17, 2, 29, 22}));
  EXPECT_FALSE(base::FileUtil::exists(manager->cachePath()));
}

// --- against the demo server ---

TEST(AppComponentUsageServerTest, TheLoginAsksForTheLayoutAndAMoveUploadsTheStatistics) {
  coretest::CoreTestEnvironment core;
  ASSERT_TRUE(core.startServer());
  CampusSingleton::setVersionControl("320");
  const auto account = core.server().accounts().front();
  core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/layout",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::json(
                               R"({"status":"0","menuItems":{"items":[{"code":17,"count":30,"position":0},{"code":2,"count":1,"position":1}]}})");
                         });
  core.startApp({account, base::Value::dictionary({{"user_id", base::Value(account.userId)},
                                                   {"school_group_id", base::Value("1")}})});
  auto session = CampusSingleton::sharedInstance();
  auto manager = AppComponentManager::sharedManager();
  auto delegate = std::make_shared<RecordingDelegate>();
  manager->setDelegate(delegate);
  session->loginSuccessRequestData();
  // No archive yet: the server's copy is asked for, and its list starts the statistics (the
  // root's rule, walked on its own below).
  ASSERT_TRUE(core.task().runUntil([&] { return core.watch->saw(kTaskMsgComponentLayout); }));
  AppComponentManager::startStatisticsWithMenuItems(
      core.watch->of(kTaskMsgComponentLayout)[0].arg.valueForKeyPath("menuItems.items"));
  ASSERT_TRUE(manager->isActive());
  const std::uint16_t* o = manager->currentOrder();
  EXPECT_EQ(Order(o, o + 3), (Order{2, 17, 29})) << "2 pinned to slot 0, 17 first by count";

  // A launch that moves a component uploads the statistics (POST, JSON items).
  core.server().clearRequests();
  for (int i = 0; i < 11; ++i) AppComponentManager::launch(22);
  EXPECT_EQ(delegate->launched, std::vector<int>(11, 22));
  const auto uploaded = [&] {
    for (const auto& r : core.server().requests()) {
      if (r.method == "POST" && r.path == "/" + account.userId + "/campus/layout") return r.body;
    }
    return std::string();
  };
  ASSERT_TRUE(core.task().runUntil([&] { return !uploaded().empty(); }));
  const base::Value body = base::Json::parse(uploaded());
  ASSERT_TRUE(body["items"].isArray()) << uploaded();
  int count22 = -1;
  for (const auto& entry : *body["items"].arrayRef()) {
    if (entry["code"].intValue() == 22) count22 = entry["count"].intValue();
  }
  EXPECT_EQ(count22, 11) << uploaded();

  // The next login of the same user finds the archive: the server is not asked again.
  manager->stopStatistics();
  session->setLogoutFlag(true);
  core.server().clearRequests();
  session->loginSuccessRequestData();
  EXPECT_TRUE(manager->isActive());
  core.task().runUntilIdle();
  for (const auto& r : core.server().requests()) EXPECT_NE(r.path, "/" + account.userId + "/campus/layout");
  CampusSingleton::setVersionControl("");
}

// The root's rule of the layout reply.
class ComponentLayoutRuleTest : public roottest::RootFixture {};

TEST_F(ComponentLayoutRuleTest, TheRootHandsTheServersListToTheManagerOnlyOnSuccess) {
  CampusSingleton::setVersionControl("320");
  auto manager = AppComponentManager::sharedManager();
  const base::Value reply = base::Value::dictionary(
      {{"menuItems", base::Value::dictionary({{"items", base::Value::array({item(8, 40)})}})}});
  root->handleMessage(kTaskMsgComponentLayout, 5, reply);
  EXPECT_FALSE(manager->isActive()) << "a failed reply leaves statistics off";
  root->handleMessage(kTaskMsgComponentLayout, 0, reply);
  ASSERT_TRUE(manager->isActive());
  EXPECT_EQ(manager->currentOrder()[0], 8);
  EXPECT_EQ(manager->targetUserID(), "20001");
  CampusSingleton::setVersionControl("");
}

}  // namespace
}  // namespace app_component_manager_test
