// The general delete: the row is marked pending (status 2), the DELETE goes through the outbox
// to the demo server over loopback, and the confirmed delete removes the row; a row whose
// creation never reached the server goes locally only; a failed delete leaves status 202. The
// pairs found again by request URL, and the two special deletes (activities, group members).
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteActivityHndler.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "tests/Core/OutboxTestSupport.h"

namespace delete_resource_test {
namespace {

using base::Value;

class DeleteResourceTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp(/*startOutbox=*/false);
  }

  void storePost(const char* id, int status) {
    store("_space_campus", Value::dictionary({{"_space_campus_message", id},
                                              {"_space_campus_owner", "S1"},
                                              {"_space_campus_status", status}}));
  }
  Value post(const char* id) { return rows("_space_campus", Value::dictionary({{"_space_campus_message", id}})); }

  // A result as the root hands it to a handler.
  static Value result(const std::string& url, const char* table) {
    return Value::dictionary({{"status", "0"},
                              {"VxUploadModule_url", url},
                              {"key_task", Value::dictionary({{"_task_table_name", table}})}});
  }
};

TEST_F(DeleteResourceTest, AConfirmedDeleteMarksTheRowThenRemovesIt) {
  routeReply("DELETE", "/{uid}/myspace/{id}");
  reply_ = R"({"status":"0"})";
  storePost("m1", 0);

  Global::sendMessage(kTaskMsgDeleteCampusPost, Value("m1"));
  ASSERT_TRUE(waitFor(kTaskMsgCampusPostsStored));
  EXPECT_EQ(post("m1")[0]["_space_campus_status"].intValue(), 2);

  startOutboxNow();
  ASSERT_TRUE(waitFor(kTaskMsgCampusPostsStored, 2));
  ASSERT_EQ(posted_.size(), 1u);
  EXPECT_EQ(posted_[0].path, userPath("/myspace/m1"));
  EXPECT_EQ(post("m1").count(), 0u);
}

TEST_F(DeleteResourceTest, ARowThatNeverReachedTheServerGoesLocallyOnly) {
  storePost("m2", 201);
  Global::sendMessage(kTaskMsgDeleteCampusPost, Value("m2"));
  ASSERT_TRUE(waitFor(kTaskMsgCampusPostsStored));
  env_.runUntilIdle();
  EXPECT_EQ(post("m2").count(), 0u);
  EXPECT_EQ(watch_->count(kTaskMsgCampusPostsStored), 1);
  EXPECT_EQ(rows("SELECT * FROM _task").count(), 0u) << "no request";
}

TEST_F(DeleteResourceTest, AFailedDeleteLeavesStatus202AndItsPair) {
  routeJson("DELETE", "/{uid}/myspace/{id}", R"({"status":"31"})");
  storePost("m3", 0);
  Global::sendMessage(kTaskMsgDeleteCampusPost, Value("m3"));
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return post("m3")[0]["_space_campus_status"].intValue() == 202; }));
  EXPECT_TRUE(DeleteResourceHandler::pairForURL(ApiURL::user("/myspace/%@", {"m3"})).has_value());
}

TEST_F(DeleteResourceTest, PairsAreFoundByURLAndFinishOnce) {
  const std::string url = ApiURL::user("/myspace/%@", {"p1"});
  int finished = 0;
  std::string finishedId;
  auto first = base::make<DeleteResourceHandler>();
  first->initWithTableName("_space_campus", Value("old"), 1, url);
  // A second delete of the same URL replaces the pair; an array names its last element.
  auto second = base::make<DeleteResourceHandler>();
  second->initWithTableName("_space_campus", Value::array({Value("x"), Value("p1")}), kTaskMsgCampusPostsStored,
                            url, Value("filter"), [&](bool success, const std::string& id) {
                              finished += success ? 1 : 100;
                              finishedId = id;
                            });
  const auto pair = DeleteResourceHandler::pairForURL(url);
  ASSERT_TRUE(pair.has_value());
  EXPECT_EQ(pair->resourceId, "p1");
  EXPECT_EQ(pair->refreshType, kTaskMsgCampusPostsStored);

  storePost("p1", 2);
  DeleteResourceHandler::handleDeleteResourceWith(result(url, "_space_campus"));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finishedId, "p1");
  EXPECT_FALSE(DeleteResourceHandler::pairForURL(url).has_value());
  ASSERT_TRUE(waitFor(kTaskMsgCampusPostsStored));
  EXPECT_EQ(post("p1").count(), 0u);
  // The refresh after the local delete carries the filter.
  EXPECT_EQ(watch_->of(kTaskMsgCampusPostsStored).back().arg, Value("filter"));

  // The root's generic step then finds no pair: nothing more happens.
  base::make<DeleteResourceHandler>()->sentTaskSuccessed(result(url, "_space_campus"), kTaskMsgDeleteCampusPost);
  EXPECT_EQ(finished, 1);
}

TEST_F(DeleteResourceTest, DeletingAnActivityLowersItsKindCountOnce) {
  store("_activity", Value::dictionary({{"_activity_id", "a1"}, {"_activity_type", "3"},
                                        {"_activity_school_group_id", "S"}}));
  store("_activity_type", Value::dictionary({{"_activity_type_id", "3"},
                                             {"_activity_type_school_group_id", "S"},
                                             {"_activity_type_count", 5}}));
  const std::string url = ApiURL::user("/campus/activity/%@/%@", {"g", "a1"});
  base::make<DeleteActivityHndler>()->initWithTableName("_activity", Value("a1"), kTaskMsgActivityDeleted, url);

  // The root's two steps: the confirmed delete, then the generic success call.
  DeleteResourceHandler::handleDeleteResourceWith(result(url, "_activity"));
  base::make<DeleteActivityHndler>()->sentTaskSuccessed(result(url, "_activity"), kTaskMsgDeleteActivity);
  ASSERT_TRUE(waitFor(kTaskMsgActivityDeleted));
  env_.runUntilIdle();
  EXPECT_EQ(rows("SELECT * FROM _activity").count(), 0u);
  EXPECT_EQ(rows("SELECT * FROM _activity_type")[0]["_activity_type_count"].intValue(), 4);
}

TEST_F(DeleteResourceTest, AGroupMemberIsRemovedWithAPutListingTheMember) {
  routeReply("PUT", "/{uid}/enterprise/1/group/{group}/kick_members");
  reply_ = R"({"status":"0"})";
  store("_group_members", Value::dictionary({{"_group_members_id", "r1"}, {"_group_members_group_id", "g1"}}));
  Global::sendMessage(kTaskMsgRemoveGroupMember, Value::array({Value("g1"), Value("u9"), Value("r1")}));
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return !posted_.empty(); }));
  EXPECT_EQ(posted_[0].path, userPath("/enterprise/1/group/g1/kick_members"));
  EXPECT_NE(posted_[0].body.find("u9"), std::string::npos) << posted_[0].body;
  ASSERT_TRUE(waitUntil([&] { return rows("SELECT * FROM _group_members").count() == 0; }));
}

}  // namespace
}  // namespace delete_resource_test
