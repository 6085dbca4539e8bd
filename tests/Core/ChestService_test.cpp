// The demo server's sign-in chest over HTTPS: the first credits list of an account grants a
// chest beside the credits rules, the chest opens once into the balance, and afterwards the
// list grants nothing more that day, not even after a restart on the same state; the next day
// grants the next chest, counting the login days in a row.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/ChestService.h"
#include "tools/demo-server/DemoServer.h"

namespace chest_service_test {
namespace {

using base::Value;

class ChestServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value call(const std::string& method, const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials("20001", "demo-apple-11");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  Value actions() { return call("GET", "/20001/credit?after=1&limit=500")["actions"]; }
  long long balance() { return call("GET", "/20001/credit/enter")["creditManage"]["all_credit"].longLongValue(); }

};

TEST_F(ChestServiceTest, TheFirstListGrantsAChestThatOpensOnceIntoTheBalance) {
  const Value granted = actions();
  EXPECT_GT(granted["actions"].count(), 0u) << "the credits rules stay in the list";
  EXPECT_EQ(granted["loginTimes"].intValue(), 1) << "the account's first login day";
  EXPECT_EQ(granted["chestType"].intValue(), demo::ChestService::kCopper);
  EXPECT_EQ(granted["now_credit"].intValue(), demo::ChestService::creditsOf(demo::ChestService::kCopper));
  const std::string chest = granted["chest_id"].stringValue();
  ASSERT_FALSE(chest.empty());
  EXPECT_EQ(actions()["chest_id"].stringValue(), chest) << "an unopened chest stays offered";

  const long long before = balance();
  const Value opened = call("POST", "/20001/credit/" + chest + "/chest");
  EXPECT_EQ(opened["status"].stringValue(), "0");
  EXPECT_EQ(opened["response"].longLongValue(), before + 10);
  EXPECT_EQ(opened["all_credit"].longLongValue(), before + 10) << "the key the app's credit counts follow";
  EXPECT_EQ(balance(), before + 10);

  struct Case {
    std::string method, path, status;
  };
  const Case refused[] = {
      {"POST", "/20001/credit/" + chest + "/chest", "4"},  // opened already
      {"POST", "/20001/credit/chest-nobody/chest", "3"},  // never granted
      {"POST", "/20002/credit/" + chest + "/chest", "403"},
      {"GET", "/20002/credit?after=1&limit=500", "403"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(call(c.method, c.path)["status"].stringValue(), c.status);
  }
  EXPECT_EQ(balance(), before + 10) << "refused openings pay nothing";
  const Value after = actions();
  EXPECT_FALSE(after["chest_id"].isPresent()) << "no second chest in the same run";
  EXPECT_FALSE(after["loginTimes"].isPresent());
}

// A server on a state file, stopped and started again on it as a new run would be.
class ChestServiceRestartTest : public testsupport::DemoServiceTest {
 protected:
  void start() { startServer(dir_ + "/demo-server.db"); }
  Value call(const std::string& method, const std::string& path) {
    return DemoServiceTest::call(method, "20001", path);
  }
};

TEST_F(ChestServiceRestartTest, ARestartTheSameDayOffersNoSecondChest) {
  start();
  const std::string chest = call("GET", "/20001/credit?after=1&limit=500")["actions"]["chest_id"].stringValue();
  ASSERT_FALSE(chest.empty());
  start();
  EXPECT_EQ(call("GET", "/20001/credit?after=1&limit=500")["actions"]["chest_id"].stringValue(), chest)
      << "the unopened chest waits across the restart, it is not granted again";
  EXPECT_EQ(call("POST", "/20001/credit/" + chest + "/chest")["status"].stringValue(), "0");
  start();
  const Value after = call("GET", "/20001/credit?after=1&limit=500")["actions"];
  EXPECT_FALSE(after["chest_id"].isPresent()) << "opened today: the next start shows no chest";
  EXPECT_EQ(call("POST", "/20001/credit/" + chest + "/chest")["status"].stringValue(), "4");
}

// The service on its own, with a clock of days: the login days in a row are counted, whatever
// became of the chests, across a run's end, and a day missed counts from one again.
TEST(ChestServiceDays, TheLoginDaysInARowPickTheChestAndAGapStartsAgain) {
  using Handlers = std::map<std::string, demo::DemoServer::Handler>;
  int day = 30000;
  Value kept;
  auto service = std::make_unique<demo::ChestService>([] { return nullptr; });
  Handlers handlers;
  auto start = [&] {
    service = std::make_unique<demo::ChestService>([] { return nullptr; });
    service->setToday([&day] { return day; });
    service->setKeeper([&kept](const Value& state) { kept = state; });
    if (kept.isPresent()) service->restore(kept);
    handlers.clear();
    service->install([&handlers](std::string method, const std::string& pattern, demo::DemoServer::Handler h) {
      handlers[method + " " + pattern] = std::move(h);
    });
  };
  demo::RecordedRequest request;
  request.user = "20001";
  const auto list = [&] {
    return base::Json::parse(handlers.at("GET /{uid}/credit")(request, {{"uid", "20001"}}).body)["actions"];
  };
  const auto open = [&](const std::string& chest) {
    handlers.at("POST /{uid}/credit/{chest}/chest")(request, {{"uid", "20001"}, {"chest", chest}});
  };
  using demo::ChestService;
  const struct Case {
    int day;
    bool restart;  // a new run on the kept state first
    bool opened;   // the day's chest is opened
    int loginTimes;
    int type;
  } cases[] = {
      {30000, false, true, 1, ChestService::kCopper},  {30001, false, false, 2, ChestService::kCopper},
      {30002, true, true, 3, ChestService::kSilver},   {30003, false, true, 4, ChestService::kSilver},
      {30004, true, false, 5, ChestService::kSilver},  {30005, false, true, 6, ChestService::kSilver},
      {30006, false, true, 7, ChestService::kGold},    {30007, true, true, 8, ChestService::kGold},
      {30009, false, true, 1, ChestService::kCopper},  {30010, true, true, 2, ChestService::kCopper},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    day = c.day;
    if (c.restart) start();
    const Value offered = list();
    EXPECT_EQ(offered["loginTimes"].intValue(), c.loginTimes);
    EXPECT_EQ(offered["chestType"].intValue(), c.type);
    EXPECT_EQ(offered["now_credit"].intValue(), ChestService::creditsOf(c.type));
    if (c.opened) open(offered["chest_id"].stringValue());
    EXPECT_EQ(list()["loginTimes"].isPresent(), !c.opened) << "asked again the same day";
  }
}

// The service on its own, with a clock of days: one chest a day, kept by the keeper.
TEST(ChestServiceDays, EachDayGrantsOneChestAndTheKeptStateCarriesIt) {
  using Handlers = std::map<std::string, demo::DemoServer::Handler>;
  auto install = [](demo::ChestService& service, Handlers& handlers) {
    service.install([&handlers](std::string method, const std::string& pattern, demo::DemoServer::Handler h) {
      handlers[method + " " + pattern] = std::move(h);
    });
  };
  demo::RecordedRequest request;
  request.user = "20001";
  auto list = [&](Handlers& h) {
    return base::Json::parse(h.at("GET /{uid}/credit")(request, {{"uid", "20001"}}).body)["actions"];
  };
  auto open = [&](Handlers& h, const std::string& chest) {
    return base::Json::parse(h.at("POST /{uid}/credit/{chest}/chest")(request, {{"uid", "20001"}, {"chest", chest}}).body)["status"].stringValue();
  };

  int day = 20000;
  Value kept;
  int keeps = 0;
  demo::ChestService first([] { return nullptr; });
  first.setToday([&day] { return day; });
  first.setKeeper([&](const Value& state) { kept = state; ++keeps; });
  Handlers a;
  install(first, a);

  const std::string monday = list(a)["chest_id"].stringValue();
  ASSERT_FALSE(monday.empty());
  EXPECT_EQ(keeps, 1) << "a grant is kept";
  EXPECT_EQ(list(a)["chest_id"].stringValue(), monday);
  EXPECT_EQ(keeps, 1) << "offering the same chest again changes nothing";
  EXPECT_EQ(open(a, monday), "0");
  EXPECT_EQ(keeps, 2) << "an opening is kept";
  EXPECT_FALSE(list(a)["chest_id"].isPresent());

  // A new run on the kept state, the same day and then the next.
  demo::ChestService second([] { return nullptr; });
  second.setToday([&day] { return day; });
  second.restore(kept);
  Handlers b;
  install(second, b);
  EXPECT_FALSE(list(b)["chest_id"].isPresent()) << "opened today, restored: nothing new";
  ++day;
  const std::string tuesday = list(b)["chest_id"].stringValue();
  EXPECT_FALSE(tuesday.empty()) << "the next day grants the next chest";
  EXPECT_NE(tuesday, monday);
  EXPECT_EQ(open(b, monday), "3") << "yesterday's chest is no longer the account's";
  ++day;
  const std::string wednesday = list(b)["chest_id"].stringValue();
  EXPECT_NE(wednesday, tuesday) << "an unopened chest of a past day gives way to today's";
}

}  // namespace
}  // namespace chest_service_test
