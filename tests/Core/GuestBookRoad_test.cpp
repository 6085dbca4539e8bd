// The replies of a guest-book message page end to end, through the engine, the personal-space
// plug-in and the demo server: the newest page replaces what is stored, an older page adds to it,
// and once the thread is read to its start the engine answers at once and nothing is stored.
#include <gtest/gtest.h>

#include <string>

#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Space/Handlers/SpaceCommentHandle.h"
#include "tests/Core/OutboxTestSupport.h"

namespace guest_book_road_test {
namespace {

using base::Value;

class GuestBookRoadTest : public outboxtest::OutboxTest {
 protected:
  std::size_t storedReplies() {
    return rows(SpaceCommentHandle::kTableName, Value::dictionary({{"_space_comments_message", "50001"}})).count();
  }
};

TEST_F(GuestBookRoadTest, OlderRepliesAddToTheStoreUntilTheThreadIsRead) {
  startApp();
  // The demo thread of 50001 holds three replies; pages of two.
  Global::sendMessage(kSpaceMsgGuestBookComments,
                      Value(ApiURL::user("/myspace/20001/myspace/50001/comment?limit=2&after=1")));
  ASSERT_TRUE(waitFor(kSpaceMsgGuestBookCommentsStored, 1));
  env_.runUntilIdle();
  EXPECT_EQ(2u, storedReplies());

  const std::string older = ApiURL::user("/myspace/20001/myspace/50001/comment?limit=2&before=0");
  Global::sendMessage(kSpaceMsgGuestBookCommentsOlder, Value(older));
  ASSERT_TRUE(waitFor(kSpaceMsgGuestBookCommentsStored, 2));
  env_.runUntilIdle();
  EXPECT_EQ(3u, storedReplies()) << "added, nothing deleted";

  // Read to its start: the engine's complete-list answer at once, and the store is left as it is.
  Global::sendMessage(kSpaceMsgGuestBookCommentsOlder, Value(older));
  ASSERT_TRUE(waitFor(kSpaceMsgGuestBookCommentsOlder, 2));
  env_.runUntilIdle();
  EXPECT_TRUE(UpLoadResource::isCompleteListAnswer(watch_->of(kSpaceMsgGuestBookCommentsOlder).back().arg));
  EXPECT_EQ(2, watch_->count(kSpaceMsgGuestBookCommentsStored));
  EXPECT_EQ(3u, storedReplies());
}

}  // namespace
}  // namespace guest_book_road_test
