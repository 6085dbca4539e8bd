// The demo server's albums follow the album's writes: a photo uploaded through the outbox is
// listed first in the uploader's album, a deleted one is no longer listed, and the sample
// albums of other users stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Space/Controllers/SpaceDetailBaseChildController.h"
#include "UI/Space/Models/AlbumPhotoPosts.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "tests/Core/OutboxTestSupport.h"
#include "tests/UI/PictureHost.h"

namespace album_service_test {
namespace {

using base::Value;

constexpr const char* kSchoolHall = "1001";
constexpr const char* kSampleAlbumOwner = "20011";

// Each request here goes the same way: note how many messages of its type watch_ has seen, send
// one, wait until the count is one higher, then read the newest. The count is needed because
// watch_ keeps earlier replies. The first test calls albumOf() five times, and waiting for merely
// one reply would let the second call return at once with the first call's list.
class AlbumServiceTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp() only leaves that function, so without this wrapper
    // startApp() would still run on a half-prepared fixture.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    student_ = Value::dictionary({{"user_id", Value(account_.userId)},
                                  {"name", Value("小周")},
                                  {"school_group_id", Value(kSchoolHall)}});
    startApp();
  }
  // The message ids of a user's album as the server lists it.
  std::vector<std::string> albumOf(const std::string& userId) {
    const int before = watch_->count(kTaskMsgUserPhotoWallPosts);
    // The limit is far above the five photos the largest expected album holds, so one reply
    // carries the whole list and no paging is needed.
    Global::sendMessage(kTaskMsgUserPhotoWallPosts,
                        Value(ApiURL::user("/campus/myspace/%@/personal/1603?after=1&limit=500", {userId})));
    // A fatal ASSERT needs a function returning void, so the helpers that return a value use
    // EXPECT and the test goes on after a timeout.
    EXPECT_TRUE(waitFor(kTaskMsgUserPhotoWallPosts, before + 1));
    std::vector<std::string> ids;
    const Value messages = watch_->of(kTaskMsgUserPhotoWallPosts).back().arg["myspace"]["messages"];
    // The server's order is kept, so comparing two of these lists checks the order as well as the
    // members.
    for (std::size_t i = 0; i < messages.count(); ++i) ids.push_back(messages[i]["message"].description());
    return ids;
  }
  // Uploads a photo of the album; the server's id of the post.
  std::string upload(const std::string& name) {
    const std::string path = writeFile(name, picture_host::pngOf(gfx::Color::fromRGB255(30, 160, 60), 40, 40));
    auto item = ContentInfo::generateContentWithItem("", path, "", "", "3");
    // The post has the type 1603 that albumOf() asks for in its path, which is what makes the
    // upload appear in that list.
    auto post = DMSpace::generateSpacewithContentArray(Value::array({Value(std::static_pointer_cast<base::Object>(item))}),
                                                       1603, 4, kSchoolHall);
    const int before = watch_->count(kTaskMsgUploadPhoto);
    Global::sendMessage(kTaskMsgUploadPhoto, Value(std::static_pointer_cast<base::Object>(post)));
    EXPECT_TRUE(waitFor(kTaskMsgUploadPhoto, before + 1));
    const auto seen = watch_->of(kTaskMsgUploadPhoto).back();
    EXPECT_EQ(0, seen.result);
    return seen.arg["spacemessage"]["message"].description();
  }
};

TEST_F(AlbumServiceTest, UploadsAndDeletesShowInTheAlbumList) {
  const std::vector<std::string> samples = albumOf(kSampleAlbumOwner);
  // Without a fixed size, the closing comparison with the samples would also pass if both reads
  // came back empty.
  ASSERT_EQ(3u, samples.size());
  // The account's own sample photos, newest first.
  const std::vector<std::string> own{"59101", "59102", "59103"};
  EXPECT_EQ(own, albumOf(account_.userId));

  const std::string first = upload("first.png");
  const std::string second = upload("second.png");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ((std::vector<std::string>{second, first, "59101", "59102", "59103"}), albumOf(account_.userId))
      << "newest first";

  const int before = watch_->count(kTaskMsgDeletePhoto);
  // The older of the two uploads is deleted, from the middle of the list, so removing simply the
  // newest entry would not pass the check below.
  Global::sendMessage(kTaskMsgDeletePhoto, Value(first));
  ASSERT_TRUE(waitFor(kTaskMsgDeletePhoto, before + 1));
  EXPECT_EQ(0, watch_->of(kTaskMsgDeletePhoto).back().result);
  EXPECT_EQ((std::vector<std::string>{second, "59101", "59102", "59103"}), albumOf(account_.userId));
  EXPECT_EQ(samples, albumOf(kSampleAlbumOwner)) << "another's album is untouched";
}

// The photo browser opens an album's photo as a post of its owner's campus space: the sample
// albums' photos are posts the server answers, with their comment pages.
TEST_F(AlbumServiceTest, EverySampleAlbumPhotoOpensAsItsPost) {
  for (const std::string& owner : {account_.userId, std::string(kSampleAlbumOwner)}) {
    Value rows = Value::array();
    for (const std::string& id : albumOf(owner))
      rows.append(Value::dictionary({{"_photo_wall_message", Value(id)}, {"_photo_wall_owner", Value(owner)}}));
    // An empty album would let the loop below pass without opening anything. Three also means no
    // upload of another test is visible here: the test above leaves the account's album with four.
    ASSERT_EQ(3u, rows.count()) << owner;
    DMStudent student;
    student.user_id = owner;
    const Value posts = AlbumPhotoPosts::postsOfRows(rows, student);
    for (std::size_t i = 0; i < posts.count(); ++i) {
      auto photo = posts[i].objectAs<DMPersonalSpace>();
      ASSERT_TRUE(photo);
      const int before = watch_->count(kSpaceMsgPost);
      Global::sendMessage(kSpaceMsgPost, Value(SpaceDetailBaseChildController::postURL(*photo)));
      ASSERT_TRUE(waitFor(kSpaceMsgPost, before + 1));
      const auto post = watch_->of(kSpaceMsgPost).back();
      EXPECT_EQ(0, post.result) << owner << " " << photo->messageId;
      // A successful result alone could belong to some other post, so the reply must name the id
      // that was asked for.
      EXPECT_EQ(photo->messageId, post.arg["spacemessage"]["message"].description());
      EXPECT_EQ(1603, post.arg["spacemessage"]["message_type"].intValue());

      const int pages = watch_->count(kSpaceMsgCommentsFirst);
      Global::sendMessage(kSpaceMsgCommentsFirst, Value(SpaceDetailBaseChildController::firstCommentPageURL(*photo)));
      ASSERT_TRUE(waitFor(kSpaceMsgCommentsFirst, pages + 1));
      // Only the result is checked, so a photo whose first comment page is empty passes too.
      EXPECT_EQ(0, watch_->of(kSpaceMsgCommentsFirst).back().result) << photo->messageId << "'s comments";
    }
  }
}

}  // namespace
}  // namespace album_service_test
