// Secret crushes end to end over loopback: an addition stores its pending row and its outbox
// task, the outbox sends it to the in-process demo server, and the outcome reaches a fresh
// handler of the recorded class; a failure marks the row. The relation lists the server
// sends are stored per owner and read back by the relation screen's queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/DAO/RelationDAO.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/ResourceHandle/RelationHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "tools/demo-server/DemoServer.h"

namespace {

using base::Value;
using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

constexpr int kAddRelation = 700291;
constexpr int kSaveRelations = 700289;
constexpr int kSaveUnlocked = 700295;
constexpr int kSaveAdded = 700293;
constexpr int kReadRelations = 700288;
constexpr const char* kMark = "1=iphone_1.0_x86_64&did=DEV-1";

struct Seen {
  int type;
  int result;
  Value arg;
};

// Sees every broadcast above the root and claims none.
class WatchScreen : public BaseViewController {
 public:
  bool handleMessage(int type, int result, Value arg) override {
    seen.push_back({type, result, arg});
    return false;
  }
  std::vector<Seen> of(int type) const {
    std::vector<Seen> out;
    for (const auto& s : seen)
      if (s.type == type) out.push_back(s);
    return out;
  }
  std::vector<Seen> seen;
};

std::shared_ptr<DMStudent> student(const std::string& userId, int relationId = 0) {
  auto s = base::make<DMStudent>();
  s->user_id = userId;
  s->name = "Name " + userId;
  s->avatar = "http://a/" + userId + ".png";
  s->relation_id = relationId;
  return s;
}

Value relation(const char* id, const char* userId, const char* state) {
  return Value::dictionary({{"id", Value(id)}, {"avatar", Value("av")}, {"name", Value("n")},
                            {"update", Value("1400000000000")}, {"state", Value(state)},
                            {"user_id", Value(userId)}, {"count", Value(3)},
                            {"all_credit", Value("20")}});
}

std::vector<std::string> ids(const Value& rows) {
  std::vector<std::string> out;
  if (auto list = rows.arrayRef())
    for (const auto& row : *list) out.push_back(row["_relation_id"].stringValue());
  std::sort(out.begin(), out.end());
  return out;
}

class RelationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = env_.appRoot() + "/certs";
    server_ = std::make_unique<DemoServer>(options);
    ASSERT_TRUE(server_->start());
    account_ = server_->accounts().front();
    server_->addRoute(DemoServer::Host::Api, "POST", "/{uid}/campus/relation/{target}",
                      [this](const RecordedRequest&, const DemoServer::Params&) {
                        return DemoReply::json(reply_);
                      });
    server_->addRoute(DemoServer::Host::Api, "DELETE", "/{uid}/campus/relation/{id}",
                      [this](const RecordedRequest&, const DemoServer::Params&) {
                        return DemoReply::json(reply_);
                      });

    base::Settings::set("api_base", Value(server_->apiBase()));
    base::Settings::set("extra_ca_file", Value(server_->caCertPath()));
    Global::resetForTesting();
    base::UserDefaults::resetStandardForTesting();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
    root_ = base::make<TabrinRootController>();
    watch_ = base::make<WatchScreen>();
    CampusSingleton::sharedInstance()->setAccount(
        Value::dictionary({{"userID", Value(account_.userId)}, {"userMobile", Value(account_.mobile)}}));
    DataBaseManager::sharedInstance();
    auto engine = UpLoadResource::sharedInstance();
    engine->setLogin(account_.mobile);
    engine->setPassword(account_.password);
    engine->setVersion_mark(kMark);
    // Started as a login starts it, before any write: a task the runner takes before it
    // was started would count as left over from an earlier run.
    runner_ = OutboxRunner::sharedInstance();
    runner_->startForUser(account_.userId);
  }

  void TearDown() override {
    env_.runUntilIdle();
    runner_.reset();
    OutboxRunner::releaseInstance();
    UpLoadResource::releaseInstance();
    DataBaseManager::releaseInstance();
    DatabaseTablesSingleton::releaseInstance();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    watch_.reset();
    root_.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    if (server_) server_->stop();
    base::Settings::reset();
  }

  Value rows(const std::string& sql) {
    return DataBaseManager::sharedInstance()->query(sql, Value(), 0, true);
  }
  Value relationRow(const std::string& id) {
    return DataBaseManager::sharedInstance()->query(
        "SELECT * FROM _relation WHERE _relation_id = :id", Value::dictionary({{"id", Value(id)}}),
        0, true)[0];
  }
  bool waitForStatus(const std::string& id, int status) {
    return env_.runUntil([&] { return relationRow(id)["_relation_status"].intValue() == status; },
                         20.0);
  }
  bool waitFor(int type, std::size_t n = 1) {
    return env_.runUntil([&] { return watch_->of(type).size() >= n; }, 20.0);
  }
  std::vector<RecordedRequest> relationRequests() {
    std::vector<RecordedRequest> out;
    for (auto& r : server_->requests())
      if (r.path.find("/campus/relation/") != std::string::npos) out.push_back(r);
    return out;
  }
  // Adds a crush as the core dispatcher does: a handler for the call, released after it.
  std::string addCrush(const std::string& userId) {
    RelationHandler::initWithAdd(Value(student(userId)))
        ->handleCommonResource(Value(student(userId)), kAddRelation);
    std::string id;
    env_.runUntil([&] {
      Value pending = rows("SELECT * FROM _relation WHERE _relation_status IS NOT NULL");
      id = pending[0]["_relation_id"].stringValue();
      return !id.empty() && runner_->taskDao()->searchTaskById(id).isDictionary();
    });
    return id;
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  std::unique_ptr<DemoServer> server_;
  DemoServer::Account account_;
  std::shared_ptr<TabrinRootController> root_;
  std::shared_ptr<WatchScreen> watch_;
  std::shared_ptr<OutboxRunner> runner_;
  std::string reply_ = R"({"status":"0","relation":{"id":"501","avatar":"av","name":"n",)"
                       R"("state":"0","user_id":"777","update":"1","count":"0","all_credit":"0"}})";
};

TEST_F(RelationTest, AnAdditionIsPendingUntilTheOutboxSendsItAndTheServersCopyIsStored) {
  const std::string id = addCrush("777");
  ASSERT_FALSE(id.empty());

  // The pending row, keyed by the task's id, and one task with its main job (the rows stay
  // as they are while the outbox sends it).
  Value pending = relationRow(id);
  EXPECT_EQ(pending["_relation_user_id"], Value("777"));
  EXPECT_EQ(pending["_relation_name"], Value("Name 777"));
  EXPECT_EQ(pending["_relation_avatar"], Value("http://a/777.png"));
  EXPECT_EQ(pending["_relation_owner"], Value(account_.userId));
  EXPECT_EQ(pending["_relation_status"].intValue(), 1);
  Value task = runner_->taskDao()->searchTaskById(id);
  EXPECT_EQ(task["_task_table_name"], Value("_relation"));
  EXPECT_EQ(task["_task_type"].intValue(), kAddRelation);
  Value jobs = runner_->jobDao()->searchJobsOfTask(id);
  ASSERT_EQ(jobs.count(), 1u);
  EXPECT_EQ(jobs[0]["_job_command"], Value("POST"));
  EXPECT_FALSE(jobs[0]["_job_json"].isPresent() && !jobs[0]["_job_json"].stringValue().empty());
  EXPECT_EQ(jobs[0]["_job_url"],
            Value(base::format("%@/%@/campus/relation/777", server_->apiBase(), account_.userId)));

  // The outbox sends it; the outcome reaches a fresh handler of the recorded class.
  ASSERT_TRUE(waitFor(kAddRelation));
  Seen outcome = watch_->of(kAddRelation)[0];
  EXPECT_EQ(outcome.result, 0) << outcome.arg.description();
  auto sent = relationRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].path, "/" + account_.userId + "/campus/relation/777");
  EXPECT_TRUE(sent[0].body.empty());
  EXPECT_TRUE(ResourceHandler::dispatchTaskOutcome(kAddRelation, 0, outcome.arg));

  // The root's follow-up stores the server's copy; the pending row never shows in the list.
  RelationHandler().AddRelation(outcome.arg, kSaveAdded);
  ASSERT_TRUE(waitFor(kSaveAdded));
  RelationHandler().searchByOwner(Value(), kReadRelations);
  ASSERT_TRUE(waitFor(kReadRelations));
  EXPECT_EQ(ids(watch_->of(kReadRelations)[0].arg), std::vector<std::string>{"501"});
  EXPECT_EQ(relationRow(id)["_relation_status"].intValue(), 1);
}

TEST_F(RelationTest, FailedAdditionsAndRemovalsAdd200ToTheirRows) {
  reply_ = R"({"status":"5"})";
  RelationHandler().saveResultFromDic(Value::array({relation("31", "888", "0")}), kSaveRelations,
                                      true);
  ASSERT_TRUE(waitFor(kSaveRelations));

  const std::string id = addCrush("777");
  ASSERT_FALSE(id.empty());
  EXPECT_TRUE(waitForStatus(id, 201));

  RelationHandler::initWithDelete(Value(student("888", 31)))
      ->handleCommonResource(Value(student("888", 31)), 700292);
  EXPECT_TRUE(waitForStatus("31", 202));
  auto sent = relationRequests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].method, "DELETE");
  EXPECT_EQ(sent[1].path, "/" + account_.userId + "/campus/relation/31");

  // A target that is no user writes nothing.
  RelationHandler::initWithAdd(Value("777"))->handleCommonResource(Value("777"), kAddRelation);
  RelationHandler::initWithAdd(Value(student("")))->handleCommonResource(Value(student("")), kAddRelation);
  env_.runUntilIdle();
  EXPECT_EQ(rows("SELECT * FROM _relation").count(), 2u);
  EXPECT_EQ(rows("SELECT * FROM _task").count(), 2u);
}

TEST_F(RelationTest, RelationListsAreStoredPerOwnerAndRead) {
  const std::string me = account_.userId;
  RelationHandler handler;
  handler.saveResultFromDic(Value::array({relation("r0", "u10", "0"), relation("r1", "u11", "1"),
                                          relation("r2", "u12", "2"), Value("not a relation")}),
                            kSaveRelations, true);
  ASSERT_TRUE(waitFor(kSaveRelations));
  EXPECT_EQ(relationRow("r1")["_relation_owner"], Value(me));
  EXPECT_EQ(relationRow("r1")["_relation_count"], Value("3"));
  EXPECT_FALSE(relationRow("r1")["_relation_status"]);

  // Pending and failed rows of the owner, and another owner's row.
  const char* statuses[][4] = {{"p1", "u13", "0", "1"}, {"p2", "u14", "1", "201"},
                               {"p3", "u15", "2", "202"}, {"o1", "u10", "0", ""}};
  for (const auto& s : statuses) {
    Value row = Value::dictionary({{"_relation_id", Value(s[0])}, {"_relation_user_id", Value(s[1])},
                                   {"_relation_state", Value(s[2])},
                                   {"_relation_owner", Value(std::string(s[0]) == "o1" ? "u9" : me)}});
    if (*s[3]) row.set("_relation_status", Value(std::atoi(s[3])));
    RelationHandler().relationDao->save(row, 0, false);
  }
  env_.runUntilIdle();
  ASSERT_EQ(rows("SELECT * FROM _relation").count(), 7u);

  handler.searchByOwner(Value(), kReadRelations);
  ASSERT_TRUE(waitFor(kReadRelations));
  EXPECT_EQ(ids(watch_->of(kReadRelations)[0].arg), (std::vector<std::string>{"r0", "r1"}));
  EXPECT_EQ(ids(handler.getUnlockListByRelationState("2")), (std::vector<std::string>{"p3", "r2"}));
  EXPECT_EQ(ids(handler.searchRelationDataWithState()), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(ids(handler.searchRelationByUserId("u10")), std::vector<std::string>{"r0"});
  EXPECT_TRUE(ids(handler.searchRelationByUserId("u10\" OR \"1\"=\"1")).empty());
  EXPECT_TRUE(ids(handler.searchRelationByUserId("u10' OR '1'='1")).empty());

  // Unlocked admirers and a single added relation are stored without deleting anything;
  // replies without "relation" are skipped.
  handler.saveUnlockResultFromDic(
      Value::array({Value::dictionary({{"relation", relation("r3", "u16", "2")}}),
                    Value::dictionary({{"status", Value("0")}})}),
      kSaveUnlocked, true);
  ASSERT_TRUE(waitFor(kSaveUnlocked));
  handler.AddRelation(Value::dictionary({{"status", Value("0")}}), kSaveAdded);
  handler.AddRelation(Value::dictionary({{"relation", relation("r4", "u17", "1")}}), kSaveAdded);
  ASSERT_TRUE(waitFor(kSaveAdded));
  env_.runUntilIdle();
  EXPECT_EQ(watch_->of(kSaveAdded).size(), 1u);
  EXPECT_EQ(rows("SELECT * FROM _relation").count(), 9u);

  // A refreshed empty page removes all of the owner's rows, pending ones included.
  handler.saveResultFromDic(Value::array(), kSaveRelations, true);
  ASSERT_TRUE(waitFor(kSaveRelations, 2));
  EXPECT_EQ(ids(rows("SELECT * FROM _relation")), std::vector<std::string>{"o1"});
}

}  // namespace
