// Deletes of storage tiles, end to end against the in-process demo server with a temporary
// Documents folder: phone folders and files leave the disk and the phone side is scanned again;
// cloud folders are sent as one id list (under all files the folder first, depth first; under
// another kind only the files of that kind, never a folder); running transfers ask first and
// are cancelled on confirmation; the rows sent stay with "2" until the server confirms, and a
// failure gives them back "0".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Storage/CloudStorageExtension.h"
#include "UI/Storage/DAO/MD5DAO.h"
#include "UI/Storage/Handlers/DeleteSyncFileHandler.h"
#include "UI/Storage/Handlers/DownloadSyncFileHandler.h"
#include "UI/Storage/Models/DMMD5.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "tests/Core/OutboxTestSupport.h"

namespace delete_sync_file_handler_test {
namespace {

using base::Value;
using demo::DemoReply;
using demo::RecordedRequest;

// An entry counts only when it is an object whose "server" value reads as a non-empty string. In
// the second case the number 12 is read as "12", while an empty "server", a missing one, a bare
// "203", null and an object value are all skipped. An idList that is not an array, or a body that
// is not an object at all, gives an empty list instead of an error.
TEST(DeleteJobBodies, TheIdsComeBackFromTheStoredBodyOnly) {
  const struct {
    const char* body;
    std::vector<std::string> ids;
  } cases[] = {
      {R"({"idList":[{"server":"211","relative":null},{"server":"202"}],"after":null})", {"211", "202"}},
      {R"({"idList":[{"server":""},{"server":12},{"relative":"x"},"203",null,{"server":{}}]})", {"12"}},
      {R"({"idList":{"server":"1"}})", {}},
      {R"(not json)", {}},
      {R"([])", {}},
  };
  for (const auto& c : cases) {
    const Value ids = DeleteSyncFileHandler::idsOfDeleteBody(c.body);
    std::vector<std::string> got;
    ids.forEachItem([&](const Value& id) { got.push_back(id.stringValue()); });
    // The comparison covers order as well as content: "211" comes before "202" because the body
    // lists them so. The body is printed to tell which case failed.
    EXPECT_EQ(got, c.ids) << c.body;
  }
}

// The tests share one pattern: rows are stored, one of them is dropped through the delete message,
// and then the requests the server recorded are compared with the rows and files that remain.
class DeleteSyncFileTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base set-up returns from here, so the lines below do not run on a
    // half-built fixture.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    // The default reply confirms the delete. A test that wants a refusal replaces it before it
    // drops a row.
    reply_ = R"({"status":"0"})";
    routeReply("PUT", "/{uid}/file/delete");
    extensions_.push_back(std::make_shared<CloudStorageExtension>());
    startApp();
    me_ = account_.userId;
    documents_ = DMSyncFile::documentsFolder();
    // The delete waiting for confirmation is static state of the handler, so it outlives a test.
    // Without this reset, a test that stopped before confirming would leave its folder to the next
    // one.
    DeleteSyncFileHandler::setDeleteFile(Value(), 0);
  }

  // Builds a row without a location, which stands for the cloud side; phone rows add "local"
  // themselves. The kinds used here are 1 for a folder, 3 for a picture and 4 for a song.
  Value cloud(const std::string& id, const std::string& parent, int kind, const std::string& status = "") {
    Value r = Value::dictionary({{DMSyncFile::kFileId, id},
                                 {DMSyncFile::kParentId, parent},
                                 {DMSyncFile::kType, std::to_string(kind)},
                                 {DMSyncFile::kName, id},
                                 {DMSyncFile::kUri, "/cloud/" + id},
                                 {DMSyncFile::kUserId, me_},
                                 {DMSyncFile::kDisable, "false"}});
    // An empty status leaves the key out, so an untouched row reads back as "" and can be told
    // from a row given back with "0".
    if (!status.empty()) r.set(DMSyncFile::kStatus, status);
    return r;
  }
  // A user folder 301 holding a picture, a song and a sub-folder 310 (a picture and a
  // sub-sub-folder 320 with a picture), next to another user's row under the same id.
  void storeCloudTree() {
    store(DMSyncFile::kTableName,
          Value::array({cloud("301", "0", 1), cloud("302", "301", 3), cloud("303", "301", 4),
                        cloud("310", "301", 1), cloud("311", "310", 3), cloud("320", "310", 1),
                        cloud("321", "320", 3), cloud("399", "0", 3)}));
    // It has 301 as its parent like the user's own rows, so only the user id keeps it out of a
    // folder's delete. With it the tree holds nine rows.
    Value other = cloud("900", "301", 3);
    other.set(DMSyncFile::kUserId, "29999");
    store(DMSyncFile::kTableName, other);
  }
  // Looks up by file id alone, whoever owns the row, which is why the other user's 900 can be
  // checked too. A missing row gives an absent value, and gone() relies on that.
  Value rowOf(const std::string& id) {
    const Value found = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, id}}));
    return found.count() > 0 ? found[0] : Value();
  }
  std::string statusOf(const std::string& id) { return rowOf(id)[DMSyncFile::kStatus].stringValue(); }
  // Sends the row as stored at this moment, status included, together with the kind of the listing
  // it is dropped from: 2 is all files, other numbers a single kind. A row must therefore be
  // stored before it is dropped.
  void drop(const std::string& id, int kind) {
    Global::sendMessage(kTaskMsgDeleteSyncFile, Value::array({rowOf(id), Value(kind)}));
  }
  // The ids of the n-th delete request the server saw.
  std::vector<std::string> sentIds(std::size_t n = 0) {
    std::vector<std::string> ids;
    // A request that never came reads as an empty list, so the caller's comparison fails instead
    // of indexing past the end.
    if (n >= posted_.size()) return ids;
    base::Json::parse(posted_[n].body)["idList"].forEachItem(
        [&](const Value& entry) { ids.push_back(entry["server"].stringValue()); });
    return ids;
  }
  bool gone(const std::string& id) { return !rowOf(id).isPresent(); }

  std::string me_;
  std::string documents_;
};

using Ids = std::vector<std::string>;

TEST_F(DeleteSyncFileTest, ACloudFolderUnderAllFilesGoesFolderFirstDepthFirstAndLeavesWhenConfirmed) {
  storeCloudTree();
  // The reply is held before the drop; otherwise the confirmation could remove the rows before
  // their "2" is seen.
  server_->holdReplies(demo::DemoServer::Host::Api, "PUT", "/{uid}/file/delete");
  drop("301", 2);
  ASSERT_TRUE(waitUntil([&] { return posted_.size() == 1; }));
  // Each folder comes right before its own contents: 301, its files 302 and 303, then 310 with
  // 311, then 320 with 321. 900 is missing because it belongs to someone else.
  EXPECT_EQ(sentIds(), (Ids{"301", "302", "303", "310", "311", "320", "321"}));
  EXPECT_EQ(posted_[0].method, "PUT");
  // Until the server confirms, every row stays, marked "2".
  for (const char* id : {"301", "302", "310", "321"}) EXPECT_EQ(statusOf(id), "2") << id;
  EXPECT_EQ(statusOf("900"), "") << "another user's row is not touched";
  server_->releaseHeldReplies();
  // 321 is the last id in the list. Running until idle afterwards lets the rest of the work end
  // before the other rows are checked.
  ASSERT_TRUE(waitUntil([&] { return gone("321"); }));
  env_.runUntilIdle();
  for (const char* id : {"301", "302", "303", "310", "311", "320"}) EXPECT_TRUE(gone(id)) << id;
  EXPECT_FALSE(gone("399"));
  EXPECT_TRUE(watch_->saw(kTaskMsgSyncFilesChanged));
}

TEST_F(DeleteSyncFileTest, UnderAnotherKindOnlyThatKindIsListedAtAnyDepthAndNoFolder) {
  storeCloudTree();
  drop("301", 3);
  ASSERT_TRUE(waitUntil([&] { return gone("321"); }));
  env_.runUntilIdle();
  // 302 lies directly in 301, 311 one level down and 321 two levels down. The song 303 is of kind
  // 4 and is left out, as are the folders 310 and 320.
  EXPECT_EQ(sentIds(), (Ids{"302", "311", "321"}));
  for (const char* id : {"301", "303", "310", "320"}) EXPECT_FALSE(gone(id)) << id;
}

TEST_F(DeleteSyncFileTest, ABuiltInFolderIsNeverSentItself) {
  // Folder 3 has the same kind as a user folder, so its id is what sets it apart.
  store(DMSyncFile::kTableName, Value::array({cloud("3", "0", 1), cloud("331", "3", 3), cloud("332", "3", 3)}));
  drop("3", 2);
  ASSERT_TRUE(waitUntil([&] { return gone("332"); }));
  EXPECT_EQ(sentIds(), (Ids{"331", "332"}));
  EXPECT_FALSE(gone("3"));
}

TEST_F(DeleteSyncFileTest, ARunningTransferInsideAFolderAsksAndTheConfirmationCancelsIt) {
  storeCloudTree();
  // Inside 310: an upload on its way, a file being downloaded, one already being deleted and a
  // failed upload's placeholder.
  store(DMSyncFile::kTableName, Value::array({cloud("UP-1", "310", 3, "1"), cloud("330", "310", 3, "102"),
                                              cloud("331", "310", 3, "2"), cloud("FAIL-1", "310", 3, "201")}));
  drop("301", 2);
  ASSERT_TRUE(waitFor(kTaskMsgDeleteNeedsConfirm));
  env_.runUntilIdle();
  EXPECT_TRUE(posted_.empty()) << "nothing is sent before the user confirms";
  EXPECT_EQ(statusOf("302"), "");
  // The question leaves the dropped folder with the handler. The confirmation message carries no
  // data, so this is where it learns what to delete.
  EXPECT_EQ(DeleteSyncFileHandler::deleteFile()[DMSyncFile::kFileId].stringValue(), "301");

  Global::sendMessage(kTaskMsgDeleteConfirmedSyncFile, Value());
  ASSERT_TRUE(waitUntil([&] { return posted_.size() == 1 && gone("321"); }));
  env_.runUntilIdle();
  // 330 comes last because it is listed after 320 and that folder's contents. UP-1 is not sent
  // although it is removed.
  EXPECT_EQ(sentIds(), (Ids{"301", "302", "303", "310", "311", "320", "321", "330"}));
  EXPECT_TRUE(gone("UP-1")) << "the upload's placeholder goes";
  EXPECT_TRUE(gone("330")) << "the downloaded file went with the server's confirmation";
  EXPECT_FALSE(gone("331")) << "a delete on its way is not sent twice";
  // Inside a folder the failed upload's row stays, while the same status dropped on its own is
  // removed locally, as the single-row test shows.
  EXPECT_FALSE(gone("FAIL-1"));
  EXPECT_FALSE(DeleteSyncFileHandler::deleteFile().isPresent());
  // A second confirmation finds nothing waiting.
  Global::sendMessage(kTaskMsgDeleteConfirmedSyncFile, Value());
  env_.runUntilIdle();
  EXPECT_EQ(posted_.size(), 1u);
}

TEST_F(DeleteSyncFileTest, AFailedDeleteGivesEveryRowBackItsSettledStatus) {
  storeCloudTree();
  // Any wait for rows to vanish would time out with this reply, so the test waits for the failed
  // message and then for the last row's status.
  reply_ = R"({"status":"1","message":"refused"})";
  drop("310", 2);
  ASSERT_TRUE(waitUntil([&] { return watch_->countFailed(kTaskMsgDeleteSyncFile) > 0; }));
  ASSERT_TRUE(waitUntil([&] { return statusOf("321") == "0"; }));
  env_.runUntilIdle();
  EXPECT_EQ(sentIds(), (Ids{"310", "311", "320", "321"}));
  // The rows had no status before the delete, so "0" shows that the failure wrote them and that
  // they were not merely left alone.
  for (const char* id : {"310", "311", "320", "321"}) EXPECT_EQ(statusOf(id), "0") << id;
  EXPECT_EQ(rows("SELECT * FROM _sync_files").count(), 9u) << "no row is lost";
}

TEST_F(DeleteSyncFileTest, SingleCloudRowsByTheirStatus) {
  store(DMSyncFile::kTableName, Value::array({cloud("501", "0", 3, "1"), cloud("502", "0", 3, "201"),
                                              cloud("503", "0", 3, "102"), cloud("504", "0", 3)}));
  // A download placeholder of 503 on the phone side.
  Value placeholder = cloud("DL-1", "0", 3, "3");
  placeholder.set(DMSyncFile::kLocate, "local");
  // cloud() had given the row "/cloud/DL-1". Sharing the address of 503 is what ties this
  // placeholder to that file.
  placeholder.set(DMSyncFile::kUri, "/cloud/503");
  store(DMSyncFile::kTableName, placeholder);
  drop("501", 3);  // an upload on its way: cancelled, removed, nothing sent
  drop("502", 3);  // a failed task's row: removed locally
  env_.runUntilIdle();
  EXPECT_TRUE(gone("501"));
  EXPECT_TRUE(gone("502"));
  EXPECT_TRUE(posted_.empty());

  server_->holdReplies(demo::DemoServer::Host::Api, "PUT", "/{uid}/file/delete");
  drop("503", 3);  // being downloaded: its downloads stop; it waits with "2" for the server
  ASSERT_TRUE(waitUntil([&] { return posted_.size() == 1; }));
  EXPECT_EQ(sentIds(), (Ids{"503"}));
  EXPECT_EQ(statusOf("503"), "2");
  // The reply is still held here, so the placeholder goes when the download stops and does not
  // wait for the server.
  EXPECT_TRUE(gone("DL-1")) << "the stopped download's placeholder";
  server_->releaseHeldReplies();
  ASSERT_TRUE(waitUntil([&] { return gone("503"); }));
  EXPECT_FALSE(gone("504"));
}

TEST_F(DeleteSyncFileTest, ADownloadPlaceholderOnTheBinStopsItsTaskAndReleasesTheCloudFile) {
  store(DMSyncFile::kTableName, cloud("505", "0", 3));
  // Ties the cloud file to the placeholder's id and marks it "102". The placeholder's row alone
  // would not do, as its address is its own.
  base::make<DownloadSyncFileHandler>()->setCloudFileStatusWith("505", "DL-2");
  const std::string target = documents_ + "/505";
  Value placeholder = cloud("DL-2", "0", 3, "3");
  placeholder.set(DMSyncFile::kLocate, "local");
  placeholder.set(DMSyncFile::kLocalUri, target);
  store(DMSyncFile::kTableName, placeholder);
  // A file already lies where the download would end, so the test can tell stopping the task from
  // deleting a phone file.
  ASSERT_TRUE(base::FileUtil::writeFile(target, "a file of that name"));
  ASSERT_EQ(statusOf("505"), "102");
  drop("DL-2", 2);
  env_.runUntilIdle();
  EXPECT_TRUE(gone("DL-2"));
  EXPECT_EQ(statusOf("505"), "0");
  EXPECT_EQ(DownloadSyncFileHandler::runningDownloadsOf("505"), 0);
  EXPECT_TRUE(base::FileUtil::exists(target)) << "nothing is removed from the phone";
  EXPECT_TRUE(posted_.empty());
}

TEST_F(DeleteSyncFileTest, APhoneFolderUnderAllFilesLeavesTheDiskAndTheScanDropsItsRows) {
  ASSERT_TRUE(base::FileUtil::createDirectory(documents_ + "/Trip/day1"));
  ASSERT_TRUE(base::FileUtil::writeFile(documents_ + "/Trip/day1/a.jpg", "a"));
  ASSERT_TRUE(base::FileUtil::writeFile(documents_ + "/Trip/notes.txt", "n"));
  // The scan runs synchronously because the rows looked up below are the ones it makes from the
  // disk.
  Global::sendMessageSync(kTaskMsgScanLocalFiles, Value());
  env_.runUntilIdle();
  const std::string fileId = DMSyncFile::localIdOfPath(documents_ + "/Trip/day1/a.jpg");
  MD5DAO().saveRows(DMMD5::GeneratMD5Dic(fileId, "0123", "local", documents_ + "/Trip/day1/a.jpg"), 0, false);
  env_.runUntilIdle();
  const std::string folderId = DMSyncFile::localIdOfPath(documents_ + "/Trip");
  // Both rows must exist first, or the checks that they are gone would pass without any delete.
  ASSERT_TRUE(rowOf(folderId).isPresent());
  ASSERT_TRUE(rowOf(fileId).isPresent());
  // The first scan may have broadcast the same message, so the wait below looks for one more than
  // this count.
  const int scansBefore = watch_->count(kTaskMsgSyncFilesChanged);

  drop(folderId, 2);
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kTaskMsgSyncFilesChanged) > scansBefore; }));
  env_.runUntilIdle();
  EXPECT_FALSE(base::FileUtil::exists(documents_ + "/Trip"));
  EXPECT_FALSE(rowOf(folderId).isPresent());
  EXPECT_FALSE(rowOf(fileId).isPresent());
  EXPECT_TRUE(base::FileUtil::isDirectory(documents_ + "/Photo")) << "the scan made the kind folders again";
  EXPECT_FALSE(MD5DAO().rowOfFileId(fileId).isPresent()) << "the removed file's record goes with it";
  EXPECT_TRUE(posted_.empty());
}

TEST_F(DeleteSyncFileTest, APhoneFolderUnderAnotherKindLosesOnlyThatKindAndKeepsItsFolders) {
  ASSERT_TRUE(base::FileUtil::createDirectory(documents_ + "/Trip/day1"));
  for (const char* name : {"Trip/clip.mp4", "Trip/a.jpg", "Trip/day1/deep.mov", "Trip/day1/b.jpg"}) {
    ASSERT_TRUE(base::FileUtil::writeFile(documents_ + "/" + name, "x"));
  }
  Global::sendMessageSync(kTaskMsgScanLocalFiles, Value());
  env_.runUntilIdle();
  // Kind 5 takes clip.mp4 and, one level down, deep.mov. The pictures beside them stay, and with
  // them both folders.
  drop(DMSyncFile::localIdOfPath(documents_ + "/Trip"), 5);
  env_.runUntilIdle();
  EXPECT_FALSE(base::FileUtil::exists(documents_ + "/Trip/clip.mp4"));
  EXPECT_FALSE(base::FileUtil::exists(documents_ + "/Trip/day1/deep.mov"));
  EXPECT_TRUE(base::FileUtil::exists(documents_ + "/Trip/a.jpg"));
  EXPECT_TRUE(base::FileUtil::exists(documents_ + "/Trip/day1/b.jpg"));
}

TEST_F(DeleteSyncFileTest, APhoneRowOutsideTheDocumentsFolderIsNeverRemoved) {
  const std::string outside = writeFile("outside.txt", "keep me");
  // The row is built by hand and sent directly, since drop() only sends rows that are stored.
  Value row = Value::dictionary({{DMSyncFile::kFileId, "1-1"},
                                 {DMSyncFile::kType, "2"},
                                 {DMSyncFile::kLocate, "local"},
                                 {DMSyncFile::kLocalUri, outside},
                                 {DMSyncFile::kUserId, me_}});
  Global::sendMessage(kTaskMsgDeleteSyncFile, Value::array({row, Value(2)}));
  // The second try names the Documents folder itself: a path must lie below it to be removed, and
  // being equal to it is not enough.
  row.set(DMSyncFile::kLocalUri, documents_);
  Global::sendMessage(kTaskMsgDeleteSyncFile, Value::array({row, Value(2)}));
  env_.runUntilIdle();
  EXPECT_TRUE(base::FileUtil::exists(outside));
  EXPECT_TRUE(base::FileUtil::isDirectory(documents_));
}

}  // namespace
}  // namespace delete_sync_file_handler_test
