// The cloud listing against the demo server's own cloud storage, from an empty store: the
// 1,020 entries of the second sample account paged in, the mark written after the last page;
// then a phone picture uploaded and a new cloud folder made, both listed by the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Storage/CloudStorageExtension.h"
#include "UI/Storage/Handlers/SyncFileHandler.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "tests/Core/OutboxTestSupport.h"

namespace cloud_storage_road_test {
namespace {

using base::Value;

// Runs the storage extension from an empty store through two listings, with an upload and a new
// folder between them. A listing is started by a message and counts as finished when the stored
// mark changes, so the mark kept from the first run is both the signal to wait on and the start of
// the second run. Rows are told apart by their locate column: listed rows have none, while fixed
// folders, phone files and settled uploads carry one. The request log of the demo server then
// shows which pages were asked for.
class CloudStorageRoadTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    // The account whose storage holds 1,020 entries.
    for (const auto& a : server_->accounts())
      if (a.userId == "20002") account_ = a;
    // The loop leaves the default account in place when no id matches, so this stops the test
    // before it counts another account's entries.
    ASSERT_EQ(account_.userId, "20002");
    extensions_.push_back(std::make_shared<CloudStorageExtension>());
    startApp();
  }
  std::string me() const { return account_.userId; }
  std::string mark() { return base::UserDefaults::standard().stringForKey(SyncFileHandler::afterMarkKey(me())); }
  // A run from the stored mark, until it has written a mark other than `old`.
  bool runListing(const std::string& old) {
    // The old mark has to be passed in because on a second run a mark is already stored, and
    // waiting for a non-empty one would return at once. The first run passes an empty string.
    Global::sendMessage(kTaskMsgSyncFileList, Value(SyncFileHandler::firstPageURL(me())));
    return waitUntil([&] { return !mark().empty() && mark() != old; });
  }
  std::vector<std::string> listingQueries() {
    std::vector<std::string> out;
    // The upload posts to the same path, so the method is checked as well. A request without an
    // "after" value is noted as "before".
    for (const auto& r : requestsWhere([&](const demo::RecordedRequest& r) { return r.method == "GET" && r.path == userPath("/file"); }))
      out.push_back(r.queryValue("after").empty() ? "before" : "after=" + r.queryValue("after"));
    return out;
  }
  // The rows a listing stored (the client writes no side for them).
  Value listedRow(const std::string& id) {
    // A row settled by an upload's answer has a locate and is not found here, which lets the test
    // tell an answered entry from a listed one.
    const Value found = rows("SELECT * FROM _sync_files WHERE _sync_files_file_id = '" + id + "' AND _sync_files_locate IS NULL");
    return found.count() == 1 ? found[0] : Value();
  }
  Value row(const std::string& id) {
    const Value found = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, id}}));
    // Gives an absent value when no row matches and also when several do, so a caller that needs
    // exactly one has to check isPresent.
    return found.count() == 1 ? found[0] : Value();
  }
};

TEST_F(CloudStorageRoadTest, TheListingFillsAnEmptyStoreAndTheNextRunBringsAnUploadAndANewFolder) {
  // With a mark left from elsewhere the first run would not page through the whole storage.
  ASSERT_TRUE(mark().empty());
  ASSERT_TRUE(runListing(""));
  env_.runUntilIdle();
  // The 1,020 entries take three requests: one that asks after 1, then two that go backwards.
  EXPECT_EQ(listingQueries(), (std::vector<std::string>{"after=1", "before", "before"}));
  EXPECT_EQ(rows("SELECT * FROM _sync_files WHERE _sync_files_locate IS NULL").count(), 1020u);
  // The five fixed folders have the locate "cloud", so they are not part of the 1,020 counted
  // above.
  EXPECT_EQ(rows("SELECT * FROM _sync_files WHERE _sync_files_locate = 'cloud' AND _sync_files_file_id IN ('1','2','3','4','5')").count(), 5u);
  EXPECT_TRUE(listedRow("100001").isPresent()) << "a generated note";
  EXPECT_EQ(listedRow("301")[DMSyncFile::kType].stringValue(), "1");
  // Kept for the second run, which has to start from this value and replace it.
  const std::string first = mark();

  // A phone picture dropped on the folder "英语" (302).
  const std::string docs = base::AppFolders::documents();
  ASSERT_TRUE(base::FileUtil::createDirectory(docs + "/Photo"));
  const std::string path = docs + "/Photo/road.jpg";
  ASSERT_TRUE(gfx::Image::blank(320, 240)->writeJpeg(path, 0.9));
  // The count is taken before the scan is sent; taken afterwards, it could already include the
  // change that the wait is for.
  const int scans = watch_->count(kTaskMsgSyncFilesChanged);
  Global::sendMessage(kTaskMsgScanLocalFiles, Value());
  ASSERT_TRUE(waitFor(kTaskMsgSyncFilesChanged, scans + 1));
  const Value phones = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kLocalUri, path}, {DMSyncFile::kLocate, "local"}}));
  ASSERT_EQ(phones.count(), 1u);
  const Value phone = phones[0];
  // This id is a placeholder for the row until the server's answer brings the real one.
  const std::string upload = base::Crypto::uuidString();
  Global::sendMessage(kTaskMsgUploadSyncFile,
                      Value::dictionary({{DMSyncFile::kFileId, upload},
                                         {DMSyncFile::kParentId, "302"},
                                         {DMSyncFile::kLocate, "cloud"},
                                         {DMSyncFile::kStatus, "1"},
                                         {DMSyncFile::kDisable, "false"},
                                         {DMSyncFile::kLocalIdKey, phone[DMSyncFile::kFileId]},
                                         {DMSyncFile::kLocalUri, path},
                                         {DMSyncFile::kName, "road.jpg"},
                                         {DMSyncFile::kType, "3"},
                                         {DMSyncFile::kSubUri, phone[DMSyncFile::kSubUri]},
                                         {DMSyncFile::kLocalDate, phone[DMSyncFile::kLocalDate]},
                                         {DMSyncFile::kUserId, me()}}));
  // A new cloud folder at the top.
  const std::string folder = base::Crypto::uuidString();
  Global::sendMessage(kTaskMsgNewCloudFolder, Value::dictionary({{DMSyncFile::kFileId, folder},
                                                                 {DMSyncFile::kName, "课堂笔记"},
                                                                 {DMSyncFile::kLocalUri, "课堂笔记"},
                                                                 {DMSyncFile::kParentId, "0"},
                                                                 {DMSyncFile::kType, "1"},
                                                                 {DMSyncFile::kFolderType, "2"},
                                                                 {DMSyncFile::kMetaData, ""},
                                                                 {DMSyncFile::kLocalDate, "1400000000000"},
                                                                 {DMSyncFile::kUserId, me()}}));
  // Both settle with the server's rows: the placeholders' ids give way to the server's.
  ASSERT_TRUE(waitUntil([&] { return !row(upload).isPresent() && !row(folder).isPresent(); }));
  // The rows are read once nothing is left running, so a late write cannot change them between the
  // checks.
  env_.runUntilIdle();
  const Value uploaded = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kName, "road.jpg"}, {DMSyncFile::kParentId, "302"}}));
  const Value made = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kName, "课堂笔记"}, {DMSyncFile::kParentId, "0"}}));
  ASSERT_EQ(uploaded.count(), 1u);
  ASSERT_EQ(made.count(), 1u);
  const std::string uploadedId = uploaded[0][DMSyncFile::kFileId].stringValue();
  const std::string madeId = made[0][DMSyncFile::kFileId].stringValue();
  EXPECT_GT(std::stoll(uploadedId), 200);
  EXPECT_FALSE(listedRow(uploadedId).isPresent()) << "settled by the upload's answer, not listed yet";

  // The next run asks from the first run's mark and gets just the two.
  ASSERT_TRUE(runListing(first));
  env_.runUntilIdle();
  const auto queries = listingQueries();
  // Three requests from the first run plus one: two new entries fit on a single page.
  ASSERT_EQ(queries.size(), 4u);
  EXPECT_EQ(queries.back(), "after=" + first);
  EXPECT_TRUE(listedRow(uploadedId).isPresent());
  EXPECT_EQ(listedRow(madeId)[DMSyncFile::kDisable].stringValue(), "false");
  // 1,020 from the first run plus the picture and the folder, both of which now have a listed row.
  EXPECT_EQ(rows("SELECT * FROM _sync_files WHERE _sync_files_locate IS NULL").count(), 1022u);
}

}  // namespace
}  // namespace cloud_storage_road_test
