// The contest's outbox writers: the enrolment and the contestants' photo, video, song and
// fan-message uploads. What each queues (URL, jobs, pending row, tags), what their outcomes do
// to the contest table, and two roads through the outbox to a loopback server: tagged slots
// filled by tag when the uploads end out of body order, and an upload without a file id failing
// its task with nothing posted.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/Url.h"
#include "TabrinCampusDatabase/DAO/SingerActivityDao.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/ResourceHandle/ContestUploadHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/EnrollSingerHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/SendActivityLeaveHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/SendActivityMusicHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/SendActivityPhotoHandler.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"
#include "tests/Core/OutboxTestSupport.h"

namespace contest_uploads_test {
namespace {

using base::Value;
using outboxtest::DemoReply;
using outboxtest::DemoServer;
using outboxtest::RecordedRequest;
using File = DMSingerEnrollInfo::File;

// ---- tagged file slots (no database) ----

struct SlotCase {
  const char* name;
  const char* body;
  // Empty for an upload that carries no tag.
  const char* tag;
  const char* expected;  // nullptr: nothing filled
};

// A slot is open while its "item" is "[%s]". In the first case "v#0" passes over the open slot
// "m#0", writes 55 into b and takes b's slot_tag away; a keeps both its placeholder and its tag.
TEST(ContestFileSlots, ATaggedUploadFillsOnlyTheSlotOfItsTag) {
  const SlotCase cases[] = {
      {"tag picks its slot, not the first",
       R"({"a":{"type":7,"item":"[%s]","slot_tag":"m#0"},"b":{"type":7,"item":"[%s]","slot_tag":"v#0"}})", "v#0",
       R"({"a":{"type":7,"item":"[%s]","slot_tag":"m#0"},"b":{"type":7,"item":"55"}})"},
      {"unknown tag fills nothing", R"({"a":{"type":7,"item":"[%s]","slot_tag":"m#0"}})", "x#1", nullptr},
      {"an untagged upload passes tagged slots",
       R"({"c":[{"type":7,"item":"[%s]","slot_tag":"m#0"},{"type":7,"item":"[%s]"}]})", "",
       R"({"c":[{"type":7,"item":"[%s]","slot_tag":"m#0"},{"type":7,"item":"55"}]})"},
      {"an untagged upload with only tagged slots fills nothing",
       R"({"c":[{"type":7,"item":"[%s]","slot_tag":"m#0"}]})", "", nullptr},
      {"a filled slot is no longer open", R"({"c":[{"type":7,"item":"44","slot_tag":"m#0"}]})", "m#0", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No value means that no slot fitted, which a caller can tell from a body that was filled.
    auto filled = JobDAO::fillFileSlot(c.body, "55", c.tag);
    if (!c.expected) {
      EXPECT_FALSE(filled.has_value());
      continue;
    }
    ASSERT_TRUE(filled.has_value());
    // Compared as parsed JSON, so the spacing of the written text does not matter.
    EXPECT_EQ(base::Json::parse(*filled), base::Json::parse(c.expected));
  }
  EXPECT_TRUE(JobDAO::hasOpenTaggedSlot(R"({"c":[{"type":7,"item":"[%s]","slot_tag":"m#0"}]})"));
  // A tag elsewhere in the body does not count; it has to sit on the open slot itself.
  EXPECT_FALSE(JobDAO::hasOpenTaggedSlot(R"({"c":[{"type":7,"item":"[%s]"}],"slot_tag":"text"})"));
  // An upload job keeps its tag at the top level of its own JSON. Text that is no JSON gives an
  // empty tag, even if the word slot_tag occurs in it.
  EXPECT_EQ(JobDAO::slotTagOfJob(R"({"json":{},"file":"[%fd]","slot_tag":"m#2"})"), "m#2");
  EXPECT_EQ(JobDAO::slotTagOfJob("not json slot_tag"), "");
}

// ---- the writers, with the outbox stopped ----

class ContestUploadsTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base's SetUp only returns from that function; this wrapper stops here
    // too instead of going on with a half-built fixture.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    auto contest = TabrinExtension::named("SingerCompetitionExtension");
    ASSERT_TRUE(contest);
    extensions_ = {contest};
  }

  // A post of the current user carrying `files`.
  std::shared_ptr<DMSpace> post(int messageType, const std::vector<File>& files) {
    return DMSingerEnrollInfo::generatePersonalSpaceWithFiles(files, messageType);
  }
  // The empty first field, the server's file id, is what makes the file new: such a file is
  // uploaded, while one with an id is put into the body as it stands.
  File newFile(const std::string& name, int type, const std::string& bytes = "bytes") {
    return File{"", writeFile(name, bytes), name, type, 11.0};
  }

  Value jobsOf(const std::string& taskId) { return runner_->jobDao()->searchJobsOfTask(taskId); }
  Value taskOf(const std::string& taskId) { return runner_->taskDao()->searchTaskById(taskId); }
  Value contestRows() {
    return rows("SELECT * FROM _singer_activity_space ORDER BY _singer_activity_space_message");
  }
  std::vector<int> statuses(const Value& jobs) {
    std::vector<int> out;
    for (const auto& j : jobs.arrayRef()->items()) out.push_back(j["_job_status"].intValue());
    return out;
  }
  // Relies on the body's job being the last of the task, after its uploads. The list must not be
  // empty, so tests check the count before calling this.
  Value mainBody(const Value& jobs) {
    return base::Json::parse(jobs[jobs.count() - 1]["_job_json"].stringValue());
  }
  std::string tagOfJob(const Value& job) { return JobDAO::slotTagOfJob(job["_job_json"].stringValue()); }
  // Waits for the queued rows (task and jobs are one write on the database queue).
  void waitStored() { env_.runUntilIdle(); }

  // The declaration holds &, = and #, which must reach the JSON body unchanged. The duration,
  // act_id and activityType are set so that a test can see them stay out of the body.
  std::shared_ptr<DMSingerEnrollInfo> record(int activityType) {
    auto r = base::make<DMSingerEnrollInfo>();
    r->mobile = "13800000000";
    r->declaration = "a&b=c #1";
    r->music_name = "Song";
    r->music_duration = 11.0;
    r->act_id = "act9";
    r->activityType = activityType;
    return r;
  }
};

TEST_F(ContestUploadsTest, TheEnrolmentPostsByActivityTypeAndKeepsLocalFieldsOutOfTheBody) {
  startApp(/*startOutbox=*/false);
  // Only 207 posts to the plain path; 208 and an unset type of 0 both go to /other.
  const std::pair<int, const char*> cases[] = {
      {207, "/telecom/act9/user/enroll"}, {208, "/telecom/act9/user/enroll/other"}, {0, "/telecom/act9/user/enroll/other"}};
  for (const auto& [type, path] : cases) {
    SCOPED_TRACE(type);
    auto r = record(type);
    // The message carries the record object itself, and the handler writes the new task's id back
    // into it.
    Global::sendMessage(kTaskMsgContestEnrol, Value(r));
    waitStored();
    ASSERT_FALSE(r->outboxTaskId.empty()) << "the sender learns its task";
    Value jobs = jobsOf(r->outboxTaskId);
    ASSERT_EQ(jobs.count(), 1u) << "no files: the body alone";
    EXPECT_EQ(jobs[0]["_job_url"].stringValue(), server_->apiBase() + userPath(path));
    // Equality of the whole body, so one extra key such as act_id would fail here.
    EXPECT_EQ(mainBody(jobs), Value::dictionary({{"mobile", "13800000000"},
                                                 {"declaration", "a&b=c #1"},
                                                 {"music_name", "Song"}}));
    // An empty table name means that the task has no pending row to replace or mark when it ends.
    EXPECT_EQ(taskOf(r->outboxTaskId)["_task_table_name"].stringValue(), "");
  }
  EXPECT_EQ(contestRows().count(), 0u) << "an enrolment writes no contest row";
}

TEST_F(ContestUploadsTest, TheEnrolmentUploadsNewFilesInBodyOrderAndTagsTheirSlots) {
  startApp(/*startOutbox=*/false);
  auto r = record(207);
  // Set in a different order from the body's, where the song comes before the photo; the uploads
  // must follow the body.
  r->photoSpace = post(200, {newFile("p.jpg", 3)});
  r->musicSpace = post(201, {newFile("s.m4a", 4)});
  r->videoSpace = post(205, {File{"file-77", "/srv/v.mp4", "v", 5, 3}});  // already on the server
  Global::sendMessage(kTaskMsgContestEnrol, Value(r));
  waitStored();

  Value jobs = jobsOf(r->outboxTaskId);
  // Two new files and the body. The video already has a file id and gets no upload job.
  ASSERT_EQ(jobs.count(), 3u);
  // The jobs count down from 1500 in the order they are to run, so the body, which needs the file
  // ids of the others, has the lowest number.
  EXPECT_EQ(statuses(jobs), (std::vector<int>{1500, 1499, 1498}));
  EXPECT_EQ(jobs[0]["_job_file_path"].stringValue(), env_.appRoot() + "/s.m4a") << "the song comes first in the body";
  EXPECT_EQ(jobs[1]["_job_file_path"].stringValue(), env_.appRoot() + "/p.jpg");
  EXPECT_EQ(jobs[0]["_job_header"].stringValue(), "multipart/form-data");
  EXPECT_EQ(jobs[0]["_job_url"].stringValue(), server_->apiBase() + userPath("/file"));
  EXPECT_EQ(jobs[2]["_job_isMainJob"].intValue(), 1);

  Value body = mainBody(jobs);
  std::vector<std::string> keys;
  for (const auto& [key, value] : body.dictionaryRef()->entries()) keys.push_back(key);
  // Checks the order of the keys as well as their names; the order of the upload jobs follows from
  // it.
  EXPECT_EQ(keys, (std::vector<std::string>{"mobile", "declaration", "music", "photo", "video", "music_name"}));
  const Value musicSlot = body["music"]["content"]["content"][0];
  const Value photoSlot = body["photo"]["content"]["content"][0];
  EXPECT_EQ(musicSlot["item"].stringValue(), "[%s]");
  // The link between upload and slot: the job and the placeholder it is to fill carry the same
  // tag, and the two uploads carry different ones.
  EXPECT_EQ(musicSlot["slot_tag"].stringValue(), tagOfJob(jobs[0]));
  EXPECT_EQ(photoSlot["slot_tag"].stringValue(), tagOfJob(jobs[1]));
  EXPECT_NE(tagOfJob(jobs[0]), tagOfJob(jobs[1]));
  EXPECT_EQ(body["video"]["content"]["content"][0]["item"].stringValue(), "file-77") << "not uploaded again";
  EXPECT_FALSE(body["video"]["content"]["content"][0]["slot_tag"].isPresent());
}

struct WorkCase {
  const char* name;
  int type;
  int messageType;
  const char* owner;  // "" for the current user
  std::vector<std::pair<std::string, int>> files;  // name, item type
  const char* path;
  const char* songName;  // the "music_name" query value, nullptr for none
  // The pending row's save sends this message. A song has no row, so nothing is expected then.
  int announces;         // the pending row's completion, 0 for no row
};

TEST_F(ContestUploadsTest, EachWorkUploadKeysItsTaskByThePostAndPostsToItsPath) {
  startApp(/*startOutbox=*/false);
  const WorkCase cases[] = {
      {"singer photo", kTaskMsgUploadContestPhoto, 200, "", {{"a.jpg", 3}}, "/telecom/act1/user/music", nullptr,
       kTaskMsgContestPhotosStored},
      {"sister video work", kTaskMsgUploadContestSisterWork, 212, "", {{"b.mp4", 5}}, "/telecom/act1/user/music",
       nullptr, kTaskMsgContestSisterWorksStored},
      {"song: the last music or voice file names it", kTaskMsgUploadContestSong, 201, "",
       {{"A", 4}, {"c.jpg", 3}, {"B", 6}}, "/telecom/act1/user/music", "B", 0},
      {"song without a music file", kTaskMsgUploadContestSong, 201, "", {{"d.jpg", 3}}, "/telecom/act1/user/music",
       "新歌", 0},
      {"fan message to contestant 77", kTaskMsgContestantMessage207, 202, "77", {}, "/telecom/act1/user/77/personal",
       nullptr, kTaskMsgContestFanMessagesStored},
      {"sister fan message", kTaskMsgContestantMessage, 204, "78", {}, "/telecom/act1/user/78/personal", nullptr,
       kTaskMsgContestSisterFanMessagesStored},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<File> files;
    for (const auto& [name, type] : c.files) files.push_back(newFile(name, type));
    auto p = post(c.messageType, files);
    if (*c.owner) p->owner = c.owner;
    // The watcher gathers messages over the whole test, so the search below starts at this case's
    // first one.
    const std::size_t seenBefore = watch_->seen.size();
    // The post and the contest's id travel as a pair; the id ends up in the path as "act1".
    Global::sendMessage(c.type, Value::array({Value(p), Value("act1")}));
    waitStored();

    Value task = taskOf(p->messageId);
    ASSERT_TRUE(task.isPresent()) << "the task is keyed by the post's message id";
    EXPECT_EQ(task["_task_table_name"].stringValue(), "_singer_activity_space");
    Value jobs = jobsOf(p->messageId);
    ASSERT_EQ(jobs.count(), files.size() + 1);
    std::vector<int> expected;
    // Three files give 1500, 1499, 1498 and, for the body, 1497.
    for (std::size_t i = 0; i <= files.size(); ++i) expected.push_back(1500 - static_cast<int>(i));
    EXPECT_EQ(statuses(jobs), expected);
    const std::string url = jobs[jobs.count() - 1]["_job_url"].stringValue();
    const std::string base = server_->apiBase() + userPath(c.path);
    // Without a query find() gives npos and substr() keeps the whole URL, so both kinds of case
    // share this check.
    EXPECT_EQ(url.substr(0, url.find('?')), base);
    const std::size_t query = url.find("?music_name=");
    if (c.songName) {
      ASSERT_NE(query, std::string::npos);
      // 12 is the length of "?music_name=". The name is percent-encoded in the URL; for the files
      // A, c.jpg and B it is B, the last one of type 4 or 6, and without such a file the default
      // 新歌.
      EXPECT_EQ(net::Url::percentDecode(url.substr(query + 12)).value_or(""), c.songName);
    } else {
      EXPECT_EQ(query, std::string::npos);
    }

    Value row = rows("_singer_activity_space", Value::dictionary({{"_singer_activity_space_message", p->messageId}}));
    if (c.announces) {
      ASSERT_EQ(row.count(), 1u);
      // 1 marks the row as still being sent; a failed upload turns it into 201.
      EXPECT_EQ(row[0]["_singer_activity_space_status"].intValue(), 1);
      EXPECT_EQ(row[0]["_singer_activity_space_message_type"].intValue(), c.messageType);
      bool announced = false;
      for (std::size_t i = seenBefore; i < watch_->seen.size(); ++i) announced |= watch_->seen[i].type == c.announces;
      EXPECT_TRUE(announced);
    } else {
      EXPECT_EQ(row.count(), 0u) << "a song keeps no pending row";
    }
  }
}

// The handler's outcome methods are called directly with a made-up result, so no upload has to run
// for a success or a failure.
TEST_F(ContestUploadsTest, OutcomesReplaceOrMarkThePendingRow) {
  startApp(/*startOutbox=*/false);
  struct OutcomeCase {
    const char* name;
    bool success;
    bool serverCopy;
    int stored;  // rows left under the pending id
    // The status 201 is the failure mark and has nothing to do with the message type 201 stored
    // below.
    int status;  // their status
    bool serverRow;
  };
  const OutcomeCase cases[] = {
      {"success with the server's post", true, true, 0, 0, true},
      {"success without a post", true, false, 0, 0, false},
      {"failure", false, false, 2, 201, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pending = base::format("local-%d", ++n);
    const std::string server = base::format("90%d", n);
    // The pending row and another kind under the same id: the outcome takes both.
    for (int kind : {200, 201}) {
      store("_singer_activity_space", Value::dictionary({{"_singer_activity_space_message", pending},
                                                         {"_singer_activity_space_message_type", kind},
                                                         {"_singer_activity_space_owner", account_.userId},
                                                         {"_singer_activity_space_status", 1}}));
    }
    // The task inside the result tells the handler which rows to touch: its id is the rows'
    // message id.
    Value result = Value::dictionary({{"key_task", Value::dictionary({{"_task_id", pending},
                                                                     {"_task_table_name", "_singer_activity_space"}})}});
    if (c.serverCopy) {
      // The server's post has an id of its own, so it is saved as a new row and the pending ones
      // are removed. Without a post they are removed all the same.
      result.set("spacemessage", Value::dictionary({{"message", server},
                                                    {"message_type", 200},
                                                    {"owner", account_.userId},
                                                    {"content", Value::dictionary({{"publisher", account_.userId},
                                                                                   {"time", "1400000000000"}})}}));
    }
    // Counted beforehand, since the earlier cases have sent the same message; each outcome must
    // add at least one.
    const int before = watch_->count(kTaskMsgContestPhotosStored);
    auto handler = base::make<SendActivityPhotoHandler>();
    if (c.success) {
      handler->sentTaskSuccessed(result, kTaskMsgUploadContestPhoto);
    } else {
      handler->sentTaskFailedwithData(result, kTaskMsgUploadContestPhoto);
    }
    ASSERT_TRUE(waitFor(kTaskMsgContestPhotosStored, before + 1)) << "the lists hear of it";
    env_.runUntilIdle();
    Value left = rows("_singer_activity_space", Value::dictionary({{"_singer_activity_space_message", pending}}));
    ASSERT_EQ(static_cast<int>(left.count()), c.stored);
    for (const auto& row : left.arrayRef()->items()) EXPECT_EQ(row["_singer_activity_space_status"].intValue(), c.status);
    Value saved = rows("_singer_activity_space", Value::dictionary({{"_singer_activity_space_message", server}}));
    EXPECT_EQ(saved.count(), c.serverRow ? 1u : 0u);
  }
}

TEST_F(ContestUploadsTest, AnEnrolmentCancelledBeforeItStartsSendsNothing) {
  // Would answer a proper file id, so an upload that slipped through would be counted and could go
  // on to its post.
  route("POST", "/{uid}/file", [this](const RecordedRequest&, const DemoServer::Params&) {
    ++uploads_;
    return DemoReply::json(R"({"status":"0","syncfiles":{"syncFiles":[{"file_id":"9001","type":3}]}})");
  });
  routeReply("POST", "/{uid}/telecom/{a}/user/enroll");
  reply_ = R"({"status":"0"})";
  startApp(/*startOutbox=*/false);
  auto r = record(207);
  r->photoSpace = post(200, {newFile("p.jpg", 3)});
  Global::sendMessage(kTaskMsgContestEnrol, Value(r));
  waitStored();
  // Cancelled while the outbox is still stopped, so no job can have started. The task ends as 1004
  // and both its jobs, the upload and the body, as 1503.
  runner_->cancelUploadJob(r->outboxTaskId);
  ASSERT_TRUE(waitUntil([&] { return taskOf(r->outboxTaskId)["_task_status"].stringValue() == "1004"; }));
  EXPECT_EQ(statuses(jobsOf(r->outboxTaskId)), (std::vector<int>{1503, 1503}));

  // A later enrolment goes out; the cancelled one never does.
  auto next = record(207);
  startOutboxNow();
  Global::sendMessage(kTaskMsgContestEnrol, Value(next));
  ASSERT_TRUE(waitUntil([&] { return posted_.size() >= 1; }));
  // Gives a late post of the cancelled task time to arrive before the posts are counted.
  env_.runUntilIdle();
  EXPECT_EQ(posted_.size(), 1u);
  EXPECT_EQ(uploads_, 0);
}

// ---- roads through the outbox ----

TEST_F(ContestUploadsTest, UploadsEndingOutOfBodyOrderStillFillTheirOwnSlots) {
  // Each upload's file id names its bytes, so a misplaced id shows.
  const std::map<std::string, std::string> idOf = {{"SONG", "7001"}, {"PHOTO", "7002"}, {"VIDEO", "7003"}};
  std::vector<std::string> order;
  route("POST", "/{uid}/file", [&](const RecordedRequest& r, const DemoServer::Params&) {
    const auto* part = r.part("file");
    const std::string bytes = part ? part->content : "";
    order.push_back(bytes);
    const auto it = idOf.find(bytes);
    // Bytes that are not in the map get the id 0, which none of the checks below accept.
    return DemoReply::json(base::format(R"({"status":"0","syncfiles":{"syncFiles":[{"file_id":"%@","type":3}]}})",
                                        it == idOf.end() ? "0" : it->second));
  });
  routeReply("POST", "/{uid}/telecom/{a}/user/enroll");
  reply_ = R"({"status":"0"})";
  startApp(/*startOutbox=*/false);

  auto r = record(207);
  r->musicSpace = post(201, {newFile("s.m4a", 4, "SONG")});
  r->photoSpace = post(200, {newFile("p.jpg", 3, "PHOTO")});
  r->videoSpace = post(205, {newFile("v.mp4", 5, "VIDEO")});
  Global::sendMessage(kTaskMsgContestEnrol, Value(r));
  waitStored();
  // The uploads run in reverse body order: the video first, the song last.
  Value jobs = jobsOf(r->outboxTaskId);
  ASSERT_EQ(jobs.count(), 4u);
  // Turns the countdown round: the song gets 1498, the photo 1499 and the video 1500, which runs
  // first. The body's job keeps its 1497 and still comes last.
  for (std::size_t i = 0; i < 3; ++i) {
    BaseDAO("_job").update("UPDATE _job SET _job_status = :s WHERE _job_id = :id",
                           Value::dictionary({{"s", 1498 + static_cast<int>(i)}, {"id", jobs[i]["_job_id"]}}), 0, false);
  }
  // The new numbers must be stored before the outbox starts, or it could pick the song first.
  env_.runUntilIdle();
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return posted_.size() >= 1; }));

  // Proves that the uploads really ran in reverse; without this the checks of the slots could pass
  // on filling by position alone.
  EXPECT_EQ(order, (std::vector<std::string>{"VIDEO", "PHOTO", "SONG"}));
  Value sent = base::Json::parse(posted_[0].body);
  EXPECT_EQ(sent["music"]["content"]["content"][0]["item"].stringValue(), "7001");
  EXPECT_EQ(sent["photo"]["content"]["content"][0]["item"].stringValue(), "7002");
  EXPECT_EQ(sent["video"]["content"]["content"][0]["item"].stringValue(), "7003");
  EXPECT_EQ(posted_[0].body.find("slot_tag"), std::string::npos) << "the tags never reach the server";
  EXPECT_EQ(posted_[0].body.find("[%s]"), std::string::npos);
}

TEST_F(ContestUploadsTest, AnUploadWithoutAFileIdFailsTheTaskAndMarksThePendingRow) {
  route("POST", "/{uid}/file", [this](const RecordedRequest&, const DemoServer::Params&) {
    ++uploads_;
    // Reports success but gives only a uri, so there is nothing to put into the slot.
    return DemoReply::json(R"({"status":"0","syncfiles":{"syncFiles":[{"uri":"/f/1","type":3}]}})");
  });
  routeReply("POST", "/{uid}/telecom/{a}/user/music");
  reply_ = R"({"status":"0"})";
  startApp();

  // Two files, so that it shows whether the second upload is still tried after the first one
  // failed.
  auto p = post(200, {newFile("a.jpg", 3), newFile("b.jpg", 3)});
  Global::sendMessage(kTaskMsgUploadContestPhoto, Value::array({Value(p), Value("act1")}));
  ASSERT_TRUE(waitUntil([&] { return taskOf(p->messageId)["_task_status"].stringValue() == "1004"; }));
  ASSERT_TRUE(waitUntil([&] {
    Value row = rows("_singer_activity_space", Value::dictionary({{"_singer_activity_space_message", p->messageId}}));
    return row.count() == 1 && row[0]["_singer_activity_space_status"].intValue() == 201;
  })) << "the row offers retry or delete";
  EXPECT_TRUE(watch_->count(kTaskMsgUploadContestPhoto, OutboxRunner::kResultFailed) >= 1);
  EXPECT_TRUE(waitFor(kTaskMsgContestPhotosStored, 2)) << "pending save and failure mark";
  // Lets anything still under way finish first; otherwise a second upload or a late post could
  // come after the counts were read.
  env_.runUntilIdle();
  EXPECT_EQ(uploads_, 1) << "the chain stops at the first upload";
  EXPECT_TRUE(posted_.empty()) << "nothing posted with an empty slot";
}

}  // namespace
}  // namespace contest_uploads_test
