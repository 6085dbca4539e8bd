// Two writes of one record under one task id (the writers that key a task by its record), the
// second queued while the runner is held at each point of the first write's life. Each time
// both reach the server once, in the order they were made, each with its own body (and its own
// files), and the first's outcome never settles the second: the task is done only after the
// second's answer. A second write stored over a first that failed and waits for a resend sends
// the first again before it, with all the first carried; when the first fails again, both wait
// for the next resend, the first ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Testing/WaitCeiling.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/ResourceHandle/ModifyMyGroupHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "Toolkit/PersistentDirectory.h"
#include "tests/Core/OutboxTestSupport.h"

namespace outbox_keyed_writes_test {
namespace {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;
using Stage = OutboxRunner::Stage;

constexpr int kKeyedType = 299301;

// The rows a keyed writer's write becomes, by kind:
//   Json: one JSON main job. ActivityHandler, NewsCommentHandler, PMSMSHandler,
//     RelationHandler, UploadAddressbookHandler, FriendHandler, SpaceCommentHandle,
//     PersonalMessageHandler (a text), ModifyMyGroupHandler (no picked logo), SpacePostWrite
//     (a post without pictures).
//   FileBody: one multipart main job carrying its file. ModifyMyGroupHandler (a picked logo),
//     MyGroupHandler, VideoUploadHandler, SyncFileHandler.
//   UploadThenPost: an upload, then the main job with a slot for its file id.
//     ContestUploadHandler, PersonalMessageHandler (a picture), SpacePostWrite (pictures).
//   Download: one download job. DownloadSyncFileHandler.
//   GroupEdit: the group editor's own writer, ModifyMyGroupHandler, as the group screen sends.
enum class Kind { Json, FileBody, UploadThenPost, Download, GroupEdit };
// Where the runner is held when the second write is queued.
enum class Point { Ready, Taken, InFlight, Answered, OutcomeBeingWritten, Done };

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Json: return "json";
    case Kind::FileBody: return "file body";
    case Kind::UploadThenPost: return "upload then post";
    case Kind::Download: return "download";
    case Kind::GroupEdit: return "group edit";
  }
  return "";
}
const char* pointName(Point p) {
  switch (p) {
    case Point::Ready: return "ready";
    case Point::Taken: return "taken";
    case Point::InFlight: return "in flight";
    case Point::Answered: return "answer received";
    case Point::OutcomeBeingWritten: return "outcome being written";
    case Point::Done: return "done";
  }
  return "";
}

class OutboxKeyedWritesTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    // The main jobs: a JSON body or a multipart form whose "json" part names the write. A write
    // named in held_ is answered only once released; one named in refused_ is refused once
    // (true: the route answers its refusal).
    const auto receive = [this](const std::string& n, const std::string& detail) {
      std::unique_lock<std::mutex> lock(mutex_);
      received_.push_back({n, detail});
      arrived_.notify_all();
      arrived_.wait_for(lock, std::chrono::duration<double>(base::test::waitCeiling(30.0)),
                        [&] { return !held_.count(n); });
      return refused_.erase(n) > 0;
    };
    route("POST", "/{uid}/keyed/post", [this, receive](const RecordedRequest& r, const DemoServer::Params&) {
      base::Value body = base::Json::parse(r.body);
      std::string detail;
      if (r.part("json")) {
        body = base::Json::parse(r.part("json")->content);
        detail = r.part("file") ? r.part("file")->content : std::string();
      } else if (body["c"].isArray()) {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string item = body["c"][0]["item"].stringValue();
        detail = files_.count(item) ? files_[item] : "slot " + item;
      }
      if (receive(body["n"].stringValue(), detail)) return DemoReply::statusOnly("5");
      return DemoReply::json(R"({"status":"0","id":"1"})");
    });
    // The uploads: "bytes of <write>"; one whose write is named in held_ as "up-<write>" is
    // answered only once released.
    route("POST", "/{uid}/keyed/file", [this](const RecordedRequest& r, const DemoServer::Params&) {
      std::unique_lock<std::mutex> lock(mutex_);
      const std::string bytes = r.part("file") ? r.part("file")->content : std::string();
      const std::string upload = "up-" + bytes.substr(std::min<std::size_t>(bytes.size(), 9));
      uploads_.insert(upload);
      arrived_.notify_all();
      arrived_.wait_for(lock, std::chrono::duration<double>(base::test::waitCeiling(30.0)),
                        [&] { return !held_.count(upload); });
      const std::string id = base::format("%d", 8100 + static_cast<int>(files_.size()));
      files_[id] = bytes;
      return DemoReply::json(base::format(
          R"({"status":"0","syncfiles":{"syncFiles":[{"file_id":"%@","uri":"/f/%@","type":1}]}})", id, id));
    });
    // A group's edits: the write is named by the introduction; its logo is the "file" part.
    route("PUT", "/{uid}/enterprise/1/group/{group}/info", [receive](const RecordedRequest& r, const DemoServer::Params&) {
      const std::string n =
          base::Json::parse(r.part("json") ? r.part("json")->content : r.body)["description"].stringValue();
      if (receive(n, r.part("file") ? r.part("file")->content : std::string())) return DemoReply::statusOnly("5");
      return DemoReply::json(R"({"status":"0"})");
    });
    // A download's refusal is an HTTP error: it waits for a resend (1003) as every failed download.
    route("GET", "/{uid}/keyed/download/{record}/{n}", [receive](const RecordedRequest&, const DemoServer::Params& p) {
      const std::string n = p.at("n");
      if (receive(n, "")) return DemoReply::text(500, "");
      DemoReply reply = DemoReply::text(200, "file of " + n);
      reply.contentType = "application/octet-stream";
      return reply;
    });
  }

  // Stores write `n` of the record as a writer of `kind` stores it (main thread); a group edit
  // carries `logo` when it names a picture picked for it.
  void write(Kind kind, const std::string& n, const std::string& logo = "") {
    if (kind == Kind::GroupEdit) {
      auto group = base::make<DMGroup>();
      group->groupId = record_;
      group->name = "球队";
      group->desc = n;
      group->logo = logo;
      auto handler = base::make<ModifyMyGroupHandler>();
      handler->initWithGroupId(record_);
      handler->handleCommonResource(base::Value(group), kTaskMsgModifyGroup);
      return;
    }
    TaskEntity task;
    task.taskId = record_;
    task.type = base::format("%d", kKeyedType);
    task.status = "1000";
    task.userId = account_.userId;
    base::Value jobs = base::Value::array();
    const std::string base = server_->apiBase() + "/" + account_.userId + "/keyed";
    JobInfoEntity main;
    main.command = "POST";
    main.URL = base + "/post";
    main.taskId = record_;
    main.isMainJob = true;
    main.header = JobInfoEntity::kHeaderJson;
    switch (kind) {
      case Kind::Json:
        main.json = base::Json::write(base::Value::dictionary({{"n", base::Value(n)}}));
        break;
      case Kind::FileBody:
        main.json = base::Json::write(base::Value::dictionary(
            {{"json", base::Value::dictionary({{"n", base::Value(n)}})}, {"file", base::Value("[%fd]")}}));
        main.fileURL = writeFile(n + ".jpg", "bytes of " + n);
        main.header = JobInfoEntity::kHeaderMultipart;
        break;
      case Kind::UploadThenPost: {
        JobInfoEntity upload;
        upload.command = "POST";
        upload.URL = base + "/file";
        upload.json = R"({"json":{"syncFiles":[{"parent_id":"2"}]},"file":"[%fd]"})";
        upload.fileURL = writeFile(n + ".jpg", "bytes of " + n);
        upload.taskId = record_;
        upload.header = JobInfoEntity::kHeaderMultipart;
        upload.setStatus(JobInfoEntity::kStatusRunnable);
        jobs.append(JobInfoEntity::generateJobDic(upload));
        main.json = base::Json::write(base::Value::dictionary(
            {{"n", base::Value(n)},
             {"c", base::Value::array({base::Value::dictionary({{"type", base::Value(7)}, {"item", base::Value("[%s]")}})})}}));
        break;
      }
      case Kind::GroupEdit:  // written by its handler above
        return;
      case Kind::Download:
        main.command = JobInfoEntity::kCommandDownload;
        main.URL = base + "/download/" + record_ + "/" + n;
        main.fileURL = env_.appRoot() + "/" + record_ + "-" + n + ".bin";
        main.header.clear();
        break;
    }
    main.setStatus(JobInfoEntity::kStatusRunnable - static_cast<int>(jobs.count()));
    jobs.append(JobInfoEntity::generateJobDic(main));
    ASSERT_TRUE(runner_->taskDao()->saveTaskWithJobs(TaskEntity::generateTaskDic(task), jobs));
  }

  // The record's main jobs as the main connection reads them.
  std::size_t storedWrites() {
    return rows(base::format("SELECT _job_id FROM _job WHERE _job_task_id = '%@' AND _job_isMainJob = 1", record_))
        .count();
  }
  std::string taskStatus() {
    return runner_->taskDao()->searchTaskById(record_)[TaskEntity::kColStatus].stringValue();
  }
  std::vector<int> jobStatuses() {
    std::vector<int> out;
    const base::Value jobs = runner_->jobDao()->searchJobsOfTask(record_);
    for (const auto& j : jobs.arrayRef()->items()) {
      out.push_back(j[JobInfoEntity::kColStatus].intValue());
    }
    return out;
  }
  std::vector<std::pair<std::string, std::string>> received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  void hold(const std::string& n) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.insert(n);
  }
  void refuseOnce(const std::string& n) {
    std::lock_guard<std::mutex> lock(mutex_);
    refused_.insert(n);
  }
  void release(const std::string& n) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.erase(n);
    arrived_.notify_all();
  }
  bool serverHolds(const std::string& n) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (uploads_.count(n) && held_.count(n)) return true;
    for (const auto& r : received_)
      if (r.first == n && held_.count(n)) return true;
    return false;
  }

  // What the server received, held and kept, forgotten before each case.
  void forgetServerRecords() {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
    held_.clear();
    refused_.clear();
    files_.clear();
    uploads_.clear();
  }

  // Runs until every job queue has finished what it holds now (main thread keeps turning).
  bool queuesDrained() {
    auto engine = UpLoadResource::sharedInstance();
    auto left = std::make_shared<std::atomic<int>>(3);
    for (const auto& q : {engine->mainJobQueue(), engine->atachmentQueue(), engine->downloadQueue()}) {
      q->async([left] { --*left; });
    }
    return waitUntil([left] { return left->load() == 0; });
  }

  // The runner held at `stage` of write w1's main job: the hook stops the runner (no wake-up is
  // taken), lets the main thread queue w2 and blocks until the test lets it go on.
  struct Held {
    std::mutex m;
    std::condition_variable cv;
    bool reached = false;
    bool go = false;
  };
  void holdAt(Stage wanted, const std::shared_ptr<Held>& held) {
    auto runner = runner_;
    runner_->setStageHookForTesting([wanted, held, runner](Stage stage, const base::Value& jobRef) {
      if (stage != wanted || jobRef[JobInfoEntity::kColIsMainJob].intValue() == 0) return;
      std::unique_lock<std::mutex> lock(held->m);
      if (held->reached) return;
      held->reached = true;
      runner->stop();
      held->cv.notify_all();
      held->cv.wait_for(lock, std::chrono::duration<double>(base::test::waitCeiling(30.0)), [&] { return held->go; });
    });
  }
  static bool reached(const std::shared_ptr<Held>& held) {
    std::lock_guard<std::mutex> lock(held->m);
    return held->reached;
  }
  static void letGo(const std::shared_ptr<Held>& held) {
    std::lock_guard<std::mutex> lock(held->m);
    held->go = true;
    held->cv.notify_all();
  }

  // One case: write w1, hold the runner at `point`, queue w2 there, then let everything go.
  void runCase(Kind kind, Point point) {
    forgetServerRecords();
    startApp(/*startOutbox=*/point != Point::Ready);
    // The second write's answer waits, so the task is seen unsettled while it is on its way.
    hold("w2");
    heldRunner_ = std::make_shared<Held>();
    const auto held = heldRunner_;
    switch (point) {
      case Point::Ready:
        write(kind, "w1");
        write(kind, "w2");
        ASSERT_TRUE(waitUntil([&] { return storedWrites() == 2; }));
        startOutboxNow();
        break;
      case Point::Taken:
      case Point::Answered:
      case Point::OutcomeBeingWritten: {
        holdAt(point == Point::Taken ? Stage::Taken : point == Point::Answered ? Stage::Answered : Stage::Outcome,
               held);
        write(kind, "w1");
        ASSERT_TRUE(waitUntil([&] { return reached(held); }));
        write(kind, "w2");
        // Inside the outcome's unit the second write can only be queued: it is stored after.
        if (point != Point::OutcomeBeingWritten) {
          ASSERT_TRUE(waitUntil([&] { return storedWrites() == 2; }));
        }
        letGo(held);
        ASSERT_TRUE(queuesDrained());
        runner_->setStageHookForTesting(nullptr);
        runner_->startForUser(account_.userId);
        break;
      }
      case Point::InFlight: {
        // The request of the first write on the wire: its upload where it has one.
        const std::string first = kind == Kind::UploadThenPost ? "up-w1" : "w1";
        hold(first);
        write(kind, "w1");
        ASSERT_TRUE(waitUntil([&] { return serverHolds(first); }));
        runner_->stop();
        write(kind, "w2");
        ASSERT_TRUE(waitUntil([&] { return storedWrites() == 2; }));
        release(first);
        ASSERT_TRUE(queuesDrained());
        runner_->startForUser(account_.userId);
        break;
      }
      case Point::Done:
        write(kind, "w1");
        ASSERT_TRUE(waitUntil([&] { return received().size() == 1 && taskStatus() == "1002"; }));
        write(kind, "w2");
        break;
    }
    ASSERT_TRUE(waitUntil([&] { return serverHolds("w2"); })) << "the second write never reached the server";
    EXPECT_EQ(taskStatus(), "1001") << "the first write's outcome settled the second";
    release("w2");
    ASSERT_TRUE(waitUntil([&] { return taskStatus() == "1002"; }));
    ASSERT_TRUE(queuesDrained());
    const auto got = received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, "w1");
    EXPECT_EQ(got[1].first, "w2");
    if (kind == Kind::FileBody || kind == Kind::UploadThenPost) {
      EXPECT_EQ(got[0].second, "bytes of w1") << "the first write went out with another file";
      EXPECT_EQ(got[1].second, "bytes of w2") << "the second write went out with another file";
    }
    for (int status : jobStatuses()) EXPECT_EQ(status, JobInfoEntity::kStatusDone);
  }

  // A group edit's logo goes only in the edit it was picked for: a picked file for w1.
  void pickLogo(Kind kind, std::string* logo) {
    if (kind != Kind::GroupEdit) return;
    const std::string folder = PersistentDirectory::persistentDirectoryPath("image");
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directories(folder);
    *logo = folder + "/logo-" + record_ + ".png";
    ASSERT_TRUE(base::FileUtil::writeFile(*logo, "logo of w1"));
    MyGroupHandler::notePickedPicture(*logo);
  }
  std::vector<std::string> receivedNames() {
    std::vector<std::string> names;
    for (const auto& g : received()) names.push_back(g.first);
    return names;
  }
  // What w1 carried, as the server received it in request `at`.
  void expectCarriedByW1(Kind kind, std::size_t at) {
    const auto got = received();
    ASSERT_GT(got.size(), at);
    if (kind == Kind::FileBody || kind == Kind::UploadThenPost) {
      EXPECT_EQ(got[at].second, "bytes of w1") << "the failed write went again without its file";
    }
    if (kind == Kind::GroupEdit) {
      EXPECT_EQ(got[at].second, "logo of w1") << "the logo picked for the failed edit was dropped";
    }
    if (kind == Kind::Download) {
      EXPECT_EQ(base::FileUtil::readFile(env_.appRoot() + "/" + record_ + "-w1.bin").value_or(""), "file of w1");
    }
  }

  // A fresh app; w1, carrying what w2 will lack, written and failed as `failedAs` (1003: no
  // answer in time, a download's HTTP error; 1004: refused): the task waits for a resend.
  // `noAnswer` tells whether w1 is held unanswered (it stays held).
  void failFirstWrite(Kind kind, int failedAs, bool* noAnswer) {
    forgetServerRecords();
    startApp();
    std::string logo;
    ASSERT_NO_FATAL_FAILURE(pickLogo(kind, &logo));
    *noAnswer = failedAs == TaskEntity::kStatusRetry && kind != Kind::Download;
    if (*noAnswer) {
      // The held main job goes unanswered past the time-out; an upload before it is answered
      // at once, well within it.
      UpLoadResource::sharedInstance()->setRequestTimeout(2);
      hold("w1");
    } else {
      refuseOnce("w1");
    }
    write(kind, "w1", logo);
    ASSERT_TRUE(waitUntil([&] { return taskStatus() == base::format("%d", failedAs); }))
        << "the first write did not fail as the case wants";
  }

  // One case: write w1 carrying what w2 will lack and let it fail as `failedAs`; then write w2
  // while w1 waits, and let w1 fail again the same way when w2's store sends it first. w1 is not
  // dropped: the task waits for a resend with w1 and w2 in it, w2 unsent; the resend sends w1
  // with all it carried, then w2.
  void runFailedAgainCase(Kind kind, int failedAs) {
    // No answer: w1 stays held past the time-out each time it is sent; else refused each time.
    bool noAnswer = false;
    ASSERT_NO_FATAL_FAILURE(failFirstWrite(kind, failedAs, &noAnswer));
    const std::string failed = base::format("%d", failedAs);
    if (!noAnswer) refuseOnce("w1");
    write(kind, "w2");
    const auto w1Sends = [&] {
      const auto names = receivedNames();
      return std::count(names.begin(), names.end(), std::string("w1"));
    };
    ASSERT_TRUE(waitUntil([&] { return w1Sends() == 2 && (taskStatus() == failed || taskStatus() == "1002"); }))
        << "the failed write was not sent again ahead of the newer one";
    ASSERT_TRUE(queuesDrained());
    EXPECT_EQ(taskStatus(), failed) << "the write that failed again did not wait for a resend";
    EXPECT_EQ(receivedNames(), (std::vector<std::string>{"w1", "w1"})) << "the newer write went before the earlier one";
    for (int status : jobStatuses()) {
      EXPECT_NE(status, JobInfoEntity::kStatusCancelled) << "a write that waited for a resend was dropped";
    }
    // The resend, the server answering again.
    release("w1");
    UpLoadResource::sharedInstance()->setRequestTimeout(0);
    runner_->resendTaskByTaskId(record_, 0);
    ASSERT_TRUE(waitUntil([&] { return taskStatus() == "1002"; }));
    ASSERT_TRUE(queuesDrained());
    ASSERT_EQ(receivedNames(), (std::vector<std::string>{"w1", "w1", "w1", "w2"}))
        << "the resend did not send the earlier write, then the newer one";
    expectCarriedByW1(kind, 2);
    if (kind == Kind::GroupEdit) {
      EXPECT_EQ(received()[3].second, "") << "the newer edit picked no logo";
    }
    for (int status : jobStatuses()) EXPECT_EQ(status, JobInfoEntity::kStatusDone);
  }

  // One case: w1 is refused while w2, stored while w1 was on its way, waits (a first failure):
  // w1 is cancelled with its failure told, and w2 goes.
  void runFirstFailureUnderANewerCase() {
    forgetServerRecords();
    startApp();
    hold("w1");
    refuseOnce("w1");
    write(Kind::Json, "w1");
    ASSERT_TRUE(waitUntil([&] { return serverHolds("w1"); }));
    runner_->stop();
    write(Kind::Json, "w2");
    ASSERT_TRUE(waitUntil([&] { return storedWrites() == 2; }));
    release("w1");
    ASSERT_TRUE(queuesDrained());
    runner_->startForUser(account_.userId);
    ASSERT_TRUE(waitUntil([&] { return taskStatus() == "1002"; }));
    ASSERT_TRUE(queuesDrained());
    EXPECT_EQ(receivedNames(), (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(jobStatuses(), (std::vector<int>{JobInfoEntity::kStatusCancelled, JobInfoEntity::kStatusDone}));
  }

  // One case: write w1 carrying what w2 will lack, let it fail as `failedAs` (1003: no answer
  // in time, a download's HTTP error; 1004: refused) so the task waits for a resend, then
  // write w2.
  void runFailedFirstCase(Kind kind, int failedAs) {
    bool noAnswer = false;
    ASSERT_NO_FATAL_FAILURE(failFirstWrite(kind, failedAs, &noAnswer));
    release("w1");
    UpLoadResource::sharedInstance()->setRequestTimeout(0);
    write(kind, "w2");
    ASSERT_TRUE(waitUntil([&] { return taskStatus() == "1002"; }));
    ASSERT_TRUE(queuesDrained());
    const auto got = received();
    ASSERT_EQ(receivedNames(), (std::vector<std::string>{"w1", "w1", "w2"}))
        << "the failed write did not go again before the newer one";
    expectCarriedByW1(kind, 1);
    if (kind == Kind::FileBody || kind == Kind::UploadThenPost) {
      EXPECT_EQ(got[2].second, "bytes of w2");
    }
    if (kind == Kind::GroupEdit) {
      EXPECT_EQ(got[2].second, "") << "the newer edit picked no logo";
    }
    for (int status : jobStatuses()) EXPECT_EQ(status, JobInfoEntity::kStatusDone);
  }

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::pair<std::string, std::string>> received_;  // write name, its file's bytes
  std::set<std::string> held_;
  std::set<std::string> refused_;
  std::shared_ptr<Held> heldRunner_;
  std::map<std::string, std::string> files_;  // file id -> bytes
  std::set<std::string> uploads_;             // "up-<write>" of the uploads that arrived
  std::string record_;  // the record of the case: each case writes its own task
};

TEST_F(OutboxKeyedWritesTest, ASecondWriteOfARecordGoesOnceAfterTheFirstWhereverTheFirstIsHeld) {
  const Kind kinds[] = {Kind::Json, Kind::FileBody, Kind::UploadThenPost, Kind::Download, Kind::GroupEdit};
  const Point points[] = {Point::Ready, Point::Taken, Point::InFlight, Point::Answered, Point::OutcomeBeingWritten,
                          Point::Done};
  int n = 0;
  for (Kind kind : kinds) {
    for (Point point : points) {
      // A download's answer and its outcome are one step of its end: no point between them.
      if (kind == Kind::Download && point == Point::Answered) continue;
      record_ = base::format("record-%d", ++n);
      SCOPED_TRACE(base::format("%@ writer, second write queued at %@", kindName(kind), pointName(point)));
      runCase(kind, point);
      // A case that failed half-way lets go of whatever it still holds.
      if (heldRunner_) letGo(heldRunner_);
      release("w1");
      release("up-w1");
      release("w2");
      runner_->setStageHookForTesting(nullptr);
      stopApp();
    }
  }
}

// Each kind of writer whose first write failed: no answer (1003; a download's HTTP error) or
// refused (1004; a download's refusal is always 1003).
struct FailedCase {
  Kind kind;
  int failedAs;
};
constexpr FailedCase kFailedCases[] = {
    {Kind::Json, TaskEntity::kStatusRetry},           {Kind::Json, TaskEntity::kStatusFailed},
    {Kind::FileBody, TaskEntity::kStatusRetry},       {Kind::FileBody, TaskEntity::kStatusFailed},
    {Kind::UploadThenPost, TaskEntity::kStatusRetry}, {Kind::UploadThenPost, TaskEntity::kStatusFailed},
    {Kind::Download, TaskEntity::kStatusRetry},       {Kind::GroupEdit, TaskEntity::kStatusRetry},
    {Kind::GroupEdit, TaskEntity::kStatusFailed},
};

// A record's first write fails and waits for a resend, holding what the second one lacks (its
// body and files; a group edit's logo, which goes only in the edit it was picked for); then the
// second write is stored. The first goes again, with all it carried, before the second: nothing
// the student changed is dropped by a later change of the same record.
TEST_F(OutboxKeyedWritesTest, ANewerWriteOverAFailedOneSendsTheFailedOneFirstWithAllItCarried) {
  int n = 0;
  for (const FailedCase& c : kFailedCases) {
    record_ = base::format("failed-first-%d", ++n);
    SCOPED_TRACE(base::format("%@ writer, first write failed at %d", kindName(c.kind), c.failedAs));
    runFailedFirstCase(c.kind, c.failedAs);
    release("w1");
    stopApp();
  }
}

// The same, but the failed write fails again when the newer write's store sends it first (the
// server still down, still refusing): it waits for the next resend as it would alone, the newer
// write after it, never cancelled. A write that fails for the first time while a newer one
// waits is still cancelled and the newer one goes.
TEST_F(OutboxKeyedWritesTest, AFailedWriteSentAgainAheadOfANewerOneWaitsForItsResendWhenItFailsAgain) {
  int n = 0;
  for (const FailedCase& c : kFailedCases) {
    record_ = base::format("failed-again-%d", ++n);
    SCOPED_TRACE(base::format("%@ writer, first write failed twice at %d", kindName(c.kind), c.failedAs));
    runFailedAgainCase(c.kind, c.failedAs);
    release("w1");
    UpLoadResource::sharedInstance()->setRequestTimeout(0);
    stopApp();
  }
  record_ = "first-failure";
  SCOPED_TRACE("json writer, first write refused for the first time while the second waits");
  runFirstFailureUnderANewerCase();
  release("w1");
  stopApp();
}

}  // namespace
}  // namespace outbox_keyed_writes_test
