// The upload handlers end to end over loopback: a theater video with its pending row, its
// re-keying on success and the programme request; failure marking; the space cover and voice
// introduction as one multipart job each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/VideoDao.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinData/MessageHandle/ResourceHandle/UploadStudentAudioHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/VideoUploadHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/WallPageHandler.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "tests/Core/OutboxTestSupport.h"

namespace uploads_test {
namespace {

using base::Value;
using outboxtest::DemoReply;
using outboxtest::DemoServer;
using outboxtest::RecordedRequest;

// Follows uploads from a handler call through the stored rows to the server and back.
// handleCommonResource queues a task with one job, and for a video also a pending _video row; the
// outbox sends the job as a multipart request, and watch_ records the messages that report the
// outcome. Two tests read the queued rows before they call startOutboxNow, while the failure test
// starts the outbox first. Success moves the video row to the server's id and may lead to a
// programme request, failure raises the row's status.
class UploadsTest : public outboxtest::OutboxTest {
 protected:
  // The outbox runner is started by each test, once it has looked at the queued rows.
  void SetUp() override {
    // A fatal failure in the base SetUp would just return from that function; the macro makes this
    // one stop as well instead of going on with a half-built fixture.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    // The channel "ch1" shows up again in the path of the programme request.
    student_ = Value::dictionary({{"user_id", account_.userId}, {"channelId", "ch1"}});
    startApp(/*startOutbox=*/false);
    videoFile_ = writeFile("clip.mp4", "VIDEO-BYTES");
  }

  Value videoRows() {
    return DataBaseManager::sharedInstance()->query("SELECT * FROM _video", Value(), 0, true);
  }
  Value jobsOf(const std::string& taskId) { return runner_->jobDao()->searchJobsOfTask(taskId); }
  // Waits until the writes are stored (the job rows report 51 last).
  void waitStored() { env_.runUntilIdle(); }

  // Builds a video as a screen would hand it over. An empty startTime stands for a video that is
  // not to be put on the programme.
  std::shared_ptr<DMVideo> video(const std::string& startTime) {
    auto v = base::make<DMVideo>();
    // The id is fixed, and it becomes the key of both the _video row and the task. A test that
    // uploads a second video has to change it first.
    v->video_id = "local-1";
    v->user_id = account_.userId;
    v->name = "片";
    v->descrip = "说明";
    v->time = startTime;
    v->local_path = videoFile_;
    return v;
  }

  std::string videoFile_;
};

TEST_F(UploadsTest, VideoUploadKeepsAPendingRowThenTakesTheServerRecordAndIsScheduled) {
  // The reply's time differs on purpose from the video's own start time, 1400000600000. The check
  // of start_time at the end thus shows that the programme request uses the local value and not
  // the server's.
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
  // Read while the outbox is still stopped; once it runs, the job's status can change under the
  // test.
  EXPECT_EQ(jobs[0]["_job_status"].intValue(), 1500);
  EXPECT_EQ(jobs[0]["_job_file_path"], Value(videoFile_));
  EXPECT_EQ(jobs[0]["_job_header"], Value("multipart/form-data"));
  EXPECT_EQ(jobs[0]["_job_command"], Value("POST"));
  Value body = base::Json::parse(jobs[0]["_job_json"].stringValue());
  // The stored JSON holds a marker in place of the file, and the job row holds the path. The bytes
  // are put in when the request is sent, so the file has to stay in place until then.
  EXPECT_EQ(body["file"], Value("[%fd]"));
  EXPECT_EQ(body["json"]["description"], Value("说明"));

  startOutboxNow();
  // Waits for both messages, since the programme request can be sent only after the upload's reply
  // has brought the server's id.
  ASSERT_TRUE(env_.runUntil([&] { return watch_->saw(VideoUploadHandler::kStoredMessage) &&
                                         watch_->saw(VideoUploadHandler::kScheduledMessage); },
                            20.0));
  env_.runUntilIdle();

  auto uploads = requestsTo(userPath() + "/movie/video");
  ASSERT_EQ(uploads.size(), 1u);
  ASSERT_TRUE(uploads[0].part("file"));
  EXPECT_EQ(uploads[0].part("file")->content, "VIDEO-BYTES");
  rows = videoRows();
  // Still one row: the pending one took the new id, and no second row was added beside it.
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
  // The first upload succeeds and later ones are answered with status 5, so one route serves both
  // halves of the test.
  int answers = 0;
  route("POST", "/{uid}/movie/video", [&answers](const RecordedRequest&, const DemoServer::Params&) {
    return ++answers == 1 ? DemoReply::json(R"({"status":"0","video":{"id":"v1"}})")
                          : DemoReply::json(R"({"status":"5","msg":"no"})");
  });
  startOutboxNow();
  base::make<VideoUploadHandler>()->handleCommonResource(Value(video("")), VideoUploadHandler::kMessage);
  ASSERT_TRUE(waitUntil([&] { return watch_->saw(VideoUploadHandler::kStoredMessage); }));
  env_.runUntilIdle();
  // The upload itself went through; the empty start time alone keeps the programme request from
  // being sent.
  EXPECT_TRUE(requestsTo(userPath() + "/movie/schedule/ch1").empty());

  auto second = video("1400000600000");
  // A new id keeps this row apart from the first video's.
  second->video_id = "local-2";
  base::make<VideoUploadHandler>()->handleCommonResource(Value(second), VideoUploadHandler::kMessage);
  ASSERT_TRUE(env_.runUntil([&] {
    Value r = DataBaseManager::sharedInstance()->query(
        "SELECT _video_status FROM _video WHERE _video_id = 'local-2'", Value(), 0, true);
    // The pending status 1 becomes 201, so the former status can still be read from the failed
    // one. The test polls the row itself because it is the row that a failure has to change.
    return r.count() == 1 && r[0]["_video_status"].intValue() == 201;
  }, 20.0)) << "the pending row is raised by 200";
  EXPECT_TRUE(requestsTo(userPath() + "/movie/schedule/ch1").empty());

  // A result without its task row changes nothing.
  const std::size_t before = videoRows().count();
  // Calls the success path directly with a reply that belongs to no queued task. Without the task
  // there is no local row to re-key, and the server's record must not be inserted as a new one.
  base::make<VideoUploadHandler>()->sentTaskSuccessed(
      base::Json::parse(R"({"video":{"id":"zzz"}})"), VideoUploadHandler::kMessage);
  env_.runUntilIdle();
  EXPECT_EQ(videoRows().count(), before);
}

TEST_F(UploadsTest, CoverAndVoiceUploadAsOneMultipartPutEach) {
  routeJson("PUT", "/{uid}/campus/student/cover", R"({"status":"0"})");
  routeJson("PUT", "/{uid}/campus/student/audio", R"({"status":"0"})");
  struct Case {
    // The table owns the handlers, so they live until the end of the test, past the sending of
    // their jobs.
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
    // The content is part of the name, giving uploadJPEG and uploadAMR; with one common name the
    // second file would replace the first before it was sent.
    const std::string local = writeFile("upload" + c.bytes, c.bytes);
    c.handler->handleCommonResource(Value(local), c.type);
    waitStored();
    // These handlers choose the task id themselves, so the task is found by its type, and the id
    // read from it leads to the job.
    Value tasks = DataBaseManager::sharedInstance()->query(
        "SELECT * FROM _task WHERE _task_type = :t", Value::dictionary({{"t", std::to_string(c.type)}}),
        0, true);
    ASSERT_EQ(tasks.count(), 1u);
    EXPECT_EQ(tasks[0]["_task_table_name"], Value("_student"));
    Value jobs = jobsOf(tasks[0]["_task_id"].stringValue());
    ASSERT_EQ(jobs.count(), 1u);
    EXPECT_EQ(jobs[0]["_job_file_path"], Value(local));
    EXPECT_EQ(jobs[0]["_job_status"].intValue(), 1500);
    // Compares the whole object, so an extra key would fail too. There is nothing to say about the
    // file, hence the empty "json" field.
    EXPECT_EQ(base::Json::parse(jobs[0]["_job_json"].stringValue()),
              Value::dictionary({{"file", "[%fd]"}, {"json", ""}}));
  }
  startOutboxNow();
  // Both uploads are queued before the outbox starts, and the requests are looked at after both
  // have reported back.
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
}  // namespace uploads_test
