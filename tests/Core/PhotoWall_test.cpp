// The photo wall: rows of server photo posts and of outgoing photos, a photo uploaded through
// the outbox to the demo server over loopback and confirmed with the server's copy, and a
// fetched wall stored in place of what was stored for its publisher.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/DAO/PhotoWallDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMPhotoWall.h"
#include "TabrinData/MessageHandle/ResourceHandle/PhotoWallHandler.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "tests/Core/OutboxTestSupport.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace photo_wall_test {
namespace {

using base::Value;

constexpr int kUpload = PhotoWallHandler::kTaskMsgUploadPhoto;
constexpr int kSave = PhotoWallHandler::kTaskMsgSavePhotoWall;
constexpr int kChanged = PhotoWallHandler::kPhotoWallChangedType;

Value fileItem(const char* uri) {
  return Value::dictionary(
      {{"type", 7},
       {"object_data", base::Json::write(Value::dictionary(
                           {{"file_id", "f"}, {"uri", uri}, {"sub_uri", std::string(uri) + "_s"}}))}});
}

// A server photo post of `publisher` (none when null) with the given content items.
Value photoPost(const char* id, const char* publisher, Value items, const char* time = "1400000000000",
                bool deleted = false) {
  Value content = Value::dictionary({{"time", time}, {"content", items}});
  if (publisher) content.set("publisher", publisher);
  return Value::dictionary(
      {{"message", id}, {"owner", "S1"}, {"delete", deleted}, {"content", content}});
}

Value wall(std::vector<Value> posts) {
  return Value::dictionary(
      {{"myspace", Value::dictionary({{"messages", Value::array(std::move(posts))}})}});
}

TEST(PhotoWallRows, ServerPostsAndTheirPublisher) {
  const Value row = DMPhotoWall::parseSingleSpace(
      photoPost("m1", "P", Value::array({Value::dictionary({{"type", 0}, {"message", "hi"}}),
                                         fileItem("/1.jpg"), fileItem("/2.jpg")})));
  EXPECT_EQ(row["_photo_wall_uri"].stringValue(), "/1.jpg") << "the first file";
  EXPECT_EQ(row["_photo_wall_sub_uri"].stringValue(), "/1.jpg_s");
  EXPECT_EQ(row["_photo_wall_status"], Value(0));
  EXPECT_EQ(row["publisher"].stringValue(), "P");
  EXPECT_TRUE(DMPhotoWall::parseSingleSpace(Value()).isNil());
  const Value broken = DMPhotoWall::parseSingleSpace(
      photoPost("m1", "P", Value::array({Value::dictionary({{"type", 7}, {"object_data", "{"}})})));
  EXPECT_FALSE(broken["_photo_wall_uri"]);

  struct Case {
    const char* name;
    Value reply;
    int rows;  // -1: nil
    Value publisher;
  } cases[] = {
      {"publisher of the second", wall({photoPost("a", nullptr, Value::array()),
                                        photoPost("b", "P", Value::array())}), 2, Value("P")},
      {"only a deleted post", wall({photoPost("a", "P", Value::array(), "1", true)}), 0, Value("P")},
      {"no photos", wall({}), -1, Value()},
      {"no reply", Value(), -1, Value()},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value rows = DMPhotoWall::parseSpace(c.reply);
    if (c.rows < 0) {
      EXPECT_TRUE(rows.isNil());
    } else {
      EXPECT_EQ(rows.count(), static_cast<std::size_t>(c.rows));
    }
    EXPECT_EQ(DMPhotoWall::parseDeleteParam(c.reply), c.publisher);
  }
}

TEST(PhotoWallRows, OutgoingPhotoIsTheSignedInUsersWithItsLastFile) {
  base::test::TaskEnvironment env;
  CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", "u7"}}));
  auto post = DMSpace::generateSpacewithContentArray(
      Value::array({ContentInfo::generateContentWithItem("", "/p/1.jpg", "/p/1s.jpg", "", "3"),
                    ContentInfo::generateContentWithItem("", "/p/2.jpg", "/p/2s.jpg", "", "3")}),
      DMPhotoWall::kPhotoMessageType, 4, "S1");
  const Value row = DMPhotoWall::generatePhotoDictionary(post);
  EXPECT_EQ(row["_photo_wall_uri"].stringValue(), "/p/2.jpg");
  EXPECT_EQ(row["_photo_wall_sub_uri"].stringValue(), "/p/2s.jpg");
  EXPECT_EQ(base::Json::parse(row["_photo_wall_attachment"].stringValue()).count(), 2u);
  EXPECT_EQ(row["_photo_wall_publisher"].stringValue(), "u7");
  EXPECT_EQ(row["_photo_wall_message"].stringValue(), post->messageId);
  EXPECT_EQ(row["_photo_wall_owner"].stringValue(), "S1");
  EXPECT_EQ(row["_photo_wall_time"].stringValue().substr(10), "000");

  post->contentArray = Value::array({ContentInfo::generateContentWithMessage("no photo")});
  const Value bare = DMPhotoWall::generatePhotoDictionary(post);
  EXPECT_FALSE(bare["_photo_wall_uri"]);
  EXPECT_FALSE(bare["_photo_wall_sub_uri"]);
  EXPECT_EQ(bare["_photo_wall_attachment"].stringValue(), "[]");
  EXPECT_TRUE(DMPhotoWall::generatePhotoDictionary(nullptr).isNil());
  coretest::releaseCore();
}

// ---- over loopback ----

class PhotoWallTest : public outboxtest::OutboxTest {
 protected:
  // The outbox runner is started by each test, once it has looked at the queued rows.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    routeFileUploads(3);
    routeReply("POST", "/{uid}/campus/myspace/{school}");
    student_ = Value::dictionary({{"name", "Me"}, {"avatar", "/me.jpg"}});
    startApp(/*startOutbox=*/false);
  }

  std::shared_ptr<DMSpace> photo() {
    const std::string path = writeFile("me.jpg", "jpeg-bytes");
    return DMSpace::generateSpacewithContentArray(
        Value::array({ContentInfo::generateContentWithItem("", path, "", "", "3")}),
        DMPhotoWall::kPhotoMessageType, 4, "S1");
  }
  std::string uploadPhoto(const std::shared_ptr<DMSpace>& post) {
    base::make<PhotoWallHandler>()->handleCommonResource(Value(post), kUpload);
    env_.runUntilIdle();
    return post->messageId;
  }
  // A fetched wall, as the core hands it over.
  void saveWall(const Value& reply) {
    base::make<PhotoWallHandler>()->saveResultFromDic(reply, kSave, true);
    env_.runUntilIdle();
  }
  Value rows() {
    return DataBaseManager::sharedInstance()->query(
        "SELECT * FROM _photo_wall ORDER BY _photo_wall_message", Value(), 0, true);
  }
  std::string serverCopy(const char* id) {
    return base::Json::write(Value::dictionary(
        {{"status", "0"},
         {"spacemessage", photoPost(id, account_.userId.c_str(), Value::array({fileItem("/f/9001")}),
                                    "1400000005000")}}));
  }
};

TEST_F(PhotoWallTest, UploadShowsThePendingPhotoThenTheServersCopy) {
  reply_ = serverCopy("srv-1");
  const std::string localId = uploadPhoto(photo());

  Value stored = rows();
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_photo_wall_message"].stringValue(), localId);
  EXPECT_EQ(stored[0]["_photo_wall_status"].intValue(), 1);
  EXPECT_EQ(watch_->count(kChanged), 1);
  Value jobs = runner_->jobDao()->searchJobsOfTask(localId);
  ASSERT_EQ(jobs.count(), 2u);
  EXPECT_EQ(jobs[0]["_job_status"].intValue(), 1500);
  EXPECT_EQ(jobs[1]["_job_status"].intValue(), 1499);
  EXPECT_EQ(jobs[1]["_job_url"].stringValue(),
            base::format("%@/%@/campus/myspace/S1", server_->apiBase(), account_.userId));

  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kChanged) >= 2; }));
  env_.runUntilIdle();
  EXPECT_EQ(uploads_, 1);
  ASSERT_EQ(posted_.size(), 1u);
  stored = rows();
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_photo_wall_message"].stringValue(), "srv-1");
  EXPECT_EQ(stored[0]["_photo_wall_status"].intValue(), 0);
  EXPECT_EQ(stored[0]["_photo_wall_uri"].stringValue(), "/f/9001");
  EXPECT_EQ(stored[0]["_photo_wall_time"].stringValue(), "1400000005000");
}

TEST_F(PhotoWallTest, ConfirmationReplacesThePendingRowWhenTheServersRowIsAlreadyStored) {
  reply_ = serverCopy("srv-1");
  const std::string localId = uploadPhoto(photo());
  // A fetch of another user's wall brought the server's row of this photo first.
  Value early = DMPhotoWall::parseSingleSpace(
      photoPost("srv-1", "someone", Value::array({fileItem("/f/9001")})));
  std::make_shared<PhotoWallDAO>()->save(early, 0, false);
  env_.runUntilIdle();
  ASSERT_EQ(rows().count(), 2u);

  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kChanged) >= 2; }));
  env_.runUntilIdle();
  const Value stored = rows();
  ASSERT_EQ(stored.count(), 1u) << "no pending row left behind";
  EXPECT_EQ(stored[0]["_photo_wall_message"].stringValue(), "srv-1");
  EXPECT_EQ(stored[0]["_photo_wall_publisher"].stringValue(), account_.userId);
  EXPECT_EQ(stored[0]["_photo_wall_status"].intValue(), 0);
  EXPECT_TRUE(runner_->taskDao()->searchTaskById(localId).isPresent());
}

TEST_F(PhotoWallTest, AFailedUploadKeepsItsRowMarked) {
  reply_ = R"({"status":"5"})";
  uploadPhoto(photo());
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kUpload) >= 1; }));
  ASSERT_TRUE(waitUntil([&] { return rows()[0]["_photo_wall_status"].intValue() == 201; }));
  EXPECT_EQ(watch_->count(kChanged), 1) << "the wall is not reloaded for a failure";
}

TEST_F(PhotoWallTest, AFetchedWallReplacesThePublishersRowsAndReadsNewestFirst) {
  uploadPhoto(photo());  // pending, publisher = the signed-in user
  const char* me = account_.userId.c_str();
  saveWall(wall({photoPost("p-other", "other", Value::array({fileItem("/o")}))}));
  ASSERT_EQ(rows().count(), 2u);

  // Nothing listed: nothing changes and nothing is reported.
  const int before = watch_->count(kSave);
  saveWall(wall({}));
  EXPECT_EQ(rows().count(), 2u);
  EXPECT_EQ(watch_->count(kSave), before);

  // One deleted and two live photos of mine: all my rows (the pending one too) are replaced.
  saveWall(wall({photoPost("gone", me, Value::array(), "1400000003000", true),
                 photoPost("old", me, Value::array({fileItem("/1")}), "1400000001000"),
                 photoPost("new", me, Value::array({fileItem("/2")}), "1400000002000")}));
  const Value mine = base::make<PhotoWallHandler>()->getPhotoWallByPublisherId(account_.userId);
  ASSERT_EQ(mine.count(), 2u);
  EXPECT_EQ(mine[0]["_photo_wall_message"].stringValue(), "new");
  EXPECT_EQ(mine[1]["_photo_wall_message"].stringValue(), "old");
  EXPECT_EQ(rows().count(), 3u) << "another publisher's photo stays";

  // Only a deleted photo listed: my rows go, and the save is still reported.
  const int reports = watch_->count(kSave);
  saveWall(wall({photoPost("gone", me, Value::array(), "1", true)}));
  EXPECT_TRUE(waitUntil([&] { return watch_->count(kSave) > reports; }));
  EXPECT_EQ(base::make<PhotoWallHandler>()->getPhotoWallByPublisherId(account_.userId).count(), 0u);
  EXPECT_TRUE(base::make<PhotoWallHandler>()->getPhotoWallByPublisherId(" ").isNil());
}

}  // namespace
}  // namespace photo_wall_test
