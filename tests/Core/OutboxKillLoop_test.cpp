// The outbox across crashes: a child process (this binary, re-run on the child case) runs the
// real store and outbox against the in-process demo server, queues posts with attachments and
// writes that carry a password, and is killed with SIGKILL at a random point after one of the
// moments that matter (writes queued, an attachment or a main job received by the server, an
// attachment's outcome recorded, or any time while writes are being queued back to back). Each
// start also writes one record two or three times back to back under one task id, as the
// writers that key a task by its record do, and once more right after the answer of the last
// of those. It is started again on the same app folder, as the user would start the app, and
// resends what its rows offer for a resend. At the end it runs three more times without a kill,
// and the server's receipts are counted: every write whose rows were stored reached the server
// exactly once (a second copy only after the user resent a write whose answer was lost in
// flight), none was lost or left pending, no main job went out with an unfilled file slot or
// another write's file, the writes of one record arrived in the order they were made with the
// last one's body arriving last, and no password reached the store or the log.
//
// KILL_LOOP_SEED and KILL_LOOP_CYCLES choose one longer loop (scripts/stress-test runs 300
// cycles); without them a fixed set of seeds runs a short loop each.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Platform/Base/DispatchQueue.h"
#include "tests/Core/OutboxTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SecretScan.h"

namespace outbox_kill_loop_test {
namespace {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

constexpr int kPostType = 299201;
// Every password the loop writes holds this text; it must never reach a file or a log.
constexpr const char* kSecretMark = "kl-secret-7f3a";

// The stored class of the loop's tasks: outcomes change nothing of the rows but the outbox's.
class KillLoopPostHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(KillLoopPostHandler)
 public:
  base::Value generateJson(const base::Value& resource) override { return resource["body"]; }
  void sentTaskSuccessed(const base::Value&, int) override {}
  void sentTaskFailedwithData(const base::Value&, int) override {}
};
BASE_REGISTER_CLASS(KillLoopPostHandler, ResourceHandler)

// The stored class of the record's writes: the answer of the record's last back-to-back write
// makes one more write of it at once, as a screen does that edits again after an answer.
class KillLoopRecordHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(KillLoopRecordHandler)
 public:
  static std::function<void(const std::string& writeId)>& onAnswer() {
    static std::function<void(const std::string&)> hook;
    return hook;
  }
  void sentTaskSuccessed(const base::Value& result, int) override {
    if (onAnswer()) onAnswer()(result["n"].stringValue());
  }
  void sentTaskFailedwithData(const base::Value&, int) override {}
};
BASE_REGISTER_CLASS(KillLoopRecordHandler, ResourceHandler)

double monotonicNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// ---- the child: the app as a start after a crash finds it ----

// One line of the child's journal, written whole with one write() so that a kill leaves either
// the line or nothing.
void journal(const std::string& line) {
  static const int fd = ::open(env("KILL_LOOP_JOURNAL").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  const std::string text = line + "\n";
  if (fd >= 0) (void)!::write(fd, text.data(), text.size());
}

// The loop's writes: "c<cycle>-w<k>"; every third carries a password, the others one or two
// attachments whose bytes name the write and the slot.
bool isSecretWrite(int k) { return k % 3 == 2; }
std::string attachmentBytes(const std::string& writeId, int slot) {
  return base::format("bytes of %@ slot %d", writeId, slot);
}

base::Value rowsOnMain(const std::string& sql, const base::Value& params = base::Value()) {
  return DataBaseManager::sharedInstance()->query(sql, params, 0, true);
}

// Stores write `writeId` as a post with `files` pictures under task `taskId`: the uploads
// first, the main job last with a slot for each.
void storePost(OutboxRunner& runner, const std::string& taskId, const std::string& handlerClass,
               const std::string& writeId, int files) {
  const std::string root = env("KILL_LOOP_ROOT"), uid = env("KILL_LOOP_UID"), api = env("KILL_LOOP_API");
  TaskEntity task;
  task.taskId = taskId;
  task.type = base::format("%d", kPostType);
  task.status = "1000";
  task.userId = uid;
  task.handlerClass = handlerClass;
  base::Value jobs = base::Value::array();
  base::Value content = base::Value::array();
  for (int slot = 0; slot < files; ++slot) {
    const std::string path = base::format("%@/%@-%d.jpg", root, writeId, slot);
    base::FileUtil::writeFile(path, attachmentBytes(writeId, slot));
    JobInfoEntity job;
    job.command = "POST";
    job.URL = api + "/" + uid + "/killloop/file";
    job.json = R"({"json":{"syncFiles":[{"parent_id":"2"}]},"file":"[%fd]"})";
    job.fileURL = path;
    job.taskId = taskId;
    job.header = JobInfoEntity::kHeaderMultipart;
    job.setStatus(JobInfoEntity::kStatusRunnable - slot);
    jobs.append(JobInfoEntity::generateJobDic(job));
    content.append(base::Value::dictionary({{"type", base::Value(7)}, {"item", base::Value("[%s]")}}));
  }
  JobInfoEntity main;
  main.command = "POST";
  main.URL = api + "/" + uid + "/killloop/post";
  main.json = base::Json::write(base::Value::dictionary({{"n", base::Value(writeId)}, {"c", content}}));
  main.taskId = taskId;
  main.header = JobInfoEntity::kHeaderJson;
  main.isMainJob = true;
  main.setStatus(JobInfoEntity::kStatusRunnable - files);
  jobs.append(JobInfoEntity::generateJobDic(main));
  runner.taskDao()->saveTaskWithJobs(TaskEntity::generateTaskDic(task), jobs);
}

TEST(OutboxKillLoopChild, RunsAsTheAppUntilKilledOrSettled) {
  if (env("KILL_LOOP_ROOT").empty()) GTEST_SKIP() << "runs only as the child of the kill loop";
  base::test::TaskEnvironment taskEnv(base::test::TaskEnvironment::TimeSource::Real);
  base::Logger::setMinimumLevel(base::LogLevel::Trace);  // a secret must not show at any level
  const std::string root = env("KILL_LOOP_ROOT");
  const std::string uid = env("KILL_LOOP_UID");
  const std::string api = env("KILL_LOOP_API");
  const int cycle = std::atoi(env("KILL_LOOP_CYCLE").c_str());
  const int writes = std::atoi(env("KILL_LOOP_WRITES").c_str());
  base::AppFolders::setRoot(root);
  base::UserDefaults::resetStandardForTesting();
  base::Settings::set("api_base", base::Value(api));
  base::Settings::set("extra_ca_file", base::Value(env("KILL_LOOP_CA")));
  Global::resetForTesting();
  TabrinAppDelegate::removeAllExtensionsForTesting();
  TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
  auto rootScreen = base::make<TabrinRootController>();
  CampusSingleton::sharedInstance()->setAccount(
      base::Value::dictionary({{"userID", base::Value(uid)}, {"userMobile", base::Value(env("KILL_LOOP_MOBILE"))}}));
  auto db = DataBaseManager::sharedInstance();
  auto engine = UpLoadResource::sharedInstance();
  engine->setLogin(env("KILL_LOOP_MOBILE"));
  engine->setPassword(env("KILL_LOOP_PASSWORD"));
  engine->setVersion_mark(coretest::kMark);
  auto runner = OutboxRunner::sharedInstance();
  runner->setAttachmentRecordedHookForTesting([](const base::Value&) { journal("recorded"); });
  runner->startForUser(uid);
  // The start's pass over the tasks an earlier run left taken, before the user looks at the rows.
  db->databaseQueue()->sync([] {});

  journal("queuing");
  // The user resends every write its rows offer for a resend (no answer came, or the app ended
  // while it was in flight).
  base::Value failed = rowsOnMain(
      "SELECT _task_id FROM _task WHERE _task_status = '1003' AND _task_userId = :u ORDER BY rowid",
      base::Value::dictionary({{"u", uid}}));
  for (const auto& row : failed.arrayRef()->items()) {
    const std::string taskId = row["_task_id"].stringValue();
    journal(base::format("resend %@ %.6f", taskId, monotonicNow()));
    runner->resendTaskByTaskId(taskId, 0);
  }

  auto handler = base::make<KillLoopPostHandler>();
  handler->setUrl(api + "/" + uid + "/killloop/post");
  handler->setCommand("POST");
  for (int k = 0; k < writes; ++k) {
    const std::string writeId = base::format("c%d-w%d", cycle, k);
    if (isSecretWrite(k)) {
      // A handler's write: the password leaves the rows for the process's memory.
      const std::string body = base::Json::write(base::Value::dictionary(
          {{"n", base::Value(writeId)}, {"password", base::Value(base::format("%@-%@", kSecretMark, writeId))}}));
      handler->handleCommonResource(base::Value::dictionary({{"body", base::Value(body)}}), kPostType);
    } else {
      // A post with its pictures: the uploads first, the main job last with a slot for each.
      storePost(*runner, "task-" + writeId, "KillLoopPostHandler", writeId, 1 + k % 2);
    }
  }
  // One record written back to back under its own task id, the second write with a picture;
  // then once more right after the answer of the last of them.
  const std::string record = base::format("record-c%d", cycle);
  const int recordWrites = 2 + cycle % 2;
  const auto writeRecord = [&](int k) {
    storePost(*runner, record, "KillLoopRecordHandler", base::format("c%d-r%d", cycle, k), k == 1 ? 1 : 0);
  };
  bool followedUp = false;
  KillLoopRecordHandler::onAnswer() = [&](const std::string& writeId) {
    if (followedUp || writeId != base::format("c%d-r%d", cycle, recordWrites - 1)) return;
    followedUp = true;
    writeRecord(recordWrites);
  };
  for (int k = 0; k < recordWrites; ++k) writeRecord(k);
  journal("queued");
  // What the store has committed, as the main connection reads it: each write is known as
  // stored from here on.
  std::set<std::string> stored;
  taskEnv.runUntil(
      [&] {
        base::Value mains = rowsOnMain("SELECT _job_json FROM _job WHERE _job_isMainJob = 1");
        for (const auto& row : mains.arrayRef()->items()) {
          const std::string id = base::Json::parse(row["_job_json"].stringValue())["n"].stringValue();
          if (id.rfind(base::format("c%d-", cycle), 0) == 0 && stored.insert(id).second) journal("stored " + id);
        }
        return static_cast<int>(stored.size()) >= writes + recordWrites;
      },
      60.0);
  // Settled: the record written once more after its answer, and nothing of this user's is
  // ready or taken any more.
  const std::string followUpId = base::format("c%d-r%d", cycle, recordWrites);
  const bool settled = taskEnv.runUntil(
      [&] {
        if (!followedUp) return false;
        bool followUpStored = false;
        base::Value mains = rowsOnMain("SELECT _job_json FROM _job WHERE _job_task_id = :t AND _job_isMainJob = 1",
                                       base::Value::dictionary({{"t", base::Value(record)}}));
        for (const auto& row : mains.arrayRef()->items()) {
          followUpStored = followUpStored || base::Json::parse(row["_job_json"].stringValue())["n"].stringValue() == followUpId;
        }
        return followUpStored && rowsOnMain("SELECT _task_id FROM _task WHERE _task_userId = :u AND _task_status IN ('1000','1001')",
                          base::Value::dictionary({{"u", uid}}))
                   .count() == 0;
      },
      60.0);
  {
    base::Value mains = rowsOnMain("SELECT _job_json FROM _job WHERE _job_isMainJob = 1");
    for (const auto& row : mains.arrayRef()->items()) {
      const std::string id = base::Json::parse(row["_job_json"].stringValue())["n"].stringValue();
      if (id.rfind(base::format("c%d-", cycle), 0) == 0 && stored.insert(id).second) journal("stored " + id);
    }
  }
  journal(settled ? "settled" : "unsettled");
  std::fflush(nullptr);
  _exit(settled ? 0 : 3);
}

// ---- the loop ----

struct Receipt {
  double at;
  std::string writeId;
  base::Value body;
};

class OutboxKillLoopTest : public outboxtest::OutboxTest {
 public:
  OutboxKillLoopTest() : OutboxTest(outboxtest::TimeSource::Real) {}

  void SetUp() override {
    if (!env("KILL_LOOP_ROOT").empty()) GTEST_SKIP();
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    char pattern[] = "/tmp/tabrin-kill-loop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    logs_ = pattern;
    route("POST", "/{uid}/killloop/file", [this](const RecordedRequest& r, const DemoServer::Params&) {
      std::lock_guard<std::mutex> lock(mutex_);
      const int id = 70000 + static_cast<int>(files_.size());
      files_[base::format("%d", id)] = r.part("file") ? r.part("file")->content : std::string();
      ++fileReceipts_;
      return DemoReply::json(base::format(
          R"({"status":"0","syncfiles":{"syncFiles":[{"file_id":"%d","uri":"/f/%d","type":1}]}})", id, id));
    });
    route("POST", "/{uid}/killloop/post", [this](const RecordedRequest& r, const DemoServer::Params&) {
      base::Value body = base::Json::parse(r.body);
      if (!body.isDictionary() && r.part("json")) body = base::Json::parse(r.part("json")->content);
      std::lock_guard<std::mutex> lock(mutex_);
      receipts_.push_back({monotonicNow(), body["n"].stringValue(), body});
      return DemoReply::json(base::Json::write(
          base::Value::dictionary({{"status", base::Value("0")}, {"id", base::Value("1")}, {"n", body["n"]}})));
    });
  }

  void TearDown() override {
    if (!env("KILL_LOOP_ROOT").empty()) return;
    OutboxTest::TearDown();
    if (!HasFailure() && !logs_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(logs_, ignored);
    }
  }

  std::string journalText() const { return base::FileUtil::readFile(journalPath()).value_or(""); }
  std::string journalPath() const { return logs_ + "/journal"; }
  int journalCount(const std::string& line) const {
    std::istringstream in(journalText());
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l == line ? 1 : 0;
    return n;
  }

  enum class Moment { Queuing, Queued, FileReceived, PostReceived, Recorded };

  // One start of the app: killed `delayMs` after `moment`, or (kill false) left to settle.
  // Returns how it ended.
  std::string runOnce(int cycle, int writes, bool kill, Moment moment, int delayMs) {
    testsupport::ChildProcess child;
    std::size_t filesBefore, postsBefore;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      filesBefore = fileReceipts_;
      postsBefore = receipts_.size();
    }
    const int queuingBefore = journalCount("queuing"), queuedBefore = journalCount("queued"),
              recordedBefore = journalCount("recorded");
    const std::vector<std::string> variables = {
        "KILL_LOOP_ROOT=" + env_.appRoot(),
        "KILL_LOOP_API=" + server_->apiBase(),
        "KILL_LOOP_CA=" + server_->caCertPath(),
        "KILL_LOOP_UID=" + account_.userId,
        "KILL_LOOP_MOBILE=" + account_.mobile,
        "KILL_LOOP_PASSWORD=" + account_.password,
        base::format("KILL_LOOP_CYCLE=%d", cycle),
        base::format("KILL_LOOP_WRITES=%d", writes),
        "KILL_LOOP_JOURNAL=" + journalPath(),
    };
    const std::string log = base::format("%@/child-%d.log", logs_, cycle);
    if (!child.start({"/proc/self/exe", "--gtest_filter=OutboxKillLoopChild.*"}, variables, log)) return "not started";
    if (kill) {
      auto reached = [&] {
        switch (moment) {
          case Moment::Queuing: return journalCount("queuing") > queuingBefore;
          case Moment::Queued: return journalCount("queued") > queuedBefore;
          case Moment::Recorded: return journalCount("recorded") > recordedBefore;
          case Moment::FileReceived: {
            std::lock_guard<std::mutex> lock(mutex_);
            return fileReceipts_ > filesBefore;
          }
          case Moment::PostReceived: {
            std::lock_guard<std::mutex> lock(mutex_);
            return receipts_.size() > postsBefore;
          }
        }
        return true;
      };
      // The moment may never come (a cycle without uploads): the child then ends by itself.
      const double deadline = monotonicNow() + base::test::waitCeiling(20.0);
      while (!reached() && !testsupport::processEnded(base::format("%d", child.pid())) && monotonicNow() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      if (!testsupport::processEnded(base::format("%d", child.pid()))) {
        ::kill(child.pid(), SIGKILL);
        child.waitForExit(30.0);
        return "killed";
      }
    }
    const int status = child.waitForExit(120.0);
    return status == 0 ? "settled" : base::format("ended %d", status);
  }

  std::string logs_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;  // file id -> bytes received
  std::size_t fileReceipts_ = 0;
  std::vector<Receipt> receipts_;
};

// What the journal says of resends: write id -> the times the user resent its task.
std::map<std::string, std::vector<double>> resendsByWrite(
    const std::string& journalText, const std::map<std::string, std::vector<std::string>>& writesOfTask) {
  std::map<std::string, std::vector<double>> out;
  std::istringstream in(journalText);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("resend ", 0) != 0) continue;
    std::istringstream fields(line.substr(7));
    std::string taskId;
    double at = 0;
    fields >> taskId >> at;
    auto it = writesOfTask.find(taskId);
    if (it == writesOfTask.end()) continue;
    for (const auto& writeId : it->second) out[writeId].push_back(at);
  }
  return out;
}

void runLoop(OutboxKillLoopTest& t, unsigned seed, int cycles) {
  SCOPED_TRACE(base::format("kill loop seed %u, %d cycles (rerun: KILL_LOOP_SEED=%u KILL_LOOP_CYCLES=%d)", seed,
                            cycles, seed, cycles));
  std::mt19937 rng(seed);
  const OutboxKillLoopTest::Moment moments[] = {
      OutboxKillLoopTest::Moment::Queuing, OutboxKillLoopTest::Moment::Queued,
      OutboxKillLoopTest::Moment::FileReceived, OutboxKillLoopTest::Moment::PostReceived,
      OutboxKillLoopTest::Moment::Recorded};
  for (int cycle = 0; cycle < cycles; ++cycle) {
    const auto moment = moments[rng() % 5];
    const int delayMs = static_cast<int>(rng() % 201);
    const int writes = 1 + static_cast<int>(rng() % 4);
    const std::string ended = t.runOnce(cycle, writes, true, moment, delayMs);
    ASSERT_NE(ended, "not started");
  }
  // Three starts left to finish, each with one write of its own (a new write wakes the outbox
  // for ready tasks an earlier run left, as the app's next write does).
  for (int last = 0; last < 3; ++last) {
    EXPECT_EQ(t.runOnce(cycles + last, 1, false, OutboxKillLoopTest::Moment::Queuing, 0), "settled")
        << "start " << last + 1 << " after the loop did not settle";
  }

  // The store as the last start left it.
  base::Value tasks = base::Value::array();
  base::Value mains = base::Value::array();
  {
    TFDatabase db(base::AppFolders::applicationSupport() + "/" + DataBaseManager::kDatabaseFolder + "/" +
                  DataBaseManager::kDatabaseFileName);
    ASSERT_TRUE(db.open());
    tasks = db.queryRows("SELECT _task_id, _task_status FROM _task");
    mains = db.queryRows("SELECT _job_task_id, _job_json, _job_status FROM _job WHERE _job_isMainJob = 1 ORDER BY _job_id");
  }
  // A task's writes in the order they were made (a record's task holds several), each main
  // job's status: the task's status is its newest write's.
  std::map<std::string, std::vector<std::string>> writesOfTask;
  std::map<std::string, int> jobStatusOfWrite;
  std::map<std::string, std::string> statusOfWrite;
  for (const auto& row : mains.arrayRef()->items()) {
    const std::string writeId = base::Json::parse(row["_job_json"].stringValue())["n"].stringValue();
    writesOfTask[row["_job_task_id"].stringValue()].push_back(writeId);
    jobStatusOfWrite[writeId] = row["_job_status"].intValue();
  }
  std::set<std::string> committed;
  for (const auto& row : tasks.arrayRef()->items()) {
    const auto& writes = writesOfTask[row["_task_id"].stringValue()];
    ASSERT_FALSE(writes.empty()) << "a task without its main job: " << row["_task_id"].stringValue();
    for (const auto& writeId : writes) {
      // An earlier write of a record is settled by its own job: done (1502) or not.
      statusOfWrite[writeId] = writeId == writes.back() ? row["_task_status"].stringValue()
                               : jobStatusOfWrite[writeId] == JobInfoEntity::kStatusDone
                                   ? "1002"
                                   : base::format("job %d", jobStatusOfWrite[writeId]);
      committed.insert(writeId);
    }
  }
  // A write the child saw stored must still be stored.
  std::istringstream journalIn(t.journalText());
  int lost = 0;
  for (std::string line; std::getline(journalIn, line);) {
    if (line.rfind("stored ", 0) == 0 && !committed.count(line.substr(7))) {
      ADD_FAILURE() << "write " << line.substr(7) << " was stored, then lost from the store";
      ++lost;
    }
  }

  std::map<std::string, std::vector<Receipt>> received;
  std::map<std::string, std::string> files;
  {
    std::lock_guard<std::mutex> lock(t.mutex_);
    for (const auto& r : t.receipts_) received[r.writeId].push_back(r);
    files = t.files_;
  }
  const auto resends = resendsByWrite(t.journalText(), writesOfTask);
  int twiceWithoutResend = 0, allowedCopies = 0, placeholders = 0, unsettled = 0, outOfOrder = 0, records = 0;
  for (const std::string& writeId : committed) {
    const auto& copies = received[writeId];
    const bool secret = copies.empty() ? writeId.find("-w") != std::string::npos &&
                                             isSecretWrite(std::atoi(writeId.substr(writeId.find("-w") + 2).c_str()))
                                       : copies[0].body["password"].isPresent();
    const std::string status = statusOfWrite[writeId];
    if (copies.empty()) {
      // Only a password whose process ended before it went out fails unsent, and says so.
      if (!(secret && status == "1004")) {
        ADD_FAILURE() << "write " << writeId << " never reached the server (task status " << status << ")";
        ++lost;
      }
      continue;
    }
    // Each copy after the first follows a resend the user made after the copy before it: the
    // answer to that one was lost in flight.
    std::vector<double> resentAt;
    if (auto it = resends.find(writeId); it != resends.end()) resentAt = it->second;
    std::sort(resentAt.begin(), resentAt.end());
    std::size_t next = 0;
    for (std::size_t i = 1; i < copies.size(); ++i) {
      while (next < resentAt.size() && resentAt[next] <= copies[i - 1].at) ++next;
      if (next < resentAt.size() && resentAt[next] < copies[i].at) {
        ++allowedCopies;
        ++next;
      } else {
        ADD_FAILURE() << "write " << writeId << " reached the server " << copies.size() << " times, copy "
                      << i + 1 << " without a resend after the one before";
        ++twiceWithoutResend;
      }
    }
    // Done; or a password whose answer was lost in flight, resent by a process that no longer
    // held it, and so failed for the user to see.
    const bool answerLost = secret && status == "1004" &&
                            std::any_of(resentAt.begin(), resentAt.end(), [&](double at) { return at > copies.back().at; });
    if (status != "1002" && !answerLost) {
      ADD_FAILURE() << "write " << writeId << " reached the server but its task ended at " << status;
      ++unsettled;
    }
    for (const auto& copy : copies) {
      if (secret) {
        EXPECT_EQ(copy.body["password"].stringValue(), base::format("%@-%@", kSecretMark, writeId));
        continue;
      }
      const base::Value content = copy.body["c"];
      for (std::size_t slot = 0; slot < content.count(); ++slot) {
        const std::string item = content[slot]["item"].stringValue();
        const auto file = files.find(item);
        if (file == files.end() || file->second != attachmentBytes(writeId, static_cast<int>(slot))) {
          ADD_FAILURE() << "write " << writeId << " went out with slot " << slot << " holding \"" << item << "\"";
          ++placeholders;
        }
      }
    }
  }
  // The writes of one record reached the server in the order they were made, each first
  // arriving after the one before it first did, and the last one's body arrived last.
  for (const auto& [taskId, writes] : writesOfTask) {
    if (writes.size() < 2) continue;
    ++records;
    double before = 0;
    for (const auto& writeId : writes) {
      const auto& copies = received[writeId];
      if (copies.empty()) continue;  // counted as lost above
      if (copies.front().at < before) {
        ADD_FAILURE() << "write " << writeId << " of " << taskId << " reached the server before the one made before it";
        ++outOfOrder;
      }
      before = copies.front().at;
    }
    double lastAt = 0;
    std::string last;
    for (const auto& writeId : writes) {
      for (const auto& copy : received[writeId]) {
        if (copy.at >= lastAt) {
          lastAt = copy.at;
          last = writeId;
        }
      }
    }
    if (last != writes.back()) {
      ADD_FAILURE() << "the server holds " << last << " of " << taskId << ", not its last write " << writes.back();
      ++outOfOrder;
    }
  }
  // Every task of the store is settled: done, or a password that failed unsent.
  for (const auto& [writeId, status] : statusOfWrite) {
    if (status != "1002" && status != "1004") {
      ADD_FAILURE() << "write " << writeId << " is left at " << status;
      ++unsettled;
    }
  }
  // No password in the store or a log.
  std::vector<std::string> holding;
  secretscan::filesHolding(base::AppFolders::root(), kSecretMark, base::AppFolders::secure(), holding);
  secretscan::filesHolding(t.logs_, kSecretMark, "", holding);
  EXPECT_EQ(holding, std::vector<std::string>{}) << "a password reached these files";
  std::printf("kill loop seed %u: %d cycles, %zu writes stored (%d records written more than once), %d lost, "
              "%d sent twice without a resend, %d copies after a resend, %d sent with a wrong slot, %d out of order, "
              "%d unsettled\n",
              seed, cycles, committed.size(), records, lost, twiceWithoutResend, allowedCopies, placeholders, outOfOrder,
              unsettled);
}

TEST_F(OutboxKillLoopTest, EveryStoredWriteReachesTheServerOnceWhereverTheAppIsKilled) {
  const std::string seedText = env("KILL_LOOP_SEED"), cyclesText = env("KILL_LOOP_CYCLES");
  if (!seedText.empty() || !cyclesText.empty()) {
    const unsigned seed = seedText.empty() ? std::random_device{}() : static_cast<unsigned>(std::stoul(seedText));
    runLoop(*this, seed, cyclesText.empty() ? 300 : std::atoi(cyclesText.c_str()));
    return;
  }
  runLoop(*this, 20270102u, 30);
}

}  // namespace
}  // namespace outbox_kill_loop_test
