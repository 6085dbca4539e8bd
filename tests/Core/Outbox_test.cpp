// The outbox end to end: tasks and jobs stored as a handler stores them, sent by the runner
// to the in-process demo server over loopback HTTPS, outcomes recorded in the rows and handed
// to a fresh object of the handler class stored with the task.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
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
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/ResourceProgress.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"
#include "Platform/Base/DispatchQueue.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "tests/support/FloodSource.h"
#include "tests/support/SecretScan.h"
#include "tests/Core/OutboxTestSupport.h"
#include "tests/Core/StatusCases.h"
#include "tools/demo-server/DemoServer.h"

namespace outbox_test {
namespace {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

// A type no plug-in claims, so every outcome reaches the handler stored with its task.
constexpr int kPostType = 299001;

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

  // A ready task of the logged-in user, of the post type.
  void readyTask(TaskEntity& task, const std::string& taskId, const std::string& handler = "PostHandler") const {
    task.taskId = taskId;
    task.type = base::format("%d", kPostType);
    task.status = "1000";
    task.userId = account_.userId;
    task.handlerClass = handler;
  }

  // Stores a task as a handler's write does: attachments first, the main job last.
  // `id` names the task; a new one by default.
  std::string writeTask(const std::vector<std::string>& attachments, const std::string& mainBody,
                        const std::string& handler = "PostHandler", const std::string& id = "") {
    std::string taskId = id.empty() ? base::format("task-%d", ++tasks_) : id;
    TaskEntity task;
    readyTask(task, taskId, handler);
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

  // ---- child processes (this binary, re-run on one test) ----

  // Runs `test` in a child process that takes this process's app root, server and account
  // (becomeChild()); `text` is handed to it too. Returns its exit status, -1 when it did not
  // end by itself.
  int runChild(const char* test, const char* text = "") {
    // Everything the child needs is made before the fork: another thread may hold the
    // allocator's lock at that moment, and the child, a copy of this threaded process, must not
    // allocate until it has exec'd.
    const std::map<std::string, std::string> handed = {
        {"OUTBOX_CHILD_ROOT", env_.appRoot()},
        {"OUTBOX_CHILD_API", server_->apiBase()},
        {"OUTBOX_CHILD_CA", server_->caCertPath()},
        {"OUTBOX_CHILD_UID", account_.userId},
        {"OUTBOX_CHILD_MOBILE", account_.mobile},
        {"OUTBOX_CHILD_PASSWORD", account_.password},
        {"OUTBOX_CHILD_TEXT", text},
    };
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (!handed.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
    }
    for (const auto& [name, value] : handed) environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string filter = std::string("--gtest_filter=OutboxRunTest.") + test;
    std::string name = "outbox-child";
    char* argv[] = {name.data(), filter.data(), nullptr};
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
      execve("/proc/self/exe", argv, envp.data());
      _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  static bool isChild() { return std::getenv("OUTBOX_CHILD_ROOT") != nullptr; }
  // In a child: the parent's app root, server and account, a fresh bus with the core plug-in
  // and the root screen. Returns the app root.
  std::string becomeChild() {
    const std::string root = std::getenv("OUTBOX_CHILD_ROOT");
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
    return root;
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
  EXPECT_EQ(jobStatuses(taskId), (std::vector<int>{1502, 1502, 1502}));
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

TEST_F(OutboxRunTest, AtTheStartReadyTasksGoAndTasksWhoseWriteWasInFlightWaitForTheUser) {
  startApp(/*startOutbox=*/false);
  // A task left taken by an earlier run (keyed by a record: an earlier write of it, done, keeps
  // its job before the newest), and a ready one of another user.
  auto db = DataBaseManager::sharedInstance();
  TaskDAO::ensureHandlerColumn();
  db->update(
      [&](TFDatabase& c, bool&) {
        c.executeUpdate("INSERT INTO _task(_task_id,_task_type,_task_status,_task_userId,_task_handler) "
                        "VALUES('left',299001,'1001',:u,'PostHandler')",
                        base::Value::dictionary({{"u", account_.userId}}));
        c.executeUpdate("INSERT INTO _job(_job_task_id,_job_command,_job_url,_job_json,_job_header,"
                        "_job_isMainJob,_job_status) VALUES('left','POST',:url,'{\"n\":1}',"
                        "'application/json',1,1502)",
                        base::Value::dictionary({{"url", server_->apiBase() + "/" + account_.userId + "/post"}}));
        c.executeUpdate("INSERT INTO _job(_job_task_id,_job_command,_job_url,_job_json,_job_header,"
                        "_job_isMainJob,_job_status) VALUES('left','POST',:url,'{\"n\":2}',"
                        "'application/json',1,1501)",
                        base::Value::dictionary({{"url", server_->apiBase() + "/" + account_.userId + "/post"}}));
        c.executeUpdate("INSERT INTO _task(_task_id,_task_type,_task_status,_task_userId) "
                        "VALUES('stranger',299001,'1000','someone-else')");
        // A write stored just before the app ended, never woken for: it goes at the start.
        c.executeUpdate("INSERT INTO _task(_task_id,_task_type,_task_status,_task_userId,_task_handler) "
                        "VALUES('ready',299001,'1000',:u,'PostHandler')",
                        base::Value::dictionary({{"u", account_.userId}}));
        c.executeUpdate("INSERT INTO _job(_job_task_id,_job_command,_job_url,_job_json,_job_header,"
                        "_job_isMainJob,_job_status) VALUES('ready','POST',:url,'{\"n\":9}',"
                        "'application/json',1,1500)",
                        base::Value::dictionary({{"url", server_->apiBase() + "/" + account_.userId + "/post"}}));
      },
      0, false, base::Value());
  runner_->startForUser(account_.userId);
  ASSERT_TRUE(waitForOutcomes(2));
  const auto first = outcomes();
  const auto left = std::find_if(first.begin(), first.end(), [](const Outcome& o) { return o.taskId == "left"; });
  const auto ready = std::find_if(first.begin(), first.end(), [](const Outcome& o) { return o.taskId == "ready"; });
  ASSERT_NE(left, first.end());
  ASSERT_NE(ready, first.end());
  EXPECT_EQ(left->result, -1) << "its main job was taken: it may have arrived, so it waits for the user";
  EXPECT_EQ(ready->result, 0);
  EXPECT_EQ(taskStatus("left"), "1003");
  EXPECT_EQ(jobStatuses("left"), (std::vector<int>{1502, 1500}));
  EXPECT_EQ(taskStatus("stranger"), "1000");
  env_.runUntilIdle();
  auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 1u) << "only the ready write went out by itself";
  EXPECT_EQ(base::Json::parse(mains[0].body)["n"].intValue(), 9);

  runner_->resendTaskByTaskId("left", 0);
  ASSERT_TRUE(waitForOutcomes(3));
  EXPECT_EQ(outcomes()[2].result, 0);
  mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 2u) << "the resend sends the newest write only";
  EXPECT_EQ(base::Json::parse(mains[1].body)["n"].intValue(), 2);
}

// A writer that keys its tasks by a record stores a newer write of it under the same task id
// while the earlier one is on its way: the earlier answer settles only its own write, and the
// newer one still goes out, to be settled by its own answer.
TEST_F(OutboxRunTest, ANewerWriteUnderTheSameTaskIdGoesOutAfterTheEarlierOnesAnswer) {
  server_->holdReplies(DemoServer::Host::Api, "POST", "/{uid}/post");
  startApp();
  const std::string taskId = writeTask({}, R"({"n":1})");
  ASSERT_TRUE(env_.runUntil([&] { return requestsEndingIn("/post").size() == 1; }, 20.0));
  writeTask({}, R"({"n":2})", "PostHandler", taskId);
  ASSERT_TRUE(env_.runUntil([&] { return jobStatuses(taskId).size() == 2; }, 20.0));
  server_->releaseHeldReplies();

  ASSERT_TRUE(waitForOutcomes(2));
  ASSERT_TRUE(env_.runUntil([&] { return taskStatus(taskId) == "1002"; }, 20.0));
  const auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 2u) << "the newer write was settled by the earlier answer and never sent";
  EXPECT_EQ(base::Json::parse(mains[0].body)["n"].intValue(), 1);
  EXPECT_EQ(base::Json::parse(mains[1].body)["n"].intValue(), 2);
  EXPECT_EQ(jobStatuses(taskId), (std::vector<int>{1502, 1502}));
  for (const auto& o : outcomes()) EXPECT_EQ(o.result, 0);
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
  EXPECT_EQ(secretscan::databaseBytes(path).find(secret), std::string::npos);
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
  const std::string all = secretscan::databaseBytes(path);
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
  if (!isChild()) GTEST_SKIP() << "runs only as the child of the restart test";
  const std::string root = becomeChild();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", account_.userId}}));
  DataBaseManager::sharedInstance();
  auto engine = UpLoadResource::sharedInstance();
  engine->setLogin(account_.mobile);
  engine->setPassword(account_.password);
  engine->setVersion_mark(coretest::kMark);
  runner_ = OutboxRunner::sharedInstance();
  runner_->setAttachmentRecordedHookForTesting([](const base::Value&) { _exit(0); });
  runner_->startForUser(account_.userId);
  const std::string api = base::Settings::getString("api_base");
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
    job.fileURL = root + name;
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
  if (isChild()) GTEST_SKIP();
  file("one.jpg", "first-bytes");
  file("two.jpg", "second-bytes");
  ASSERT_EQ(runChild("ChildHalfDiesAfterTheFirstUpload"), 0) << "the child did not stop after its first upload";
  ASSERT_EQ(requestsEndingIn("/file").size(), 1u);
  EXPECT_EQ(requestsEndingIn("/file")[0].part("file")->content, "first-bytes");

  // The restart: same app root, same database. The post itself never left the app, so it goes
  // out by itself with the upload that was missing, and the one that was done is not sent again.
  base::UserDefaults::resetStandardForTesting();
  startApp();
  ASSERT_TRUE(waitForOutcomes(1));
  EXPECT_EQ(outcomes()[0].result, 0);
  EXPECT_TRUE(env_.runUntil([&] { return taskStatus("restart-task") == "1002"; }));
  auto uploads = requestsEndingIn("/file");
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[1].part("file")->content, "second-bytes");
  auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 1u);
  base::Value sent = base::Json::parse(mains[0].body);
  EXPECT_EQ(sent["c"][0]["item"].stringValue(), "9001");
  EXPECT_EQ(sent["c"][1]["item"].stringValue(), "9002");
}

TEST_F(OutboxRunTest, UserTextEqualToTheSecretPlaceholderIsSentAsWritten) {
  startApp();
  // No secret was taken from this write: the text is the user's, at either depth.
  std::string taskId = writeTask({}, R"({"message":"[%secret]","inner":{"text":"[%secret]"}})");
  ASSERT_TRUE(waitForOutcomes(1));
  EXPECT_EQ(outcomes()[0].result, 0);
  auto mains = requestsEndingIn("/post");
  ASSERT_EQ(mains.size(), 1u);
  base::Value sent = base::Json::parse(mains[0].body);
  EXPECT_EQ(sent["message"].stringValue(), "[%secret]");
  EXPECT_EQ(sent["inner"]["text"].stringValue(), "[%secret]");
  EXPECT_TRUE(env_.runUntil([&] { return taskStatus(taskId) == "1002"; }));
}

// A plug-in that keeps the outcomes of one task for itself.
class ClaimingPlugIn : public TabrinExtension {
 public:
  std::string extensionName() const override { return "ClaimingPlugIn"; }
  int extensionID() const override { return 91; }
  bool handleOnRootController(const std::shared_ptr<BaseViewController>&, int, int, base::Value arg) override {
    if (arg["key_task"]["_task_id"].stringValue() != claimed) return false;
    ++claims;
    return true;
  }
  std::string claimed;
  int claims = 0;
};

TEST_F(OutboxRunTest, ThePlugInsSeeATaskOutcomeBeforeItsHandler) {
  startApp();
  auto plugIn = std::make_shared<ClaimingPlugIn>();
  TabrinAppDelegate::addExtension(plugIn);
  plugIn->claimed = writeTask({}, R"({"n":1})");
  std::string other = writeTask({}, R"({"n":2})");
  ASSERT_TRUE(waitForOutcomes(1));
  ASSERT_TRUE(env_.runUntil([&] { return plugIn->claims == 1; }, 20.0));
  env_.runUntilIdle();
  ASSERT_EQ(outcomes().size(), 1u) << "the claimed outcome never reaches its handler";
  EXPECT_EQ(outcomes()[0].taskId, other);
}

// One result rule for plain requests and outbox jobs: the GET side of this table is in the
// engine's tests.
TEST_F(OutboxRunTest, AMainJobsResultFollowsTheEnginesStatusRule) {
  startApp();
  const auto& cases = statuscases::kStatusCases;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    mainReply_ = c.reply;
    const std::size_t before = watch_->seen.size();
    std::string taskId = writeTask({}, R"({"message":"hi"})");
    ASSERT_TRUE(env_.runUntil([&] {
      for (std::size_t i = before; i < watch_->seen.size(); ++i) {
        if (watch_->seen[i].arg["key_task"]["_task_id"].stringValue() == taskId && watch_->seen[i].type == kPostType) return true;
      }
      return false;
    }, 20.0));
    for (std::size_t i = before; i < watch_->seen.size(); ++i) {
      if (watch_->seen[i].arg["key_task"]["_task_id"].stringValue() == taskId) {
        EXPECT_EQ(watch_->seen[i].result, c.result);
      }
    }
    EXPECT_TRUE(env_.runUntil([&] { return taskStatus(taskId) == (c.result == 0 ? "1002" : "1004"); }));
  }
}

// ---- downloads and cancels ----

class OutboxJobTest : public OutboxRunTest {
 protected:
  // Stores a task of `kPostType` with one download job of `path` on the download host.
  std::string storeDownload(const std::string& path, const std::string& dst) {
    return storeDownloadOf(server_->downloadBase() + path, dst, "");
  }
  // The same of any address, with the job's own settings (`json`, as a cloud file's job has).
  std::string storeDownloadOf(const std::string& url, const std::string& dst, const std::string& json) {
    std::string taskId = base::format("download-%d", ++tasks_);
    TaskEntity task;
    readyTask(task, taskId);
    JobInfoEntity job;
    job.command = JobInfoEntity::kCommandDownload;
    job.URL = url;
    job.json = json;
    job.fileURL = dst;
    job.taskId = taskId;
    job.setStatus(JobInfoEntity::kStatusRunnable);
    EXPECT_TRUE(runner_->taskDao()->saveTaskWithJobs(TaskEntity::generateTaskDic(task),
                                                     base::Value::array({JobInfoEntity::generateJobDic(job)})));
    return taskId;
  }
  // Answers `path` on the download host once `gate_` opens (a generous ceiling), counting
  // the requests that arrived.
  void serveHeld(const std::string& path, const std::string& body) {
    server_->addRoute(DemoServer::Host::Download, "GET", path,
                      [this, body](const RecordedRequest&, const DemoServer::Params&) {
                        ++arrived_;
                        for (int i = 0; i < 2000 && !gate_; ++i) usleep(10000);
                        DemoReply reply = DemoReply::text(200, body);
                        reply.contentType = "application/octet-stream";
                        return reply;
                      },
                      false);
  }
  std::vector<outboxtest::Seen> seenOf(const std::string& taskId) {
    std::vector<outboxtest::Seen> out;
    for (const auto& s : watch_->seen)
      if (s.arg["key_task"]["_task_id"].stringValue() == taskId) out.push_back(s);
    return out;
  }
  bool rowsCancelled(const std::string& taskId) {
    return taskStatus(taskId) == "1004" && jobStatuses(taskId) == std::vector<int>{1503};
  }
  // Once the download queue has run everything queued on it: the cancelled task reported
  // nothing, kept its cancel and left no file.
  void expectCancelledSilently(const std::string& taskId, const std::string& name) {
    UpLoadResource::sharedInstance()->downloadQueue()->sync([] {});
    env_.runUntilIdle();
    EXPECT_TRUE(seenOf(taskId).empty()) << "no broadcast";
    EXPECT_TRUE(rowsCancelled(taskId)) << "no outcome over the cancel";
    EXPECT_FALSE(base::FileUtil::exists(env_.appRoot() + name));
  }

  std::atomic<bool> gate_{false};
  std::atomic<int> arrived_{0};
};

TEST_F(OutboxJobTest, ADownloadJobStoresItsFileReportsProgressAndRecordsItsOutcome) {
  startApp();
  const std::string content(64 * 1024, 'm');
  serveHeld("/song.mp3", content);
  gate_ = true;
  const std::string dst = env_.appRoot() + "/song.mp3";
  std::string taskId = storeDownload("/song.mp3", dst);
  ASSERT_TRUE(env_.runUntil([&] { return taskStatus(taskId) == "1002"; }, 20.0));
  EXPECT_EQ(base::FileUtil::readFile(dst).value_or(""), content);
  ASSERT_TRUE(env_.runUntil([&] { return !seenOf(taskId).empty(); }, 20.0));
  EXPECT_EQ(seenOf(taskId)[0].result, 0);
  // Progress reaches the screens as type 55 with the job's reference, ending at 100.
  env_.runUntilIdle();
  std::vector<int> progress;
  for (const auto& s : watch_->seen)
    if (s.type == 55) progress.push_back(s.result);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// A cloud file's job carries its listed size, the poster's own word: it lowers the download's
// fixed maximum, never raises it, so a listing that claims a huge file does not let a host
// fill the disk.
TEST_F(OutboxJobTest, AListedSizeNeverLiftsADownloadOverItsKindsMaximum) {
  startApp();
  auto source = std::make_shared<testsupport::FloodSource>(static_cast<std::int64_t>(VXDownloader::kMediaMaxBytes) + 1);
  net::LoopbackServer host([source](const net::LoopbackRequest&) { return net::LoopbackResponse::stream(source); }, 4);
  ASSERT_TRUE(host.start(0, 0));
  const std::string dst = env_.appRoot() + "/listed-huge.bin";
  const std::string taskId = storeDownloadOf(
      host.baseUrl() + "/huge.bin", dst,
      base::Json::write(base::Value::dictionary({{JobInfoEntity::kDownloadMaxBytes, base::Value(1LL << 40)}})));
  ASSERT_TRUE(env_.runUntil([&] { return !seenOf(taskId).empty(); }, base::test::waitCeiling(120.0)));
  EXPECT_NE(seenOf(taskId)[0].result, 0);
  EXPECT_FALSE(base::FileUtil::exists(dst));
  host.stop();
  EXPECT_LT(source->sent(), 64u << 20) << "the declared length is over the ceiling: nothing was read on";
}

TEST_F(OutboxJobTest, ADownloadJobCancelledBeforeItStartsSendsNothingAndRecordsNothing) {
  startApp();
  serveHeld("/song.mp3", "bytes");
  gate_ = true;
  // Hold the download queue, so the job waits there while it is cancelled.
  std::atomic<bool> hold{true};
  UpLoadResource::sharedInstance()->downloadQueue()->async([&hold] {
    for (int i = 0; i < 2000 && hold; ++i) usleep(10000);
  });
  std::string taskId = storeDownload("/song.mp3", env_.appRoot() + "/song.mp3");
  ASSERT_TRUE(env_.runUntil([&] { return jobStatuses(taskId) == std::vector<int>{1501}; }, 20.0));
  runner_->cancelDownloadJobWithTaskId(taskId);
  ASSERT_TRUE(env_.runUntil([&] { return rowsCancelled(taskId); }, 20.0));
  hold = false;
  expectCancelledSilently(taskId, "/song.mp3");
  EXPECT_EQ(arrived_, 0) << "no request";
}

TEST_F(OutboxJobTest, CancellingStopsADownloadInFlight) {
  startApp();
  serveHeld("/song.mp3", "bytes");
  std::string taskId = storeDownload("/song.mp3", env_.appRoot() + "/song.mp3");
  ASSERT_TRUE(env_.runUntil([&] { return arrived_ > 0; }, 20.0));
  runner_->cancelDownloadJobWithTaskId(taskId);
  ASSERT_TRUE(env_.runUntil([&] { return rowsCancelled(taskId); }, 20.0));
  gate_ = true;
  expectCancelledSilently(taskId, "/song.mp3");
}

TEST_F(OutboxJobTest, CancelsMarkTheirTasksAndNothingOfThemIsSent) {
  startApp(/*startOutbox=*/false);
  const std::string upload = writeTask({file("a.jpg", "A")}, R"({"message":"hi"})");
  const std::string byTask = storeDownload("/one.mp3", env_.appRoot() + "/one.mp3");
  const std::string byPath = storeDownload("/two.mp3", env_.appRoot() + "/two.mp3");
  const std::string kept = storeDownload("/three.mp3", env_.appRoot() + "/three.mp3");
  env_.runUntilIdle();
  runner_->cancelUploadJob(upload);
  runner_->cancelDownloadJobWithTaskId(byTask);
  runner_->cancelDownloadJob("/two.mp3");
  ASSERT_TRUE(env_.runUntil([&] {
    return taskStatus(upload) == "1004" && rowsCancelled(byTask) && rowsCancelled(byPath);
  }, 20.0));
  EXPECT_EQ(jobStatuses(upload), (std::vector<int>{1503, 1503}));
  EXPECT_EQ(taskStatus(kept), "1000");

  serveHeld("/three.mp3", "three");
  gate_ = true;
  startOutboxNow();
  ASSERT_TRUE(env_.runUntil([&] { return taskStatus(kept) == "1002"; }, 20.0));
  env_.runUntilIdle();
  EXPECT_TRUE(requestsEndingIn("/file").empty());
  EXPECT_TRUE(requestsEndingIn("/post").empty());
  EXPECT_EQ(arrived_, 1) << "only the download that was not cancelled";
}

TEST_F(OutboxJobTest, ProgressIsReportedAsAWholePercentWithTheJobReference) {
  startApp();
  auto progress = std::make_shared<ResourceProgress>(runner_->jobDao(), ResourceProgress::kUploadProgressType);
  const base::Value ref = base::Value::dictionary(
      {{"_job_id", base::Value("7")}, {"_job_task_id", base::Value("t-7")}, {"_job_isMainJob", base::Value("0")}});
  progress->setJobdic(ref);
  const std::pair<double, int> cases[] = {{0.0, 0}, {0.5, 50}, {0.999, 99}, {1.0, 100}};
  for (const auto& [fraction, percent] : cases) progress->setProgress(fraction);
  ASSERT_TRUE(env_.runUntil([&] {
    int n = 0;
    for (const auto& s : watch_->seen) n += s.type == 54 ? 1 : 0;
    return n >= static_cast<int>(std::size(cases));
  }, 20.0));
  std::vector<int> reported;
  for (const auto& s : watch_->seen)
    if (s.type == 54) reported.push_back(s.result);
  EXPECT_EQ(reported, (std::vector<int>{0, 50, 99, 100}));
  EXPECT_EQ(watch_->of(54).back().arg, ref);
}

// ---- a process started as the app starts ----

// Run as a child (this binary with the variables below): the app's start as the program's
// entry makes it (plug-in, root screen, database, engine; the user logged in) and nothing the
// tests add. A write is handed to the bus; the child ends 0 once its task is done.
TEST_F(OutboxRunTest, ChildStartsAsTheAppAndSendsAWrite) {
  if (!isChild()) GTEST_SKIP() << "runs only as the child of the start test";
  becomeChild();
  DataBaseManager::sharedInstance();
  auto engine = UpLoadResource::sharedInstance();
  // The login.
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", account_.userId}}));
  engine->setLogin(account_.mobile);
  engine->setPassword(account_.password);
  engine->setVersion_mark(coretest::kMark);

  auto doneTasks = [] {
    return DataBaseManager::sharedInstance()
        ->query("SELECT _task_id FROM _task WHERE _task_status = '1002'", base::Value(), 0, true)
        .count();
  };
  const std::size_t before = doneTasks();  // an earlier run's
  Global::sendMessage(700535, base::Value::dictionary({{"content", std::getenv("OUTBOX_CHILD_TEXT")}}));
  _exit(env_.runUntil([&] { return doneTasks() > before; }, 20.0) ? 0 : 3);
}

TEST_F(OutboxRunTest, AStoredWriteIsSentInAProcessStartedAsTheAppAndAgainAfterARestart) {
  if (isChild()) GTEST_SKIP();
  server_->addRoute(DemoServer::Host::Api, "POST", "/{uid}/support",
                    [](const RecordedRequest&, const DemoServer::Params&) {
                      return DemoReply::json(R"({"status":"0"})");
                    });
  for (const char* text : {"first run", "after a restart"}) {
    EXPECT_EQ(runChild("ChildStartsAsTheAppAndSendsAWrite", text), 0) << text << ": the write was not sent";
  }
  auto sent = requestsEndingIn("/support");
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_TRUE(sent[0].part("json") && sent[1].part("json"));
  EXPECT_EQ(base::Json::parse(sent[0].part("json")->content)["content"].stringValue(), "first run");
  EXPECT_EQ(base::Json::parse(sent[1].part("json")->content)["content"].stringValue(), "after a restart");
  EXPECT_EQ(sent[1].user, account_.userId);
}

}  // namespace
}  // namespace outbox_test
