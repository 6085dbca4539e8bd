// The outbox end to end: tasks and jobs stored as a handler stores them, sent by the runner
// to the in-process demo server over loopback HTTPS, outcomes recorded in the rows and handed
// to a fresh object of the handler class stored with the task.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/SecretMap.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "tests/Core/OutboxTestSupport.h"
#include "tools/demo-server/DemoServer.h"

namespace {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

constexpr int kPostType = 200001;

struct Outcome {
  std::string handler;
  int type;
  int result;
  std::string taskId;
};
std::mutex gOutcomeMutex;
std::vector<Outcome> gOutcomes;

void recordOutcome(const std::string& handler, int type, int result, const base::Value& arg) {
  std::lock_guard<std::mutex> lock(gOutcomeMutex);
  gOutcomes.push_back({handler, type, result, arg["key_task"]["_task_id"].stringValue()});
}

// Two handler classes that write the same type: each must get only its own tasks' outcomes.
class PostHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PostHandler)
 public:
  void sentTaskSuccessed(const base::Value& result, int type) override {
    recordOutcome("PostHandler", type, 0, result);
  }
  void sentTaskFailedwithData(const base::Value& result, int type) override {
    recordOutcome("PostHandler", type, -1, result);
  }
};
BASE_REGISTER_CLASS(PostHandler, ResourceHandler)

class OtherPostHandler : public PostHandler {
  BASE_DECLARE_CLASS(OtherPostHandler)
 public:
  void sentTaskSuccessed(const base::Value& result, int type) override {
    recordOutcome("OtherPostHandler", type, 0, result);
  }
  void sentTaskFailedwithData(const base::Value& result, int type) override {
    recordOutcome("OtherPostHandler", type, -1, result);
  }
};
BASE_REGISTER_CLASS(OtherPostHandler, PostHandler)

// A writer as the core's handlers are: the resource's body goes out through the outbox.
class SecretPostHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(SecretPostHandler)
 public:
  base::Value generateJson(const base::Value& resource) override { return resource["body"]; }
  void sentTaskSuccessed(const base::Value& result, int type) override {
    recordOutcome("SecretPostHandler", type, 0, result);
  }
  void sentTaskFailedwithData(const base::Value& result, int type) override {
    recordOutcome("SecretPostHandler", type, -1, result);
  }
};
BASE_REGISTER_CLASS(SecretPostHandler, ResourceHandler)

std::vector<Outcome> outcomes() {
  std::lock_guard<std::mutex> lock(gOutcomeMutex);
  return gOutcomes;
}

// ---- structural file slots (no database) ----

struct SlotCase {
  const char* name;
  const char* body;
  const char* expected;  // nullptr: nothing filled
};

TEST(OutboxFileSlots, FillsContentItemsNotText) {
  const SlotCase cases[] = {
      {"file item", R"({"c":[{"type":7,"item":"[%s]"}]})", R"({"c":[{"type":7,"item":"12345"}]})"},
      {"user text saying [%s] is left alone",
       R"({"c":[{"type":1,"message":"[%s] [%cover] [%fd]"},{"type":7,"item":"[%s]"}]})",
       R"({"c":[{"type":1,"message":"[%s] [%cover] [%fd]"},{"type":7,"item":"12345"}]})"},
       {"a text item whose item is [%s] is no slot", R"({"c":[{"type":1,"item":"[%s]"}]})", nullptr},
      {"file then cover: both", R"({"c":[{"type":7,"item":"[%s]"},{"type":41,"item":"[%cover]"}]})",
       R"({"c":[{"type":7,"item":"12345"},{"type":41,"item":"12345"}]})"},
      {"cover alone stays", R"({"c":[{"type":41,"item":"[%cover]"}]})", nullptr},
      {"second slot after the first is filled",
       R"({"c":[{"type":7,"item":"111"},{"type":"7","item":"[%s]"}]})",
       R"({"c":[{"type":7,"item":"111"},{"type":"7","item":"12345"}]})"},
      {"not JSON", "[%s]", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto filled = JobDAO::fillFileSlot(c.body, "12345");
    if (!c.expected) {
      EXPECT_FALSE(filled.has_value());
    } else {
      ASSERT_TRUE(filled.has_value());
      EXPECT_EQ(base::Json::parse(*filled), base::Json::parse(c.expected));
    }
  }
}

TEST(OutboxUploadBody, CheckFileRejectsAmrOnlyWhenNotVoice) {
  EXPECT_TRUE(OutboxRunner::checkFile("/tmp/a.amr", 6));
  EXPECT_FALSE(OutboxRunner::checkFile("/tmp/a.amr", 3));
  EXPECT_TRUE(OutboxRunner::checkFile("/tmp/a.jpg", 3));
  EXPECT_TRUE(OutboxRunner::checkFile("/tmp/dir.amr/a", 3));
}

TEST(OutboxUploadBody, FilePlaceholdersTakeFilesInOrderAndThumbnailFromWholePath) {
  base::test::TaskEnvironment env;
  std::string a = env.appRoot() + "/a.jpg", b = env.appRoot() + "/b.jpg";
  ASSERT_TRUE(base::FileUtil::writeFile(a, "AAA"));
  ASSERT_TRUE(base::FileUtil::writeFile(b, "BBB"));
  std::string both = a + "\r\n" + b;
  ASSERT_TRUE(base::FileUtil::writeFile(a + "_thumbnail", "TTT"));
  base::Value body = OutboxRunner::parseFileData(
      R"({"json":{"k":1},"file":"[%fd]","file1":"[%fd]","thumb":"[%td]"})", both);
  EXPECT_EQ(body["file"].bytes(), base::Bytes({'A', 'A', 'A'}));
  EXPECT_EQ(body["file1"].bytes(), base::Bytes({'B', 'B', 'B'}));
  // The thumbnail is read from the whole path list, which names no file here: dropped.
  EXPECT_FALSE(body["thumb"]);
  EXPECT_EQ(body["json"]["k"].intValue(), 1);

  base::Value single =
      OutboxRunner::parseFileData(R"({"file":"[%fd]","thumb":"[%td]","gone":"[%fd]"})", a);
  EXPECT_EQ(single["file"].bytes(), base::Bytes({'A', 'A', 'A'}));
  EXPECT_EQ(single["thumb"].bytes(), base::Bytes({'T', 'T', 'T'}));
  EXPECT_EQ(single["gone"].bytes(), base::Bytes({'A', 'A', 'A'}));  // the list's last file again
}

// ---- end to end ----

// The shared outbox fixture, with the uploads and the main post answered, and a task writer.
class OutboxRunTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    {
      std::lock_guard<std::mutex> lock(gOutcomeMutex);
      gOutcomes.clear();
    }
    routeUploads();
  }

  void routeUploads() {
    server_->addRoute(DemoServer::Host::Api, "POST", "/{uid}/file",
                      [this](const RecordedRequest&, const DemoServer::Params&) {
                        int id = 9000 + (++uploads_);
                        return DemoReply::json(base::format(
                            R"({"status":"0","syncfiles":{"syncFiles":[{"file_id":"%d","uri":"/f/%d","type":1}]}})",
                            id, id));
                      });
    server_->addRoute(DemoServer::Host::Api, "POST", "/{uid}/post",
                      [this](const RecordedRequest&, const DemoServer::Params&) {
                        return DemoReply::json(mainReply_);
                      });
  }

  std::string file(const std::string& name, const std::string& bytes) {
    std::string path = env_.appRoot() + "/" + name;
    EXPECT_TRUE(base::FileUtil::writeFile(path, bytes));
    return path;
  }

  // Stores a task as a handler's write does: attachments first, the main job last.
  std::string writeTask(const std::vector<std::string>& attachments, const std::string& mainBody,
                        const std::string& handler = "PostHandler") {
    std::string taskId = base::format("task-%d", ++tasks_);
    TaskEntity task;
    task.taskId = taskId;
    task.type = base::format("%d", kPostType);
    task.status = "1000";
    task.userId = account_.userId;
    task.handlerClass = handler;
    base::Value jobs = base::Value::array();
    for (const auto& path : attachments) {
      JobInfoEntity job;
      job.command = "POST";
      job.URL = base::format("%@/%@/file", server_->apiBase(), account_.userId);
      job.json = R"({"json":{"syncFiles":[{"parent_id":"2"}]},"file":"[%fd]"})";
      job.fileURL = path;
      job.taskId = taskId;
      job.header = JobInfoEntity::kHeaderMultipart;
      job.setStatus(JobInfoEntity::kStatusRunnable - static_cast<int>(jobs.count()));
      jobs.append(JobInfoEntity::generateJobDic(job));
    }
    JobInfoEntity main;
    main.command = "POST";
    main.URL = base::format("%@/%@/post", server_->apiBase(), account_.userId);
    main.json = mainBody;
    main.taskId = taskId;
    main.header = JobInfoEntity::kHeaderJson;
    main.isMainJob = true;
    main.setStatus(JobInfoEntity::kStatusRunnable - static_cast<int>(jobs.count()));
    jobs.append(JobInfoEntity::generateJobDic(main));
    EXPECT_TRUE(runner_->taskDao()->saveTaskWithJobs(TaskEntity::generateTaskDic(task), jobs));
    return taskId;
  }

  std::vector<RecordedRequest> requestsEndingIn(const std::string& suffix) {
    std::vector<RecordedRequest> out;
    for (auto& r : server_->requests()) {
      if (r.path.size() >= suffix.size() &&
          r.path.compare(r.path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        out.push_back(r);
      }
    }
    return out;
  }

  std::string taskStatus(const std::string& taskId) {
    return runner_->taskDao()->searchTaskById(taskId)["_task_status"].stringValue();
  }
  std::vector<int> jobStatuses(const std::string& taskId) {
    std::vector<int> out;
    base::Value jobs = runner_->jobDao()->searchJobsOfTask(taskId);
    for (const auto& j : jobs.arrayRef()->items()) out.push_back(j["_job_status"].intValue());
    return out;
  }
  bool waitForOutcomes(std::size_t n) {
    return env_.runUntil([&] { return outcomes().size() >= n; }, 20.0);
  }

  std::string mainReply_ = R"({"status":"0","id":"77"})";
  int tasks_ = 0;
};

constexpr const char* kTwoFileBody =
    R"({"message":"[%s] typed by the user","content":[{"type":1,"message":"[%cover]"},)"
    R"({"type":7,"item":"[%s]"},{"type":7,"item":"[%s]"}]})";

TEST_F(OutboxRunTest, TwoAttachmentsUploadAsMultipartFillTheirSlotsAndReachTheStoredHandler) {
  startApp();
  std::string a = file("one.jpg", "first-bytes"), b = file("two.jpg", "second-bytes");
  std::string taskId = writeTask({a, b}, kTwoFileBody);
  ASSERT_TRUE(waitForOutcomes(1));

  auto uploads = requestsEndingIn("/file");
  ASSERT_EQ(uploads.size(), 2u);
  const char* contents[] = {"first-bytes", "second-bytes"};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto* filePart = uploads[i].part("file");
    const auto* jsonPart = uploads[i].part("json");
    ASSERT_NE(filePart, nullptr);
    ASSERT_NE(jsonPart, nullptr);
    EXPECT_EQ(filePart->content, contents[i]);
    EXPECT_EQ(filePart->contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(jsonPart->contentType, "application/json");
    EXPECT_EQ(base::Json::parse(jsonPart->content).valueForKeyPath("syncFiles")[0]["parent_id"]
                  .stringValue(), "2");
    EXPECT_EQ(uploads[i].user, account_.userId);  // Basic credentials of the account
    EXPECT_EQ(uploads[i].queryValue("did"), "DEV-1");  // the version mark
  }

  auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 1u);
  base::Value sent = base::Json::parse(mains[0].body);
  EXPECT_EQ(sent["message"].stringValue(), "[%s] typed by the user");
  EXPECT_EQ(sent["content"][0]["message"].stringValue(), "[%cover]");
  EXPECT_EQ(sent["content"][1]["item"].stringValue(), "9001");
  EXPECT_EQ(sent["content"][2]["item"].stringValue(), "9002");

  auto got = outcomes();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].handler, "PostHandler");
  EXPECT_EQ(got[0].result, 0);
  EXPECT_EQ(got[0].taskId, taskId);
  EXPECT_TRUE(env_.runUntil([&] { return taskStatus(taskId) == "1002"; }));
  EXPECT_EQ(jobStatuses(taskId), (std::vector<int>{1502, 1502, 1501}));
}

TEST_F(OutboxRunTest, OutcomesGoToTheClassStoredWithEachTaskOfOneType) {
  startApp();
  std::string first = writeTask({}, R"({"n":1})", "PostHandler");
  std::string second = writeTask({}, R"({"n":2})", "OtherPostHandler");
  std::string bogus = writeTask({}, R"({"n":3})", "TabrinRootController");  // not a handler
  ASSERT_TRUE(waitForOutcomes(2));
  env_.runUntil([&] { return requestsEndingIn("/post").size() >= 3; });
  env_.runUntilIdle();
  auto got = outcomes();
  ASSERT_EQ(got.size(), 2u);
  for (const auto& o : got) {
    EXPECT_EQ(o.handler, o.taskId == first ? "PostHandler" : "OtherPostHandler");
    EXPECT_NE(o.taskId, bogus);
  }
  // Requests of one queue go out in task order.
  auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 3u);
  EXPECT_EQ(base::Json::parse(mains[0].body)["n"].intValue(), 1);
  EXPECT_EQ(base::Json::parse(mains[2].body)["n"].intValue(), 3);
  (void)second;
}

TEST_F(OutboxRunTest, AFailedTaskWaitsAndResendsOnlyWhenAsked) {
  mainReply_ = R"({"status":"5"})";
  startApp();
  std::string taskId = writeTask({file("one.jpg", "x")}, R"({"c":[{"type":7,"item":"[%s]"}]})");
  ASSERT_TRUE(waitForOutcomes(1));
  EXPECT_NE(outcomes()[0].result, 0);
  EXPECT_TRUE(env_.runUntil([&] { return taskStatus(taskId) == "1004"; }));

  mainReply_ = R"({"status":"0"})";
  runner_->resendTaskByTaskId(taskId, 0);
  ASSERT_TRUE(waitForOutcomes(2));
  EXPECT_EQ(outcomes()[1].result, 0);
  EXPECT_EQ(requestsEndingIn("/file").size(), 1u);  // the uploaded attachment is not sent again
  auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 2u);
  EXPECT_EQ(base::Json::parse(mains[1].body)["c"][0]["item"].stringValue(), "9001");
  EXPECT_TRUE(env_.runUntil([&] { return taskStatus(taskId) == "1002"; }));

  runner_->resendTaskByTaskId("no-such-task", 0);  // changes nothing
  env_.runUntilIdle();
  EXPECT_EQ(requestsEndingIn("/post").size(), 2u);
}

// A handler's write, its password kept out of the rows, is sent with the password; after a
// failure the bus's resend message (53) sends it again, password included.
TEST_F(OutboxRunTest, AHandlersWriteCarriesItsSecretAndTheBusResendsItAfterAFailure) {
  mainReply_ = R"({"status":"5"})";
  startApp();
  auto handler = base::make<SecretPostHandler>();
  handler->setUrl(base::format("%@/%@/post", server_->apiBase(), account_.userId));
  handler->setCommand("POST");
  handler->handleCommonResource(
      base::Value::dictionary({{"body", R"({"mobile":"13800000000","password":"pw-9"})"}}),
      kPostType);
  ASSERT_TRUE(waitForOutcomes(1));
  const std::string taskId = outcomes()[0].taskId;
  EXPECT_EQ(outcomes()[0].handler, "SecretPostHandler");
  EXPECT_EQ(outcomes()[0].result, -1);
  EXPECT_TRUE(env_.runUntil([&] { return taskStatus(taskId) == "1004"; }));

  base::Value jobs = runner_->jobDao()->searchJobsOfTask(taskId);
  ASSERT_EQ(jobs.count(), 1u);
  EXPECT_EQ(base::Json::parse(jobs[0][JobInfoEntity::kColJson].stringValue())["password"]
                .stringValue(), OutboxRunner::kSecretPlaceholder);

  mainReply_ = R"({"status":"0"})";
  Global::sendMessage(OutboxRunner::kMessageResend, base::Value::array({taskId, 0}));
  ASSERT_TRUE(waitForOutcomes(2));
  EXPECT_EQ(outcomes()[1].result, 0);
  EXPECT_EQ(outcomes()[1].taskId, taskId);
  auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 2u);
  for (const auto& sent : mains) {
    EXPECT_EQ(base::Json::parse(sent.body)["password"].stringValue(), "pw-9");
    EXPECT_EQ(sent.user, account_.userId);
  }
  EXPECT_TRUE(env_.runUntil([&] { return taskStatus(taskId) == "1002"; }));
}

TEST_F(OutboxRunTest, TasksTakenWhenTheAppEndedBecomeFailedAndAreNotSentByThemselves) {
  startApp(/*startOutbox=*/false);
  // A task left taken by an earlier run, and a ready one of another user.
  auto db = DataBaseManager::sharedInstance();
  TaskDAO::ensureHandlerColumn();
  db->update(
      [&](TFDatabase& c, bool&) {
        c.executeUpdate("INSERT INTO _task(_task_id,_task_type,_task_status,_task_userId,_task_handler) "
                        "VALUES('left',200001,'1001',:u,'PostHandler')",
                        base::Value::dictionary({{"u", account_.userId}}));
        c.executeUpdate("INSERT INTO _job(_job_task_id,_job_command,_job_url,_job_json,_job_header,"
                        "_job_isMainJob,_job_status) VALUES('left','POST',:url,'{}',"
                        "'application/json',1,1501)",
                        base::Value::dictionary({{"url", server_->apiBase() + "/" + account_.userId + "/post"}}));
        c.executeUpdate("INSERT INTO _task(_task_id,_task_type,_task_status,_task_userId) "
                        "VALUES('stranger',200001,'1000','someone-else')");
      },
      0, false, base::Value());
  runner_->startForUser(account_.userId);
  ASSERT_TRUE(waitForOutcomes(1));
  EXPECT_EQ(outcomes()[0].result, -1);
  EXPECT_EQ(outcomes()[0].taskId, "left");
  EXPECT_EQ(taskStatus("left"), "1003");
  EXPECT_EQ(jobStatuses("left"), std::vector<int>{1500});
  EXPECT_EQ(taskStatus("stranger"), "1000");
  env_.runUntilIdle();
  EXPECT_TRUE(requestsEndingIn("/post").empty());

  runner_->resendTaskByTaskId("left", 0);
  ASSERT_TRUE(waitForOutcomes(2));
  EXPECT_EQ(outcomes()[1].result, 0);
  EXPECT_EQ(requestsEndingIn("/post").size(), 1u);
}

TEST_F(OutboxRunTest, APasswordTravelsToTheServerButNeverIntoTheDatabaseFile) {
  startApp();
  const std::string secret = "S3cret-Pa55word";
  std::string taskId = "pw-task";
  base::SecretMap::put(taskId, base::Json::write(base::Value::dictionary({{"password", secret}})));
  TaskEntity task;
  task.taskId = taskId;
  task.type = base::format("%d", kPostType);
  task.status = "1000";
  task.userId = account_.userId;
  task.handlerClass = "PostHandler";
  JobInfoEntity main;
  main.command = "POST";
  main.URL = server_->apiBase() + "/" + account_.userId + "/post";
  main.json = R"({"mobile":"13800000000","password":"[%secret]"})";
  main.header = JobInfoEntity::kHeaderJson;
  main.isMainJob = true;
  main.setStatus(1500);
  ASSERT_TRUE(runner_->taskDao()->saveTaskWithJobs(
      TaskEntity::generateTaskDic(task), base::Value::array({JobInfoEntity::generateJobDic(main)})));
  ASSERT_TRUE(waitForOutcomes(1));
  auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 1u);
  EXPECT_EQ(base::Json::parse(mains[0].body)["password"].stringValue(), secret);
  // Gone once the task is done.
  EXPECT_TRUE(env_.runUntil([&] { return !base::SecretMap::contains(taskId); }));

  std::string path = DataBaseManager::sharedInstance()->databasePath();
  stopApp();
  for (const std::string& f : {path, path + "-wal", path + "-journal"}) {
    auto bytes = base::FileUtil::readFile(f);
    if (bytes) {
      EXPECT_EQ(bytes->find(secret), std::string::npos) << f;
    }
  }
}

// The change-password body holds its password one level down ({"json": {"password"}}): the
// row keeps a placeholder there and the request carries the password where it was.
TEST_F(OutboxRunTest, ANestedPasswordTravelsToTheServerButNeverIntoTheDatabaseFile) {
  startApp();
  const std::string secret = "N3sted-Pa55word";
  const base::Value body = GenerateJson::generateModifyPasswd(secret);
  auto handler = base::make<SecretPostHandler>();
  handler->setUrl(base::format("%@/%@/post", server_->apiBase(), account_.userId));
  handler->setCommand("POST");
  handler->handleCommonResource(base::Value::dictionary({{"body", base::Json::write(body)}}), kPostType);
  ASSERT_TRUE(waitForOutcomes(1));
  EXPECT_EQ(outcomes()[0].result, 0);
  const std::string taskId = outcomes()[0].taskId;

  base::Value jobs = runner_->jobDao()->searchJobsOfTask(taskId);
  ASSERT_EQ(jobs.count(), 1u);
  const base::Value stored = base::Json::parse(jobs[0][JobInfoEntity::kColJson].stringValue());
  EXPECT_EQ(stored["json"]["password"].stringValue(), OutboxRunner::kSecretPlaceholder);
  EXPECT_EQ(stored["json2"], body["json2"]);
  // Each of the two objects travels as its own form part.
  auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 1u);
  for (const char* part : {"json", "json2"}) {
    ASSERT_NE(mains[0].part(part), nullptr) << part;
    EXPECT_EQ(base::Json::parse(mains[0].part(part)->content), body[part]) << part;
  }
  EXPECT_TRUE(env_.runUntil([&] { return !base::SecretMap::contains(taskId); }));

  std::string path = DataBaseManager::sharedInstance()->databasePath();
  stopApp();
  std::string all;
  for (const std::string& f : {path, path + "-wal", path + "-shm", path + "-journal"}) {
    if (auto bytes = base::FileUtil::readFile(f)) all += *bytes;
  }
  EXPECT_FALSE(all.empty());
  EXPECT_EQ(all.find(secret), std::string::npos);
}

TEST_F(OutboxRunTest, ASecretLostWithTheProcessFailsTheTaskUnsent) {
  startApp();
  std::string taskId = writeTask({}, R"({"password":"[%secret]"})");
  // The placeholder one level down needs its secret just the same.
  std::string nested = writeTask({}, R"({"json":{"password":"[%secret]"},"json2":{"id":"1"}})");
  ASSERT_TRUE(waitForOutcomes(2));
  EXPECT_EQ(outcomes()[0].result, -1);
  EXPECT_EQ(outcomes()[1].result, -1);
  EXPECT_TRUE(requestsEndingIn("/post").empty());
  EXPECT_TRUE(env_.runUntil([&] { return taskStatus(taskId) == "1004" && taskStatus(nested) == "1004"; }));
}

// ---- a restart between two uploads ----

// The first half runs in a child process (this binary, re-run with the variables below): it
// stores a two-attachment task and dies right after the first upload has been recorded.
TEST_F(OutboxRunTest, ChildHalfDiesAfterTheFirstUpload) {
  const char* root = std::getenv("OUTBOX_CHILD_ROOT");
  if (!root) GTEST_SKIP() << "runs only as the child of the restart test";
  base::AppFolders::setRoot(root);
  base::UserDefaults::resetStandardForTesting();
  core_.stopServer();
  server_ = nullptr;
  base::Settings::set("api_base", base::Value(std::getenv("OUTBOX_CHILD_API")));
  base::Settings::set("extra_ca_file", base::Value(std::getenv("OUTBOX_CHILD_CA")));
  account_.userId = std::getenv("OUTBOX_CHILD_UID");
  account_.mobile = std::getenv("OUTBOX_CHILD_MOBILE");
  account_.password = std::getenv("OUTBOX_CHILD_PASSWORD");
  Global::resetForTesting();
  TabrinAppDelegate::removeAllExtensionsForTesting();
  TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
  root_ = base::make<TabrinRootController>();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", account_.userId}}));
  DataBaseManager::sharedInstance();
  auto engine = UpLoadResource::sharedInstance();
  engine->setLogin(account_.mobile);
  engine->setPassword(account_.password);
  engine->setVersion_mark(coretest::kMark);
  runner_ = OutboxRunner::sharedInstance();
  runner_->setAttachmentRecordedHookForTesting([](const base::Value&) { _exit(0); });
  runner_->startForUser(account_.userId);
  std::string api = std::getenv("OUTBOX_CHILD_API");
  TaskEntity task;
  task.taskId = "restart-task";
  task.type = base::format("%d", kPostType);
  task.status = "1000";
  task.userId = account_.userId;
  task.handlerClass = "PostHandler";
  base::Value jobs = base::Value::array();
  int k = 0;
  for (const char* name : {"/one.jpg", "/two.jpg"}) {
    JobInfoEntity job;
    job.command = "POST";
    job.URL = api + "/" + account_.userId + "/file";
    job.json = R"({"json":{},"file":"[%fd]"})";
    job.fileURL = std::string(root) + name;
    job.header = JobInfoEntity::kHeaderMultipart;
    job.setStatus(1500 - k++);
    jobs.append(JobInfoEntity::generateJobDic(job));
  }
  JobInfoEntity main;
  main.command = "POST";
  main.URL = api + "/" + account_.userId + "/post";
  main.json = R"({"c":[{"type":7,"item":"[%s]"},{"type":7,"item":"[%s]"}]})";
  main.header = JobInfoEntity::kHeaderJson;
  main.isMainJob = true;
  main.setStatus(1500 - k);
  jobs.append(JobInfoEntity::generateJobDic(main));
  runner_->taskDao()->saveTaskWithJobs(TaskEntity::generateTaskDic(task), jobs);
  env_.runUntil([] { return false; }, 20.0);
  _exit(3);  // the first upload never completed
}

TEST_F(OutboxRunTest, ARestartBetweenUploadsSendsNothingTwiceAndLosesNothing) {
  if (std::getenv("OUTBOX_CHILD_ROOT")) GTEST_SKIP();
  file("one.jpg", "first-bytes");
  file("two.jpg", "second-bytes");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Only exec in the child of a threaded process.
    setenv("OUTBOX_CHILD_ROOT", env_.appRoot().c_str(), 1);
    setenv("OUTBOX_CHILD_API", server_->apiBase().c_str(), 1);
    setenv("OUTBOX_CHILD_CA", server_->caCertPath().c_str(), 1);
    setenv("OUTBOX_CHILD_UID", account_.userId.c_str(), 1);
    setenv("OUTBOX_CHILD_MOBILE", account_.mobile.c_str(), 1);
    setenv("OUTBOX_CHILD_PASSWORD", account_.password.c_str(), 1);
    execl("/proc/self/exe", "outbox-child",
          "--gtest_filter=OutboxRunTest.ChildHalfDiesAfterTheFirstUpload", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the child did not stop after its first upload";
  ASSERT_EQ(requestsEndingIn("/file").size(), 1u);
  EXPECT_EQ(requestsEndingIn("/file")[0].part("file")->content, "first-bytes");

  // The restart: same app root, same database.
  base::UserDefaults::resetStandardForTesting();
  startApp();
  ASSERT_TRUE(waitForOutcomes(1));
  EXPECT_EQ(outcomes()[0].result, -1);  // offered for a resend, not resent
  EXPECT_EQ(taskStatus("restart-task"), "1003");
  EXPECT_EQ(jobStatuses("restart-task"), (std::vector<int>{1502, 1500, 1499}));
  EXPECT_TRUE(requestsEndingIn("/post").empty());

  runner_->resendTaskByTaskId("restart-task", 0);
  ASSERT_TRUE(waitForOutcomes(2));
  auto uploads = requestsEndingIn("/file");
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[1].part("file")->content, "second-bytes");
  auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 1u);
  base::Value sent = base::Json::parse(mains[0].body);
  EXPECT_EQ(sent["c"][0]["item"].stringValue(), "9001");
  EXPECT_EQ(sent["c"][1]["item"].stringValue(), "9002");
}

}  // namespace
