// The upload handlers end to end over loopback: a theater video with its pending row, its
// re-keying on success and the programme request; failure marking; the space cover and voice
// introduction as one multipart job each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/DAO/VideoDao.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/ResourceHandle/UploadStudentAudioHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/VideoUploadHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/WallPageHandler.h"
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

// Sees every broadcast and claims none.
class WatchScreen : public BaseViewController {
 public:
  bool handleMessage(int type, int result, Value) override {
    seen.push_back({type, result});
    return false;
  }
  bool saw(int type, int result = 0) const {
    for (const auto& s : seen)
      if (s.first == type && s.second == result) return true;
    return false;
  }
  std::vector<std::pair<int, int>> seen;
};

class UploadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = env_.appRoot() + "/certs";
    server_ = std::make_unique<DemoServer>(options);
    ASSERT_TRUE(server_->start());
    account_ = server_->accounts().front();
    base::Settings::set("api_base", Value(server_->apiBase()));
    base::Settings::set("extra_ca_file", Value(server_->caCertPath()));
    Global::resetForTesting();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
    root_ = base::make<TabrinRootController>();
    watch_ = base::make<WatchScreen>();
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(Value::dictionary({{"userID", account_.userId}, {"userMobile", account_.mobile}}));
    session->setStudent(Value::dictionary({{"user_id", account_.userId}, {"channelId", "ch1"}}));
    DataBaseManager::sharedInstance();
    auto engine = UpLoadResource::sharedInstance();
    engine->setLogin(account_.mobile);
    engine->setPassword(account_.password);
    runner_ = OutboxRunner::sharedInstance();
    videoFile_ = file("clip.mp4", "VIDEO-BYTES");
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

  std::string file(const std::string& name, const std::string& bytes) {
    std::string path = env_.appRoot() + "/" + name;
    EXPECT_TRUE(base::FileUtil::writeFile(path, bytes));
    return path;
  }
  void routeJson(const std::string& method, const std::string& path, const std::string& body) {
    server_->addRoute(DemoServer::Host::Api, method, path,
                      [body](const RecordedRequest&, const DemoServer::Params&) {
                        return DemoReply::json(body);
                      });
  }
  std::vector<RecordedRequest> requestsTo(const std::string& path) {
    std::vector<RecordedRequest> out;
    for (auto& r : server_->requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  Value videoRows() {
    return DataBaseManager::sharedInstance()->query("SELECT * FROM _video", Value(), 0, true);
  }
  Value jobsOf(const std::string& taskId) { return runner_->jobDao()->searchJobsOfTask(taskId); }
  // Waits until the writes are stored (the job rows report 51 last).
  void waitStored() { env_.runUntilIdle(); }

  std::shared_ptr<DMVideo> video(const std::string& startTime) {
    auto v = base::make<DMVideo>();
    v->video_id = "local-1";
    v->user_id = account_.userId;
    v->name = "片";
    v->descrip = "说明";
    v->time = startTime;
    v->local_path = videoFile_;
    return v;
  }
  std::string userPath() const { return "/" + account_.userId; }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  std::unique_ptr<DemoServer> server_;
  DemoServer::Account account_;
  std::shared_ptr<TabrinRootController> root_;
  std::shared_ptr<WatchScreen> watch_;
  std::shared_ptr<OutboxRunner> runner_;
  std::string videoFile_;
};

TEST_F(UploadsTest, VideoUploadKeepsAPendingRowThenTakesTheServerRecordAndIsScheduled) {
  routeJson("POST", "/{uid}/movie/video",
            R"({"status":"0","video":{"id":"v900","name":"片","user_id":")" + account_.userId +
                R"(","time":"1400000000000","checked":1}})");
  routeJson("POST", "/{uid}/movie/schedule/{channel}", R"({"status":"0"})");

  base::make<VideoUploadHandler>()->handleCommonResource(Value(video("1400000600000")),
                                                         VideoUploadHandler::kMessage);
  waitStored();
  Value rows = videoRows();
  ASSERT_EQ(rows.count(), 1u);
  EXPECT_EQ(rows[0]["_video_id"], Value("local-1"));
  EXPECT_EQ(rows[0]["_video_status"], Value("1"));
  Value task = runner_->taskDao()->searchTaskById("local-1");
  EXPECT_EQ(task["_task_table_name"], Value("_video"));
  Value jobs = jobsOf("local-1");
  ASSERT_EQ(jobs.count(), 1u) << "one job, no attachment scan";
  EXPECT_EQ(jobs[0]["_job_status"].intValue(), 1500);
  EXPECT_EQ(jobs[0]["_job_file_path"], Value(videoFile_));
  EXPECT_EQ(jobs[0]["_job_header"], Value("multipart/form-data"));
  EXPECT_EQ(jobs[0]["_job_command"], Value("POST"));
  Value body = base::Json::parse(jobs[0]["_job_json"].stringValue());
  EXPECT_EQ(body["file"], Value("[%fd]"));
  EXPECT_EQ(body["json"]["description"], Value("说明"));

  runner_->startForUser(account_.userId);
  ASSERT_TRUE(env_.runUntil([&] { return watch_->saw(VideoUploadHandler::kStoredMessage) &&
                                         watch_->saw(VideoUploadHandler::kScheduledMessage); },
                            20.0));
  env_.runUntilIdle();

  auto uploads = requestsTo(userPath() + "/movie/video");
  ASSERT_EQ(uploads.size(), 1u);
  ASSERT_TRUE(uploads[0].part("file"));
  EXPECT_EQ(uploads[0].part("file")->content, "VIDEO-BYTES");
  rows = videoRows();
  ASSERT_EQ(rows.count(), 1u);
  EXPECT_EQ(rows[0]["_video_id"], Value("v900")) << "re-keyed to the server's id";
  EXPECT_EQ(rows[0]["_video_status"], Value("1"));

  auto schedules = requestsTo(userPath() + "/movie/schedule/ch1");
  ASSERT_EQ(schedules.size(), 1u);
  EXPECT_EQ(schedules[0].method, "POST");
  EXPECT_EQ(schedules[0].queryValue("video_id"), "v900");
  EXPECT_EQ(schedules[0].queryValue("start_time"), "1400000600000");
}

TEST_F(UploadsTest, VideoWithoutStartTimeIsNotScheduledAndAFailureMarksItsRow) {
  int answers = 0;
  server_->addRoute(DemoServer::Host::Api, "POST", "/{uid}/movie/video",
                    [&answers](const RecordedRequest&, const DemoServer::Params&) {
                      return ++answers == 1 ? DemoReply::json(R"({"status":"0","video":{"id":"v1"}})")
                                            : DemoReply::json(R"({"status":"5","msg":"no"})");
                    });
  runner_->startForUser(account_.userId);
  base::make<VideoUploadHandler>()->handleCommonResource(Value(video("")), VideoUploadHandler::kMessage);
  ASSERT_TRUE(env_.runUntil([&] { return watch_->saw(VideoUploadHandler::kStoredMessage); }, 20.0));
  env_.runUntilIdle();
  EXPECT_TRUE(requestsTo(userPath() + "/movie/schedule/ch1").empty());

  auto second = video("1400000600000");
  second->video_id = "local-2";
  base::make<VideoUploadHandler>()->handleCommonResource(Value(second), VideoUploadHandler::kMessage);
  ASSERT_TRUE(env_.runUntil([&] {
    Value r = DataBaseManager::sharedInstance()->query(
        "SELECT _video_status FROM _video WHERE _video_id = 'local-2'", Value(), 0, true);
    return r.count() == 1 && r[0]["_video_status"].intValue() == 201;
  }, 20.0)) << "the pending row is raised by 200";
  EXPECT_TRUE(requestsTo(userPath() + "/movie/schedule/ch1").empty());

  // A result without its task row changes nothing.
  const std::size_t before = videoRows().count();
  base::make<VideoUploadHandler>()->sentTaskSuccessed(
      base::Json::parse(R"({"video":{"id":"zzz"}})"), VideoUploadHandler::kMessage);
  env_.runUntilIdle();
  EXPECT_EQ(videoRows().count(), before);
}

TEST_F(UploadsTest, CoverAndVoiceUploadAsOneMultipartPutEach) {
  routeJson("PUT", "/{uid}/campus/student/cover", R"({"status":"0"})");
  routeJson("PUT", "/{uid}/campus/student/audio", R"({"status":"0"})");
  struct Case {
    std::shared_ptr<ResourceHandler> handler;
    int type;
    std::string path;
    std::string bytes;
  };
  const Case cases[] = {
      {base::make<WallPageHandler>(), WallPageHandler::kMessage, "/campus/student/cover", "JPEG"},
      {base::make<UploadStudentAudioHandler>(), UploadStudentAudioHandler::kMessage,
       "/campus/student/audio", "AMR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string local = file("upload" + c.bytes, c.bytes);
    c.handler->handleCommonResource(Value(local), c.type);
    waitStored();
    Value tasks = DataBaseManager::sharedInstance()->query(
        "SELECT * FROM _task WHERE _task_type = :t", Value::dictionary({{"t", std::to_string(c.type)}}),
        0, true);
    ASSERT_EQ(tasks.count(), 1u);
    EXPECT_EQ(tasks[0]["_task_table_name"], Value("_student"));
    Value jobs = jobsOf(tasks[0]["_task_id"].stringValue());
    ASSERT_EQ(jobs.count(), 1u);
    EXPECT_EQ(jobs[0]["_job_file_path"], Value(local));
    EXPECT_EQ(jobs[0]["_job_status"].intValue(), 1500);
    EXPECT_EQ(base::Json::parse(jobs[0]["_job_json"].stringValue()),
              Value::dictionary({{"file", "[%fd]"}, {"json", ""}}));
  }
  runner_->startForUser(account_.userId);
  ASSERT_TRUE(env_.runUntil([&] { return watch_->saw(WallPageHandler::kMessage) &&
                                         watch_->saw(UploadStudentAudioHandler::kMessage); }, 20.0));
  for (const auto& c : cases) {
    auto sent = requestsTo(userPath() + c.path);
    ASSERT_EQ(sent.size(), 1u) << c.path;
    EXPECT_EQ(sent[0].method, "PUT");
    ASSERT_TRUE(sent[0].part("file"));
    EXPECT_EQ(sent[0].part("file")->content, c.bytes);
  }
  EXPECT_EQ(videoRows().count(), 0u) << "no pending row";
}

}  // namespace
