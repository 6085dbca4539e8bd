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

#include "TabrinCampusDatabase/DAO/RelationDAO.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandle/RelationHandler.h"
#include "tests/Core/OutboxTestSupport.h"

namespace relation_test {
namespace {

using base::Value;
using outboxtest::RecordedRequest;
using outboxtest::Seen;

constexpr int kAddRelation = 700291;
constexpr int kSaveRelations = 700289;
constexpr int kSaveUnlocked = 700295;
constexpr int kSaveAdded = 700293;
constexpr int kReadRelations = 700288;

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

class RelationTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    reply_ = R"({"status":"0","relation":{"id":"501","avatar":"av","name":"n",)"
             R"("state":"0","user_id":"777","update":"1","count":"0","all_credit":"0"}})";
    routeReply("POST", "/{uid}/campus/relation/{target}");
    routeReply("DELETE", "/{uid}/campus/relation/{id}");
    startApp();
  }

  Value relationRow(const std::string& id) {
    return DataBaseManager::sharedInstance()->query(
        "SELECT * FROM _relation WHERE _relation_id = :id", Value::dictionary({{"id", Value(id)}}),
        0, true)[0];
  }
  bool waitForStatus(const std::string& id, int status) {
    return waitUntil([&] { return relationRow(id)["_relation_status"].intValue() == status; });
  }
  std::vector<RecordedRequest> relationRequests() { return requestsContaining("/campus/relation/"); }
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
}  // namespace relation_test
