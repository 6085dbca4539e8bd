// The outbox writer: a write becomes its pending row, one task row and its job chain, in one
// transaction; the outcome reaches a fresh handler of the class stored with the task.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/SecretMap.h"
#include "StoreTestSupport.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

namespace resource_handler_test {
namespace {

// A campus-post writer as the core's handlers are: keeps the pending row, names its table.
class NoteHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(NoteHandler)

 public:
  // These are static because an outcome reaches a new handler object, not the one that did the
  // write. They are shared with OtherNoteHandler and outlive a test, so SetUp resets them.
  static inline int localSaves = 0;
  static inline std::vector<std::string> outcomes;

  // A test resource has two optional halves: "row" holds the columns of the pending row, and
  // "body" is the JSON text for the main job.
  void generateDic(const base::Value& resource) override { setResourceDic(resource["row"]); }
  // Counts the call instead of storing a row, so a test can see that the local save ran even when
  // no outbox rows follow.
  void saveToDataBase(const base::Value&, int) override { ++localSaves; }
  base::Value generateJson(const base::Value& resource) override { return resource["body"]; }
  // The table name is stored with the task because the failure step has only the task to go by
  // when it looks for the pending row to mark.
  void setTask(TaskEntity& task, const base::Value& resource, int type) override {
    ResourceHandler::setTask(task, resource, type);
    task.tableName = "_space_campus";
  }
  // className names the object's real class, so the inherited method records "OtherNoteHandler ok
  // 700373 X" when an OtherNoteHandler receives the outcome of task X.
  void sentTaskSuccessed(const base::Value& result, int type) override {
    outcomes.push_back(base::format("%@ ok %d %@", className(), type, getTaskId(result)));
  }
};

// Differs from its parent by class name alone, which lets two writes of the same type be told
// apart by the handler stored with them.
class OtherNoteHandler : public NoteHandler {
  BASE_DECLARE_CLASS(OtherNoteHandler)
};

// Outcomes find their class by the name stored in the task row, so both test classes are
// registered, each together with its parent class.
BASE_REGISTER_CLASS(NoteHandler, ResourceHandler)
BASE_REGISTER_CLASS(OtherNoteHandler, NoteHandler)

class ResourceHandlerTest : public store_test::StoreTest {
 protected:
  // The store is opened before anything writes to it. The account's id 42 comes back later as the
  // task's _task_userId and in the upload address "/42/file".
  void SetUp() override {
    StoreTest::SetUp();
    openStore();
    NoteHandler::localSaves = 0;
    NoteHandler::outcomes.clear();
    CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", "42"}}));
    // The rows are inspected as stored: the outbox stays stopped, as after a log-out.
    OutboxRunner::sharedInstance()->stop();
  }
  // The shared upload object is released first, while the store that the base class tears down is
  // still there.
  void TearDown() override {
    UpLoadResource::releaseInstance();
    StoreTest::TearDown();
  }

  // Runs one write and waits until its rows are stored (the task's completion, 50).
  void write(const std::shared_ptr<ResourceHandler>& handler, base::Value resource, int type) {
    // The address and the command are set before the call because the main job's row is built from
    // them during it.
    handler->setUrl("https://api.test/42/campus/myspace/9");
    handler->setCommand("POST");
    handler->handleCommonResource(std::move(resource), type);
    // Reports add up over a test, so each call waits for one more than the last: the second write
    // waits for two. Waiting for one again would return at once, on the first write's report.
    ASSERT_TRUE(waitForReports(ResourceHandler::kTaskSavedType, ++writes));
  }
  // The tests address jobs by index and rely on this order: uploads first, in attachment order,
  // and the main job last.
  base::Value jobs() { return rows("SELECT * FROM _job ORDER BY _job_id"); }

  std::size_t writes = 0;
};

TEST_F(ResourceHandlerTest, WriteWithoutAttachmentsIsOneTaskAndItsMainJob) {
  write(base::make<NoteHandler>(),
        base::Value::dictionary({{"row", base::Value::dictionary()}, {"body", R"({"a":1})"}}),
        700373);
  const base::Value tasks = rows("SELECT * FROM _task");
  ASSERT_EQ(tasks.count(), 1u);
  const base::Value task = tasks[0];
  EXPECT_EQ(task["_task_status"].stringValue(), "1000");
  EXPECT_EQ(task["_task_type"].intValue(), 700373);
  EXPECT_EQ(task["_task_userId"].stringValue(), "42");
  EXPECT_EQ(task["_task_table_name"].stringValue(), "_space_campus");
  EXPECT_EQ(task["_task_handler"].stringValue(), "NoteHandler");
  EXPECT_EQ(task["_task_id"].stringValue().size(), 36u) << "a fresh UUID";

  const base::Value j = jobs();
  ASSERT_EQ(j.count(), 1u);
  // 1500 is the status of the first job in a chain. Nothing has to be uploaded here, so the main
  // job itself is first.
  EXPECT_EQ(j[0]["_job_status"].intValue(), 1500);
  EXPECT_EQ(j[0]["_job_isMainJob"].intValue(), 1);
  EXPECT_EQ(j[0]["_job_header"].stringValue(), "application/json");
  EXPECT_EQ(j[0]["_job_command"].stringValue(), "POST");
  EXPECT_EQ(j[0]["_job_url"].stringValue(), "https://api.test/42/campus/myspace/9");
  EXPECT_EQ(j[0]["_job_json"].stringValue(), R"({"a":1})");
  EXPECT_EQ(j[0]["_job_task_id"], task["_task_id"]);

  EXPECT_EQ(NoteHandler::localSaves, 1);
  // Besides the task row, the class is recorded under the message type. That record serves tasks
  // whose row names no handler.
  EXPECT_EQ(CampusSingleton::sharedInstance()->messageHandlerDic()["700373"].stringValue(),
            "NoteHandler");
}

TEST_F(ResourceHandlerTest, AttachmentsNotYetOnTheServerBecomeUploadsChainedBeforeTheMainJob) {
  const std::string dir = env_.appRoot() + "/files";
  base::FileUtil::createDirectory(dir);
  // Each file holds four bytes, which the fileSize check on the voice file below counts on.
  for (const char* name : {"a.jpg", "b.jpg", "c.amr"}) base::FileUtil::writeFile(dir + "/" + name, "xxxx");
  // Only a contentItem with visible text marks an attachment as uploaded. b.jpg has "F-1" and gets
  // no job; a.jpg has none, and c.amr has just blanks and a line break, so both are uploaded. With
  // the main job that makes three jobs.
  base::Value items = base::Value::array({
      base::Value::dictionary({{"item_url", dir + "/a.jpg"}, {"item_fileType", "3"}}),
      base::Value::dictionary({{"item_url", dir + "/b.jpg"}, {"contentItem", "F-1"}}),
      base::Value::dictionary({{"item_url", dir + "/c.amr"}, {"item_fileType", "6"}, {"contentItem", "  \n"}}),
  });
  // The attachment column holds the list as JSON text, not as a nested value, so it is written out
  // before it goes into the row.
  base::Value row = base::Value::dictionary({{"_space_campus_attachment", base::Json::write(items)}});
  write(base::make<NoteHandler>(), base::Value::dictionary({{"row", row}, {"body", "{}"}}), 700373);

  const base::Value j = jobs();
  ASSERT_EQ(j.count(), 3u);
  const std::string uploadURL = UpLoadResource::apiBase() + "/42/file";
  // The status falls by one per job in the chain: a.jpg gets 1500, c.amr 1499 and the main job
  // 1498. The skipped b.jpg uses up no number.
  const std::vector<std::pair<std::string, int>> expected = {
      {dir + "/a.jpg", 1500}, {dir + "/c.amr", 1499}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(j[i]["_job_file_path"].stringValue(), expected[i].first);
    EXPECT_EQ(j[i]["_job_status"].intValue(), expected[i].second);
    EXPECT_EQ(j[i]["_job_isMainJob"].intValue(), 0);
    EXPECT_EQ(j[i]["_job_command"].stringValue(), "POST");
    EXPECT_EQ(j[i]["_job_url"].stringValue(), uploadURL);
    EXPECT_EQ(j[i]["_job_header"].stringValue(), "multipart/form-data");
    const base::Value descriptor = base::Json::parse(j[i]["_job_json"].stringValue());
    // The descriptor holds a marker where the file belongs; the path itself is kept in
    // _job_file_path.
    EXPECT_EQ(descriptor["file"].stringValue(), "[%fd]");
    EXPECT_EQ(descriptor.valueForKeyPath("json.syncFiles")[0]["parent_id"].stringValue(), "2");
  }
  // Two parses are needed because meta_data is JSON text inside the job's JSON text.
  const base::Value voice = base::Json::parse(
      base::Json::parse(j[1]["_job_json"].stringValue()).valueForKeyPath("json.syncFiles")[0]["meta_data"].stringValue());
  EXPECT_EQ(voice["fileSize"].intValue(), 4);
  // Even a four-byte recording gets a length of 1, not 0.
  EXPECT_EQ(voice["duration"].intValue(), 1) << "voice length from its size";
  EXPECT_EQ(j[2]["_job_status"].intValue(), 1498);
  EXPECT_EQ(j[2]["_job_isMainJob"].intValue(), 1);
}

// A database file from before the handler column and the jobs' waited mark: its "_task" and
// "_job" tables gain the columns on the first write, so the outcome still reaches the writer's
// class and a failed write can be marked as waiting for its resend.
TEST_F(ResourceHandlerTest, AnOlderOutboxTableGainsTheHandlerColumn) {
  // Both tables are dropped and created again without _task_handler and _job_waited, which gives
  // the file its older shape.
  offMain([] {
    DataBaseManager::sharedInstance()->update(
        [](TFDatabase& db, bool&) {
          db.executeUpdate("DROP TABLE _task");
          db.executeUpdate("CREATE TABLE _task(_task_id TEXT PRIMARY KEY,_task_type INTEGER,"
                           "_task_status TEXT,_task_table_name TEXT,_task_argument TEXT,"
                           "_task_userId TEXT)");
          db.executeUpdate("DROP TABLE _job");
          db.executeUpdate("CREATE TABLE _job(_job_id INTEGER PRIMARY KEY AUTOINCREMENT,_job_task_id TEXT,"
                           "_job_command TEXT,_job_url TEXT,_job_json TEXT,_job_header TEXT,_job_file_path TEXT,"
                           "_job_isMainJob INTEGER,_job_status INTEGER)");
        },
        0, true, base::Value());
  });
  // Reopening makes the store start on the rebuilt tables. The two assertions prove that the
  // columns are absent at this point, so finding them after the write means the write added them.
  closeStore();
  openStore();
  ASSERT_FALSE(DatabaseTablesSingleton::sharedInstance()->hasColumn("_task", "_task_handler"));
  ASSERT_FALSE(DatabaseTablesSingleton::sharedInstance()->hasColumn("_job", "_job_waited"));

  write(base::make<NoteHandler>(), base::Value::dictionary({{"body", R"({"a":1})"}}), 700373);
  const base::Value tasks = rows("SELECT * FROM _task");
  ASSERT_EQ(tasks.count(), 1u);
  EXPECT_EQ(tasks[0]["_task_handler"].stringValue(), "NoteHandler");
  EXPECT_EQ(jobs().count(), 1u);
  // A query that names a column fails when the column does not exist, so getting one row back
  // proves it is there, whatever its value.
  EXPECT_EQ(rows("SELECT _job_waited FROM _job").count(), 1u) << "the jobs' table did not gain its column";
}

TEST_F(ResourceHandlerTest, NoBodyStillWritesAMainJobWithoutJson) {
  // The empty resource has neither row nor body. The job is still needed, since a request can be
  // complete with its address and command alone, and its JSON column is left without a value.
  write(base::make<NoteHandler>(), base::Value::dictionary(), 700373);
  const base::Value j = jobs();
  ASSERT_EQ(j.count(), 1u);
  EXPECT_FALSE(j[0]["_job_json"].isPresent());
}

TEST_F(ResourceHandlerTest, CancelTaskKeepsTheLocalSaveButWritesNoOutboxRows) {
  auto handler = base::make<NoteHandler>();
  // The body text "cancel task" ends the write after the local save and after the class is
  // recorded for the type. The write helper cannot be used here: it waits for the saved report,
  // which does not come for a cancelled task.
  handler->handleCommonResource(base::Value::dictionary({{"body", "cancel task"}}), 700099);
  env_.runUntilIdle();
  EXPECT_EQ(NoteHandler::localSaves, 1);
  EXPECT_EQ(CampusSingleton::sharedInstance()->messageHandlerDic()["700099"].stringValue(),
            "NoteHandler");
  EXPECT_EQ(count("_task"), 0u);
  EXPECT_EQ(count("_job"), 0u);
  EXPECT_TRUE(reportsOf(ResourceHandler::kTaskSavedType).empty());
}

TEST_F(ResourceHandlerTest, PasswordFieldsStayOutOfTheRows) {
  // The secret values are replaced by a marker before the job is stored, and the real ones are
  // kept in memory under the task's id. Other fields, such as mobile, stay as they are.
  write(base::make<NoteHandler>(),
        base::Value::dictionary({{"body", R"({"mobile":"13800000000","newPassword":"s3cr3t!","pwd":"old"})"}}),
        700016);
  const base::Value j = jobs();
  ASSERT_EQ(j.count(), 1u);
  const std::string stored = j[0]["_job_json"].stringValue();
  EXPECT_EQ(stored.find("s3cr3t!"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("old"), std::string::npos) << stored;
  const base::Value body = base::Json::parse(stored);
  EXPECT_EQ(body["newPassword"].stringValue(), "[%secret]");
  EXPECT_EQ(body["mobile"].stringValue(), "13800000000");

  const std::string taskId = j[0]["_job_task_id"].stringValue();
  // peek leaves the entry in place, so the test erases it at the end and nothing is carried over
  // into the next one.
  auto secret = base::SecretMap::peek(taskId);
  ASSERT_TRUE(secret.has_value());
  // Only the fields taken out are kept, not the whole body: mobile is missing here.
  EXPECT_EQ(base::Json::parse(*secret), base::Value::dictionary({{"newPassword", "s3cr3t!"}, {"pwd", "old"}}));
  base::SecretMap::erase(taskId);
}

// A body that nests its fields ({"json": {...}, "json2": {...}}) keeps the secrets of its
// inner objects out too; the kept dictionary has the body's shape for the runner's merge.
TEST_F(ResourceHandlerTest, PasswordFieldsOneLevelDownStayOutOfTheRows) {
  write(base::make<NoteHandler>(),
        base::Value::dictionary(
            {{"body", R"({"json":{"password":"in-1","name":"n"},"json2":{"id":"7"},"pwd":"top-2"})"}}),
        700016);
  const base::Value j = jobs();
  ASSERT_EQ(j.count(), 1u);
  const std::string stored = j[0]["_job_json"].stringValue();
  EXPECT_EQ(stored.find("in-1"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("top-2"), std::string::npos) << stored;
  EXPECT_EQ(base::Json::parse(stored),
            base::Json::parse(R"({"json":{"password":"[%secret]","name":"n"},"json2":{"id":"7"},"pwd":"[%secret]"})"));

  const std::string taskId = j[0]["_job_task_id"].stringValue();
  auto secret = base::SecretMap::peek(taskId);
  ASSERT_TRUE(secret.has_value());
  // json2 holds no secret and is left out, as is name. What remains keeps its nesting, so password
  // is put back inside json and pwd at the top level.
  EXPECT_EQ(base::Json::parse(*secret), base::Json::parse(R"({"pwd":"top-2","json":{"password":"in-1"}})"));
  base::SecretMap::erase(taskId);
}

TEST_F(ResourceHandlerTest, FailureAddsTwoHundredToThePendingRowsStatus) {
  offMain([&] {
    // _space_campus_message holds the id of the task a row belongs to. Both rows start at status
    // 1, so any change to T-2 would show.
    BaseDAO("_space_campus")
        .save(base::Value::array(
                  {base::Value::dictionary({{"_space_campus_message", "T-1"}, {"_space_campus_status", 1}}),
                   base::Value::dictionary({{"_space_campus_message", "T-2"}, {"_space_campus_status", 1}})}),
              0, true);
  });
  std::vector<std::string> warnings;
  // The sink writes into a local vector through a reference, so it has to be removed before the
  // test returns.
  base::Logger::setSink([&](base::LogLevel level, const std::string& line) {
    if (level == base::LogLevel::Warn) warnings.push_back(line);
  });
  auto handler = base::make<ResourceHandler>();
  // Wraps a task the way an outcome carries it, under key_task, which is where the failure step
  // looks for it.
  auto result = [](base::Value task) { return base::Value::dictionary({{"key_task", task}}); };
  // The one call whose id and table both match a row: T-1 goes from 1 to 1 + 200 = 201.
  handler->sentTaskFailedwithData(
      result(base::Value::dictionary({{"_task_id", "T-1"}, {"_task_table_name", "_space_campus"}})), 700373);
  // No table, an unknown table, a hostile key: nothing changes.
  handler->sentTaskFailedwithData(result(base::Value::dictionary({{"_task_id", "T-2"}})), 700373);
  handler->sentTaskFailedwithData(
      result(base::Value::dictionary({{"_task_id", "T-2"}, {"_task_table_name", "_nope"}})), 700373);
  // Pasted into the SQL text, this key would match every row. Compared as a plain value it matches
  // none, so T-2 keeps its status 1.
  handler->sentTaskFailedwithData(
      result(base::Value::dictionary({{"_task_id", "T-2' OR '1'='1"}, {"_task_table_name", "_space_campus"}})),
      700373);
  // The rows change some time after the calls return. The test waits for T-1 to reach 201, then
  // lets the remaining work finish, so a wrong change by one of the other three calls would be in
  // the table before the checks.
  env_.runUntil([&] {
    return rows("SELECT * FROM _space_campus WHERE _space_campus_message = 'T-1'")[0]["_space_campus_status"].intValue() == 201;
  });
  env_.runUntilIdle();
  base::Logger::setSink({});

  const base::Value stored = rows("SELECT * FROM _space_campus ORDER BY _space_campus_message");
  EXPECT_EQ(stored[0]["_space_campus_status"].intValue(), 201);
  EXPECT_EQ(stored[1]["_space_campus_status"].intValue(), 1);
  // Only the start and the end of a line are compared, because the text between the brackets is
  // not fixed. Four calls were made, one that matched and three that did not, and each must have
  // logged.
  const auto failures = std::count_if(warnings.begin(), warnings.end(), [](const std::string& line) {
    return line.starts_with("<WARN>(") && line.ends_with("): send task Failed . messagetype:700373");
  });
  EXPECT_EQ(failures, 4) << "every failure step logs, whatever it finds";
}

TEST_F(ResourceHandlerTest, OutcomeGoesToAFreshHandlerOfTheClassStoredWithTheTask) {
  write(base::make<NoteHandler>(), base::Value::dictionary({{"body", "{}"}}), 700373);
  // Both writes use type 700373, so the type alone cannot tell their outcomes apart. This second
  // write also replaces NoteHandler as the class recorded for the type.
  write(base::make<OtherNoteHandler>(), base::Value::dictionary({{"body", "{}"}}), 700373);
  // Sorting by handler name puts NoteHandler's task at index 0 and OtherNoteHandler's at index 1,
  // which the expected texts below rely on.
  const base::Value tasks = rows("SELECT * FROM _task ORDER BY _task_handler");
  ASSERT_EQ(tasks.count(), 2u);
  for (const auto& task : *tasks.arrayRef()) {
    EXPECT_TRUE(ResourceHandler::dispatchTaskOutcome(700373, 0, base::Value::dictionary({{"key_task", task}})));
  }
  EXPECT_EQ(NoteHandler::outcomes,
            (std::vector<std::string>{
                base::format("NoteHandler ok 700373 %@", tasks[0]["_task_id"]),
                base::format("OtherNoteHandler ok 700373 %@", tasks[1]["_task_id"])}));

  // A task row from before the handler column: the class recorded last for the type.
  NoteHandler::outcomes.clear();
  // The task names no handler, so the record for type 700373 decides. OtherNoteHandler wrote last,
  // so it receives the outcome of X.
  EXPECT_TRUE(ResourceHandler::dispatchTaskOutcome(
      700373, 0, base::Value::dictionary({{"key_task", base::Value::dictionary({{"_task_id", "X"}})}})));
  EXPECT_EQ(NoteHandler::outcomes, (std::vector<std::string>{"OtherNoteHandler ok 700373 X"}));
  // With no task in the result and no class recorded for type 1, there is nobody to take the
  // outcome, and the call says so by returning false.
  EXPECT_FALSE(ResourceHandler::dispatchTaskOutcome(1, 0, base::Value::dictionary()));
}

}  // namespace
}  // namespace resource_handler_test
